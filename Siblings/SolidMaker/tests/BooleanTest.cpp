// Booleans: results, the null and empty operand rules, consumption of the
// second operand, interference with a tolerance, and sheets.
#include "SolidTestUtil.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "Host/KernelBreak.h"
#include "SolidMaker/BrepWalk.h"

namespace {

using namespace soltest;

TEST(Boolean, ResultsReplaceTheFirstOperand) {
  struct {
    int type;
    double volume;
  } table[] = {
      {CEntityFactory::kUnion, 2e6 - 2.5e5}, {CEntityFactory::kSubtract, 7.5e5}, {CEntityFactory::kIntersect, 2.5e5}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.type);
    AcDbEntity* a = box(0, 0, 0, 100, 100, 100);
    AcDbEntity* first = a;
    a->setColorIndex(3);
    AcDbEntity* b = box(50, 50, 0, 100, 100, 100);
    ASSERT_EQ(factory()->booleanOper(c.type, a, b, 0, 0.01), 1);
    EXPECT_EQ(a, first) << "the first operand keeps its object";
    EXPECT_EQ(a->colorIndex(), 3);
    EXPECT_EQ(b, nullptr);
    EXPECT_NEAR(massOf(a).volume, c.volume, 1e-6);
    delete a;
  }
}

// A stop asked for while a run's cut is made ends the modeller's call as a
// failure, the first operand unchanged: booleanOper, several tools in one
// call and the interference test alike. Once the run's check is gone the
// same cut is made.
TEST(Boolean, AStopOfTheRunEndsTheModellersCallAsAFailure) {
  int asked = 0;
  auto cut = [](const char* how) {
    SCOPED_TRACE(how);
    AcDbEntity* a = box(0, 0, 0, 100, 100, 100);
    AcDbEntity* b = box(50, 50, 0, 100, 100, 100);
    int made = 0;
    if (std::string(how) == "one tool") {
      made = factory()->booleanOper(CEntityFactory::kSubtract, a, b, 1, 0.01);
    } else if (std::string(how) == "several tools") {
      std::vector<AcDbEntity*> tools{b};
      made = factory()->booleanOperMany(CEntityFactory::kSubtract, a, tools, 1, 0.01);
    } else {
      made = factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, a, b, 1, 0.01);
    }
    const double volume = massOf(a).volume;
    delete a;
    delete b;
    return made ? volume : -1.0;
  };
  for (const char* how : {"one tool", "several tools", "interfering"}) {
    {
      kernelbreak::Scope stop([&asked] { return ++asked, true; });
      EXPECT_EQ(cut(how), -1.0) << how;
    }
    EXPECT_NEAR(cut(how), 7.5e5, 1e-6) << how;
  }
  EXPECT_GT(asked, 0);
  {
    kernelbreak::Scope goOn([] { return false; });
    EXPECT_NEAR(cut("one tool"), 7.5e5, 1e-6);
  }
}

TEST(Boolean, NullAndEmptyOperands) {
  const int before = CEntityFactory::GetEntNum();
  {
    // An emptied first operand becomes null.
    AcDbEntity* a = box(0, 0, 0, 10, 10, 10);
    AcDbEntity* b = box(-5, -5, -5, 30, 30, 30);
    EXPECT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, a, b, 0), 1);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
  }
  {
    // Union into null yields the second: handed over with keep 0.
    AcDbEntity* a = nullptr;
    AcDbEntity* b = box(0, 0, 0, 10, 10, 10);
    AcDbEntity* second = b;
    EXPECT_EQ(factory()->booleanOper(CEntityFactory::kUnion, a, b, 0), 1);
    EXPECT_EQ(a, second);
    EXPECT_EQ(b, nullptr);
    delete a;
  }
  {
    // ... and copied with keep 1.
    AcDbEntity* a = nullptr;
    Body b(box(0, 0, 0, 10, 10, 10));
    AcDbEntity* bp = b.get();
    EXPECT_EQ(factory()->booleanOper(CEntityFactory::kUnion, a, bp, 1), 1);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b.get());
    EXPECT_EQ(bp, b.get());
    EXPECT_NEAR(massOf(a).volume, 1000, 1e-9);
    delete a;
  }
  {
    // A null second leaves the first in a union or subtraction; an
    // intersection with it is empty.
    for (int type : {CEntityFactory::kUnion, CEntityFactory::kSubtract, CEntityFactory::kIntersect}) {
      AcDbEntity* a = box(0, 0, 0, 10, 10, 10);
      AcDbEntity* b = nullptr;
      EXPECT_EQ(factory()->booleanOper(type, a, b, 0), 1);
      if (type == CEntityFactory::kIntersect) {
        EXPECT_EQ(a, nullptr);
      } else {
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(massOf(a).volume, 1000, 1e-9);
      }
      delete a;
    }
  }
  {
    // An empty (null-shape) second counts as null and is still consumed.
    AcDbEntity* a = box(0, 0, 0, 10, 10, 10);
    AcDbEntity* b = box(0, 0, 0, 1, 1, 1);
    static_cast<AcDb3dSolid*>(b)->setNull();
    EXPECT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, a, b, 0), 1);
    EXPECT_EQ(b, nullptr);
    EXPECT_NEAR(massOf(a).volume, 1000, 1e-9);
    delete a;
  }
  EXPECT_EQ(CEntityFactory::GetEntNum(), before) << "every body was freed exactly once";
}

TEST(Boolean, KeepZeroConsumesTheSecondOnEveryReturn) {
  const int before = CEntityFactory::GetEntNum();
  AcDbEntity* a = box(0, 0, 0, 10, 10, 10);
  AcDbEntity* b = box(5, 0, 0, 10, 10, 10);
  EXPECT_EQ(factory()->booleanOper(7, a, b, 0), 0) << "unknown type";
  EXPECT_EQ(b, nullptr);
  AcDbPolyline notABody;
  AcDbEntity* pl = &notABody;
  b = box(5, 0, 0, 10, 10, 10);
  EXPECT_EQ(factory()->booleanOper(CEntityFactory::kUnion, pl, b, 0), 0) << "first operand is no body";
  EXPECT_EQ(b, nullptr);
  // The same object twice is refused and nothing is consumed.
  AcDbEntity* same = a;
  EXPECT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, a, same, 0), 0);
  EXPECT_EQ(same, a);
  EXPECT_NEAR(massOf(a).volume, 1000, 1e-9);
  delete a;
  EXPECT_EQ(CEntityFactory::GetEntNum(), before);
}

TEST(Boolean, InterferenceAtTheTolerance) {
  Body a(box(0, 0, 0, 100, 100, 100));
  struct {
    double x;
    int interferes;
  } table[] = {{100, 0}, {100.005, 0}, {99.995, 0}, {99.98, 1}, {50, 1}, {300, 0}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.x);
    Body b(box(c.x, 0, 0, 100, 100, 100));
    EXPECT_EQ(factory()->checkInterference(a.get(), b.get(), 0.01) != 0, c.interferes != 0);
    EXPECT_EQ(factory()->checkInterference(b.get(), a.get(), 0.01) != 0, c.interferes != 0);
  }
  // A thicker tolerance lets a deeper overlap pass.
  Body b(box(99.5, 0, 0, 100, 100, 100));
  EXPECT_NE(factory()->checkInterference(a.get(), b.get(), 0.01), 0);
  EXPECT_EQ(factory()->checkInterference(a.get(), b.get(), 1.0), 0);
  EXPECT_EQ(factory()->checkInterference(a.get(), nullptr, 0.01), 0);
}

// A slab 0.03 thick overlapped 0.02 deep by a narrower beam whose top lies
// 0.01 under the slab's top: faces that close merge at the fuzzy value and
// the common part vanishes there, yet the overlap is twice the tolerance.
TEST(Boolean, InterferenceOfAThinSlabOverlappedNearItsFarFace) {
  Body slab(box(0, 0, 2800 - 0.03, 4000, 5000, 0.03));
  struct {
    double top;
    int interferes;
  } table[] = {{2799.975, 0}, {2799.985, 1}, {2799.99, 1}, {2799.995, 1}, {2800, 1}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.top);
    Body b(box(0, 2380, 2300, 4000, 240, c.top - 0.03 - 2300));
    b.get()->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 0.03)));
    EXPECT_EQ(factory()->checkInterference(slab.get(), b.get(), 0.01) != 0, c.interferes != 0);
    EXPECT_EQ(factory()->checkInterference(b.get(), slab.get(), 0.01) != 0, c.interferes != 0);
  }
}

// A body tested where it stands, each time it has moved: apart, into the
// other, beside it and back in.
TEST(Boolean, InterferenceFollowsABodyAsItMoves) {
  Body a(box(0, 0, 0, 100, 100, 100)), b(box(1000, 0, 0, 100, 100, 100));
  const struct {
    double dx;
    int interferes;
  } moves[] = {{0, 0}, {-950, 1}, {50, 0}, {-50, 1}, {950, 0}, {-950, 1}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.dx);
    ASSERT_EQ(b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(m.dx, 0, 0))), Acad::eOk);
    EXPECT_EQ(factory()->checkInterference(a.get(), b.get(), 0.01), m.interferes);
    std::vector<int> got;
    AcDbEntity* cut = factory()->clone(a.get());
    EXPECT_EQ(factory()->subtractInterfering(cut, {b.get()}, got, 0.01), 1);
    EXPECT_EQ(got, std::vector<int>{m.interferes});
    delete cut;
  }
}

TEST(Boolean, SubtractOnlyWhereTheyInterfere) {
  AcDbEntity* a = box(0, 0, 0, 100, 100, 100);
  AcDbEntity* touching = box(100, 0, 0, 100, 100, 100);
  AcDbEntity* keepTouching = touching;
  EXPECT_EQ(factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, a, touching, 0, 0.01), 0);
  EXPECT_EQ(touching, keepTouching) << "nothing applied, nothing consumed";
  AcDbEntity* overlap = box(80, 0, 0, 100, 100, 100);
  AcDbEntity* keepOverlap = overlap;
  EXPECT_EQ(factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, a, overlap, 1, 0.01), 1);
  EXPECT_EQ(overlap, keepOverlap);
  EXPECT_NEAR(massOf(a).volume, 8e5, 1e-6);
  EXPECT_NEAR(massOf(overlap).volume, 1e6, 1e-6);
  delete a;
  delete touching;
  delete overlap;
}

TEST(Boolean, OneCallWithManyToolsEqualsRepeatedCuts) {
  AcDbEntity* wall = box(0, 0, 0, 6000, 240, 3000);
  AcDbEntity* single = factory()->clone(wall);
  std::vector<AcDbEntity*> openings;
  for (int i = 0; i < 3; ++i) openings.push_back(box(500 + 1800.0 * i, -10, 900, 1000, 260, 1200));
  for (AcDbEntity* o : openings) {
    AcDbEntity* tool = factory()->clone(o);
    ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, single, tool, 0), 1);
  }
  ASSERT_EQ(factory()->booleanOperMany(CEntityFactory::kSubtract, wall, openings, 0), 1);
  for (AcDbEntity* o : openings) EXPECT_EQ(o, nullptr);
  const double expected = 6000.0 * 240 * 3000 - 3 * 1000.0 * 240 * 1200;
  EXPECT_NEAR(massOf(wall).volume, expected, 1e-3);
  EXPECT_NEAR(massOf(single).volume, expected, 1e-3);
  EXPECT_NEAR(massOf(wall).area, massOf(single).area, 1e-3);
  // Collinear beams united in one call make one beam.
  AcDbEntity* beam = nullptr;
  std::vector<AcDbEntity*> beams;
  for (int i = 0; i < 4; ++i) beams.push_back(box(3000.0 * i, 0, 0, 3000, 300, 600));
  ASSERT_EQ(factory()->booleanOperMany(CEntityFactory::kUnion, beam, beams, 0), 1);
  EXPECT_NEAR(massOf(beam).area, 2 * (12000.0 * 300 + 12000.0 * 600 + 300.0 * 600), 1e-3);
  EXPECT_EQ(factory()->booleanOperMany(CEntityFactory::kIntersect, beam, beams, 0), 0);
  delete wall;
  delete single;
  delete beam;
}

// The faces and the coedges of a body's boundary.
std::pair<std::size_t, std::size_t> facesAndCoedges(const AcDbEntity* body) {
  std::vector<CBrepLump> lumps;
  EXPECT_EQ(CBrepWalk::Walk(body, lumps), 1);
  std::size_t faces = 0, coedges = 0;
  for (const CBrepLump& lump : lumps)
    for (const CBrepShell& shell : lump.shells)
      for (const CBrepFace& face : shell.faces) {
        ++faces;
        for (const CBrepLoop& loop : face.loops) coedges += loop.coedges.size();
      }
  return {faces, coedges};
}

// A result comes back with the faces that lie on one plane merged, and the
// edges that run on one line: also where only the faces (a cube of two
// wedges, its top and bottom split across a diagonal) or only the edges (a
// cut whose tool touches an edge of the body, splitting it) need it. Where
// nothing lies on one plane or line the result keeps its faces and edges.
TEST(Boolean, ResultsMergeFacesOnOnePlaneAndEdgesOnOneLine) {
  auto wedge = [](const AcGePoint3dArray& corners) {
    return factory()->extrude(corners, zeros(3), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                              AcGeVector3d(0, 0, 100), 1.0, 0.0);
  };
  const struct {
    const char* name;
    int type;
    std::function<AcDbEntity*()> a, b;
    double volume;
    std::size_t faces, coedges;
  } table[] = {
      {"two boxes side by side", CEntityFactory::kUnion, [] { return box(0, 0, 0, 100, 100, 100); },
       [] { return box(100, 0, 0, 100, 100, 100); }, 2e6, 6, 24},
      {"two wedges into a cube", CEntityFactory::kUnion,
       [&] { return wedge({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0)}); },
       [&] { return wedge({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 100, 0), AcGePoint3d(0, 100, 0)}); }, 1e6, 6, 24},
      {"a tool touching an edge", CEntityFactory::kSubtract, [] { return box(0, 0, 0, 100, 100, 100); },
       [] { return box(40, -10, -10, 20, 10, 10); }, 1e6, 6, 24},
      {"a notch in an edge", CEntityFactory::kSubtract, [] { return box(0, 0, 0, 100, 100, 100); },
       [] { return box(40, -10, -10, 20, 20, 20); }, 1e6 - 20 * 10 * 10, 10, 48},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    AcDbEntity* a = c.a();
    AcDbEntity* b = c.b();
    ASSERT_EQ(factory()->booleanOper(c.type, a, b, 0, 0.01), 1);
    Body owned(a);
    EXPECT_NEAR(massOf(a).volume, c.volume, 1e-6);
    EXPECT_EQ(facesAndCoedges(a), std::make_pair(c.faces, c.coedges));
  }
}

// Solids apart by more than the fuzzy value unite into a body holding each
// as it was; solids touching, or apart by less than it, fuse into one. An
// earlier union of solids apart, united with one overlapping a member of
// it, fuses that member only.
TEST(Boolean, UnionOfSolidsApartKeepsEachWithinTheFuzzyValueFuses) {
  constexpr double kFace = 100.0 * 100, kCube = 100.0 * kFace;
  // Fused across a gap within the fuzzy value, the gap is filled.
  struct {
    double gap;
    double volume, area;
  } table[] = {{0.0, 2 * kCube, 10 * kFace},
               {0.005, 2 * kCube + 0.005 * kFace, 10 * kFace + 4 * 100 * 0.005},
               {0.03, 2 * kCube, 12 * kFace},
               {50.0, 2 * kCube, 12 * kFace}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.gap);
    for (bool many : {false, true}) {
      SCOPED_TRACE(many ? "one call" : "two operands");
      AcDbEntity* a = box(0, 0, 0, 100, 100, 100);
      AcDbEntity* b = box(100 + c.gap, 0, 0, 100, 100, 100);
      if (many) {
        std::vector<AcDbEntity*> tools{b};
        ASSERT_EQ(factory()->booleanOperMany(CEntityFactory::kUnion, a, tools, 0, 0.01), 1);
      } else {
        ASSERT_EQ(factory()->booleanOper(CEntityFactory::kUnion, a, b, 0, 0.01), 1);
      }
      const Mass m = massOf(a);
      EXPECT_NEAR(m.volume, c.volume, 1e-3);
      EXPECT_NEAR(m.area, c.area, 1e-3);
      delete a;
    }
  }
  // Boxes and a cylinder apart, united in one call.
  AcDbEntity* row = box(0, 0, 0, 100, 100, 100);
  std::vector<AcDbEntity*> others{box(200, 0, 0, 100, 100, 100),
                                  factory()->createCone(AcGePoint3d(450, 50, 0), AcGePoint3d(450, 50, 100), 50, 50)};
  ASSERT_EQ(factory()->booleanOperMany(CEntityFactory::kUnion, row, others, 0, 0.01), 1);
  const double disc = kPi * 50 * 50;
  EXPECT_NEAR(massOf(row).volume, 2 * kCube + 100 * disc, 1e-3);
  EXPECT_NEAR(massOf(row).area, 12 * kFace + 2 * disc + 100 * 2 * kPi * 50, 1e-3);
  // A third box overlapping the second by half: the two fuse.
  AcDbEntity* third = box(250, 0, 0, 100, 100, 100);
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kUnion, row, third, 0, 0.01), 1);
  EXPECT_NEAR(massOf(row).volume, 2.5 * kCube + 100 * disc, 1e-3);
  EXPECT_NEAR(massOf(row).area, 6 * kFace + (4 * 150.0 * 100 + 2 * kFace) + 2 * disc + 100 * 2 * kPi * 50, 1e-3);
  delete row;
}

TEST(Boolean, Sheets) {
  // Overlapping coplanar faces unite into their union's area.
  AcDbEntity* f = factory()->CreateFaceBody(rect(0, 0, 100, 100), zeros(4), AcGeVector3d(0, 0, 1));
  AcDbEntity* g = factory()->CreateFaceBody(rect(50, 0, 150, 100), zeros(4), AcGeVector3d(0, 0, 1));
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kUnion, f, g, 0, 0.000001), 1);
  EXPECT_NEAR(massOf(f).area, 2 * 1.5e4, 1e-6);
  // A solid removes the sheet's part inside it; a sheet takes nothing from
  // a solid.
  AcDbEntity* cutter = box(-10, -10, -10, 60, 120, 20);
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, f, cutter, 0), 1);
  EXPECT_NEAR(massOf(f).area, 2 * 1e4, 1e-6);
  AcDbEntity* solid = box(0, 0, -50, 100, 100, 100);
  AcDbEntity* sheet = factory()->clone(f);
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, solid, sheet, 0), 1);
  EXPECT_NEAR(massOf(solid).volume, 1e6, 1e-6);
  // A sheet inside a solid interferes; one beside it does not.
  EXPECT_NE(factory()->checkInterference(f, solid), 0);
  Body beside(factory()->CreateFaceBody(rect(300, 0, 400, 100), zeros(4), AcGeVector3d(0, 0, 1)));
  EXPECT_EQ(factory()->checkInterference(beside.get(), solid), 0);
  // A sheet lying on a solid's face counts as inside it: it interferes, and
  // subtracting the solid removes it.
  AcDbEntity* lid = factory()->CreateFaceBody(rect(0, 0, 100, 100, 50), zeros(4), AcGeVector3d(0, 0, 1));
  EXPECT_NE(factory()->checkInterference(lid, solid), 0);
  AcDbEntity* cover = factory()->clone(solid);
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, lid, cover, 0), 1);
  EXPECT_EQ(lid, nullptr);
  // A solid and a sheet unite into one body holding both.
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kUnion, solid, f, 0), 1);
  Mass m = massOf(solid);
  EXPECT_NEAR(m.volume, 1e6, 1e-6);
  EXPECT_NEAR(m.area, 6e4 + 2 * 1e4, 1e-6);
  delete solid;
}

}  // namespace

namespace {

TEST(Boolean, ACutWhoseToolReachesJustPastAFaceRemovesItsPart) {
  // A finish layer 20 thick; a prism from just below its bottom face to 10
  // above it: within twice the fuzzy value (0.01) of that face, the
  // modeller left the layer whole and answered success, but it is a cut of
  // 200 x 200 x 10 all the same. Within the fuzzy value itself the faces
  // count as one (the volume then differs by at most that sliver).
  for (double below : {0.001, 0.015, 0.019, 0.5}) {
    SCOPED_TRACE(below);
    AcDbEntity* a = soltest::box(0, 0, 0, 1000, 1000, 20);
    AcDbEntity* b = soltest::box(200, 200, -below, 200, 200, 10 + below);
    ASSERT_EQ(soltest::factory()->booleanOper(CEntityFactory::kSubtract, a, b, 0, 0.01), 1);
    EXPECT_NEAR(soltest::massOf(a).volume, 1000.0 * 1000 * 20 - 200.0 * 200 * 10, 200.0 * 200 * 0.01);
    delete a;
  }
}

}  // namespace

namespace {

using namespace soltest;

// Each tool tested and, when it interferes, subtracted in turn: the flags
// and the body that subtractInterfering and checkInterference_booleanOper
// must give.
std::vector<int> oneCutPerTool(AcDbEntity*& a, const std::vector<AcDbEntity*>& tools,
                               std::vector<CEntityFactory::Taken>* taken = nullptr) {
  std::vector<int> flags;
  for (AcDbEntity* t : tools) {
    AcDbEntity* kept = t;
    double v0 = 0, a0 = 0, v1 = 0, a1 = 0;
    factory()->getMassProp(a, v0, a0);  // zeros once a is emptied
    const int hit = factory()->checkInterference(a, t, 0.01) &&
                    factory()->booleanOper(CEntityFactory::kSubtract, a, kept, 1, 0.01);
    flags.push_back(hit);
    factory()->getMassProp(a, v1, a1);
    if (taken) taken->push_back({v0 - v1, a0 - a1});
  }
  return flags;
}

// subtractInterfering of the tools from a copy of `body`, and
// checkInterference_booleanOper tool by tool on another, against one cut per
// tool: the same flags (returned), the same volume and area, and what each
// tool took.
std::vector<int> expectAsOneCutPerTool(const AcDbEntity* body, const std::vector<AcDbEntity*>& tools,
                                       double rel = 1e-9) {
  AcDbEntity* e = factory()->clone(body);
  AcDbEntity* c = factory()->clone(body);
  AcDbEntity* one = factory()->clone(body);
  std::vector<CEntityFactory::Taken> each;
  const std::vector<int> flags = oneCutPerTool(e, tools, &each);
  std::vector<int> got;
  std::vector<CEntityFactory::Taken> taken;
  EXPECT_EQ(factory()->subtractInterfering(c, tools, got, 0.01, &taken), 1);
  EXPECT_EQ(got, flags);
  // What each tool took, as the cuts one after another took it.
  EXPECT_EQ(taken.size(), tools.size());
  const Mass whole = massOf(body);
  for (std::size_t k = 0; k < std::min(taken.size(), tools.size()); ++k) {
    EXPECT_NEAR(taken[k].volume, each[k].volume, rel * whole.volume) << k;
    EXPECT_NEAR(taken[k].area, each[k].area, rel * whole.area) << k;
  }
  for (std::size_t k = 0; k < tools.size(); ++k) {
    AcDbEntity* kept = tools[k];
    EXPECT_EQ(factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, one, kept, 1, 0.01), flags[k]) << k;
  }
  for (const AcDbEntity* b : {c, one}) {
    EXPECT_NEAR(massOf(b).volume, massOf(e).volume, rel * massOf(e).volume);
    EXPECT_NEAR(massOf(b).area, massOf(e).area, rel * massOf(e).area);
  }
  delete e;
  delete c;
  delete one;
  return flags;
}

// The cut stores curves of each operand's edges on the other's planes (a
// door flush with the wall's faces and floor) only in copies of them: the
// wall's shape as it was and the door, another wall's neighbour too, keep
// none.
TEST(Boolean, ACutLeavesItsOperandsAsTheyWere) {
  Body wall(box(0, 0, 0, 6000, 240, 3000)), door(box(1000, 0, 0, 900, 240, 2100));
  const TopoDS_Shape before = AcDb3dSolid::cast(wall.get())->shape();
  const TopoDS_Shape tool = AcDb3dSolid::cast(door.get())->shape();
  AcDbEntity* cut = wall.release();
  std::vector<int> got;
  ASSERT_EQ(factory()->subtractInterfering(cut, {door.get()}, got, 0.01), 1);
  wall.reset(cut);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_NEAR(massOf(wall.get()).volume, 6000.0 * 240 * 3000 - 900.0 * 240 * 2100, 1e-3);
  // Curves stored on an edge for a face of the other shape.
  const auto stored = [](const TopoDS_Shape& edges, const TopoDS_Shape& faces) {
    int n = 0;
    for (TopExp_Explorer e(edges, TopAbs_EDGE); e.More(); e.Next())
      for (TopExp_Explorer f(faces, TopAbs_FACE); f.More(); f.Next()) {
        double first = 0, last = 0;
        Standard_Boolean kept = Standard_False;
        BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), TopoDS::Face(f.Current()), first, last, &kept);
        n += kept ? 1 : 0;
      }
    return n;
  };
  EXPECT_EQ(stored(tool, before), 0);
  EXPECT_EQ(stored(before, tool), 0);
}

TEST(Boolean, SubtractInterferingEqualsOneCutPerTool) {
  // A wall with an opening through it, a finish touching it, a neighbour
  // far off, a crossing wall, a second wall over the same crossing part
  // (nothing left to take after the first), a column half covering the
  // crossing wall's part, a tool within the fuzzy value of a face, a null
  // entry and a sheet lying in the wall.
  std::vector<AcDbEntity*> tools = {
      box(1000, -10, 0, 900, 260, 2100),   box(0, 240, 0, 6000, 20, 2400),      box(9000, 0, 0, 100, 100, 100),
      box(5900, -100, 0, 240, 440, 3000),  box(5900, -100, 0, 240, 440, 3000),  box(5800, -50, 0, 200, 100, 3000),
      box(3000, 239.995, 0, 100, 50, 3000), nullptr,
      factory()->CreateFaceBody(rect(100, 120, 200, 120.5), zeros(4), AcGeVector3d(0, 0, 1))};
  // The same without the sheet: the solids go in one call.
  for (bool withSheet : {false, true}) {
    SCOPED_TRACE(withSheet);
    std::vector<AcDbEntity*> used(tools.begin(), tools.end() - (withSheet ? 0 : 1));
    Body wall(box(0, 0, 0, 6000, 240, 3000));
    expectAsOneCutPerTool(wall.get(), used, 1e-6);
  }
  // A tool that takes a whole piece the tools before it cut off leaves none
  // of its faces: it takes part all the same, and what it took is its.
  {
    Body wall(box(0, 0, 0, 6000, 240, 3000)), through(box(200, -10, 0, 400, 260, 3000)),
        end(box(-200, -80, 0, 400, 400, 3000));
    EXPECT_EQ(expectAsOneCutPerTool(wall.get(), {through.get(), end.get()}), (std::vector<int>{1, 1}));
  }
  // The tools are left as they were.
  EXPECT_NEAR(massOf(tools[0]).volume, 900.0 * 260 * 2100, 1e-3);
  // A tool that takes everything empties the body as the single cut does.
  AcDbEntity* small = box(1100, 10, 10, 10, 10, 10);
  std::vector<int> got;
  EXPECT_EQ(factory()->subtractInterfering(small, {tools[3], tools[0]}, got, 0.01), 1);
  EXPECT_EQ(got, (std::vector<int>{0, 1}));
  EXPECT_EQ(small, nullptr);
  // A sheet loses its part inside the tools, as one cut per tool takes it.
  AcDbEntity* face = factory()->CreateFaceBody(rect(0, 0, 6000, 3000), zeros(4), AcGeVector3d(0, 1, 0));
  AcDbEntity* faceByOne = factory()->clone(face);
  const std::vector<int> faceFlags = oneCutPerTool(faceByOne, {tools[0], tools[2]});
  EXPECT_EQ(faceFlags, (std::vector<int>{1, 0}));
  EXPECT_EQ(factory()->subtractInterfering(face, {tools[0], tools[2]}, got, 0.01), 1);
  EXPECT_EQ(got, faceFlags);
  EXPECT_NEAR(massOf(face).area, massOf(faceByOne).area, 1e-3);
  delete face;
  delete faceByOne;
  // No body, no tools.
  AcDbEntity* none = nullptr;
  EXPECT_EQ(factory()->subtractInterfering(none, tools, got, 0.01), 1);
  EXPECT_EQ(got, std::vector<int>(tools.size(), 0));
  for (AcDbEntity* t : tools) delete t;
}

TEST(Boolean, SubtractInterferingAtTheTolerance) {
  // Tools reaching into a layer by about the tolerance, alone and together
  // with an opening elsewhere: the same tools taken, the same body left.
  for (double depth : {0.004, 0.009, 0.011, 0.015, 0.019, 0.021, 0.5}) {
    SCOPED_TRACE(depth);
    Body tool(box(200, 200, 20 - depth, 200, 200, 10)), opening(box(600, 600, -5, 100, 100, 30));
    Body layer(box(0, 0, 0, 1000, 1000, 20));
    expectAsOneCutPerTool(layer.get(), {tool.get()});
    expectAsOneCutPerTool(layer.get(), {tool.get(), opening.get()});
  }
}

TEST(Boolean, SubtractInterferingRefusesASelfIntersectingToolAndCutsTheOthers) {
  // A prism on a bow-tie outline: its side faces cross each other.
  const AcGePoint3dArray bow = {AcGePoint3d(0, 0, 0), AcGePoint3d(500, 300, 0), AcGePoint3d(500, 0, 0),
                                AcGePoint3d(0, 300, 0)};
  Body bad(factory()->extrude(bow, zeros(4), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 3000)));
  ASSERT_NE(bad, nullptr);
  Body door(box(1000, -10, 0, 900, 260, 2100)), window(box(3500, -10, 900, 1500, 260, 1500));
  AcDbEntity* wall = box(0, 0, 0, 6000, 240, 3000);
  std::vector<int> got;
  EXPECT_EQ(factory()->subtractInterfering(wall, {door.get(), bad.get(), window.get()}, got, 0.01), 0);
  EXPECT_EQ(got, (std::vector<int>{1, -1, 1}));
  EXPECT_NEAR(massOf(wall).volume, 6000.0 * 240 * 3000 - 900.0 * 240 * 2100 - 1500.0 * 240 * 1500, 1e-3);
  delete wall;
  // The same behind a sheet, which sends every tool one by one.
  Body sheet(factory()->CreateFaceBody(rect(100, 120, 200, 120.5), zeros(4), AcGeVector3d(0, 0, 1)));
  wall = box(0, 0, 0, 6000, 240, 3000);
  EXPECT_EQ(factory()->subtractInterfering(wall, {sheet.get(), door.get(), bad.get(), window.get()}, got, 0.01), 0);
  EXPECT_EQ(got, (std::vector<int>{1, 1, -1, 1}));
  EXPECT_NEAR(massOf(wall).volume, 6000.0 * 240 * 3000 - 900.0 * 240 * 2100 - 1500.0 * 240 * 1500, 1e-3);
  delete wall;
}

TEST(Boolean, SubtractInterferingPassesOverAThinWedge) {
  // A tool whose sharp edge reaches into a face by a few tolerances: its
  // common part is deeper than the fuzzy value but thinner than the
  // tolerance (2V / S below it), so it does not interfere, alone or in one
  // call with an opening elsewhere.
  for (double depth : {0.03, 0.04, 0.045}) {
    SCOPED_TRACE(depth);
    const double half = (100 + depth) * std::tan(15 * M_PI / 180);
    const AcGePoint3dArray tri = {AcGePoint3d(500, 1000 - depth, 0), AcGePoint3d(500 + half, 1100, 0),
                                  AcGePoint3d(500 - half, 1100, 0)};
    Body wedge(factory()->extrude(tri, zeros(3), AcGePoint3d(0, 0, -10), AcGeVector3d(0, 0, 1),
                                  AcGeVector3d(0, 0, 120)));
    ASSERT_NE(wedge, nullptr);
    Body opening(box(100, 100, -5, 100, 100, 110));
    Body body(box(0, 0, 0, 1000, 1000, 100));
    EXPECT_EQ(expectAsOneCutPerTool(body.get(), {wedge.get()}), (std::vector<int>{0}));
    EXPECT_EQ(expectAsOneCutPerTool(body.get(), {opening.get(), wedge.get()}), (std::vector<int>{1, 0}));
  }
  // A wedge lying almost flat on the top face, its sloped face crossing it,
  // h deep at its thick end: its common part (2V / S about h / 2) is taken
  // by the cut but thinner than the tolerance up to about 0.02 deep. Alone
  // and in one call with an opening, as one cut per tool.
  const struct {
    double h;
    int interferes;
  } flat[] = {{0.012, 0}, {0.015, 0}, {0.018, 0}, {0.025, 1}};
  for (const auto& c : flat) {
    SCOPED_TRACE(c.h);
    const AcGePoint3dArray tri = {AcGePoint3d(400, 400, 100 - c.h), AcGePoint3d(400, 600, 101),
                                  AcGePoint3d(400, 400, 101)};
    Body wedge(factory()->extrude(tri, zeros(3), AcGePoint3d(400, 0, 0), AcGeVector3d(1, 0, 0),
                                  AcGeVector3d(200, 0, 0)));
    ASSERT_NE(wedge, nullptr);
    Body opening(box(100, 100, -5, 100, 100, 110));
    Body body(box(0, 0, 0, 1000, 1000, 100));
    EXPECT_EQ(expectAsOneCutPerTool(body.get(), {wedge.get()}), (std::vector<int>{c.interferes}));
    EXPECT_EQ(expectAsOneCutPerTool(body.get(), {opening.get(), wedge.get()}), (std::vector<int>{1, c.interferes}));
  }
}

}  // namespace

namespace {

// Turned by 30 degrees about the z axis through the origin: walls off the
// axes, whose boxes overlap although the walls do not.
AcDbEntity* turned(AcDbEntity* e) {
  if (e) e->transformBy(AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d(0, 0, 1), AcGePoint3d(0, 0, 0)));
  return e;
}

// An upright sheet along x from x0 to x1 at y, 3000 high.
AcDbEntity* uprightSheet(double x0, double x1, double y) {
  return factory()->CreateFaceBody_extrude({AcGePoint3d(x0, y, 0), AcGePoint3d(x1, y, 0)}, zeros(1),
                                           AcGeVector3d(0, 0, 1), 3000);
}

// An L-shaped prism 200 x 200 without its corner x, y in 100..200.
AcDbEntity* lPrism() {
  const AcGePoint3dArray l = {AcGePoint3d(0, 0, 0),     AcGePoint3d(200, 0, 0),   AcGePoint3d(200, 100, 0),
                              AcGePoint3d(100, 100, 0), AcGePoint3d(100, 200, 0), AcGePoint3d(0, 200, 0)};
  return factory()->extrude(l, zeros(6), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 1000));
}

// Pairs decided from their planes and vertices, and pairs that go to the
// modeller, all answered as the modeller's common part answers them:
// touching solids do not interfere, a sheet lying on a solid's face does, a
// sheet meeting a solid along a line does not.
TEST(Boolean, InterferenceOfPlaneShapesOnAndOffTheAxes) {
  struct Case {
    const char* what;
    AcDbEntity* a;
    AcDbEntity* b;
    int interferes;
  } table[] = {
      {"turned walls end to end", turned(box(0, 0, 0, 6000, 240, 3000)), turned(box(6000, 0, 0, 3000, 240, 3000)), 0},
      {"turned walls 5 into each other", turned(box(0, 0, 0, 6000, 240, 3000)), turned(box(5995, 0, 0, 3000, 240, 3000)),
       1},
      {"turned walls side by side", turned(box(0, 0, 0, 6000, 240, 3000)), turned(box(0, 240, 0, 6000, 240, 3000)), 0},
      {"a sheet on part of a turned wall's face", turned(uprightSheet(-100, 3000, 240)),
       turned(box(2000, 0, 0, 6000, 240, 3000)), 1},
      {"a sheet beside a wall in its face's plane", uprightSheet(-100, 2900, 100), box(2900, -100, 0, 3200, 200, 3000),
       0},
      {"a sheet standing on a wall's top", uprightSheet(0, 100, 50), box(-50, 0, -3000, 100, 100, 3000), 0},
      {"a sheet through a wall", uprightSheet(-100, 3100, 100), box(2900, -100, 0, 200, 3200, 3000), 1},
      {"a sheet 0.5 inside a wall's face", uprightSheet(0, 1000, 239.5), box(0, 0, 0, 6000, 240, 3000), 1},
      {"a sheet through an L's missing corner", uprightSheet(120, 180, 150), lPrism(), 0},
      {"a sheet through an L's arm", uprightSheet(120, 180, 50), lPrism(), 1},
  };
  for (Case& c : table) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.a && c.b);
    EXPECT_EQ(factory()->checkInterference(c.a, c.b, 0.01) != 0, c.interferes != 0);
    EXPECT_EQ(factory()->checkInterference(c.b, c.a, 0.01) != 0, c.interferes != 0);
    // The shared test-and-cut gives the same answer, and takes the part.
    AcDbEntity* cut = factory()->clone(c.a);
    const Mass before = massOf(cut);
    std::vector<int> got;
    factory()->subtractInterfering(cut, {c.b}, got, 0.01);
    EXPECT_EQ(got, std::vector<int>{c.interferes});
    if (c.interferes == 0) {
      EXPECT_NEAR(massOf(cut).volume, before.volume, 1e-6 * std::max(1.0, before.volume));
      EXPECT_NEAR(massOf(cut).area, before.area, 1e-6 * before.area);
    }
    delete cut;
    delete c.a;
    delete c.b;
  }
}

// Walls off the axes through the shared step as one cut per tool: a
// neighbour touching the end, a crossing one, one lying along a face and
// one over the end.
TEST(Boolean, SubtractInterferingOffTheAxesEqualsOneCutPerTool) {
  std::vector<AcDbEntity*> tools = {turned(box(6000, 0, 0, 3000, 240, 3000)), turned(box(2900, -1000, 0, 240, 3000, 3000)),
                                    turned(box(0, 240, 0, 6000, 240, 3000)), turned(box(5900, -100, 0, 300, 440, 3000))};
  Body wall(turned(box(0, 0, 0, 6000, 240, 3000)));
  EXPECT_EQ(expectAsOneCutPerTool(wall.get(), tools, 1e-6), (std::vector<int>{0, 1, 0, 1}));
  // The face lies on the first and third tools' faces, which takes it; the
  // fourth finds nothing left.
  Body face(turned(uprightSheet(-100, 6100, 240)));
  EXPECT_EQ(expectAsOneCutPerTool(face.get(), tools, 1e-6), (std::vector<int>{1, 1, 1, 0}));
  for (AcDbEntity* t : tools) delete t;
}

}  // namespace

namespace {

// A sheet off a wall's face by less than the fuzzy value merges onto the
// face: it interferes as one lying on it does, and the shared
// test-and-cut takes it whole; one farther off does not.
TEST(Boolean, SheetJustOffASolidsFaceAsTheModellerAnswers) {
  struct Case {
    const char* what;
    double offset, tilt, tol;
    int interferes;
  } table[] = {
      {"0.005 off at 0.01", 0.005, 0, 0.01, 1},       {"1e-6 off at 0.01", 1e-6, 0, 0.01, 1},
      {"0.015 off at 0.01", 0.015, 0, 0.01, 0},       {"0.05 off at 0.1", 0.05, 0, 0.1, 1},
      {"on it, one end 0.005 off at 0.01", 0, 0.005, 0.01, 1}, {"on it, one end 0.2 off at 0.1", 0, 0.2, 0.1, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    Body sheet(factory()->CreateFaceBody_extrude(
        {AcGePoint3d(0, 240 + c.offset, 0), AcGePoint3d(1000, 240 + c.offset + c.tilt, 0)}, zeros(1),
        AcGeVector3d(0, 0, 1), 3000));
    Body wall(box(0, 0, 0, 6000, 240, 3000));
    ASSERT_TRUE(sheet.get() && wall.get());
    EXPECT_EQ(factory()->checkInterference(sheet.get(), wall.get(), c.tol), c.interferes);
    EXPECT_EQ(factory()->checkInterference(wall.get(), sheet.get(), c.tol), c.interferes);
    AcDbEntity* cut = factory()->clone(sheet.get());
    std::vector<int> got;
    factory()->subtractInterfering(cut, {wall.get()}, got, c.tol);
    EXPECT_EQ(got, std::vector<int>{c.interferes});
    double v = 0, a = 0;
    factory()->getMassProp(cut, v, a);
    EXPECT_NEAR(a, c.interferes ? 0.0 : massOf(sheet.get()).area, 1e-6 * massOf(sheet.get()).area);
    delete cut;
    AcDbEntity* solid = factory()->clone(wall.get());
    factory()->subtractInterfering(solid, {sheet.get()}, got, c.tol);
    EXPECT_EQ(got, std::vector<int>{c.interferes});
    delete solid;
  }
}

}  // namespace
namespace {

// One cut by many tools takes what the cuts in turn take, also where one
// tool reaches just past a face (which the modeller at the fuzzy value
// passes over) and another takes its part elsewhere.
TEST(Boolean, ManyToolsCutAsInTurnWithOneJustPastAFace) {
  for (double below : {0.001, 0.015, 0.019, 0.5}) {
    SCOPED_TRACE(below);
    Body layer(box(0, 0, 0, 1000, 1000, 20));
    Body past(box(200, 200, -below, 200, 200, 10 + below));
    Body corner(box(900, 900, -5, 200, 200, 30));
    AcDbEntity* many = factory()->clone(layer.get());
    AcDbEntity* inTurn = factory()->clone(layer.get());
    std::vector<AcDbEntity*> tools = {past.get(), corner.get()};
    ASSERT_EQ(factory()->booleanOperMany(CEntityFactory::kSubtract, many, tools, 1, 0.01), 1);
    for (AcDbEntity* t : {past.get(), corner.get()}) {
      AcDbEntity* kept = t;
      ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, inTurn, kept, 1, 0.01), 1);
    }
    EXPECT_NEAR(massOf(many).volume, massOf(inTurn).volume, 1e-6 * massOf(inTurn).volume);
    EXPECT_NEAR(massOf(many).volume, 1000.0 * 1000 * 20 - 200.0 * 200 * 10 - 100.0 * 100 * 20, 200.0 * 200 * 0.01);
    delete many;
    delete inTurn;
  }
}

}  // namespace

namespace {

// A body holding a solid and a sheet (as a union of the two makes it) whose
// sheet lies on a wall's face interferes with the wall as the sheet alone
// does, though the body's solid lies beyond the face's plane.
TEST(Boolean, ABodyOfASolidAndASheetOnAFaceInterferes) {
  for (double tol : {0.01, 0.1}) {
    SCOPED_TRACE(tol);
    AcDbEntity* both = uprightSheet(0, 1000, 240);
    AcDbEntity* beyond = box(0, 1000, 0, 100, 100, 100);
    ASSERT_EQ(factory()->booleanOper(CEntityFactory::kUnion, both, beyond, 0, 0.01), 1);
    Body body(both);
    Body wall(box(0, 0, 0, 6000, 240, 3000));
    EXPECT_EQ(factory()->checkInterference(wall.get(), body.get(), tol), 1);
    EXPECT_EQ(factory()->checkInterference(body.get(), wall.get(), tol), 1);
  }
}

}  // namespace
