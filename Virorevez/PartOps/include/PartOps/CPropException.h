#pragma once
// The property exception: the error object that quantity rules, solid
// builders and the wall-property transfer raise with a user message.
//
// Thrown by value and caught by const reference:
//     throw CPropException("\nBOOL操作失败，导致实体被清空。", 0);
//     catch (const CPropException& e) { std::string t; e.GetErrorMessage(t); ... }

#include <string>

#include "ClassLib/Exception.h"

class CPropException : public CException {
    DECLARE_DYNAMIC(CPropException)
public:
    CPropException();
    CPropException(std::string message, unsigned code);
    ~CPropException() override;

    // The message into `text` (always true).
    bool GetErrorMessage(std::string& text) const override;
    // The message with its terminating zero into a buffer of `size` chars:
    // 1 when it fits (length < size), else 0 with the buffer untouched. The
    // help context is never written.
    virtual int GetErrorMessage(char* buffer, unsigned size, unsigned* helpContext = nullptr) const;
    // Shows the message in a message box; the box's answer.
    virtual int ReportError(unsigned type = 0, unsigned helpId = 0) const;

    unsigned GetCode() const { return m_nCode; }

    std::string m_strMessage;
    unsigned m_nCode = 0;
};
