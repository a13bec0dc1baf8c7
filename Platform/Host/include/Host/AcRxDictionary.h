#pragma once
// The host's system registry: a dictionary of the host's service objects by
// name. The dynamic linker is registered as "DynamicLinker" and the command
// stack as "ACAD_REGISTERED_COMMANDS" from the start; plug-ins may add their
// own entries. Entries are not owned by the dictionary.
#include <map>
#include <string>

#include "Host/AcRxObject.h"
#include "Host/AdsDef.h"

#define ACRX_DYNAMIC_LINKER "DynamicLinker"
#define ACRX_COMMAND_DOCK "ACAD_REGISTERED_COMMANDS"

class AcRxDictionary : public AcRxObject {
 public:
  // The object registered under the key (names compare exactly); null when
  // there is none.
  AcRxObject* at(const ACHAR* key) const;
  // Registers `obj` under the key and answers the object it replaces (null
  // when the key was free). A null key or object registers nothing.
  AcRxObject* atPut(const ACHAR* key, AcRxObject* obj);
  // Takes the entry out and answers its object (null when there was none).
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const { return at(key) != nullptr; }
  unsigned int numEntries() const { return static_cast<unsigned int>(m_entries.size()); }

 private:
  std::map<std::string, AcRxObject*> m_entries;
};

AcRxDictionary* acrxSysRegistry();
