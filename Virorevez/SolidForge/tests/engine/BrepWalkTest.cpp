// The vertices of the first face of a solid whose vertex list keeps away
// from its first vertex, found by walking the solid's B-rep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcBr.h"
#include "Host/AcDbLine.h"
#include "Host/AcGeCurve3d.h"
#include "Host/AcutPrint.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/NativeOrientedCurve.h"
#include "SolidMaker/EntityFactory.h"

namespace sfbrepwalk_test {
namespace {

// Collects what the walk prints on the command line.
class Printed {
public:
    Printed()
    {
        m_before = acutSetPrintSink([this](const std::string& text) { m_text += text; });
    }
    ~Printed() { acutSetPrintSink(m_before); }
    const std::string& text() const { return m_text; }

private:
    AcutPrintSink m_before;
    std::string m_text;
};

bool SamePoints(std::vector<AcGePoint3d> got, std::vector<AcGePoint3d> expected)
{
    const auto less = [](const AcGePoint3d& a, const AcGePoint3d& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    if (got.size() != expected.size()) return false;
    for (AcGePoint3d& p : got)
        p.set(std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6, std::round(p.z * 1e6) / 1e6);
    std::sort(got.begin(), got.end(), less);
    std::sort(expected.begin(), expected.end(), less);
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i].distanceTo(expected[i]) > 1e-6) return false;
    return true;
}

TEST(BrepWalkTest, BoxGivesTheCornersOfItsFirstFace)
{
    // A 1000 x 500 x 300 box from the origin: its first face is x = 0.
    const std::unique_ptr<AcDbEntity> box(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 1000, 500, 300));
    ASSERT_NE(box, nullptr);
    std::vector<AcGePoint3d> points = {{9, 9, 9}};
    Printed printed;
    EXPECT_EQ(CCalAlg_Common::GetSolidFaceVertices(box.get(), points), 1);
    EXPECT_TRUE(SamePoints(points, {{0, 0, 0}, {0, 500, 0}, {0, 500, 300}, {0, 0, 300}}));
    EXPECT_EQ(printed.text(), "");
}

TEST(BrepWalkTest, FaceWithoutLoopsGivesAnEmptyList)
{
    const std::unique_ptr<AcDbEntity> sphere(CEntityFactory::Instance()->createSphere(AcGePoint3d(0, 0, 0), 500));
    ASSERT_NE(sphere, nullptr);
    std::vector<AcGePoint3d> points = {{9, 9, 9}};
    EXPECT_EQ(CCalAlg_Common::GetSolidFaceVertices(sphere.get(), points), 1);
    EXPECT_TRUE(points.empty());
}

TEST(BrepWalkTest, AFirstFaceWithAVertexNearItsFirstIsSkipped)
{
    // A prism over an outline whose first edge is short: the side face
    // over that edge holds two vertices that far apart. Nearer than 0.03
    // (by more than 0.000001) the face is passed over and the walk goes on
    // to a face without the short edge; 0.03 itself does not disqualify.
    struct Case {
        double shortEdge;
        bool firstFaceTaken;
    };
    for (const Case c : {Case{0.02, false}, Case{0.0299985, false}, Case{0.03, true}, Case{0.0299995, true}}) {
        SCOPED_TRACE(c.shortEdge);
        const AcGePoint3dArray outline = {{0, 0, 0}, {c.shortEdge, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
        const std::unique_ptr<AcDbEntity> prism(CEntityFactory::Instance()->extrude(
            outline, AcGeDoubleArray(4, 0.0), outline[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 500)));
        ASSERT_NE(prism, nullptr);
        std::vector<AcGePoint3d> points;
        ASSERT_EQ(CCalAlg_Common::GetSolidFaceVertices(prism.get(), points), 1);
        ASSERT_FALSE(points.empty());
        const bool hasShortEdge =
            std::any_of(points.begin(), points.end(),
                        [&](const AcGePoint3d& p) { return p.x == c.shortEdge && p.y == 0; }) &&
            std::any_of(points.begin(), points.end(), [](const AcGePoint3d& p) { return p.x == 0 && p.y == 0; });
        EXPECT_EQ(hasShortEdge, c.firstFaceTaken);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_GE(points[i].distanceTo(points[0]), 0.03 - 1e-6);
    }
}

TEST(BrepWalkTest, EntitiesWithoutBrepFailSilentlyAndLeaveTheOutput)
{
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    const std::vector<AcGePoint3d> before = {{1, 2, 3}};
    Printed printed;
    for (const AcDbEntity* entity : std::vector<const AcDbEntity*>{&line, nullptr}) {
        std::vector<AcGePoint3d> points = before;
        EXPECT_EQ(CCalAlg_Common::GetSolidFaceVertices(entity, points), 0);
        EXPECT_EQ(points.size(), 1u);
        EXPECT_TRUE(points[0].isEqualTo(before[0]));
    }
    EXPECT_EQ(printed.text(), "");
}

TEST(BrepWalkTest, NativeOrientedCurveOfEdgesAndOfAnUnsetTraverser)
{
    const std::unique_ptr<AcDbEntity> box(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
    ASSERT_NE(box, nullptr);
    AcBrBrep brep;
    ASSERT_EQ(brep.set(*box), AcBr::eOk);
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

    AcGeCurve3d* curve = nullptr;
    AcGeCurve3d* native = nullptr;
    EXPECT_EQ(getNativeOrientedCurve(edges, curve, native), AcBr::eOk);
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(curve->type(), AcGe::kExternalCurve3d);
    EXPECT_EQ(native->type(), AcGe::kLineSeg3d);
    EXPECT_NEAR(native->length(), 10, 1e-9);
    delete curve;
    delete native;

    // A traverser that is not set: its own status comes back, with the message.
    Printed printed;
    const AcBrLoopEdgeTraverser unset;
    curve = native = nullptr;
    const AcBr::ErrorStatus es = getNativeOrientedCurve(unset, curve, native);
    EXPECT_NE(es, AcBr::eOk);
    EXPECT_NE(es, AcBr::eMissingGeometry);
    EXPECT_EQ(curve, nullptr);
    EXPECT_EQ(printed.text(), "\n Error in AcBrLoopEdgeTraverser::getOrientedCurve:");
}

}  // namespace
}  // namespace sfbrepwalk_test
