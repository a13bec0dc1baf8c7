// The little of COM that the database connection component needs.
//
//  - Interfaces are abstract classes whose virtual operations stand in the
//    order of the interface's table: slot 0-2 are IUnknown's, and a derived
//    interface's first own operation is the next slot. No interface has a
//    virtual destructor (an object ends through Release), so the slot of an
//    operation is its position among the virtual operations declared.
//  - Interface and class identifiers are their registry texts
//    ("{50D2CC59-...}"), compared without regard to case.
//  - BSTR is a UTF-8 std::string; VARIANT a small tagged value; a byte
//    SAFEARRAY (VT_UI1, lower bound 0) a std::vector<uint8_t>.
//  - Objects are created by class identifier from a registry of factories
//    (RegisterComponentClass) in place of the system's class registration;
//    an identifier without a factory gives REGDB_E_CLASSNOTREG.
//  - Error information travels per thread, as SetErrorInfo/GetErrorInfo
//    carry it: an object that fails a call leaves a description there, and
//    says through ISupportErrorInfo for which interfaces it does so.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ClassLib/ComError.h"
#include "Win/Types.h"

using ULONG = std::uint32_t;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using BSTR = std::string;
using SAFEARRAY_BYTES = std::vector<std::uint8_t>;

// An interface or class identifier: its registry text.
using IID = std::string_view;
using CLSID = std::string_view;
using REFIID = IID;
using REFCLSID = CLSID;

#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

inline constexpr IID IID_IUnknown = "{00000000-0000-0000-C000-000000000046}";
inline constexpr IID IID_ISupportErrorInfo = "{DF0B3D60-548F-101B-8E65-08002B2BD119}";

// Class contexts of CoCreateInstance (accepted; every object is in-process).
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;  // slot 0
    virtual ULONG AddRef() = 0;                                     // slot 1
    virtual ULONG Release() = 0;                                    // slot 2

protected:
    ~IUnknown() = default;
};

// AddRef and Release of an object that deletes itself when its last
// reference goes; a class puts it among its public members.
#define QN_COM_REFCOUNT()                                   \
    ULONG AddRef() override { return ++m_comRefs; }         \
    ULONG Release() override                                \
    {                                                       \
        const ULONG left = --m_comRefs;                     \
        if (left == 0) delete this;                         \
        return left;                                        \
    }                                                       \
                                                            \
private:                                                    \
    std::atomic<ULONG> m_comRefs{1};                        \
                                                            \
public:

class ISupportErrorInfo : public IUnknown {
public:
    // S_OK when the object leaves error information for calls of the
    // interface, S_FALSE otherwise.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;  // slot 3

protected:
    ~ISupportErrorInfo() = default;
};

// --- VARIANT -----------------------------------------------------------------
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_I8 = 20,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
};

// The value kinds the component hands out: vt names which member holds it
// (VT_I2, VT_I4, VT_I8 and VT_BOOL: llVal; VT_R8: dblVal; VT_BSTR: bstrVal;
// VT_ARRAY | VT_UI1: bytes).
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    long long llVal = 0;
    double dblVal = 0;
    BSTR bstrVal;
    SAFEARRAY_BYTES bytes;
};

void VariantInit(VARIANT* value);
// Empties the value (VT_EMPTY). S_OK; E_INVALIDARG for a null pointer.
HRESULT VariantClear(VARIANT* value);

namespace qncom {
// The value as text, as a cell of a result reads: integers in decimal,
// doubles in the shortest text that reads back, texts as they are, bytes as
// they are, empty and null as "".
std::string VariantText(const VARIANT& value);
}  // namespace qncom

// --- creation ------------------------------------------------------------------
// Creates an object of the class and asks it for the interface. `outer` must
// be null (no aggregation: CLASS_E_NOAGGREGATION). REGDB_E_CLASSNOTREG for a
// class without a factory, E_POINTER for a null `object`.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Puts an object into its running state: S_OK for every object here, E_POINTER
// for a null one.
HRESULT OleRun(IUnknown* object);

// --- error information -----------------------------------------------------------
// Leaves a description for the calling thread (an empty one clears it).
void SetErrorInfo(std::string description);
// Takes the thread's description: S_OK with it, or S_FALSE (text emptied)
// when there is none. Taking it clears it.
HRESULT GetErrorInfo(std::string& description);

#ifndef CLASS_E_NOAGGREGATION
#define CLASS_E_NOAGGREGATION QN_HRESULT_(0x80040110u)
#endif

namespace qncom {

// Makes a new object with a reference count of 1, or null.
using ComponentFactory = std::function<IUnknown*()>;

// Registers the factory of a class identifier and answers the one it
// replaces (empty when there was none). The built-in classes are registered
// from the first use of the registry on.
ComponentFactory RegisterComponentClass(CLSID clsid, ComponentFactory factory);
// Removes the class's factory and answers it (empty when there was none).
ComponentFactory UnregisterComponentClass(CLSID clsid);

// True when the two identifiers are the same text, ignoring ASCII case.
bool SameId(std::string_view a, std::string_view b);

}  // namespace qncom
