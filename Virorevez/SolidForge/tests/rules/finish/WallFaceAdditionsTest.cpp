// Wall and column faces: the outlines of openings on the unrolled face, the
// reveal finish inside the item's band, the skirting and dado bands cut out
// of the reveal edges, the finish added on columns and beams and the tests
// whether a neighbour lies in the finish's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "QuantCore/CalEntitesManager.h"
#include "SolidForge/ModelViewGrider.h"
#include "BagEdit.h"
#include "FinishRuleFixture.h"

namespace sfwallfaceadd {
namespace {

using namespace sffinishfixture;



// A finish along a half circle of radius 5000 about the origin, moved 50
// off it, up to 3000.
Bag OffsetArcFinishBag()
{
    return {{"Pt_startPt", CPropVariant(AcGePoint3d(5000, 0, 0))},
            {"Pt_endPt", CPropVariant(AcGePoint3d(-5000, 0, 0))},
            {"d_dBugle", CPropVariant(1.0)},
            {"vDir_Dir", CPropVariant(AcGeVector3d(0, 1, 0))},
            {"vDir_vMoveVector", CPropVariant(AcGeVector3d(0, 50, 0))},
            {"b_bIsGG", CPropVariant(1)},
            {"d_dStartDingbg", CPropVariant(3000.0)},
            {"d_dEndDingbg", CPropVariant(3000.0)}};
}

class WallFaceAdditionsTest : public FinishRuleTest {
protected:
    void TearDown() override
    {
        CCalEntitesManager::Release();
        FinishRuleTest::TearDown();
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
    // Fewer kinds than section edges: the bounded read stops the rule (the
    // item catches the error).
    Fresh();
    int result = -1;
    CCalEntity* fewKinds = Opening(602, Across(2000, 900), 1500, 1800, "1|1");
    EXPECT_THROW(Outline(fewKinds, result), std::out_of_range);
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
    // A bay hole with no edge along the face line: not in this face either.
    Fresh();
    auto* diamond = new AcDbPolyline();
    diamond->addVertexAt(0, AcGePoint2d(1000, -100));
    diamond->addVertexAt(1, AcGePoint2d(1100, 0));
    diamond->addVertexAt(2, AcGePoint2d(1000, 100));
    diamond->addVertexAt(3, AcGePoint2d(900, 0));
    diamond->setClosed(true);
    CPropVariant diamondValue(diamond);
    delete diamond;
    CCalEntity* across = Add(604, {{"PLYPCHOLE", diamondValue}});
    EXPECT_TRUE(Outline(across, result).empty());
    EXPECT_EQ(result, 1);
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
        sftest::SetValue(face, "d_dStartDibg", CPropVariant(0.0));
        CCalEntity* finish = Add(704, face);
        CCalItem* item = Item(finish, c.itemId, "m2", c.attrs);
        m_rule.InitValue();
        double area = -1;
        EXPECT_EQ(m_rule.ADD_SubDoorWindow(finish, item, o, area), c.result);
        EXPECT_NEAR(m_rule.GetLength(), c.length, 1e-6);
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1e-3);
        if (c.result == 1 && c.length > 0) {
            EXPECT_NEAR(area, c.area, 1e-3);
        }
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
    sftest::SetValue(face, "id_RelateWall", CPropVariant(wall));
    sftest::SetValue(face, "TJXHigh", CPropVariant("100"));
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

TEST_F(WallFaceAdditionsTest, RevealOnceForEachOpening)
{
    // A door 900 x 2100 in the face: sides and head 5100, 100 wide, both
    // sides; its view holding one or two solids across the face line.
    sfrules::RuleDescScope rules("[ZenJ]\nTYPE1=增加门窗洞侧壁\nComType1=601\n");
    for (int solids : {1, 2}) {
        SCOPED_TRACE(solids);
        Fresh();
        CCalEntity* face = Add(704, Line(0, 6000, 0, 0, 3000), {0, -0.015, 6000, 0.015});
        CCalItem* item = Built(face, 70402, "m2", With(Own(), Text("门.窗.洞侧壁粉刷宽度(mm)", "100")));
        CCalEntity* door = Opening(601, Across(2000, 0), 900, 2100, "2|1|1|1");
        door->GetModelView()->AddSolid(sftest::Box(1550, -100, 0, 450, 200, 2100));
        if (solids == 2) door->GetModelView()->AddSolid(sftest::Box(2000, -100, 0, 450, 200, 2100));
        const Values v = Run(face, item, 2001);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.length, 5100, 1e-6);
        EXPECT_NEAR(v.area, 5100 * 100 * 2, 1e-3);
    }
    // The same door at the top of an offset arc finish 50 off (radius 5000
    // about the origin, its solid a piece there).
    for (int solids : {1, 2}) {
        SCOPED_TRACE(std::to_string(solids) + " on an arc");
        Fresh();
        Bag arc = OffsetArcFinishBag();
        arc.push_back({"d_dStartDibg", CPropVariant(0.0)});
        arc.push_back({"d_dEndDibg", CPropVariant(0.0)});
        CCalEntity* face = Add(704, arc);
        CCalItem* item = Item(face, 70402, "m2", With(Own(), Text("门.窗.洞侧壁粉刷宽度(mm)", "50")));
        Bag at = Across(0, 0);
        sftest::SetValue(at, "PTBASE", CPropVariant(AcGePoint3d(0, 5000, 0)));
        CCalEntity* door = Opening(601, at, 900, 2100, "2|1|1|1");
        door->GetModelView()->AddSolid(sftest::Box(-450, 4900, 0, 450, 200, 2100));
        if (solids == 2) door->GetModelView()->AddSolid(sftest::Box(0, 4900, 0, 450, 200, 2100));
        AcDbEntity* solid = sftest::Box(-500, 4990, 0, 1000, 20, 3000);
        m_rule.InitValue();
        double volume = 0, area = 0, length = 0;
        EXPECT_EQ(m_rule.ADD_Metope_Cylinder_Arc(face, item, solid, 704, 2001, volume, area, length), 1);
        // 5100 long, 50 + the 50 the face lies off wide.
        EXPECT_NEAR(m_rule.GetLength(), 5100, 1e-6);
        EXPECT_NEAR(area, 5100 * 100 * 2, 1e-3);
        delete solid;
    }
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
        sftest::SetValue(face, "d_dEndDibg", CPropVariant(300.0));
        sftest::SetValue(face, "id_RelateWall", CPropVariant(wall));
        CCalEntity* sloped = Add(704, face);
        Item(sloped, 70404, "m", Text("墙底变斜，踢脚顶部形式", form));
        // An edge from the bottom line up (the caller's pieces lie on the face).
        b = {CGeBorder(AcGePoint3d(3000, 150, 0), AcGePoint3d(3000, 3000, 0), 0)};
        EXPECT_EQ(m_rule.CutRevealBordersByTJXQun(sloped, 3077, b), 1);
        EXPECT_NEAR(Total(b), 3000 - from, 1e-6);
    }
}

// A column 201 standing as a box over the plan box, its bottom and top.
Bag ColumnBag(double bottom, double top)
{
    return {{"d_dDibg", CPropVariant(bottom)}, {"d_dDingbg", CPropVariant(top)}};
}

TEST_F(WallFaceAdditionsTest, FinishOnColumnSides)
{
    struct Case {
        const char* what;
        int itemId;
        Bag face;
        std::array<double, 4> column;
        bool withBottom;
        int result;
        double area, length;
        Bag more = {};
    } cases[] = {
        // A 600 column centred on the face, band 0..3000: its three faces in
        // front, 1200 x 3000 x 2 = 7,200,000, less the 600 x 3000 x 2 it
        // covers of the face; length 1200 - 600.
        {"a column centred on the face", 70406, Line(0, 6000, 0, 0, 3000), {2700, -300, 3300, 300}, true, 1,
         3600000, 600},
        // A skirting item: the band 0..150 whatever the item says.
        {"a skirting item", 70404, With(Line(0, 6000, 0, 0, 3000), Text("TJXHigh", "150")), {2700, -300, 3300, 300},
         true, 1, 180000, 600},
        {"a column without its bottom", 70406, Line(0, 6000, 0, 0, 3000), {2700, -300, 3300, 300}, false, 1, 0, 0},
        // A column over the whole face uses it up.
        {"a column using up the face", 70406, Line(0, 6000, 0, 0, 3000), {-100, -300, 6100, 300}, true, 0, 0, 0},
        // A slanted column whose axis lies flat rises upright.
        {"a slanted column with a level axis", 70406, Line(0, 6000, 0, 0, 3000), {2700, -300, 3300, 300}, true, 1,
         3600000, 600, {{"n_nIsXZhu", CPropVariant(1)}, {"vctDir", CPropVariant(AcGeVector3d(1, 0, 0))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* face = Add(704, c.face, {0, -0.015, 6000, 0.015});
        CCalItem* item = Built(face, c.itemId, "m2", Own());
        const auto& b = c.column;
        Bag column = c.withBottom ? ColumnBag(0, 3000) : Bag{};
        column.insert(column.end(), c.more.begin(), c.more.end());
        Block(201, b[0], b[1], b[2], b[3], 0, 3000, column);
        const Values v = Run(face, item, 2008);
        EXPECT_EQ(v.result, c.result);
        if (c.result != 1) continue;
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_NEAR(v.length, c.length, 1e-3);
        EXPECT_EQ(item->GetCalSolid().size(), c.area > 0 ? 2u : 1u);
    }
}

TEST_F(WallFaceAdditionsTest, ColumnPiecesHandedToAFullItemLeaveTheFaceInPlace)
{
    // An item already holding eight faces; two 600 columns on the face
    // line each add 1200 x 3000 x 2 and take 600 x 3000 x 2 off its first
    // face, which keeps its place while the item takes the pieces.
    CCalEntity* face = Add(704, Line(0, 6000, 0, 0, 3000), {0, -0.015, 6000, 0.015});
    CCalItem* item = Built(face, 70406, "m2", Own());
    for (int k = 1; k < 8; ++k) ASSERT_EQ(Run(face, item, 1087).result, 1);
    Block(201, 700, -300, 1300, 300, 0, 3000, ColumnBag(0, 3000));
    Block(201, 3700, -300, 4300, 300, 0, 3000, ColumnBag(0, 3000));
    const Values v = Run(face, item, 2008);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 3600000.0, 2.0);
    const std::vector<AcDbEntity*> solids = item->GetCalSolid();
    ASSERT_EQ(solids.size(), 10u);
    EXPECT_NEAR(AreaOf(solids[0]), (6000 - 1200) * 3000 * 2.0, 10.0);
}

TEST_F(WallFaceAdditionsTest, ColumnAtACornerTakesItsSideOfTheBisector)
{
    // A 600 column on the corner at E (6000, 0). Alone, the face takes the
    // column's parts in front of its line up to the plane through E: 300 +
    // 300, x 3000 x 2 = 3,600,000. With a second finish continuing from E
    // at a right angle, it ends on the bisector: the column's west side in
    // front of the line, 300, 1,800,000.
    for (bool corner : {false, true}) {
        SCOPED_TRACE(corner);
        Fresh();
        CCalEntity* face = Add(704, Line(0, 6000, 0, 0, 3000), {0, -0.015, 6000, 0.015});
        CCalItem* item = Built(face, 70406, "m2");
        if (corner) {
            Bag other = Line(0, 6000, 0, 0, 3000);
            sftest::SetValue(other, "Pt_startPt", CPropVariant(AcGePoint3d(6000, 0, 0)));
            sftest::SetValue(other, "Pt_endPt", CPropVariant(AcGePoint3d(6000, 3000, 0)));
            sftest::SetValue(other, "vDir_Dir", CPropVariant(AcGeVector3d(-1, 0, 0)));
            Add(704, other);
        }
        CCalEntity* column = Block(201, 5700, -300, 6300, 300, 0, 3000, ColumnBag(0, 3000));
        double volume = 0, area = 0, length = 0;
        AcDbEntity*& solid = item->GetCalSolidSlots().front();
        EXPECT_EQ(m_rule.ADD_SubGirder(face, item, column, solid, {}, volume, area, length), 1);
        ASSERT_EQ(item->GetCalSolid().size(), 2u);
        EXPECT_NEAR(AreaOf(item->GetCalSolid().back()), corner ? 1800000 : 3600000, 1.0);
    }
}

TEST_F(WallFaceAdditionsTest, ColumnWhollyInReachGivesOneClosedFace)
{
    // A 400 column 100 in front of the face: its whole outline, 1600 x 3000
    // x 2; it does not touch the face, which loses nothing.
    CCalEntity* face = Add(704, Line(0, 6000, 0, 0, 3000), {0, -0.015, 6000, 0.015});
    CCalItem* item = Built(face, 70406, "m2");
    CCalEntity* column = Block(201, 2000, 100, 2400, 500, 0, 3000, ColumnBag(0, 3000));
    double volume = 0, area = 0, length = 0;
    AcDbEntity*& solid = item->GetCalSolidSlots().front();
    EXPECT_EQ(m_rule.ADD_SubGirder(face, item, column, solid, {}, volume, area, length), 1);
    EXPECT_NEAR(area, 9600000, 1.0);
    EXPECT_NEAR(length, 1600, 1e-3);
    // A general item without its start elevation: 0, nothing added.
    CCalItem* general = Item(face, 70402, "m2");
    area = 0;
    EXPECT_EQ(m_rule.ADD_SubGirder(face, general, column, solid, {}, volume, area, length), 0);
    EXPECT_EQ(area, 0.0);
}

// A beam 101 along the line from p to q (bulge b) standing as the box.
Bag BeamBag(AcGePoint3d p, AcGePoint3d q, double bulge = 0.0)
{
    return {{"startpoint", CPropVariant(p)}, {"endpoint", CPropVariant(q)}, {"Bulge", CPropVariant(bulge)}};
}

TEST_F(WallFaceAdditionsTest, NeighbourInTheFinishesReach)
{
    // The face 30 thick behind y = 0; a neighbour box y 0..250 in front of it
    // meets it once the face is pushed 21 along "vDir_Dir".
    const double d4 = 4.0 * M_PI / 180, d6 = 6.0 * M_PI / 180;
    const AcGePoint3d o(0, 0, 0);
    struct Case {
        const char* what;
        int type;
        Bag nb;
        Bag finish;
        int reach;
    } cases[] = {
        {"a beam at 4 degrees", 101, BeamBag(o, AcGePoint3d(6000 * std::cos(d4), 6000 * std::sin(d4), 0)), {}, 1},
        {"a beam at 6 degrees", 101, BeamBag(o, AcGePoint3d(6000 * std::cos(d6), 6000 * std::sin(d6), 0)), {}, 0},
        {"a beam running the other way", 101, BeamBag(AcGePoint3d(6000, 0, 0), o), {}, 1},
        {"an arc beam on a straight line", 101, BeamBag(o, AcGePoint3d(6000, 0, 0), 0.2), {}, 0},
        // Arcs from (0,0) to (6000,0) with bulge 0.2 (centre below the
        // chord); the beam's moved 1.5 or 2.5 along x.
        {"arc centres 1.5 apart", 101, BeamBag(AcGePoint3d(1.5, 0, 0), AcGePoint3d(6001.5, 0, 0), 0.2),
         {{"d_dBugle", CPropVariant(0.2)}}, 1},
        {"arc centres 2.5 apart", 101, BeamBag(AcGePoint3d(2.5, 0, 0), AcGePoint3d(6002.5, 0, 0), 0.2),
         {{"d_dBugle", CPropVariant(0.2)}}, 0},
        {"a column by meeting alone", 201, {}, {}, 1},
        {"a beam without plan length", 101, BeamBag(o, o), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag finish = Line(0, 6000, 0, 0, 3000);
        for (const auto& [k, v] : c.finish) sftest::SetValue(finish, k, v);
        CCalEntity* face = Add(704, finish);
        CCalEntity* nb = Block(c.type, 0, 0, 6000, 250, 0, 3000, c.nb);
        AcDbEntity* solid = sftest::Box(0, -30, 0, 6000, 30, 3000);
        const sftest::Body before = sftest::MeasuredInPlace(solid);
        EXPECT_EQ(m_rule.IsNeighbourInFinishReach(nb->GetModelView()->GetSolidEntity().front(), nb, face, solid) != 0,
                  c.reach == 1);
        // Where it lies the face only touches the box.
        EXPECT_EQ(m_rule.IsNeighbourOnFinish(nb->GetModelView()->GetSolidEntity().front(), nb, face, solid), 0);
        const sftest::Body after = sftest::MeasuredInPlace(solid);
        EXPECT_TRUE(after.ext.minPoint().isEqualTo(before.ext.minPoint()) && after.ext.maxPoint().isEqualTo(before.ext.maxPoint()));
        delete solid;
    }
}

TEST_F(WallFaceAdditionsTest, FinishOnBeamsFromTheirTemplates)
{
    // A beam 250 wide in front of the face, x 0..6000, z 0..500; its side
    // template the beam's box, its bottom template a 10 slab under it. The
    // finish bottom "d_dDibg" 300.
    struct Case {
        const char* what;
        Bag attrs;
        int other;  // another beam crossing at x 2000..2250: its type, 0 none
        int otherSolids;
        int result;
        double volume;
    } cases[] = {
        // No start elevation: the band from 0, the whole beam 6000 x 250 x 500.
        {"no start elevation", {}, 0, 1, 1, 7.5e8},
        // From the finish's bottom: 6000 x 250 x 200.
        {"the finish's own bottom", Text("起算标高(mm)", "装饰底标高"), 0, 1, 1, 3.0e8},
        // The insulation layer's label reads the same bottom, as on a column.
        {"the layer's own bottom", Text("起算标高(mm)", "保温层底标高"), 0, 1, 1, 3.0e8},
        // A crossing 104 takes 250 x 250 x 500; a 103 does not.
        {"a crossing 104", {}, 104, 1, 1, 7.5e8 - 250.0 * 250 * 500},
        {"a crossing 103", {}, 103, 1, 1, 7.5e8},
        // Each solid of the other beam is taken out, the second at x 4000.
        {"another beam with two solids", {}, 104, 2, 1, 7.5e8 - 2 * 250.0 * 250 * 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag finish = Line(0, 6000, 0, 0, 3000);
        sftest::SetValue(finish, "d_dDibg", CPropVariant(300.0));
        CCalEntity* face = Add(704, finish, {0, -0.015, 6000, 0.015});
        CCalItem* item = Built(face, 70406, "m2", c.attrs);
        auto* view = new TemplateBeamView(sftest::Box(0, 0, 0, 6000, 250, 500), sftest::Box(0, 0, -10, 6000, 250, 10));
        CCalEntity* beam = Add(101, BeamBag(AcGePoint3d(0, 125, 0), AcGePoint3d(6000, 125, 0)), {0, 0, 6000, 250},
                               {sftest::Box(0, 0, 0, 6000, 250, 500)}, view);
        if (c.other) {
            std::vector<AcDbEntity*> solids{sftest::Box(2000, 0, 0, 250, 1000, 500)};
            if (c.otherSolids == 2) solids.push_back(sftest::Box(4000, 0, 0, 250, 250, 500));
            Add(c.other, {}, {2000, 0, 2250, 1000}, solids);
        }
        double volume = 0, area = 0;
        AcDbEntity*& solid = item->GetCalSolidSlots().front();
        EXPECT_EQ(m_rule.ADD_SubPole(face, item, beam, solid, {}, volume, area), c.result);
        if (c.result != 1) continue;
        ASSERT_EQ(item->GetCalSolid().size(), 2u);
        EXPECT_NEAR(sftest::MeasuredInPlace(item->GetCalSolid().back()).volume, c.volume, 1.0);
    }
}

TEST_F(WallFaceAdditionsTest, BeamUnderASlopedTopWithItsPartners)
{
    // The finish from x 1000 to 5000 on y = 0, its top rising from 2800 to
    // 3200; a beam x 0..6000, y -100..150, z 2500..3500 across the face line.
    // Kept of it: x 1000..5000 (the end planes), y -0.01..150 (0.01 behind
    // the line), under the sloped top z = 2800 + 0.1 (x - 1000):
    // 150.01 x (300 x 4000 + 0.1 x 4000^2 / 2) = 150.01 x 2,000,000. A
    // partner column x 2000..2400 over the beam's width touches its
    // finish-side border and loses only its part in the bottom template (z
    // 2490..2500, below the kept part): nothing; removed whole it would take
    // 400 x 150.01 x 420. From 3600 up the band holds nothing of the beam:
    // no body, and the face still loses the beam's 4000 x (300 + 700) / 2
    // of it, two-sided.
    struct Case {
        const char* what;
        Bag attrs;
        bool partner;
        bool body;
        double volume;
    } cases[] = {
        {"cut on the slope between the end planes", {}, false, true, 150.01 * 2.0e6},
        {"a touching partner", {}, true, true, 150.01 * 2.0e6},
        {"a band above the beam", Text("起算标高(mm)", "3600"), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* face = Add(704, Line(1000, 5000, 0, 0, 2800, 3200), {1000, -0.015, 5000, 0.015});
        CCalItem* item = Built(face, 70406, "m2", c.attrs);
        const double faceArea = AreaOf(item->GetCalSolid().front());
        auto* view = new TemplateBeamView(sftest::Box(0, -100, 2500, 6000, 250, 1000),
                                          sftest::Box(0, -100, 2490, 6000, 250, 10));
        CCalEntity* beam = Add(101, BeamBag(AcGePoint3d(0, 25, 0), AcGePoint3d(6000, 25, 0)), {0, -100, 6000, 150},
                               {sftest::Box(0, -100, 2500, 6000, 250, 1000)}, view);
        std::vector<CCalEntity*> partners;
        if (c.partner) partners.push_back(Block(201, 2000, -100, 2400, 150, 0, 3500, ColumnBag(0, 3500)));
        double volume = 0, area = 0;
        AcDbEntity*& solid = item->GetCalSolidSlots().front();
        EXPECT_EQ(m_rule.ADD_SubPole(face, item, beam, solid, partners, volume, area), 1);
        ASSERT_EQ(item->GetCalSolid().size(), c.body ? 2u : 1u);
        if (c.body) {
            EXPECT_NEAR(sftest::MeasuredInPlace(item->GetCalSolid().back()).volume, c.volume, 10.0);
        }
        // The face loses the beam's part of it in every case.
        EXPECT_NEAR(faceArea - AreaOf(item->GetCalSolid().front()), 2 * 4000.0 * (300 + 700) / 2, 10.0);
    }
}

TEST_F(WallFaceAdditionsTest, ColumnsAndBeamsOfOneItemKeepClearOfEachOther)
{
    // An item with 2008 and 2018; a column x 2700..3300, y -50..100 across
    // the face line and a beam y -100..150, z 2500..3000 along it.
    // 2008: the column's faces in front of the line, 100 + 600 + 100 wide
    // and 3000 high, less the beam's 500 over them: 2 x 800 x 2500.
    // 2018: the beam in front of the line, 6000 x 150.01 x 500, less the
    // column (its outline does not reach the beam's sides) where it stands:
    // 600 x 100.01 x 500.
    sfrules::RuleDescScope rules("[ZenJ]\nTYPE8=增加柱侧面\nComType8=201\nTYPE18=增加梁\nComType18=101\n");
    for (const int rule : {2008, 2018}) {
        SCOPED_TRACE(rule);
        Fresh();
        CCalEntity* face = Add(704, Line(0, 6000, 0, 0, 3000), {0, -0.015, 6000, 0.015});
        CCalItem* item = Built(face, 70406, "m2", Own());
        item->AddCalAlgRule(&m_rule, 2008);
        item->AddCalAlgRule(&m_rule, 2018);
        Block(201, 2700, -50, 3300, 100, 0, 3000, ColumnBag(0, 3000));
        auto* view = new TemplateBeamView(sftest::Box(0, -100, 2500, 6000, 250, 500),
                                          sftest::Box(0, -100, 2490, 6000, 250, 10));
        Add(101, BeamBag(AcGePoint3d(0, 25, 0), AcGePoint3d(6000, 25, 0)), {0, -100, 6000, 150},
            {sftest::Box(0, -100, 2500, 6000, 250, 500)}, view);
        EXPECT_EQ(Run(face, item, rule).result, 1);
        ASSERT_EQ(item->GetCalSolid().size(), 2u);
        const sftest::Body added = sftest::MeasuredInPlace(item->GetCalSolid().back());
        if (rule == 2008)
            EXPECT_NEAR(added.area, 2 * 800.0 * 2500, 10.0);
        else
            EXPECT_NEAR(added.volume, 6000 * 150.01 * 500 - 600 * 100.01 * 500, 10.0);
    }
}

TEST_F(WallFaceAdditionsTest, OffsetArcFinishBringsNearColumnsOntoItsRadius)
{
    // An offset finish 50 off on the arc of radius 5000 about the origin
    // from (5000, 0) over (0, 5000) to (-5000, 0); its solid a piece at the
    // top of the arc. A 400 column centred 420 beyond the radius is within
    // 50 + 400: scaled onto the radius it meets the finish and is measured,
    // which a general item without its start elevation fails (0). One 460
    // beyond is skipped; under 2061 nothing is measured.
    sfrules::RuleDescScope rules("[ZenJ]\nTYPE8=增加柱侧面\nComType8=201\nTYPE61=增加柱侧面\nComType61=201\n");
    struct Case {
        int rule;
        double off;
        int result;
    } cases[] = {{2008, 420, 0}, {2008, 460, 1}, {2061, 420, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " at " + std::to_string(c.off));
        Fresh();
        const Bag arc = OffsetArcFinishBag();
        CCalEntity* face = Add(704, arc);
        CCalItem* item = Item(face, 70402, "m2");
        const double r = 5000 + c.off;
        CCalEntity* column = Block(201, -200, r - 200, 200, r + 200, 0, 3000, ColumnBag(0, 3000));
        AcDbEntity* solid = sftest::Box(-500, 4990, 0, 1000, 20, 3000);
        const sftest::Body before = sftest::MeasuredInPlace(solid);
        const sftest::Body columnBefore = sftest::MeasuredInPlace(column->GetModelView()->GetSolidEntity().front());
        double volume = 0, area = 0, length = 0;
        EXPECT_EQ(m_rule.ADD_Metope_Cylinder_Arc(face, item, solid, 704, c.rule, volume, area, length), c.result);
        // Both solids are back where they were.
        const sftest::Body after = sftest::MeasuredInPlace(solid);
        EXPECT_TRUE(after.ext.minPoint().isEqualTo(before.ext.minPoint()) &&
                    after.ext.maxPoint().isEqualTo(before.ext.maxPoint()));
        const sftest::Body columnAfter = sftest::MeasuredInPlace(column->GetModelView()->GetSolidEntity().front());
        EXPECT_TRUE(columnAfter.ext.minPoint().isEqualTo(columnBefore.ext.minPoint()) &&
                    columnAfter.ext.maxPoint().isEqualTo(columnBefore.ext.maxPoint()));
        delete solid;
    }
    // A finish of radius 300 round a column centred on the arc's centre:
    // that column has no direction to be scaled in and is passed by, left
    // where it was.
    Fresh();
    Bag round = OffsetArcFinishBag();
    sftest::SetValue(round, "Pt_startPt", CPropVariant(AcGePoint3d(300, 0, 0)));
    sftest::SetValue(round, "Pt_endPt", CPropVariant(AcGePoint3d(-300, 0, 0)));
    CCalEntity* face = Add(704, round);
    CCalEntity* column = Block(201, -200, -200, 200, 200, 0, 3000, ColumnBag(0, 3000));
    AcDbEntity* solid = sftest::Box(-100, 290, 0, 200, 20, 3000);
    double volume = 0, area = 0, length = 0;
    EXPECT_EQ(m_rule.ADD_Metope_Cylinder_Arc(face, Item(face, 70402, "m2"), solid, 704, 2008, volume, area, length), 1);
    const sftest::Body columnAfter = sftest::MeasuredInPlace(column->GetModelView()->GetSolidEntity().front());
    EXPECT_TRUE(columnAfter.ext.minPoint().isEqualTo(AcGePoint3d(-200, -200, 0)) &&
                columnAfter.ext.maxPoint().isEqualTo(AcGePoint3d(200, 200, 3000)));
    delete solid;
}

TEST_F(WallFaceAdditionsTest, ExteriorFinishOnFloorOneTakesTheColumnDownToTheGround)
{
    // Outdoor ground -0.45 m, floor 1 at 150: the ground lies at -600 on it.
    // A finish band -600..3000 and a 600 column 0..3000 centred on its line:
    // an exterior finish (705) on floor 1 takes the column's three faces
    // down to -600, 2 x 1200 x 3600; a wall finish (704), or a column on
    // another floor, from the column's own bottom, 2 x 1200 x 3000. The
    // developed length is 1200 either way (the face's own height divides).
    Sql("UPDATE Floor SET ldmbg = 150 WHERE id = 1");
    Sql("DELETE FROM ProjectInfo WHERE parmname = 'SWSJDPBG'");
    Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES ('SWSJDPBG', 'SWSJDPBG', '-0.45')");
    struct Case {
        const char* what;
        int type;
        int columnFloor;
        double height;
    } cases[] = {
        {"an exterior finish on floor 1", 705, 1, 3600},
        {"a wall finish on floor 1", 704, 1, 3000},
        {"an exterior finish, the column on floor 2", 705, 2, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag finish = Line(0, 6000, 0, -600, 3000);
        sftest::SetValue(finish, "d_dDibg", CPropVariant(-600.0));
        CCalEntity* face = Add(c.type, finish);
        CCalItem* item = Item(face, c.type * 100 + 6, "m2");
        CCalEntity* column = Block(201, 2700, -300, 3300, 300, 0, 3000, ColumnBag(0, 3000));
        column->SetFloorID(c.columnFloor);
        // A finish solid clear of the column: nothing is taken off it.
        AcDbEntity* solid = sftest::Box(10000, 0, 0, 100, 100, 100);
        item->AddCalSolid(solid);
        double volume = 0, area = 0, length = 0;
        EXPECT_EQ(m_rule.ADD_SubGirder(face, item, column, item->GetCalSolidSlots().front(), {}, volume, area, length), 1);
        EXPECT_NEAR(area, 2 * 1200.0 * c.height, 1.0);
        EXPECT_NEAR(length, 1200, 1e-3);
    }
}

}  // namespace
}  // namespace sfwallfaceadd
