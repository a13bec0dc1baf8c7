#pragma once
// What the bay and dormer window views share: a build ends with the hole
// solid (the void the window opens in its host), which the display must
// never show, and the display may ask for colour by block.
#include <vector>

#include "Host/AcDbEntity.h"

namespace windowhole {

// When the last build made a hole, each array's last solid is its hole:
// hidden, so that the display drops it. Both arrays, since a display run in
// either solid mode shows both.
inline void HideHoles(bool holeBuilt, std::vector<AcDbEntity*>& mode1, std::vector<AcDbEntity*>& other)
{
    if (!holeBuilt) return;
    for (auto* arr : {&mode1, &other})
        if (!arr->empty() && arr->back()) arr->back()->setVisibility(AcDb::kInvisible, true);
}

// A non-zero flag gives every solid colour index 0 (by block), the mode-1
// array first.
inline void ColourByBlock(int flag, std::vector<AcDbEntity*>& mode1, std::vector<AcDbEntity*>& other)
{
    if (flag == 0) return;
    for (auto* arr : {&mode1, &other})
        for (AcDbEntity* solid : *arr)
            if (solid) solid->setColorIndex(0, true);
}

}  // namespace windowhole
