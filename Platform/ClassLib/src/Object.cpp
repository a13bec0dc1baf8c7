// CObject, CRuntimeClass and the registry of descriptions by class name.
#include "ClassLib/Object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {

// The mutex guards byName, and each function here takes it before touching the map. The
// transparent std::less<> lets find accept a string_view without building a std::string.
struct Registry {
    std::mutex mutex;
    // Several descriptions may carry one name (two modules); the last one
    // registered is found.
    std::map<std::string, std::vector<CRuntimeClass*>, std::less<>> byName;
};

// Never destroyed: registrations of other modules are removed during their
// own static destruction, which may come after this module's.
Registry& TheRegistry()
{
    // Built on the first call, so a registration that runs during static initialisation finds it
    // ready whatever the order of the source files.
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

// The root: with no base function, the upward walk of IsDerivedFrom ends here.
CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), 0xFFFFu, nullptr, nullptr};

static CRuntimeClassRegistration qn_rcreg_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetThisClass() { return &classCObject; }

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* rc) const
{
    return GetRuntimeClass()->IsDerivedFrom(rc);
}

CRuntimeClass* CRuntimeClass::GetBaseClass() const
{
    return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr;
}

// Compares descriptions by address, not by name, and starts with this class, so a class counts as
// derived from itself.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (!base)
        return false;
    for (const CRuntimeClass* rc = this; rc; rc = rc->GetBaseClass()) {
        if (rc == base)
            return true;
    }
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(std::string_view className)
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.byName.find(className);
    if (it == reg.byName.end() || it->second.empty())
        return nullptr;
    return it->second.back();
}

// FromName has released the lock before the factory runs, so a constructor may use the registry
// itself; std::mutex is not recursive.
CObject* CRuntimeClass::CreateObject(std::string_view className)
{
    CRuntimeClass* rc = FromName(className);
    return rc ? rc->CreateObject() : nullptr;
}

// The names come out sorted and without duplicates, because they are the keys of an ordered map.
std::vector<std::string> CRuntimeClass::RegisteredNames()
{
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    std::vector<std::string> names;
    names.reserve(reg.byName.size());
    for (const auto& [name, classes] : reg.byName) {
        if (!classes.empty())
            names.push_back(name);
    }
    return names;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* rc) : m_class(rc)
{
    if (!rc || !rc->m_lpszClassName)
        return;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    reg.byName[rc->m_lpszClassName].push_back(rc);
}

CRuntimeClassRegistration::~CRuntimeClassRegistration()
{
    if (!m_class || !m_class->m_lpszClassName)
        return;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.byName.find(std::string_view(m_class->m_lpszClassName));
    if (it == reg.byName.end())
        return;
    auto& classes = it->second;
    // Searches from the back to drop the newest matching entry. A reverse iterator's base() lies
    // one past its element, hence the std::next: with {A, B, A} the hit is index 2, pos.base() is
    // index 3 and next(pos).base() is index 2.
    auto pos = std::find(classes.rbegin(), classes.rend(), m_class);
    if (pos != classes.rend())
        classes.erase(std::next(pos).base());
    if (classes.empty())
        reg.byName.erase(it);
}

namespace qnclass {

void StaticDowncastFailed(const CRuntimeClass* wanted, const CObject* obj)
{
    std::fprintf(stderr, "STATIC_DOWNCAST: object of class %s is not a %s\n",
                 obj->GetRuntimeClass()->m_lpszClassName, wanted->m_lpszClassName);
    std::abort();
}

}  // namespace qnclass
