#include "ClassLib/Exception.h"

#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)

namespace {

// The block the last CException::operator new of this thread handed out, so
// that the constructor of the object built in it knows it lives on the heap.
thread_local const char* t_pendingBlock = nullptr;
thread_local std::size_t t_pendingSize = 0;

bool TakeHeapMark(const void* self)
{
    const char* p = static_cast<const char*>(self);
    if (t_pendingBlock && p >= t_pendingBlock && p < t_pendingBlock + t_pendingSize) {
        t_pendingBlock = nullptr;
        t_pendingSize = 0;
        return true;
    }
    return false;
}

}  // namespace

CException::CException() : CException(true) {}

CException::CException(bool autoDelete) : m_bAutoDelete(autoDelete), m_bOnHeap(TakeHeapMark(this)) {}

CException::CException(const CException& other)
    : CObject(other), m_bAutoDelete(other.m_bAutoDelete), m_bOnHeap(TakeHeapMark(this))
{
}

CException& CException::operator=(const CException& other)
{
    m_bAutoDelete = other.m_bAutoDelete;  // where an object lives does not change
    return *this;
}

void CException::Delete()
{
    if (m_bAutoDelete && m_bOnHeap)
        delete this;
}

bool CException::GetErrorMessage(std::string& message) const
{
    message.clear();
    return false;
}

void* CException::operator new(std::size_t size)
{
    void* p = ::operator new(size);
    t_pendingBlock = static_cast<const char*>(p);
    t_pendingSize = size;
    return p;
}

void CException::operator delete(void* p) noexcept { ::operator delete(p); }
