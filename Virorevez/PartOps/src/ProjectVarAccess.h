#pragma once
// What this module asks of the sibling libraries of shared panels and the
// component registry, gathered in one place.
#include <string>

namespace partops {

// The project's run mode (read at each call).
int CurrentRunMode();
// Hands the JZBZ and YWBZ text settings to the project variables.
void PassJZBZConfig(int size, int span, double distXRate, int distY, int color);
void PassYWBZConfig(int size, int span, int dist, int color, int toZzPt);
// The type name of a component (component registry service).
int GetGjTypeName(int comId, std::string& typeName);

}  // namespace partops
