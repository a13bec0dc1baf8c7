#pragma once
// Guards for the solids a rule works on: a body still being built, freed
// unless handed over, and the item's solid slots, rid of the entries a
// boolean emptied, whatever way the rule ends.
#include <algorithm>
#include <vector>

#include "Host/AcDbEntity.h"

namespace sfguards {

// The steps may replace the body through `body`; Release hands it over.
struct HeldBody {
    AcDbEntity* body = nullptr;

    HeldBody() = default;
    explicit HeldBody(AcDbEntity* b) : body(b) {}
    HeldBody(const HeldBody&) = delete;
    HeldBody& operator=(const HeldBody&) = delete;
    ~HeldBody() { delete body; }

    AcDbEntity* Release()
    {
        AcDbEntity* out = body;
        body = nullptr;
        return out;
    }
};

// Drops the null entries of the slots when the scope ends.
struct DropEmptiedSlots {
    std::vector<AcDbEntity*>& slots;
    ~DropEmptiedSlots() { slots.erase(std::remove(slots.begin(), slots.end(), nullptr), slots.end()); }
};

}  // namespace sfguards
