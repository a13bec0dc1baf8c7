// Boundary-representation traversal of solids: the walk from brep to
// vertex, loops without seams, the edge curves, and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <gp_Ax2.hxx>

#include "Host/AcBr.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcDbLine.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeExternalCurve3d.h"
#include "Host/AcGeLineSeg3d.h"

namespace {

// One loop as the traversers give it: its vertices and the start and end
// of each edge's native curve.
struct Loop {
  AcBr::LoopType type = AcBr::kLoopUnclassified;
  std::vector<AcGePoint3d> vertices, edgeStarts, edgeEnds;
  std::vector<AcGe::EntityId> natives;
};

struct Face {
  AcBr::ErrorStatus loopStatus = AcBr::eOk;
  std::vector<Loop> loops;
};

std::vector<Face> Walk(const AcDbEntity& entity) {
  std::vector<Face> faces;
  AcBrBrep brep;
  EXPECT_EQ(brep.set(entity), AcBr::eOk);
  AcBrBrepComplexTraverser complexes;
  EXPECT_EQ(complexes.setBrep(brep), AcBr::eOk);
  for (; !complexes.done(); complexes.next()) {
    AcBrComplexShellTraverser shells;
    EXPECT_EQ(shells.setComplex(complexes), AcBr::eOk);
    for (; !shells.done(); shells.next()) {
      AcBrShellFaceTraverser faceWalk;
      EXPECT_EQ(faceWalk.setShell(shells), AcBr::eOk);
      for (; !faceWalk.done(); faceWalk.next()) {
        Face face;
        AcBrFaceLoopTraverser loops;
        face.loopStatus = loops.setFace(faceWalk);
        for (; !loops.done(); loops.next()) {
          Loop loop;
          AcBrLoop l;
          EXPECT_EQ(loops.getLoop(l), AcBr::eOk);
          l.getType(loop.type);
          AcBrLoopEdgeTraverser edges;
          EXPECT_EQ(edges.setLoop(loops), AcBr::eOk);
          for (; !edges.done(); edges.next()) {
            AcGeCurve3d* curve = nullptr;
            EXPECT_EQ(edges.getOrientedCurve(curve), AcBr::eOk);
            std::unique_ptr<AcGeCurve3d> oriented(curve);
            EXPECT_EQ(oriented->type(), 54);
            AcGeCurve3d* native = nullptr;
            EXPECT_TRUE(static_cast<AcGeExternalCurve3d*>(oriented.get())->isNativeCurve(native));
            std::unique_ptr<AcGeCurve3d> owned(native);
            AcGePoint3d s, e;
            owned->hasStartPoint(s);
            owned->hasEndPoint(e);
            // The external curve runs the same way as its native one.
            AcGePoint3d os, oe;
            oriented->hasStartPoint(os);
            oriented->hasEndPoint(oe);
            EXPECT_TRUE(os.distanceTo(s) < 1e-7 && oe.distanceTo(e) < 1e-7);
            loop.edgeStarts.push_back(s);
            loop.edgeEnds.push_back(e);
            loop.natives.push_back(owned->type());
          }
          AcBrLoopVertexTraverser vertices;
          EXPECT_EQ(vertices.setLoop(loops), AcBr::eOk);
          for (; !vertices.done(); vertices.next()) {
            AcBrVertex v;
            AcGePoint3d p;
            EXPECT_EQ(vertices.getVertex(v), AcBr::eOk);
            EXPECT_EQ(v.getPoint(p), AcBr::eOk);
            loop.vertices.push_back(p);
          }
          face.loops.push_back(loop);
        }
        faces.push_back(face);
      }
    }
  }
  return faces;
}

bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-7; }

TEST(BrepTraverse, BoxFacesHaveOneLoopOfFourChainedEdges) {
  const AcDb3dSolid box(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1000, 500, 300).Shape());
  const std::vector<Face> faces = Walk(box);
  ASSERT_EQ(faces.size(), 6u);
  for (const Face& f : faces) {
    EXPECT_EQ(f.loopStatus, AcBr::eOk);
    ASSERT_EQ(f.loops.size(), 1u);
    const Loop& l = f.loops[0];
    EXPECT_EQ(l.type, AcBr::kLoopExterior);
    ASSERT_EQ(l.vertices.size(), 4u);
    ASSERT_EQ(l.edgeStarts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      // Vertex i starts edge i, and each edge ends where the next starts.
      EXPECT_EQ(l.natives[i], AcGe::kLineSeg3d);
      EXPECT_TRUE(Near(l.vertices[i], l.edgeStarts[i]));
      EXPECT_TRUE(Near(l.edgeEnds[i], l.edgeStarts[(i + 1) % 4]));
    }
  }
  // The first face is the one at x = 0.
  for (const AcGePoint3d& p : faces[0].loops[0].vertices) EXPECT_NEAR(p.x, 0, 1e-9);
}

TEST(BrepTraverse, SeamsAndPolesAreNoLoopEdges) {
  // A sphere's one face has nothing but its seam and poles: no loops.
  const AcDb3dSolid sphere(BRepPrimAPI_MakeSphere(100).Shape());
  const std::vector<Face> round = Walk(sphere);
  ASSERT_EQ(round.size(), 1u);
  EXPECT_EQ(round[0].loopStatus, AcBr::eDegenerateTopology);
  EXPECT_TRUE(round[0].loops.empty());

  // A cylinder's side keeps its two circles, without the seam; each end
  // face has one loop of one circle and one vertex.
  const AcDb3dSolid cylinder(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 50, 200).Shape());
  const std::vector<Face> faces = Walk(cylinder);
  ASSERT_EQ(faces.size(), 3u);
  std::size_t circles = 0;
  for (const Face& f : faces) {
    ASSERT_EQ(f.loopStatus, AcBr::eOk);
    for (const Loop& l : f.loops) {
      for (AcGe::EntityId kind : l.natives) {
        EXPECT_EQ(kind, AcGe::kCircArc3d);
        ++circles;
      }
      EXPECT_EQ(l.vertices.size(), l.natives.size());
      for (const AcGePoint3d& p : l.edgeStarts) EXPECT_NEAR(std::hypot(p.x, p.y), 50, 1e-9);
    }
  }
  EXPECT_EQ(circles, 4u);  // two on the side, one on each end
}

TEST(BrepTraverse, HoleGivesAnInteriorLoopAfterTheOuterOne) {
  AcDb3dSolid plate;
  ASSERT_EQ(plate.createBox(1000, 1000, 100), Acad::eOk);
  auto hole = std::make_unique<AcDb3dSolid>();
  ASSERT_EQ(hole->createFrustum(400, 100, 100, 100), Acad::eOk);
  ASSERT_EQ(plate.booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
  std::size_t withHole = 0;
  for (const Face& f : Walk(plate)) {
    if (f.loops.size() != 2) continue;
    ++withHole;
    EXPECT_EQ(f.loops[0].type, AcBr::kLoopExterior);
    EXPECT_EQ(f.loops[1].type, AcBr::kLoopInterior);
    EXPECT_EQ(f.loops[0].vertices.size(), 4u);
  }
  EXPECT_EQ(withHole, 2u);  // top and bottom
}

TEST(BrepTraverse, OwnersEqualityAndRefusals) {
  const AcDb3dSolid box(BRepPrimAPI_MakeBox(10, 20, 30).Shape());
  AcBrBrep brep;
  ASSERT_EQ(brep.set(box), AcBr::eOk);
  AcBrBrep copy = brep, owner;
  EXPECT_EQ(copy.getBrep(owner), AcBr::eOk);
  EXPECT_TRUE(owner.isEqualTo(&copy));
  EXPECT_EQ(owner.setValidationLevel(AcBr::kFullValidation), AcBr::eOk);

  AcBrBrepComplexTraverser complexes;
  ASSERT_EQ(complexes.setBrep(copy), AcBr::eOk);
  AcBrComplexShellTraverser shells;
  ASSERT_EQ(shells.setComplex(complexes), AcBr::eOk);
  AcBrShell shell;
  AcBr::ShellType type = AcBr::kShellUnclassified;
  ASSERT_EQ(shells.getShell(shell), AcBr::eOk);
  EXPECT_EQ(shell.getType(type), AcBr::eOk);
  EXPECT_EQ(type, AcBr::kShellExterior);
  AcBrShellFaceTraverser faces;
  ASSERT_EQ(faces.setShell(shells), AcBr::eOk);
  AcBrFace face;
  ASSERT_EQ(faces.getFace(face), AcBr::eOk);
  EXPECT_FALSE(face.isEqualTo(&copy));
  AcBrBrep faceOwner;
  EXPECT_EQ(face.getBrep(faceOwner), AcBr::eOk);
  EXPECT_TRUE(faceOwner.isEqualTo(&brep));

  // Past the end the walk stays done and gives nothing.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(faces.next(), AcBr::eOk);
  EXPECT_TRUE(faces.done());
  EXPECT_NE(faces.getFace(face), AcBr::eOk);

  // Only a solid with a shape has a brep; unset objects refuse.
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDb3dSolid empty;
  AcBrBrep none;
  EXPECT_NE(none.set(line), AcBr::eOk);
  EXPECT_NE(none.set(empty), AcBr::eOk);
  EXPECT_TRUE(none.isNull());
  AcBrBrepComplexTraverser unset;
  EXPECT_NE(unset.setBrep(none), AcBr::eOk);
  EXPECT_NE(unset.next(), AcBr::eOk);
  AcBrFaceLoopTraverser noFace;
  EXPECT_NE(noFace.setFace(AcBrFace()), AcBr::eOk);
}

TEST(BrepTraverse, ExternalCurveAnswersCurveQueries) {
  const AcDb3dSolid box(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1000, 500, 300).Shape());
  AcBrBrep brep;
  brep.set(box);
  AcBrBrepComplexTraverser complexes;
  complexes.setBrep(brep);
  AcBrComplexShellTraverser shells;
  shells.setComplex(complexes);
  AcBrShellFaceTraverser faces;
  faces.setShell(shells);
  AcBrFaceLoopTraverser loops;
  loops.setFace(faces);
  AcBrLoopEdgeTraverser edges;
  ASSERT_EQ(edges.setLoop(loops), AcBr::eOk);
  AcGeCurve3d* raw = nullptr;
  ASSERT_EQ(edges.getOrientedCurve(raw), AcBr::eOk);
  std::unique_ptr<AcGeCurve3d> curve(raw);
  const auto* external = static_cast<const AcGeExternalCurve3d*>(curve.get());
  EXPECT_TRUE(external->isDefined());
  EXPECT_TRUE(curve->isKindOf(AcGe::kCurve3d));
  AcGePoint3d s, e;
  curve->hasStartPoint(s);
  curve->hasEndPoint(e);
  // Every edge of the x = 0 face is 500 or 300 long and lies in x = 0.
  const double len = curve->length();
  EXPECT_TRUE(std::fabs(len - 500) < 1e-9 || std::fabs(len - 300) < 1e-9) << len;
  EXPECT_NEAR(s.x, 0, 1e-9);
  const AcGePoint3d mid = s + (e - s) * 0.5;
  EXPECT_TRUE(curve->isOn(mid));
  EXPECT_TRUE(Near(curve->closestPointTo(mid + AcGeVector3d(-7, 0, 0)), mid));
  std::unique_ptr<AcGeEntity3d> copy(curve->copy());
  EXPECT_TRUE(copy->isEqualTo(*curve));
  curve->reverseParam();
  curve->hasStartPoint(s);
  EXPECT_TRUE(Near(s, e));

  AcGeCurve3d* native = reinterpret_cast<AcGeCurve3d*>(1);
  EXPECT_FALSE(AcGeExternalCurve3d().isNativeCurve(native));
  EXPECT_EQ(native, nullptr);
}

}  // namespace
