// The cut of a solid with a face of many edges, its result assembled from
// the split faces: the same solid as the kernel's own cut, and the kernel's
// cut where the assembly cannot be sure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakePolygon.hxx>

#include "AssembledCut.h"
#include "Host/AcDb3dSolid.h"
#include "Host/KernelBreak.h"
#include "SolidMaker/Custom3dEnt.h"
#include "SolidMaker/EntityFactory.h"

namespace {

using smk::AssembledCut;

constexpr double kPi = 3.14159265358979323846;
// Past the count of edges that makes a face take the assembly.
constexpr int kVertices = smk::kAssembleFaceEdges + 44;

// A closed polygon of n vertices about a circle of radius r, waved so that
// no three neighbours are in line (or a regular one).
TopoDS_Wire polygon(int n, double r, bool waved) {
  BRepBuilderAPI_MakePolygon poly;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, ri = r + (waved ? (i % 2 ? 5 : -5) : 0);
    poly.Add(gp_Pnt(ri * std::cos(a), ri * std::sin(a), 0));
  }
  poly.Close();
  return poly.Wire();
}

TopoDS_Wire square(double x0, double y0, double x1, double y1) {
  return BRepBuilderAPI_MakePolygon(gp_Pnt(x0, y0, 0), gp_Pnt(x1, y0, 0), gp_Pnt(x1, y1, 0), gp_Pnt(x0, y1, 0), true)
      .Wire();
}

// A slab 120 thick on the outline, less the holes.
TopoDS_Shape slab(const TopoDS_Wire& outline, const std::vector<TopoDS_Wire>& holes = {}) {
  BRepBuilderAPI_MakeFace face(outline, Standard_True);
  for (const TopoDS_Wire& h : holes) face.Add(TopoDS::Wire(h.Reversed()));
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, 120)).Shape();
}

TopoDS_Shape column(double x, double y, double side, double z0 = -100, double z1 = 300) {
  return BRepPrimAPI_MakeBox(gp_Pnt(x - side / 2, y - side / 2, z0), side, side, z1 - z0).Shape();
}

void setUp(BRepAlgoAPI_Cut& cut, const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools) {
  TopTools_ListOfShape objects, list;
  objects.Append(a);
  for (const TopoDS_Shape& t : tools) list.Append(t);
  cut.SetArguments(objects);
  cut.SetTools(list);
  cut.SetFuzzyValue(0.01);
  cut.SetNonDestructive(Standard_True);
  cut.SetUseOBB(Standard_True);
  cut.SetRunParallel(Standard_False);
}

struct Figures {
  double volume = 0, area = 0;
  int faces = 0, solids = 0;
};

Figures figuresOf(const TopoDS_Shape& s) {
  Figures f;
  GProp_GProps v, a;
  BRepGProp::VolumeProperties(s, v);
  BRepGProp::SurfaceProperties(s, a);
  f.volume = v.Mass();
  f.area = a.Mass();
  TopTools_IndexedMapOfShape faces, solids;
  TopExp::MapShapes(s, TopAbs_FACE, faces);
  TopExp::MapShapes(s, TopAbs_SOLID, solids);
  f.faces = faces.Extent();
  f.solids = solids.Extent();
  return f;
}

void expectEqual(const Figures& got, const Figures& want) {
  EXPECT_NEAR(got.volume, want.volume, 1e-10 * std::fabs(want.volume));
  EXPECT_NEAR(got.area, want.area, 1e-10 * std::fabs(want.area));
  EXPECT_EQ(got.faces, want.faces);
  EXPECT_EQ(got.solids, want.solids);
}

TEST(AssembledCut, EqualsTheKernelsCut) {
  const TopoDS_Wire waved = polygon(kVertices, 10000, true);
  // The middle of the outline's first edge, and its first vertex.
  const double a1 = 2 * kPi / kVertices;
  const gp_Pnt v0(9995, 0, 0), v1(10005 * std::cos(a1), 10005 * std::sin(a1), 0);
  const gp_Pnt mid((v0.XYZ() + v1.XYZ()) / 2);
  const TopoDS_Shape plain = slab(waved);
  const TopoDS_Shape holed = slab(waved, {square(-1000, -1000, 1000, 1000)});
  struct Case {
    std::string name;
    TopoDS_Shape slab;
    std::vector<TopoDS_Shape> tools;
    bool assembled;
  } table[] = {
      {"a convex slab", slab(polygon(kVertices, 10000, false)), {column(0, 0, 400)}, true},
      {"a column beside a hole", holed, {column(3000, 0, 400)}, true},
      {"a column across a hole's edge", holed, {column(1000, 0, 400)}, true},
      {"a column in a hole", holed, {column(0, 0, 400)}, true},
      {"a column at an edge", plain, {column(mid.X(), mid.Y(), 100)}, true},
      {"a column through a vertex", plain, {column(v0.X(), v0.Y(), 100)}, true},
      {"a column outside", plain, {column(20000, 0, 400)}, true},
      {"a column up to the top", plain, {column(0, 0, 400, -100, 120)}, true},
      {"a column on the top", plain, {column(0, 0, 400, 120, 400)}, true},
      {"a column from the bottom up into the slab", plain, {column(0, 0, 400, 0, 60)}, true},
      {"a round column", plain, {BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -100), gp::DZ()), 200, 400).Shape()}, true},
      {"two columns", plain, {column(0, 0, 400), column(5000, 0, 400), column(20000, 0, 400)}, true},
      // Where the assembly cannot be sure, the kernel's cut: tools touching
      // each other, a cut leaving two solids, a void inside, nothing left.
      {"touching columns", plain, {column(0, 0, 400), column(400, 0, 400)}, false},
      {"a wall through the slab", plain, {BRepPrimAPI_MakeBox(gp_Pnt(-11000, -100, -100), 22000, 200, 400).Shape()}, false},
      {"a void inside", plain, {column(0, 0, 400, 20, 100)}, false},
      {"all taken", plain, {column(0, 0, 30000)}, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    BRepAlgoAPI_Cut kernel;
    setUp(kernel, c.slab, c.tools);
    kernel.Build();
    ASSERT_TRUE(kernel.IsDone());
    AssembledCut cut;
    setUp(cut, c.slab, c.tools);
    cut.Build();
    ASSERT_TRUE(cut.IsDone());
    ASSERT_FALSE(cut.HasErrors());
    EXPECT_EQ(cut.assembled(), c.assembled);
    expectEqual(figuresOf(cut.Shape()), figuresOf(kernel.Shape()));
    EXPECT_TRUE(BRepCheck_Analyzer(cut.Shape()).IsValid());
    // The faces' history, as the kernel's: the pieces each face leaves in the
    // result, and whether it left none.
    TopTools_IndexedMapOfShape kernelFaces, faces;
    TopExp::MapShapes(kernel.Shape(), TopAbs_FACE, kernelFaces);
    TopExp::MapShapes(cut.Shape(), TopAbs_FACE, faces);
    std::vector<TopoDS_Shape> operands = c.tools;
    operands.insert(operands.begin(), c.slab);
    for (const TopoDS_Shape& s : operands)
      for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
        auto piecesIn = [&](BRepAlgoAPI_Cut& op, const TopTools_IndexedMapOfShape& result) {
          double area = 0;
          int n = 0;
          TopTools_ListOfShape pieces = op.Modified(f.Current());
          if (pieces.IsEmpty() && !op.IsDeleted(f.Current())) pieces.Append(f.Current());
          for (const TopoDS_Shape& p : pieces) {
            if (!result.Contains(p)) continue;
            GProp_GProps g;
            BRepGProp::SurfaceProperties(p, g);
            area += g.Mass();
            ++n;
          }
          return std::make_pair(n, area);
        };
        const auto want = piecesIn(kernel, kernelFaces), got = piecesIn(cut, faces);
        EXPECT_EQ(got.first, want.first);
        EXPECT_NEAR(got.second, want.second, 1e-6);
      }
  }
}

// Many edges in no face: the kernel's own cut.
TEST(AssembledCut, SolidsOfFewEdgesPerFaceTakeTheKernelsCut) {
  const TopoDS_Shape small = slab(polygon(smk::kAssembleFaceEdges, 10000, true));
  AssembledCut cut;
  setUp(cut, small, {column(0, 0, 400)});
  cut.Build();
  ASSERT_TRUE(cut.IsDone());
  EXPECT_FALSE(cut.assembled());
  EXPECT_NEAR(figuresOf(cut.Shape()).volume, figuresOf(small).volume - 400.0 * 400 * 120, 1e-3);
}

// The service's cuts of such a slab, each tool's answer and what is left, as
// the kernel's cut would give them.
TEST(AssembledCut, TheServicesCutsOfASlab) {
  CEntityFactory* f = CEntityFactory::Instance();
  const TopoDS_Shape outline = slab(polygon(kVertices, 10000, true));
  const double full = figuresOf(outline).volume;
  AcDbEntity* body = new CCustom3dEnt(outline);
  std::vector<AcDbEntity*> tools = {new CCustom3dEnt(column(0, 0, 400)), new CCustom3dEnt(column(5000, 0, 400)),
                                    new CCustom3dEnt(column(20000, 0, 400))};
  std::vector<int> done;
  double volume = 0, area = 0;
  {
    // A stop of the run ends the cut as a failure, the slab as it was.
    kernelbreak::Scope stop([] { return true; });
    AcDbEntity* column = tools[0];
    EXPECT_EQ(f->booleanOper(CEntityFactory::kSubtract, body, column, 1, 0.01), 0);
  }
  ASSERT_EQ(f->getMassProp(body, volume, area), 1);
  EXPECT_NEAR(volume, full, 1e-9 * full);
  ASSERT_EQ(f->subtractInterfering(body, tools, done, 0.01), 1);
  EXPECT_EQ(done, (std::vector<int>{1, 1, 0}));
  ASSERT_EQ(f->getMassProp(body, volume, area), 1);
  EXPECT_NEAR(volume, full - 2 * 400.0 * 400 * 120, 1e-6 * full);
  AcDbEntity* column = tools[1];
  ASSERT_EQ(f->booleanOper(CEntityFactory::kSubtract, body, column, 1, 0.01), 1);
  ASSERT_EQ(f->getMassProp(body, volume, area), 1);
  EXPECT_NEAR(volume, full - 2 * 400.0 * 400 * 120, 1e-6 * full) << "nothing left to take";
  delete body;
  for (AcDbEntity* t : tools) delete t;
}

}  // namespace
