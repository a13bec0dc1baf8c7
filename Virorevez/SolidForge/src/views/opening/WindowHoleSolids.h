#pragma once
// What the bay and dormer window views share: a build ends with the hole
// solid (the void the window opens in its host), which the display must
// never show, and the display may ask for colour by block.
//
// Each solid mode keeps its own hole, known by identity: a build in one mode
// must not hide a body of the other, and a hole deleted with its array must
// not be looked for again.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Host/AcDbEntity.h"
#include "SolidMaker/EntityFactory.h"

namespace windowhole {

// The hole field of the solid service's current mode.
inline AcDbEntity*& CurrentHole(AcDbEntity*& mode1, AcDbEntity*& other)
{
    return CEntityFactory::GetMode() == 1 ? mode1 : other;
}

// Ends a build whose bodies went to `solids`: the hole goes last. Without a
// hole, when bodies were handed over, an empty slot takes its place, so that
// the rules that take every solid but the last (the dormer's own) or only
// the last (window holes deducted from finishes) still tell bodies and hole
// apart. The field keeps the hole, null without one. 1 with a hole, else 0.
inline int HandOverHole(std::vector<AcDbEntity*>& solids, bool bodies, AcDbEntity* hole, AcDbEntity*& field)
{
    field = hole;
    if (hole || bodies) solids.push_back(hole);
    return hole ? 1 : 0;
}

// Hides each mode's hole where its array still holds it, so that the
// display drops it. Both arrays, since a display run in either solid mode
// shows both.
inline void HideHoles(std::vector<AcDbEntity*>& mode1, AcDbEntity* hole1, std::vector<AcDbEntity*>& other,
                      AcDbEntity* hole)
{
    for (auto [arr, h] : {std::pair{&mode1, hole1}, std::pair{&other, hole}})
        if (h && std::find(arr->begin(), arr->end(), h) != arr->end()) h->setVisibility(AcDb::kInvisible, true);
}

// Forgets the hole of each array that no longer holds solids (released, or
// taken by the display).
inline void ForgetEmptied(const std::vector<AcDbEntity*>& mode1, AcDbEntity*& hole1,
                          const std::vector<AcDbEntity*>& other, AcDbEntity*& hole)
{
    if (mode1.empty()) hole1 = nullptr;
    if (other.empty()) hole = nullptr;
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
