#pragma once
// The failure the rules and views report when a boolean operation empties
// a solid: the kernel writes the text as the item's error line.
#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "SolidMaker/EntityFactory.h"

namespace sfbool {

inline const char* const kBoolFailedText = "\nBOOL操作失败，导致实体被清空。";

// Throws the failure by value, code 0.
[[noreturn]] inline void ThrowBoolFailed() { throw CPropException(kBoolFailedText, 0); }

// `solid` combined with `tool` by the boolean of `type` (the tool consumed).
// An operation the modeller refuses frees both, nulls the solid and throws
// the failure.
inline void OperOrThrow(int type, AcDbEntity*& solid, AcDbEntity* tool, double tol = 0.01)
{
    const int done = CEntityFactory::Instance()->booleanOper(type, solid, tool, 0, tol);
    delete tool;  // null when the boolean consumed it
    if (!done) {
        delete solid;
        solid = nullptr;
        ThrowBoolFailed();
    }
}

}  // namespace sfbool
