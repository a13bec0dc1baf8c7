#pragma once
// Bay and corner windows for running the door and window rule object on one
// item: the window's parameter rows, the entity's bag (base point at the
// origin, bay facing +y unless told) and the part the item was handed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoorRuleFixture.h"
#include "Host/AcDbExtents.h"
#include "QuantCore/CalItem.h"
#include "SolidMaker/EntityFactory.h"

namespace sfbaytest {

using namespace sfdoortest;

// A rectangular bay a 1800, b 600, b1 100, h1 h2 100, H 1500, both sides
// glazed (t1, t2 not given), with the further rows.
inline sfvalues::Rows BayRows(sfvalues::Rows more = {})
{
    sfvalues::Rows rows = {{"a", "1800"}, {"b", "600"}, {"b1", "100"}, {"h1", "100"}, {"h2", "100"}, {"H", "1500"}};
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// What one run left: the rule's values and the part the item got.
struct Outcome {
    sfrules::RuleValues values;
    bool built = false;
    double volume = 0, area = 0;
    AcDbExtents ext;
};

class BayRuleTest : public DoorRuleTest {
protected:
    int Window(int vectorId, const sfvalues::Rows& rows, int type = 604)
    {
        return ShapeComponent(type, rows, vectorId);
    }
    // The bay's entity: base at the origin facing +y, with the further
    // properties.
    CCalEntity* On(int comId, Bag more = {}, int type = 604)
    {
        Bag bag = {{"PTBASE", CPropVariant(AcGePoint3d(0, 0, 0))}, {"DIRECTION", CPropVariant(AcGeVector3d(0, 1, 0))}};
        for (auto& kv : more) {
            bool replaced = false;
            for (auto& old : bag)
                if (old.first == kv.first) {
                    old.second = kv.second;
                    replaced = true;
                }
            if (!replaced) bag.push_back(kv);
        }
        return Make(type, comId, bag);
    }
    // Runs the rule for the item id in the unit on a fresh item.
    Outcome Item(CCalEntity* e, int itemId, const std::string& unit, int rule = 1029, const Bag& attrs = {})
    {
        CCalItem* item = DoorRuleTest::Item(e, itemId, unit, attrs);
        Outcome r;
        r.values = DoorRuleTest::Run(e, item, rule);
        const auto solids = item->GetCalSolid();
        if (!solids.empty() && solids.back()) {
            r.built = true;
            CEntityFactory::Instance()->getMassProp(solids.back(), r.volume, r.area);
            CEntityFactory::Instance()->GetExtents(solids.back(), r.ext);
        }
        return r;
    }
    // The bay of the rows on a fresh component.
    Outcome Part(int vectorId, const sfvalues::Rows& rows, int itemId, const std::string& unit, int rule = 1029,
             Bag more = {}, int type = 604)
    {
        return Item(On(Window(vectorId, rows, type), more, type), itemId, unit, rule);
    }
};

inline void ExpectExtents(const Outcome& r, AcGePoint3d lo, AcGePoint3d hi, const std::string& what)
{
    ASSERT_TRUE(r.built) << what;
    EXPECT_NEAR(r.ext.minPoint().x, lo.x, 1e-3) << what;
    EXPECT_NEAR(r.ext.minPoint().y, lo.y, 1e-3) << what;
    EXPECT_NEAR(r.ext.minPoint().z, lo.z, 1e-3) << what;
    EXPECT_NEAR(r.ext.maxPoint().x, hi.x, 1e-3) << what;
    EXPECT_NEAR(r.ext.maxPoint().y, hi.y, 1e-3) << what;
    EXPECT_NEAR(r.ext.maxPoint().z, hi.z, 1e-3) << what;
}

// Nothing built and nothing written.
inline void ExpectNothing(const Outcome& r, const std::string& what)
{
    EXPECT_FALSE(r.built) << what;
    sfrules::ExpectNoValues(r.values, what);
}

}  // namespace sfbaytest
