#pragma once
// Guards for the solids a rule works on: a body still being built, freed
// unless handed over.
//
// The item's calculation solids are not compacted by the rules: a solid a
// boolean empties leaves a null slot, so that later rules still find each
// solid at its position (column faces pair with section edges, mesh strips
// with their laying keys). Every rule skips null slots; the item's display
// hand-over and release do too.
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

}  // namespace sfguards
