// CObject and run-time class descriptions.
//
// Every class that the registries create from a description derives from
// CObject and declares its description with the macros below:
//
//   class CWall : public CShape {
//       DECLARE_DYNCREATE(CWall)
//   public:
//       CWall();
//   };
//   IMPLEMENT_DYNCREATE(CWall, CShape)      // in one .cpp file
//
//   CRuntimeClass* rc = RUNTIME_CLASS(CWall);          // or CWall::GetThisClass()
//   CObject* obj = rc->CreateObject();                 // a new CWall, owned by the caller
//   CObject* same = CRuntimeClass::CreateObject("CWall");
//   obj->IsKindOf(RUNTIME_CLASS(CShape));              // true
//   CWall* wall = DYNAMIC_DOWNCAST(CWall, obj);        // nullptr when obj is no CWall
//
// The DECLARE_ macros leave the class's access at public.
// DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give the description without a
// factory (CreateObject answers nullptr). Each IMPLEMENT_ registers the
// description by its class name while the module is initialised and removes
// it when the module is unloaded, so CRuntimeClass::FromName never answers a
// description whose code is gone. When two loaded modules register the same
// name, the one registered last is found.
//
// The base class is reached through a function (m_pfnGetBaseClass), so a
// description may name a base that lives in another shared library whatever
// the order of their static initialisation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;        // the class name as written in the source
    int m_nObjectSize;                  // sizeof the class
    unsigned m_wSchema;                 // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();    // nullptr: not dynamically creatable
    CRuntimeClass* (*m_pfnGetBaseClass)();  // nullptr for CObject

    // The description of the direct base (nullptr for CObject).
    CRuntimeClass* GetBaseClass() const;

    // True when this class is `base` or derives from it (any depth).
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    bool IsDynamicallyCreatable() const { return m_pfnCreateObject != nullptr; }

    // A new object of this class (the caller owns it), or nullptr when the
    // class is not dynamically creatable. Exceptions of the constructor pass.
    CObject* CreateObject() const;

    // The registered description of a class name (exact, case-sensitive),
    // or nullptr.
    static CRuntimeClass* FromName(std::string_view className);

    // A new object of the class registered under `className`, or nullptr
    // when the name is unknown or the class is not dynamically creatable.
    static CObject* CreateObject(std::string_view className);

    // The names of all registered descriptions, sorted.
    static std::vector<std::string> RegisteredNames();
};

// Registers a description by name for the lifetime of this object (a static
// of the module that implements the class).
class CRuntimeClassRegistration {
public:
    explicit CRuntimeClassRegistration(CRuntimeClass* rc);
    ~CRuntimeClassRegistration();
    CRuntimeClassRegistration(const CRuntimeClassRegistration&) = delete;
    CRuntimeClassRegistration& operator=(const CRuntimeClassRegistration&) = delete;

private:
    CRuntimeClass* m_class;
};

class CObject {
public:
    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;

    // True when this object's class is `rc` or derives from it.
    bool IsKindOf(const CRuntimeClass* rc) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                  \
public:                                                              \
    static CRuntimeClass class##class_name;                          \
    static CRuntimeClass* GetThisClass();                            \
    static CRuntimeClass* _GetBaseClass();                           \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
public:                                                              \
    static CObject* CreateObject();

// The general form: a description with a schema and a factory (nullptr
// for none).
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew) \
    CRuntimeClass class_name::class##class_name = {                         \
        #class_name, static_cast<int>(sizeof(class_name)), (schema), (pfnNew), \
        &class_name::_GetBaseClass};                                        \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; } \
    CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); } \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; } \
    static CRuntimeClassRegistration qn_rcreg_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                      \
    CObject* class_name::CreateObject() { return new class_name; }            \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, &class_name::CreateObject)

// Checked casts between CObject-derived classes.
namespace qnclass {

[[noreturn]] void StaticDowncastFailed(const CRuntimeClass* wanted, const CObject* obj);

template <class T>
T* DynamicDowncast(CObject* p) noexcept
{
    return p && p->IsKindOf(T::GetThisClass()) ? static_cast<T*>(p) : nullptr;
}
template <class T>
const T* DynamicDowncast(const CObject* p) noexcept
{
    return p && p->IsKindOf(T::GetThisClass()) ? static_cast<const T*>(p) : nullptr;
}
template <class T>
T* StaticDowncast(CObject* p)
{
    if (p && !p->IsKindOf(T::GetThisClass()))
        StaticDowncastFailed(T::GetThisClass(), p);
    return static_cast<T*>(p);
}
template <class T>
const T* StaticDowncast(const CObject* p)
{
    if (p && !p->IsKindOf(T::GetThisClass()))
        StaticDowncastFailed(T::GetThisClass(), p);
    return static_cast<const T*>(p);
}

}  // namespace qnclass

// nullptr when `obj` is not of the class (or is nullptr).
#define DYNAMIC_DOWNCAST(class_name, obj) (::qnclass::DynamicDowncast<class_name>(obj))
// The cast the caller knows to be right; a wrong one stops the program with
// a message naming both classes rather than running on a mistyped pointer.
#define STATIC_DOWNCAST(class_name, obj) (::qnclass::StaticDowncast<class_name>(obj))
