// Free bodies built from a component's shape description.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Host/AcDbExtents.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace bodybuildertest {
namespace {

using Pt = CQNVectorEntityInfo_Pt;
using Bian = CQNVectorEntityInfo_Bian;
using SimEnt = std::unique_ptr<CQNVectorEntityInfo_SimEnt>;

using sftest::Body;
using sftest::Measured;

// Sets the three texts and codes that every kind of body carries, then gives the body up as its
// base type, so one helper serves all kinds. Height and multiplier are formula texts, which the
// builder turns into numbers only when it builds.
template <class T>
SimEnt With(std::unique_ptr<T> body, const std::string& height, const std::string& multiplier = "1", int relation = 1)
{
    body->SetGD(height);
    body->SetDTBL(multiplier);
    body->SetEntRelation(relation);
    return body;
}

// A box of dx along x, dy along y from the corner (x, y, z), its side along x.
SimEnt Box(const std::string& x, const std::string& y, const std::string& z, double dx, double dy,
           const std::string& height, const std::string& multiplier = "1", int relation = 1)
{
    // The parentheses keep a whole formula together as one operand. With x "(>N-1)*2000" and dx
    // 1000 the far corner becomes "((>N-1)*2000)+1000.000000", so it moves along with the near one
    // in each repetition.
    const std::string x1 = "(" + x + ")+" + std::to_string(dx), y1 = "(" + y + ")+" + std::to_string(dy);
    return With(std::make_unique<CQNVectorEntityInfo_CFT>(Pt(x, y1, z), Pt(x, y, z), Pt(x1, y, z)), height, multiplier,
                relation);
}

// A square edge list of the side, centred on the z axis at the level.
CQNVectorBianArray Square(double side, double z)
{
    // The minus sign is put on as text, so the side must be positive: 1000 gives "500.000000" and
    // "-500.000000". The corners run counterclockwise, one to each edge, and the last edge closes
    // back to the first corner.
    const std::string h = std::to_string(side / 2), m = "-" + h, zz = std::to_string(z);
    return {Bian(Bian::Line, Pt(m, m, zz)), Bian(Bian::Line, Pt(h, m, zz)), Bian(Bian::Line, Pt(h, h, zz)),
            Bian(Bian::Line, Pt(m, h, zz))};
}

// The circle of the diameter at the level, as a section of a circle edge.
CQNVectorBianArray Circle(double diameter, double z)
{
    // The two points lie opposite each other on the circle, so diameter 1000 gives (-500, 0) and
    // (500, 0). The second entry only supplies that far point.
    const std::string r = std::to_string(diameter / 2), zz = std::to_string(z);
    return {Bian(Bian::Circle, Pt("-" + r, "0", zz)), Bian(Bian::Line, Pt(r, "0", zz))};
}

// Shapes take the way through the database: the bodies are written out as a blob, a component is
// pointed at it, and the builder is given just the component's id.
class BodyBuilderTest : public sfvalues::ValuesTest {
protected:
    // A component whose shape is the bodies, in order.
    int Shape(std::vector<SimEnt> bodies)
    {
        CQNVectorEntityInfo shape;
        for (SimEnt& b : bodies) shape.AddSimEnt(std::move(b));
        unsigned char* bytes = nullptr;
        int length = 0;
        // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
        // value. The buffer has to be copied into the blob before it is freed, and with its
        // length, since binary data may hold zero bytes.
        EXPECT_EQ(shape.WriteToBuffer(bytes, length), 1);
        const std::string blob(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        CQNVectorEntityInfo::FreeBuffer(bytes);
        // Counted up before use, so the first shape of a test gets 90401. Component() puts the
        // same count in its name, which keeps the names of several shapes in one test apart.
        const long long vectorId = 90400 + ++m_shapes;
        Sql("INSERT INTO \"VectorGraph\" (\"VectorIndex\", \"name\", \"VectorInfo\") VALUES (?, ?, ?)",
            {vectorId, std::string("体"), CDbBlob{blob}});
        const int comId = Component();
        Sql("INSERT INTO \"ComParms\" (\"comid\", \"parmname\", \"parmvalue\", \"parmtype\") VALUES (?, ?, ?, ?)",
            {static_cast<long long>(comId), std::string("VectorID"), std::to_string(vectorId), 2LL});
        // The rows above went in by plain SQL, past the manager, so whatever it has cached must be
        // dropped before the builder asks for this component.
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }
    int Component()
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(904, "T" + std::to_string(m_shapes), 1, comId), 1);
        return comId;
    }
    Body Build(std::vector<SimEnt> bodies, AcGePoint3d at = AcGePoint3d::kOrigin, double angle = 0)
    {
        return Measured(CCreate3DEntity::CreateEntity_Body(Shape(std::move(bodies)), at, angle));
    }

    int m_shapes = 0;
};

// Unique pointers can't be copied out of a braced list, so the bodies are moved in one by one. A
// null second body is left out.
std::vector<SimEnt> Bodies(SimEnt a, SimEnt b = nullptr)
{
    std::vector<SimEnt> out;
    out.push_back(std::move(a));
    if (b) out.push_back(std::move(b));
    return out;
}

// The first body is the base, and the relation of the second says how it joins: 1 unites, 2
// subtracts, 3 keeps the common part.
TEST_F(BodyBuilderTest, BodiesCombineByTheirRelation)
{
    // 1000 x 1000 x 500 = 5e8; the inner box 500 x 500 x 500 = 1.25e8; the
    // outer one overlaps it by 250 x 500 x 500 = 6.25e7.
    struct Case {
        const char* what;
        std::string x;
        int relation;
        double volume;
    } cases[] = {
        {"less the inner box", "0", 2, 5e8 - 1.25e8},
        {"with the inner box", "0", 3, 1.25e8},
        {"and the outer box", "750", 1, 5e8 + 1.25e8 - 6.25e7},
        {"less the outer box", "750", 2, 5e8 - 6.25e7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b =
            Build(Bodies(Box("0", "0", "0", 1000, 1000, "500"), Box(c.x, "0", "0", 500, 500, "500", "1", c.relation)));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);
    }
}

// The multiplier is cut to a whole number and is at least one. In a repeated body >N counts up
// from 1 and <N counts down from the multiplier. With a single repetition the marks vanish from
// the text, so "5<N00" reads as 500.
TEST_F(BodyBuilderTest, MultiplierRepeatsTheBodyWithItsNumbers)
{
    struct Case {
        const char* what;
        std::string x, z, height, multiplier;
        double volume, maxX, maxZ;
    } cases[] = {
        {"0 builds once", "0", "0", "500", "0", 5e8, 1000, 500},
        {"not a number builds once", "0", "0", "500", "a", 5e8, 1000, 500},
        {"2.7 builds twice", "(>N-1)*2000", "0", "500", "2.7", 1e9, 3000, 500},
        // repetitions at x 0, 2000, 4000 and z 0, 1000, 2000, of heights
        // 300, 200, 100: the last one tops out at 2100
        {"marks count up and down", "(>N-1)*2000", "(>N-1)*1000", "<N*100", "3", 1e6 * 600, 5000, 2100},
        {"one repetition drops the marks", "0>N", "0<N", "5<N00", "1", 5e8, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b = Build(Bodies(Box(c.x, "0", c.z, 1000, 1000, c.height, c.multiplier)));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);
        // The boxes stand clear of each other, so the volume alone would not show one in the wrong
        // place; the extents do.
        EXPECT_NEAR(b.ext.maxPoint().x, c.maxX, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, c.maxZ, 1e-3);
    }
}

TEST_F(BodyBuilderTest, EachKindBuildsItsSolid)
{
    // The height stays "0" here because a plain frustum takes it from the levels of its two
    // sections.
    auto frustum = [](CQNVectorBianArray s, CQNVectorBianArray e, const std::string& h = "0") {
        return With(std::make_unique<CQNVectorEntityInfo_TAI>(std::move(s), std::move(e)), h);
    };
    auto special = [](CQNVectorBianArray s, CQNVectorBianArray e, const std::string& h) {
        return With(std::make_unique<CQNVectorEntityInfo_SpecTAI>(std::move(s), std::move(e)), h);
    };
    auto apex = [](CQNVectorBianArray s, const std::string& h) {
        return With(std::make_unique<CQNVectorEntityInfo_ZUI>(std::move(s), Pt("0", "0", "600")), h);
    };
    // Frustums of 1000 x 1000 to 600 x 600 over 300:
    // 300 / 3 x (1e6 + 3.6e5 + 6e5) = 1.96e8.
    struct Case {
        const char* what;
        SimEnt body;
        bool built;
        double volume;
    };
    std::vector<Case> cases;
    cases.push_back({"pyramid frustum", frustum(Square(1000, 0), Square(600, 300)), true, 1.96e8});
    cases.push_back({"cone frustum", frustum(Circle(1000, 0), Circle(500, 1000)), true,
                     M_PI * 1000 / 3 * (500.0 * 500 + 500 * 250 + 250 * 250)});
    cases.push_back({"end in the start plane", frustum(Square(1000, 0), Square(600, 0)), false, 0});
    cases.push_back({"special frustum", special(Square(1000, 0), Square(600, 300), "300"), true, 1.96e8});
    // The height of 300 does not stand in for the missing difference in level between the
    // sections.
    cases.push_back({"special frustum on one level", special(Square(1000, 0), Square(600, 0), "300"), false, 0});
    cases.push_back({"pyramid", apex(Square(1000, 0), "600"), true, 1e6 * 600 / 3});
    cases.push_back({"cone", apex(Circle(1000, 0), "600"), true, M_PI * 500 * 500 * 600 / 3});
    // The apex still lies at 600, so it is the height text that stops this one.
    cases.push_back({"apex body lower than 0.03", apex(Square(1000, 0), "0.02"), false, 0});
    cases.push_back(
        {"prism", With(std::make_unique<CQNVectorEntityInfo_ZHU>(Square(1000, 0)), "200"), true, 1e6 * 200});
    // For a sphere the height text is the radius: 100 gives 4/3 π 100³.
    cases.push_back({"sphere", With(std::make_unique<CQNVectorEntityInfo_QIU>(Pt("0", "0", "0")), "100"), true,
                     4.0 / 3 * M_PI * 1e6});
    cases.push_back(
        {"height not a number", With(std::make_unique<CQNVectorEntityInfo_ZHU>(Square(1000, 0)), "h"), false, 0});
    // Not const, because each body is moved out of its case and can be built only once.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b = Build(Bodies(std::move(c.body)));
        ASSERT_EQ(b.built, c.built);
        // For the cases that build nothing the tolerance is 0 too, so their volume must be exactly
        // 0.
        EXPECT_NEAR(b.volume, c.volume, 1e-3 * c.volume);
    }
}

TEST_F(BodyBuilderTest, NothingBuiltGivesNull)
{
    EXPECT_EQ(CCreate3DEntity::CreateEntity_Body(Component(), AcGePoint3d::kOrigin, 0), nullptr) << "no shape";
    auto section = std::make_unique<CQNVectorEntityInfo_JM>(Square(1000, 0));
    // The box alone would build; the section body makes the whole result null.
    EXPECT_FALSE(Build(Bodies(Box("0", "0", "0", 1000, 1000, "500"), std::move(section))).built) << "a section body";
    // A part that yields nothing leaves the shape as it was.
    const Body b = Build(Bodies(Box("0", "0", "0", 1000, 1000, "500"), Box("0", "0", "0", 500, 500, "0", "1", 3)));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 5e8, 1);
}

// The shape is turned about its local origin first and moved afterwards. In the quarter turn (x,
// y) goes to (-y, x), so x runs from -500 to 0, and the move by 100 brings it to -400 to 100.
// Moving first would give -700 to -200.
TEST_F(BodyBuilderTest, ShapeIsTurnedAndMovedIntoPlace)
{
    const double r = 1000 / std::sqrt(2.0);
    struct Case {
        const char* what;
        std::string x3, y3;  // the box's side from the origin
        double angle;
        AcGePoint3d at, lo, hi;
    } cases[] = {
        {"angle 5e-7 is not turned", "1000", "0", 5e-7, {100, 200, 300}, {100, 200, 300}, {1100, 700, 800}},
        {"quarter turn", "1000", "0", M_PI / 2, {100, 200, 300}, {-400, 200, 300}, {100, 1200, 800}},
        // A side at -45 degrees turns the 1000 x 500 box by -45 degrees about
        // its corner: the corners (0, 0), (1000, 0), (0, 500), (1000, 500)
        // go to (0, 0), (707.1, -707.1), (353.6, 353.6), (1060.7, -353.6).
        {"side below the x axis",
         std::to_string(r),
         std::to_string(-r),
         0,
         {0, 0, 0},
         {0, -1000 / std::sqrt(2.0), 0},
         {1500 / std::sqrt(2.0), 500 / std::sqrt(2.0), 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first point stays at (0, 500) even when the side is tilted and no longer square to
        // it. The expected box is still 500 wide, so the point counts by its distance from the
        // corner.
        auto box =
            With(std::make_unique<CQNVectorEntityInfo_CFT>(Pt("0", "500", "0"), Pt("0", "0", "0"), Pt(c.x3, c.y3, "0")),
                 "500");
        const Body b = Build(Bodies(std::move(box)), c.at, c.angle);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 1000.0 * 500 * 500, 1);
        // The tolerance is tight enough to show a turn by 5e-7, which would shift the far end of
        // the 1000 side by 0.0005.
        sftest::ExpectExtents(b, c.lo, c.hi, 1e-6);
    }
}

}  // namespace
}  // namespace bodybuildertest
