// COM-style result codes and the _com_error exception.
//
// The XML and component stand-ins report failures the way their Windows
// counterparts do: an HRESULT, and a _com_error thrown when a call fails.
// _com_error derives from nothing, so `catch (const std::exception&)` does
// not take it; callers catch it by name or with `catch (...)`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

using HRESULT = std::int32_t;

#define QN_HRESULT_(v) (static_cast<HRESULT>(static_cast<std::uint32_t>(v)))

#ifndef S_OK
#define S_OK                QN_HRESULT_(0x00000000u)
#define S_FALSE             QN_HRESULT_(0x00000001u)
#define E_NOTIMPL           QN_HRESULT_(0x80004001u)
#define E_NOINTERFACE       QN_HRESULT_(0x80004002u)
#define E_POINTER           QN_HRESULT_(0x80004003u)
#define E_ABORT             QN_HRESULT_(0x80004004u)
#define E_FAIL              QN_HRESULT_(0x80004005u)
#define E_UNEXPECTED        QN_HRESULT_(0x8000FFFFu)
#define E_ACCESSDENIED      QN_HRESULT_(0x80070005u)
#define E_OUTOFMEMORY       QN_HRESULT_(0x8007000Eu)
#define E_INVALIDARG        QN_HRESULT_(0x80070057u)
#define REGDB_E_CLASSNOTREG QN_HRESULT_(0x80040154u)
#endif

#ifndef SUCCEEDED
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr)    (static_cast<HRESULT>(hr) < 0)
#endif

class _com_error {
public:
    explicit _com_error(HRESULT hr, std::string description = {})
        : m_hr(hr), m_description(std::move(description)) {}

    HRESULT Error() const noexcept { return m_hr; }

    // Extra text the raiser attached (may be empty).
    const std::string& Description() const noexcept { return m_description; }

    // A readable message for the code: the known codes by name, the others
    // as "Unknown error 0x........"; the description follows when present.
    std::string ErrorMessage() const
    {
        std::string text = MessageOf(m_hr);
        if (!m_description.empty()) {
            text += ": ";
            text += m_description;
        }
        return text;
    }

    static std::string MessageOf(HRESULT hr)
    {
        switch (hr) {
        case S_OK: return "The operation completed successfully";
        case S_FALSE: return "The operation completed (S_FALSE)";
        case E_NOTIMPL: return "Not implemented";
        case E_NOINTERFACE: return "No such interface supported";
        case E_POINTER: return "Invalid pointer";
        case E_ABORT: return "Operation aborted";
        case E_FAIL: return "Unspecified error";
        case E_UNEXPECTED: return "Catastrophic failure";
        case E_ACCESSDENIED: return "Access is denied";
        case E_OUTOFMEMORY: return "Not enough memory resources are available";
        case E_INVALIDARG: return "The parameter is incorrect";
        case REGDB_E_CLASSNOTREG: return "Class not registered";
        default: break;
        }
        char buf[40];
        std::snprintf(buf, sizeof buf, "Unknown error 0x%08X",
                      static_cast<unsigned>(static_cast<std::uint32_t>(hr)));
        return buf;
    }

private:
    HRESULT m_hr;
    std::string m_description;
};
