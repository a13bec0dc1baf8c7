// Wire mesh against slabs: the slabs a wall face meets, the parts of the
// face under each, and the strip along the slab's underside.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbExtents.h"
#include "PolylineFixture.h"
#include "WallNeighbourFixture.h"

namespace sfwallmeshslabs_test {
namespace {

using sfvalues::Bag;

void ExpectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const std::string& what, double tol = 1e-6)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

Bag WallBag(AcGePoint3d s, AcGePoint3d e, double ts, double te)
{
    return {{"Pt_StartPtOfZx", s}, {"Pt_EndPtOfZx", e}, {"d_BgOfStartPt", ts}, {"d_BgOfEndPt", te}};
}

Bag FlatSlab(double top, const char* thick)
{
    return {{"BANTYPE", 0}, {"TOPBG", top}, {"Width", CPropVariant(thick)}};
}

class SlabJointTest : public sfvalues::ValuesTest {};

// The sloped slab's underside above the origin: its top 3000 less 100
// across a slope of 1 in 10.
const double kSlopedP = 3000 - 100 * std::sqrt(1.01);

TEST_F(SlabJointTest, JointAlongTheUndersideOfAFlatSlab)
{
    // The part (0,0)-(4000,0) of a face of the wall whose centre line runs
    // 100 behind it; W 300, legs of 150.
    const AcGePoint3d s0(-1000, -100, 0), e0(5000, -100, 0);
    struct Case {
        const char* what;
        Bag wall, slab;
        int inside;
        bool record;
        AcGePoint3d start, end, leg1, leg2;
    } cases[] = {
        // Underside 2880 below the top 3000: along it, one leg down the
        // face, the other out under the slab.
        {"inside", WallBag(s0, e0, 3000, 3000), FlatSlab(3000, "120"), 1, true,
         {0, 0, 2880}, {4000, 0, 2880}, {0, 0, 2730}, {0, 150, 2880}},
        // Flush edge: the strip stays on the face, half above the joint.
        {"edge", WallBag(s0, e0, 3000, 3000), FlatSlab(3000, "120"), 0, true,
         {0, 0, 2880}, {4000, 0, 2880}, {0, 0, 2730}, {0, 0, 3030}},
        {"underside above the top", WallBag(s0, e0, 3000, 3000), FlatSlab(3200, "100"), 1, false, {}, {}, {}, {}},
        {"underside at the top", WallBag(s0, e0, 3000, 3000), FlatSlab(3120, "120"), 1, true,
         {0, 0, 3000}, {4000, 0, 3000}, {0, 0, 2850}, {0, 150, 3000}},
        // The top rises 2800 -> 3200 under the underside 3000: from the
        // crossing at x 2000.
        {"crossing", WallBag({0, -100, 0}, {4000, -100, 0}, 2800, 3200), FlatSlab(3120, "120"), 1, true,
         {2000, 0, 3000}, {4000, 0, 3000}, {2000, 0, 2850}, {2000, 150, 3000}},
        // Above the top at P, level with it at Q: no joint.
        {"above then level", WallBag({0, -100, 0}, {4000, -100, 0}, 2800, 3000), FlatSlab(3120, "120"), 1, false,
         {}, {}, {}, {}},
        // A slab of another kind (arched): its underside is not known.
        {"arched slab", WallBag(s0, e0, 3000, 3000), {{"BANTYPE", 2}, {"Width", CPropVariant("120")}}, 1, false,
         {}, {}, {}, {}},
        // Three points in an upright plane: no underside, no joint (not one
        // at the floor).
        {"upright sloped slab", WallBag(s0, e0, 3000, 3000),
         {{"BANTYPE", 1},
          {"Width", CPropVariant("100")},
          {"PTBASE1", AcGePoint3d(0, 0, 3000)},
          {"PTBASE2", AcGePoint3d(1000, 0, 3100)},
          {"PTBASE3", AcGePoint3d(0, 0, 3500)}},
         1, false, {}, {}, {}, {}},
        // No kind and no thickness: a flat slab of no thickness, its
        // underside at its top 3000, level with the wall's.
        {"absent kind and thickness", WallBag(s0, e0, 3000, 3000), {{"TOPBG", 3000.0}}, 1, true,
         {0, 0, 3000}, {4000, 0, 3000}, {0, 0, 2850}, {0, 150, 3000}},
        // Sloped through three points, rising 1 in 10 along x, 100 thick
        // across its slope (100.4988 upright): the underside lies below the
        // top 3000 at P and rises above it beyond x = 1004.988.
        {"sloped slab", WallBag(s0, e0, 3000, 3000),
         {{"BANTYPE", 1},
          {"Width", CPropVariant("100")},
          {"PTBASE1", AcGePoint3d(0, 0, 3000)},
          {"PTBASE2", AcGePoint3d(1000, 0, 3100)},
          {"PTBASE3", AcGePoint3d(0, 1000, 3000)}},
         1, true, {0, 0, kSlopedP}, {(3000 - kSlopedP) * 10, 0, 3000}, {0, 0, kSlopedP - 150},
         {0, 150, kSlopedP}},
    };
    for (const Case& c : cases) {
        auto wall = Entity(304, c.wall);
        auto slab = Entity(401, c.slab);
        TswPieceArray pieces;
        CCalAlgMethodWall::CreateTSWPieceOfBan(pieces, wall->GetPropW(), slab->GetPropW(), {0, 0, 0}, {4000, 0, 0},
                                               0.0, 300, c.inside);
        ASSERT_EQ(pieces.size(), c.record ? 1u : 0u) << c.what;
        if (!c.record) continue;
        ExpectPoint(pieces[0].ptStart, c.start, c.what);
        ExpectPoint(pieces[0].ptEnd, c.end, c.what);
        ExpectPoint(pieces[0].ptLeg1, c.leg1, c.what);
        ExpectPoint(pieces[0].ptLeg2, c.leg2, c.what);
        EXPECT_EQ(pieces[0].dBulge, 0.0) << c.what;
        EXPECT_EQ(pieces[0].dBulge1, 0.0) << c.what;
        EXPECT_EQ(pieces[0].dBulge2, 0.0) << c.what;
    }
}

TEST_F(SlabJointTest, CrossingOnAnArcTakesTheStretchsBulge)
{
    // The top z = 2800 + x / 10 meets the underside 3000 above x = 2000, the
    // middle of the arc (0,0)-(4000,0) of bulge 0.2, which dips to y -400.
    auto wall = Entity(304, WallBag({0, -100, 0}, {4000, -100, 0}, 2800, 3200));
    auto slab = Entity(401, FlatSlab(3120, "120"));
    const double half = std::tan(std::atan(0.2) / 2);
    TswPieceArray pieces;
    CCalAlgMethodWall::CreateTSWPieceOfBan(pieces, wall->GetPropW(), slab->GetPropW(), {0, 0, 0}, {4000, 0, 0},
                                           0.2, 300, 1);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoint(pieces[0].ptStart, {2000, -400, 3000}, "from the crossing", 1e-3);
    ExpectPoint(pieces[0].ptEnd, {4000, 0, 3000}, "to Q", 1e-3);
    EXPECT_NEAR(pieces[0].dBulge, half, 1e-6);

    // The top falling instead: from P to the crossing, the first half.
    auto falling = Entity(304, WallBag({0, -100, 0}, {4000, -100, 0}, 3200, 2800));
    pieces.clear();
    CCalAlgMethodWall::CreateTSWPieceOfBan(pieces, falling->GetPropW(), slab->GetPropW(), {0, 0, 0}, {4000, 0, 0},
                                           0.2, 300, 1);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoint(pieces[0].ptEnd, {2000, -400, 3000}, "to the crossing", 1e-3);
    EXPECT_NEAR(pieces[0].dBulge, half, 1e-6);
}

TEST_F(SlabJointTest, SlantedWallTakesItsHeightsAlongTheFace)
{
    // 30 degrees from the upright: the face line reaches 2880 at y 1662.77.
    const AcGeVector3d lean(0, 0.5, std::sqrt(3.0) / 2);
    auto left = sftest::Polyline({{-1000, 0, 0}, {5000, 0, 0}}, false);
    auto right = sftest::Polyline({{-1000, -200, 0}, {5000, -200, 0}}, false);
    struct Case {
        const char* what;
        Bag extra;
    } cases[] = {
        {"the wall's lean", {{"vctDir", lean}}},
        // P on the left edge line: the left face's lean.
        {"the left face's lean",
         {{"vctDir", AcGeVector3d(0, 0, 1)},
          {"vctLeft", lean},
          {"vctRight", AcGeVector3d(0, -0.5, std::sqrt(3.0) / 2)},
          {"LeftBxOfWall", CPropVariant(left.get())},
          {"RightBxOfWall", CPropVariant(right.get())}}},
    };
    for (const Case& c : cases) {
        Bag bag = WallBag({-1000, -100, 0}, {5000, -100, 0}, 3000, 3000);
        bag.emplace_back("n_nIsXQiang", 1);
        bag.insert(bag.end(), c.extra.begin(), c.extra.end());
        auto wall = Entity(304, bag);
        auto slab = Entity(401, FlatSlab(3000, "120"));
        TswPieceArray pieces;
        CCalAlgMethodWall::CreateTSWPieceOfBan_XQiang(pieces, wall->GetPropW(), slab->GetPropW(), {0, 0, 0},
                                                      {4000, 0, 0}, 0.0, 300, 1);
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        ExpectPoint(pieces[0].ptStart, {0, 1662.77, 2880}, c.what, 0.01);
        ExpectPoint(pieces[0].ptEnd, {4000, 1662.77, 2880}, c.what, 0.01);
        // The first leg runs down the face.
        ExpectPoint(pieces[0].ptLeg1, pieces[0].ptStart - lean * 150.0, c.what, 1e-6);
    }

    // A face direction without rise reaches no height: taken as upright,
    // the strip along the underside 2880 (not at the floor).
    Bag level = WallBag({-1000, -100, 0}, {5000, -100, 0}, 3000, 3000);
    level.emplace_back("n_nIsXQiang", 1);
    level.emplace_back("vctDir", AcGeVector3d(0, 1, 0));
    auto wall = Entity(304, level);
    auto slab = Entity(401, FlatSlab(3000, "120"));
    TswPieceArray pieces;
    CCalAlgMethodWall::CreateTSWPieceOfBan_XQiang(pieces, wall->GetPropW(), slab->GetPropW(), {0, 0, 0},
                                                  {4000, 0, 0}, 0.0, 300, 1);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoint(pieces[0].ptStart, {0, 0, 2880}, "level face: start");
    ExpectPoint(pieces[0].ptEnd, {4000, 0, 2880}, "level face: end");
    ExpectPoint(pieces[0].ptLeg1, {0, 0, 2730}, "level face: down the wall");
    ExpectPoint(pieces[0].ptLeg2, {0, 150, 2880}, "level face: out under the slab");
}

class SlabSearchTest : public sftest::WallNeighbourTest {
protected:
    // The wall (0,0)-(6000,0), 240 thick, 0-3000, its face y = 120.
    CCalEntity* Wall(int solids = 1)
    {
        std::vector<AcDbEntity*> body;
        for (int i = 0; i < solids; ++i) body.push_back(sftest::Box(0, -120, 0, 6000, 240, 3000));
        CCalEntity* w = Add(304, WallBag({0, 0, 0}, {6000, 0, 0}, 3000, 3000), body);
        Outline(w, 0, -120, 6000, 120);
        return w;
    }
    // A flat slab over the plan box, its solid at the given bottom.
    CCalEntity* Slab(double x0, double y0, double x1, double y1, double bottom)
    {
        CCalEntity* s = Add(401, FlatSlab(bottom + 120, "120"),
                            {sftest::Box(x0, y0, bottom, x1 - x0, y1 - y0, 120)});
        Outline(s, x0, y0, x1, y1);
        return s;
    }
    static TswPieceArray Search(CCalEntity* w, const std::vector<CCalEntity*>& slabs)
    {
        TswPieceArray pieces;
        CCalAlgMethodWall::CreateTSWPiecesOfBan(pieces, w, w->GetPropW(), slabs, {0, 120, 0}, {6000, 120, 0}, 0.0,
                                                50, 300);
        return pieces;
    }
};

TEST_F(SlabSearchTest, SlabRestingOnTheTopIsFoundAndStaysPut)
{
    CCalEntity* w = Wall();
    CCalEntity* resting = Slab(-1000, -1000, 7000, 1000, 3000);
    CCalEntity* lifted = Slab(-1000, -1000, 7000, 1000, 3000.05);
    AcDbExtents before;
    CEntityFactory::Instance()->GetExtents(resting->GetModelView()->GetSolidEntity().front(), before);

    const TswPieceArray found = Search(w, {resting});
    ASSERT_EQ(found.size(), 1u);
    ExpectPoint(found[0].ptStart, {0, 120, 3000}, "along the top");
    ExpectPoint(found[0].ptLeg2, {0, 270, 3000}, "out under the slab");
    AcDbExtents after;
    CEntityFactory::Instance()->GetExtents(resting->GetModelView()->GetSolidEntity().front(), after);
    ExpectPoint(after.minPoint(), before.minPoint(), "solid put back");
    ExpectPoint(after.maxPoint(), before.maxPoint(), "solid put back");

    EXPECT_TRUE(Search(w, {lifted}).empty());
    EXPECT_TRUE(Search(w, {}).empty());
    EXPECT_TRUE(Search(Wall(2), {resting}).empty());
}

TEST_F(SlabSearchTest, PartsUnderEachSlabInListOrder)
{
    CCalEntity* w = Wall();
    // Covering the face: one part, inside.
    const TswPieceArray covered = Search(w, {Slab(-1000, -1000, 7000, 1000, 2880)});
    ASSERT_EQ(covered.size(), 1u);
    ExpectPoint(covered[0].ptEnd, {6000, 120, 2880}, "whole face");
    ExpectPoint(covered[0].ptLeg2, {0, 270, 2880}, "inside");

    // Its edge along the face (the solid still overlapping the wall): flag
    // 0, the second leg up the face.
    CCalEntity* edge = Add(401, FlatSlab(3000, "120"), {sftest::Box(-1000, -1000, 2880, 8000, 2000, 120)});
    Outline(edge, -1000, 120, 7000, 1000);
    const TswPieceArray flush = Search(w, {edge});
    ASSERT_EQ(flush.size(), 1u);
    ExpectPoint(flush[0].ptLeg2, {0, 120, 3030}, "edge");

    // Two slabs over the two halves, the farther one listed first; a slab
    // over x -1000..2000 keeps only the part under it.
    CCalEntity* right = Slab(3000, -1000, 7000, 1000, 2880);
    CCalEntity* left = Slab(-1000, -1000, 3000, 1000, 2880);
    const TswPieceArray two = Search(w, {right, left});
    ASSERT_EQ(two.size(), 2u);
    ExpectPoint(two[0].ptStart, {3000, 120, 2880}, "first listed");
    ExpectPoint(two[1].ptStart, {0, 120, 2880}, "second listed");
    const TswPieceArray part = Search(w, {Slab(-1000, -1000, 2000, 1000, 2880)});
    ASSERT_EQ(part.size(), 1u);
    ExpectPoint(part[0].ptStart, {0, 120, 2880}, "part start");
    ExpectPoint(part[0].ptEnd, {2000, 120, 2880}, "part end");
}

}  // namespace
}  // namespace sfwallmeshslabs_test
