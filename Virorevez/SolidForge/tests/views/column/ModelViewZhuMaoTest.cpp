// Column-cap view: the cap's parametric body set on the column top, turned,
// and a result of 1 whatever came of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ConvKit/Timing.h"
#include "PlacedViewFixture.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "SectionShapeFixture.h"
#include "SolidForge/ModelViewZhuMao.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace zhumaoview_test {
namespace {

using sfvalues::Bag;
using Placed = sftest::PlacedView<CModelViewZhuMao>;

class ZhuMaoViewTest : public sfvalues::ValuesTest {
protected:
    // A cap whose shape is a box 400 along x, 200 along y and 300 high,
    // centred on its insertion point; without `shaped` it has no shape.
    static int Cap(bool shaped = true)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(205, "ZM-" + std::to_string(++s_caps), 1, comId),
                  1);
        if (!shaped) return comId;
        using Pt = CQNVectorEntityInfo_Pt;
        auto box = std::make_unique<CQNVectorEntityInfo_CFT>(Pt("-200", "100", "0"), Pt("-200", "-100", "0"),
                                                             Pt("200", "-100", "0"));
        box->SetGD("300");
        box->SetDTBL("1");
        box->SetEntRelation(1);
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(std::move(box));
        sftest::StoreShape(comId, 20500 + s_caps, "柱帽", shape);
        return comId;
    }
    static inline int s_caps = 0;
};

TEST_F(ZhuMaoViewTest, BodyIsSetOnTheColumnTopTurnedByTheAngle)
{
    struct Case {
        const char* what;
        Bag bag;
        AcGePoint3d lo, hi;
    };
    const Case cases[] = {
        {"placed and turned a quarter",
         {{"Pt_InsertPt", CPropVariant(AcGePoint3d(1000, 2000, 50))},
          {"d_RoteAngle", CPropVariant(M_PI / 2)},
          {"d_dDingbg", CPropVariant(3000.0)}},
         {900, 1800, 3000},
         {1100, 2200, 3300}},
        {"no properties: at the origin, unturned", {}, {-200, -100, 0}, {200, 100, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTiming::ResetTotals();
        Placed p(Entity(205, c.bag), Cap());
        EXPECT_EQ(p.Build(), 1);
        EXPECT_EQ(CTiming::GetTotal("CModelViewZhuMao::DoGenModelView").count, 0u);  // no timing scope
        const std::vector<AcDbEntity*> solids = sftest::Copies(*p.view);
        ASSERT_EQ(solids.size(), 1u);
        const sftest::Body b = sftest::Measured(solids[0]);
        EXPECT_NEAR(b.volume, 400.0 * 200 * 300, 1);
        sftest::ExpectExtents(b, c.lo, c.hi, 1e-3);
    }
}

TEST_F(ZhuMaoViewTest, ShapeWithoutABodyGivesNothing)
{
    Placed p(Entity(205, {}), Cap(false));
    EXPECT_EQ(p.Build(), 0);
    EXPECT_EQ(p.view->IsGenViewCreate(), 0);
}

}  // namespace
}  // namespace zhumaoview_test
