#pragma once
// The failure the rules and views report when a boolean operation empties
// a solid: the kernel writes the text as the item's error line.
#include "PartOps/CPropException.h"

namespace sfbool {

inline const char* const kBoolFailedText = "\nBOOL操作失败，导致实体被清空。";

// Throws the failure by value, code 0.
[[noreturn]] inline void ThrowBoolFailed() { throw CPropException(kBoolFailedText, 0); }

}  // namespace sfbool
