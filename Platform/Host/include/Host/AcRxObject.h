#pragma once
// Run-time classes of the host: every database object and entity class has an
// AcRxClass (name, parent, DXF name, application name, pseudo-constructor)
// kept in the class dictionary. The drawing file names classes by these names
// and creates objects through the pseudo-constructor when it reads a drawing.
#include <string>
#include <vector>

#include "Host/Adesk.h"

class AcRxObject;
class AcRxClass;
typedef AcRxObject* (*AcRxPseudoConstructor)();

class AcRxClass {
 public:
  AcRxClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor cons = nullptr,
            int dwgVersion = 0, int maintenanceVersion = 0, int proxyFlags = 0,
            const char* dxfName = nullptr, const char* appName = nullptr);

  const char* name() const { return m_name.c_str(); }
  const char* dxfName() const { return m_dxfName.c_str(); }
  const char* appName() const { return m_appName.c_str(); }
  AcRxClass* myParent() const { return m_parent; }
  int proxyFlags() const { return m_proxyFlags; }
  int dwgVersion() const { return m_dwgVersion; }
  int maintenanceVersion() const { return m_maintenanceVersion; }
  // This class is `other` or derives from it. Classes are compared by
  // identity, then by name, so a description that was replaced by a new
  // registration of the same name still answers for its objects.
  bool isDerivedFrom(const AcRxClass* other) const;
  // A new object of the class, null without a pseudo-constructor.
  AcRxObject* create() const;
  AcRxPseudoConstructor constructor() const { return m_cons; }

 private:
  std::string m_name, m_dxfName, m_appName;
  AcRxClass* m_parent;
  AcRxPseudoConstructor m_cons;
  int m_dwgVersion, m_maintenanceVersion, m_proxyFlags;

  friend struct AcRxClassRegistry;
};

// The class dictionary ("ClassDictionary"). The database's own classes
// (AcRxObject, AcDbObject, AcDbEntity, the entities, symbol tables and
// records, dictionaries, xrecords, proxies) are registered when the library
// is loaded, parents before children. Names are compared exactly.
AcRxClass* acrxFindClass(const char* name);
// Creates and registers a class; a class of the same name is replaced (its
// registered children then name the new one as parent). Answers null, and
// registers nothing, for an empty name or a parent that is not registered.
// Descriptions are never freed while the process runs, so a stale pointer
// kept by a module stays readable.
AcRxClass* newAcRxClass(const char* className, const char* parentClassName,
                        int dwgVersion, int maintenanceVersion, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor,
                        const char* dxfName = nullptr, const char* appName = nullptr);
// Removes the class from the dictionary (a module being unloaded); objects
// of the class can no longer be created by name.
void deleteAcRxClass(AcRxClass* cls);
// Classes registered under an application name (for unloading plug-ins).
std::vector<AcRxClass*> acrxClassesOfApp(const char* appName);
// Kept for callers that rebuild the hierarchy after registering; nothing to do.
inline void acrxBuildClassHierarchy() {}

class AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const {
    const AcRxClass* mine = isA();
    return mine && cls && mine->isDerivedFrom(cls);
  }
  static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
  // A new object of the same class holding a copy of this one; null when
  // the class cannot be copied.
  virtual AcRxObject* clone() const { return nullptr; }
};

// Declares desc(), isA(), cast() and rxInit() of a class.
#define ACRX_DECLARE_MEMBERS(CLASS)                                            \
 public:                                                                       \
  static AcRxClass* desc();                                                    \
  AcRxClass* isA() const override;                                             \
  static CLASS* cast(const AcRxObject* inPtr) {                                \
    return (inPtr && inPtr->isKindOf(CLASS::desc()))                           \
               ? static_cast<CLASS*>(const_cast<AcRxObject*>(inPtr))           \
               : nullptr;                                                      \
  }                                                                            \
  static void rxInit();                                                        \
  static AcRxClass* gpDesc

// Defines the members of a class with a pseudo-constructor (creatable from a
// drawing) and its registration values.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS, PARENT, DWG_VER, MAINT_VER, PROXY, DXF, APP) \
  AcRxClass* CLASS::gpDesc = nullptr;                                             \
  static AcRxObject* CLASS##_pseudoConstructor() { return new CLASS(); }          \
  AcRxClass* CLASS::desc() {                                                      \
    if (!gpDesc) gpDesc = acrxFindClass(#CLASS);                                  \
    return gpDesc;                                                                \
  }                                                                               \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                         \
  void CLASS::rxInit() {                                                          \
    if (gpDesc && acrxFindClass(#CLASS) == gpDesc) return;                        \
    gpDesc = newAcRxClass(#CLASS, #PARENT, DWG_VER, MAINT_VER, PROXY,             \
                          &CLASS##_pseudoConstructor, #DXF, #APP);                \
  }

// The same for a class without a pseudo-constructor (abstract bases).
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS, PARENT)                             \
  AcRxClass* CLASS::gpDesc = nullptr;                                          \
  AcRxClass* CLASS::desc() {                                                   \
    if (!gpDesc) gpDesc = acrxFindClass(#CLASS);                               \
    return gpDesc;                                                             \
  }                                                                            \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                      \
  void CLASS::rxInit() {                                                       \
    if (gpDesc && acrxFindClass(#CLASS) == gpDesc) return;                     \
    gpDesc = newAcRxClass(#CLASS, #PARENT, 0, 0, 0, nullptr, nullptr, nullptr); \
  }
