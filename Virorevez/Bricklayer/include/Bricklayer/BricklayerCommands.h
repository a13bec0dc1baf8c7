#pragma once
// The command handlers of the wall plug-in, in the order of its command
// table (group "JXW", then REPAIRWALL of group "KLQ"). A handler that
// draws creates one wall drawing engine for the command; those that need
// a current component end silently without one.
#include "Host/AcEdCommandStack.h"

namespace bricklayer {

inline constexpr const char* kGroupJXW = "JXW";
inline constexpr const char* kGroupKLQ = "KLQ";

struct CommandRow {
  const char* group;
  const char* name;
  AcRxFunctionPtr handler;
};

// The command table, in registration order.
const std::vector<CommandRow>& CommandTable();

}  // namespace bricklayer
