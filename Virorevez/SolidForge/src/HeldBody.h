#pragma once
// A body a rule is still building: the steps may replace it through
// `body`, and it is freed unless handed over with Release.
#include "Host/AcDbEntity.h"

namespace sfheld {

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

}  // namespace sfheld
