// Column-cap plaster: the side faces, the top and bottom faces on request,
// and the coded sides and height parts of the item's plaster code.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Host/AcDbEntity.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SectionShapeFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfpolecaps_test {
namespace {

using sfvalues::Bag;

// The cap: 600 along x by 200 along y about the insertion point (0, 0),
// from 2700 to 3000. Its sides are 1600 round, its top 120,000.
constexpr double kBottom = 2700, kTop = 3000;
constexpr double kRound = 1600, kTopFace = 600.0 * 200;
// The height of the sides once the 0.03 strips at top and bottom are gone.
constexpr double kInner = 300 - 2 * 0.03;

struct Case {
    const char* what;
    int kind;
    const char* codes;  // null: no part codes
    Bag attrs;          // of the item
    double area;        // one side of the faces; 0: nothing measured
    std::vector<std::pair<std::string, std::string>> parts = {};  // "T", "T2"
};

void ExpectMeasured(const CCalAlgMethodPole& rule, CCalItem* item, double area)
{
    if (area == 0) {
        EXPECT_EQ(rule.GetArea(), 0);
        EXPECT_TRUE(item->GetCalSolid().empty());
        return;
    }
    // A face body counts both of its sides.
    EXPECT_NEAR(rule.GetArea(), 2 * area, 1e-3);
    EXPECT_NEAR(rule.GetVolume(), 0, 1e-6);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_NEAR(sftest::MeasuredInPlace(item->GetCalSolid()[0]).area, 2 * area, 1e-3);
}

class PoleCapsTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_entity.reset();
        ValuesTest::TearDown();
    }

    // A cap component with the centred section and the attributes.
    int Cap(const char* codes, const std::vector<std::pair<std::string, std::string>>& parts)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(205, "ZM1", 1, comId), 1);
        using Pt = CQNVectorEntityInfo_Pt;
        using Bian = CQNVectorEntityInfo_Bian;
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(
            CQNVectorBianArray{Bian(Bian::Line, Pt("-300", "-100", "0")), Bian(Bian::Line, Pt("300", "-100", "0")),
                               Bian(Bian::Line, Pt("300", "100", "0")), Bian(Bian::Line, Pt("-300", "100", "0"))}));
        sftest::StoreShape(comId, 20500 + comId, "ZM1", shape);
        auto attr = [&](const std::string& name, const std::string& value) {
            Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, ?, ?, ?, 2)",
                {std::to_string(comId), name, name, value});
        };
        if (codes) attr("JMBian", codes);
        for (const auto& [name, value] : parts) attr(name, value);
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }

    // Runs the rule on the cap whose view holds `solid`; the item.
    CCalItem* Run(const Case& c, AcDbEntity* solid, double rotation = 0)
    {
        const int comId = Cap(c.codes, c.parts);
        const Bag props = {{"Pt_InsertPt", CPropVariant(AcGePoint3d(0, 0, kTop))},
                           {"d_RoteAngle", CPropVariant(rotation)},
                           {"VectorID", CPropVariant(std::to_string(c.kind))},
                           {"d_dDingbg", CPropVariant(kTop)},
                           {"d_dDibg", CPropVariant(kBottom)}};
        m_entity = Entity(205, props, true, 1, {{20502, c.attrs}});
        m_entity->SetComID(comId);
        auto* view = new CModelView();
        if (solid) view->AddSolid(solid);
        m_entity->SetModelView(view);
        CCalItem* item = m_entity->GetCalItems()->front();
        m_rule.InitValue();
        m_rule.CalCapPlaster(m_entity.get(), m_entity->GetPropW(), item);
        return item;
    }

    // Each case on the plain box-shaped cap.
    template <std::size_t N>
    void RunAll(const Case (&cases)[N])
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CCalItem* item = Run(c, Box());
            ExpectMeasured(m_rule, item, c.area);
        }
    }

    static AcDbEntity* Box() { return sftest::Box(-300, -100, kBottom, 600, 200, kTop - kBottom); }

    CCalAlgMethodPole m_rule;
    std::unique_ptr<CCalEntity> m_entity;
};

CPropVariant Text(const char* text)
{
    return CPropVariant(std::string(text));
}

const Bag kTopOn = {{"是否计算顶面粉刷", Text("1")}};
const Bag kBothOn = {{"是否计算顶面粉刷", Text("1")}, {"是否计算底面粉刷", Text("1")}};


TEST_F(PoleCapsTest, FaceFlagsAddTheTopAndBottomFaces)
{
    const Case cases[] = {
        // A kind without coded parts keeps every side face.
        {"both flags off", 20509, "1", {}, kRound * kInner},
        {"flag texts other than 1", 20509, "1", {{"是否计算顶面粉刷", Text("是")}}, kRound * kInner},
        // The top face comes back with its 0.03 strip of the sides.
        {"top flag", 20509, "1", kTopOn, kRound * (300 - 0.03) + kTopFace},
        {"both flags", 20509, "1", kBothOn, kRound * 300 + 2 * kTopFace},
        {"no part codes", 20509, nullptr, kBothOn, 0},
    };
    RunAll(cases);
}

TEST_F(PoleCapsTest, HeightPartsOfThePlasterCode)
{
    const std::vector<std::pair<std::string, std::string>> t200 = {{"T", "200"}};
    const std::vector<std::pair<std::string, std::string>> t100 = {{"T", "100"}, {"T2", "100"}};
    const Bag code1 = {{"粉刷做法", Text("1")}};
    const Bag code2 = {{"粉刷做法", Text("2")}};
    const Case cases[] = {
        // Above top - 200, and below it.
        {"upper part", 20503, "1|2", code1, kRound * (200 - 0.03), t200},
        {"lower part", 20503, "1|2", code2, kRound * (100 - 0.03), t200},
        {"both parts", 20503, "2|2", code2, kRound * kInner, t200},
        {"no plaster code: 1", 20503, "1|2", {}, kRound * (200 - 0.03), t200},
        {"neither part, top flag", 20503, "2|3", kTopOn, kTopFace + kRound * 0.03, t200},
        {"neither part", 20503, "2|3", code1, 0, t200},
        {"two parts, three codes", 20503, "1|2|1", code1, kRound * kInner, t200},
        // Upper and lower 100 each, the middle dropped.
        {"upper and lower", 20505, "1|2|1", code1, kRound * 2 * (100 - 0.03), t100},
        {"middle", 20505, "1|2|1", code2, kRound * 100, t100},
        {"upper and middle", 20505, "1|1|2", code1, kRound * (200 - 0.03), t100},
        {"middle and lower", 20505, "2|1|1", code1, kRound * (200 - 0.03), t100},
        {"lower", 20505, "2|2|1", code1, kRound * (100 - 0.03), t100},
        {"upper", 20505, "1|2|2", code1, kRound * (100 - 0.03), t100},
        {"all three", 20505, "1|1|1", code1, kRound * kInner, t100},
        {"none of three, both flags", 20505, "2|2|2", {{"粉刷做法", Text("1")}, kBothOn[0], kBothOn[1]},
         2 * (kTopFace + kRound * 0.03), t100},
        {"three parts, two codes", 20505, "1|2", code1, kRound * kInner, t100},
    };
    RunAll(cases);
}

TEST_F(PoleCapsTest, CodedSidesKeepThoseOfThePlasterCode)
{
    // Side i runs from P[i + 1] to P[i + 2]: code 0 is the side x 300 (200
    // long), code 1 the side y 100 (600 long).
    const Bag code1 = {{"粉刷做法", Text("1")}};
    const std::vector<std::pair<std::string, std::string>> t100 = {{"T", "100"}};
    const Case cases[] = {
        {"side x 300", 20501, "1|2|2|2", code1, 200 * kInner},
        {"sides x 300 and x -300", 20502, "1|2|1|2", code1, 400 * kInner},
        {"sides y 100 and y -100", 20504, "2|1|2|1", code1, 1200 * kInner},
        {"every side", 20501, "1|1|1|1", code1, kRound * kInner},
        {"no side", 20501, "2|2|2|2", code1, 0},
        // Codes beyond four start again at side 0.
        {"a fifth code", 20501, "1|1|1|1|2", code1, (kRound - 200) * kInner},
        // The upper 100 keeps sides 0 and 2, the part below all four.
        {"upper sides and lower part", 20506, "1|2|1|2|1", code1, 400 * (100 - 0.03) + kRound * (200 - 0.03), t100},
        {"upper sides only", 20506, "1|2|1|2|2", code1, 400 * (100 - 0.03), t100},
        // Fewer than five codes leave every face.
        {"four codes", 20506, "1|2|1|2", code1, kRound * kInner, t100},
    };
    RunAll(cases);
}

TEST_F(PoleCapsTest, RotationTurnsTheSectionAboutTheInsertionPoint)
{
    struct Turn {
        const char* what;
        double rotation;
        AcDbEntity* solid;
        AcGePoint3d lo, hi;  // of the side that stays
    } turns[] = {
        {"no rotation", 1e-7, sftest::Box(-300, -100, kBottom, 600, 200, 300), {300, -100, 0}, {300, 100, 0}},
        // A quarter turn moves the side x 300 to y 300.
        {"a quarter turn", M_PI / 2, sftest::Box(-100, -300, kBottom, 200, 600, 300), {-100, 300, 0}, {100, 300, 0}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        const Case c{"", 20501, "1|2|2|2", {{"粉刷做法", Text("1")}}, 200 * kInner};
        CCalItem* item = Run(c, t.solid, t.rotation);
        ExpectMeasured(m_rule, item, c.area);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        const sftest::Body b = sftest::MeasuredInPlace(item->GetCalSolid()[0]);
        EXPECT_NEAR(b.ext.minPoint().x, t.lo.x, 1e-6);
        EXPECT_NEAR(b.ext.minPoint().y, t.lo.y, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().x, t.hi.x, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().y, t.hi.y, 1e-6);
    }
}

TEST_F(PoleCapsTest, CapWithoutSolidsMeasuresNothing)
{
    const Case c{"", 20509, "1", kBothOn, 0};
    CCalItem* item = Run(c, nullptr);
    ExpectMeasured(m_rule, item, 0);
}

}  // namespace
}  // namespace sfpolecaps_test
