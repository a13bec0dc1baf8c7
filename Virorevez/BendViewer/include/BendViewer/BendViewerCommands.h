// The commands of the rebar shape diagram tool.
#pragma once

#include "Ui/WinDef.h"

namespace bendviewer {

inline constexpr const char* kGroupQN = "QN";
inline constexpr const char* kGroupQNQN = "QNQN";

// The library's module handle (its resources).
HINSTANCE ModuleHandle();

void VectorInfoCommand();
void TestDataSetCommand();
void SPVectorInfoCommand();
void CSFVectorInfoCommand();
void GJVectorInfoCommand();
void SteelDiagramCommand();
void OutPutVectorCommand();

}  // namespace bendviewer
