// The path keys of strip foundations: end contacts and formwork flags with
// the related strips, the part paths and their gates, the walls kept on a
// strip, which of two strips gives way, and the body swept along the path.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "FoundationFixture.h"
#include "Host/AcDbPolyline.h"

namespace strippaths_test {
namespace {

using sffoundation::FoundationTest;
using sffoundation::StripBag;

class StripPathsTest : public FoundationTest {
protected:
    // A strip of the 600 x 400 component along the segment.
    CCalEntity* Strip(double x0, double y0, double x1, double y1, int type = 501)
    {
        if (!m_comId) m_comId = StripComponent(600, 400);
        return Add(type, StripBag(x0, y0, x1, y1), m_comId);
    }
    static void RelateAll(const std::vector<CCalEntity*>& strips)
    {
        for (CCalEntity* s : strips) Relate(s, strips);
    }
    struct Ends {
        int startInter, endInter, moBanStart, moBanEnd;
    };
    static Ends EndsOf(CCalEntity* s)
    {
        return {Int(s, "iStartInter"), Int(s, "iEndInter"), Int(s, "iNeedMoBanStart"), Int(s, "iNeedMoBanEnd")};
    }
    static void ExpectEnds(CCalEntity* s, Ends want, const char* what)
    {
        const Ends got = EndsOf(s);
        EXPECT_EQ(got.startInter, want.startInter) << what;
        EXPECT_EQ(got.endInter, want.endInter) << what;
        EXPECT_EQ(got.moBanStart, want.moBanStart) << what;
        EXPECT_EQ(got.moBanEnd, want.moBanEnd) << what;
    }
    int m_comId = 0;
};

TEST_F(StripPathsTest, ALoneStripKeysEveryPartToItsOwnPath)
{
    CCalEntity* s = Strip(0, 0, 10000, 0);
    Item(s, 50101, "m3");
    EXPECT_EQ(m_rule.CreateNewPathPolyLine(s), 1);
    ExpectEnds(s, {1, 1, 1, 1}, "lone");
    EXPECT_EQ(Int(s, "iStartExtend"), 0);
    EXPECT_EQ(Int(s, "iEndExtend"), 0);
    EXPECT_EQ(Int(s, "HasNewPolyLine"), 1);
    EXPECT_DOUBLE_EQ(Key(s, "JMWidth")->GetAsDouble(), 600);
    EXPECT_DOUBLE_EQ(Key(s, "JMHeight")->GetAsDouble(), 400);
    EXPECT_EQ(Key(s, "PtArr_JMPoint")->GetAsPoint3dArray().size(), 4u);
    for (const char* part : {"Solid", "DC", "LiangSolid", "WallSolid"}) {
        SCOPED_TRACE(part);
        const std::string key = std::string("Extend") + part;
        ASSERT_TRUE(Key(s, key + "Path"));
        const AcDbPolyline* path = Key(s, key + "Path")->GetAsPolyline();
        AcGePoint3d p, q;
        path->getPointAt(0, p);
        path->getPointAt(1, q);
        EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, 0, 0)));
        EXPECT_TRUE(q.isEqualTo(AcGePoint3d(10000, 0, 0)));
        EXPECT_TRUE(Key(s, key + "Startpoint")->GetAsPoint3d().isEqualTo(AcGePoint3d(0, 0, -1500)));
        EXPECT_TRUE(Key(s, key + "JMLeftPoint")->GetAsPoint3d().isEqualTo(AcGePoint3d(0, 300, -1500)));
    }
    // No item of the formwork, excavation, shoring or tamping: no keys.
    for (const char* part : {"DCMoBan", "TF", "TFZH", "YTDH"})
        EXPECT_FALSE(Key(s, std::string("Extend") + part + "Path")) << part;
    // A second call does nothing.
    s->GetPropW()->GetProps()->AddValue("iStartInter", CPropVariant(9));
    EXPECT_EQ(m_rule.CreateNewPathPolyLine(s), 0);
    EXPECT_EQ(Int(s, "iStartInter"), 9);
}

TEST_F(StripPathsTest, EndContactsAndFormworkFlagsAtJunctions)
{
    {
        // L corner: the first's end on the second's start.
        CCalEntity* a = Strip(0, 0, 5000, 0);
        CCalEntity* b = Strip(5000, 0, 5000, 4000);
        RelateAll({a, b});
        m_rule.CreateNewPathPolyLine(a);
        m_rule.CreateNewPathPolyLine(b);
        ExpectEnds(a, {1, 2, 1, 0}, "L first");
        ExpectEnds(b, {2, 1, 0, 1}, "L second");
    }
    {
        // T: the second ends on the middle of the first, which counts only
        // ends.
        CCalEntity* a = Strip(0, 10000, 6000, 10000);
        CCalEntity* b = Strip(3000, 14000, 3000, 10000);
        RelateAll({a, b});
        m_rule.CreateNewPathPolyLine(a);
        m_rule.CreateNewPathPolyLine(b);
        ExpectEnds(a, {1, 1, 1, 1}, "T through");
        ExpectEnds(b, {1, 1, 1, 1}, "T stem");
    }
    {
        // Three ends at one point; c is b's brother.
        CCalEntity* a = Strip(0, 20000, 4000, 20000);
        CCalEntity* b = Strip(4000, 20000, 8000, 20000);
        CCalEntity* c = Strip(4000, 24000, 4000, 20000);
        CCalEntity parent;
        b->SetParentCalEntity(&parent);
        c->SetParentCalEntity(&parent);
        RelateAll({a, b, c});
        for (CCalEntity* s : {a, b, c}) m_rule.CreateNewPathPolyLine(s);
        ExpectEnds(a, {1, 3, 1, 1}, "three, no brother");
        ExpectEnds(b, {3, 1, 0, 1}, "three, with a brother");
        ExpectEnds(c, {1, 3, 1, 0}, "three, with a brother at the end");
        b->SetParentCalEntity(nullptr);
        c->SetParentCalEntity(nullptr);
    }
    {
        // 0.02 apart in x and y meet, 0.05 apart in x do not; z is not
        // compared.
        CCalEntity* a = Strip(0, 30000, 5000, 30000);
        CCalEntity* near = Add(501, StripBag(5000.02, 30000.02, 5000.02, 34000, -900), m_comId);
        CCalEntity* far = Strip(-0.05, 30000, -0.05, 26000);
        RelateAll({a, near, far});
        m_rule.CreateNewPathPolyLine(a);
        ExpectEnds(a, {1, 2, 1, 0}, "tolerance");
    }
}

TEST_F(StripPathsTest, PartPathsFollowTheItemsTheStripHolds)
{
    struct Case {
        const char* what;
        int type;
        std::vector<int> items;
        bool excavationHasRule;
        std::vector<std::string> written, absent;
    } cases[] = {
        {"501 body, cushion, excavation with a rule", 501, {50101, 50103, 50105}, true, {"DC", "TF"},
         {"DCMoBan", "TFZH", "YTDH"}},
        {"501 excavation without a rule", 501, {50105}, false, {"DC"}, {"TF"}},
        {"502 formwork, excavation, tamping", 502, {50203, 50206, 50207}, true, {"DC", "DCMoBan", "TF", "YTDH"},
         {"TFZH"}},
        {"502 with the 501 shoring item's neighbour ids", 502, {50206, 50207}, true, {"TF"}, {"TFZH"}},
        {"501 shoring", 501, {50106}, false, {"TFZH"}, {}},
    };
    double y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip(0, y, 5000, y, c.type);
        y += 10000;
        for (int id : c.items) {
            CCalItem* item = Item(s, id, "m3");
            if (c.excavationHasRule && (id == 50105 || id == 50206)) item->AddCalAlgRule(nullptr, 1041);
        }
        ASSERT_EQ(m_rule.CreateNewPathPolyLine(s), 1);
        for (const std::string& part : c.written) EXPECT_TRUE(Key(s, "Extend" + part + "Path")) << part;
        for (const std::string& part : c.absent) EXPECT_FALSE(Key(s, "Extend" + part + "Path")) << part;
    }
}

TEST_F(StripPathsTest, WallsStayOnAStripOnlyAlongItsSegment)
{
    const int wallCom = WallComponent("240");
    const auto wall = [&](double x0, double y0, double x1, double y1, double bulge, const char* width) {
        CCalEntity* w = Add(302,
                            {{"Pt_StartPtOfZx", CPropVariant(AcGePoint3d(x0, y0, 0))},
                             {"Pt_EndPtOfZx", CPropVariant(AcGePoint3d(x1, y1, 0))},
                             {"d_ZxBugle", CPropVariant(bulge)},
                             {"Width", CPropVariant(width)}},
                            wallCom);
        return w->GetAcdbID();
    };
    CCalEntity* s = Strip(0, 0, 6000, 0);
    const AcDbObjectId backwards = wall(6000, 0, 0, 0, 0.0, "240");  // end to start: kept
    const AcDbObjectId arc = wall(0, 0, 6000, 0, 0.5, "240");        // an arc: dropped
    const AcDbObjectId off = wall(0, 2, 6000, 0, 0.0, "240");        // start 2 off: dropped
    const AcDbObjectId unknown = AcDbObjectId().setFromOldId(9999);  // no entity: kept, no width
    s->GetPropW()->GetProps()->AddValue("idArr_WallOnMe", CPropVariant(AcDbObjectIdArray{backwards, arc, off, unknown}));
    s->GetPropW()->GetProps()->AddValue("dArr_WidthOfWallOnMe", CPropVariant(AcGeDoubleArray{100, 100, 100, 100}));
    ASSERT_EQ(m_rule.CreateNewPathPolyLine(s), 1);
    EXPECT_EQ(Key(s, "idArr_WallOnMe")->GetAsObjectIdArray(), (AcDbObjectIdArray{backwards, unknown}));
    EXPECT_EQ(Key(s, "dArr_WidthOfWallOnMe")->GetAsDoubleArray(), (AcGeDoubleArray{240}));
}

TEST_F(StripPathsTest, WallsOnAStripAreMatchedInPlanAndEitherWayAlongItsArc)
{
    const int wallCom = WallComponent("240");
    struct Case {
        const char* what;
        double stripBulge;
        bool backwards;  // drawn from the strip's end to its start
        double z, wallBulge;
        bool kept;
    } cases[] = {
        {"a wall on the floor above the strip's bottom", 0.0, false, 0, 0.0, true},
        {"a wall higher up", 0.0, true, 3000, 0.0, true},
        {"along the arc", 0.5, false, 0, 0.5, true},
        {"back along the arc", 0.5, true, 0, -0.5, true},
        {"the mirrored arc", 0.5, false, 0, -0.5, false},
        {"back along the mirrored arc", 0.5, true, 0, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path lies at the strip's bottom, as the loader lays it.
        sfvalues::Bag bag = StripBag(0, 0, 6000, 0, -1500, 300, c.stripBulge);
        auto path = sftest::Polyline({{0, 0, c.stripBulge}, {6000, 0, 0}}, false);
        path->setElevation(-1500);
        bag.emplace_back("Pl_Path", CPropVariant(*path));
        if (!m_comId) m_comId = StripComponent(600, 400);
        CCalEntity* s = Add(501, bag, m_comId);
        const AcGePoint3d p(0, 0, c.z), q(6000, 0, c.z);
        CCalEntity* w = Add(302,
                            {{"Pt_StartPtOfZx", CPropVariant(c.backwards ? q : p)},
                             {"Pt_EndPtOfZx", CPropVariant(c.backwards ? p : q)},
                             {"d_ZxBugle", CPropVariant(c.wallBulge)},
                             {"Width", CPropVariant("240")}},
                            wallCom);
        s->GetPropW()->GetProps()->AddValue("idArr_WallOnMe", CPropVariant(AcDbObjectIdArray{w->GetAcdbID()}));
        ASSERT_EQ(m_rule.CreateNewPathPolyLine(s), 1);
        EXPECT_EQ(Key(s, "dArr_WidthOfWallOnMe")->GetAsDoubleArray(), c.kept ? AcGeDoubleArray{240} : AcGeDoubleArray{});
    }
}

TEST_F(StripPathsTest, WhichOfTwoStripsGivesWay)
{
    // Drawn from x 0 to 5000, or back from 5000 to 0.
    const auto strip = [&](double width, double bottom, double height, double bulge, bool back = false) {
        sfvalues::Bag bag = back ? StripBag(5000, 0, 0, 0, bottom, 300, bulge) : StripBag(0, 0, 5000, 0, bottom, 300, bulge);
        bag.push_back({"JMWidth", CPropVariant(width)});
        bag.push_back({"JMHeight", CPropVariant(height)});
        return Add(501, bag);
    };
    struct Case {
        const char* what;
        double w1, z1, h1, b1, w2, z2, h2, b2;
        int firstGivesWay;
    } cases[] = {
        {"narrower gives way", 400, -1500, 400, 0, 500, -1200, 400, 0, 1},
        {"wider keeps", 500, -1200, 400, 0, 400, -1500, 400, 0, 0},
        {"higher bottom gives way", 500, -1200, 400, 0, 500, -1500, 400, 0, 1},
        {"lower gives way", 500, -1500, 500, 0, 500, -1500, 600, 0, 1},
        {"an arc gives way to a line", 500, -1500, 500, 0.2, 500, -1500, 500, 0, 1},
    };
    for (const Case& c : cases) {
        CCalEntity* a = strip(c.w1, c.z1, c.h1, c.b1);
        CCalEntity* b = strip(c.w2, c.z2, c.h2, c.b2);
        std::vector<CCalEntity*> none;
        EXPECT_EQ(m_rule.IsTTJ_Subordinate(none, a, b), c.firstGivesWay) << c.what;
        EXPECT_EQ(m_rule.IsTTJ_Subordinate(none, b, a), 1 - c.firstGivesWay) << c.what;
    }
    // All else equal: the list decides; neither listed, the lower handle
    // keeps whichever is passed first, so exactly one of them gives way.
    CCalEntity* a = strip(500, -1500, 500, 0);
    CCalEntity* b = strip(500, -1500, 500, 0);
    std::vector<CCalEntity*> list{b, a};
    EXPECT_EQ(m_rule.IsTTJ_Subordinate(list, a, b), 1);
    EXPECT_EQ(m_rule.IsTTJ_Subordinate(list, b, a), 0);
    std::vector<CCalEntity*> none;
    EXPECT_EQ(m_rule.IsTTJ_Subordinate(none, a, b) + m_rule.IsTTJ_Subordinate(none, b, a), 1);

    // How a strip was drawn does not matter: an arc drawn either way round
    // (the one drawn back is clockwise) gives way to a line, and of two
    // equal arcs drawn opposite ways the list alone decides.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "arc drawn back" : "arc drawn forward");
        CCalEntity* arc = strip(500, -1500, 500, back ? -0.2 : 0.2, back);
        CCalEntity* line = strip(500, -1500, 500, 0);
        EXPECT_EQ(m_rule.IsTTJ_Subordinate(none, arc, line), 1);
        EXPECT_EQ(m_rule.IsTTJ_Subordinate(none, line, arc), 0);
    }
    CCalEntity* forward = strip(500, -1500, 500, 0.2);
    CCalEntity* backward = strip(500, -1500, 500, -0.2, true);
    for (const auto& order : {std::vector<CCalEntity*>{forward, backward}, std::vector<CCalEntity*>{backward, forward}}) {
        std::vector<CCalEntity*> list = order;
        EXPECT_EQ(m_rule.IsTTJ_Subordinate(list, forward, backward), order.front() == forward ? 0 : 1);
        EXPECT_EQ(m_rule.IsTTJ_Subordinate(list, backward, forward), order.front() == backward ? 0 : 1);
    }
}

TEST_F(StripPathsTest, EndToEndJoinsAndTheModeOfRule1038)
{
    CCalEntity* a = Strip(0, 0, 5000, 0);
    CCalEntity* b = Strip(-4000, 0, 0, 0);
    a->GetPropW()->GetProps()->AddValue("iStartInter", CPropVariant(3));
    EXPECT_EQ(m_rule.IsPathEndJoined(a, b), 1);
    a->GetPropW()->GetProps()->AddValue("iStartInter", CPropVariant(2));
    EXPECT_EQ(m_rule.IsPathEndJoined(a, b), 0);
    // Ends that meet as the end contacts count them: in plan within 0.03,
    // at any elevation; 0.05 apart they do not.
    for (const auto& [x, y, z, joined] : {std::tuple{0.02, 0.02, 0.0, 0}, std::tuple{0.0, 0.0, 300.0, 0},
                                          std::tuple{0.05, 0.0, 0.0, 1}}) {
        sfvalues::Bag bag = StripBag(-4000, 0, x, y);
        for (auto& [name, value] : bag)
            if (name == "Pl_Path") {
                auto path = sftest::Polyline({{-4000, 0, 0}, {x, y, 0}}, false);
                path->setElevation(z);
                value = CPropVariant(*path);
            }
        EXPECT_EQ(m_rule.IsPathEndJoined(a, Add(501, bag, m_comId)), joined) << x << "," << y << "," << z;
    }

    int flag = 7;
    EXPECT_EQ(m_rule.ApplyTJModeRule1038(a, b, 1024, &flag), 1);
    EXPECT_EQ(flag, 7);
    a->GetPropW()->GetProps()->AddValue("n_TJMode", CPropVariant(1));
    EXPECT_EQ(m_rule.ApplyTJModeRule1038(a, b, 1038, &flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(m_rule.ApplyTJModeRule1038(b, a, 1038, &flag), 1);
    EXPECT_EQ(flag, 1);
}

TEST_F(StripPathsTest, TheBodyIsTheSectionSweptAlongThePath)
{
    CCalEntity* s = Strip(0, -6000, 10000, -6000);
    CCalItem* item = Item(s, 50101, "m3");
    const sfrules::RuleValues v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 1);
    // 600 x 400 over 10,000: 2.4e9 mm3; the formula in m2 and m.
    EXPECT_NEAR(v.volume, 2.4e9, 1.0);
    EXPECT_EQ(v.formula, "0.24*10");
    EXPECT_EQ(item->GetCalSolid().size(), 1u);

    // Rules 1039, 1040 and 1046 run along the beam-solid path: a shorter one
    // written there shows it.
    s->GetPropW()->GetProps()->AddValue("ExtendLiangSolidPath", sffoundation::Path(0, -6000, 5000, -6000));
    for (int rule : {1039, 1040, 1046})
        EXPECT_NEAR(Run(s, Item(s, 50101, "m3"), rule).volume, 1.2e9, 1.0) << rule;
    EXPECT_NEAR(Run(s, Item(s, 50101, "m3"), 1038).volume, 2.4e9, 1.0);
}

TEST_F(StripPathsTest, AnArcStripsBodyStandsSquareToTheArc)
{
    // A quarter circle (0,0)-(10000,0), bulge tan(pi/8): the loader gives
    // the start tangent, turned 45 degrees from the chord. The section
    // 600 x 400 is centred on the path, so the body is its area times the
    // arc length: radius 10000 / (2 sin 45) = 7071.068, length pi/2 * r =
    // 11107.207, volume 0.24e6 * 11107.207 = 2.66573e9 mm3. A section set
    // across the chord instead stands 45 degrees askew and gives another.
    if (!m_comId) m_comId = StripComponent(600, 400);
    const double b = std::tan(std::numbers::pi / 8);
    CCalEntity* s = Add(501, StripBag(0, 0, 10000, 0, -1500, 300, b), m_comId);
    const sfrules::RuleValues v = Run(s, Item(s, 50101, "m3"), 1024);
    EXPECT_EQ(v.result, 1);
    const double r = 10000 / (2 * std::sin(std::numbers::pi / 4));
    EXPECT_NEAR(v.volume, 0.24e6 * std::numbers::pi / 2 * r, 0.24e6 * 1.0);
}

TEST_F(StripPathsTest, AStripWithoutItsPathIsNotMeasured)
{
    CCalEntity* s = Strip(0, 0, 10000, 0);
    s->GetPropW()->RemovePropW("Pl_Path");
    SL_UIFunction::ClearSentErrorMsgs();
    const sfrules::RuleValues v = Run(s, Item(s, 50101, "m3"), 1024);
    EXPECT_EQ(v.result, 0);
    EXPECT_EQ(m_rule.LacksCalculation(), 1);
    sfrules::ExpectNoValues(v, "no path");
    EXPECT_EQ(Int(s, "HasNewPolyLine"), 0);
    EXPECT_FALSE(Key(s, "JMWidth"));
    ASSERT_FALSE(SL_UIFunction::GetSentErrorMsgs().empty());
    for (const auto& m : SL_UIFunction::GetSentErrorMsgs()) EXPECT_EQ(m.code, 1000);
}

}  // namespace
}  // namespace strippaths_test
