// Column formwork and plaster faces: one face per edge, the edges a plaster
// code selects, columns set into walls with and without toothing, slanted
// placement, end faces, and the faces that doors and windows cover.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidMaker/EntityFactory.h"
#include "PoleFixture.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"

namespace sfpolefaces_test {
namespace {

using sfvalues::Bag;
using sftest::Body;
using sftest::Box;

// A 400 x 600 rectangle: edges 0 and 2 are 400 long, 1 and 3 600.
const AcGePoint3dArray kRect = {{0, 0, 0}, {400, 0, 0}, {400, 600, 0}, {0, 600, 0}};
// A six-point section: edges 0 to 5 are 600, 200, 400, 400, 200 and 600 long.
const AcGePoint3dArray kSix = {{0, 0, 0}, {600, 0, 0}, {600, 200, 0}, {200, 200, 0}, {200, 600, 0}, {0, 600, 0}};
// A 400 x 400 column centred on (1000, 0).
const AcGePoint3dArray kSquare = {{800, -200, 0}, {1200, -200, 0}, {1200, 200, 0}, {800, 200, 0}};

// Gives one zero bulge per point. An outline of n points closes into n edges, so the array length
// has to match the points, and a zero bulge makes the edge a straight line.
AcGeDoubleArray Flat(const AcGePoint3dArray& points)
{
    return AcGeDoubleArray(points.size(), 0.0);
}

// What a builder gave: its result, the faces (measured and freed) and the
// totals it reported.
struct Built {
    int result = 0;
    // Holds the non-null faces, so its size equals the number of 'x' marks in slots and not the
    // number of edges.
    std::vector<Body> faces;
    std::string slots;  // one per slot: 'x' a face, '-' empty
    // These are the totals the builder itself reported. FaceArea() adds up the measured bodies
    // instead, and comparing the two shows whether the report agrees with the geometry.
    double volume = 0, area = 0;
    // The extents over all faces.
    AcGePoint3d lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
    double FaceArea() const
    {
        double sum = 0;
        for (const Body& f : faces) sum += f.area;
        return sum;
    }
};

// Turns the builder's raw pointers into plain values, so a test can check them without owning
// entities. When no face was built, lo and hi stay at +-1e30; tests that look at the extents first
// assert that there are faces.
Built Collect(int result, std::vector<AcDbEntity*>& faces, const CreateEntityPubFun::CEntityinfo& totals)
{
    Built b;
    b.result = result;
    b.volume = totals.GetValue("Volume");
    b.area = totals.GetValue("Area");
    for (AcDbEntity* f : faces) {
        // The mark is written before the null check, so position i in slots still stands for edge
        // i when that edge has no face.
        b.slots += f ? 'x' : '-';
        if (!f) continue;
        b.faces.push_back(sftest::Measured(f));
        const AcDbExtents& e = b.faces.back().ext;
        b.lo.set(std::min(b.lo.x, e.minPoint().x), std::min(b.lo.y, e.minPoint().y), std::min(b.lo.z, e.minPoint().z));
        b.hi.set(std::max(b.hi.x, e.maxPoint().x), std::max(b.hi.y, e.maxPoint().y), std::max(b.hi.z, e.maxPoint().z));
    }
    // Measured() has freed the entities, so the pointers left in the caller's vector must not be
    // used again.
    faces.clear();
    return b;
}

// The builder wrappers work on m_column and m_comId. Column() stamps the current m_comId on the
// entity and Codes() writes under it, so the tests keep the order SetUpColumn, Column, Codes, then
// Side, Plaster or WallSet.
class PoleFacesTest : public sftest::PoleFixtureTest {
protected:
    void SetUp() override
    {
        // Calls the set-up of ValuesTest directly, not that of PoleFixtureTest, and then sets up
        // this suite's own column with a B1 of 60, the toothing width in the wall-set cases.
        ValuesTest::SetUp();
        SetUpColumn({{"B1", "60"}});
    }

    // Replaces m_column, so the builder wrappers use the entity made last. Wall-set cases pass
    // type 202 in place of the default 201.
    CCalEntity* Column(const Bag& props = {}, int type = 201)
    {
        m_column = Keep(Entity(type, props));
        m_column->SetComID(m_comId);
        return m_column;
    }
    // The column's section-edge codes.
    void Codes(const std::string& text)
    {
        // The text holds codes separated by '|', such as "1|2|1|2". The row is tied to the
        // component id and not to the entity, so m_comId must already be the one the column
        // carries.
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'JMBian', 'JMBian', ?, 2)",
            {std::to_string(m_comId), text});
        // Component data may have been read before this insert; clearing the cache makes the rule
        // see the new row.
        CSLComponentManager::Instance()->ResetCache();
    }

    Built Side(const AcGePoint3dArray& points, const std::string& kind, double bottom = 500, double height = 3000)
    {
        std::vector<AcDbEntity*> faces;
        CreateEntityPubFun::CEntityinfo totals;
        // The builder takes the top elevation, the bottom and the height, here 3500, 500 and 3000
        // by default. A bottom other than zero shows whether the faces are really placed at their
        // elevation.
        const int r = m_rule.GetSideFaces(m_column, points, Flat(points), bottom + height, bottom, height, faces,
                                          totals, kind);
        return Collect(r, faces, totals);
    }
    // The totals come in by value, so a case can start them at figures of its own and see in the
    // result whether the rule changed them.
    Built Plaster(const AcGePoint3dArray& points, int code, const std::string& kind, double bottom = 500,
                  double height = 3000, CreateEntityPubFun::CEntityinfo totals = {})
    {
        std::vector<AcDbEntity*> faces;
        int r = 0;
        try {
            r = m_rule.GetPlasterFaces(m_column, m_comId, points, Flat(points), code, bottom + height, bottom, height,
                                       faces, totals, kind);
        } catch (...) {
            // Faces built before the exception still belong to this vector. They are freed here,
            // and the exception goes on to the test that expects it.
            for (AcDbEntity* f : faces) delete f;
            throw;
        }
        return Collect(r, faces, totals);
    }
    // The bottom defaults to 0 here, unlike the other two wrappers, so the column stands at the
    // same elevations as the wall, 0 to 3000.
    Built WallSet(const AcGePoint3dArray& points, int toothing, double bottom = 0, double height = 3000)
    {
        std::vector<AcDbEntity*> faces;
        CreateEntityPubFun::CEntityinfo totals;
        const int r = m_rule.GetWallColumnFaces(m_column, m_comId, points, Flat(points), bottom + height, bottom,
                                                height, faces, totals, toothing);
        return Collect(r, faces, totals);
    }

    // One rule object serves all the cases of a test, so a value it accumulates carries over to
    // the next case unless InitValue() clears it.
    CCalAlgMethodPole m_rule;
};

// Kinds 20104 and 20404 leave edges 2 and 5 of the six-point section open: 2400 less 400 and 600
// is 1400. Their slots stay in the list as null, so an index still names its edge.
TEST_F(PoleFacesTest, SideFacesFollowEveryEdgeButTheOpenOnesOfSixPointKinds)
{
    struct Case {
        AcGePoint3dArray points;
        std::string kind;
        std::size_t count;
        double length;  // of the faced edges
        std::string slots;  // one per edge, empty where it has no face
    } cases[] = {
        {kRect, "20101", 4, 2000, "xxxx"},
        {kSix, "20101", 6, 2400, "xxxxxx"},
        {kSix, "20104", 4, 1400, "xx-xx-"},
        {kSix, "20404", 4, 1400, "xx-xx-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " of " + std::to_string(c.points.size()) + " points");
        Column();
        const Built b = Side(c.points, c.kind);
        EXPECT_EQ(b.result, 1);
        ASSERT_EQ(b.faces.size(), c.count);
        EXPECT_EQ(b.slots, c.slots);
        // Sheets count both sides.
        EXPECT_NEAR(b.area, 2 * c.length * 3000, 1e-3);
        // For the rectangle both figures are 2 x 2000 x 3000 = 12,000,000, once as reported and
        // once as measured.
        EXPECT_NEAR(b.FaceArea(), b.area, 1e-3);
        EXPECT_NEAR(b.volume, 0, 1e-6);
        EXPECT_NEAR(b.lo.z, 500, 1e-6);
        EXPECT_NEAR(b.hi.z, 3500, 1e-6);
    }
}

// A face is built where the edge's code equals the one asked for. In the six-point kinds 20104 and
// 20404, edges 2 and 5 have no code, so the third code belongs to edge 3: "1|1|2|1" with code 2
// gives that edge alone, 400 long at x 200.
TEST_F(PoleFacesTest, PlasterCodeSelectsItsEdges)
{
    struct Case {
        const char* what;
        std::string codes;
        AcGePoint3dArray points;
        std::string kind;
        int code;
        std::size_t count;
        double length;
        // The extent of the selected faces along x. Both values are the same when the one selected
        // edge runs along y, as with 200 and 200 for edge 3.
        double minX, maxX;
        std::string slots;  // one per edge, empty where it has no face
    } cases[] = {
        // Edges 1 (x 400) and 3 (x 0) of the rectangle.
        {"code 2 of 1|2|1|2", "1|2|1|2", kRect, "20101", 2, 2, 1200, 0, 400, "-x-x"},
        {"code 1 of 1|2|1|2", "1|2|1|2", kRect, "20101", 1, 2, 800, 0, 400, "x-x-"},
        // The four codes go to the edges 0, 1, 3 and 4: edges 0, 1 and 4.
        {"six points 20104", "2|2|1|2", kSix, "20104", 2, 3, 1000, 0, 600, "xx--x-"},
        {"six points 20404", "1|1|2|1", kSix, "20404", 2, 1, 400, 200, 200, "---x--"},
        // A six-point section of another kind uses one code per edge.
        {"six points, another kind", "1|1|1|1|1|2", kSix, "20101", 2, 1, 600, 0, 0, "-----x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpColumn({});
        Column();
        Codes(c.codes);
        const Built b = Plaster(c.points, c.code, c.kind);
        EXPECT_EQ(b.result, 1);
        // Stops the case on a wrong count, because without faces the extents below would still
        // hold their starting values.
        ASSERT_EQ(b.faces.size(), c.count);
        EXPECT_EQ(b.slots, c.slots);
        EXPECT_NEAR(b.area, 2 * c.length * 3000, 1e-3);
        EXPECT_NEAR(b.lo.x, c.minX, 1e-6);
        EXPECT_NEAR(b.hi.x, c.maxX, 1e-6);
        EXPECT_NEAR(b.lo.z, 500, 1e-6);
    }
}

// Finding no edge counts as success: the result is 1 with no faces. Kind 20104 uses four codes, so
// the six given here also show that surplus codes do no harm.
TEST_F(PoleFacesTest, PlasterCodeThatNoEdgeCarriesLeavesTheTotalsAsPassed)
{
    for (const std::string kind : {"20101", "20104"}) {
        SCOPED_TRACE(kind);
        SetUpColumn({});
        Column();
        Codes("1|1|1|1|1|1");
        CreateEntityPubFun::CEntityinfo passed;
        passed.SetValue("Volume", 5);
        passed.SetValue("Area", 7);
        const Built b = Plaster(kSix, 3, kind, 500, 3000, passed);
        EXPECT_EQ(b.result, 1);
        EXPECT_TRUE(b.faces.empty());
        // Compared exactly, since the totals must come back untouched, neither reset to 0 nor
        // added to.
        EXPECT_EQ(b.volume, 5);
        EXPECT_EQ(b.area, 7);
    }
}

// Absent codes and an empty field are reported by result 0, not by an exception. "1||2|1" is also
// too short for the six edges of kind 20101, yet the empty field decides and nothing is thrown.
TEST_F(PoleFacesTest, PlasterCodesMissingOrMalformed)
{
    struct Case {
        const char* what;
        const char* codes;  // null: no attribute
        std::string kind;
    } cases[] = {
        {"no codes", nullptr, "20101"},
        {"no codes, six points", nullptr, "20104"},
        {"empty field", "1||2|1", "20101"},
        {"empty field, six points", "1||2|1", "20404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpColumn({});
        Column();
        if (c.codes) Codes(c.codes);
        const Built b = Plaster(kSix, 1, c.kind);
        EXPECT_EQ(b.result, 0);
        EXPECT_TRUE(b.faces.empty());
        // The list starts with one stale record, so finding it empty afterwards proves that the
        // failing call cleared it.
        std::vector<CreateEntityPubFun::CSectioninfo> edges(1);
        // Uses the rectangle, whose four edges match the four fields of "1||2|1", so here the
        // empty field is the sole reason for the failure.
        EXPECT_EQ(m_rule.GetPlasterEdges(m_comId, 1, kRect, Flat(kRect), edges, c.kind), 0);
        EXPECT_TRUE(edges.empty());
    }
}

// Too few codes raise std::out_of_range, unlike the empty field, which gives result 0. Kind 20104
// needs four codes and gets three; the six edges of kind 20101 get three, and then five, just one
// short.
TEST_F(PoleFacesTest, TooFewCodesAreAnInvalidArgument)
{
    struct Case {
        std::string codes, kind;
    } cases[] = {{"2|2|2", "20104"}, {"2|2|2", "20101"}, {"2|2|2|2|2", "20101"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes + " " + c.kind);
        SetUpColumn({});
        Column();
        Codes(c.codes);
        EXPECT_THROW(Plaster(kSix, 2, c.kind), std::out_of_range);
    }
}

// Five points give five edges and five equal codes, so only the length can leave an edge out. Edge
// 1 is 0.0005 long, which leaves four records.
TEST_F(PoleFacesTest, PlasterEdgesSkipEdgesShorterThanAThousandth)
{
    Column();
    Codes("1|1|1|1|1");
    const AcGePoint3dArray points = {{0, 0, 0}, {400, 0, 0}, {400, 0.0005, 0}, {400, 600, 0}, {0, 600, 0}};
    const AcGeDoubleArray bulges = {0, 0, 0, 0.5, 0};
    std::vector<CreateEntityPubFun::CSectioninfo> edges;
    ASSERT_EQ(m_rule.GetPlasterEdges(m_comId, 1, points, bulges, edges, "20101"), 1);
    ASSERT_EQ(edges.size(), 4u);
    // The 0.0005 edge from point 1 is left out; each record keeps its bulge.
    EXPECT_TRUE(edges[1].m_ptArr.at(0).isEqualTo(points[2]));
    // Record 2 comes from edge 3 because one edge was skipped. The bulge must be looked up by the
    // edge's index, not by the record's position.
    EXPECT_EQ(edges[2].m_bulgeArr.at(0), 0.5);
    // The last edge runs from point 4 back to point 0, so the outline is closed without repeating
    // its first point.
    EXPECT_TRUE(edges[3].m_ptArr.at(1).isEqualTo(points[0]));
}

// The full outline is 1600 x 3000 = 4,800,000 on one side. The wall hides 200 of each of two
// faces, leaving 3,600,000, and a toothing width of 60 adds four strips for 4,320,000. The
// reported area is twice that.
TEST_F(PoleFacesTest, WallSetColumnKeepsItsExposedFacesAndTheToothingStrips)
{
    // The wall 0..6000 along x, 200 thick, runs through the column's faces
    // x 800 and x 1200 over y -100..100.
    const double exposed = 2 * 400.0 * 3000 + 4 * 100.0 * 3000;
    struct Case {
        const char* what;
        std::string b1;
        int toothing;
        bool wall;
        double area;  // one side of the faces
    } cases[] = {
        {"no neighbours", "60", 0, false, 1600.0 * 3000},
        {"no neighbours, toothed", "60", 1, false, 1600.0 * 3000},
        {"without toothing", "60", 0, true, exposed},
        {"toothing width 0: the section is the test outline", "0", 1, true, exposed},
        // The wall's faces 60 beside the column on both of its sides.
        {"toothing width 60", "60", 1, true, exposed + 4 * 60.0 * 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpColumn({{"B1", c.b1}});
        Column({}, 202);
        if (c.wall) {
            Bag wall = sftest::WallBag(0, 3000);
            wall.emplace_back("Poly", CPropVariant(*sftest::Rect(0, -100, 6000, 100)));
            // Box takes a corner and three sizes, while Rect above takes two opposite corners;
            // both describe the wall over y -100 to 100.
            Neighbour(304, wall, {Box(0, -100, 0, 6000, 200, 3000)});
        }
        const Built b = WallSet(kSquare, c.toothing);
        EXPECT_EQ(b.result, 1);
        // The wall-set builder returns its faces joined in one body, where the side and plaster
        // builders give one slot per edge.
        ASSERT_EQ(b.faces.size(), 1u);
        EXPECT_NEAR(b.area, 2 * c.area, 1e-3 * c.area);
        EXPECT_NEAR(b.faces[0].area, b.area, 1e-6 * c.area);
        EXPECT_NEAR(b.lo.z, 0, 1e-6);
        EXPECT_NEAR(b.hi.z, 3000, 1e-6);
    }
}

// A height of 0 is answered with result 0 and no faces, although the outline itself is valid.
TEST_F(PoleFacesTest, WallSetColumnWithoutHeightHasNoFaces)
{
    Column({}, 202);
    const Built b = WallSet(kSquare, 1, 3000, 0);
    EXPECT_EQ(b.result, 0);
    EXPECT_TRUE(b.faces.empty());
}

// The three builders must place their faces alike for a slanted column: shifted at the bottom by
// the elevation and leaning further up to the top. For the rectangle, x runs from 173.2 at the
// bottom to 400 + 173.2 + 1732.1 = 2305.3 at the top.
TEST_F(PoleFacesTest, SlantedFacesAreMovedAlongTheAxis)
{
    const double a = M_PI / 6;
    const Bag slanted = {{"n_nIsXZhu", CPropVariant(1)}, {"vctDir", CPropVariant(AcGeVector3d(std::sin(a), 0, std::cos(a)))}};
    // 300 / cos 30 along the axis is 300 up and 300 tan 30 across.
    const double shift = 300 * std::tan(a);
    // How far the top lies across from the bottom over the height of 3000, about 1732.
    const double lean = 3000 * std::tan(a);
    struct Case {
        const char* what;
        int builder;  // 0 side, 1 plaster, 2 wall-set
        AcGePoint3dArray points;
        std::string kind;
        double minX, maxX;
    } cases[] = {
        {"side faces", 0, kRect, "20101", 0, 400},
        {"plaster faces", 1, kRect, "20101", 0, 400},
        {"plaster faces, six points", 1, kSix, "20104", 0, 600},
        {"wall-set faces", 2, kRect, "20201", 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpColumn({});
        Column(slanted);
        // Every code is 1 and the plaster cases ask for 1, so each edge that takes a code gets a
        // face and the x extent is that of the whole section.
        Codes("1|1|1|1|1|1");
        const Built b = c.builder == 0   ? Side(c.points, c.kind, 300)
                        : c.builder == 1 ? Plaster(c.points, 1, c.kind, 300)
                                         : WallSet(c.points, 1, 300);
        EXPECT_EQ(b.result, 1);
        ASSERT_FALSE(b.faces.empty());
        EXPECT_NEAR(b.lo.z, 300, 1e-6);
        EXPECT_NEAR(b.hi.z, 3300, 1e-6);
        EXPECT_NEAR(b.lo.x, c.minX + shift, 1e-6);
        EXPECT_NEAR(b.hi.x, c.maxX + shift + lean, 1e-6);
    }
}

// Bands 300 long and 2000 high extend the curve. With two points, a point on an end of the curve
// gets no band: 200 and 800 give -100..200 and 800..1100, while 0 and 800 give the second alone.
// With a single point, the curve's start decides the direction: away from it when it lies inside
// the outline, back towards it when outside.
TEST_F(PoleFacesTest, EndFacesContinueTheFreeEnds)
{
    auto curve = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    const auto around = sftest::Rect(-10, -10, 500, 10);
    const auto away = sftest::Rect(2000, -10, 3000, 10);
    struct Case {
        const char* what;
        AcGePoint3dArray points;
        const AcDbPolyline* outline;
        double minX, maxX;
        double length;  // of the bands together
    } cases[] = {
        {"one point, start inside the outline", {{1000, 0, 0}}, around.get(), 1000, 1300, 300},
        {"one point, start outside", {{1000, 0, 0}}, away.get(), 700, 1000, 300},
        {"two free points", {{200, 0, 0}, {800, 0, 0}}, around.get(), -100, 1100, 600},
        {"the first point is the curve's start", {{0, 0, 0}, {800, 0, 0}}, around.get(), 800, 1100, 300},
        {"both points are the curve's ends", {{0, 0, 0}, {1000, 0, 0}}, around.get(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b = sftest::Measured(m_rule.CreateEndFaces(c.points, curve.get(), c.outline, 2000, 300));
        // A length of 0 marks the case in which no band is left and no body may come back.
        ASSERT_EQ(b.built, c.length > 0);
        if (!b.built) continue;
        EXPECT_NEAR(b.area, 2 * c.length * 2000, 1e-3);
        EXPECT_NEAR(b.ext.minPoint().x, c.minX, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().x, c.maxX, 1e-6);
    }
    EXPECT_EQ(m_rule.CreateEndFaces({}, curve.get(), around.get(), 2000, 300), nullptr);
}

// The solid is passed by reference and replaced by its part inside neighbours of the listed types.
// The result is 1 even when nothing remains and the pointer becomes null, so a caller has to test
// the pointer.
TEST_F(PoleFacesTest, KeepInsideNeighboursKeepsWhatTheOpeningsCover)
{
    struct Case {
        const char* what;
        int type;
        double x0;  // where the opening starts along x
        // A volume of 0 means that a null solid is expected. Otherwise it is the kept part: an
        // opening from x 500 leaves 500 x 100 x 500 of the solid, which is 1000 long.
        double volume, minX;
    } cases[] = {
        {"a door over half of it", 601, 500, 500.0 * 100 * 500, 500},
        {"a window", 602, 500, 500.0 * 100 * 500, 500},
        // Nothing outside the opening: the solid stays whole.
        {"a door over all of it", 601, -100, 1000.0 * 100 * 500, 0},
        {"a type not listed", 603, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column();
        // The opening reaches past the solid in y and z (-50 to 150 and -50 to 550), so only its
        // start along x decides what is kept.
        Neighbour(c.type, {}, {Box(c.x0, -50, -50, 1200, 200, 600)});
        AcDbEntity* solid = Box(0, 0, 0, 1000, 100, 500);
        EXPECT_EQ(m_rule.KeepInsideNeighbours(m_column, solid, {601, 602}), 1);
        if (c.volume == 0) {
            EXPECT_EQ(solid, nullptr);
            continue;
        }
        const Body b = sftest::Measured(solid);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);
        EXPECT_NEAR(b.ext.minPoint().x, c.minX, 1e-6);
    }
}

// The area is what the door covers of the column's faces, less what it takes from the solids the
// item already holds. The door covers 2 x 200 x 2100 = 840,000; a held face from x -200 to 0 loses
// 2 x 100 x 2100 = 420,000, which leaves 420,000.
TEST_F(PoleFacesTest, OpeningFacesLessWhatTheItemsSolidsLose)
{
    const AcGePoint3dArray square = {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}};
    // The door covers 200 x 2100 of the face y -200.
    const double covered = 2 * 200.0 * 2100;
    struct Case {
        const char* what;
        AcDbEntity* held;  // the item's solid before the rule; null: an empty slot
        int result;
        double area;
    } cases[] = {
        {"a solid the door misses", Box(-200, 300, 0, 400, 100, 3000), 1, covered},
        // Half of the held face lies in the door: it loses 100 x 2100.
        {"a face the door covers in part",
         CEntityFactory::Instance()->CreateFaceBody_extrude({{-200, -200, 0}, {0, -200, 0}}, {0.0}, AcGeVector3d::kZAxis,
                                                            3000.0),
         1, covered / 2},
        // A slot an earlier rule emptied loses nothing more.
        {"an empty slot", nullptr, 1, covered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column();
        Neighbour(601, {}, {Box(-100, -300, 0, 200, 150, 2100)});
        sfvalues::ValuesTest::AddItem(*m_column, 20102, {});
        CCalItem* item = m_column->GetCalItems()->back();
        item->AddCalSolid(c.held);
        // Clears the area left by the previous case, as m_rule is shared by the loop.
        m_rule.InitValue();
        EXPECT_EQ(m_rule.CalOpeningFaces(m_column, item, square, Flat(square), 3000, 0), c.result);
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1e-3);
        // The held slot stays in the list even when it is null, and the rule adds one solid of its
        // own behind it.
        EXPECT_EQ(item->GetCalSolid().size(), 2u);
    }
}

}  // namespace
}  // namespace sfpolefaces_test
