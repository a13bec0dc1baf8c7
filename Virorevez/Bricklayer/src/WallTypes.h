#pragma once
// Component identity the wall records rely on.
#include <cstdio>

#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"

namespace bricklayer {

// The project's type of a component id; 0 (type untouched) when the
// project has no such component (-1 included).
inline int ComTypeOf(int comId, int& type)
{
  CSLComponentManager* registry = CSLComponentManager::Instance();
  if (comId == -1 || !registry->IsComponent(comId)) return 0;
  return registry->GetComType(comId, type) ? 1 : 0;
}

// Component ids are stored as 16-bit integers: true when the id fits,
// else a message and false.
bool FitsInt16(int comId);

}  // namespace bricklayer
