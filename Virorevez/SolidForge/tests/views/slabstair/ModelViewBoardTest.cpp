// The slab view: the slab of each kind with its openings and the stairs cut
// out, the plain slab solid kept apart from that, the slab rules' stair
// deduction, and the prisms cut by a slab's top face or spiral body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "PartOps/CRegistOpSingle.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfboardviewtest {
namespace {

using sfvalues::Bag;

// Any rectangle will do, despite the name. The outline from Rect is freed when the statement ends,
// so the variant has to hold a copy of its own.
CPropVariant Square(double x0, double y0, double x1, double y1) { return CPropVariant(sftest::Rect(x0, y0, x1, y1).get()); }

// An open two-point polyline at height 0, which stands in for the curves Arc1 and Arc2 of a kind 6
// slab.
CPropVariant Line(double x0, double y0, double x1, double y1)
{
    return CPropVariant(sftest::Polyline({{x0, y0, 0}, {x1, y1, 0}}, false).get());
}

// A flat slab 1000 mm square with its top at `top`, `Width` 120.
Bag Flat(double top)
{
    // The thickness is stored as text while the elevations are numbers. The full slab is 1000 *
    // 1000 * 120 = 1.2e8, the figure the volume checks start from.
    return {{"BANTYPE", CPropVariant(0)}, {"JMPOLY", Square(0, 0, 1000, 1000)}, {"Width", CPropVariant("120")},
            {"TOPBG", CPropVariant(top)}};
}

Bag With(Bag bag, const Bag& more)
{
    // A name already in the bag is appended a second time rather than replaced. The cases that
    // override BANTYPE count on the later entry winning.
    bag.insert(bag.end(), more.begin(), more.end());
    return bag;
}

// A spiral slab half a turn about the origin, inner edge at 500, 1000 wide,
// from `bottom` up to 3000.
Bag Spiral(double bottom)
{
    // The outer edge is at 500 + 1000 = 1500, so JMPOLY is the box around the half ring.
    // LXBAN_WIDTH must stay the last entry, because one test removes it with pop_back.
    return {{"BANTYPE", CPropVariant(4)},
            {"JMPOLY", Square(-1500, 0, 1500, 1500)},
            {"Width", CPropVariant("150")},
            {"PTINSERT", CPropVariant(AcGePoint3d(0, 0, 0))},
            {"LXBAN_PTBEGIN", CPropVariant(AcGePoint3d(500, 0, 0))},
            {"ANGLE", CPropVariant(M_PI)},
            {"HANDINESS", CPropVariant(1)},
            {"TOPBG", CPropVariant(3000.0)},
            {"DOWNBG", CPropVariant(bottom)},
            {"LXBAN_WIDTH", CPropVariant(1000.0)}};
}

// BDNUM is the count and the outlines are numbered from 0. The opening lies in the middle of the
// slab, clear of the stair strips used below.
const Bag kOpening = {{"BDNUM", CPropVariant(1)}, {"BDPOLY0", Square(400, 400, 600, 600)}};

// Fixture that keeps entities, views and stair outlines alive together. Relations between them are
// raw pointers, so the order of release in TearDown matters.
class BoardViewTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        // The registry gets the address of a member, so the plan outline of a related stair is
        // answered from m_outlines. TearDown empties the registry while that member still exists.
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
    }
    void TearDown() override
    {
        // The views point at the entities without owning them, so they are released first.
        m_views.clear();
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        ValuesTest::TearDown();
    }

    // The slab's view over an entity of type 401 with the bag.
    CModelViewBoard* View(const Bag& props)
    {
        m_entities.push_back(Entity(401, props));
        CCalEntity* slab = m_entities.back().get();
        // Ids come from a running counter, so slabs and stairs in one test never share a key in
        // the relation map or in m_outlines.
        slab->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        auto view = std::make_unique<CModelViewBoard>();
        view->SetCalEntity(slab);
        view->SetComProp(slab->GetPropW());
        // Here the fixture owns the view. It is not given to the entity through SetModelView,
        // which would make a second owner.
        m_views.push_back(std::move(view));
        return m_views.back().get();
    }

    // A stair related to the slab of `view`, its plan outline the box.
    void AddStair(CModelViewBoard* view, double x0, double y0, double x1, double y1)
    {
        m_entities.push_back(Entity(403, {}));
        CCalEntity* stair = m_entities.back().get();
        stair->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        // The box is stored under the stair's id, so the id has to be set before this line.
        m_outlines.boxes[stair->GetAcdbID()] = {x0, y0, x1, y1};
        // The map only refers to the stair; m_entities keeps it alive.
        view->GetCalEntity()->GetRelEntityMap()->emplace(stair->GetAcdbID(), stair);
    }

    // What DoGenModelView hands over: its result and the one solid measured.
    static std::pair<int, sftest::Body> Generated(CModelViewBoard* view)
    {
        const int rc = view->DoGenModelView(AcDbObjectId(), 0, 401);
        const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
        sftest::Body body;
        // A clone is measured so that the view's own solid stays untouched. Without exactly one
        // solid the body stays unbuilt.
        if (solids.size() == 1) body = sftest::Measured(CEntityFactory::Instance()->clone(solids[0]));
        EXPECT_LE(solids.size(), 1u);
        return {rc, body};
    }

    PlanBoxOp m_outlines{{403}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::vector<std::unique_ptr<CModelViewBoard>> m_views;
    // It is raised before use, so the first id is 101.
    std::int64_t m_lastId = 100;
};

// `low` and `high` are the expected z limits of the solid.
struct VolumeCase {
    const char* name;
    Bag props;
    double volume;
    double low, high;
};

// A slab hangs down from its top: 3000 gives 2880 to 3000, and a top at 50 gives -70 to 50. The
// hole must therefore reach below zero as well. In the case with three openings BDPOLY1 is
// missing, which must be skipped without ending the search, so BDPOLY2 is still cut and two holes
// come off.
TEST_F(BoardViewTest, OpeningsAreCutThroughTheWholeSlab)
{
    // One hole takes 4.8e6 out of 1.2e8 and leaves 1.152e8.
    const double hole = 200.0 * 200.0 * 120.0;
    const VolumeCase cases[] = {
        {"flat at 3000", With(Flat(3000), kOpening), 1.2e8 - hole, 2880, 3000},
        {"flat at 50, thicker than twice its top", With(Flat(50), kOpening), 1.2e8 - hole, -70, 50},
        {"flat below ground", With(Flat(-600), kOpening), 1.2e8 - hole, -720, -600},
        {"second of three openings absent",
         With(Flat(3000), {{"BDNUM", CPropVariant(3)}, {"BDPOLY0", Square(100, 100, 300, 300)},
                           {"BDPOLY2", Square(600, 600, 800, 800)}}),
         1.2e8 - 2 * hole, 2880, 3000},
        {"between two curves at 3000",
         With({{"BANTYPE", CPropVariant(6)}, {"Width", CPropVariant("120")}, {"Arc1", Line(0, 0, 1000, 0)},
               {"Arc2", Line(0, 1000, 1000, 1000)}, {"BG1", CPropVariant(3000.0)}, {"BG2", CPropVariant(3000.0)},
               {"BG3", CPropVariant(3000.0)}, {"BG4", CPropVariant(3000.0)}},
              kOpening),
         1.2e8 - hole, 2880, 3000},
        // A level "sloped" slab keeps the vertical thickness.
        {"sloped, level",
         {{"BANTYPE", CPropVariant(1)}, {"JMPOLY", Square(0, 0, 1000, 1000)}, {"Width", CPropVariant("120")},
          {"PTBASE1", CPropVariant(AcGePoint3d(0, 0, 3000))}, {"PTBASE2", CPropVariant(AcGePoint3d(1000, 0, 3000))},
          {"PTBASE3", CPropVariant(AcGePoint3d(0, 1000, 3000))},
          {"PTTOPMOST", CPropVariant(AcGePoint3d(0, 0, 3000))},
          {"PTBOTTOMMOST", CPropVariant(AcGePoint3d(0, 0, 3000))}},
         1.2e8, 2880, 3000},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CModelViewBoard* view = View(c.props);
        const auto [rc, body] = Generated(view);
        EXPECT_EQ(rc, 1);
        ASSERT_TRUE(body.built);
        // The tolerance is one millionth of the volume, far below the size of a single hole, so an
        // uncut or half-cut opening shows up.
        EXPECT_NEAR(body.volume, c.volume, c.volume * 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, c.low, 0.01);
        EXPECT_NEAR(body.ext.maxPoint().z, c.high, 0.01);
    }
}

struct NoSolidCase {
    const char* name;
    Bag props;
    int result;
};

// An unsupported kind or a missing value must give result 0, no solids in the view and no plain
// slab solid either. The spiral case has its bottom at 3000, equal to its top, so it has no rise
// to build along.
TEST_F(BoardViewTest, KindsWithoutASolidHandNothingOver)
{
    const NoSolidCase cases[] = {
        {"kind 5", With(Flat(3000), {{"BANTYPE", CPropVariant(5)}}), 0},
        {"kind 7", With(Flat(3000), {{"BANTYPE", CPropVariant(7)}}), 0},
        {"no kind", {{"JMPOLY", Square(0, 0, 1000, 1000)}, {"Width", CPropVariant("120")}}, 0},
        {"no thickness", {{"BANTYPE", CPropVariant(0)}, {"JMPOLY", Square(0, 0, 1000, 1000)}}, 0},
        {"flat without outline", {{"BANTYPE", CPropVariant(0)}, {"Width", CPropVariant("120")}}, 0},
        {"curves without the second", {{"BANTYPE", CPropVariant(6)}, {"Width", CPropVariant("120")},
                                       {"Arc1", Line(0, 0, 1000, 0)}}, 0},
        {"spiral with its top at its bottom", Spiral(3000), 0},
    };
    for (const NoSolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        CModelViewBoard* view = View(c.props);
        EXPECT_EQ(view->DoGenModelView(AcDbObjectId(), 0, 401), c.result);
        EXPECT_TRUE(view->GetSolidEntity().empty());
        EXPECT_EQ(view->GetBoardSolid(), nullptr);
    }
}

// The dome's crown is its insertion height plus GG, 3000 + 500 = 3500, and the spiral ends at its
// TOPBG of 3000. The volume and low fields are placeholders here; only a positive volume and the
// upper limit are checked.
TEST_F(BoardViewTest, CurvedKindsBuildUpToTheirCrown)
{
    const VolumeCase cases[] = {
        {"dome",
         {{"BANTYPE", CPropVariant(3)}, {"Width", CPropVariant("100")},
          {"PTINSERT", CPropVariant(AcGePoint3d(0, 0, 3000))}, {"RADIUS", CPropVariant(2000.0)},
          {"GG", CPropVariant(500.0)}},
         0, 0, 3500},
        {"spiral", Spiral(0), 0, 0, 3000},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [rc, body] = Generated(View(c.props));
        EXPECT_EQ(rc, 1);
        ASSERT_TRUE(body.built);
        EXPECT_GT(body.volume, 0.0);
        EXPECT_NEAR(body.ext.maxPoint().z, c.high, 1.0);
    }
}

TEST_F(BoardViewTest, StairsOverTheAreaAreCutFromTheViewButNotFromTheSlabSolid)
{
    CModelViewBoard* view = View(With(Flat(3000), kOpening));
    // 1000 * 300.00001 is 300,000.01, so this case and the next sit on either side of the limit
    // and show that the comparison is strict.
    AddStair(view, 0, 0, 1000, 300.00001);  // just over 300,000 mm²: cut
    AddStair(view, 0, 700, 1000, 1000);     // exactly 300,000 mm²: kept
    const auto [rc, body] = Generated(view);
    EXPECT_EQ(rc, 1);
    // The opening covers y 400 to 600 and the cut stair y 0 to 300, so nothing overlaps and the
    // areas simply subtract: 659,999.99 * 120 = 79,199,998.8.
    EXPECT_NEAR(body.volume, (1e6 - 4e4 - 300000.01) * 120, 1.0);

    AcDbEntity* plain = view->GetBoardSolid();
    ASSERT_NE(plain, nullptr);
    // The plain slab is kept after the first request, and unlike a solid built per mode, the same
    // one serves mode 1 below.
    EXPECT_EQ(view->GetBoardSolid(), plain);
    {
        CEntityCreateModeCtl mode(1);
        EXPECT_EQ(view->GetBoardSolid(), plain);
    }
    // The full 1.2e8 shows that neither the opening nor the stair was taken from this solid.
    EXPECT_NEAR(sftest::Measured(CEntityFactory::Instance()->clone(plain)).volume, 1.2e8, 1.0);
    // `plain` is no longer valid after the release. The new solid is compared by volume and not by
    // address, since memory may be reused.
    view->ReleaseSolids();
    AcDbEntity* again = view->GetBoardSolid();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(sftest::Measured(CEntityFactory::Instance()->clone(again)).volume, 1.2e8, 1.0);
}

// The rule number decides whether the stair comes off: 3035 removes it, while 3083 and 3036 leave
// the solid whole. The stair covers 700 * 700 = 490,000, well above the 300,000 limit, so its size
// is not what stops the last two.
TEST_F(BoardViewTest, StairDeductionAddsWhatItRemovesByRule)
{
    struct Case {
        int rule;
        double removed;
    };
    const Case cases[] = {{3035, 700 * 700 * 120.0}, {3083, 0.0}, {3036, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CModelViewBoard* view = View(Flat(3000));
        AddStair(view, 0, 0, 700, 700);
        // The deduction changes the solid it is given, so it works on a clone and the view's kept
        // slab stays whole.
        AcDbEntity* solid = CEntityFactory::Instance()->clone(view->GetBoardSolid());
        // Starting from 5 and 7 instead of zero shows that the call adds to the caller's totals
        // and does not overwrite them.
        double volume = 5.0, area = 7.0;
        EXPECT_EQ(CCalAlgMethodBoard::SubtractStairs(view->GetCalEntity(), solid, view->GetPropW(), c.rule, volume,
                                                     area),
                  1);
        EXPECT_NEAR(volume - 5.0, c.removed, 1.0);
        // The solid must lose exactly the volume that was reported as removed.
        EXPECT_NEAR(sftest::Measured(solid).volume, 1.2e8 - c.removed, 1.0);
        if (c.removed == 0.0) { EXPECT_DOUBLE_EQ(area, 7.0); }
    }

    // Without related stairs nothing is measured and the totals stay.
    CModelViewBoard* alone = View(Flat(3000));
    // With no stair related, the call must return 1 before it needs a solid, so nullptr is
    // accepted here.
    AcDbEntity* solid = nullptr;
    double volume = 5.0, area = 7.0;
    EXPECT_EQ(CCalAlgMethodBoard::SubtractStairs(alone->GetCalEntity(), solid, alone->GetPropW(), 3035, volume, area),
              1);
    EXPECT_EQ(volume, 5.0);
    EXPECT_EQ(area, 7.0);
}

TEST_F(BoardViewTest, AFailedStairCutThrows)
{
    CModelViewBoard* view = View(Flat(3000));
    AddStair(view, 0, 0, 700, 700);
    // A flat outline cannot take part in a solid subtraction, which forces the failure. It was
    // released from its smart pointer, so the test deletes it itself after the exception.
    AcDbEntity* notASolid = sftest::Rect(0, 0, 1, 1).release();
    double volume = 0.0, area = 0.0;
    try {
        CCalAlgMethodBoard::SubtractStairs(view->GetCalEntity(), notASolid, view->GetPropW(), 3035, volume, area);
        // Reached only if the call returns normally, in which case the test must fail.
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string text;
        e.GetErrorMessage(text);
        EXPECT_EQ(text, "\nBOOL操作失败，导致实体被清空。");
    }
    delete notASolid;
}

struct PrismCase {
    const char* name;
    Bag props;
    // 1 asks for the part above the face and 0 for the part below; another number gives no prism.
    int side;
    bool built;
    double volume, low, high;
};

TEST_F(BoardViewTest, PrismCutByTheTopFaceKeepsTheAskedSide)
{
    // The three points span the plane z = 3000 + y. Above it and under 3500 lies a wedge over y 0
    // to 500, with the volume 500 * 500 / 2 * 1000 = 1.25e8. The rest of the 1e9 band is 8.75e8
    // and still reaches 3500 at the far side.
    const Bag sloped = {{"BANTYPE", CPropVariant(1)}, {"JMPOLY", Square(0, 0, 1000, 1000)},
                        {"Width", CPropVariant("120")}, {"PTBASE1", CPropVariant(AcGePoint3d(0, 0, 3000))},
                        {"PTBASE2", CPropVariant(AcGePoint3d(1000, 0, 3000))},
                        {"PTBASE3", CPropVariant(AcGePoint3d(0, 1000, 4000))}};
    Bag upright = sloped;
    // PTBASE3 is the last entry, so this replaces it. The three points then lie in the upright
    // plane y = 0, which has no side above or below.
    upright.back().second = CPropVariant(AcGePoint3d(0, 0, 4000));
    const PrismCase cases[] = {
        {"flat, above", Flat(3000), 1, true, 5e8, 3000, 3500},
        {"flat, below", Flat(3000), 0, true, 5e8, 2500, 3000},
        {"flat, another side", Flat(3000), 2, false, 0, 0, 0},
        {"sloped, above", sloped, 1, true, 1.25e8, 3000, 3500},
        {"sloped, below", sloped, 0, true, 8.75e8, 2500, 3500},
        {"sloped, upright top face", upright, 1, false, 0, 0, 0},
        {"arched", With(Flat(3000), {{"BANTYPE", CPropVariant(2)}}), 1, false, 0, 0, 0},
        {"spiral", Spiral(0), 1, false, 0, 0, 0},
    };
    for (const PrismCase& c : cases) {
        SCOPED_TRACE(c.name);
        CModelViewBoard* view = View(c.props);
        // The sloped band runs 2500 to 3500 across a top face rising 3000 to 4000.
        const sftest::Body body = sftest::Measured(view->GetPrismCutByTopFace(2500, 3500, c.side));
        ASSERT_EQ(body.built, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(body.volume, c.volume, c.volume * 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, c.low, 0.01);
        EXPECT_NEAR(body.ext.maxPoint().z, c.high, 0.01);
        // Asking for a prism must not build or fill the view itself.
        EXPECT_EQ(view->IsGenViewCreate(), 0);
    }
}

TEST_F(BoardViewTest, SpiralPrismSideOneLiesAboveTheSpiral)
{
    // A slab of another kind has no spiral body, so the answer is nullptr.
    EXPECT_EQ(View(With(Flat(3000), {{"BANTYPE", CPropVariant(6)}}))->GetPrismCutBySpiralBoard(0, 3000, 1), nullptr);
    Bag noWidth = Spiral(0);
    // Takes out LXBAN_WIDTH, the last entry of the spiral bag.
    noWidth.pop_back();
    EXPECT_EQ(View(noWidth)->GetPrismCutBySpiralBoard(0, 3000, 1), nullptr);

    CModelViewBoard* view = View(Spiral(0));
    EXPECT_EQ(view->GetPrismCutBySpiralBoard(3000, 3500, 1), nullptr);  // nothing below the top to cut
    AcDbEntity* above = view->GetPrismCutBySpiralBoard(0, 3000, 1);
    AcDbEntity* rest = view->GetPrismCutBySpiralBoard(0, 3000, 0);
    ASSERT_NE(above, nullptr);
    ASSERT_NE(rest, nullptr);
    AcGePoint3d high, low;
    ASSERT_TRUE(CEntityFactory::Instance()->getCentroid(above, high));
    ASSERT_TRUE(CEntityFactory::Instance()->getCentroid(rest, low));
    // The centroids are compared because the spiral divides the band unevenly: whatever the exact
    // volumes, side 1 must lie clearly higher.
    EXPECT_GT(high.z, low.z + 300.0);
    // This is the whole prism over the slab's outline box, 3000 by 1500 by 3000. Both parts are
    // cut from it, so together they may not exceed it.
    const double band = 3000.0 * 1500.0 * 3000.0;
    EXPECT_LE(sftest::Measured(above).volume + sftest::Measured(rest).volume, band * (1 + 1e-6));
}

// The common engine asks the slab beside a column for the side its item
// names: "1" takes off what lies above the slab, "2" what lies below, for
// the top face of a sloped slab and the body of a spiral slab alike.
TEST_F(BoardViewTest, TheEngineTakesOffTheSideTheItemNames)
{
    // A kind 1 slab whose base points all lie at 2000, so its top face cuts the column level at
    // that height.
    Bag level = {{"BANTYPE", CPropVariant(1)},
                 {"JMPOLY", Square(-1500, 0, 1500, 1500)},
                 {"Width", CPropVariant("120")},
                 {"PTBASE1", CPropVariant(AcGePoint3d(0, 0, 2000))},
                 {"PTBASE2", CPropVariant(AcGePoint3d(1000, 0, 2000))},
                 {"PTBASE3", CPropVariant(AcGePoint3d(0, 1000, 2000))},
                 {"MostHighBG", CPropVariant(2000.0)},
                 {"MostLowBG", CPropVariant(1880.0)}};
    struct Case {
        const char* name;
        Bag slab;
        bool spiral;
        const char* attribute;
        const char* choice;
        // For the level slab, choice 1 leaves 0 to 2000 with its middle near 1000, and choice 2
        // leaves 2000 to 3000 with its middle near 2500. The uncut column's middle is 1500.
        bool lowerLeft;  // what is left lies lower than the column's middle
    };
    const Case cases[] = {
        {"sloped, 1", level, false, "与斜现浇板相交时计算部位", "1", true},
        {"sloped, 2", level, false, "与斜现浇板相交时计算部位", "2", false},
        {"spiral, 1", Spiral(0), true, "与螺旋板相交时计算部位", "1", true},
        {"spiral, 2", Spiral(0), true, "与螺旋板相交时计算部位", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_entities.push_back(Entity(401, c.slab));
        CCalEntity* slab = m_entities.back().get();
        slab->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        auto* view = new CModelViewBoard();
        view->SetCalEntity(slab);
        view->SetComProp(slab->GetPropW());
        // The view is handed to the slab entity here, because the engine starts from the column
        // and reaches the view only through the related slab.
        slab->SetModelView(view);
        m_entities.push_back(Entity(201, {{"MostHighBG", CPropVariant(3000.0)}, {"MostLowBG", CPropVariant(0.0)}}));
        CCalEntity* column = m_entities.back().get();
        column->GetRelEntityMap()->emplace(slab->GetAcdbID(), slab);
        CCalItem item;
        CPropVariants attrs;
        attrs.AddValue(c.attribute, CPropVariant(c.choice));
        item.SetAccesProp(attrs);

        // The box has the same plan as the slab's outline and the full column height, so the cut
        // passes through all of it.
        AcDbEntity* solid = CEntityFactory::Instance()->createBox(AcGePoint3d(-1500, 0, 0), 3000, 1500, 3000);
        const int rc = c.spiral ? CCalAlg_Common::CutBySpiralBoard(column, solid, &item, column->GetPropW())
                                : CCalAlg_Common::CutBySlopeBoard(column, solid, &item, column->GetPropW());
        EXPECT_EQ(rc, 1);
        AcGePoint3d centroid;
        ASSERT_TRUE(CEntityFactory::Instance()->getCentroid(solid, centroid));
        delete solid;
        // Both checks keep 100 away from the middle, so a column that was not cut, with its
        // centroid at 1500, fails for either choice.
        EXPECT_EQ(centroid.z < 1500.0 - 100.0, c.lowerLeft) << centroid.z;
        EXPECT_EQ(centroid.z > 1500.0 + 100.0, !c.lowerLeft) << centroid.z;
    }
}

// Sides are judged by height, not by the way the normal points: a plane at 40 gives 40 to 100 for
// side 1 with the normal up or down. An upright plane has no upper side and gives nothing, even
// when rounding leaves a z of 1e-12 in its normal.
TEST(BoardCutByPlane, ReturnsTheAskedSideForEitherNormal)
{
    CEntityFactory* f = CEntityFactory::Instance();
    std::unique_ptr<AcDbEntity> box(f->createBox(AcGePoint3d(0, 0, 0), 100, 100, 100));
    struct Case {
        AcGeVector3d normal;
        int side;
        bool built;
        double low, high;
    };
    const Case cases[] = {
        {AcGeVector3d(0, 0, 1), 1, true, 40, 100},  {AcGeVector3d(0, 0, 1), 0, true, 0, 40},
        {AcGeVector3d(0, 0, -1), 1, true, 40, 100}, {AcGeVector3d(0, 0, -1), 0, true, 0, 40},
        {AcGeVector3d(0, 0, 1), 3, false, 0, 0},    {AcGeVector3d(1, 0, 0), 1, false, 0, 0},
        {AcGeVector3d(1, 0, 1e-12), 1, false, 0, 0},  // upright within rounding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normal.z * 10 + c.side);
        const sftest::Body b = sftest::Measured(
            CModelViewBoard::CutSolidByPlane(box.get(), AcGePlane(AcGePoint3d(0, 0, 40), c.normal), c.side));
        ASSERT_EQ(b.built, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(b.ext.minPoint().z, c.low, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().z, c.high, 1e-6);
    }
    // The box still has its full 100 * 100 * 100 after all the cuts, so CutSolidByPlane must work
    // on a copy and leave its input to the caller.
    EXPECT_NEAR(sftest::Measured(f->clone(box.get())).volume, 1e6, 1e-3);
}

}  // namespace
}  // namespace sfboardviewtest
