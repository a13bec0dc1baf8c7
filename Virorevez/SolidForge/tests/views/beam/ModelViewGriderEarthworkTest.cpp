// The earthwork companions of the beam view: the earthwork sweep and shell,
// the cushion (widened and of the beam's own width), the brick mould walls,
// the tamping face, the excavation variants by rule with their keys, the
// shoring, and how the view keeps what it built.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "BagEdit.h"
#include "GirderFixture.h"

namespace modelviewgriderearthworktest {
namespace {

using sftest::Body;
using sfvalues::Bag;

// Given as the depth, this text makes the sweep reach up to the project's ground level; otherwise
// the depth is read as a number of millimetres.
const char* const kToGround = "至自然地坪标高";

// The beam view with its companion maps open to the tests.
class EarthView : public CModelViewGrider {
public:
    // A key counts as held even when the solid under it is null, and KeptCount includes such
    // entries. Several tests rely on this to tell a remembered null from a request that kept
    // nothing.
    bool Holds(const std::string& key) { return Current().count(key) != 0; }
    size_t KeptCount() { return Current().size(); }

private:
    CModeSolidMap::Map& Current()
    {
        // Mode 1 has a map of its own and all other modes share the second one. The answer depends
        // on the mode at the time of the call, so Holds and KeptCount must be asked inside the
        // same mode scope as the getter they check.
        return CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes();
    }
};

CPropVariant Text(const std::string& text) { return CPropVariant(text); }

// One calculation item of the beam: id, attributes, unit and rule numbers.
struct ItemLine {
    int id;
    Bag attrs;
    std::string unit = "m3";
    std::vector<int> rules = {};
};

// The numbers are stored as text because the attributes are text. std::to_string writes six
// decimals, so 100 becomes 100.000000 and a thin layer of 0.02 keeps its value as 0.020000.
Bag Cushion(double extend, double thick, int position = 0)
{
    return {{"垫层相对位置", Text(std::to_string(position))},
            {"垫层外伸宽度(mm)", Text(std::to_string(extend))},
            {"垫层厚度(mm)", Text(std::to_string(thick))}};
}

// The path through the world points (a sloped one lies in the vertical
// plane through them).
CPropVariant PathThrough(const AcGePoint3d& s, const AcGePoint3d& e)
{
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (s.z != e.z) {
        const AcGeVector3d run = e - s;
        // The normal is the run crossed with its horizontal perpendicular, which makes it square
        // to the path and keeps it in the vertical plane of the path, pointing up. For a run of
        // (6000, 0, 600) it is (-0.1, 0, 1) before scaling. A vertical run has no horizontal
        // perpendicular and would give a zero normal, so this helper suits only paths with some
        // plan length.
        normal = run.crossProduct(AcGeVector3d(-run.y, run.x, 0.0)).normal();
    }
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline({s, e}, {0.0}, normal, 0));
    return CPropVariant(path.get());
}

// This is for solids the view keeps: the copy is measured and the original stays with its owner.
// Solids fresh from a Create call are passed to sftest::Measured instead.
Body Copy(const AcDbEntity* solid) { return sftest::MeasuredCopy(solid); }

class GriderEarthworkTest : public sfgirderfixture::GirderTest {
protected:
    // A foundation beam (type 104) 300 wide and 600 high standing on z 0
    // along the x axis from 0 to 6000 (its left side at y 150), with the
    // items; its view, which the beam owns.
    EarthView* Beam(const std::vector<ItemLine>& items = {}, const Bag& changes = {})
    {
        Bag bag{{"HasNewPolyLine", CPropVariant(0)},
                {"path", sfgirderfixture::Path(0, 0, 6000, 0)},
                {"startpoint", CPropVariant(AcGePoint3d(0, 0, 0))},
                {"endpoint", CPropVariant(AcGePoint3d(6000, 0, 0))},
                {"JMLeftPoint", CPropVariant(AcGePoint2d(0, 150))},
                {"JMRightPoint", CPropVariant(AcGePoint2d(0, -150))},
                {"JMDir", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"JMDirEnd", CPropVariant(AcGeVector3d(1, 0, 0))},
                {"JMPath", sfgirderfixture::Section(300, 0, 600)},
                {"JMWidth", Text("300")},
                {"JMHeight", Text("600")},
                {"VectorID", Text("0")}};
        // The changes go in after the defaults, so a case can replace any of them, such as the
        // path of a rising beam.
        for (const auto& [name, value] : changes) sftest::SetValue(bag, name, value);
        auto* view = new EarthView;
        // m_beam moves on to the newest beam with each call. ItemOf, Real and Has therefore answer
        // for that beam alone, and a test that makes several must read each one's values before
        // making the next.
        m_beam = Add(104, bag, {}, view);
        for (const ItemLine& line : items) {
            CCalItem* item = Item(m_beam, line.id, line.unit, line.attrs);
            // The rules are added in the order listed. That order matters, because the excavation
            // picks its variant by which of two rules comes first.
            for (int rule : line.rules) item->AddCalAlgRule(nullptr, rule);
        }
        return view;
    }
    CCalItem* ItemOf(int id)
    {
        for (CCalItem* item : *m_beam->GetCalItems())
            if (item->GetCalItemID() == id) return item;
        return nullptr;
    }
    double Real(const std::string& key)
    {
        CPropVariant* v = nullptr;
        // A missing value is reported as -1e9, far from any height used here, so a comparison
        // fails rather than passing on a default of 0.
        return m_beam->GetPropW()->GetPropW(key, v) ? v->GetAsDouble() : -1e9;
    }
    bool Has(const std::string& key)
    {
        CPropVariant* v = nullptr;
        return m_beam->GetPropW()->GetPropW(key, v) != 0;
    }
    void Ground(double mm)
    {
        // The statement changes an existing row and adds none. Once a test has deleted the row, a
        // further call of Ground has no effect.
        Sql("UPDATE ProjectInfo SET parmvalue = ? WHERE parmname = 'ZRDPG'", {std::to_string(mm)});
    }

    CCalEntity* m_beam = nullptr;
};

// ---------------------------------------------------------------- sweeps

TEST_F(GriderEarthworkTest, SweepFromTheCushionBottomReachesTheGroundWithWorkFaceAndSlope)
{
    Ground(200);  // 300 above the bottom of a 100 cushion under the beam at z 0
    EarthView* view = Beam();
    // The arguments after the depth are the work face on each side, the cushion thickness, the
    // slope, whether to start from the cushion's bottom, and whether to cut at the ground. The dig
    // is 300 deep from -100 to 200, and its mean width of 1050 over 6000 gives 1.89e9.
    const Body dig = sftest::Measured(view->CreateEarthworkPathSolid(m_beam, kToGround, 300, 100, 0.5, 1, 1));
    ASSERT_TRUE(dig.built);
    // 300 beyond the 300 section at the bottom, 300 + 0.5 x 300 at the top.
    EXPECT_NEAR(dig.volume, (900.0 + 1200.0) / 2 * 300 * 6000, 1e3);
    EXPECT_NEAR(dig.volume, 1.89e9, 1e3);
    sftest::ExpectExtents(dig, {0, -600, -100}, {6000, 600, 200}, 1e-3);
    // The full depth is written to the beam with a minus sign, while the second height is positive
    // and leaves out the cushion: 300 - 100 = 200.
    EXPECT_DOUBLE_EQ(Real("WTFHeight"), -300);
    EXPECT_DOUBLE_EQ(Real("JCHeight"), 300 - 100);
}

TEST_F(GriderEarthworkTest, SweepShapesByDepthTextAndStartLevel)
{
    Ground(200);
    struct Case {
        const char* what;
        const char* depth;
        double width, cushion, slope;
        int fromBottom;
        double volume;
        AcGePoint3d lo, hi;
        bool heightsWritten;
    } cases[] = {
        {"a depth of 1200 digs 1200 and writes no heights",
         "1200",
         0,
         0,
         0,
         1,
         300.0 * 1200 * 6000,
         {0, -150, 0},
         {6000, 150, 1200},
         false},
        // From the path's level: 100 of vertical sides over the cushion,
        // then 200 sloped 1 to 1 up to the ground.
        {"from the path's level over the cushion depth",
         kToGround,
         0,
         100,
         1,
         0,
         (300.0 * 100 + (300.0 + 700) / 2 * 200) * 6000,
         {0, -350, -100},
         {6000, 350, 200},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own beam, because the heights written by one sweep stay in that
        // beam's values and would make the check for unwritten heights meaningless.
        EarthView* view = Beam();
        const Body dig = sftest::Measured(
            view->CreateEarthworkPathSolid(m_beam, c.depth, c.width, c.cushion, c.slope, c.fromBottom, 1));
        ASSERT_TRUE(dig.built);
        // In the second case the section is 300 x 100 = 30000 with upright sides plus (300 + 700)
        // / 2 x 200 = 100000 sloped, so 130000 x 6000 = 7.8e8. In the first, the numeric depth
        // runs from 0 to 1200 and takes no notice of the ground at 200.
        EXPECT_NEAR(dig.volume, c.volume, 1e3);
        sftest::ExpectExtents(dig, c.lo, c.hi, 1e-3);
        EXPECT_EQ(Has("WTFHeight"), c.heightsWritten);
        EXPECT_EQ(Has("JCHeight"), c.heightsWritten);
    }
}

TEST_F(GriderEarthworkTest, SweepOnARisingPathIsLengthenedAndCutAtTheGroundOnRequest)
{
    Ground(300);
    // Rising 1 in 10: the rise square to the path is 300 x sqrt(1.01).
    const double k = 300 * std::sqrt(1.01), length = std::sqrt(6000.0 * 6000 + 600 * 600);
    for (int cut : {0, 1}) {
        SCOPED_TRACE(cut);
        // The path and the section's direction have to be changed together, so that the section
        // still stands square to the path it is swept along.
        EarthView* view = Beam({}, {{"path", PathThrough({0, 0, 0}, {6000, 0, 600})},
                                    {"JMDir", CPropVariant(AcGeVector3d(6000, 0, 600))}});
        const Body dig = sftest::Measured(view->CreateEarthworkPathSolid(m_beam, kToGround, 0, 0, 0, 1, cut));
        ASSERT_TRUE(dig.built);
        EXPECT_NEAR(dig.ext.minPoint().z, 0, 1e-3);
        if (cut) {
            EXPECT_NEAR(dig.ext.maxPoint().z, 300, 1e-3);
            EXPECT_LT(dig.volume, 300 * k * length - 1e6);
        } else {
            // The far end's top lies the full depth above the path's end.
            EXPECT_NEAR(dig.ext.maxPoint().z, 900, 1e-3);
            // The rise is square to the path, so the top at the start leans back: 300 up goes with
            // 30 against the run, a tenth of it. The uncut volume is 300 x 300 x 6000 x 1.01 =
            // 5.454e8, as both the rise and the length carry the factor sqrt(1.01).
            EXPECT_NEAR(dig.ext.minPoint().x, -30, 1e-3);
            EXPECT_NEAR(dig.volume, 300 * k * length, 1e3);
        }
    }
}

TEST_F(GriderEarthworkTest, NoSweepWithoutDepthOrLevels)
{
    struct Case {
        const char* what;
        double ground;
        const char* depth;
        bool floorKnown;
    } cases[] = {
        {"ground at the cushion bottom", -100, kToGround, true},
        {"ground below the cushion bottom", -250, kToGround, true},
        {"depth text of no number", 0, "abc", true},
        {"the calculation floor has no elevation", 500, "1200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ground(c.ground);
        // Floor 9 has no elevation here, and without one even a plain numeric depth gives no
        // sweep, because the levels cannot be worked out.
        CCalEntitesManager::Instance()->SetCurCalFloorID(c.floorKnown ? 1 : 9);
        EarthView* view = Beam();
        EXPECT_FALSE(sftest::Measured(view->CreateEarthworkPathSolid(m_beam, c.depth, 300, 100, 0.5, 1, 1)).built);
    }
    // The known floor is put back first, so that the two checks below fail for their own reasons
    // and not for want of an elevation.
    CCalEntitesManager::Instance()->SetCurCalFloorID(1);

    // A path that starts straight up has no plan run to slope the rise by.
    std::unique_ptr<AcDbPolyline> upright(CQn3DOpr::Instance()->CreatePolyline(
        {{0, 0, 0}, {0, 0, 600}, {6000, 0, 600}}, {0.0, 0.0}, AcGeVector3d(0, 1, 0), 0));
    ASSERT_NE(upright, nullptr);
    EarthView* rising = Beam({}, {{"path", CPropVariant(upright.get())}});
    EXPECT_FALSE(sftest::Measured(rising->CreateEarthworkPathSolid(m_beam, "1200", 300, 100, 0.5, 1, 1)).built);

    Sql("DELETE FROM ProjectInfo WHERE parmname = 'ZRDPG'");
    EarthView* view = Beam();
    EXPECT_FALSE(sftest::Measured(view->CreateEarthworkPathSolid(m_beam, kToGround, 300, 100, 0, 1, 1)).built);
}

TEST_F(GriderEarthworkTest, ShellIsTheWidenedSweepLessTheSweep)
{
    EarthView* view = Beam();
    // The shell is 100 thick on each long side: the sweep widened to 500 less the sweep of 300
    // leaves 200 x 1200 x 6000 = 1.44e9. It does not close the ends, so x still runs from 0 to
    // 6000. A depth of 0 leaves nothing to subtract from, and no shell.
    const Body shell = sftest::Measured(view->CreateEarthworkShellSolid(m_beam, "1200", 0, 0, 0, 100, 0));
    ASSERT_TRUE(shell.built);
    EXPECT_NEAR(shell.volume, (500.0 - 300) * 1200 * 6000, 1e3);
    sftest::ExpectExtents(shell, {0, -250, 0}, {6000, 250, 1200}, 1e-3);
    EXPECT_FALSE(sftest::Measured(view->CreateEarthworkShellSolid(m_beam, "0", 0, 0, 0, 100, 0)).built);
}

// ---------------------------------------------------------------- cushion

TEST_F(GriderEarthworkTest, CushionAskedFirstIsBuiltOnTheExtendedPath)
{
    struct Case {
        const char* what;
        std::vector<ItemLine> items;
        bool widenedBuilt;
        double widened, ownWidth, depth;
    } cases[] = {
        {"one layer 100 thick reaching 100 out",
         {{10403, Cushion(100, 100)}},
         true,
         (300 + 2 * 100.03) * 100 * 6000,
         300.0 * 100 * 6000,
         100},
        {"layers at 0 and 1 stack",
         {{10403, Cushion(100, 100, 0)}, {10403, Cushion(100, 150, 1)}},
         true,
         (300 + 2 * 100.03) * 250 * 6000,
         300.0 * 250 * 6000,
         250},
        {"a layer of 0.02", {{10403, Cushion(100, 0.02)}}, false, 0, 300.0 * 0.02 * 6000, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EarthView* view = Beam(c.items);
        // The cushion must be the first companion asked for, with no extended path stored on the
        // beam yet. The width of 300 + 2 x 100.03 shows 0.03 added on each side beyond the reach
        // of 100.
        ASSERT_FALSE(Has("ExtendDCPath"));
        const Body widened = Copy(view->GetCushionSolid(nullptr, m_beam));
        // The cushion of the beam's own width takes its depth from the same layers but ignores
        // their reach. It has no trouble with a layer of 0.02, which gives 300 x 0.02 x 6000 =
        // 36000, where the widened one gives nothing.
        const Body own = Copy(view->GetCushionSolidNoExtend(m_beam));
        ASSERT_EQ(widened.built, c.widenedBuilt);
        if (c.widenedBuilt) {
            EXPECT_NEAR(widened.volume, c.widened, 1e2);
            sftest::ExpectExtents(widened, {0, -250.03, -c.depth}, {6000, 250.03, 0}, 1e-3);
        }
        ASSERT_TRUE(own.built);
        EXPECT_NEAR(own.volume, c.ownWidth, 1e-1);
        sftest::ExpectExtents(own, {0, -150, -c.depth}, {6000, 150, 0}, 1e-3);
    }
    // A layer too thin to build under one of 100: the widened cushion is the
    // thick layer, not nothing.
    EarthView* view = Beam({{10403, Cushion(100, 100, 0)}, {10403, Cushion(100, 0.02, 1)}});
    const Body widened = Copy(view->GetCushionSolid(nullptr, m_beam));
    ASSERT_TRUE(widened.built);
    EXPECT_NEAR(widened.volume, (300 + 2 * 100.03) * 100 * 6000, 1e2);
    sftest::ExpectExtents(widened, {0, -250.03, -100}, {6000, 250.03, 0}, 1e-3);
}

TEST_F(GriderEarthworkTest, ViewKeepsANullUntilReleased)
{
    EarthView* view = Beam({{10403, Cushion(100, 0.02)}});
    EXPECT_EQ(view->GetCushionSolid(nullptr, m_beam), nullptr);
    // The failed build is remembered as a null under its key. Thickening the item to 100 therefore
    // changes nothing until ReleaseSolids drops the entry, so a change to the items calls for a
    // release before the next request.
    ASSERT_TRUE(view->Holds("垫层实体"));
    ItemOf(10403)->GetAccesProp()->AddValue("垫层厚度(mm)", Text("100"));
    EXPECT_EQ(view->GetCushionSolid(nullptr, m_beam), nullptr);
    view->ReleaseSolids();
    AcDbEntity* built = view->GetCushionSolid(nullptr, m_beam);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(view->GetCushionSolid(nullptr, m_beam), built);
}

// ---------------------------------------------------------------- brick mould

TEST_F(GriderEarthworkTest, BrickMouldWallsStandOutsideTheSection)
{
    struct Case {
        const char* what;
        Bag attrs;
        double height, thick;
    } cases[] = {
        {"height and thickness", {{"砖胎膜高度(mm)", Text("500")}, {"砖胎膜厚度(mm)", Text("120")}}, 500, 120},
        {"height -1 is the section's", {{"砖胎膜高度(mm)", Text("-1")}, {"砖胎膜厚度(mm)", Text("120")}}, 600, 120},
        {"the other spelling", {{"砖胎模高度(mm)", Text("400")}, {"砖胎模厚度(mm)", Text("100")}}, 400, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EarthView* view = Beam({{10407, c.attrs}});
        const AcDbEntity* walls = view->GetBrickMouldSolid(nullptr, m_beam);
        ASSERT_NE(walls, nullptr);
        EXPECT_EQ(walls->colorIndex(), 0);
        const Body b = Copy(walls);
        EXPECT_NEAR(b.volume, 2 * c.thick * c.height * 6000, 1e2);
        sftest::ExpectExtents(b, {0, -150 - c.thick, 0}, {6000, 150 + c.thick, c.height}, 1e-3);
        // The point lies inside the beam's section, just above its bottom. The mould must leave
        // that space empty: two separate walls, from y 150 and -150 outwards, not a block around
        // the beam.
        EXPECT_FALSE(sftest::Touches(walls, {3000, -10, 10}));
    }
}

TEST_F(GriderEarthworkTest, BrickMouldEndWallsComeWithRule2028AndTheEndFlags)
{
    // An end wall spans the beam and both side walls, 300 + 2 x 120 = 540, and stands beyond the
    // path's end, so the pieces share no volume and simply add up. One end gives 540 x 120 x 500 =
    // 3.24e7 on top of 3.6e8 for each side. In the case of both ends rule 2028 is listed second,
    // so it has to be looked for among all the rules.
    const double t = 120, h = 500, side = t * h * 6000, end = (300 + 2 * t) * t * h;
    struct Case {
        const char* what;
        std::vector<int> rules;
        int atStart, atEnd;
        double volume, x0, x1;
    } cases[] = {
        {"start only: three walls", {2028}, 1, 0, 2 * side + end, -t, 6000},
        {"both ends", {1029, 2028}, 1, 1, 2 * side + 2 * end, -t, 6000 + t},
        {"end only", {2028}, 0, 1, 2 * side + end, 0, 6000 + t},
        {"without rule 2028 the flags do nothing", {1029}, 1, 1, 2 * side, 0, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EarthView* view =
            Beam({{10407, {{"砖胎膜高度(mm)", Text("500")}, {"砖胎膜厚度(mm)", Text("120")}}, "m3", c.rules}},
                 {{"iNeedMoBanStart", CPropVariant(c.atStart)}, {"iNeedMoBanEnd", CPropVariant(c.atEnd)}});
        const Body b = Copy(view->GetBrickMouldSolid(nullptr, m_beam));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e2);
        sftest::ExpectExtents(b, {c.x0, -150 - t, 0}, {c.x1, 150 + t, h}, 1e-3);
    }
}

TEST_F(GriderEarthworkTest, BrickMouldTakesTheFirstItemNotInSquareMetres)
{
    const Bag attrs{{"砖胎膜高度(mm)", Text("500")}, {"砖胎膜厚度(mm)", Text("120")}};
    EarthView* view = Beam({{10407, attrs, "m2"}});
    EXPECT_EQ(view->GetBrickMouldSolid(nullptr, m_beam), nullptr);

    // The square-metre item comes first and has the larger size, which would give 7.2e8. The
    // expected 2 x 100 x 300 x 6000 = 3.6e8 shows that the second item was used.
    view = Beam({{10407, attrs, "m2"}, {10407, {{"砖胎膜高度(mm)", Text("300")}, {"砖胎膜厚度(mm)", Text("100")}}}});
    EXPECT_NEAR(Copy(view->GetBrickMouldSolid(nullptr, m_beam)).volume, 2 * 100.0 * 300 * 6000, 1e2);
}

// ---------------------------------------------------------------- tamping

TEST_F(GriderEarthworkTest, TampingFaceLiesUnderTheCushionWidenedByWorkFaceAndMethod)
{
    struct Case {
        const char* method;
        double halfWidth;
    } cases[] = {{"0", 150 + 200}, {"1", 150 + 200 + 100}};
    // Method 1 adds the cushion's reach of 100 to the work face and method 0 leaves it out, so the
    // full widths are 900 and 700. The result is a flat face at the cushion's bottom: no volume,
    // and an area counted on both sides, 2 x 700 x 6000 = 8.4e6 for method 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EarthView* view =
            Beam({{10403, Cushion(100, 100)},
                  {10408, {{"土方工作面宽度(mm)", Text("200")}, {"工作面计算方法", Text(c.method)}}, "m2"}});
        const Body face = Copy(view->GetTampingSolid(nullptr, m_beam));
        ASSERT_TRUE(face.built);
        EXPECT_NEAR(face.volume, 0, 1e-6);
        EXPECT_NEAR(face.area, 2 * (2 * c.halfWidth) * 6000, 1e-1);  // both sides
        sftest::ExpectExtents(face, {0, -c.halfWidth, -100}, {6000, c.halfWidth, -100}, 1e-3);
    }
    EarthView* view = Beam({{10403, Cushion(100, 100)}});
    EXPECT_EQ(view->GetTampingSolid(nullptr, m_beam), nullptr);
}

// ---------------------------------------------------------------- excavation

TEST_F(GriderEarthworkTest, ExcavationByRuleIsKeptUnderTheRulesKey)
{
    Ground(200);  // 300 above the cushion bottom
    const Bag dig{{"土方工作面宽度(mm)", Text("300")}, {"土方放坡系数", Text("0.5")}};
    // The cushion reaches through the trench's lowest 100, so a union counts the part they share
    // once: 5.4e8 + 3.00036e8 - 1.8e8 = 6.60036e8. With rule 1021 this union is made when 1026
    // comes before 1027; the other order gives the trench alone.
    const double trench = 300.0 * 300 * 6000, cushion = (300 + 2 * 100.03) * 100 * 6000, shared = 300.0 * 100 * 6000;
    struct Case {
        const char* what;
        std::vector<int> rules;
        int mode;
        const char* key;
        double volume;
    } cases[] = {
        {"1021, 1026 before 1027: trench and cushion",
         {1021, 1026, 1027},
         0,
         "挖土方基础梁实体",
         trench + cushion - shared},
        {"1021, 1027 first, display", {1021, 1027, 1026}, 1, "m_WTFSolidobjectID_DC", trench},
        {"1041 without options, calculation", {1041}, 0, "m_AmWTFSolidobjectID_DC", trench},
        {"1022: trench with work face", {1022}, 0, "挖土方沟槽", 900.0 * 300 * 6000},
        {"1023, display", {1023}, 1, "m_WTFobjectID_DC", 1.89e9},
        {"1043 with 1026, display", {1043, 1026}, 1, "挖土方", 1.89e9},
        {"1040, calculation", {1040, 1027}, 0, "挖土方", 1.89e9},
        {"1044: trench of the cushion's width", {1044}, 0, "挖土方垫层", 500.0 * 300 * 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is set before the first request, since it selects the map that Holds and
        // KeptCount read as well as the solid that is built.
        CEntityCreateModeCtl mode(c.mode);
        EarthView* view = Beam({{10403, Cushion(100, 100)}, {10405, dig, "m3", c.rules}});
        AcDbEntity* solid = view->GetNormalWTFModelView(nullptr, ItemOf(10405), m_beam);
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->colorIndex(), 0);
        EXPECT_NEAR(Copy(solid).volume, c.volume, 1e3);
        EXPECT_TRUE(view->Holds(c.key));
        // A single entry must be left even where the variant unites the trench with a cushion.
        // Parts built on the way are not kept under keys of their own.
        EXPECT_EQ(view->KeptCount(), 1u);
        EXPECT_EQ(view->GetNormalWTFModelView(nullptr, ItemOf(10405), m_beam), solid);
    }
}

TEST_F(GriderEarthworkTest, UnlistedRuleIsReportedOnEveryCallAndNothingKept)
{
    EarthView* view = Beam({{10405, {}, "m3", {1030}}});
    // A failed choice of rule is not remembered, unlike the null of a cushion that could not be
    // built. The second call goes through the rules again and sends its message again, hence two
    // messages.
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(view->GetNormalWTFModelView(nullptr, ItemOf(10405), m_beam), nullptr);
    const auto& sent = SL_UIFunction::GetSentErrorMsgs();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& msg : sent) {
        EXPECT_EQ(msg.text, "CModelViewGrider::GetNormalWTFModelView::没有找到指定的计算规则,1030");
        EXPECT_EQ(msg.code, 1000);
    }
    EXPECT_EQ(view->KeptCount(), 0u);
}

TEST_F(GriderEarthworkTest, ItemWithoutRulesIsNamedInTheMessageAndNothingKept)
{
    struct Case {
        const char* what;
        std::string name;
        bool item;
        const char* text;
    } cases[] = {
        {"named item", "挖土方", true, "CModelViewGrider::GetNormalWTFModelView::计算项目没有计算规则,10405 挖土方"},
        {"unnamed item", "", true, "CModelViewGrider::GetNormalWTFModelView::计算项目没有计算规则,10405"},
        {"no item", "", false, "CModelViewGrider::GetNormalWTFModelView::没有计算项目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The messages pile up in one shared list, so it is emptied for each case before the
        // single message is counted.
        SL_UIFunction::ClearSentErrorMsgs();
        EarthView* view = Beam({{10405, {{"土方工作面宽度(mm)", Text("300")}}}});
        // The item's name follows its id after a space, and an empty name leaves no trailing
        // space. A null item is reported with a text of its own before any id is read.
        ItemOf(10405)->SetItemName(c.name);
        EXPECT_EQ(view->GetNormalWTFModelView(nullptr, c.item ? ItemOf(10405) : nullptr, m_beam), nullptr);
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].text, c.text);
        EXPECT_EQ(sent[0].code, 1000);
        EXPECT_EQ(view->KeptCount(), 0u);
    }
}

TEST_F(GriderEarthworkTest, ShoringIsTheExcavationUnitedWithItsShell)
{
    Ground(200);
    const Bag shoring{{"土方工作面宽度(mm)", Text("300")}, {"厚度(mm)", Text("100")}};
    // The shell lies outside a trench of 900, 100 on each side: 200 x 300 x 6000 = 3.6e8. Without
    // an excavation item the trench is 300 wide and ends at y 150 while the shell begins at 450,
    // so the two do not meet and their volumes add up to 9e8.
    const double shell = (1100.0 - 900) * 300 * 6000;
    struct Case {
        const char* what;
        std::vector<ItemLine> items;
        double volume;
    } cases[] = {
        {"with an excavation item",
         {{10405, {{"土方工作面宽度(mm)", Text("300")}}}, {10406, shoring}},
         900.0 * 300 * 6000 + shell},
        {"without one: the beam's trench", {{10406, shoring}}, 300.0 * 300 * 6000 + shell},
        {"without shoring item", {{10405, {{"土方工作面宽度(mm)", Text("300")}}}}, 900.0 * 300 * 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cushion has no reach but still puts the bottom at -100, which makes the depth up to
        // the ground at 200 the 300 used in each volume. The excavation items here carry no rules;
        // the shoring does not need one to get its trench.
        std::vector<ItemLine> items{{10403, Cushion(0, 100)}};
        items.insert(items.end(), c.items.begin(), c.items.end());
        EarthView* view = Beam(items);
        const Body b = Copy(view->GetShoringSolid(nullptr, m_beam));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e3);
        EXPECT_TRUE(view->Holds("土方支护实体"));
    }
}

// ---------------------------------------------------------------- keeping

TEST_F(GriderEarthworkTest, WithoutFloorElevationEveryCompanionIsNull)
{
    EarthView* view = Beam({{10403, Cushion(100, 100)},
                            {10405, {}, "m3", {1023}},
                            {10406, {{"厚度(mm)", Text("100")}}},
                            {10407, {{"砖胎膜高度(mm)", Text("500")}, {"砖胎膜厚度(mm)", Text("120")}}},
                            {10408, {}, "m2"}});
    // Both the beam's own floor and the calculation floor are moved to one without an elevation.
    // The items are otherwise complete, so each null below comes from the missing level.
    m_beam->SetFloorID(7);
    CCalEntitesManager::Instance()->SetCurCalFloorID(7);
    EXPECT_EQ(view->GetCushionSolid(nullptr, m_beam), nullptr);
    EXPECT_EQ(view->GetCushionSolidNoExtend(m_beam), nullptr);
    EXPECT_EQ(view->GetBrickMouldSolid(nullptr, m_beam), nullptr);
    EXPECT_EQ(view->GetTampingSolid(nullptr, m_beam), nullptr);
    EXPECT_EQ(view->GetNormalWTFModelView(nullptr, ItemOf(10405), m_beam), nullptr);
    EXPECT_EQ(view->GetShoringSolid(nullptr, m_beam), nullptr);
}

TEST_F(GriderEarthworkTest, GettersInBothModesKeepSeparateSolidsFreedOnce)
{
    Ground(200);
    EarthView* view = Beam({{10403, Cushion(100, 100)},
                            {10405, {{"土方工作面宽度(mm)", Text("300")}}, "m3", {1021, 1026}},
                            {10406, {{"厚度(mm)", Text("100")}}},
                            {10407, {{"砖胎膜高度(mm)", Text("500")}, {"砖胎膜厚度(mm)", Text("120")}}},
                            {10408, {}, "m2"}});
    std::vector<AcDbEntity*> seen;
    for (int mode : {0, 1}) {
        CEntityCreateModeCtl ctl(mode);
        seen.push_back(view->GetCushionSolid(nullptr, m_beam));
        seen.push_back(view->GetCushionSolidNoExtend(m_beam));
        seen.push_back(view->GetBrickMouldSolid(nullptr, m_beam));
        seen.push_back(view->GetTampingSolid(nullptr, m_beam));
        seen.push_back(view->GetNormalWTFModelView(nullptr, ItemOf(10405), m_beam));
        seen.push_back(view->GetShoringSolid(nullptr, m_beam));
        // The six getters leave exactly six entries, so each has a key of its own and none stores
        // a helper solid. The count covers the current mode only; entries made in the first pass
        // do not show in the second.
        EXPECT_EQ(view->KeptCount(), 6u);
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], nullptr) << i;
        // All twelve solids are compared in pairs. Two equal pointers would mean that a solid is
        // shared between keys or modes, and releasing both maps would then free it twice.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
    }
    // The store frees the beam, its view and every kept solid at tear-down.
}

}  // namespace
}  // namespace modelviewgriderearthworktest
