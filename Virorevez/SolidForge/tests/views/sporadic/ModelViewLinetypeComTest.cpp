// Path-drawn sporadic components: the section swept along a level or arced
// path, extruded segment by segment along a sloped one, and the solid steps
// and ramps with their own sections.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BuiltViewFixture.h"
#include "PolylineFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "SectionShapeFixture.h"
#include "SolidForge/ModelViewLinetypeCom.h"

namespace linetype_view_test {

using sfvalues::Bag;
using sftest::Body;

class LineViewTest : public sfbuilt::BuiltViewTest {
protected:
    // A type-805 component whose section is 200 wide and 100 deep.
    int WithSection()
    {
        const int comId = Component(805);
        sftest::StoreRectangleSection(comId, 80501, "矩形", 200, 100);
        return comId;
    }

    // The volume of the last view's solid inside the box.
    double VolumeIn(const AcGePoint3d& corner, double dx, double dy, double dz)
    {
        CEntityFactory* f = CEntityFactory::Instance();
        AcDbEntity* part = f->clone(m_views.back()->GetSolidEntity().at(0));
        AcDbEntity* probe = f->createBox(corner, dx, dy, dz);
        f->booleanOper(CEntityFactory::kIntersect, part, probe, 0, 0.01);
        return sftest::Measured(part).volume;
    }

    static constexpr double kSection = 200.0 * 100;
};

TEST_F(LineViewTest, LevelOrArcedPathsSweepSlopedOnesExtrudeBySegment)
{
    const int comId = WithSection();
    const auto line = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    const auto arc = sftest::Polyline({{0, 0, 1}, {1000, 0, 0}}, false);
    const double slopedLength = std::hypot(1000.0, 300.0);
    const AcGeVector3d x(1, 0, 0);
    const struct Case {
        const char* what;
        const AcDbPolyline* path;
        AcGeDoubleArray levels;
        AcGeVector3d start;  // the path's direction at its start
        Bag extra;
        double volume, minZ, maxZ, minX, maxX;
    } cases[] = {
        // The section stands square to the sloped segment, hanging below it.
        {"sloped: one segment from 0 to 300", line.get(), {0, 300}, x, {{"IsMIRROR", 0}}, kSection * slopedLength,
         -100 * 1000 / slopedLength, 300, 0, 1000 + 100 * 300 / slopedLength},
        {"level: swept, raised by 200", line.get(), {200, 200}, x, {{"IsMIRROR", 0}}, kSection * 1000, 200, 300, 0,
         1000},
        {"mirrored: comes back where drawn", line.get(), {200, 200}, x, {}, kSection * 1000, 200, 300, 0, 1000},
        // A half circle about (500, 0); the section's centroid runs 400 from the centre.
        {"arced: swept at its first elevation", arc.get(), {100, 400}, AcGeVector3d(0, -1, 0), {{"IsMIRROR", 0}},
         kSection * M_PI * 400, 100, 200, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag{{"POLY", c.path}, {"VECT", c.start}, {"DiBGARR", c.levels}};
        bag.insert(bag.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(Run<CModelViewLinetypeCom>(805, comId, bag), 1);
        const Body b = Only();
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-3);
        EXPECT_NEAR(b.ext.minPoint().z, c.minZ, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().z, c.maxZ, 0.5);
        EXPECT_NEAR(b.ext.minPoint().x, c.minX, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().x, c.maxX, 0.5);
        // The bag's own copy of the path is left as drawn: neither raised
        // nor mirrored.
        CPropVariant* kept = nullptr;
        ASSERT_EQ(m_entities.back()->GetPropW()->GetPropW("POLY", kept), 1);
        const AcDbPolyline* bagPath = kept->GetAsPolyline();
        ASSERT_NE(bagPath, nullptr);
        ASSERT_EQ(bagPath->numVerts(), c.path->numVerts());
        for (unsigned i = 0; i < c.path->numVerts(); ++i) {
            AcGePoint3d drawn, now;
            c.path->getPointAt(i, drawn);
            bagPath->getPointAt(i, now);
            EXPECT_EQ(now, drawn) << i;
            double drawnBulge = 0, nowBulge = 0;
            c.path->getBulgeAt(i, drawnBulge);
            bagPath->getBulgeAt(i, nowBulge);
            EXPECT_EQ(nowBulge, drawnBulge) << i;
        }
    }
}

TEST_F(LineViewTest, ClosedPathKeepsItsClosingSide)
{
    const int comId = WithSection();
    const auto square = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true);
    const struct Case {
        const char* what;
        AcGeDoubleArray levels;
    } cases[] = {
        {"level ends: back to the first vertex", {0, -20, -40, -20, 0}},
        {"an extra elevation: on to its point", {0, -20, -40, -20, -10}},
        {"one elevation per vertex: back to the first vertex", {0, -20, -40, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run<CModelViewLinetypeCom>(805, comId,
                                             {{"POLY", square.get()}, {"IsMIRROR", 0}, {"DiBGARR", c.levels}}),
                  1);
        // The side from (0, 1000) back to (0, 0) lies inside along x = 0.
        EXPECT_GT(VolumeIn(AcGePoint3d(50, 400, -500), 100, 200, 1000), 0.9 * 100 * 200 * 100);
        EXPECT_GT(VolumeIn(AcGePoint3d(400, 50, -500), 200, 100, 1000), 0.9 * 100 * 200 * 100);
    }
}

TEST_F(LineViewTest, VerticalSegmentAddsNothing)
{
    const int comId = WithSection();
    const auto path = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}}, false);
    ASSERT_EQ(Run<CModelViewLinetypeCom>(805, comId, {{"POLY", path.get()}, {"IsMIRROR", 0}, {"DiBGARR", AcGeDoubleArray{0, 300, 600}}}), 1);
    const Body b = Only();
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, kSection * std::hypot(1000.0, 300.0), 20);
    EXPECT_TRUE(std::isfinite(b.ext.maxPoint().z));
}

TEST_F(LineViewTest, NothingWithoutPathElevationsOrOneSection)
{
    const int comId = WithSection();
    const int bare = Component(805);
    const auto line = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    const auto bent = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, false);
    const struct Case {
        const char* what;
        int comId;
        Bag bag;
    } cases[] = {
        {"no path", comId, {{"DiBGARR", AcGeDoubleArray{0, 300}}}},
        {"no elevations", comId, {{"POLY", line.get()}}},
        {"empty elevations", comId, {{"POLY", line.get()}, {"DiBGARR", AcGeDoubleArray{}}}},
        {"fewer elevations than vertices", comId, {{"POLY", line.get()}, {"DiBGARR", AcGeDoubleArray{0}}}},
        {"fewer sloped elevations than vertices", comId,
         {{"POLY", bent.get()}, {"DiBGARR", AcGeDoubleArray{0, 300}}}},
        {"no section to extrude", bare, {{"POLY", line.get()}, {"DiBGARR", AcGeDoubleArray{0, 300}}}},
        {"no section to sweep", bare, {{"POLY", line.get()}, {"DiBGARR", AcGeDoubleArray{0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run<CModelViewLinetypeCom>(805, c.comId, c.bag), 0);
        EXPECT_TRUE(Bodies().empty());
    }
}

TEST_F(LineViewTest, SolidStepAndRampSweepTheirOwnSections)
{
    const auto path = sftest::Polyline({{0, 0, 0}, {2000, 0, 0}}, false);
    const struct Case {
        int type;
        sfbuilt::Rows shape;
        double area, minY, maxY, minZ, maxZ;
    } cases[] = {
        // (−300,0) (−300,150) (0,150) (0,300) (300,300) (300,450) (600,450) (900,450) (900,0)
        {816, {{"W1", "300"}, {"B1", "300"}, {"H1", "150"}, {"N", "3"}, {"W2", "900"}, {"H", "450"}},
         300.0 * 150 + 300 * 300 + 600 * 450, -300, 900, 0, 450},
        // (−4500,−150) (−4500,0) (−4000,0) (−1000,300) (0,300) (0,150) (−1000,150) (−4000,−150); N in percent
        {817, {{"W", "3000"}, {"N", "10"}, {"W1", "1000"}, {"W2", "500"}, {"h1", "150"}},
         500.0 * 150 + 3000 * 150 + 1000 * 150, -4500, 0, -150, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int comId = Component(c.type, c.shape);
        const Bag bag{{"POLY", path.get()}, {"VECT", AcGeVector3d(1, 0, 0)}, {"DiBGARR", AcGeDoubleArray{100}}};
        ASSERT_EQ(Run<CModelViewLinetypeCom>(c.type, comId, bag), 1);
        const Body b = Only();
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.area * 2000, c.area * 2);
        sftest::ExpectExtents(b, {0, c.minY, 100 + c.minZ}, {2000, c.maxY, 100 + c.maxZ}, 1e-3);

        Bag two = bag;
        two[2].second = CPropVariant(AcGeDoubleArray{100, 200});
        EXPECT_EQ(Run<CModelViewLinetypeCom>(c.type, comId, two), 0);
        EXPECT_EQ(Run<CModelViewLinetypeCom>(c.type, comId, {{"DiBGARR", AcGeDoubleArray{100}}}), 0);
    }
}

}  // namespace linetype_view_test
