// The beam view's formwork templates: the section edges coded for the side
// and the bottom template, the shortened bottom of type 106, the haunch
// fitting, what stops the build, and the cache per mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "GirderFixture.h"

namespace modelviewgriderformwork_test {
namespace {

using sfgirderfixture::Path;
using sfvalues::Bag;
using sftest::DropValue;
using sftest::SetValue;

// Both sides of a sheet count in its reported area.
constexpr double kSide = 2 * 600.0 * 6000;    // one side edge along the path
constexpr double kBottom = 2 * 300.0 * 6000;  // the bottom edge

// The section of a beam along +x, 300 wide from z 0 to 600, in the plane
// x = 0: edge 0 the top, 1 the side at y 150, 2 the bottom, 3 the side at
// y -150 (after the corner `extra` when given: a fifth vertex 0.02 on).
CPropVariant Section(bool extra = false)
{
    std::vector<sftest::Vertex> v = {{-150, 600, 0}, {150, 600, 0}, {150, 0, 0}, {-150, 0, 0}};
    if (extra) v.insert(v.begin() + 1, {150 - 0.02, 600, 0});
    auto outline = sftest::Polyline(v, true);
    outline->setNormal(AcGeVector3d(1, 0, 0));
    return CPropVariant(*outline);
}

// The beam's own data, hung from its top line at z 600; the extended names
// describe the same body, the extension counted as done.
Bag BeamBag()
{
    const AcGePoint3d S(0, 0, 600), E(6000, 0, 600), L(0, 150, 0), R(0, -150, 0);
    return {{"HasNewPolyLine", CPropVariant(1)},
            {"startpoint", S},
            {"endpoint", E},
            {"path", Path(0, 0, 6000, 0)},
            {"JMLeftPoint", L},
            {"JMRightPoint", R},
            {"JMPath", Section()},
            {"ExtendsolidStartpoint", S},
            {"ExtendSolidEndpoint", E},
            {"ExtendSolidPath", Path(0, 0, 6000, 0)},
            {"ExtendSolidJMLeftPoint", L},
            {"ExtendSolidJMRightPoint", R},
            {"ExtendSolidJMPath", Section()},
            {"JMDir", AcGeVector3d(1, 0, 0)},
            {"JMWidth", 300.0},
            {"JMHeight", 600.0}};
}

struct Templates {
    AcDbEntity* side = nullptr;
    AcDbEntity* bottom = nullptr;
};

class ModelViewGriderFormworkTest : public sfgirderfixture::GirderTest {
protected:
    // A beam of the type in the run's store with the edge attribute text
    // (none for null), whose view reads its bag.
    CCalEntity* Beam(int type, const char* edges, const Bag& bag)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "L" + std::to_string(++m_names), 1, comId),
                  1);
        if (edges)
            Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
                "VALUES (?, 'JMBian', 'JMBian', ?, 2)",
                {std::to_string(comId), edges});
        CSLComponentManager::Instance()->ResetCache();
        CCalEntity* e = Add(type, bag);
        e->SetComID(comId);
        e->GetModelView()->SetComProp(e->GetPropW());
        e->GetModelView()->SetComID(comId);
        return e;
    }
    static CModelViewGrider* View(CCalEntity* e) { return dynamic_cast<CModelViewGrider*>(e->GetModelView()); }
    static Templates Get(CCalEntity* e)
    {
        Templates t;
        t.side = t.bottom = sftest::Box(0, 0, 0, 1, 1, 1);  // overwritten: both are set first
        AcDbEntity* placeholder = t.side;
        EXPECT_EQ(View(e)->GetMoBanSolids(e, t.side, t.bottom), 1);
        delete placeholder;
        return t;
    }
    static std::vector<std::string> Messages() { return SentTexts(1000); }

    int m_names = 0;
};

TEST_F(ModelViewGriderFormworkTest, CodedEdgesJoinTheirTemplates)
{
    struct Case {
        const char* edges;
        double side, bottom;  // reported areas, 0: no template
    } cases[] = {
        {"0|3|2|3", 2 * kSide, kBottom},
        {"3|5|2|1", kBottom, kBottom},  // the top as a side; 5 builds nothing
        {"2|2|2|2", 0, 2 * kSide + 2 * kBottom},
        {"0|1|0|1", 0, 0},
    };
    for (int type : {101, 106}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << type << " " << c.edges);
            SL_UIFunction::ClearSentErrorMsgs();
            CCalEntity* e = Beam(type, c.edges, BeamBag());
            const Templates t = Get(e);
            for (auto [solid, area] : {std::pair{t.side, c.side}, std::pair{t.bottom, c.bottom}}) {
                EXPECT_EQ(solid != nullptr, area > 0);
                if (!solid) continue;
                const sftest::Body b = sftest::MeasuredInPlace(solid);
                EXPECT_NEAR(b.area, area, 10.0);
                EXPECT_NEAR(b.volume, 0.0, 1e-6);
                EXPECT_EQ(solid->colorIndex(), 1);
            }
            EXPECT_TRUE(Messages().empty());
            // Kept: the same solids again.
            const Templates again = Get(e);
            EXPECT_EQ(again.side, t.side);
            EXPECT_EQ(again.bottom, t.bottom);
        }
    }

    // The bottom edge under the beam, the sides either side of it.
    const Templates t = Get(Beam(101, "0|3|2|3", BeamBag()));
    sftest::ExpectExtents(sftest::MeasuredInPlace(t.bottom), {0, -150, 0}, {6000, 150, 0}, 0.01);
    sftest::ExpectExtents(sftest::MeasuredInPlace(t.side), {0, -150, 0}, {6000, 150, 600}, 0.01);

    // An edge of 0.02 coded as a side makes no face: the top lacks its
    // last 0.02.
    Bag bag = BeamBag();
    SetValue(bag, "JMPath", Section(true));
    const Templates shortEdge = Get(Beam(101, "3|3|3|3|3", bag));
    EXPECT_NEAR(sftest::MeasuredInPlace(shortEdge.side).area, 2 * kSide + 2 * kBottom - 2 * 0.02 * 6000, 10.0);
}

TEST_F(ModelViewGriderFormworkTest, DrawnBeamsLeaveTheSupportsOutOfTheBottom)
{
    Bag bag = BeamBag();
    SetValue(bag, "GL_StartGZ", 240.0);
    SetValue(bag, "GL_EndGZ", 240.0);
    const Templates t = Get(Beam(106, "0|3|2|3", bag));
    const sftest::Body bottom = sftest::MeasuredInPlace(t.bottom);
    EXPECT_NEAR(bottom.area, 2 * 300.0 * 5520, 10.0);
    sftest::ExpectExtents(bottom, {240, -150, 0}, {5760, 150, 0}, 0.01);
    EXPECT_NEAR(sftest::MeasuredInPlace(t.side).area, 2 * kSide, 10.0);

    // Other types keep the whole bottom.
    EXPECT_NEAR(sftest::MeasuredInPlace(Get(Beam(101, "0|3|2|3", bag)).bottom).area, kBottom, 10.0);

    // Supports that take the whole path, or more, leave no bottom at all,
    // as in the beam's own formwork faces.
    for (double support : {3000.0, 3500.0}) {
        SCOPED_TRACE(support);
        SetValue(bag, "GL_StartGZ", support);
        SetValue(bag, "GL_EndGZ", support);
        const Templates whole = Get(Beam(106, "0|3|2|3", bag));
        EXPECT_EQ(whole.bottom, nullptr);
        EXPECT_NEAR(sftest::MeasuredInPlace(whole.side).area, 2 * kSide, 10.0);
    }
}

TEST_F(ModelViewGriderFormworkTest, HaunchesCutTheTemplatesAndTheirPiecesAreNotKept)
{
    // A haunch 300 high reaching 1000 in at the start: the cut takes a
    // triangle of 1000 x 300 / 2 off each side and the first 1000 of the
    // bottom.
    Bag bag = BeamBag();
    SetValue(bag, "XTFS", CPropVariant(1));
    SetValue(bag, "LeftXTheight", 300.0);
    SetValue(bag, "LeftXTpoint", AcGePoint3d(1000, 0, 600));
    const Templates t = Get(Beam(101, "0|3|2|3", bag));
    EXPECT_NEAR(sftest::MeasuredInPlace(t.side).area, 2 * kSide - 4 * 1000.0 * 300 / 2, 10.0);
    EXPECT_NEAR(sftest::MeasuredInPlace(t.bottom).area, 2 * 300.0 * 5000, 10.0);
}

TEST_F(ModelViewGriderFormworkTest, FailedBuildsSendTheirMessageAndStoreNothing)
{
    struct Case {
        const char* what;
        const char* edges;
        std::vector<const char*> drop;
        bool fiveVertices;
        int floor;
        std::vector<std::string> messages;
    } cases[] = {
        {"5 vertices, 4 codes", "0|3|2|3", {}, true, 1, {"截面PolyLine与数据库不同步5,4"}},
        {"no edge attribute", nullptr, {}, false, 1, {"模板边信息获取出错!"}},
        {"codes break off", "0$1|3|2$1|3$1", {}, false, 1, {"模板边信息获取出错!"}},
        {"no section", "0|3|2|3", {"JMPath"}, false, 1, {"截面PolyLine与数据库不同步0,4"}},
        {"no start", "0|3|2|3", {"startpoint"}, false, 1, {"起点数据获取出错!"}},
        {"no end", "0|3|2|3", {"endpoint"}, false, 1, {"终点数据获取出错!"}},
        {"no floor elevation", "0|3|2|3", {}, false, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = BeamBag();
        for (const char* key : c.drop) DropValue(bag, key);
        if (c.fiveVertices) SetValue(bag, "JMPath", Section(true));
        CCalEntity* e = Beam(101, c.edges, bag);
        e->SetFloorID(c.floor);
        for (int call = 0; call < 2; ++call) {  // nothing stored: the second call tries again
            SL_UIFunction::ClearSentErrorMsgs();
            const Templates t = Get(e);
            EXPECT_EQ(t.side, nullptr);
            EXPECT_EQ(t.bottom, nullptr);
            EXPECT_EQ(Messages(), c.messages);
        }
    }
}

TEST_F(ModelViewGriderFormworkTest, NoDirectionOrPathMakesNoFaces)
{
    for (const char* missing : {"JMDir", "path"}) {
        SCOPED_TRACE(missing);
        SL_UIFunction::ClearSentErrorMsgs();
        Bag bag = BeamBag();
        DropValue(bag, missing);
        const Templates t = Get(Beam(101, "0|3|2|3", bag));
        EXPECT_EQ(t.side, nullptr);
        EXPECT_EQ(t.bottom, nullptr);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(ModelViewGriderFormworkTest, EachModeAndEachEmptiedCacheBuildsAgain)
{
    CCalEntity* e = Beam(101, "0|3|2|3", BeamBag());
    const Templates first = Get(e);
    ASSERT_NE(first.side, nullptr);
    {
        CEntityCreateModeCtl mode(1);
        const Templates display = Get(e);
        ASSERT_NE(display.side, nullptr);
        EXPECT_NE(display.side, first.side);
        EXPECT_NEAR(sftest::MeasuredInPlace(display.side).area, 2 * kSide, 10.0);
    }
    EXPECT_EQ(Get(e).side, first.side);

    // A display run takes them; the next request builds them again.
    View(e)->SetModelViewShowMode(1);
    std::vector<AcDbEntity*> out;
    View(e)->GetNeedShowIDArr(out);
    EXPECT_EQ(out.size(), 4u);  // two templates per mode
    for (AcDbEntity* s : out) delete s;
    const Templates rebuilt = Get(e);
    ASSERT_NE(rebuilt.side, nullptr);
    EXPECT_NEAR(sftest::MeasuredInPlace(rebuilt.bottom).area, kBottom, 10.0);
}

// A build asked for while the templates are held leaves them in place: the
// solids the rules already took stay the view's, and none is lost.
TEST_F(ModelViewGriderFormworkTest, ABuildOverHeldTemplatesKeepsThem)
{
    CCalEntity* e = Beam(101, "0|3|2|3", BeamBag());
    const Templates first = Get(e);
    ASSERT_NE(first.side, nullptr);
    ASSERT_NE(first.bottom, nullptr);
    View(e)->CreateMoBanSolids(e);
    const Templates again = Get(e);
    EXPECT_EQ(again.side, first.side);
    EXPECT_EQ(again.bottom, first.bottom);
    EXPECT_NEAR(sftest::MeasuredInPlace(again.side).area, 2 * kSide, 10.0);
}

}  // namespace
}  // namespace modelviewgriderformwork_test
