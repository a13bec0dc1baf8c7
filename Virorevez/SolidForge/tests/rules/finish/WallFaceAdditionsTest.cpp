// Wall and column faces: the outlines of openings on the unrolled face, the
// reveal finish inside the item's band, the skirting and dado bands cut out
// of the reveal edges, the finish added on columns and beams and the tests
// whether a neighbour lies in the finish's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QuantCore/CalEntitesManager.h"
#include "SolidForge/ModelViewGrider.h"
#include "../opening/DoorRuleFixture.h"
#include "FinishRuleFixture.h"

namespace sfwallfaceadd {
namespace {

using namespace sffinishfixture;

void Set(Bag& bag, const std::string& key, const CPropVariant& value)
{
    for (auto& [name, v] : bag)
        if (name == key) {
            v = value;
            return;
        }
    bag.push_back({key, value});
}

// A straight opening across the face line y = 0 at x, "VCTJM" the vector.
Bag Across(double x, double bottom, AcGeVector3d dir = AcGeVector3d(0, 1, 0))
{
    return {{"DWHTYPE", CPropVariant(0)},
            {"PTBASE", CPropVariant(AcGePoint3d(x, 0, 0))},
            {"VCTJM", CPropVariant(dir)},
            {"BOTTOMBG", CPropVariant(bottom)}};
}

// A beam view whose formwork templates are given (the view owns them).
class TemplateBeamView : public CModelViewGrider {
public:
    TemplateBeamView(AcDbEntity* side, AcDbEntity* bottom)
    {
        auto& map = CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes();
        map["侧面实体模版"] = side;
        map["底面实体模版"] = bottom;
    }
};

class WallFaceAdditionsTest : public FinishRuleTest {
protected:
    void TearDown() override
    {
        CCalEntitesManager::Release();
        FinishRuleTest::TearDown();
    }
    // An opening of the type over the bag, drawn by a component L wide and
    // H high (section from its bottom edge) with the edge kinds.
    CCalEntity* Opening(int type, const Bag& bag, double L, double H, const std::string& kinds)
    {
        std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
        s.push_back(sfdoortest::Rectangle(-L / 2, L / 2, H));
        const int comId = Component(type, {{"Width", std::to_string(H)}, {"JMBian", kinds}}, std::move(s));
        CCalEntity* e = Add(type, bag);
        e->SetComID(comId);
        return e;
    }
    std::vector<CGeBorder> Outline(CCalEntity* opening, int& result)
    {
        std::vector<CGeBorder> out;
        result = m_rule.GetDoorWinBorders(opening, CGeBorder(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 0.0), out);
        return out;
    }
    static double Total(const std::vector<CGeBorder>& borders)
    {
        double sum = 0;
        for (const CGeBorder& b : borders) sum += b.GetLength();
        return sum;
    }
};

TEST_F(WallFaceAdditionsTest, OpeningOutlinesOnTheFace)
{
    const double off5 = 6.0 * M_PI / 180, off4 = 4.0 * M_PI / 180;
    struct Case {
        const char* what;
        int type;
        Bag bag;
        const char* kinds;
        int result;
        std::size_t borders;
        double length;
    } cases[] = {
        {"a window 1500 x 1800: four sides", 602, Across(2000, 900), "1|1|1|1", 1, 4, 6600},
        {"a door's kind-2 bottom is no reveal", 601, Across(2000, 0), "2|1|1|1", 1, 3, 5100},
        {"the same section as a window keeps it", 602, Across(2000, 0), "2|1|1|1", 1, 4, 6600},
        {"4 degrees off square stands in the face", 602, Across(2000, 900, {std::sin(off4), std::cos(off4), 0}),
         "1|1|1|1", 1, 4, 6600},
        {"6 degrees off square: another face", 602, Across(2000, 900, {std::sin(off5), std::cos(off5), 0}), "1|1|1|1",
         1, 0, 0},
        {"a zero VCTJM: another face", 602, Across(2000, 900, {0, 0, 0}), "1|1|1|1", 1, 0, 0},
        {"no edge kinds", 602, Across(2000, 900), "", 0, 0, 0},
        {"a dormer window has no outline here", 606, Across(2000, 900), "1|1|1|1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // A door 900 x 2100, a window 1500 x 1800.
        CCalEntity* o = c.type == 601 ? Opening(601, c.bag, 900, 2100, c.kinds) : Opening(c.type, c.bag, 1500, 1800, c.kinds);
        int result = -1;
        const std::vector<CGeBorder> b = Outline(o, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(b.size(), c.borders);
        EXPECT_NEAR(Total(b), c.length, 1e-6);
    }
}

TEST_F(WallFaceAdditionsTest, ZeroEdgeTakesItsKindAndPlacementFollowsTheBase)
{
    // Points (-450,0) (450,0) (450,0) (450,2100) (-450,2100): the second
    // edge has no length. Kinds 2|1|2|1|1: the bottom and the right side
    // (third entry) are left out, so only the head and the left side lie.
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    std::vector<std::unique_ptr<CQNVectorEntityInfo_JM>> s;
    s.push_back(std::make_unique<CQNVectorEntityInfo_JM>(
        CQNVectorBianArray{Bian(Bian::Line, Pt("-450", "0", "0")), Bian(Bian::Line, Pt("450", "0", "0")),
                           Bian(Bian::Line, Pt("450", "0", "0")), Bian(Bian::Line, Pt("450", "2100", "0")),
                           Bian(Bian::Line, Pt("-450", "2100", "0"))}));
    const int comId = Component(601, {{"JMBian", "2|1|2|1|1"}}, std::move(s));
    CCalEntity* door = Add(601, Across(1500, 300));
    door->SetComID(comId);
    int result = 0;
    const std::vector<CGeBorder> b = Outline(door, result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(b.size(), 2u);
    // The head at 300 + 2100 from x 1950 to 1050, then the left side.
    EXPECT_TRUE(b[0].GetPointBegin().isEqualTo(AcGePoint3d(1950, 2400, 0)));
    EXPECT_TRUE(b[0].GetPointEnd().isEqualTo(AcGePoint3d(1050, 2400, 0)));
    EXPECT_NEAR(b[1].GetLength(), 2100, 1e-6);
}

TEST_F(WallFaceAdditionsTest, OpeningsAlongAPlanPolyline)
{
    // The opening's plan outline x 1000..2500 across the wall; 1800 high
    // from 900.
    for (int type : {602, 601}) {
        SCOPED_TRACE(type);
        Fresh();
        const int comId = Component(type, {{"Width", "1800"}});
        Bag bag = {{"DWHTYPE", CPropVariant(1)}, {"POLYEDGE", Plan(1000, -100, 2500, 100)},
                   {"BOTTOMBG", CPropVariant(900.0)}};
        CCalEntity* o = Add(type, bag);
        o->SetComID(comId);
        int result = 0;
        const std::vector<CGeBorder> b = Outline(o, result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(b.size(), type == 602 ? 4u : 3u);
        EXPECT_NEAR(Total(b), type == 602 ? 6600 : 5100, 1e-6);
    }
    // An outline with no edge along the face line: not in this face.
    Fresh();
    const int comId = Component(602, {{"Width", "1800"}});
    auto* slanted = new AcDbPolyline();
    slanted->addVertexAt(0, AcGePoint2d(1000, -100));
    slanted->addVertexAt(1, AcGePoint2d(1100, 100));
    slanted->addVertexAt(2, AcGePoint2d(1000, 300));
    slanted->setClosed(true);
    CPropVariant edge(slanted);
    delete slanted;
    CCalEntity* o = Add(602, {{"DWHTYPE", CPropVariant(1)}, {"POLYEDGE", edge}});
    o->SetComID(comId);
    int result = 0;
    EXPECT_TRUE(Outline(o, result).empty());
    EXPECT_EQ(result, 1);
    // A bay hole of five edges has no outline.
    Fresh();
    auto* hole = new AcDbPolyline();
    for (unsigned k = 0; k < 5; ++k) hole->addVertexAt(k, AcGePoint2d(1000 + 300 * k, k % 2 ? 100 : -100));
    hole->setClosed(true);
    CPropVariant holeValue(hole);
    delete hole;
    CCalEntity* bay = Add(604, {{"PLYPCHOLE", holeValue}});
    EXPECT_TRUE(Outline(bay, result).empty());
    EXPECT_EQ(result, 0);
}

TEST_F(WallFaceAdditionsTest, RevealInsideTheItemsBand)
{
    struct Case {
        const char* what;
        Bag face;
        int itemId;
        Bag attrs;
        int opening;  // 602 window 1500 x 1800 at 900, 601 door 900 x 2100
        int result;
        double length, area;
    } cases[] = {
        // 2 x (1500 + 1800) = 6600; 6600 x 200 x 2.
        {"a window inside the band", Line(0, 6000, 0, 0, 3000), 70402,
         With(Own(), Text("门.窗.洞侧壁粉刷宽度(mm)", "200")), 602, 1, 6600, 2640000},
        // The width grows by the 30 the face lies off: 6600 x 50 x 2.
        {"an offset finish 30 off", With(Line(0, 6000, 0, 0, 3000), {{"b_bIsGG", CPropVariant(1)},
                                                                     {"vDir_vMoveVector", CPropVariant(AcGeVector3d(0, 30, 0))}}),
         70402, With(Own(), Text("门.窗.洞侧壁粉刷宽度(mm)", "20")), 602, 1, 6600, 660000},
        {"width 0 measures nothing", Line(0, 6000, 0, 0, 3000), 70402,
         With(Own(), Text("门.窗.洞侧壁粉刷宽度(mm)", "0")), 602, 1, 0, 0},
        {"no width", Line(0, 6000, 0, 0, 3000), 70402, Own(), 602, 0, 0, 0},
        {"a general item without its start", Line(0, 6000, 0, 0, 3000), 70402,
         Text("门.窗.洞侧壁粉刷宽度(mm)", "200"), 602, 0, 0, 0},
        // A band from 5000 lies above the face: no one area.
        {"a band above the face", Line(0, 6000, 0, 0, 3000), 70402,
         With(Text("起算标高(mm)", "5000"), Text("门.窗.洞侧壁粉刷宽度(mm)", "200")), 602, 0, 0, 0},
        // The window (900..2700) under a level top at 1200: its sides 300
        // each and its bottom 1500.
        {"calculation height 1200 over bottoms 0 and 300",
         With(Line(0, 6000, 0, 0, 3000), {{"d_dEndDibg", CPropVariant(300.0)}}), 70402,
         With(With(Text("起算标高(mm)", "装饰底标高"), Text("计算高度(mm)", "1200")),
              Text("门.窗.洞侧壁粉刷宽度(mm)", "100")),
         602, 1, 2100, 420000},
        // A skirting of form 2 on bottoms 0 and 300: level at 300 + 1000 =
        // 1300; the window's sides 400 each and its bottom.
        {"skirting top form 2", With(Line(0, 6000, 0, 0, 3000), {{"d_dEndDibg", CPropVariant(300.0)},
                                                                 {"TJXHigh", CPropVariant("1000")}}),
         70404, With(Text("墙底变斜，踢脚顶部形式", "2"), Text("门.窗.洞侧壁粉刷宽度(mm)", "100")), 602, 1, 2300,
         460000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* o = c.opening == 602 ? Opening(602, Across(2000, 900), 1500, 1800, "1|1|1|1")
                                         : Opening(601, Across(2000, 0), 900, 2100, "2|1|1|1");
        Bag face = c.face;
        Set(face, "d_dStartDibg", CPropVariant(0.0));
        CCalEntity* finish = Add(704, face);
        CCalItem* item = Item(finish, c.itemId, "m2", c.attrs);
        m_rule.InitValue();
        double area = -1;
        EXPECT_EQ(m_rule.ADD_SubDoorWindow(finish, item, o, area), c.result);
        EXPECT_NEAR(m_rule.GetLength(), c.length, 1e-6);
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1e-3);
        if (c.result == 1 && c.length > 0) EXPECT_NEAR(area, c.area, 1e-3);
    }
}

TEST_F(WallFaceAdditionsTest, RevealUnderTheSkirtingAndASlopedBottom)
{
    // The door 900 x 2100: sides and head 5100. A wall with "DownVector"
    // z 0.5 and a skirting 100 high: z·h = 50, the band 100 x 100 / 50 =
    // 200 high; the door's sides lie in it for 200 each.
    const AcDbObjectId wall = AcDbObjectId().setFromOldId(4711);
    auto w = Entity(302, {{"DownVector", CPropVariant(AcGeVector3d(0, 0, 0.5))}});
    w->SetAcdbID(wall);
    ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(w.release(), 302), 1);
    CCalEntity* door = Opening(601, Across(2000, 0), 900, 2100, "2|1|1|1");
    Bag face = Line(0, 6000, 0, 0, 3000);
    Set(face, "id_RelateWall", CPropVariant(wall));
    Set(face, "TJXHigh", CPropVariant("100"));
    CCalEntity* finish = Add(704, face);
    CCalItem* skirting = Item(finish, 70404, "m2", Text("门.窗.洞侧壁粉刷宽度(mm)", "100"));
    m_rule.InitValue();
    double area = 0;
    EXPECT_EQ(m_rule.ADD_SubDoorWindow(finish, skirting, door, area), 1);
    EXPECT_NEAR(m_rule.GetLength(), 400, 1e-6);

    // The general item with rule 3063 leaves out what lies under the
    // skirting item's band (200 high here): 5100 - 2 x 200.
    CCalItem* general = Item(finish, 70402, "m2", With(Own(), Text("门.窗.洞侧壁粉刷宽度(mm)", "100")));
    general->AddCalAlgRule(&m_rule, 3063);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.ADD_SubDoorWindow(finish, general, door, area), 1);
    EXPECT_NEAR(m_rule.GetLength(), 4700, 1e-6);
    EXPECT_NEAR(area, 4700 * 100 * 2, 1e-3);
}

TEST_F(WallFaceAdditionsTest, RevealEdgesCutByTheSkirtingOrDadoBand)
{
    const AcDbObjectId wall = AcDbObjectId().setFromOldId(4712);
    auto w = Entity(302, {{"DownVector", CPropVariant(AcGeVector3d(0, -0.6, 0.8))}});
    w->SetAcdbID(wall);
    ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(w.release(), 302), 1);
    auto edge = [](double x) { return std::vector<CGeBorder>{CGeBorder(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 3000, 0), 0)}; };
    // Level bottom 0, skirting 150: the edge 0..2100 keeps 150..2100.
    CCalEntity* level = Add(704, With(Line(0, 6000, 0, 0, 3000), Text("TJXHigh", "150")));
    Item(level, 70404, "m");
    std::vector<CGeBorder> b{CGeBorder(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 2100, 0), 0)};
    EXPECT_EQ(m_rule.CutRevealBordersByTJXQun(level, 3063, b), 1);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].GetLength(), 1950, 1e-6);
    // No dado item: unchanged; an empty list stays empty.
    b = edge(1000);
    EXPECT_EQ(m_rule.CutRevealBordersByTJXQun(level, 3064, b), 1);
    EXPECT_NEAR(Total(b), 3000, 1e-6);
    b.clear();
    EXPECT_EQ(m_rule.CutRevealBordersByTJXQun(level, 3063, b), 1);
    EXPECT_TRUE(b.empty());

    // Bottoms 0 -> 300 on the sloped wall, skirting 150: form 1 follows the
    // bottom 150 x 150 / (0.8 x 150) = 187.5 above it (at x 3000 the
    // bottom is 150: kept from 337.5); form 2 is level at 300 + 150 = 450.
    for (const auto& [form, from] : {std::pair<const char*, double>{"1", 337.5}, {"2", 450.0}}) {
        SCOPED_TRACE(form);
        Bag face = With(Line(0, 6000, 0, 0, 3000), Text("TJXHigh", "150"));
        Set(face, "d_dEndDibg", CPropVariant(300.0));
        Set(face, "id_RelateWall", CPropVariant(wall));
        CCalEntity* sloped = Add(704, face);
        Item(sloped, 70404, "m", Text("墙底变斜，踢脚顶部形式", form));
        // An edge from the bottom line up (the caller's pieces lie on the face).
        b = {CGeBorder(AcGePoint3d(3000, 150, 0), AcGePoint3d(3000, 3000, 0), 0)};
        EXPECT_EQ(m_rule.CutRevealBordersByTJXQun(sloped, 3077, b), 1);
        EXPECT_NEAR(Total(b), 3000 - from, 1e-6);
    }
}

}  // namespace
}  // namespace sfwallfaceadd
