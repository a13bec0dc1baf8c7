/*
 * Gives the invalid-argument exception its fixed message and a helper that throws it by value.
 */
#include "ClassLib/InvalidArgException.h"

IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

bool CInvalidArgException::GetErrorMessage(std::string& message) const
{
    message = "参数无效。";
    return true;
}

void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}
