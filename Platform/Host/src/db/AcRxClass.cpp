// Run-time classes and the class dictionary, with the registration of the
// database's own classes when the library is loaded.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbDictionary.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbProxyObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbXrecord.h"
#include "Host/AcRxObject.h"

// The entity sources define the real one; this default keeps the library
// whole without them.
__attribute__((weak)) void acdbRegisterEntityClasses() {}

// Maps class names to run-time class descriptions and fills that map with the built-in classes on
// first use. Lookups and registrations go through registry(), which runs registerBuiltins once;
// the flags let the registrations made inside that run pass through without starting it again. The
// map holds only the current description for each name, while the vector owns all of them, so
// removing or replacing a class changes lookups but frees nothing. Parents must be registered
// before their children.
struct AcRxClassRegistry {
  std::map<std::string, AcRxClass*> byName;
  // Every description ever made; kept so that stale pointers stay readable.
  std::vector<std::unique_ptr<AcRxClass>> all;
  bool builtinsDone = false;
  bool inBuiltins = false;

  static void setParent(AcRxClass* cls, AcRxClass* parent) { cls->m_parent = parent; }
};

namespace {

void registerBuiltins();

AcRxClassRegistry& registry() {
  static AcRxClassRegistry* r = new AcRxClassRegistry;  // never torn down
  if (!r->builtinsDone && !r->inBuiltins) {
    r->inBuiltins = true;
    registerBuiltins();
    r->inBuiltins = false;
    r->builtinsDone = true;
  }
  return *r;
}

AcRxClass* rootClass() {
  static AcRxClass* root = nullptr;
  if (!root) root = acrxFindClass("AcRxObject");
  return root;
}

void registerBuiltins() {
  // newAcRxClass returns null when the named parent is absent, so the root comes first and base
  // classes such as AcDbSymbolTable precede the classes built on them.
  newAcRxClass("AcRxObject", nullptr, 0, 0, 0, nullptr, nullptr, nullptr);
  AcDbObject::rxInit();
  AcDbEntity::rxInit();
  acdbRegisterEntityClasses();
  AcDbDictionary::rxInit();
  AcDbXrecord::rxInit();
  AcDbSymbolTable::rxInit();
  AcDbSymbolTableRecord::rxInit();
  AcDbBlockTable::rxInit();
  AcDbLayerTable::rxInit();
  AcDbTextStyleTable::rxInit();
  AcDbLinetypeTable::rxInit();
  AcDbViewTable::rxInit();
  AcDbUCSTable::rxInit();
  AcDbViewportTable::rxInit();
  AcDbRegAppTable::rxInit();
  AcDbDimStyleTable::rxInit();
  AcDbBlockTableRecord::rxInit();
  AcDbLayerTableRecord::rxInit();
  AcDbTextStyleTableRecord::rxInit();
  AcDbLinetypeTableRecord::rxInit();
  AcDbViewTableRecord::rxInit();
  AcDbUCSTableRecord::rxInit();
  AcDbViewportTableRecord::rxInit();
  AcDbRegAppTableRecord::rxInit();
  AcDbDimStyleTableRecord::rxInit();
  AcDbProxyObject::rxInit();
  AcDbProxyEntity::rxInit();
}

// The built-in classes exist as soon as the library is loaded.
[[maybe_unused]] const bool kRegistered = (registry(), true);

}  // namespace

AcRxClass::AcRxClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor cons, int dwgVersion,
                     int maintenanceVersion, int proxyFlags, const char* dxfName, const char* appName)
    : m_name(name ? name : ""),
      m_dxfName(dxfName ? dxfName : ""),
      m_appName(appName ? appName : ""),
      m_parent(parent),
      m_cons(cons),
      m_dwgVersion(dwgVersion),
      m_maintenanceVersion(maintenanceVersion),
      m_proxyFlags(proxyFlags) {}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (!other) return false;
  for (const AcRxClass* c = this; c; c = c->m_parent) {
    // Names are compared as well as pointers, so a description that was replaced still matches its
    // successor of the same name. A class also counts as derived from itself.
    if (c == other || c->m_name == other->m_name) return true;
  }
  return false;
}

AcRxObject* AcRxClass::create() const { return m_cons ? m_cons() : nullptr; }

AcRxClass* acrxFindClass(const char* name) {
  if (!name) return nullptr;
  AcRxClassRegistry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, AcRxPseudoConstructor pseudoConstructor,
                        const char* dxfName, const char* appName) {
  if (!className || !*className) return nullptr;
  AcRxClassRegistry& r = registry();
  AcRxClass* parent = nullptr;
  // Only AcRxObject may be registered without a parent; any other name with a null or empty parent
  // is refused.
  if (parentClassName && *parentClassName) {
    auto pit = r.byName.find(parentClassName);
    if (pit == r.byName.end()) return nullptr;
    parent = pit->second;
  } else if (std::strcmp(className, "AcRxObject") != 0) {
    return nullptr;
  }
  auto cls = std::make_unique<AcRxClass>(className, parent, pseudoConstructor, dwgVersion,
                                         maintenanceVersion, proxyFlags, dxfName, appName);
  AcRxClass* added = cls.get();
  r.all.push_back(std::move(cls));
  auto it = r.byName.find(className);
  if (it != r.byName.end()) {
    AcRxClass* old = it->second;
    // Children of the replaced description are moved to the new one. If Child has parent Base and
    // Base is registered again, Child's parent becomes the new Base; the old one stays in the
    // vector but leaves the map.
    for (auto& c : r.all) {
      if (c->myParent() == old) AcRxClassRegistry::setParent(c.get(), added);
    }
    it->second = added;
  } else {
    r.byName.emplace(className, added);
  }
  return added;
}

void deleteAcRxClass(AcRxClass* cls) {
  if (!cls) return;
  AcRxClassRegistry& r = registry();
  auto it = r.byName.find(cls->name());
  // The entry goes only if it still refers to this very description, so deleting one that has been
  // replaced leaves its successor registered. The object itself is not freed, and children keep
  // pointing to it.
  if (it != r.byName.end() && it->second == cls) r.byName.erase(it);
}

std::vector<AcRxClass*> acrxClassesOfApp(const char* appName) {
  std::vector<AcRxClass*> out;
  if (!appName) return out;
  // The map is ordered by name, so the result is too; replaced and deleted classes do not appear.
  for (auto& [name, cls] : registry().byName) {
    if (std::strcmp(cls->appName(), appName) == 0) out.push_back(cls);
  }
  return out;
}

AcRxClass* AcRxObject::desc() { return rootClass(); }
AcRxClass* AcRxObject::isA() const { return rootClass(); }
