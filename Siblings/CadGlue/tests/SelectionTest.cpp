// Selection sets over the working drawing, picks with the mode keywords,
// window-or-crossing from a point and window zooms.
#include <algorithm>

#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "DrawingFixture.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbLine.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/HostView.h"

namespace {

using cadgluetest::DrawingTest;
using QnFun::cad::ArxDbgSelSet;

// Plan:  A line (0,0)-(10,0)   B line (20,0)-(30,0)   C circle (5,20) r 2 on layer WALL
class SelectionTest : public DrawingTest {
 protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        a = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        b = Append(new AcDbLine(AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0)));
        AcDbLayerTable* table = nullptr;
        db->getLayerTable(table, AcDb::kForWrite);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName("WALL");
        table->add(rec);
        rec->close();
        table->close();
        auto* circle = new AcDbCircle(AcGePoint3d(5, 20, 0), AcGeVector3d(0, 0, 1), 2);
        circle->setLayer("WALL");
        c = Append(circle);
    }
    static AcDbObjectIdArray Sorted(AcDbObjectIdArray ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    AcDbObjectId a, b, c;
};

TEST_F(SelectionTest, AllSelectWithAndWithoutFilter)
{
    AcDbObjectIdArray ids{AcDbObjectId()};  // asArray appends
    {
        ArxDbgSelSet ss;
        EXPECT_EQ(ss.allSelect(), ArxDbgSelSet::kSelected);
        EXPECT_EQ(ss.length(), 3);
        ss.asArray(ids);
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(qned::OpenSelectionSetCount(), 0u);  // freed with the object

    resbuf* filter = acutBuildList(8, "WALL", 0);
    ArxDbgSelSet walls;
    EXPECT_EQ(walls.allSelect(filter), ArxDbgSelSet::kSelected);
    acutRelRb(filter);
    AcDbObjectIdArray wallIds;
    walls.asArray(wallIds);
    EXPECT_EQ(wallIds, AcDbObjectIdArray{c});

    filter = acutBuildList(8, "NOSUCH", 0);
    EXPECT_EQ(walls.allSelect(filter), ArxDbgSelSet::kNone);
    acutRelRb(filter);
    wallIds.clear();
    walls.asArray(wallIds);
    EXPECT_TRUE(wallIds.empty());
    EXPECT_EQ(walls.length(), 0);
}

TEST_F(SelectionTest, PolygonsInsideAndCrossing)
{
    // A square around A only; B crosses nothing of it.
    const AcGePoint3dArray square{{-1, -1, 0}, {11, -1, 0}, {11, 1, 0}, {-1, 1, 0}};
    ArxDbgSelSet ss;
    EXPECT_EQ(ss.windowPolygonSelect(square), ArxDbgSelSet::kSelected);
    AcDbObjectIdArray ids;
    ss.asArray(ids);
    EXPECT_EQ(ids, AcDbObjectIdArray{a});

    // A thin box over x 5..25 crosses A and B but holds neither.
    const AcGePoint3dArray box{{5, -1, 0}, {25, -1, 0}, {25, 1, 0}, {5, 1, 0}};
    EXPECT_EQ(ss.windowPolygonSelect(box), ArxDbgSelSet::kNone);
    EXPECT_EQ(ss.crossingPolygonSelect(box), ArxDbgSelSet::kSelected);
    ids.clear();
    ss.asArray(ids);
    EXPECT_EQ(Sorted(ids), Sorted({a, b}));

    // A bulge of 1 on the edge (25,1)->(5,1) makes it a half circle up to
    // y 11: still below C (y 18 to 22).
    EXPECT_EQ(ss.crossingPolygonSelect(box, {0, 0, 1.0, 0}), ArxDbgSelSet::kSelected);
    ids.clear();
    ss.asArray(ids);
    EXPECT_EQ(ids.size(), 2u);
    // On a polygon 40 wide the same bulge reaches y 21 and crosses C.
    const AcGePoint3dArray wide{{-15, -1, 0}, {25, -1, 0}, {25, 1, 0}, {-15, 1, 0}};
    EXPECT_EQ(ss.crossingPolygonSelect(wide, {0, 0, 1.0, 0}), ArxDbgSelSet::kSelected);
    ids.clear();
    ss.asArray(ids);
    EXPECT_EQ(Sorted(ids), Sorted({a, b, c}));

    EXPECT_EQ(ss.windowPolygonSelect({{0, 0, 0}, {1, 1, 0}}), ArxDbgSelSet::kRejected);
}

TEST_F(SelectionTest, SingleSelAnswersTheHostCodes)
{
    AcDbObjectId id;
    AcGePoint3d pt;
    Feed({HandleToken(b) + "@25,0"});
    EXPECT_EQ(QnFun::cad::SingleSel("\n选择:", id, pt), RTNORM);
    EXPECT_EQ(id, b);
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(25, 0, 0)));
    Feed({"500,500"});
    EXPECT_EQ(QnFun::cad::SingleSel("\n选择:", id, pt), RTERROR);
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(500, 500, 0)));  // where a window may start
    Feed({""});  // Enter
    EXPECT_EQ(QnFun::cad::SingleSel("\n选择:", id, pt), RTNONE);
    EXPECT_EQ(id, b);
    Feed({"^C"});
    EXPECT_EQ(QnFun::cad::SingleSel("\n选择:", id, pt), RTCAN);

    QnCls::cad::CSelStatus status;
    status.SetHasInfo(2, "墙");
    Feed({"R", "S", HandleToken(a)});
    EXPECT_EQ(QnFun::cad::SingleSel("\n选择:", id, pt, &status), RTNORM);
    EXPECT_EQ(id, a);
    EXPECT_TRUE(status.IsSelForRemoveStatus());
    EXPECT_TRUE(status.IsSelForSameSortStatus());
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("(已选2个墙)"), std::string::npos);
}

TEST_F(SelectionTest, WindowOrCrossingByTheDirectionOfTheCorner)
{
    AcDbObjectIdArray ids;
    Feed({"15,5"});  // to the right: a window holds A only
    EXPECT_EQ(QnFun::cad::WOrCSel(AcGePoint3d(-1, -5, 0), ids), RTNORM);
    EXPECT_EQ(ids, AcDbObjectIdArray{a});
    ids.clear();
    Feed({"5,-5"});  // to the left from (25,5): a crossing takes A and B
    EXPECT_EQ(QnFun::cad::WOrCSel(AcGePoint3d(25, 5, 0), ids), RTNORM);
    EXPECT_EQ(Sorted(ids), Sorted({a, b}));
    Feed({"^C"});
    EXPECT_EQ(QnFun::cad::WOrCSel(AcGePoint3d(25, 5, 0), ids), RTCAN);
    Feed({"200,200"});
    EXPECT_EQ(QnFun::cad::WOrCSel(AcGePoint3d(100, 100, 0), ids), RTERROR);
    EXPECT_EQ(qned::OpenSelectionSetCount(), 0u);
}

TEST_F(SelectionTest, ChangeSS2IdAppendsAndZoomWindow)
{
    ads_name ss;
    ASSERT_EQ(acedSSGet("X", nullptr, nullptr, nullptr, ss), RTNORM);
    AcDbObjectIdArray ids{a};
    EXPECT_EQ(QnFun::cad::ChangeSS2ID(ss, ids), 1);
    EXPECT_EQ(ids.size(), 4u);
    acedSSFree(ss);
    EXPECT_EQ(QnFun::cad::ChangeSS2ID(ss, ids), 0);  // freed

    ASSERT_EQ(QnFun::cad::ZoomW(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0)), 1);
    const qned::HostView& v = doc->viewState().view;
    EXPECT_NEAR(v.target.x, 50, 1e-9);
    EXPECT_NEAR(v.target.y, 25, 1e-9);
    EXPECT_NEAR(v.width, 100, 1e-9);
    EXPECT_EQ(QnFun::cad::ZoomW(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)), 0);
}

}  // namespace
