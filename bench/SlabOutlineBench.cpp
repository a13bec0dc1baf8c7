// A slab whose outline has many vertices (a curved edge drawn as many short
// segments), step by step as the slab rule takes it: the outline's area, the
// extrusion of the outline, the volume of the solid, and a column cut out of
// it. Each step is timed at sizes from 1,000 to 16,000 vertices (the wires
// to 64,000), and Google
// Benchmark fits its growth (BigO), so that a step that grows faster than
// n log n shows. The outline's wire is also built the two ways OpenCASCADE
// offers: edge by edge through BRepBuilderAPI_MakeWire (as the profile of
// the extrusion is built), which looks for the new edge's vertices among
// those of the wire so far, and with BRep_Builder from edges that already
// share their vertices. At the end each step's growth is printed: the
// ratio of its time between two sizes beside the ratios n and n log n would
// give, and what each cut left (volume, area, faces) at each size.
// QN_SLAB_VERTICES=N adds the cut of the slab's rules at N vertices, run
// alone with --benchmark_filter=RuleCut/N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <vector>

#include "Host/AcDb3dSolid.h"
#include "Host/AcDbPolyline.h"
#include "SolidMaker/EntityFactory.h"

namespace {

CEntityFactory* f() { return CEntityFactory::Instance(); }

// What a cut left: its volume, area and count of faces, by step and size,
// printed at the end.
struct Left {
    double volume = 0, area = 0;
    int faces = 0;
};
std::map<std::string, std::map<long, Left>> leftByCut;

void Keep(const char* step, int n, const TopoDS_Shape& s)
{
    GProp_GProps v, a;
    BRepGProp::VolumeProperties(s, v);
    BRepGProp::SurfaceProperties(s, a);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(s, TopAbs_FACE, faces);
    leftByCut[step][n] = {v.Mass(), a.Mass(), faces.Extent()};
}

void Keep(const char* step, int n, const AcDbEntity* e)
{
    const AcDb3dSolid* solid = AcDb3dSolid::cast(e);
    Keep(step, n, solid ? solid->shape() : TopoDS_Shape());
}

// A closed outline of n vertices about a 10 m circle, the radius waved a
// little so that no three neighbours are collinear.
void Outline(int n, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    points.clear();
    bulges.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double r = 10000 + (i % 2 ? 5 : -5);
        points.emplace_back(r * std::cos(a), r * std::sin(a), 0);
    }
}

AcDbEntity* Slab(int n)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Outline(n, points, bulges);
    return f()->extrude(points, bulges, points[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 120));
}

void BM_SlabOutline_Area(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Outline(n, points, bulges);
    AcDbPolyline poly(static_cast<unsigned>(n));
    for (int i = 0; i < n; ++i) poly.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    poly.setClosed(true);
    for (auto _ : state) {
        double area = 0;
        poly.getArea(area);
        benchmark::DoNotOptimize(area);
    }
    state.SetComplexityN(n);
}

void BM_SlabOutline_Extrude(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<AcDbEntity> slab(Slab(n));
        benchmark::DoNotOptimize(slab.get());
    }
    state.SetComplexityN(n);
}

void BM_SlabOutline_Volume(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<AcDbEntity> slab(Slab(n));
    for (auto _ : state) {
        double volume = 0, area = 0;
        f()->getMassProp(slab.get(), volume, area);
        benchmark::DoNotOptimize(volume);
    }
    state.SetComplexityN(n);
}

// A column cut out of a new slab each run, the cut alone timed and what it
// left kept.
template <class Cut>
void TimeColumnCut(benchmark::State& state, const char* step, Cut cut)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        AcDbEntity* slab = Slab(n);
        AcDbEntity* column = f()->createBox(AcGePoint3d(-200, -200, -100), 400, 400, 400);
        state.ResumeTiming();
        cut(slab, column);
        state.PauseTiming();
        Keep(step, n, slab);
        delete slab;
        delete column;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_SlabOutline_ColumnCut(benchmark::State& state)
{
    TimeColumnCut(state, "ColumnCut", [](AcDbEntity*& slab, AcDbEntity*& column) {
        f()->booleanOper(CEntityFactory::kSubtract, slab, column, 0, 0.01);
    });
}

// The column's cut as the slab's rules make it: the slab less its
// neighbours' solids, each tested for interference.
void BM_SlabOutline_RuleCut(benchmark::State& state)
{
    TimeColumnCut(state, "RuleCut", [](AcDbEntity*& slab, AcDbEntity*& column) {
        std::vector<int> done;
        f()->subtractInterfering(slab, {column}, done, 0.01);
    });
}

// The outline's edges, neighbours sharing their vertex.
std::vector<TopoDS_Edge> Edges(int n)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Outline(n, points, bulges);
    std::vector<TopoDS_Vertex> verts;
    for (const AcGePoint3d& p : points) verts.push_back(BRepBuilderAPI_MakeVertex(gp_Pnt(p.x, p.y, p.z)).Vertex());
    std::vector<TopoDS_Edge> edges;
    for (int i = 0; i < n; ++i) edges.push_back(BRepBuilderAPI_MakeEdge(verts[i], verts[(i + 1) % n]).Edge());
    return edges;
}

void BM_SlabOutline_WireEdgeByEdge(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<TopoDS_Edge> edges = Edges(n);
    for (auto _ : state) {
        BRepBuilderAPI_MakeWire wire;
        for (const TopoDS_Edge& e : edges) wire.Add(e);
        benchmark::DoNotOptimize(wire.IsDone());
    }
    state.SetComplexityN(n);
}

void BM_SlabOutline_WireBuilder(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<TopoDS_Edge> edges = Edges(n);
    for (auto _ : state) {
        BRep_Builder builder;
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        for (const TopoDS_Edge& e : edges) builder.Add(wire, e);
        wire.Closed(Standard_True);
        benchmark::DoNotOptimize(wire);
    }
    state.SetComplexityN(n);
}

// The column cut in its two steps, on OpenCASCADE directly: the boolean
// itself (as the solid service runs it), then the merging of faces and
// edges of one surface or curve that tidies its result.
TopoDS_Shape SlabPrism(int n)
{
    BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (const TopoDS_Edge& e : Edges(n)) builder.Add(wire, e);
    wire.Closed(Standard_True);
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(wire, Standard_True).Face(), gp_Vec(0, 0, 120)).Shape();
}

TopoDS_Shape CutColumn(const TopoDS_Shape& slab)
{
    BRepAlgoAPI_Cut cut;
    TopTools_ListOfShape objects, tools;
    objects.Append(slab);
    tools.Append(BRepPrimAPI_MakeBox(gp_Pnt(-200, -200, -100), 400, 400, 400).Shape());
    cut.SetArguments(objects);
    cut.SetTools(tools);
    cut.SetFuzzyValue(0.01);
    cut.SetNonDestructive(Standard_True);
    cut.SetUseOBB(Standard_True);
    cut.Build();
    return cut.Shape();
}

void BM_SlabOutline_CutBoolean(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const TopoDS_Shape slab = SlabPrism(n);
    TopoDS_Shape cut;
    for (auto _ : state) benchmark::DoNotOptimize(cut = CutColumn(slab));
    Keep("CutBoolean", n, cut);
    state.SetComplexityN(n);
}

void BM_SlabOutline_CutUnify(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const TopoDS_Shape cut = CutColumn(SlabPrism(n));
    TopoDS_Shape unified;
    for (auto _ : state) {
        ShapeUpgrade_UnifySameDomain unify(cut, Standard_True, Standard_True, Standard_False);
        unify.Build();
        benchmark::DoNotOptimize(unified = unify.Shape());
    }
    Keep("CutUnify", n, unified);
    state.SetComplexityN(n);
}

// The general fuse of the column with the slab's solid, as the boolean
// begins, and with the slab's shell alone: the solid's run also rebuilds the
// slab's shells from its split faces, which the shell's run leaves out.
TopoDS_Shape FuseWithColumn(const TopoDS_Shape& slab)
{
    BRepAlgoAPI_BuilderAlgo fuse;
    TopTools_ListOfShape arguments;
    arguments.Append(slab);
    arguments.Append(BRepPrimAPI_MakeBox(gp_Pnt(-200, -200, -100), 400, 400, 400).Shape());
    fuse.SetArguments(arguments);
    fuse.SetFuzzyValue(0.01);
    fuse.SetNonDestructive(Standard_True);
    fuse.SetUseOBB(Standard_True);
    fuse.SetRunParallel(Standard_False);
    fuse.Build();
    return fuse.Shape();
}

void BM_SlabOutline_FuseSolid(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const TopoDS_Shape slab = SlabPrism(n);
    for (auto _ : state) benchmark::DoNotOptimize(FuseWithColumn(slab));
    state.SetComplexityN(n);
}

void BM_SlabOutline_FuseShell(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const TopoDS_Shape shell = TopExp_Explorer(SlabPrism(n), TopAbs_SHELL).Current();
    for (auto _ : state) benchmark::DoNotOptimize(FuseWithColumn(shell));
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_SlabOutline_FuseSolid)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_FuseShell)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_CutBoolean)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_CutUnify)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_WireEdgeByEdge)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_WireBuilder)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_Area)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
BENCHMARK(BM_SlabOutline_Extrude)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_Volume)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_ColumnCut)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SlabOutline_RuleCut)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

namespace {

// The console's report, and each step's CPU time by size kept for the table
// of growth ratios printed at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string& size = run.run_name.args;
      if (size.empty() || size.find_first_not_of("0123456789") != std::string::npos) continue;
      times_[run.run_name.function_name][std::stol(size)] =
          run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  static void PrintLeft()
  {
    std::printf("\n%-32s %7s %22s %22s %7s\n", "left by the cut", "n", "volume", "area", "faces");
    for (const auto& [step, bySize] : leftByCut)
      for (const auto& [n, l] : bySize)
        std::printf("%-32s %7ld %22.12g %22.12g %7d\n", step.c_str(), n, l.volume, l.area, l.faces);
  }

  void PrintGrowth() const
  {
    std::printf("\n%-32s %7s %7s %9s %8s %8s\n", "growth (CPU time)", "n", "to n'", "t'/t", "n'/n", "n'lgn'/nlgn");
    for (const auto& [step, bySize] : times_) {
      for (auto it = bySize.begin(), next = std::next(it); next != bySize.end(); ++it, ++next) {
        const double n = static_cast<double>(it->first), m = static_cast<double>(next->first);
        if (m < 2 * n) continue;  // too near to tell growth from noise
        std::printf("%-32s %7ld %7ld %9.2f %8.2f %8.2f\n", step.c_str(), it->first, next->first,
                    next->second / it->second, m / n, m * std::log2(m) / (n * std::log2(n)));
      }
    }
  }

 private:
  std::map<std::string, std::map<long, double>> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (const char* n = std::getenv("QN_SLAB_VERTICES"); n && std::atoi(n) > 0)
        benchmark::RegisterBenchmark("BM_SlabOutline_RuleCut", BM_SlabOutline_RuleCut)
            ->Arg(std::atoi(n))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    reporter.PrintLeft();
    benchmark::Shutdown();
    return 0;
}
