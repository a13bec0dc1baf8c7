// The building-area view: one prism of the outline over the floor's whole
// elevation range, which no display run ever takes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbLine.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/EntityMode.h"
#include "SolidForge/ModelViewHJD.h"
#include "SolidMaker/EntityFactory.h"
#include "RangeModeFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace modelviewhjdtest {
namespace {

using sfvalues::Bag;

// Walls here span the elevations of their bags.
constexpr int kRangeType = 302;

using sftest::RangeMode;

const AcGePoint3dArray kOutline = {{0, 0, 77}, {2000, 0, 77}, {2000, 1000, 77}, {0, 1000, 77}};

class HJDViewTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        CCalEntitesManager::Release();
        CEntityModeManager::Instance()->RegisterEntityMode(kRangeType, RUNTIME_CLASS(RangeMode));
    }
    void TearDown() override
    {
        CCalEntitesManager::Release();
        ValuesTest::TearDown();
    }
    // The floor's range: one initialised entity from bottom to top.
    void Range(double top, double bottom)
    {
        std::unique_ptr<CCalEntity> e = Entity(kRangeType, {{"top", CPropVariant(top)}, {"bottom", CPropVariant(bottom)}});
        e->SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
        e->SetFinishInit();
        ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e.release(), kRangeType), 1);
        CEntityModeManager::Instance()->ReSetValueInfo();
        CEntityModeManager::Instance()->CalEntityTop_BottomBG();
    }
};

TEST_F(HJDViewTest, PrismSpansTheFloorRangeFromItsLowestBottom)
{
    struct Case {
        const char* what;
        double top, bottom;
        AcGePoint3dArray outline;
        int result;
        double low = 0, high = 0;  // the prism's elevations
    } cases[] = {
        {"range 3000", 2000, -1000, kOutline, 1, -1000, 2000},
        {"range 0.02", 0.02, 0, kOutline, 0},
        {"no outline", 2000, -1000, {}, 0},
        // Elevations are the floor's own: the prism stands on the floor's
        // base however high its components start.
        {"all above the base", 3000, 2400, kOutline, 1, 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntitesManager::Release();
        Range(c.top, c.bottom);
        Bag props = {{"BULGES", CPropVariant(AcGeDoubleArray(4, 0.0))}};
        if (!c.outline.empty()) props.emplace_back("PTARRAY", CPropVariant(c.outline));
        auto entity = Entity(809, props);
        CModelViewHJD view;
        view.SetCalEntity(entity.get());
        view.SetComProp(entity->GetPropW());
        ASSERT_EQ(view.DoGenModelView(AcDbObjectId(), 0, 809), c.result);
        const std::vector<AcDbEntity*> solids = view.GetSolidEntity();
        ASSERT_EQ(solids.size(), static_cast<size_t>(c.result));
        if (!c.result) continue;
        const sftest::Body b = sftest::Measured(CEntityFactory::Instance()->clone(solids[0]));
        EXPECT_NEAR(b.volume, 2000.0 * 1000 * (c.high - c.low), 1);
        sftest::ExpectExtents(b, {0, 0, c.low}, {2000, 1000, c.high}, 1e-3);
    }
}

TEST_F(HJDViewTest, DisplayRunNeverTakesThePrism)
{
    Range(3000, 0);
    auto entity = Entity(809, {{"PTARRAY", CPropVariant(kOutline)}});
    CModelViewHJD view;
    view.SetCalEntity(entity.get());
    view.SetComProp(entity->GetPropW());
    ASSERT_EQ(view.GetSolidEntity().size(), 1u);
    view.SetModelViewShowMode(1);
    EXPECT_EQ(view.GetShowMode(), 0);
    view.ShowModelViewEntity();
    std::vector<AcDbEntity*> shown;
    EXPECT_EQ(view.GetNeedShowIDArr(shown), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(view.IsGenViewCreate(), 1);  // still the view's, freed with it
}

}  // namespace
}  // namespace modelviewhjdtest
