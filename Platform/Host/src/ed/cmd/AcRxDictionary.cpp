/*
 * Maps names to objects by raw pointer, handing displaced or removed ones back undeleted. The
 * system registry is built on first use and offers the dynamic linker and the command stack under
 * their keys.
 */
#include "Host/AcRxDictionary.h"

#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (!key) return nullptr;
  auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : it->second;
}

// Null means either that the key was new or that an argument was null and nothing was stored.
AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* obj) {
  if (!key || !obj) return nullptr;
  AcRxObject*& slot = m_entries[key];
  AcRxObject* old = slot;
  slot = obj;
  return old;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (!key) return nullptr;
  auto it = m_entries.find(key);
  if (it == m_entries.end()) return nullptr;
  AcRxObject* old = it->second;
  m_entries.erase(it);
  return old;
}

AcRxDictionary* acrxSysRegistry() {
  static AcRxDictionary* registry = [] {
    auto* d = new AcRxDictionary();  // lives as long as the process: plug-ins may ask at exit
    d->atPut(ACRX_DYNAMIC_LINKER, &AcRxDynamicLinker::instance());
    d->atPut(ACRX_COMMAND_DOCK, &AcEdCommandStack::instance());
    return d;
  }();
  return registry;
}
