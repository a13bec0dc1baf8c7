// CInvalidArgException: the class library's exception for an argument out
// of its range (an index past the end, a negative count). Thrown by value,
// caught by const reference like every CException.
#pragma once

#include "ClassLib/Exception.h"

class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
    bool GetErrorMessage(std::string& message) const override;
};

[[noreturn]] void AfxThrowInvalidArgException();
