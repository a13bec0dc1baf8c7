// Raft rules on the 10 x 20 m raft, 500 thick, its top at 0 (floor 1 at 0,
// natural ground 0): the body from the view's solids, the side and plan
// areas, the cushion, excavation and shoring, and the side faces of the
// variable sections shared with a neighbouring raft.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RaftViewFixture.h"
#include "PartOps/CPropException.h"
#include "SolidMeasure.h"

namespace raftrules_test {
namespace {

using sfraftview::Attrs;
using sfraftview::Bag;
using sfraftview::Doubles;
using sfraftview::Record;

class RaftRulesTest : public sfraftview::RaftTest {
protected:
    // A raft whose view holds the solids.
    CCalEntity* WithSolids(const std::vector<AcDbEntity*>& solids)
    {
        return AddTo(507, new CComPropBase,
                     {{"JMPOLY", CPropVariant(*sftest::Rect(0, 0, 10000, 20000))},
                      {"d_jdbg", CPropVariant(0.0)},
                      {"hd", CPropVariant(std::string("500"))}},
                     new CModelViewBase, solids);
    }
};

TEST_F(RaftRulesTest, BodyFromTheViewsSolids)
{
    CCalEntity* plain = WithSolids({sftest::Box(0, 0, -500, 10000, 20000, 500)});
    CCalItem* item = Item(plain, 50701, "m3");
    const auto v = Run(plain, item, 1056);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 1e11, 1.0);
    // The box's six faces: 2 x (10 x 20 + 10 x 0.5 + 20 x 0.5) m2.
    EXPECT_NEAR(v.area, 4.3e8, 1.0);
    EXPECT_EQ(v.formula, "200*0.5");
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_NE(item->GetCalSolid()[0], plain->GetModelView()->GetSolidEntity()[0]);
    // A variable-section piece of 2e9.
    CCalEntity* stepped =
        WithSolids({sftest::Box(0, 0, -500, 10000, 20000, 500), sftest::Box(0, -400, -1000, 10000, 400, 500)});
    const auto s = Run(stepped, Item(stepped, 50701, "m3"), 1056);
    EXPECT_NEAR(s.volume, 1.02e11, 1.0);
    // The piece 10 x 0.4 x 0.5 m adds its own six faces.
    EXPECT_NEAR(s.area, 4.3e8 + 2 * (4e6 + 5e6 + 2e5), 1.0);
    EXPECT_EQ(s.formula, "200*0.5+变截面2");
    // A raft of no thickness: the volume still measured, no division by 0
    // in the formula.
    CCalEntity* thin = AddTo(507, new CComPropBase,
                             {{"JMPOLY", CPropVariant(*sftest::Rect(0, 0, 10000, 20000))},
                              {"d_jdbg", CPropVariant(0.0)},
                              {"hd", CPropVariant(std::string("0"))}},
                             new CModelViewBase, {sftest::Box(0, 0, -500, 10000, 20000, 500)});
    const auto t = Run(thin, Item(thin, 50701, "m3"), 1056);
    EXPECT_NEAR(t.volume, 1e11, 1.0);
    EXPECT_EQ(t.formula, "0*0");
    // No solids: nothing written.
    CCalEntity* none =
        AddTo(507, new CComPropBase, {{"hd", CPropVariant(std::string("500"))}}, new CModelViewBase, {});
    sfrules::ExpectNoValues(Run(none, Item(none, 50701, "m3"), 1056), "no solids");
}

TEST_F(RaftRulesTest, SideAndPlanAreas)
{
    CCalEntity* raft = Raft();
    // The four sides, 60 m round, 0.5 high, both faces of each counted.
    const auto side = Run(raft, Item(raft, 50702, "m2"), 1057);
    EXPECT_EQ(side.result, 1);
    EXPECT_NEAR(side.area, 2 * 60000 * 500.0, 10.0);
    EXPECT_EQ(side.formula, "60*0.5");
    const auto plan = Run(raft, Item(raft, 50709, "m2"), 1060);
    EXPECT_NEAR(plan.area, 4e8, 1.0);
    EXPECT_EQ(plan.formula, "");
    // An upright "v_JMDir" keeps the thickness: the same sides, no
    // thickness divided by a cosine of 0.
    CCalEntity* upright = Raft({{"v_JMDir", CPropVariant(AcGeVector3d(1, 0, 0))}});
    const auto leaning = Run(upright, Item(upright, 50702, "m2"), 1057);
    EXPECT_EQ(leaning.result, 1);
    EXPECT_NEAR(leaning.area, 2 * 60000 * 500.0, 10.0);
    EXPECT_EQ(leaning.formula, "60*0.5");
    // A base key outside the raft's table runs the deduction path: 1, no
    // result.
    const auto other = Run(raft, Item(raft, 50701, "m3"), 1017);
    EXPECT_EQ(other.result, 1);
    sfrules::ExpectNoValues(other, "1017");
}

TEST_F(RaftRulesTest, ThePlanFaceLiesAtTheRaftsMidHeight)
{
    // Top at -1000, 500 thick: the face at -1250, inside the raft.
    CCalEntity* raft = Raft({}, -1000);
    CCalItem* item = Item(raft, 50709, "m2");
    const auto v = Run(raft, item, 1060);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 4e8, 1.0);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    const auto b = sftest::MeasuredInPlace(item->GetCalSolid()[0]);
    EXPECT_NEAR(b.ext.minPoint().z, -1250, 1e-6);
    EXPECT_NEAR(b.ext.maxPoint().z, -1250, 1e-6);
}

TEST_F(RaftRulesTest, ACornerRaftsSideAreaIsItsSkinWithoutFormula)
{
    // Mode 2: the faces between its two edge curves, all of them counted.
    auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
    CCalEntity* raft = Raft({{"i_MTJMode", CPropVariant(2)},
                             {"Arc1", CPropVariant(*arc1)},
                             {"Arc2", CPropVariant(*arc2)},
                             {"BG1", CPropVariant(0.0)},
                             {"BG2", CPropVariant(0.0)},
                             {"BG3", CPropVariant(0.0)},
                             {"BG4", CPropVariant(0.0)}});
    CCalItem* item = Item(raft, 50702, "m2");
    const auto v = Run(raft, item, 1057);
    EXPECT_EQ(v.result, 1);
    // The ring of faces 0.5 deep between the curves: 60 m round, both
    // sides of each face counted; faces hold no volume.
    EXPECT_NEAR(v.volume, 0.0, 1.0);
    EXPECT_NEAR(v.area, 2 * 60000 * 500.0, 10.0);
    EXPECT_EQ(v.formula, "");
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
}

TEST_F(RaftRulesTest, CushionFormulaIsAreaTimesThickness)
{
    CCalEntity* raft = Raft();
    Layer(raft, "100", "100");
    const auto v = Run(raft, raft->GetCalItems()->back(), 1058);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 10200.0 * 20200 * 100, 10.0);
    EXPECT_EQ(v.formula, "206.04*0.1");
}

TEST_F(RaftRulesTest, MethodOneAddsTheCushionWidthToEveryEdge)
{
    // Edge 0 (along y = 0) has mode 1 and its own work face 300, the others
    // the item's 0; with method 1 every edge grows by the cushion's 100.
    CCalEntity* raft = Raft({{"iArr_WTFMode", Doubles({1, 0, 0, 0})},
                             {"dArr_WTF_GClength", Doubles({300, 0, 0, 0})},
                             {"dArr_WTF_XSLength", Doubles({0, 0, 0, 0})}});
    Layer(raft, "100", "100");
    CCalItem* pit = Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "0"}, {"工作面计算方法", "1"}}));
    const auto v = Run(raft, pit, 1040);
    EXPECT_EQ(v.result, 1);
    // From the cushion's bottom -600 up to the ground: x -100 to 10,100,
    // y -400 to 20,100.
    EXPECT_NEAR(v.volume, 10200.0 * 20500 * 600, 1e4);
    // The cached pit that other components deduct takes the same edges.
    pit->AddCalAlgRule(nullptr, 1040);
    const sftest::Body cached = sftest::Measured(m_view.BuildMTJ_WTFSolid(nullptr, raft));
    EXPECT_NEAR(cached.volume, v.volume, 1e4);
    EXPECT_NEAR(cached.ext.minPoint().y, -400, 1e-3);
}

TEST_F(RaftRulesTest, PitTopFormOfASlopedRaft)
{
    // The top falls 1 in 10 along x, its lowest point (10000, 0, -1000);
    // cushion 100, work face 300. "坑顶形式" "1": the pit's top parallel to
    // the raft, through the ground at its edge; any other text: level at the
    // ground, so deeper on the low side.
    const double plumb = 600 * std::sqrt(1.01);
    const auto run = [&](const char* form) {
        CCalEntity* raft = Raft({{"i_MTJMode", CPropVariant(1)},
                                 {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                                 {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 20000, 0))},
                                 {"Pt_Plane3", CPropVariant(AcGePoint3d(10000, 0, -1000))},
                                 {"Pt_Bottom", CPropVariant(AcGePoint3d(10000, 0, -1000))}});
        Layer(raft, "100", "100");
        Bag attrs = Attrs({{"土方工作面宽度(mm)", "300"}});
        if (form) attrs.emplace_back("坑顶形式", CPropVariant(std::string(form)));
        return Run(raft, Item(raft, 50705, "m3", attrs), 1040);
    };
    const double parallel = 10600.0 * 20600 * (plumb - 30), level = 10600.0 * 20600 * (500 + plumb);
    EXPECT_NEAR(run("1").volume, parallel, 1e6);
    for (const char* other : {"0", "2", ""}) {
        SCOPED_TRACE(other);
        EXPECT_NEAR(run(other).volume, level, 1e6);
    }
    EXPECT_NEAR(run(nullptr).volume, level, 1e6);
}

TEST_F(RaftRulesTest, AFailedGroundWaterCutMeasuresNothing)
{
    CCalEntity* raft = Raft();
    Layer(raft, "100", "100");
    ExpectPitsDropped(raft, Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}})), {1040, 1044});
}

TEST_F(RaftRulesTest, ShoringIsThinUnlessInCubicMetres)
{
    const auto run = [&](const char* unit, const char* thick) {
        CCalEntity* raft = Raft();
        Layer(raft, "100", "100");
        Bag attrs = Attrs({{"土方工作面宽度(mm)", "300"}});
        if (thick) attrs.emplace_back("厚度(mm)", CPropVariant(std::string(thick)));
        return Run(raft, Item(raft, 50706, unit, attrs), 1028);
    };
    // The pit 10,600 x 20,600 (work face 300) from the cushion's bottom
    // -600 up to the ground, the shell outside it.
    const auto shell = [](double t) { return ((10600 + 2 * t) * (20600 + 2 * t) - 10600.0 * 20600) * 600; };
    const auto thin = run("m2", "50");
    EXPECT_EQ(thin.result, 1);
    EXPECT_NEAR(thin.volume, shell(0.03), 1e3);
    EXPECT_NEAR(run("m3", "50").volume, shell(50), 1e3);
    // An "m3" board of no thickness (absent, empty or 0) is the thinnest
    // board, as a strip's or footing's.
    for (const char* none : {static_cast<const char*>(nullptr), "", "0"}) {
        SCOPED_TRACE(none ? none : "absent");
        const auto v = run("m3", none);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, shell(0.03), 1e3);
    }
}

TEST_F(RaftRulesTest, ABooleanFailureInTheFormworkLeavesTheSharedEdgesWhole)
{
    // A top step so wide that its strip takes the whole inner layer (0.03
    // inside the outer one) but leaves a sliver of the outer: the failure
    // comes while the edges are held 0.03 short, and they come back whole.
    CCalEntity* raft = Raft();
    Layer(raft, "100", "100");
    CCalEntity* other = Raft({{"JMPOLY", CPropVariant(*sftest::Rect(0, -5000, 10000, 0))}}, -300);
    sfraftview::Edge* r = Record(0, 0, 10000, 0, 1);
    r->m_dTopCD = 19999.97;
    r->m_pRelEntity = other;
    Records(raft).push_back(r);
    EXPECT_THROW(Run(raft, raft->GetCalItems()->back(), 1059), CPropException);
    EXPECT_NEAR(r->m_Border.GetLength(), 10000, 1e-9);
    EXPECT_TRUE(r->m_Border.GetPointBegin().isEqualTo(AcGePoint3d(0, 0, 0)));
}

// The shared edge along y = 0 with a neighbouring raft whose top lies 300
// lower: a top step 200 wide.
class RaftSideFacesTest : public RaftRulesTest {
protected:
    CCalEntity* Neighbour(double top, const char* hd = "500")
    {
        return Raft({{"JMPOLY", CPropVariant(*sftest::Rect(0, -5000, 10000, 0))}}, top, hd);
    }
    static sfraftview::Edge* Shared(std::vector<sfraftview::Edge*>& list, CCalEntity* other, double x0, double y0,
                                    double x1, double y1, int flag)
    {
        sfraftview::Edge* r = Record(x0, y0, x1, y1, flag);
        r->m_pRelEntity = other;
        list.push_back(r);
        return r;
    }
};

TEST_F(RaftSideFacesTest, ATopStepCutsTheSharedSideAndAddsItsFaces)
{
    CCalEntity* raft = Raft();
    CCalEntity* other = Neighbour(-300);
    sfraftview::Edge* r = Shared(Records(raft), other, 0, 0, 10000, 0, 1);
    r->m_dTopCD = 200;
    const auto v = Run(raft, Item(raft, 50702, "m2"), 1057);
    EXPECT_EQ(v.result, 1);
    // 50 m of sides remain (25 m2); the step face 10 m x 0.3 and two end
    // faces 0.2 x 0.3 are added.
    EXPECT_EQ(v.formula, "25+变截面3.12");
    EXPECT_NEAR(v.area, 2 * (25e6 + 3.12e6), 1e3);
}

TEST_F(RaftSideFacesTest, ABottomTransitionEndsInTrianglesOrTrapezoids)
{
    struct Case {
        double bottom, angle;
        std::string formula;
    } cases[] = {
        // The neighbour 1000 thick, its bottom 500 lower; the slope at 45
        // degrees runs 500; triangles 0.5 x 0.5 / 2 at both ends.
        {0, std::atan(1.0), "25+变截面0.25"},
        // A bottom length 200: trapezoids of 0.5 high, 0.2 and 0.7 wide.
        {200, std::atan(1.0), "25+变截面0.45"},
        // Upright (angle pi/2 from the vertical stands for no slope): run
        // 0.1.
        {0, M_PI / 2, "25+变截面0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        CCalEntity* raft = Raft();
        CCalEntity* other = Neighbour(0, "1000");
        sfraftview::Edge* r = Shared(Records(raft), other, 0, 0, 10000, 0, 2);
        r->m_dBottomCD = c.bottom;
        r->m_dBJMAng = c.angle;
        const auto v = Run(raft, Item(raft, 50702, "m2"), 1057);
        EXPECT_EQ(v.result, 1);
        EXPECT_EQ(v.formula, c.formula);
    }
}

TEST_F(RaftSideFacesTest, AFaceThatCannotBeMadeLeavesTheOthers)
{
    // Both bits with a top length 0: the step face stands on the shared
    // edge and its end faces have no width (none is made); the bottom
    // transition's triangles still come: the neighbour 300 lower on top
    // and 1000 lower below, at 45 degrees, legs 1000 x 1000.
    CCalEntity* raft = Raft();
    CCalEntity* other = Neighbour(-300, "1200");
    sfraftview::Edge* r = Shared(Records(raft), other, 0, 0, 10000, 0, 3);
    r->m_dBJMAng = std::atan(1.0);
    const auto v = Run(raft, Item(raft, 50702, "m2"), 1057);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.formula, "25+变截面4");

    // The neighbour's top level with this raft's: no step face can stand
    // there, and the bottom transition's triangles come all the same.
    CCalEntity* flush = Raft();
    sfraftview::Edge* f = Shared(Records(flush), Neighbour(0, "1500"), 0, 0, 10000, 0, 3);
    f->m_dBJMAng = std::atan(1.0);
    EXPECT_EQ(Run(flush, Item(flush, 50702, "m2"), 1057).formula, "25+变截面1");
}

TEST_F(RaftSideFacesTest, ACushionUnderABottomTransitionNamesItsVariableSection)
{
    // The plain layer 10.2 x 20.2 x 0.1 and the cushion under the slope to
    // the neighbour 500 lower, added with its own volume.
    CCalEntity* raft = Raft();
    Layer(raft, "100", "100");
    CCalEntity* other = Neighbour(0, "1000");
    Layer(other, "100", "100");
    sfraftview::Edge* r = Shared(Records(raft), other, 0, 0, 10000, 0, 2);
    r->m_dBottomCD = 200;
    r->m_dBJMAng = std::atan(1.0);
    CCalItem* item = raft->GetCalItems()->front();
    const auto v = Run(raft, item, 1058);
    EXPECT_EQ(v.result, 1);
    ASSERT_EQ(v.formula.rfind("20.604+变截面", 0), 0u) << v.formula;
    const double extra = std::stod(v.formula.substr(std::string("20.604+变截面").size()));
    EXPECT_GT(extra, 0.0);
    EXPECT_NEAR(v.volume, (20.604 + extra) * 1e9, 1e6);
    EXPECT_EQ(item->GetCalSolid().size(), 2u);
}

TEST_F(RaftSideFacesTest, AFlaggedChainRoundACornerHasEndFacesAtItsFreeEndsOnly)
{
    // The shared edges along y = 0 and x = 10,000, joined at (10,000, 0).
    CCalEntity* raft = Raft();
    CCalEntity* other = Neighbour(-300);
    auto& list = Records(raft);
    sfraftview::Edge* a = Shared(list, other, 0, 0, 10000, 0, 1);
    sfraftview::Edge* b = Shared(list, other, 10000, 0, 10000, 20000, 1);
    a->m_dTopCD = b->m_dTopCD = 200;
    a->m_pNextBian = b;
    b->m_pPreBian = a;
    const auto v = Run(raft, Item(raft, 50702, "m2"), 1057);
    EXPECT_EQ(v.result, 1);
    // 30 m of sides remain; the two step faces meet at (10,200, -200):
    // 10.2 m and 20.2 m by 0.3, and one end face 0.2 x 0.3 at each free end.
    EXPECT_EQ(v.formula, "15+变截面9.24");
}

}  // namespace
}  // namespace raftrules_test
