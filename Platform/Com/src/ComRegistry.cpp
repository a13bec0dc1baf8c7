// The class registry, object creation, thread error information and VARIANT.
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>

#include "Com/ComBase.h"
#include "Com/DbComponent.h"

namespace qncom {

bool SameId(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

std::string Key(std::string_view id)
{
    std::string key(id);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

struct Registry {
    std::mutex lock;
    std::map<std::string, ComponentFactory> factories;

    Registry() { factories[Key(CLSID_DbComponent)] = &CreateSqliteDbComponent; }
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

thread_local std::string t_errorInfo;

}  // namespace

ComponentFactory RegisterComponentClass(CLSID clsid, ComponentFactory factory)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    ComponentFactory& slot = r.factories[Key(clsid)];
    ComponentFactory old = std::move(slot);
    slot = std::move(factory);
    if (!slot) r.factories.erase(Key(clsid));
    return old;
}

ComponentFactory UnregisterComponentClass(CLSID clsid)
{
    return RegisterComponentClass(clsid, ComponentFactory());
}

std::string VariantText(const VARIANT& value)
{
    switch (value.vt) {
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_BOOL: return std::to_string(value.llVal);
    case VT_R8: {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value.dblVal);
        return std::string(buf, r.ptr);
    }
    case VT_BSTR: return value.bstrVal;
    case VT_ARRAY | VT_UI1: return std::string(value.bytes.begin(), value.bytes.end());
    default: return std::string();
    }
}

}  // namespace qncom

void VariantInit(VARIANT* value)
{
    if (value) *value = VARIANT();
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value) return E_INVALIDARG;
    *value = VARIANT();
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD /*context*/, REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    qncom::ComponentFactory factory;
    {
        qncom::Registry& r = qncom::TheRegistry();
        std::lock_guard<std::mutex> hold(r.lock);
        const auto it = r.factories.find(qncom::Key(clsid));
        if (it == r.factories.end()) return REGDB_E_CLASSNOTREG;
        factory = it->second;
    }
    IUnknown* made = factory();
    if (!made) return E_OUTOFMEMORY;
    const HRESULT hr = made->QueryInterface(iid, object);
    made->Release();
    return hr;
}

HRESULT OleRun(IUnknown* object)
{
    return object ? S_OK : E_POINTER;
}

void SetErrorInfo(std::string description)
{
    qncom::t_errorInfo = std::move(description);
}

HRESULT GetErrorInfo(std::string& description)
{
    description = std::move(qncom::t_errorInfo);
    qncom::t_errorInfo.clear();
    return description.empty() ? S_FALSE : S_OK;
}
