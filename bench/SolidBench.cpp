// The solid operations a floor calculation makes, timed: a wall cut by its
// openings, a slab cut by columns, collinear beams united, a strip
// foundation swept along an L path, interference tests, slices and mass
// properties. The cuts and unions run both as repeated single operations
// and as one call with every tool, and report the time per tool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "SolidMaker/EntityFactory.h"

namespace {

CEntityFactory* f() { return CEntityFactory::Instance(); }

// The callers' numbers treat (x, y, z) as the minimum corner, with the box growing by dx, dy and
// dz from there. The result is a raw pointer, so it is up to the caller to delete it.
AcDbEntity* box(double x, double y, double z, double dx, double dy, double dz) {
  return f()->createBox(AcGePoint3d(x, y, z), dx, dy, dz);
}

// A wall 240 thick and 3000 high, 1500 long per opening, with a door or
// window every 1500.
struct Wall {
  // Plain pointers with no destructor: copying a Wall copies only addresses, and the benchmarks
  // delete the body by hand after each use.
  AcDbEntity* wall;
  std::vector<AcDbEntity*> openings;
};

Wall makeWall(int openings) {
  Wall w{box(0, 0, 0, 1500.0 * openings, 240, 3000), {}};
  for (int i = 0; i < openings; ++i) {
    // Every third opening, starting with the first, is a door from the floor up to 2100; the
    // others are windows from 900 to 2400.
    bool door = i % 3 == 0;
    // Opening i spans x from 1500i + 300 to 1500i + 1200, so 600 of wall stays between neighbours:
    // i = 1 gives 1800 to 2700. In y the tool runs from -10 to 250 and overshoots both faces of
    // the 240 wall, so its sides never coincide with them.
    w.openings.push_back(box(1500.0 * i + 300, -10, door ? 0 : 900, 900, 260, door ? 2100 : 1500));
  }
  return w;
}

// A slab 120 thick over a grid of 400 x 400 columns spaced 3000.
struct Slab {
  AcDbEntity* slab;
  std::vector<AcDbEntity*> columns;
};

Slab makeSlab(int perSide) {
  double size = 3000.0 * perSide;
  Slab s{box(0, 0, 2880, size, size, 120), {}};
  // Each column sits in the middle of its 3000 cell, from 1300 to 1700 both ways. It rises from 0
  // to 3000 through the slab at 2880 to 3000, so its top is level with the slab's. perSide = 3
  // gives 9 columns in a 9000 x 9000 slab.
  for (int i = 0; i < perSide; ++i)
    for (int j = 0; j < perSide; ++j) s.columns.push_back(box(3000.0 * i + 1300, 3000.0 * j + 1300, 0, 400, 400, 3000));
  return s;
}

// Takes the body by reference so that a pointer changed by the operation reaches the caller, which
// deletes that pointer afterwards.
void repeatedCuts(AcDbEntity*& body, std::vector<AcDbEntity*>& tools) {
  for (AcDbEntity*& t : tools) f()->booleanOper(CEntityFactory::kSubtract, body, t, 0, 0.01);
}

void BM_WallOpenings_RepeatedCuts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Every iteration needs an uncut wall and fresh tools, since the cut works on the body itself.
    // Building and deleting them happens with the clock paused, leaving only the cuts in the
    // result.
    state.PauseTiming();
    Wall w = makeWall(n);
    state.ResumeTiming();
    repeatedCuts(w.wall, w.openings);
    state.PauseTiming();
    delete w.wall;
    state.ResumeTiming();
  }
  // The rate flag gives n times the iterations divided by the elapsed time, and kInvert turns that
  // into seconds per tool. With n = 8 and 4 ms per iteration the counter shows 0.0005 s.
  state.counters["per_tool"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WallOpenings_OneCall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Wall w = makeWall(n);
    state.ResumeTiming();
    // The operation, trailing arguments and geometry match those of repeatedCuts; change them
    // together, or the two per_tool figures no longer compare.
    f()->booleanOperMany(CEntityFactory::kSubtract, w.wall, w.openings, 0, 0.01);
    state.PauseTiming();
    delete w.wall;
    state.ResumeTiming();
  }
  state.counters["per_tool"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SlabColumns_RepeatedCuts(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Slab s = makeSlab(side);
    state.ResumeTiming();
    repeatedCuts(s.slab, s.columns);
    state.PauseTiming();
    delete s.slab;
    state.ResumeTiming();
  }
  // The argument counts columns along one side, so the number of tools is its square: 5 means 25
  // cuts.
  state.counters["per_tool"] =
      benchmark::Counter(side * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SlabColumns_OneCall(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Slab s = makeSlab(side);
    state.ResumeTiming();
    f()->booleanOperMany(CEntityFactory::kSubtract, s.slab, s.columns, 0, 0.01);
    state.PauseTiming();
    delete s.slab;
    state.ResumeTiming();
  }
  state.counters["per_tool"] =
      benchmark::Counter(side * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<AcDbEntity*> collinearBeams(int n) {
  std::vector<AcDbEntity*> beams;
  // Beam i ends at x = 6000(i + 1), exactly where the next begins, so neighbours share a full 300
  // x 600 end face without overlapping.
  for (int i = 0; i < n; ++i) beams.push_back(box(6000.0 * i, 0, 2400, 6000, 300, 600));
  return beams;
}

void BM_CollinearBeams_RepeatedUnions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<AcDbEntity*> beams = collinearBeams(n);
    state.ResumeTiming();
    // The first beam collects the others, so n must be at least 1 here. The counter divides by n -
    // 1 unions, which needs n of 2 or more.
    AcDbEntity* acc = beams[0];
    for (int i = 1; i < n; ++i) f()->booleanOper(CEntityFactory::kUnion, acc, beams[i], 0, 0.01);
    state.PauseTiming();
    delete acc;
    state.ResumeTiming();
  }
  state.counters["per_tool"] =
      benchmark::Counter(n - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CollinearBeams_OneCall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<AcDbEntity*> beams = collinearBeams(n);
    AcDbEntity* acc = beams[0];
    // The tool list leaves out the accumulating beam and is copied while the clock is paused, so
    // the copy does not count against the single call.
    std::vector<AcDbEntity*> rest(beams.begin() + 1, beams.end());
    state.ResumeTiming();
    f()->booleanOperMany(CEntityFactory::kUnion, acc, rest, 0, 0.01);
    state.PauseTiming();
    delete acc;
    state.ResumeTiming();
  }
  state.counters["per_tool"] =
      benchmark::Counter(n - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StripFoundation_LPath(benchmark::State& state) {
  // A stepped strip footing section (1200 wide base, 600 wide step) swept
  // along an L path of 12 m and 8 m.
  AcGePoint3dArray section = {AcGePoint3d(0, -600, -900), AcGePoint3d(0, 600, -900), AcGePoint3d(0, 600, -600),
                              AcGePoint3d(0, 300, -600),  AcGePoint3d(0, 300, -300), AcGePoint3d(0, -300, -300),
                              AcGePoint3d(0, -300, -600), AcGePoint3d(0, -600, -600)};
  // One zero bulge per section point keeps all edges straight. The section lies in the plane x =
  // 0, square to the first leg of the path, which runs along x.
  AcGeDoubleArray bulges(section.size(), 0.0);
  AcDbPolyline path;
  path.addVertexAt(0, AcGePoint2d(0, 0));
  path.addVertexAt(1, AcGePoint2d(12000, 0));
  path.addVertexAt(2, AcGePoint2d(12000, 8000));
  for (auto _ : state) {
    AcDbEntity* strip = f()->extrudeAlongPath(section, bulges, AcGeVector3d(1, 0, 0), &path);
    benchmark::DoNotOptimize(strip);
    state.PauseTiming();
    delete strip;
    state.ResumeTiming();
  }
}

void BM_ExtrudeBulgedSlab(benchmark::State& state) {
  AcGePoint3dArray pts = {AcGePoint3d(0, 0, 0), AcGePoint3d(9000, 0, 0), AcGePoint3d(9000, 6000, 0),
                          AcGePoint3d(0, 6000, 0)};
  // By the usual polyline convention the 0.4 belongs to the edge starting at point 1, from (9000,
  // 0) to (9000, 6000). The arc rises 0.4 x 3000 = 1200 from its chord, outwards to x = 10200.
  AcGeDoubleArray bulges = {0, 0.4, 0, 0};
  for (auto _ : state) {
    AcDbEntity* slab = f()->extrude(pts, bulges, pts[0], AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 120));
    benchmark::DoNotOptimize(slab);
    state.PauseTiming();
    delete slab;
    state.ResumeTiming();
  }
}

void BM_CheckInterference(benchmark::State& state) {
  // range 0: a beam resting on a column (touching); 1: a beam cutting into it.
  AcDbEntity* column = box(0, 0, 0, 400, 400, 3000);
  // With 0 the beam's underside meets the column's top at z = 3000. Otherwise it spans 2400 to
  // 3000 and shares a 400 x 300 x 600 block with the column.
  AcDbEntity* beam = box(-3000, 50, state.range(0) ? 2400 : 3000, 6000, 300, 600);
  for (auto _ : state) benchmark::DoNotOptimize(f()->checkInterference(column, beam, 0.01));
  delete column;
  delete beam;
}

void BM_MassProp_CutWall(benchmark::State& state) {
  Wall w = makeWall(6);
  // The cuts run before the loop, so only the property calculation is timed, on a 9000 long wall
  // with two doors and four windows.
  repeatedCuts(w.wall, w.openings);
  double v = 0, a = 0;
  for (auto _ : state) {
    f()->getMassProp(w.wall, v, a);
    benchmark::DoNotOptimize(v);
  }
  delete w.wall;
}

void BM_Slice_Wall(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AcDbEntity* wall = box(0, 0, 0, 6000, 240, 3200);
    AcDbEntity* rest = nullptr;
    state.ResumeTiming();
    // The plane lies at z = 3000, 200 below the top of the wall, with its normal pointing down.
    // Each iteration starts from a new wall of the full 3200 height.
    f()->getSlice(AcGePoint3d(0, 0, 3000), AcGeVector3d(0, 0, -1), wall, 0, rest);
    state.PauseTiming();
    delete wall;
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_WallOpenings_RepeatedCuts)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallOpenings_OneCall)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlabColumns_RepeatedCuts)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlabColumns_OneCall)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollinearBeams_RepeatedUnions)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollinearBeams_OneCall)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripFoundation_LPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtrudeBulgedSlab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckInterference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MassProp_CutWall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Slice_Wall)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
