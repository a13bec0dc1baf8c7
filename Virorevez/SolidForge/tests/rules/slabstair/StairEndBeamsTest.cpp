// The beams that carry a stair run's ends: the finish allowance where no
// beam carries the high end, the top beam's formwork above the run (2059)
// and the end beams' formwork under it (2060), on beams whose views hold
// fixed formwork templates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodStair.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PlacedViewFixture.h"
#include "PolylineFixture.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "StairRunBag.h"
#include "ValuesFixture.h"

namespace sfstairends_test {
namespace {

using sfvalues::Bag;
using sftest::Box;
using sftest::SetValue;

// 0 stands for the asking type, removed once from the candidates' types.
const char* kRules =
    "[ZenJ]\r\n"
    "TYPE59=梯段上端梁模板\r\nComType59=0,101,201\r\n"
    "TYPE60=梯段两端梁模板\r\nComType60=0,101,201\r\n";
const char* kNoRules = "[ZenJ]\r\nTYPE5=增加\r\nComType5=201\r\n";

// The run (StairRunBag.h) has its top level at 1500 - 150 - 1 = 1349, its
// soffits at -c = -115.449 at the low end and 1500 - 150 - c = 1234.551 at
// the high end.
constexpr double kC = sftest::kRunSlabDepth;
constexpr double kHighSoffit = 1500 - 150 - kC;

sfvalues::Bag Flight() { return sftest::StairRun(); }

// A beam along x through (600, y) turned by `degrees`, its top and section
// height as given.
Bag Beam(double y, double top, double height, double degrees = 0, double bulge = 0)
{
    const double a = degrees * std::numbers::pi / 180;
    const double dx = 1100 * std::cos(a), dy = 1100 * std::sin(a);
    return {{"startpoint", AcGePoint3d(600 - dx, y - dy, top)},
            {"JMHeight", height},
            {"path", CPropVariant(*sftest::Polyline({{600 - dx, y - dy, bulge}, {600 + dx, y + dy, 0}}, false))}};
}

// A beam view whose formwork templates are fixed solids.
class TemplateView : public CModelViewGrider {
public:
    TemplateView(AcDbEntity* side, AcDbEntity* bottom)
    {
        if (side) m_companions.GetOrBuild("侧面实体模版", [&] { return side; });
        if (bottom) m_companions.GetOrBuild("底面实体模版", [&] { return bottom; });
    }
    AcDbEntity* Side() { return m_companions.Get("侧面实体模版"); }
    AcDbEntity* Bottom() { return m_companions.Get("底面实体模版"); }
};

// The templates of the beam at the high edge (plan y 5990 to 6210, z 1090
// to 1500) and at the low edge (y 3190 to 3410, z -400 to 0).
TemplateView* HighTemplates() { return new TemplateView(Box(-500, 5990, 1100, 2200, 220, 400), Box(-500, 5990, 1090, 2200, 220, 10)); }
TemplateView* LowTemplates() { return new TemplateView(Box(-500, 3190, -400, 2200, 220, 400), nullptr); }

class StairEndBeamsTest : public sfvalues::ValuesTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        Rules(kRules);
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
    }
    void TearDown() override
    {
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        m_rules.reset();
        ValuesTest::TearDown();
    }

    // The rule descriptions read as `text` until the test ends.
    void Rules(const char* text)
    {
        m_rules.reset();
        m_rules.emplace(text);
    }

    // The run with one item; the neighbours added later relate to it.
    CCalEntity* Stair(const Bag& props = Flight(), int itemId = 40811, const Bag& attrs = {})
    {
        m_entities.clear();
        m_run = Add(408, props, new CModelView(), {0, 3400, 1200, 6000});
        AddItem(*m_run, itemId, attrs);
        m_run->GetCalItems()->front()->SetUnit("m2");
        return m_run;
    }

    // A neighbour of the type with the view and the plan box, related to the run.
    CCalEntity* Add(int type, const Bag& props, CModelView* view, std::array<double, 4> box)
    {
        auto e = Entity(type, props);
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        view->SetCalEntity(e.get());
        e->SetModelView(view);
        m_outlines.boxes[e->GetAcdbID()] = box;
        CCalEntity* raw = e.get();
        m_entities.push_back(std::move(e));
        m_entities.front()->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        return raw;
    }
    CCalEntity* AddBeam(const Bag& props, CModelView* view, double y0, double y1, int type = 101)
    {
        return Add(type, props, view, {-500, y0, 1700, y1});
    }
    CCalEntity* HighBeam(const Bag& props) { return AddBeam(props, HighTemplates(), 5990, 6210); }
    CCalEntity* LowBeam(const Bag& props) { return AddBeam(props, LowTemplates(), 3190, 3410); }

    int Calc(int rule)
    {
        m_rule.InitValue();
        return m_rule.DoCal(m_run, Item(), rule);
    }

    CCalItem* Item() { return m_run->GetCalItems()->front(); }

    std::vector<sftest::Body> Solids()
    {
        std::vector<sftest::Body> out;
        for (AcDbEntity* s : Item()->GetCalSolid()) {
            EXPECT_EQ(s->colorIndex(), 1);
            out.push_back(sftest::MeasuredInPlace(s));
        }
        return out;
    }

    void ExpectNothing()
    {
        EXPECT_EQ(m_rule.GetVolume(), 0.0);
        EXPECT_EQ(m_rule.GetArea(), 0.0);
        EXPECT_TRUE(Item()->GetCalSolid().empty());
    }

    PlanBoxOp m_outlines{{101, 201, 408}};
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    CCalEntity* m_run = nullptr;
    CCalAlgMethodStair m_rule;
    std::optional<sfrules::RuleDescScope> m_rules;
    std::int64_t m_lastId = 0;
};

// The top beam's formwork on the run's side, above 1349, across the run's
// width: 1200 x 11 x 151.
constexpr double kTopFormwork = 1200.0 * 11 * 151;

TEST_F(StairEndBeamsTest, TopBeamFormworkAboveTheRunBetweenItsSides)
{
    Stair();
    TemplateView* view = HighTemplates();
    AddBeam(Beam(6100, 1500, 400), view, 5990, 6210);
    EXPECT_EQ(Calc(2059), 1);
    EXPECT_NEAR(m_rule.GetVolume(), kTopFormwork, 1.0);
    EXPECT_NEAR(m_rule.GetArea(), 2 * (1200.0 * 11 + 1200 * 151 + 11 * 151), 1.0);
    const std::vector<sftest::Body> solids = Solids();
    ASSERT_EQ(solids.size(), 1u);
    sftest::ExpectExtents(solids[0], {0, 5990, 1349}, {1200, 6001, 1500}, 0.01);
    // The view's templates stay whole.
    EXPECT_NEAR(sftest::Volume(view->Side()), 2200.0 * 220 * 400, 1.0);
    EXPECT_NEAR(sftest::Volume(view->Bottom()), 2200.0 * 220 * 10, 1.0);
}

TEST_F(StairEndBeamsTest, MirroredRunLooksForItsBeamAcrossTheMirrorPlane)
{
    // Mirrored about x = 0: the run lies at x -1200 to 0, its high edge's
    // middle at (-600, 6000).
    sfvalues::Bag run = Flight();
    SetValue(run, "bMirror", 1);
    SetValue(run, "vctPerpY", AcGeVector3d(1, 0, 0));
    Stair(run);
    // The beam's outline misses the unmirrored high edge (600, 6000).
    Add(101, Beam(6100, 1500, 400), new TemplateView(Box(-1700, 5990, 1100, 2200, 220, 400), nullptr),
        {-1700, 5990, 500, 6210});
    EXPECT_EQ(Calc(2059), 1);
    EXPECT_NEAR(m_rule.GetVolume(), kTopFormwork, 1.0);
    const std::vector<sftest::Body> solids = Solids();
    ASSERT_EQ(solids.size(), 1u);
    sftest::ExpectExtents(solids[0], {-1200, 5990, 1349}, {0, 6001, 1500}, 0.01);
}

TEST_F(StairEndBeamsTest, WhichBeamCarriesTheHighEnd)
{
    struct Case {
        const char* what;
        Bag beam;
        double y0, y1;  // plan box
        int type;
        bool carries;
    } cases[] = {
        {"top above the level", Beam(6100, 1500, 400), 5990, 6210, 101, true},
        {"top exactly at the level", Beam(6100, 1349, 249), 5990, 6210, 101, true},
        {"top just below the level", Beam(6100, 1348.9, 249), 5990, 6210, 101, false},
        {"bottom 30 below the level", Beam(6100, 1500, 181), 5990, 6210, 101, false},
        {"bottom 31 below the level", Beam(6100, 1500, 182), 5990, 6210, 101, true},
        {"no section height", sftest::Without(Beam(6100, 1500, 400), "JMHeight"), 5990, 6210, 101, true},
        {"curved", Beam(6100, 1500, 400, 0, 0.2), 5990, 6210, 101, false},
        {"4 degrees off square", Beam(6100, 1500, 400, 4), 5990, 6210, 101, true},
        {"6 degrees off square", Beam(6100, 1500, 400, 6), 5990, 6210, 101, false},
        {"no path", sftest::Without(Beam(6100, 1500, 400), "path"), 5990, 6210, 101, false},
        {"high edge inside", Beam(6100, 1500, 400), 5900, 6210, 101, true},
        {"high edge 10 away", Beam(6100, 1500, 400), 6010, 6210, 101, false},
        {"not a beam", Beam(6100, 1500, 400), 5990, 6210, 201, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stair();
        AddBeam(c.beam, HighTemplates(), c.y0, c.y1, c.type);
        EXPECT_EQ(Calc(2059), 1);
        EXPECT_NEAR(m_rule.GetVolume(), c.carries ? kTopFormwork : 0.0, 1.0);
        EXPECT_EQ(Item()->GetCalSolid().size(), c.carries ? 1u : 0u);
    }
}

TEST_F(StairEndBeamsTest, FirstCarryingBeamWins)
{
    Stair();
    // Both carry the high end; the first one's side template is 5 mm lower.
    AddBeam(Beam(6100, 1500, 400), new TemplateView(Box(-500, 5990, 1100, 2200, 220, 395), nullptr), 5990, 6210);
    HighBeam(Beam(6100, 1500, 400));
    EXPECT_EQ(Calc(2059), 1);
    EXPECT_NEAR(m_rule.GetVolume(), 1200.0 * 11 * 146, 1.0);
    EXPECT_EQ(Item()->GetCalSolid().size(), 1u);
}

TEST_F(StairEndBeamsTest, TopBeamWithoutItsFrameRuleOrTemplates)
{
    struct Case {
        const char* what;
        const char* missing;  // run property dropped
        const char* rules;
        int views;  // 0 plain view, 1 no side template, 2 no beam
        int result;
    } cases[] = {
        {"no base point", "BASEPT", kRules, 0, 0},
        {"no angle", "rotateAngle", kRules, 0, 0},
        {"undescribed rule", "", kNoRules, 0, 0},
        {"no beam", "", kRules, 2, 1},
        {"view of another kind", "", kRules, 0, 1},
        {"no side template", "", kRules, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(c.rules);
        Stair(sftest::Without(Flight(), c.missing));
        if (c.views == 0) AddBeam(Beam(6100, 1500, 400), new CModelView(), 5990, 6210);
        if (c.views == 1)
            AddBeam(Beam(6100, 1500, 400), new TemplateView(nullptr, Box(-500, 5990, 1090, 2200, 220, 10)), 5990, 6210);
        for (int rule : {2059, 2060}) {
            SCOPED_TRACE(rule);
            EXPECT_EQ(Calc(rule), c.result);
            ExpectNothing();
        }
    }
}

// The high beam's formwork across the run, less its part on the run's side
// above the high soffit; the low beam's the same with the low soffit.
const double kHighFormwork = 1200.0 * 220 * 410 - 1200 * 11 * (1500 - kHighSoffit);
const double kLowFormwork = 1200.0 * 220 * 400 - 1200 * 11 * kC;

TEST_F(StairEndBeamsTest, EndBeamsFormworkAtBothEnds)
{
    struct Case {
        const char* what;
        bool low, high, lowFirst;
        double volume;
    } cases[] = {
        {"both ends", true, true, false, kHighFormwork + kLowFormwork},
        {"both ends, the low beam listed first", true, true, true, kHighFormwork + kLowFormwork},
        {"high end only", false, true, false, kHighFormwork},
        {"low end only", true, false, false, kLowFormwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stair();
        if (c.low && c.lowFirst) LowBeam(Beam(3300, 0, 400));
        if (c.high) HighBeam(Beam(6100, 1500, 400));
        if (c.low && !c.lowFirst) LowBeam(Beam(3300, 0, 400));
        EXPECT_EQ(Calc(2060), 1);
        EXPECT_NEAR(m_rule.GetVolume(), c.volume, 1.0);
        const std::vector<sftest::Body> solids = Solids();
        ASSERT_EQ(solids.size(), (c.low ? 1u : 0u) + (c.high ? 1u : 0u));
        double volume = 0, area = 0;
        for (const sftest::Body& b : solids) volume += b.volume, area += b.area;
        EXPECT_NEAR(volume, c.volume, 1.0);
        EXPECT_NEAR(m_rule.GetArea(), area, 1.0);
    }
}

TEST_F(StairEndBeamsTest, EndBeamMustRiseAboveTheSoffit)
{
    struct Case {
        const char* what;
        Bag beam;
        bool carries;
    } cases[] = {
        {"top above the high soffit", Beam(6100, kHighSoffit + 1, 400), true},
        {"top at the high soffit", Beam(6100, kHighSoffit, 400), false},
        {"bottom 30 below the high soffit", Beam(6100, 1500, 1500 - kHighSoffit + 30), false},
        {"6 degrees off square", Beam(6100, 1500, 400, 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stair();
        HighBeam(c.beam);
        EXPECT_EQ(Calc(2060), 1);
        EXPECT_EQ(Item()->GetCalSolid().size(), c.carries ? 1u : 0u);
        if (!c.carries) ExpectNothing();
    }
}

TEST_F(StairEndBeamsTest, RunWithoutTreadDepthStillFindsItsEndBeam)
{
    // No tread: the slab's upright depth is taken as 0, not 0 divided by 0.
    Bag run = Flight();
    sftest::SetValue(run, "bs", CPropVariant(0.0));
    Stair(run);
    HighBeam(Beam(6100, 1500, 400));
    EXPECT_EQ(Calc(2060), 1);
    EXPECT_EQ(Item()->GetCalSolid().size(), 1u);
}

TEST_F(StairEndBeamsTest, FinishAllowanceWhereNoBeamCarriesTheHighEnd)
{
    // The finish of the run: 2 x 1200 x 3805.449 (its upper outline).
    const double finish = 2 * 1200 * (kC + 150 + 9 * 260 + 8 * 150);
    const Bag allowance{{"无梁处面层粉刷附加宽度(mm)", "50"}};
    struct Case {
        const char* what;
        Bag attrs;
        const char* rules;
        double beamTop;  // 0: no beam
        double added;
    } cases[] = {
        {"no beam", allowance, kRules, 0, 120000},
        {"a beam at the high end", allowance, kRules, 1500, 0},
        {"a beam below the top level", allowance, kRules, 1300, 120000},
        {"no allowance", {}, kRules, 0, 0},
        {"allowance 0", {{"无梁处面层粉刷附加宽度(mm)", "0"}}, kRules, 0, 0},
        {"undescribed rule", allowance, kNoRules, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(c.rules);
        Stair(Flight(), 40803, c.attrs);
        if (c.beamTop > 0) HighBeam(Beam(6100, c.beamTop, 400));
        EXPECT_EQ(Calc(1037), 1);
        EXPECT_NEAR(m_rule.GetArea(), finish + c.added, 1.0);
    }
}

}  // namespace
}  // namespace sfstairends_test
