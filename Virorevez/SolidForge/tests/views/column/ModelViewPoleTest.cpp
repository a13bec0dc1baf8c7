// The column view: its body, the column solid standing on the outdoor ground
// on floor 1, the deduction solid with its flanges into adjoining walls, and
// a display run that shows every solid.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "PoleFixture.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace modelviewpoletest {
namespace {

using sfvalues::Bag;
using sftest::Body;

// The 400 x 400 section centred on the origin.
const AcGePoint3dArray kSquare = {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}};
// The same square with a fifth vertex halfway along its left side.
const AcGePoint3dArray kFive = {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}, {-200, 0, 0}};
constexpr double kBody = 400.0 * 400 * 4000;  // from -1000 to 3000

Bag ColumnBag(const std::string& kind, const AcGePoint3dArray& points = kSquare)
{
    return {{"PtArr_PtArrOfJm", CPropVariant(points)},
            {"dArr_dBugleArrOfJm", CPropVariant(AcGeDoubleArray(points.size(), 0.0))},
            {"d_dDingbg", CPropVariant(3000.0)},
            {"d_dDibg", CPropVariant(-1000.0)},
            {"VectorID", CPropVariant(kind)}};
}

using sftest::WallBag;

// The wall right of the column, x >= 150 and |y| <= 120, from -600 up past
// the column's top.
AcDbEntity* WallSolid()
{
    return CEntityFactory::Instance()->createBox(AcGePoint3d(150, -120, -600), 1000, 240, 4100);
}

// A copy of a solid the view keeps, measured.
Body Kept(const AcDbEntity* solid)
{
    return sftest::Measured(solid ? CEntityFactory::Instance()->clone(solid) : nullptr);
}

class PoleViewTest : public sftest::PoleFixtureTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        SetUpColumn({{"B1", "200"}});
    }

    // The column's view; the entity owns it.
    CModelViewPole* Column(const Bag& props, int floor = 1)
    {
        m_column = Keep(Entity(201, props, true, floor));
        m_column->SetComID(m_comId);
        auto* view = new CModelViewPole();
        view->SetCalEntity(m_column);
        view->SetComProp(m_column->GetPropW());
        view->SetComID(m_comId);
        m_column->SetModelView(view);
        return view;
    }
    void Neighbour(int type, const Bag& props, AcDbEntity* solid) { PoleFixtureTest::Neighbour(type, props, {solid}); }
};

TEST_F(PoleViewTest, OnFloorOneTheColumnSolidStandsOnTheOutdoorGround)
{
    Sql("UPDATE Floor SET ldmbg = 150 WHERE id = 1");
    Sql("DELETE FROM ProjectInfo WHERE parmname = 'SWSJDPBG'");
    Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES ('SWSJDPBG', 'SWSJDPBG', '-0.45')");
    struct Case {
        const char* what;
        int floor;
        bool withBottom;
        bool built;
        double bottom;
    } cases[] = {
        {"floor 1: ground -450 less the floor's 150", 1, true, true, -600},
        {"floor 1 needs no bottom", 1, false, true, -600},
        {"another floor: its own bottom", 2, true, true, -1000},
        {"another floor without a bottom", 2, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag props = ColumnBag("20202");
        if (!c.withBottom) props.erase(props.begin() + 3);
        CModelViewPole* view = Column(props, c.floor);
        const Body solid = Kept(view->GetPoleSolid());
        ASSERT_EQ(solid.built, c.built);
        if (!c.built) {
            EXPECT_TRUE(view->GetSolidEntity().empty());
            continue;
        }
        EXPECT_NEAR(solid.ext.minPoint().z, c.bottom, 1e-3);
        EXPECT_NEAR(solid.ext.maxPoint().z, 3000, 1e-3);
        EXPECT_NEAR(solid.volume, 400.0 * 400 * (3000 - c.bottom), 1);
        if (c.withBottom) {
            // Body and deduction solid keep the column's own bottom.
            ASSERT_EQ(view->GetSolidEntity().size(), 1u);
            EXPECT_NEAR(Kept(view->GetSolidEntity()[0]).ext.minPoint().z, -1000, 1e-3);
            EXPECT_NEAR(Kept(view->GetPoleSubtractSolid()).ext.minPoint().z, -1000, 1e-3);
        }
    }

    // The outdoor ground above the column's top (3000): no column solid,
    // while the body keeps its own bottom.
    Sql("UPDATE ProjectInfo SET parmvalue = '3.5' WHERE parmname = 'SWSJDPBG'");
    CModelViewPole* buried = Column(ColumnBag("20202"), 1);
    EXPECT_EQ(buried->GetPoleSolid(), nullptr);
    EXPECT_EQ(buried->GetSolidEntity().size(), 1u);
}

TEST_F(PoleViewTest, MissingSectionBuildsNothing)
{
    for (const char* name : {"PtArr_PtArrOfJm", "dArr_dBugleArrOfJm", "d_dDingbg", "VectorID"}) {
        SCOPED_TRACE(name);
        Bag props = ColumnBag("20202");
        std::erase_if(props, [&](const auto& p) { return p.first == name; });
        CModelViewPole* view = Column(props);
        EXPECT_EQ(view->DoGenModelView(AcDbObjectId(), m_comId, 201), 0);
        EXPECT_EQ(view->GetPoleSolid(), nullptr);
        EXPECT_EQ(view->GetPoleSubtractSolid(), nullptr);
    }
}

TEST_F(PoleViewTest, SlantedColumnLeansAlongItsAxisAndAZeroOrLevelAxisBuildsNothing)
{
    const double a = 0.2;
    const double shift = 4000 * std::tan(a);
    Bag props = ColumnBag("20202");
    props.emplace_back("n_nIsXZhu", CPropVariant(1));
    props.emplace_back("vctDir", CPropVariant(AcGeVector3d(std::sin(a), 0, std::cos(a))));
    CModelViewPole* view = Column(props, 2);
    ASSERT_EQ(view->GetSolidEntity().size(), 1u);
    for (const AcDbEntity* solid : {view->GetSolidEntity()[0], view->GetPoleSolid(), view->GetPoleSubtractSolid()}) {
        const Body b = Kept(solid);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, kBody, 1e-6 * kBody);  // the same vertical rise
        EXPECT_NEAR(b.ext.maxPoint().x, 200 + shift, 1e-3);
        EXPECT_NEAR(b.ext.minPoint().z, -1000, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, 3000, 1e-3);
    }
    for (const AcGeVector3d& dir : {AcGeVector3d(0, 0, 0), AcGeVector3d(1, 1, 0)}) {
        props.back().second = CPropVariant(dir);
        CModelViewPole* bad = Column(props, 2);
        EXPECT_EQ(bad->DoGenModelView(AcDbObjectId(), m_comId, 201), 0);
        EXPECT_EQ(bad->GetPoleSolid(), nullptr);
        EXPECT_EQ(bad->GetPoleSubtractSolid(), nullptr);
    }
}

TEST_F(PoleViewTest, DeductionSolidGrowsIntoTheWallsTallerThanOne)
{
    // B1 200: a flange 100 wide beside each side; in the wall it is the strip
    // 200 < x < 300, |y| < 120, from the higher of the walls' lowest bottom
    // and the column's bottom up to the column's top.
    const double strip = 100.0 * 240;
    struct Case {
        const char* what;
        const char* kind;
        AcGePoint3dArray section;
        bool wall;
        double wallBottom, wallTop;
        double volume;
    } cases[] = {
        {"no neighbour: the body", "20201", kSquare, false, 0, 0, kBody},
        {"another kind: the body", "20202", kSquare, true, -600, 2800, kBody},
        {"wall 1.0 high is no neighbour", "20201", kSquare, true, 0, 1.0, kBody},
        {"wall 1.5 high is one", "20201", kSquare, true, 0, 1.5, kBody + strip * 3000},
        {"walls from -600: flange from -600, cut at the top", "20201", kSquare, true, -600, 2800,
         kBody + strip * 3600},
        {"five vertices: the body without flanges", "20201", kFive, true, -600, 2800, kBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModelViewPole* view = Column(ColumnBag(c.kind, c.section), 2);
        if (c.wall) Neighbour(304, WallBag(c.wallBottom, c.wallTop), WallSolid());
        const Body b = Kept(view->GetPoleSubtractSolid());
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);
        EXPECT_NEAR(b.ext.minPoint().z, -1000, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, 3000, 1e-3);
    }
}

// A neighbour whose solid the solid service refuses to meet with the flange
// (here an outline where a solid should be): no flange, for the widened
// section unmet would deduct the whole ring beside the column, 320,000 mm2
// over 3,600; an error line names the column.
TEST_F(PoleViewTest, ANeighbourTheSolidServiceRefusesAddsNoFlange)
{
    CModelViewPole* view = Column(ColumnBag("20201"), 2);
    Neighbour(304, WallBag(-600, 2800), sftest::Rect(150, -120, 1150, 120, -600).release());
    CProjectCal::Instance()->ClearErrorIogInfo();
    const Body b = Kept(view->GetPoleSubtractSolid());
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, kBody, 1e-6 * kBody);
    EXPECT_NEAR(b.ext.maxPoint().x, 200, 1e-3);
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("构件ID:" + std::to_string(m_comId) + " 构件名称:Z1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

// The view's body and the column's measure share one build of the same
// values; any other value builds anew, and every caller owns what it got.
TEST_F(PoleViewTest, ThePoleBodyIsBuiltOnceForTheSameValues)
{
    CModelViewPole* view = Column(ColumnBag("20202"), 2);
    const AcGeDoubleArray flat(4, 0.0);
    const AcGePoint3dArray wider = {{-200, -200, 0}, {300, -200, 0}, {300, 200, 0}, {-200, 200, 0}};
    struct Case {
        const char* what;
        AcGePoint3dArray points;
        double top, bottom;
        double volume;
    } cases[] = {
        {"first build", kSquare, 3000, -1000, kBody},
        {"the same values again", kSquare, 3000, -1000, kBody},
        {"another bottom", kSquare, 3000, 0, 400.0 * 400 * 3000},
        {"another top", kSquare, 2000, 0, 400.0 * 400 * 2000},
        {"another outline", wider, 2000, 0, 500.0 * 400 * 2000},
        {"back to the first", kSquare, 3000, -1000, kBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b = sftest::Measured(view->PoleBody(c.points, flat, c.top, c.bottom, 20202, "m3"));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);  // Measured deletes it: each is the caller's (ASan)
    }
    EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    view->ReleaseSolids();  // the kept body freed once (ASan)
    EXPECT_NEAR(sftest::Measured(view->PoleBody(kSquare, flat, 3000, -1000, 20202, "m3")).volume, kBody, 1e-6 * kBody);
}

// The growing kind's shoulders follow the neighbours as they are at each
// build: a wall added after the first build shows in the next, whatever was
// built before; without shoulders (the unit "m") the kept body serves.
TEST_F(PoleViewTest, APoleBodyWithShouldersFollowsTheNeighboursAtEachBuild)
{
    CModelViewPole* view = Column(ColumnBag("20201"), 2);
    const AcGeDoubleArray flat(4, 0.0);
    const auto volume = [&](const char* unit) {
        return sftest::Measured(view->PoleBody(kSquare, flat, 3000, -1000, 20201, unit)).volume;
    };
    EXPECT_NEAR(volume("m3"), kBody, 1e-6 * kBody);
    EXPECT_NEAR(volume("m"), kBody, 1e-6 * kBody);
    Neighbour(304, WallBag(-600, 2800), WallSolid());
    // As the builder makes it now, with the wall.
    const double shouldered =
        sftest::Measured(CCreate3DEntity::CreatePole(view->GetCalEntity(), view->GetComID(), kSquare, flat, 3000, -1000,
                                                     20201, "m3"))
            .volume;
    EXPECT_GT(shouldered, kBody + 1e6);
    EXPECT_NEAR(volume("m3"), shouldered, 1e-6 * shouldered);
    EXPECT_NEAR(volume("m"), kBody, 1e-6 * kBody);
}

TEST_F(PoleViewTest, CompanionSolidsAreKeptPerModeAndFreedOnRelease)
{
    CModelViewPole* view = Column(ColumnBag("20202"), 2);
    AcDbEntity* other = view->GetPoleSolid();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(view->GetPoleSolid(), other);
    {
        CEntityCreateModeCtl mode(1);
        AcDbEntity* display = view->GetPoleSubtractSolid();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(view->GetPoleSubtractSolid(), display);
        EXPECT_NE(view->GetPoleSolid(), other);
    }
    view->ReleaseSolids();  // every slot freed once (ASan)
    EXPECT_NE(view->GetPoleSolid(), nullptr);
}

TEST_F(PoleViewTest, DisplayRunShowsEverySolidOnTheColumnLayer)
{
    CModelViewPole* view = Column(ColumnBag("20202"), 2);
    ASSERT_EQ(view->GetSolidEntity().size(), 1u);
    view->GetSolidEntity()[0]->setVisibility(AcDb::kInvisible, true);
    std::vector<AcDbEntity*> shown;
    EXPECT_EQ(view->GetNeedShowIDArr(shown), 1);
    EXPECT_TRUE(shown.empty()) << "nothing moves without a show mode";

    view->SetModelViewShowMode(1);
    EXPECT_EQ(view->GetNeedShowIDArr(shown), 1);
    ASSERT_EQ(shown.size(), 1u);
    std::string layer = "QN_3DENT";
    CProjectCal::Instance()->Get3DLayerName(201, layer);
    EXPECT_EQ(shown[0]->layer(), layer);
    EXPECT_EQ(shown[0]->visibility(), AcDb::kVisible);
    EXPECT_TRUE(shown[0]->color().isByLayer());
    EXPECT_EQ(view->IsGenViewCreate(), 0);
    for (AcDbEntity* s : shown) delete s;
}

}  // namespace
}  // namespace modelviewpoletest
