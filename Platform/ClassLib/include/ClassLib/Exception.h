// CException: the base of the class library's exception classes.
//
// Exceptions are thrown by value and caught by const reference. Delete()
// frees only an exception that was allocated with new and has its auto-delete
// flag set; on one thrown by value (or living on the stack) it does nothing,
// so code written for heap-allocated exceptions cannot free a non-heap object.
#pragma once

#include <cstddef>
#include <string>

#include "ClassLib/Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();                           // auto-delete set
    explicit CException(bool autoDelete);
    CException(const CException& other);
    CException& operator=(const CException& other);
    ~CException() override = default;

    void Delete();

    // The message of the exception; false when the class has none.
    virtual bool GetErrorMessage(std::string& message) const;

    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    bool m_bAutoDelete;

private:
    bool m_bOnHeap;
};
