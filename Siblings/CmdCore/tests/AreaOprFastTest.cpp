// Closed areas of a floor plan's lines, and area booleans with arcs,
// against hand-computed areas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>

#include "AreaGeom/QNGeoOpr.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "PlanPoint.h"

namespace {


struct V {
    double x, y, bulge = 0.0;
};
CGeArea Outline(std::initializer_list<V> verts)
{
    std::vector<CGeBorder> b;
    const std::vector<V> v(verts);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const V& n = v[(i + 1) % v.size()];
        b.emplace_back(P(v[i].x, v[i].y), P(n.x, n.y), v[i].bulge);
    }
    return CGeArea(b);
}
CGeArea Rect(double x0, double y0, double x1, double y1) { return Outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
CGeArea Circle(double cx, double cy, double r) { return Outline({{cx - r, cy, 1.0}, {cx + r, cy, 1.0}}); }

double Sum(const std::vector<CGeArea>& areas)
{
    double s = 0.0;
    for (const CGeArea& a : areas) s += a.GetArea();
    return s;
}

// A floor plan in a drawing: an 8000 x 6000 outline with a wall at x = 5000
// and one at y = 3000 right of it (overshooting the outline by 500), a half
// circle bay of radius 2000 on the left wall, a free-standing wall inside
// the big room and a stub outside.
class FloorPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto add = [&](AcDbEntity* e) {
            AcDbObjectId id;
            ASSERT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
            e->close();
            ids.push_back(id);
        };
        const double lines[][4] = {{0, 0, 8000, 0},       {8000, 0, 8000, 6000}, {8000, 6000, 0, 6000},
                                   {0, 6000, 0, 0},       {5000, 0, 5000, 6000}, {5000, 3000, 8500, 3000},
                                   {1000, 1000, 2000, 2000}, {2000, 6000, 2000, 6500}};
        for (const auto& l : lines) add(new AcDbLine(P(l[0], l[1]), P(l[2], l[3])));
        // The bay: centre (0, 3000), from 90 to 270 degrees.
        add(new AcDbArc(P(0, 3000), 2000.0, std::numbers::pi / 2.0, 3.0 * std::numbers::pi / 2.0));
        ms->close();
    }
    AcDbDatabase db;
    AcDbObjectIdArray ids;
};

TEST_F(FloorPlan, RoomsFoundWithTheirAreas)
{
    CAreaOprFast op;
    std::vector<CGeArea> rooms;
    ASSERT_EQ(op.AnalyseAreas(ids, rooms, 0), 1);
    ASSERT_EQ(rooms.size(), 4u);
    const double want[] = {5000.0 * 6000.0, 3000.0 * 3000.0, 3000.0 * 3000.0, std::numbers::pi * 2000.0 * 2000.0 / 2.0};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(rooms[i].GetArea(), want[i], 1e-3) << i;
    // Equal areas: the lower room first; every outline counter-clockwise
    // from its lowest-left vertex.
    EXPECT_NEAR(rooms[1].GetBorder(0).GetPointBegin().y, 0.0, 1e-9);
    EXPECT_NEAR(rooms[2].GetBorder(0).GetPointBegin().y, 3000.0, 1e-9);
    for (const CGeArea& r : rooms) EXPECT_EQ(r.IsConterClock(), 1);

    // The big room's outline keeps the vertices where the bay and the
    // stub meet it, and its borders name their walls.
    const std::set<AcDbObjectId> all(ids.begin(), ids.end());
    for (const CGeBorder& b : rooms[0].Get()) EXPECT_TRUE(all.count(b.GetAttachObj())) << b.GetPointBegin().x;
    CGeArea big = rooms[0];
    EXPECT_GT(big.GetBorderCount(), 4);
    ASSERT_EQ(big.Adjust(), 1);
    EXPECT_EQ(big.GetBorderCount(), 4);
    // The bay room is the arc and the wall piece it spans.
    CGeArea bay = rooms[3];
    bay.Adjust();
    EXPECT_EQ(bay.GetBorderCount(), 2);
}

TEST_F(FloorPlan, LargestAreaIsTheOuterOutline)
{
    CAreaOprFast op;
    std::vector<CGeArea> outer;
    ASSERT_EQ(op.AnalyseAreas_Large(ids, outer, 0), 1);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_NEAR(outer[0].GetArea(), 8000.0 * 6000.0 + std::numbers::pi * 2000.0 * 2000.0 / 2.0, 1e-3);
    outer[0].Adjust();
    EXPECT_EQ(outer[0].GetBorderCount(), 6);  // bottom, right, top, upper left wall, bay, lower left wall
}

TEST(AreaAnalysis, ChainsIslandsAndSeparateGroups)
{
    CAreaOprFast op;
    std::vector<CGeArea> areas;
    const CGeArea big = Rect(0, 0, 100, 100), island = Rect(40, 40, 60, 60), other = Rect(300, 0, 400, 50);
    auto borders = [](std::initializer_list<CGeArea> as) {
        std::vector<CGeBorder> out;
        for (const CGeArea& a : as) out.insert(out.end(), a.Get().begin(), a.Get().end());
        return out;
    };

    // An open chain bounds nothing: the room analysis fails, the outline
    // analysis runs and finds none.
    const std::vector<CGeBorder> chain{CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(10, 0), P(10, 10))};
    EXPECT_EQ(op.AnalyseAreas(chain, areas), 0);
    EXPECT_EQ(op.AnalyseAreas_Large(chain, areas), 1);
    EXPECT_TRUE(areas.empty());
    EXPECT_EQ(op.AnalyseAreas_Large(std::vector<CGeBorder>{}, areas), 0);

    // An island: two rooms (the island not taken out), one outer outline.
    ASSERT_EQ(op.AnalyseAreas(borders({big, island}), areas), 1);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0].GetArea(), 10000.0, 1e-9);
    EXPECT_NEAR(areas[1].GetArea(), 400.0, 1e-9);
    areas.clear();
    ASSERT_EQ(op.AnalyseAreas_Large(borders({big, island}), areas), 1);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0].GetArea(), 10000.0, 1e-9);
    areas.clear();
    ASSERT_EQ(op.AnalyseAreas_Large(borders({island, big, other}), areas), 1);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[1].GetArea(), 5000.0, 1e-9);

    // Overlapping outlines: the union's outline, and the three faces.
    areas.clear();
    ASSERT_EQ(op.AnalyseAreas_Large(borders({Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)}), areas), 1);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0].GetArea(), 17500.0, 1e-9);
    areas.clear();
    ASSERT_EQ(op.AnalyseAreas(borders({Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)}), areas), 1);
    EXPECT_EQ(areas.size(), 3u);
    EXPECT_NEAR(Sum(areas), 17500.0, 1e-9);

    // Ends that miss by less than the snap tolerance still close.
    areas.clear();
    const std::vector<CGeBorder> gappy{CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(10, 0.0005), P(10, 10)),
                                       CGeBorder(P(10, 10), P(0, 10)), CGeBorder(P(0, 10), P(0, 0))};
    ASSERT_EQ(op.AnalyseAreas(gappy, areas), 1);
    EXPECT_NEAR(areas[0].GetArea(), 100.0, 1e-2);
}

TEST(AreaAnalysis, PolylineForms)
{
    // A polyline that crosses itself: its faces, and its outer outline.
    AcDbPolyline bow;
    const double v[][2] = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    for (unsigned int i = 0; i < 4; ++i) bow.addVertexAt(i, AcGePoint2d(v[i][0], v[i][1]));
    bow.setClosed(true);
    CAreaOprFast op;
    std::vector<CGeArea> areas;
    ASSERT_EQ(op.AnalyseAreas(std::vector<AcDbPolyline*>{&bow}, areas), 1);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0].GetArea(), 2500.0, 1e-9);
    areas.clear();
    ASSERT_EQ(op.AnalyseAreas_Large(std::vector<AcDbPolyline*>{&bow}, areas), 1);
    // The two halves touch at the crossing: one group, one outline through
    // that point twice.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0].GetArea(), 5000.0, 1e-9);
    EXPECT_EQ(op.AnalyseAreas_Large(std::vector<AcDbPolyline*>{nullptr}, areas), 0);
}

TEST(AreaBoolean, IntersectionsWithArcs)
{
    CAreaOprFast op;
    struct Case {
        const char* what;
        CGeArea a, b;
        std::size_t pieces;
        double area;
    } cases[] = {
        {"quarter of a circle", Circle(0, 0, 1000), Rect(0, 0, 2000, 2000), 1, std::numbers::pi * 1e6 / 4.0},
        // Rectangle 2000 wide up into the half circle of the tunnel: 2000 x
        // 1000 below the chord, and the circle's strip between x = +-1000.
        {"into the arc", Outline({{0, 0}, {4000, 0}, {4000, 3000, 1.0}, {0, 3000}}), Rect(1000, 2000, 3000, 6000), 1,
         2e6 + 2.0 * (500.0 * std::sqrt(3e6) + 2e6 * std::numbers::pi / 6.0)},
        {"two prongs", Outline({{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 50}, {100, 50}, {100, 100}, {0, 100}}),
         Rect(0, 60, 300, 200), 2, 8000.0},
        {"touching only", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), 0, 0.0},
        {"apart", Rect(0, 0, 10, 10), Rect(30, 0, 40, 10), 0, 0.0},
        {"same", Circle(5, 5, 3), Circle(5, 5, 3), 1, std::numbers::pi * 9.0},
        {"sharing a side inside", Rect(0, 0, 10, 10), Rect(0, 0, 5, 10), 1, 50.0},
    };
    for (const auto& c : cases) {
        std::vector<CGeArea> out;
        ASSERT_EQ(op.IntersectArea(c.a, c.b, out), 1) << c.what;
        EXPECT_EQ(out.size(), c.pieces) << c.what;
        EXPECT_NEAR(Sum(out), c.area, 1e-4) << c.what;
        for (const CGeArea& piece : out) EXPECT_EQ(piece.IsConterClock(), 1) << c.what;
    }
    std::vector<CGeArea> out;
    EXPECT_EQ(op.IntersectArea(CGeArea(), Rect(0, 0, 1, 1), out), 0);
}

TEST(AreaBoolean, SplitLeavesPiecesWithoutHoles)
{
    CAreaOprFast op;
    std::vector<CGeArea> pieces;
    // A circle inside a square: the ring is cut into two pieces.
    ASSERT_EQ(op.SplitArea(Rect(0, 0, 1000, 1000), Circle(500, 500, 200), pieces, eSplitOutside), 1);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(Sum(pieces), 1e6 - std::numbers::pi * 4e4, 1e-4);
    for (const CGeArea& p : pieces) {
        AcDbPolyline pl;
        p.GetPoly(&pl);
        EXPECT_EQ(CQNGeoOpr::Instance()->IsSelfIntersect(&pl), 0);
        EXPECT_EQ(p.IsPtIn(AcGePoint3d(500, 500, 0)), 0);
    }
    // A corner bitten off: one L-shaped piece; with eSplitAll the bite too.
    pieces.clear();
    ASSERT_EQ(op.SplitArea(Rect(0, 0, 1000, 1000), Rect(500, 500, 1500, 1500), pieces, eSplitOutside), 1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].GetArea(), 750000.0, 1e-6);
    pieces.clear();
    ASSERT_EQ(op.SplitArea(Rect(0, 0, 1000, 1000), Rect(500, 500, 1500, 1500), pieces, eSplitAll), 1);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[1].GetArea(), 250000.0, 1e-6);
    // Covered wholly: nothing left.
    pieces.clear();
    ASSERT_EQ(op.SplitArea(Rect(10, 10, 20, 20), Rect(0, 0, 100, 100), pieces), 1);
    EXPECT_TRUE(pieces.empty());
}

TEST(AreaBoolean, Relations)
{
    CAreaOprFast op;
    struct Case {
        const char* what;
        CGeArea a, b;
        int code;
    } cases[] = {
        {"apart", Rect(0, 0, 10, 10), Rect(20, 0, 30, 10), eAreaApart},
        {"touching", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), eAreaApart},
        {"overlapping", Rect(0, 0, 10, 10), Rect(5, 5, 15, 15), eAreaIntersect},
        {"inside", Circle(5, 5, 2), Rect(0, 0, 10, 10), eAreaInsideOther},
        {"contains, sharing a side", Rect(0, 0, 10, 10), Rect(0, 0, 5, 10), eAreaContains},
        {"same", Rect(0, 0, 10, 10), Rect(0, 0, 10, 10), eAreaSame},
    };
    for (const auto& c : cases) EXPECT_EQ(op.GetAreaRelation(c.a, c.b), c.code) << c.what;
    EXPECT_EQ(op.GetAreaRelation(CGeArea(), Rect(0, 0, 1, 1)), -1);
}

TEST(AreaBoolean, DrawingObjectsAndPolylines)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId a, b, line;
    auto* pa = new AcDbPolyline;
    auto* pb = new AcDbPolyline;
    const double ra[][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned int i = 0; i < 4; ++i) {
        pa->addVertexAt(i, AcGePoint2d(ra[i][0], ra[i][1]));
        pb->addVertexAt(i, AcGePoint2d(ra[i][0] + 60, ra[i][1] + 60));
    }
    pa->setClosed(true);
    pb->setClosed(true);
    ms->appendAcDbEntity(a, pa);
    ms->appendAcDbEntity(b, pb);
    auto* ln = new AcDbLine(P(0, 0), P(1, 1));
    ms->appendAcDbEntity(line, ln);
    CAreaOprFast op;
    std::vector<CGeArea> out;
    ASSERT_EQ(op.IntersectArea(pa, pb, out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].GetArea(), 1600.0, 1e-9);
    pa->close();
    pb->close();
    ln->close();
    ms->close();
    double area = 0.0;
    ASSERT_EQ(op.GetIntersectArea(a, b, area), 1);
    EXPECT_NEAR(area, 1600.0, 1e-9);
    EXPECT_EQ(op.GetAreaRelation(a, b), eAreaIntersect);
    EXPECT_EQ(op.GetAreaRelation(a, line), -1);
    EXPECT_EQ(op.GetAreaRelation(a, AcDbObjectId()), -1);
}

}  // namespace
