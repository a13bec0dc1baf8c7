// The junction flags, slope, perpendicular beams and path families that a
// beam writes into its bag once per run, on small layouts of level beams.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbPolyline.h"
#include "PolylineFixture.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidMeasure.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "ValuesFixture.h"
#include "WallBagFixture.h"

template <>
struct CCalAlgMethodGirderTestAccess<3> {
    static int DirType(const AcDbPolyline* path) { return CCalAlgMethodGirder::GetPathDirType(path); }
};

namespace girderjunctionstest {

using Access = CCalAlgMethodGirderTestAccess<3>;

// One beam of a layout: type, plan ends at the top z (bulge of the
// segment), section width and height.
struct Drawn {
    int type;
    double x0, y0, x1, y1;
    double width = 250, height = 500;
    double bulge = 0;
    double top = 3000;
};

// The six junction flags of one beam: counts, extend and formwork per end.
struct Flags {
    int startInter, endInter, startExtend, endExtend, moStart, moEnd;
    bool operator==(const Flags&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Flags& f)
{
    return os << "inter " << f.startInter << "/" << f.endInter << " extend " << f.startExtend << "/" << f.endExtend
              << " formwork " << f.moStart << "/" << f.moEnd;
}

// A path through the world points (sloped paths lie in the vertical plane
// through them).
std::unique_ptr<AcDbPolyline> Path(const AcGePoint3d& s, const AcGePoint3d& e, double bulge = 0)
{
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (s.z != e.z) {
        const AcGeVector3d run = e - s;
        normal = run.crossProduct(AcGeVector3d(-run.y, run.x, 0.0)).normal();
    }
    return std::unique_ptr<AcDbPolyline>(CQn3DOpr::Instance()->CreatePolyline({s, e}, {bulge}, normal, 0));
}

class GirderJunctionsTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_beams.clear();
        CCalEntitesManager::Release();
        ValuesTest::TearDown();
    }

    // A beam related to every beam made so far (and they to it).
    CCalEntity* Beam(const Drawn& d, const std::vector<sfvalues::ItemCase>& items = {})
    {
        const AcGePoint3d s(d.x0, d.y0, d.top), e(d.x1, d.y1, d.top);
        return Beam(d.type, Path(s, e, d.bulge).get(), d.width, d.height, items);
    }
    CCalEntity* Beam(int type, const AcDbPolyline* path, double width, double height,
                     const std::vector<sfvalues::ItemCase>& items = {}, bool withStart = true)
    {
        AcGePoint3d s;
        path->getPointAt(0, s);
        sfvalues::Bag bag{{"HasNewPolyLine", CPropVariant(0)},
                          {"path", CPropVariant(path)},
                          {"JMWidth", CPropVariant(std::to_string(width))},
                          {"JMHeight", CPropVariant(std::to_string(height))},
                          {"VectorID", CPropVariant("0")},
                          {"JMPath", CPropVariant(sftest::Rect(-width / 2, -height, width / 2, 0).get())},
                          {"JMLeftPoint", CPropVariant(AcGePoint2d(-width / 2, -height))},
                          {"JMRightPoint", CPropVariant(AcGePoint2d(width / 2, -height))}};
        if (withStart) bag.emplace_back("startpoint", CPropVariant(s));
        m_beams.push_back(Entity(type, bag, true, 1, items));
        CCalEntity* beam = m_beams.back().get();
        beam->SetAcdbID(AcDbObjectId().setFromOldId(static_cast<std::int64_t>(m_beams.size())));
        for (auto& other : m_beams) {
            beam->GetRelEntityMap()->emplace(other->GetAcdbID(), other.get());
            other->GetRelEntityMap()->emplace(beam->GetAcdbID(), beam);
        }
        return beam;
    }

    static int Int(CCalEntity* beam, const std::string& key)
    {
        CPropVariant* v = nullptr;
        return beam->GetPropW()->GetPropW(key, v) ? v->GetAsInteger() : -100;
    }
    static Flags FlagsOf(CCalEntity* beam)
    {
        return {Int(beam, "iStartInter"), Int(beam, "iEndInter"),     Int(beam, "iStartExtend"),
                Int(beam, "iEndExtend"),  Int(beam, "iNeedMoBanStart"), Int(beam, "iNeedMoBanEnd")};
    }
    static bool Has(CCalEntity* beam, const std::string& key)
    {
        CPropVariant* v = nullptr;
        return beam->GetPropW()->GetPropW(key, v) != 0;
    }
    static CPropVariant* Get(CCalEntity* beam, const std::string& key)
    {
        CPropVariant* v = nullptr;
        beam->GetPropW()->GetPropW(key, v);
        return v;
    }
    static std::vector<std::uint64_t> Perpendicular(CCalEntity* beam)
    {
        std::vector<std::uint64_t> out;
        if (CPropVariant* v = Get(beam, "plumbGridObjIdArr"))
            for (const AcDbObjectId& id : v->GetAsObjectIdArray()) out.push_back(id.asOldId());
        return out;
    }

    CCalAlgMethodGirder m_rule;
    std::vector<std::unique_ptr<CCalEntity>> m_beams;
};

struct Layout {
    const char* name;
    std::vector<Drawn> beams;
    std::vector<Flags> flags;  // per beam, in order
};

TEST_F(GirderJunctionsTest, FlagsOfLayouts)
{
    const std::vector<Layout> layouts{
        {"lone beam", {{101, 0, 0, 6000, 0}}, {{1, 1, 0, 0, 1, 1}}},
        {"two in line",
         {{101, 0, 0, 6000, 0}, {101, 6000, 0, 12000, 0}},
         {{1, 2, 0, 0, 1, 0}, {2, 1, 0, 0, 0, 1}}},
        {"right angle, wider runs through",
         {{101, 0, 0, 6000, 0, 300}, {101, 6000, 0, 6000, 6000, 250}},
         {{1, 2, 0, 1, 1, 0}, {2, 1, 0, 0, 0, 1}}},
        {"end on the middle of another",
         {{101, 0, 0, 3000, 0}, {101, 3000, -3000, 3000, 3000}},
         {{1, 2, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 1}}},
        {"101 meets 102", {{101, 0, 0, 6000, 0}, {102, 6000, 0, 6000, 6000}}, {{1, 2, 0, 1, 1, 0}, {1, 1, 0, 0, 1, 1}}},
        {"+9 and -9 at one end",
         {{101, 0, 0, 6000, 0, 250}, {101, 6000, 0, 6000, 6000, 200}, {101, 6000, 0, 6000, -6000, 300}},
         {{1, 3, 0, 0, 1, 1}, {3, 1, 0, 0, 1, 1}, {3, 1, 1, 0, 1, 1}}},
        {"arc never runs through",
         {{101, 0, 0, 6000, 0, 300, 500, 0.05}, {101, 6000, 0, 6000, 6000, 250}},
         {{1, 2, 0, 0, 1, 0}, {2, 1, 0, 0, 0, 1}}},
        // Perpendicular diagonals are no continuation: the later in the
        // list runs through.
        {"diagonals at a right angle",
         {{101, 0, 0, 3000, 3000}, {101, 3000, 3000, 6000, 0}},
         {{1, 2, 0, 0, 1, 0}, {2, 1, 1, 0, 0, 1}}},
        // A related beam at another height asks for formwork at both ends.
        {"in line one step lower",
         {{101, 0, 0, 6000, 0}, {101, 6000, 0, 12000, 0, 250, 500, 0, 2500}},
         {{1, 2, 0, 0, 1, 1}, {2, 1, 0, 0, 1, 1}}},
        // A lower beam that meets neither end leaves the shared end covered.
        {"in line, a lower beam crossing elsewhere",
         {{101, 0, 0, 6000, 0}, {101, 6000, 0, 12000, 0}, {101, 3000, -3000, 3000, 3000, 250, 500, 0, 2500}},
         {{1, 2, 0, 0, 1, 0}, {2, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 1}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        m_beams.clear();
        std::vector<CCalEntity*> beams;
        for (const Drawn& d : layout.beams) beams.push_back(Beam(d));
        for (CCalEntity* b : beams) EXPECT_EQ(m_rule.CreateNewPathPolyLine(b), 1);
        for (std::size_t i = 0; i < beams.size(); ++i) EXPECT_EQ(FlagsOf(beams[i]), layout.flags[i]) << "beam " << i;
    }
}

// Of two level straight beams meeting end to end exactly one runs through
// the shared end, whichever asks, also where one difference lies within the
// tolerance and another just beyond it, and where the ends of one differ in
// height by a rounding only.
TEST_F(GirderJunctionsTest, OfTwoBeamsMeetingEndToEndOneRunsThrough)
{
    struct Side {
        int type;
        AcGePoint3d s, e;
        double width, height, z;  // z of "startpoint"
    };
    struct Case {
        const char* name;
        Side a, b;
        int aEnd, bStart;  // the extend flags at the shared end
    };
    const std::vector<Case> cases{
        // Same bottom within the tolerance, heights 0.02 apart, tops 0.04:
        // the list order decides.
        {"tops 0.04 apart, heights 0.02",
         {101, {0, 0, 3000}, {6000, 0, 3000}, 250, 500.02, 3000.04},
         {101, {6000, 0, 3000}, {12000, 0, 3000}, 250, 500, 3000},
         0,
         1},
        // Same top within the tolerance: the lower bottom runs through.
        {"foundation bottoms 0.04 apart, heights 0.02",
         {104, {0, 0, 0}, {6000, 0, 0}, 400, 499.98, 0.04},
         {104, {6000, 0, 0}, {12000, 0, 0}, 400, 500, 0},
         0,
         1},
        {"wider, its far end a rounding higher",
         {101, {0, 0, 3000}, {6000, 0, 3000.000001}, 300, 500, 3000},
         {101, {6000, 0, 3000.000001}, {6000, 6000, 3000.000001}, 250, 500, 3000.000001},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_beams.clear();
        std::vector<CCalEntity*> pair;
        for (const Side& side : {c.a, c.b}) {
            CCalEntity* beam = Beam(side.type, Path(side.s, side.e).get(), side.width, side.height);
            beam->GetPropW()->GetProps()->AddValue("startpoint",
                                                   CPropVariant(AcGePoint3d(side.s.x, side.s.y, side.z)));
            pair.push_back(beam);
        }
        for (CCalEntity* beam : pair) ASSERT_EQ(m_rule.CreateNewPathPolyLine(beam), 1);
        EXPECT_EQ(Int(pair[0], "iEndExtend"), c.aEnd);
        EXPECT_EQ(Int(pair[1], "iStartExtend"), c.bStart);
        int aStart = 0, aEnd = 0, bStart = 0, bEnd = 0;
        m_rule.GetJoinPriority(pair[0], pair[1], aStart, aEnd);
        m_rule.GetJoinPriority(pair[1], pair[0], bStart, bEnd);
        EXPECT_LT(aEnd * bStart, 0) << aEnd << " " << bStart;
    }
}

// An end face is open where the other beam meets it at another level: the
// level of a sloped beam is taken where it meets the end, at its own end
// there or where its path passes under the end, not at its far end.
TEST_F(GirderJunctionsTest, AnEndNeedsFormworkWhereASlopedBeamMeetsItAtAnotherLevel)
{
    struct Case {
        const char* name;
        AcGePoint3d s, e;  // the sloped beam
        int moEnd;
    };
    const std::vector<Case> cases{
        {"starts 1000 lower at the end, rises to its level", {6000, 0, 2000}, {6000, 6000, 3000}, 1},
        {"starts at its level, rises away", {6000, 0, 3000}, {6000, 6000, 4000}, 0},
        {"passes the end at its level, its ends off it", {6000, -3000, 2000}, {6000, 3000, 4000}, 0},
        {"passes the end 1000 lower, reaching its level far off", {6000, -3000, 1000}, {6000, 3000, 3000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_beams.clear();
        CCalEntity* level = Beam({101, 0, 0, 6000, 0});
        Beam(101, Path(c.s, c.e).get(), 250, 500);
        ASSERT_EQ(m_rule.CreateNewPathPolyLine(level), 1);
        EXPECT_EQ(Int(level, "iEndInter"), 2);
        EXPECT_EQ(Int(level, "iNeedMoBanEnd"), c.moEnd);
    }
}

TEST_F(GirderJunctionsTest, PerpendicularBeamsListEachOther)
{
    CCalEntity* a = Beam({101, 0, 0, 6000, 0, 300});
    CCalEntity* b = Beam({101, 6000, 0, 6000, 6000, 250});
    CCalEntity* c = Beam({101, 0, 3000, 6000, 3000});
    for (CCalEntity* beam : {a, b, c}) m_rule.CreateNewPathPolyLine(beam);
    EXPECT_EQ(Perpendicular(a), (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(Perpendicular(b), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(Perpendicular(c), (std::vector<std::uint64_t>{2}));
}

TEST_F(GirderJunctionsTest, JoinPriorityCodes)
{
    struct Case {
        const char* name;
        Drawn beam, other;
        int start, end;
    };
    const std::vector<Case> cases{
        {"apart", {101, 0, 0, 6000, 0}, {101, 0, 3000, 6000, 3000}, 0, 0},
        {"101 over 102", {101, 0, 0, 6000, 0}, {102, 6000, 0, 6000, 6000}, 0, 11},
        {"wider", {101, 0, 0, 6000, 0, 300}, {101, 6000, 0, 6000, 6000}, 0, 9},
        {"narrower at the start", {101, 0, 0, 6000, 0, 200}, {101, 0, 0, 0, 6000}, -9, 0},
        {"deeper, same top", {101, 0, 0, 6000, 0, 250, 600}, {101, 6000, 0, 6000, 6000}, 0, 8},
        {"shallower, same top", {101, 0, 0, 6000, 0, 250, 400}, {101, 6000, 0, 6000, 6000}, 0, -8},
        {"along X against oblique", {101, 0, 0, 6000, 0}, {101, 6000, 0, 9000, 3000}, 0, 7},
        {"oblique against along Y", {101, 0, 0, 3000, 3000}, {101, 3000, 3000, 3000, 6000}, 0, -7},
        // Equal classes: the later beam of the list runs through.
        {"equal classes, first in the list", {101, 0, 0, 6000, 0}, {101, 6000, 0, 12000, 0}, 0, -7},
        {"height ranges apart",
         {101, 0, 0, 6000, 0, 250, 500},
         {101, 6000, 0, 6000, 6000, 250, 500, 0, 2000},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_beams.clear();
        CCalEntity* beam = Beam(c.beam);
        CCalEntity* other = Beam(c.other);
        int start = 99, end = 99;
        m_rule.GetJoinPriority(beam, other, start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST_F(GirderJunctionsTest, VectorModeDecidesBeforeTheWidth)
{
    // Shape 0 gives mode 0, another shape 2; a beam without a component
    // keeps mode 1.
    CCalEntity* plain = Beam({101, 0, 0, 6000, 0, 200});
    CCalEntity* shaped = Beam({101, 6000, 0, 6000, 6000, 300});
    CCalEntity* loose = Beam({101, 0, 0, 0, 6000, 300});
    plain->SetComID(ShapeComponent(101, {}, 0, "L1"));
    shaped->SetComID(ShapeComponent(101, {}, 5, "L2"));
    int start = 99, end = 99;
    m_rule.GetJoinPriority(plain, shaped, start, end);
    EXPECT_EQ(end, 10);
    m_rule.GetJoinPriority(plain, loose, start, end);
    EXPECT_EQ(start, 10);
    m_rule.GetJoinPriority(shaped, plain, start, end);
    EXPECT_EQ(start, -10);
}

TEST_F(GirderJunctionsTest, HeightOverlapOfTopsAndOfFoundationBottoms)
{
    struct Case {
        int type;
        double top, height, otherTop, otherHeight;
        int overlap;
    };
    // Ordinary beams hang below their z, foundation beams stand on it.
    const std::vector<Case> cases{
        {101, 3000, 500, 2500, 500, 1}, {101, 3000, 500, 2499, 500, 0}, {101, 2499, 500, 3000, 500, 0},
        {104, 0, 500, 500, 500, 1},     {104, 0, 500, 501, 500, 0},     {104, 501, 500, 0, 500, 0},
    };
    for (const Case& c : cases) {
        m_beams.clear();
        CCalEntity* beam = Beam({c.type, 0, 0, 6000, 0, 250, c.height, 0, c.top});
        CCalEntity* other = Beam({c.type, 6000, 0, 6000, 6000, 250, c.otherHeight, 0, c.otherTop});
        EXPECT_EQ(m_rule.IsHeightOverlap(beam, other), c.overlap) << c.type << " " << c.top << " " << c.otherTop;
    }
}

TEST_F(GirderJunctionsTest, DirectionClassOfPaths)
{
    struct Case {
        AcGePoint3d s, e;
        double bulge;
        int type;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {6000, 0.02, 0}, 0, 0},     {{0, 0, 0}, {0.02, 6000, 0}, 0, 1},
        {{0, 0, 0}, {3000, 3000, 0}, 0, 2},     {{0, 0, 0}, {6000, 0, 0}, 0.05, 3},
        {{0, 0, 0}, {6000, 0, 0}, -0.05, 3},    {{0, 0, 0}, {6000, 0, 600}, 0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Access::DirType(Path(c.s, c.e, c.bulge).get()), c.type) << c.bulge;
    auto three = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, false);
    EXPECT_EQ(Access::DirType(three.get()), -1);
    EXPECT_EQ(Access::DirType(nullptr), -1);
}

TEST_F(GirderJunctionsTest, SlopeAndSlopedBeamsNeverRunThrough)
{
    struct Case {
        double rise, slope;
    };
    for (const Case& c : std::vector<Case>{{600, 0.1}, {0.5, 0}}) {
        m_beams.clear();
        auto path = Path({0, 0, 3000}, {6000, 0, 3000 + c.rise});
        CCalEntity* sloped = Beam(101, path.get(), 300, 500);
        Beam({101, 0, 0, 0, 6000, 250});
        EXPECT_EQ(m_rule.CreateNewPathPolyLine(sloped), 1);
        EXPECT_NEAR(Get(sloped, "XLPD")->GetAsDouble(), c.slope, 1e-9) << c.rise;
        EXPECT_EQ(Int(sloped, "iStartExtend"), 0) << c.rise;
    }
}

TEST_F(GirderJunctionsTest, BodyFamilyKeepsThePathAndMovesTheSection)
{
    for (bool withStart : {true, false}) {
        SCOPED_TRACE(withStart);
        m_beams.clear();
        auto path = Path({1000, 2000, 3000}, {7000, 2000, 3000}, 0.2);
        CCalEntity* beam = Beam(101, path.get(), 250, 500, {}, withStart);
        ASSERT_EQ(m_rule.CreateNewPathPolyLine(beam), 1);
        const auto vertices = sftest::VerticesOf(*Get(beam, "ExtendSolidPath")->GetAsPolyline());
        ASSERT_EQ(vertices.size(), 2u);
        EXPECT_DOUBLE_EQ(vertices[0].x, 1000);
        EXPECT_DOUBLE_EQ(vertices[1].x, 7000);
        EXPECT_DOUBLE_EQ(vertices[0].bulge, 0.2);
        EXPECT_EQ(Has(beam, "ExtendsolidStartpoint"), withStart);
        EXPECT_TRUE(Get(beam, "ExtendSolidEndpoint")->GetAsPoint3d().isEqualTo(AcGePoint3d(7000, 2000, 3000)));
        // With "startpoint" at S the section stays; without, it moves by S.
        AcGePoint3d corner;
        Get(beam, "ExtendSolidJMPath")->GetAsPolyline()->getPointAt(0, corner);
        const AcGePoint3d expected = withStart ? AcGePoint3d(-125, -500, 0) : AcGePoint3d(875, 1500, 3000);
        EXPECT_TRUE(corner.isEqualTo(expected)) << corner.x << " " << corner.y << " " << corner.z;
        const AcGePoint2d left = Get(beam, "ExtendSolidJMLeftPoint")->GetAsPoint2d();
        EXPECT_DOUBLE_EQ(left.x, withStart ? -125 : 875);
        EXPECT_DOUBLE_EQ(left.y, withStart ? -500 : 1500);
        EXPECT_EQ(Int(beam, "HasNewPolyLine"), 1);
        EXPECT_FALSE(Has(beam, "ExtendDCPath"));
    }
}

TEST_F(GirderJunctionsTest, PartFamiliesFollowTheFoundationBeamsItems)
{
    auto path = Path({0, 0, -1500}, {6000, 0, -1500}, 0.01);
    CCalEntity* beam = Beam(104, path.get(), 400, 600, {{10403, {}}, {10405, {}}, {10406, {}}});
    ASSERT_EQ(m_rule.CreateNewPathPolyLine(beam), 1);
    struct Family {
        const char* prefix;
        bool written;
    };
    const std::vector<Family> families{
        {"ExtendDC", true}, {"ExtendDCMoBan", false}, {"ExtendTF", false}, {"ExtendTFZH", true}, {"ExtendYTDH", false}};
    for (const Family& f : families) {
        const std::string p = f.prefix;
        for (const char* key : {"Path", "Startpoint", "Endpoint", "JMPath", "JMLeftPoint", "JMRightPoint"})
            EXPECT_EQ(Has(beam, p + key), f.written) << p << key;
    }
    // A part path is a straight two-vertex polyline between the beam's ends.
    const auto vertices = sftest::VerticesOf(*Get(beam, "ExtendDCPath")->GetAsPolyline());
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_DOUBLE_EQ(vertices[1].x, 6000);
    EXPECT_DOUBLE_EQ(vertices[0].bulge, 0);

    // An excavation item with a calculation rule gets its family.
    m_beams.clear();
    CCalEntity* dug = Beam(104, path.get(), 400, 600, {{10405, {}}});
    (*dug->GetCalItems())[0]->AddCalAlgRule(&m_rule, 1045);
    EXPECT_EQ(m_rule.CreateExtendTFPath(dug), 1);
    EXPECT_TRUE(Has(dug, "ExtendTFPath"));
}

TEST_F(GirderJunctionsTest, OncePerRunAndNothingForType106)
{
    CCalEntity* beam = Beam({101, 0, 0, 6000, 0});
    ASSERT_EQ(m_rule.CreateNewPathPolyLine(beam), 1);
    beam->GetPropW()->GetProps()->AddValue("iStartInter", CPropVariant(7));
    EXPECT_EQ(m_rule.CreateNewPathPolyLine(beam), 0);
    EXPECT_EQ(Int(beam, "iStartInter"), 7);

    CCalEntity* other = Beam({106, 0, 3000, 6000, 3000});
    EXPECT_EQ(m_rule.CreateNewPathPolyLine(other), 1);
    for (const char* key : {"XLPD", "iStartInter", "ExtendSolidPath"}) EXPECT_FALSE(Has(other, key)) << key;
    EXPECT_EQ(Int(other, "HasNewPolyLine"), 0);
}

TEST_F(GirderJunctionsTest, WallDeductionOnlyForItsItemsAndRules)
{
    CCalEntity* beam = Beam({101, 0, 0, 6000, 0}, {{10102, {}}, {10104, {}}});
    CCalItem* faces = (*beam->GetCalItems())[0];
    CCalItem* other = (*beam->GetCalItems())[1];
    m_rule.SetVolume(5);
    EXPECT_EQ(m_rule.DoCal_Kou_Qiang(beam, faces, 3008), 0);
    EXPECT_EQ(m_rule.DoCal_Kou_Qiang(beam, other, 3004), 0);
    EXPECT_EQ(m_rule.GetVolume(), 5);
}

TEST_F(GirderJunctionsTest, WallAxisSolidsAreCutFromTheFaces)
{
    CCalEntity* beam = Beam({101, -500, 120, 1500, 120}, {{10102, {}}});
    CCalItem* faces = (*beam->GetCalItems())[0];
    faces->AddCalSolid(sftest::Box(-500, 100, 2500, 2000, 40, 500));  // crosses the wall
    faces->AddCalSolid(sftest::Box(5000, 100, 2500, 1000, 40, 500));  // clear of it
    // A straight wall 1000 long, 240 thick, 3000 high, with its own view.
    m_beams.push_back(Entity(302, sftest::StraightWall()));
    CCalEntity* wall = m_beams.back().get();
    auto* wallView = new CModelViewWall();
    wallView->SetCalEntity(wall);
    wallView->SetComProp(wall->GetPropW());
    wall->SetModelView(wallView);
    // A wall type whose view is of the base kind has no axis solid to give.
    m_beams.push_back(Entity(305, {}));
    CCalEntity* plain = m_beams.back().get();
    plain->SetModelView(new CModelView());
    wall->SetAcdbID(AcDbObjectId().setFromOldId(50));
    plain->SetAcdbID(AcDbObjectId().setFromOldId(51));
    beam->GetRelEntityMap()->emplace(wall->GetAcdbID(), wall);
    beam->GetRelEntityMap()->emplace(plain->GetAcdbID(), plain);

    m_rule.SetVolume(1e6);
    EXPECT_EQ(m_rule.DoCal_Kou_Qiang(beam, faces, 3004), 1);
    EXPECT_NEAR(m_rule.GetVolume(), 1e6 + 1000.0 * 40 * 500, 1e2);
    EXPECT_NEAR(sftest::Volume(faces->GetCalSolid()[0]), 1000.0 * 40 * 500, 1e2);
    EXPECT_NEAR(sftest::Volume(faces->GetCalSolid()[1]), 1000.0 * 40 * 500, 1e2);
    EXPECT_EQ(wallView->GetShowMode(), 1);
    EXPECT_EQ(plain->GetModelView()->GetShowMode(), 0);
}

}  // namespace girderjunctionstest
