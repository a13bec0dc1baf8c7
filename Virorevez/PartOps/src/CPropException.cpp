/*
 * Carries a message text and a numeric code as an MFC exception, and can copy the text out or show
 * it in a message box.
 */
#include "PartOps/CPropException.h"

#include <cstring>

#include "ConvKit/QnCast.h"
#include "Ui/MessageBox.h"

IMPLEMENT_DYNAMIC(CPropException, CException)

CPropException::CPropException() = default;

CPropException::CPropException(std::string message, unsigned code)
    : m_strMessage(std::move(message)), m_nCode(code) {}

CPropException::~CPropException() = default;

bool CPropException::GetErrorMessage(std::string& text) const
{
    text = m_strMessage;
    return true;
}

int CPropException::GetErrorMessage(char* buffer, unsigned size, unsigned* /*helpContext*/) const
{
    if (!buffer) return 0;
    const int length = QnCast::ToInt(m_strMessage.size());
    // The comparison is strict to leave room for the terminating zero: a message of 5 characters
    // needs a size of at least 6. A smaller buffer is left untouched.
    if (length < QnCast::ToInt(size)) {
        std::memcpy(buffer, m_strMessage.c_str(), m_strMessage.size() + 1);
        return 1;
    }
    return 0;
}

int CPropException::ReportError(unsigned type, unsigned helpId) const
{
    return AfxMessageBox(m_strMessage.c_str(), type, helpId);
}
