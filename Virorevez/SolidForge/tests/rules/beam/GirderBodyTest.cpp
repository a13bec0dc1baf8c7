// The beam's base quantities: the body swept along the drawn or extended
// path, its haunch cuts, the haunch pieces of the formwork faces, the
// builder each rule takes, and the cuts by sloped slabs and by the floor
// with what they add to the formula.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "GirderFixture.h"
#include "Host/AcDbExtents.h"
#include "SolidForge/ModelViewBoard.h"

template <>
struct CCalAlgMethodGirderTestAccess<2> {
    using Builder = CCalAlgMethodGirder::BaseBuilder;
    static Builder Choose(int itemId, int rule) { return CCalAlgMethodGirder::ChooseBaseBuilder(itemId, rule); }
    static AcDbEntity* Body(CCalAlgMethodGirder& r, CCalEntity* e, CCalItem* item)
    {
        return r.CreateBodySolid(e, item);
    }
};

namespace sfgirderbodytest {
namespace {

using Access = CCalAlgMethodGirderTestAccess<2>;
using Builder = Access::Builder;
using sfgirderfixture::Bag;
using sfgirderfixture::Path;
using sfgirderfixture::Section;
using sfgirderfixture::Values;
using sftest::Box;
using sftest::Touches;
using sftest::Volume;

// A beam along +x from 0 to `length`, its top at `top`, `width` by
// `height`; the extended keys equal the drawn ones and the junction step
// counts as done.
Bag BeamBag(double length, double width, double height, double top)
{
    return {
        {"HasNewPolyLine", CPropVariant(1)},
        {"startpoint", CPropVariant(AcGePoint3d(0, 0, top))},
        {"endpoint", CPropVariant(AcGePoint3d(length, 0, top))},
        {"path", Path(0, 0, length, 0, top)},
        {"JMPath", Section(width, top - height, top)},
        {"JMDir", CPropVariant(AcGeVector3d(1, 0, 0))},
        {"JMLeftPoint", CPropVariant(AcGePoint2d(0, width / 2))},
        {"JMRightPoint", CPropVariant(AcGePoint2d(0, -width / 2))},
        {"JMHeight", CPropVariant(height)},
        {"JMWidth", CPropVariant(width)},
        {"ExtendsolidStartpoint", CPropVariant(AcGePoint3d(0, 0, top))},
        {"ExtendSolidEndpoint", CPropVariant(AcGePoint3d(length, 0, top))},
        {"ExtendSolidPath", Path(0, 0, length, 0, top)},
        {"ExtendSolidJMPath", Section(width, top - height, top)},
    };
}

void Set(Bag& bag, const std::string& name, const CPropVariant& value)
{
    for (auto& [key, v] : bag)
        if (key == name) {
            v = value;
            return;
        }
    bag.emplace_back(name, value);
}

void Drop(Bag& bag, const std::string& name)
{
    std::erase_if(bag, [&](const auto& entry) { return entry.first == name; });
}

class GirderBodyTest : public sfgirderfixture::GirderTest {};

TEST_F(GirderBodyTest, BodyVolumeLengthAndFormula)
{
    struct Case {
        const char* what;
        int type;
        const char* unit;
        double volume, length;
        const char* formula;
    };
    const Case cases[] = {
        {"drawn path of type 106", 106, "m3", 6.48e8, 5400, "0.12*5.4"},
        {"extended path of other types", 101, "m3", 7.2e8, 6000, "0.12*6"},
        {"extended path, item in m", 103, "m", 7.2e8, 6000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = BeamBag(5400, 240, 500, 3000);
        // The extended body is 600 longer than the drawn one.
        Set(bag, "ExtendSolidEndpoint", CPropVariant(AcGePoint3d(6000, 0, 3000)));
        Set(bag, "ExtendSolidPath", Path(0, 0, 6000, 0, 3000));
        CCalEntity* beam = Add(c.type, bag);
        CCalItem* item = Item(beam, c.type * 100 + 1, c.unit);
        const Values v = Run(beam, item, 1012);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, 1.0);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_EQ(v.formula, c.formula);
        const std::vector<AcDbEntity*> solids = item->GetCalSolid();
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(Volume(solids[0]), c.volume, 1.0);
        EXPECT_EQ(solids[0]->colorIndex(), 1);
        EXPECT_TRUE(SL_UIFunction::GetSentErrorMsgs().empty());
    }
}

TEST_F(GirderBodyTest, MissingInputsGiveNoBody)
{
    struct Case {
        const char* dropped;
        const char* message;  // null: none
    };
    const Case cases[] = {
        {"startpoint", "起点数据获取出错!"},
        {"endpoint", "终点数据获取出错!"},
        {"path", "绘制路径获取出错!"},
        {"JMDir", "截面绘制路径获取出错!"},
        {"JMPath", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        SL_UIFunction::ClearSentErrorMsgs();
        Bag bag = BeamBag(5400, 240, 500, 3000);
        Drop(bag, c.dropped);
        CCalEntity* beam = Add(106, bag);
        CCalItem* item = Item(beam, 10601, "m3");
        const Values v = Run(beam, item, 1012);
        EXPECT_EQ(v.result, 1);
        EXPECT_EQ(v.volume, 0.0);
        EXPECT_EQ(v.length, 0.0);
        EXPECT_EQ(v.formula, "");
        EXPECT_TRUE(item->GetCalSolid().empty());
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        if (c.message) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].text, c.message);
            EXPECT_EQ(sent[0].code, 1000);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    // A floor the table does not know: no body, no message.
    SL_UIFunction::ClearSentErrorMsgs();
    CCalEntity* beam = Add(106, BeamBag(5400, 240, 500, 3000));
    beam->SetFloorID(7);
    EXPECT_EQ(Access::Body(m_rule, beam, Item(beam, 10601, "m3")), nullptr);
    EXPECT_TRUE(SL_UIFunction::GetSentErrorMsgs().empty());
}

// A beam 6000 long, 250 by 500: haunches 1000 long at each end, 200 deep
// at the end and 500 at their far point; each haunch cut takes a triangle
// of 1000 x 300 / 2 x 250 = 3.75e7.
class GirderHaunchTest : public GirderBodyTest {
protected:
    static Bag HaunchBag(int mode, double top)
    {
        Bag bag = BeamBag(6000, 250, 500, top);
        Set(bag, "XTFS", CPropVariant(mode));
        Set(bag, "LeftXTheight", CPropVariant(200.0));
        Set(bag, "RightXTheight", CPropVariant(200.0));
        Set(bag, "LeftXTpoint", CPropVariant(AcGePoint3d(1000, 0, top)));
        Set(bag, "RightXTpoint", CPropVariant(AcGePoint3d(5000, 0, top)));
        return bag;
    }
    static constexpr double kFull = 6000.0 * 250 * 500;
    static constexpr double kTriangle = 3.75e7;
};

TEST_F(GirderHaunchTest, HaunchModesCutTheirEnds)
{
    struct Case {
        int type;
        int mode;
        double volume;
        bool startCorner, endCorner;  // the corners under (over) the haunch kept
    };
    const Case cases[] = {
        {101, 0, kFull, true, true},
        {101, 1, kFull - kTriangle, false, true},
        {101, 2, kFull - kTriangle, true, false},
        {101, 3, kFull - 2 * kTriangle, false, false},
        {104, 3, kFull - 2 * kTriangle, false, false},
        {107, 1, kFull - kTriangle, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " mode " + std::to_string(c.mode));
        const bool foundation = c.type != 101;
        // A foundation beam's start point is its bottom; its body is swept
        // with the section above it.
        const double top = 3000;
        Bag bag = HaunchBag(c.mode, foundation ? top - 500 : top);
        Set(bag, "JMPath", Section(250, top - 500, top));
        Set(bag, "ExtendSolidJMPath", Section(250, top - 500, top));
        CCalEntity* beam = Add(c.type, bag);
        AcDbEntity* body = Access::Body(m_rule, beam, Item(beam, c.type * 100 + 1, "m3"));
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(Volume(body), c.volume, 10.0);
        // Ordinary beams lose the corner below the haunch line, foundation
        // beams the one above it.
        const double z = foundation ? top - 2 : top - 498;
        EXPECT_EQ(Touches(body, AcGePoint3d(1, 0, z)) != 0, c.startCorner);
        EXPECT_EQ(Touches(body, AcGePoint3d(5998, 0, z)) != 0, c.endCorner);
        delete body;
    }
}

TEST_F(GirderHaunchTest, SliceEndsOnNullOrWhenNothingIsLeft)
{
    const AcGePoint3d s(0, 0, 3000), e(6000, 0, 3000);
    EXPECT_EQ(m_rule.SliceEnds(nullptr, s, e, s, e, 3), 1);
    EXPECT_EQ(m_rule.SliceEndsReverse(nullptr, s, e, s, e, 3), 0);
    // A box wholly below the start's haunch face: the cut fails and leaves
    // the caller's solid as it was.
    AcDbEntity* low = Box(0, -125, 0, 1000, 250, 100);
    EXPECT_EQ(m_rule.SliceEnds(low, AcGePoint3d(0, 0, 2800), e, AcGePoint3d(1000, 0, 2500), e, 1), 0);
    EXPECT_NEAR(Volume(low), 2.5e7, 1.0);
    delete low;
}

TEST_F(GirderHaunchTest, ExtendSolidCutsTheListAndAddsPieces)
{
    struct Case {
        int type;
        int mode;
        std::size_t count;
    };
    for (const Case& c : {Case{101, 1, 2}, Case{101, 3, 3}, Case{104, 3, 1}, Case{101, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.type) + " mode " + std::to_string(c.mode));
        const bool foundation = c.type == 104;
        const double top = 3000;
        AcDbEntity* shown = Box(0, -125, top - 500, 6000, 250, 500);
        CCalEntity* beam = Add(c.type, HaunchBag(c.mode, foundation ? top - 500 : top), {shown});
        std::vector<AcDbEntity*> list{Box(0, -125, top - 500, 6000, 250, 500), nullptr};
        ASSERT_EQ(m_rule.CreateExtendSolid(beam, list), 1);
        std::erase(list, nullptr);
        ASSERT_EQ(list.size(), c.count);
        const int ends = c.mode == 3 ? 2 : (c.mode == 0 ? 0 : 1);
        EXPECT_NEAR(Volume(list[0]), kFull - ends * kTriangle, 10.0);
        for (std::size_t i = 1; i < list.size(); ++i) {
            // The triangle under the haunch face raised by 0.03.
            EXPECT_NEAR(Volume(list[i]), kTriangle, 2e4);
            EXPECT_EQ(list[i]->visibility(), AcDb::kVisible);
        }
        EXPECT_NEAR(Volume(shown), kFull, 1.0);  // the view's body stays whole
        for (AcDbEntity* s : list) delete s;
    }

    // Missing ends: messages; no view solid: 0.
    struct Missing {
        const char* dropped;
        const char* message;
    };
    for (const Missing& m : {Missing{"startpoint", "起点数据获取出错!"}, Missing{"endpoint", "终点数据获取出错!"}}) {
        SL_UIFunction::ClearSentErrorMsgs();
        Bag bag = HaunchBag(1, 3000);
        Drop(bag, m.dropped);
        std::vector<AcDbEntity*> list;
        EXPECT_EQ(m_rule.CreateExtendSolid(Add(101, bag, {Box(0, 0, 0, 10, 10, 10)}), list), 0);
        ASSERT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), 1u);
        EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].text, m.message);
    }
    std::vector<AcDbEntity*> list;
    EXPECT_EQ(m_rule.CreateExtendSolid(Add(101, HaunchBag(1, 3000)), list), 0);
    EXPECT_TRUE(list.empty());
    // A floor the table does not know: 0 before anything is read.
    SL_UIFunction::ClearSentErrorMsgs();
    CCalEntity* elsewhere = Add(101, {}, {Box(0, 0, 0, 10, 10, 10)});
    elsewhere->SetFloorID(7);
    EXPECT_EQ(m_rule.CreateExtendSolid(elsewhere, list), 0);
    EXPECT_TRUE(SL_UIFunction::GetSentErrorMsgs().empty());
}

TEST_F(GirderBodyTest, EachRuleTakesItsBuilder)
{
    struct Case {
        int itemId, rule;
        Builder builder;
    };
    const Case cases[] = {
        {10101, 1012, Builder::Body},
        {10404, 1016, Builder::Body},
        {10404, 1013, Builder::CushionFormwork},  // the item test comes before the faces
        {11304, 1050, Builder::CushionFormwork},
        {10102, 1013, Builder::Faces},
        {10103, 1099, Builder::Faces},
        {10202, 1018, Builder::Faces},
        {10102, 1015, Builder::VerticalFace},
        {10403, 1021, Builder::Cushion},
        {10405, 1021, Builder::Excavation},
        {10405, 1044, Builder::ExcavationByCushion},
        {10406, 1028, Builder::Shoring},
        {10407, 1029, Builder::BrickMould},
        {10408, 1030, Builder::Tamping},
        {10101, 1050, Builder::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Access::Choose(c.itemId, c.rule), c.builder) << c.itemId << " " << c.rule;
}

// A slab view whose cut prism is its plan box between the two levels asked
// for, above (or below) the horizontal plane at `level`.
class FlatSlabView : public CModelViewBoard {
public:
    FlatSlabView(double x0, double x1, double level) : m_x0(x0), m_x1(x1), m_level(level) {}
    AcDbEntity* GetPrismCutByTopFace(double low, double high, int side) override
    {
        AcDbEntity* prism = Box(m_x0, -1000, low, m_x1 - m_x0, 2000, high - low);
        AcDbEntity* rest = nullptr;
        const AcGeVector3d up = AcGeVector3d::kZAxis;
        CEntityFactory::Instance()->getSlice(AcGePoint3d(0, 0, m_level), side == 1 ? up : -up, prism, 0, rest);
        return prism;
    }

private:
    double m_x0, m_x1, m_level;
};

TEST_F(GirderBodyTest, SlabCutsAndFloorClipsShowInTheFormula)
{
    // Two floors, so that floor 1 (3000 high) is not the top one.
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (2, '2', '3000', 3000, '', 2)");
    const Bag slope = {{"与斜现浇板相交时计算部位", CPropVariant("1")}};
    // A slab over x 1000 to 7000 takes what lies above 2600 from the beam
    // 250 x 500 over 6000 with its top at 3000: 5000 x 400 x 250 = 5e8.
    auto slabbed = [&](const std::string& unit) {
        Bag bag = BeamBag(6000, 250, 500, 3000);
        bag.emplace_back("MostHighBG", CPropVariant(3000.0));
        bag.emplace_back("MostLowBG", CPropVariant(2500.0));
        CCalEntity* beam = Add(101, bag);
        CCalEntity* slab = Add(401,
                               {{"BANTYPE", CPropVariant(1)}, {"MostHighBG", CPropVariant(2700.0)},
                                {"MostLowBG", CPropVariant(2500.0)}},
                               {}, new FlatSlabView(1000, 7000, 2600));
        Relate(beam, {slab});
        CCalItem* item = Item(beam, 10101, unit, slope);
        return std::make_pair(beam, item);
    };
    {
        auto [beam, item] = slabbed("m3");
        const Values v = Run(beam, item, 1012);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 7.5e8 - 5e8, 10.0);
        EXPECT_EQ(v.formula, "0.125*6-斜板、螺旋板相交0.5");
        EXPECT_NEAR(Volume(item->GetCalSolid().at(0)), 2.5e8, 10.0);
    }
    {
        // In "m2" the shown amount is half the surface removed (a face
        // counts both its sides): 9.25e6 - 5.25e6 = 4e6, shown as 2.
        auto [beam, item] = slabbed("m2");
        const Values v = Run(beam, item, 1012);
        EXPECT_NEAR(v.area, 5.25e6, 10.0);
        EXPECT_EQ(v.formula, "0.125*6-斜板、螺旋板相交2");
    }
    {
        // The item asks for the cut, but no slab is near: the text ends in 0.
        CCalEntity* beam = Add(101, BeamBag(6000, 250, 500, 3000));
        const Values v = Run(beam, Item(beam, 10101, "m3", slope), 1012);
        EXPECT_NEAR(v.volume, 7.5e8, 10.0);
        EXPECT_EQ(v.formula, "0.125*6-斜板、螺旋板相交0");
    }
    {
        // A beam 4000 long reaching 100 above its floor: the clip takes
        // 100 x 250 x 4000 = 1e8.
        Bag bag = BeamBag(4000, 250, 500, 3100);
        bag.emplace_back("IsOutFloor", CPropVariant(1));
        bag.emplace_back("MostHighBG", CPropVariant(3100.0));
        bag.emplace_back("MostLowBG", CPropVariant(2600.0));
        CCalEntity* beam = Add(101, bag);
        CCalItem* item = Item(beam, 10101, "m3");
        const Values v = Run(beam, item, 1012);
        EXPECT_NEAR(v.volume, 4e8, 10.0);
        EXPECT_EQ(v.formula, "0.125*4-跨层0.1");
        // In "m" neither step touches the values.
        CCalItem* metres = Item(beam, 10101, "m");
        const Values m = Run(beam, metres, 1012);
        EXPECT_NEAR(m.volume, 5e8, 10.0);
        EXPECT_EQ(m.formula, "");
        EXPECT_NEAR(Volume(metres->GetCalSolid().at(0)), 4e8, 10.0);
    }
}

}  // namespace
}  // namespace sfgirderbodytest
