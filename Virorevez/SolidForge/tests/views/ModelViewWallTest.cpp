// The wall view: its body between bottom and top (upright, slanted, tapering)
// with the neighbouring openings taken out, and its companion solids: the
// plain body, the centre-line body, the coping and the attached wall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"
#include "WallBagFixture.h"

namespace sfwallview_test {
namespace {

using sfvalues::Bag;
using sfvalues::ItemCase;

using sftest::DropValue;
using sftest::MeasuredCopy;
using sftest::SetValue;
using sftest::StraightWall;

// Each entity owns its view and each view owns its solids, so the raw pointers handed out by View
// stay good while m_entities holds the entity. Every call of View makes a fresh entity, so nothing
// cached for one case reaches the next.
class WallViewTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_entities.clear();
        ValuesTest::TearDown();
    }

    // A wall view over an entity of the type with the bag and items; the
    // entity owns the view.
    CModelViewWall* View(const Bag& bag, int type = 302, const std::vector<ItemCase>& items = {})
    {
        m_entities.push_back(Entity(type, bag, true, 1, items));
        auto* view = new CModelViewWall();
        view->SetCalEntity(m_entities.back().get());
        view->SetComProp(m_entities.back()->GetPropW());
        m_entities.back()->SetModelView(view);
        return view;
    }

    // A neighbour of the wall's entity of the type whose view holds the solid.
    void Neighbour(CModelViewWall* wall, int type, AcDbEntity* solid)
    {
        // The id is 100 plus the number of entities so far, this one included: after one wall the
        // first neighbour gets 102 and the second 103. The relation map is keyed by it, and
        // emplace would silently drop a neighbour whose id was already there.
        m_entities.push_back(Entity(type, {}));
        CCalEntity* nb = m_entities.back().get();
        nb->SetAcdbID(AcDbObjectId().setFromOldId(100 + static_cast<long>(m_entities.size())));
        auto* view = new CModelView();
        view->SetCalEntity(nb);
        view->AddSolid(solid);
        nb->SetModelView(view);
        wall->GetCalEntity()->GetRelEntityMap()->emplace(nb->GetAcdbID(), nb);
    }

    // The body that DoGenModelView handed over (measured from a copy), or
    // nothing when it returned 0.
    sftest::Body Generated(CModelViewWall* view, int comId = 0)
    {
        // The build is called directly, so that its return value can be held against what it
        // handed over. If it handed nothing, GetSolidEntity finds an empty view and tries a build
        // of its own, which must come out empty too.
        const int result = view->DoGenModelView(AcDbObjectId(), comId, 302);
        const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
        EXPECT_EQ(result, solids.empty() ? 0 : 1);
        EXPECT_LE(solids.size(), 1u);
        return MeasuredCopy(solids.empty() ? nullptr : solids.front());
    }

    std::vector<std::unique_ptr<CCalEntity>> m_entities;
};

TEST_F(WallViewTest, BodyLosesTheNeighbouringDoorsOpening)
{
    // The wall is 1000 x 240 x 3000, or 7.2e8. The door takes 900 x 2100 x 240 = 4.536e8 out and
    // leaves 2.664e8. The type 201 neighbour overlaps the wall's first 100 over its full height,
    // yet the expected volume ignores it: the type decides what is taken out, not the overlap.
    CModelViewWall* wall = View(StraightWall());
    Neighbour(wall, 601, CEntityFactory::Instance()->createBox(AcGePoint3d(50, 0, 0), 900, 240, 2100));
    Neighbour(wall, 201, CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 100, 240, 3000));
    const sftest::Body body = Generated(wall);
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 7.2e8 - 900.0 * 2100 * 240, 1e3);
    sftest::ExpectExtents(body, {0, 0, 0}, {1000, 240, 3000}, 1e-3);
}

TEST_F(WallViewTest, BodyStandsOnTheLowerBottomUpToTheHigherTop)
{
    Bag bag = StraightWall();
    SetValue(bag, "d_dStartDibg", 300.0);
    SetValue(bag, "d_BgOfEndPt", 3600.0);
    const sftest::Body body = Generated(View(bag));
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 1000.0 * 240 * 3600, 1e3);
    sftest::ExpectExtents(body, {0, 0, 0}, {1000, 240, 3600}, 1e-3);
}

TEST_F(WallViewTest, NoBodyWithoutWhatItNeeds)
{
    // A missing outline, top or trim point stops both bodies, and so does a top 0.0000004 above
    // the bottom, which counts as no height. A bad slant stops the generated body alone, so a null
    // there must not be taken to mean that the plain body is null as well.
    struct Case {
        const char* what;
        const char* drop;
        std::vector<std::pair<std::string, CPropVariant>> set;
        bool plainBuilt;  // the plain body ignores the slant
    } cases[] = {
        {"no outline", "Poly", {}, false},
        {"no start top", "d_BgOfStartPt", {}, false},
        {"no start point for the trim", "Pt_StartPtOfZx", {}, false},
        {"top on the bottom", "", {{"d_BgOfStartPt", 0.0000004}, {"d_BgOfEndPt", 0.0}}, false},
        {"slanted without a slant", "", {{"n_nIsXQiang", 1}}, true},
        {"slant of no length", "", {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(0, 0, 0)}}, true},
        {"level slant", "", {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(0, 300, 0)}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = StraightWall();
        DropValue(bag, c.drop);
        for (const auto& [name, value] : c.set) SetValue(bag, name, value);
        CModelViewWall* wall = View(bag);
        EXPECT_FALSE(Generated(wall).built);
        EXPECT_EQ(wall->GetWallSolid() != nullptr, c.plainBuilt);
    }
}

TEST_F(WallViewTest, SlantedWallLeansAndTapersToItsTopThickness)
{
    // Bottom faces at y 0 and 240; the top centre line is 300 further in y.
    struct Case {
        // The bottom centre line is at y 120, the top one at 420. A top thickness of 0 means the
        // bottom's 240, so the far face ends at 420 + 120 = 540. With 120 it ends at 420 + 60 =
        // 480 and the mean thickness is (240 + 120) / 2 = 180. A top of 360, thicker than the
        // bottom, is built just when polyTop gives its outline; that outline is drawn about y 120,
        // before the shift by the slant.
        double topThickness;
        bool withTopOutline;
        bool built;
        double volume;
        double yLow, yHigh;
    } cases[] = {
        {0, false, true, 1000.0 * 240 * 3000, 0, 540},
        {240, false, true, 1000.0 * 240 * 3000, 0, 540},
        {120, false, true, 1000.0 * 180 * 3000, 0, 480},
        {360, true, true, 1000.0 * 300 * 3000, 0, 600},
        {360, false, false, 0, 0, 0},
    };
    const int comId = WallComponent(" 240");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topThickness);
        Bag bag = StraightWall();
        SetValue(bag, "n_nIsXQiang", 1);
        SetValue(bag, "vctDir", AcGeVector3d(0, 300, 3000));
        SetValue(bag, "d_dTopQH", c.topThickness);
        if (c.withTopOutline) SetValue(bag, "polyTop", CPropVariant(*sftest::Rect(0, -60, 1000, 300)));
        const sftest::Body body = Generated(View(bag), comId);
        ASSERT_EQ(body.built, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(body.volume, c.volume, 1e3);
        sftest::ExpectExtents(body, {0, c.yLow, 0}, {1000, c.yHigh, 3000}, 1e-3);
    }
}

TEST_F(WallViewTest, SlantedBodyIsLiftedAlongItsSlant)
{
    Bag bag = StraightWall();
    // The slant moves 300 in y over a rise of 3000. The outline is given at z 0, so at the bottom
    // level of 1000 the body has already moved 100, and at 3000 it has moved 300: y runs from 100
    // to 240 + 300 = 540.
    SetValue(bag, "d_dStartDibg", 1000.0);
    SetValue(bag, "d_dEndDibg", 1000.0);
    SetValue(bag, "n_nIsXQiang", 1);
    SetValue(bag, "vctDir", AcGeVector3d(0, 300, 3000));
    const sftest::Body body = Generated(View(bag));
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 1000.0 * 240 * 2000, 1e3);
    sftest::ExpectExtents(body, {0, 100, 1000}, {1000, 540, 3000}, 1e-3);
}

TEST_F(WallViewTest, PlainBodyIsUprightTrimmedAndUncut)
{
    Bag bag = StraightWall();
    SetValue(bag, "n_nIsXQiang", 1);
    SetValue(bag, "vctDir", AcGeVector3d(0, 300, 3000));
    // The top plane falls from 3000 at the start to 2900 at the end.
    SetValue(bag, "TopVector", AcGeVector3d(-0.1, 0, -1));
    CModelViewWall* wall = View(bag);
    Neighbour(wall, 601, CEntityFactory::Instance()->createBox(AcGePoint3d(50, 0, 0), 900, 240, 2100));

    AcDbEntity* plain = wall->GetWallSolid();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(wall->GetWallSolid(), plain);
    // The sloping top takes a triangle of 1000 x 100 / 2 = 50000 off the side face of 3000000,
    // which leaves 240 x 2950000 = 7.08e8. Neither the slant nor the door's opening shows in that
    // volume.
    const sftest::Body body = MeasuredCopy(plain);
    EXPECT_NEAR(body.volume, 240.0 * (3000.0 * 1000 - 0.05 * 1000 * 1000), 1e3);
    sftest::ExpectExtents(body, {0, 0, 0}, {1000, 240, 3000}, 1e-3);

    // The centre-line body is 0.12 wider than the wall and not trimmed.
    const sftest::Body axis = MeasuredCopy(wall->GetWallAxisSolid());
    ASSERT_TRUE(axis.built);
    EXPECT_NEAR(axis.volume, 1000.0 * 240.12 * 3000, 1e3);
    sftest::ExpectExtents(axis, {0, -0.06, 0}, {1000, 240.06, 3000}, 1e-3);

    // Each mode keeps its own solids.
    CEntityCreateModeCtl mode(1);
    AcDbEntity* other = wall->GetWallSolid();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, plain);
    wall->ReleaseSolids();
}

TEST_F(WallViewTest, CentreLineBodyNeedsAWidth)
{
    Bag bag = StraightWall();
    SetValue(bag, "Width", "0");
    EXPECT_EQ(View(bag)->GetWallAxisSolid(), nullptr);
    DropValue(bag, "Width");
    EXPECT_EQ(View(bag)->GetWallAxisSolid(), nullptr);
}

TEST_F(WallViewTest, CopingLiesOnTheTopSquareToItsSlope)
{
    // The top rises 600 over 1000, a slope of 0.6. The coping is 100 thick square to that slope,
    // so measured vertically it is 100 x sqrt(1.36), about 116.6, and its highest point lies at
    // 3600 + 116.6 = 3716.6.
    const double tSloped = 100.0 * std::sqrt(1.0 + 0.6 * 0.6);
    struct Case {
        const char* what;
        int type;
        int item;
        double endTop;
        const char* width;
        bool built;
        double volume;
    } cases[] = {
        {"flat", 302, 30206, 3000, "300", true, 300.0 * 1000 * 100},
        {"sloped", 304, 30404, 3600, "300", true, 300.0 * 1000 * tSloped},
        {"thin: a face", 308, 30806, 3000, "0.05", true, 0},
        {"no coping item", 302, 30205, 3000, "300", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = StraightWall();
        SetValue(bag, "d_BgOfEndPt", c.endTop);
        CModelViewWall* wall =
            View(bag, c.type, {{c.item, {{"压顶断面宽度(mm)", c.width}, {"压顶断面厚度(mm)", "100"}}}});
        const sftest::Body body = MeasuredCopy(wall->GetCopingSolid());
        ASSERT_EQ(body.built, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(body.volume, c.volume, 1e2);
        // A coping 0.05 wide comes back as a face: it counts as built but has no volume, and its
        // extents are left unchecked.
        if (c.volume > 0) {
            EXPECT_NEAR(body.ext.minPoint().z, 3000, 1e-3);
            EXPECT_NEAR(body.ext.maxPoint().z, c.endTop + (c.endTop == 3000 ? 100 : tSloped), 1e-3);
        }
    }
}

TEST_F(WallViewTest, AttachedWallStandsOnTheLowestBottom)
{
    Bag bag = StraightWall();
    // The bottoms are 0 and -200, so the attached wall starts at -200 and ends 1000 higher at 800.
    // Its 120 are centred on the wall's centre line at y 120, hence 60 to 180. The size has to
    // come from item 30503 although 30504 stands first.
    SetValue(bag, "d_dEndDibg", -200.0);
    CModelViewWall* wall =
        View(bag, 305, {{30504, {}}, {30503, {{"附墙厚度(mm)", "120"}, {"附墙高度(mm)", "1000"}}}});
    const sftest::Body body = MeasuredCopy(wall->GetAttachedWallSolid());
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 1000.0 * 120 * 1000, 1e3);
    sftest::ExpectExtents(body, {0, 60, -200}, {1000, 180, 800}, 1e-3);
}

TEST_F(WallViewTest, WallsWithoutItemsHaveNoCopingOrAttachedWall)
{
    const std::vector<ItemCase> all = {
        {30206, {{"压顶断面宽度(mm)", "300"}, {"压顶断面厚度(mm)", "100"}}},
        {30205, {{"附墙厚度(mm)", "120"}, {"附墙高度(mm)", "1000"}}},
    };
    for (int type : {306, 307, 309}) {
        SCOPED_TRACE(type);
        // Their own items are never these ids.
        CModelViewWall* wall = View(StraightWall(), type, {{type * 100 + 6, {}}, {type * 100 + 5, {}}});
        EXPECT_EQ(wall->GetCopingSolid(), nullptr);
        EXPECT_EQ(wall->GetAttachedWallSolid(), nullptr);
    }
    CModelViewWall* wall = View(StraightWall(), 302, all);
    EXPECT_NE(wall->GetCopingSolid(), nullptr);
    EXPECT_NE(wall->GetAttachedWallSolid(), nullptr);
}

}  // namespace
}  // namespace sfwallview_test
