// The pit and sump well view: the pit's body under the raft's top, the
// wells' sloped bodies down from the raft's underside, the companions the
// foundation rules ask for, and what a display run takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "WellFixture.h"

namespace modelviewstjsjtest {
namespace {

using sfvalues::Bag;
using sfwell::kQuarter;
using sfwell::kUpright;
using sfwell::WellCase;

const std::vector<double> kAllUpright = {kUpright, kUpright, kUpright, kUpright};
const std::vector<double> kAllQuarter = {kQuarter, kQuarter, kQuarter, kQuarter};

class STJSJViewTest : public sfwell::WellTest {
protected:
    // The raft's top at 0, 1000 thick: its underside at -1000.
    std::string StandardRaft() { return Raft(0, "1000"); }

    // The bodies the view builds, measured (they stay the view's).
    static std::vector<sftest::Body> Bodies(CCalEntity* e)
    {
        std::vector<sftest::Body> out;
        for (AcDbEntity* s : View(e)->GetSolidEntity()) out.push_back(sftest::MeasuredInPlace(s));
        return out;
    }
};

TEST_F(STJSJViewTest, WellBodyRisesToTheRaftUndersideWithItsSlopes)
{
    struct Case {
        const char* what;
        std::vector<double> pitches;
        double volume, minX, maxX;
    } cases[] = {
        // Each side moves out by the height (2000) at the underside.
        {"every edge at 45 degrees: a frustum", kAllQuarter, 2000.0 / 3 * (1e6 + 25e6 + 5e6), -2000, 3000},
        {"every edge upright: a prism", kAllUpright, 2e9, 0, 1000},
        {"a slope of 0 counts as upright", {0, 0, 0, 0}, 2e9, 0, 1000},
        {"one side sloping", {kQuarter, kUpright, kUpright, kUpright}, 2e9 + 1000.0 * 2000 * 2000 / 2, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* well = Well(StandardRaft(), {{0, 0, 1000, c.pitches, -3000}});
        const std::vector<sftest::Body> bodies = Bodies(well);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_NEAR(bodies[0].volume, c.volume, c.volume * 1e-6);
        EXPECT_NEAR(bodies[0].ext.minPoint().z, -3000, 1e-6);
        EXPECT_NEAR(bodies[0].ext.maxPoint().z, -1000, 1e-6);
        EXPECT_NEAR(bodies[0].ext.minPoint().x, c.minX, 1e-6);
        EXPECT_NEAR(bodies[0].ext.maxPoint().x, c.maxX, 1e-6);
        // A built well is shown by the display runs.
        EXPECT_EQ(View(well)->GetShowMode(), 1);
        CCalEntitesManager::Release();
    }
}

TEST_F(STJSJViewTest, EveryWellRecordGivesOneBodyInOrder)
{
    CCalEntity* well = Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000},
                                             {2000, 0, 500, kAllUpright, -2000},
                                             {0, 2000, 500, kAllUpright, -1500}});
    const std::vector<sftest::Body> bodies = Bodies(well);
    ASSERT_EQ(bodies.size(), 3u);
    const double bottoms[] = {-3000, -2000, -1500};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(bodies[i].ext.minPoint().z, bottoms[i], 1e-6) << i;
}

TEST_F(STJSJViewTest, PitBodyHangsFromTheRaftTopAndIsNeverShown)
{
    struct Case {
        const char* what;
        const char* depth;
        bool built;
    } cases[] = {
        {"depth 800", "800", true},
        {"no depth", nullptr, false},
        {"depth 0", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outline = sftest::Rect(1000, 1000, 2000, 1500);
        CCalEntity* pit = Pit(Raft(200, "500"), outline.get(), c.depth);
        EXPECT_EQ(View(pit)->DoGenModelView(AcDbObjectId(), pit->GetComID(), pit->GetComType()), c.built ? 1 : 0);
        std::vector<AcDbEntity*> solids = View(pit)->GetSolidEntity();
        ASSERT_EQ(solids.size(), c.built ? 1u : 0u);
        if (c.built) {
            const sftest::Body body = sftest::MeasuredInPlace(solids[0]);
            EXPECT_NEAR(body.volume, 1000 * 500 * 800.0, 1e-3);
            EXPECT_NEAR(body.ext.minPoint().z, 200 - 800, 1e-6);
            EXPECT_NEAR(body.ext.maxPoint().z, 200, 1e-6);
            EXPECT_EQ(solids[0]->colorIndex(), 0);
        }
        View(pit)->SetModelViewShowMode(1);
        EXPECT_EQ(View(pit)->GetShowMode(), 0);
        std::vector<AcDbEntity*> shown;
        EXPECT_EQ(View(pit)->GetNeedShowIDArr(shown), 1);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(View(pit)->IsGenViewCreate(), c.built ? 1 : 0);
        CCalEntitesManager::Release();
    }
}

TEST_F(STJSJViewTest, ComponentOutsideEveryRaftIsReportedAndThrown)
{
    struct Case {
        const char* what;
        bool pit;
        double depth;
        const char* text;
    } cases[] = {
        {"pit without raft", true, 0, "没有找到满堂基础"},
        {"well without raft", false, -3000, "没有找到满堂基础"},
        {"well bottom at the raft underside", false, -1000, "集水井高度高于满堂基础Handle："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        const std::string raft = c.depth == -1000 ? StandardRaft() : std::string();
        auto outline = sftest::Rect(0, 0, 1000, 1000);
        CCalEntity* e = c.pit ? Pit(raft, outline.get(), "500") : Well(raft, {{0, 0, 1000, kAllUpright, c.depth}});
        EXPECT_THROW(View(e)->DoGenModelView(AcDbObjectId(), e->GetComID(), e->GetComType()), CPropException);
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, 1001);
        EXPECT_NE(sent[0].text.find(c.text), std::string::npos) << sent[0].text;
        CCalEntitesManager::Release();
    }
}

TEST_F(STJSJViewTest, BrickMouldRingsTheUprightEdgesAndKeepsAMissingOne)
{
    const std::vector<sfvalues::ItemCase> mould = {{51104, {{"砖胎膜高度(mm)", CPropVariant("2000")},
                                                            {"砖胎膜厚度(mm)", CPropVariant("120")}}}};
    CCalEntity* upright = Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000}}, mould);
    const sftest::Body ring = sftest::MeasuredInPlace(View(upright)->GetZTMSolid(upright));
    EXPECT_NEAR(ring.volume, (1240.0 * 1240 - 1000.0 * 1000) * 2000, 1);

    CCalEntity* sloped = Well(StandardRaft(), {{0, 0, 1000, kAllQuarter, -3000}}, mould);
    EXPECT_EQ(View(sloped)->GetZTMSolid(sloped), nullptr);
    // The null is kept: an upright edge now does not build it again.
    auto* loader = static_cast<CComPropSTJSJ*>(sloped->GetPropW());
    loader->GetSTJSJInfos()[0]->m_arrPitches = kAllUpright;
    EXPECT_EQ(View(sloped)->GetZTMSolid(sloped), nullptr);
    EXPECT_TRUE(sftest::Measured(View(sloped)->CreateBrickMouldSolid(sloped, 2000, 120)).built);
}

TEST_F(STJSJViewTest, CushionsAndExcavationFollowTheItems)
{
    auto cushion = [](const char* thick, const char* position) {
        return sfvalues::ItemCase{51105, {{"垫层厚度(mm)", CPropVariant(thick)}, {"垫层相对位置", CPropVariant(position)}}};
    };
    auto side = [](const char* thick) { return sfvalues::ItemCase{51106, {{"垫层厚度(mm)", CPropVariant(thick)}}}; };
    const sfvalues::ItemCase face{51103, {{"土方工作面宽度(mm)", CPropVariant("300")}}};

    // The later side cushion item gives the thickness, not the larger one.
    CCalEntity* well = Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000}},
                            {cushion("100", "0"), cushion("150", "1"), side("150"), side("100"), face});
    CModelViewSTJSJ* view = View(well);
    const sftest::Body shell = sftest::MeasuredInPlace(view->GetSideCushionSolid(well));
    EXPECT_NEAR(shell.volume, (1200.0 * 1200 - 1e6) * 2000, 1);

    // Two stacked layers, the second right under the first.
    const sftest::Body layers = sftest::MeasuredInPlace(view->GetBottomCushionSolid(well));
    EXPECT_NEAR(layers.volume, 1e6 * 250, 1);
    EXPECT_NEAR(layers.ext.minPoint().z, -3250, 1e-6);
    EXPECT_NEAR(layers.ext.maxPoint().z, -3000, 1e-6);

    // The excavation reaches under the cushion, widened by the work face.
    const sftest::Body dig = sftest::MeasuredInPlace(view->GetWTFSolid(well));
    EXPECT_NEAR(dig.ext.minPoint().z, -3250, 1e-6);
    EXPECT_NEAR(dig.ext.minPoint().x, -300, 1e-6);
    EXPECT_NEAR(dig.volume, 1600.0 * 1600 * 2250, 1);
    EXPECT_EQ(view->GetWTFSolid(well), view->GetWTFSolid(well));

    // Without a cushion item the excavation stops at the well's bottom.
    CCalEntity* bare = Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000}});
    EXPECT_NEAR(sftest::MeasuredInPlace(View(bare)->GetWTFSolid(bare)).ext.minPoint().z, -3000, 1e-6);
}

TEST_F(STJSJViewTest, CushionAtPositionTwoFollowsTheSlopes)
{
    CCalEntity* well = Well(StandardRaft(), {{0, 0, 1000, kAllQuarter, -3000}});
    // The rules set the well up before they call the builders.
    CCalAlgMethodBase rules;
    ASSERT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
    const sftest::Body layer = sftest::Measured(View(well)->CreateCushionSliceSolid(well, 0, 0, 100));
    ASSERT_TRUE(layer.built);
    EXPECT_NEAR(layer.ext.maxPoint().z, -3000, 1e-6);
    EXPECT_NEAR(layer.ext.minPoint().z, -3100, 1e-6);
    // At the cushion's top the slopes have spread the outline by 100.
    EXPECT_NEAR(layer.ext.minPoint().x, -100, 1e-6);
    const sftest::Body flat = sftest::Measured(View(well)->CreateBottomCushionSolid(well, 0, 0, 100));
    EXPECT_NEAR(flat.volume, 1e6 * 100, 1);
}

// A well that overlaps another and reaches 1e10 out is more than the
// modeller can unite with it: the builders throw and leave no solid behind.
TEST_F(STJSJViewTest, AFailedUnionOfTheWellsThrowsAndLeavesNoSolid)
{
    const struct Case {
        const char* what;
        AcDbEntity* (*build)(CModelViewSTJSJ*, CCalEntity*);
    } cases[] = {
        {"flat cushion", [](CModelViewSTJSJ* v, CCalEntity* e) { return v->CreateBottomCushionSolid(e, 0, 0, 100); }},
        {"side cushion", [](CModelViewSTJSJ* v, CCalEntity* e) { return v->CreateSideCushionSolid(e, 100); }},
        {"excavation", [](CModelViewSTJSJ* v, CCalEntity* e) { return v->GetWTFSolid(e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* well =
            Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000}, {500, 500, 1e10, kAllUpright, -3000.5}});
        CCalAlgMethodBase rules;
        ASSERT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
        const int before = CEntityFactory::GetEntNum();
        EXPECT_THROW(c.build(View(well), well), CPropException);
        EXPECT_EQ(CEntityFactory::GetEntNum(), before);
    }
}

TEST_F(STJSJViewTest, PitFormworkEndsAtTheRaftTop)
{
    // The raft's top rises 1 in 10 along x: z = x / 10.
    const std::string raft = Raft(0, "500", 4000,
                                  {{"i_MTJMode", CPropVariant(1)},
                                   {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                                   {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 1000, 0))},
                                   {"Pt_Plane3", CPropVariant(AcGePoint3d(1000, 0, 100))}});
    auto outline = sftest::Rect(0, 0, 1000, 1000);
    CCalEntity* pit = Pit(raft, outline.get(), "1000");
    CModelViewSTJSJ* view = View(pit);
    const sftest::Body sides = sftest::MeasuredInPlace(view->GetSideMoBanSolid(pit));
    // Faces from -900 up to the sloping top: 900 + 1000 + 2 * 950 high
    // metres of 1000 long sides, each face counted on both sides.
    EXPECT_NEAR(sides.area, 2 * 1000 * (900 + 1000 + 2 * 950.0), 1);
    EXPECT_NEAR(sides.ext.maxPoint().z, 100, 1e-6);
    EXPECT_NEAR(sides.ext.minPoint().z, -900, 1e-6);
    const sftest::Body bottom = sftest::MeasuredInPlace(view->GetBottomMoBanSolid(pit));
    EXPECT_NEAR(bottom.volume, 1e6 * 0.03, 1e-3);
    EXPECT_NEAR(bottom.ext.minPoint().z, -900, 1e-6);
}

TEST_F(STJSJViewTest, RaftBoxTakesWhatLiesOutsideTheRaft)
{
    Range(3000, -5000);
    CCalEntity* pit = Pit(StandardRaft(), nullptr, "500");
    AcDbEntity* none = sftest::Box(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(View(pit)->SubtractRaftBox(pit, none), 0);
    delete none;

    // Half the well lies outside the raft's square of 4000.
    CCalEntity* well = Well(StandardRaft(), {{3500, 0, 1000, kAllUpright, -3000}});
    RelateToRaft(well);
    {
        CEntityCreateModeCtl display(1);
        ASSERT_EQ(View(well)->GetSolidEntity().size(), 1u);
        EXPECT_EQ(View(well)->Show3DModelView_SpecCtrl(), 1);
        const std::vector<AcDbEntity*> cut = View(well)->GetSolidEntity();
        ASSERT_EQ(cut.size(), 1u);
        const sftest::Body body = sftest::MeasuredInPlace(cut[0]);
        EXPECT_NEAR(body.volume, 1e9, 1);
        EXPECT_NEAR(body.ext.maxPoint().x, 4000, 1e-6);
    }
}

TEST_F(STJSJViewTest, DisplayRunHandsOverVisibleCompanionsAndBodies)
{
    CCalEntity* well = Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000}},
                            {{51106, {{"垫层厚度(mm)", CPropVariant("100")}}}});
    CModelViewSTJSJ* view = View(well);
    std::vector<AcDbEntity*> shown;
    {
        CEntityCreateModeCtl display(1);
        AcDbEntity* dig = view->GetWTFSolid(well);
        view->GetSideCushionSolid(well)->setVisibility(AcDb::kInvisible);
        ASSERT_NE(dig, nullptr);
        EXPECT_EQ(view->GetNeedShowIDArr(shown), 1);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], dig);
        EXPECT_EQ(shown[0]->colorIndex(), 0);
        EXPECT_EQ(view->IsGenViewCreate(), 0);
        // The maps are empty: the next request builds a new excavation.
        AcDbEntity* again = view->GetWTFSolid(well);
        EXPECT_NE(again, nullptr);
    }
    for (AcDbEntity* s : shown) delete s;
}

TEST_F(STJSJViewTest, GettersInBothModesAreFreedWithTheView)
{
    CCalEntity* well = Well(StandardRaft(), {{0, 0, 1000, kAllUpright, -3000}},
                            {{51104, {{"砖胎膜高度(mm)", CPropVariant("500")}, {"砖胎膜厚度(mm)", CPropVariant("100")}}},
                             {51105, {{"垫层厚度(mm)", CPropVariant("100")}}},
                             {51106, {{"垫层厚度(mm)", CPropVariant("100")}}}});
    CModelViewSTJSJ* view = View(well);
    AcDbEntity* firstMode = nullptr;
    for (int mode : {1, 0}) {
        CEntityCreateModeCtl ctl(mode);
        EXPECT_NE(view->GetZTMSolid(well), nullptr);
        EXPECT_NE(view->GetBottomCushionSolid(well), nullptr);
        EXPECT_NE(view->GetSideCushionSolid(well), nullptr);
        AcDbEntity* dig = view->GetWTFSolid(well);
        EXPECT_NE(dig, nullptr);
        EXPECT_NE(dig, firstMode);
        firstMode = dig;
        EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    }
    // Destroying the well frees every solid of both modes once (the
    // sanitiser checks).
    m_owned.clear();
}

}  // namespace
}  // namespace modelviewstjsjtest
