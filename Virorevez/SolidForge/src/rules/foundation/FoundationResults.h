#pragma once
// The last step the foundation rules share: a body given colour 1, measured
// into the rule's volume and area (set or added) and handed to the item; and
// a list of bodies that frees what is left in it.
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalItem.h"
#include "SolidMaker/EntityFactory.h"

namespace sfresults {

inline void Measure(AcDbEntity* body, double& volume, double& area)
{
    volume = area = 0.0;
    CEntityFactory::Instance()->getMassProp(body, volume, area);
}

// Colour 1, measured into the rule (set), handed to the item.
inline void SetMeasured(CCalAlgRule& rule, CCalItem* item, AcDbEntity* body)
{
    body->setColorIndex(1, true);
    double v = 0.0, a = 0.0;
    Measure(body, v, a);
    rule.SetVolume(v);
    rule.SetArea(a);
    item->AddCalSolid(body);
}

// The same, added to what the rule holds.
inline void AddMeasured(CCalAlgRule& rule, CCalItem* item, AcDbEntity* body)
{
    body->setColorIndex(1, true);
    double v = 0.0, a = 0.0;
    Measure(body, v, a);
    rule.SetVolume(rule.GetVolume() + v);
    rule.SetArea(rule.GetArea() + a);
    item->AddCalSolid(body);
}

// Bodies under construction; whatever is still in the list (not null) is
// freed with it.
struct OwnedList {
    std::vector<AcDbEntity*> list;
    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList()
    {
        for (AcDbEntity* e : list) delete e;
    }
};

}  // namespace sfresults
