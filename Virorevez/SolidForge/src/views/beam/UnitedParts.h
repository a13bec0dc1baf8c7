#pragma once
// Solids on their way to one union: whatever is still held when the parts
// go (after a failed union too) is freed.
#include <vector>

#include "Host/AcDbEntity.h"
#include "SolidForge/CalAlg_Common.h"

namespace sfparts {

class UnitedParts {
public:
    UnitedParts() = default;
    UnitedParts(const UnitedParts&) = delete;
    UnitedParts& operator=(const UnitedParts&) = delete;
    ~UnitedParts()
    {
        for (AcDbEntity* solid : m_solids) delete solid;
    }
    // Takes a solid; null is passed over.
    void Add(AcDbEntity* solid)
    {
        if (solid) m_solids.push_back(solid);
    }
    // The held solids, for a step that works on the list in place; any
    // entry left in it is freed with the parts.
    std::vector<AcDbEntity*>& List() { return m_solids; }
    // The union of the parts, which it consumes; null without any. A failed
    // union throws the common engine's exception.
    AcDbEntity* Unite()
    {
        AcDbEntity* united = nullptr;
        CCalAlg_Common::UnitEntity(m_solids, united);
        m_solids.clear();
        return united;
    }

private:
    std::vector<AcDbEntity*> m_solids;
};

}  // namespace sfparts
