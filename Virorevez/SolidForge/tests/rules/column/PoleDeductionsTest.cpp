// The column's face deductions: faces flush along a neighbour's outline keep
// their area, curved faces and neighbours without outline, the own type in
// the rule's list and the strip a wall-set column keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidMaker/EntityFactory.h"
#include "PoleFixture.h"
#include "RuleRunFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfpolededucttest {
namespace {

using sfvalues::Bag;
using sftest::Box;

// The 400 x 400 section centred on the origin; edge 0 runs along y = -200,
// edge 1 along x = 200, edge 2 along y = 200, edge 3 along x = -200.
const AcGePoint3dArray kSquare = {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}};
const AcGeDoubleArray kStraight(4, 0.0);
const AcGeDoubleArray kCurved(4, 0.3);

// The face sheet from a to b, 0 to 3000 high.
AcDbEntity* Face(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return CEntityFactory::Instance()->CreateFaceBody_extrude({a, b}, AcGeDoubleArray{0.0}, AcGeVector3d::kZAxis,
                                                              3000.0);
}

double SheetArea(double width) { return width * 3000.0 * 2; }

double TotalArea(CCalItem* item)
{
    double total = 0;
    for (AcDbEntity* face : item->GetCalSolid()) total += sftest::MeasuredInPlace(face).area;
    return total;
}

class PoleDeductionsTest : public sftest::PoleFixtureTest {
protected:
    void SetUp() override
    {
        PoleFixtureTest::SetUp();
        SetUpColumn({{"B1", "60"}});
        m_rules.emplace("[KouJ]\r\nTYPE4=扣墙\r\nComType4=302\r\nTYPE5=扣柱\r\nComType5=201\r\n"
                        "TYPE7=扣梁\r\nComType7=101\r\nTYPE30=扣墙\r\nComType30=302\r\nTYPE80=扣墙\r\nComType80=302\r\n");
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
    }
    void TearDown() override
    {
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        m_rules.reset();
        PoleFixtureTest::TearDown();
    }

    // The column of the type and kind, with its item holding the four faces.
    CCalItem* Column(int type = 201, const std::string& kind = "20101", double edge0From = -200,
                     double edge0To = 200)
    {
        m_column = Keep(Entity(type, {{"PtArr_PtArrOfJm", CPropVariant(kSquare)},
                                      {"dArr_dBugleArrOfJm", CPropVariant(kStraight)},
                                      {"VectorID", CPropVariant(kind)},
                                      {"d_dDingbg", CPropVariant(3000.0)},
                                      {"d_dDibg", CPropVariant(0.0)}}));
        m_column->SetComID(m_comId);
        AddItem(*m_column, type * 100 + 2, {});
        CCalItem* item = m_column->GetCalItems()->back();
        item->SetUnit("m2");
        item->AddCalSolid(Face({edge0From, -200, 0}, {edge0To, -200, 0}));
        item->AddCalSolid(Face({200, -200, 0}, {200, 200, 0}));
        item->AddCalSolid(Face({200, 200, 0}, {-200, 200, 0}));
        item->AddCalSolid(Face({-200, 200, 0}, {-200, -200, 0}));
        return item;
    }
    // A neighbour of the type holding the box, with that box as its plan
    // outline unless `outline` is false.
    CCalEntity* Around(int type, double x0, double y0, double x1, double y1, bool outline = true)
    {
        Neighbour(type, {}, {Box(x0, y0, 0, x1 - x0, y1 - y0, 3000)});
        CCalEntity* nb = m_entities.back().get();
        if (outline) m_outlines.boxes[nb->GetAcdbID()] = {x0, y0, x1, y1};
        return nb;
    }

    PlanBoxOp m_outlines{{302, 201}};
    std::optional<sfrules::RuleDescScope> m_rules;
    CCalAlgMethodPole m_rule;
};

TEST_F(PoleDeductionsTest, OverlapSparesFacesFlushAlongTheNeighbour)
{
    struct Case {
        const char* what;
        double x0, y0, x1, y1;  // the wall
        bool outline;
        AcGeDoubleArray bulges;
        double removed;
    };
    const Case cases[] = {
        // A wall y -100..100 through the column: the faces x = +-200 cross it.
        {"wall through", -1000, -100, 1000, 100, true, kStraight, SheetArea(2 * 200)},
        // A wall whose side y = 199.5 runs 0.5 from the face y = 200.
        {"flush wall", -150, 199.5, 150, 400, true, kStraight, 0},
        {"flush wall, curved face", -150, 199.5, 150, 400, true, kCurved, SheetArea(300)},
        {"wall through without outline", -1000, -100, 1000, 100, false, kStraight, 0},
        {"wall through without outline, curved", -1000, -100, 1000, 100, false, kCurved, SheetArea(2 * 200)},
    };
    for (const Case& c : cases) {
        CCalItem* item = Column();
        Around(302, c.x0, c.y0, c.x1, c.y1, c.outline);
        m_rule.InitValue();
        EXPECT_EQ(m_rule.KCDBX(m_column, item, 201, 3030, kSquare, c.bulges), 1) << c.what;
        EXPECT_NEAR(m_rule.GetArea(), c.removed, 1.0) << c.what;
        EXPECT_NEAR(m_rule.GetVolume(), 0.0, 1e-6) << c.what;
        EXPECT_NEAR(TotalArea(item), 4 * SheetArea(400) - c.removed, 1.0) << c.what;
    }

    // Through the dispatcher; an undescribed rule fails.
    CCalItem* item = Column();
    Around(302, -1000, -100, 1000, 100);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(m_column, item, 2003030), 1);
    EXPECT_NEAR(m_rule.GetArea(), SheetArea(400), 1.0);
    EXPECT_EQ(m_rule.KCDBX(m_column, item, 201, 3031, kSquare, kCurved), 0);

    // A fifth face has no section edge of its own: it is cut like a curved
    // one, and no edge past the section is read.
    CCalItem* extra = Column();
    extra->AddCalSolid(Face({0, -300, 0}, {0, 300, 0}));
    Around(302, -150, 199.5, 150, 400);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.KCDBX(m_column, extra, 201, 3030, kSquare, kStraight), 1);
    EXPECT_NEAR(m_rule.GetArea(), SheetArea(100.5), 1.0);  // y 199.5 to 300 of the fifth face
}

// Walls apart from each other through the column are cut from a face
// together; one within what an earlier one took is tested on what that cut
// left: it takes nothing and is not shown.
TEST_F(PoleDeductionsTest, OverlapTestsEachNeighbourOnWhatTheEarlierOnesLeft)
{
    CCalItem* item = Column();
    CCalEntity* low = Around(302, -1000, -150, 1000, -100);
    CCalEntity* high = Around(302, -1000, 100, 1000, 150);
    CCalEntity* within = Around(302, -1000, 110, 1000, 140);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.KCDBX(m_column, item, 201, 3030, kSquare, kCurved), 1);
    // Faces x = +-200 lose 50 + 50 each; faces y = +-200 lie apart.
    EXPECT_NEAR(m_rule.GetArea(), 2 * SheetArea(100), 1.0);
    EXPECT_NEAR(TotalArea(item), 4 * SheetArea(400) - 2 * SheetArea(100), 1.0);
    EXPECT_EQ(low->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(high->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(within->GetModelView()->GetShowMode(), 0);
}

TEST_F(PoleDeductionsTest, FacesKeepTheirEdgesAfterAnEarlierRuleSwallowedOne)
{
    // A beam y -300..-100 takes all of face 0 under rule 3007 and y -200..-100
    // of faces 1 and 3. The wall y 199.5..400 then lies flush along face 2,
    // which must still be paired with edge 2 (y = 200) and keep its area.
    CCalItem* item = Column();
    Around(101, -1000, -300, 1000, -100, false);
    Around(302, -150, 199.5, 150, 400);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(m_column, item, 2003007), 1);
    EXPECT_NEAR(m_rule.GetArea(), SheetArea(400) + 2 * SheetArea(100), 1.0);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(m_column, item, 2003030), 1);
    EXPECT_NEAR(m_rule.GetArea(), 0.0, 1.0);  // a shifted list took 300 x 3000 of face 2, both sides
    // What is left: faces 1 and 3 at 300 high-wise, face 2 whole.
    EXPECT_NEAR(TotalArea(item), SheetArea(400) + 2 * SheetArea(300), 1.0);
    ASSERT_EQ(item->GetCalSolid().size(), 4u);
    EXPECT_EQ(item->GetCalSolid()[0], nullptr);  // the swallowed face keeps its empty slot
}

TEST_F(PoleDeductionsTest, SixPointFacesArePairedWithTheirOwnEdges)
{
    // The six-point kinds face the edges 0, 1, 3 and 4 only. A wall flush
    // along edge 3 (x = 200, y 200..600) must meet the face of edge 3 paired
    // with edge 3 and take nothing; paired with edge 2 it would lose y
    // 300..500.
    const AcGePoint3dArray six = {{0, 0, 0},     {600, 0, 0},   {600, 200, 0},
                                  {200, 200, 0}, {200, 600, 0}, {0, 600, 0}};
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'JMBian', 'JMBian', ?, 2)",
        {std::to_string(m_comId), "1|1|1|1"});
    CSLComponentManager::Instance()->ResetCache();
    struct Case {
        const char* what;
        int faceRule;
        Bag attrs;
    } cases[] = {
        {"formwork", 2001008, {}},
        {"plaster", 2001010, {{"粉刷做法", CPropVariant(std::string("1"))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string kind : {"20104", "20404"}) {
            SCOPED_TRACE(kind);
            m_column = Keep(Entity(201, {{"PtArr_PtArrOfJm", CPropVariant(six)},
                                         {"dArr_dBugleArrOfJm", CPropVariant(AcGeDoubleArray(6, 0.0))},
                                         {"VectorID", CPropVariant(kind)},
                                         {"d_dDingbg", CPropVariant(3000.0)},
                                         {"d_dDibg", CPropVariant(0.0)}}));
            m_column->SetComID(m_comId);
            AddItem(*m_column, 20102, c.attrs);
            CCalItem* item = m_column->GetCalItems()->back();
            item->SetUnit("m2");
            Around(302, 199.5, 300, 400, 500);
            m_rule.InitValue();
            ASSERT_EQ(m_rule.DoCal(m_column, item, c.faceRule), 1);
            m_rule.InitValue();
            EXPECT_EQ(m_rule.DoCal(m_column, item, 2003030), 1);
            EXPECT_NEAR(m_rule.GetArea(), 0.0, 1.0);
            EXPECT_NEAR(TotalArea(item), SheetArea(600 + 200 + 400 + 200), 1.0);
            // The edges 2 and 5 keep empty slots.
            const std::vector<AcDbEntity*> slots = item->GetCalSolid();
            ASSERT_EQ(slots.size(), 6u);
            EXPECT_EQ(slots[2], nullptr);
            EXPECT_EQ(slots[5], nullptr);
        }
    }
}

TEST_F(PoleDeductionsTest, OwnTypeInTheRuleList)
{
    // Rule 3005 lists only columns: the face deduction drops the own type
    // and takes nothing, the overlap deduction takes the other column but
    // never the column itself (its view reaching past its faces).
    CCalItem* item = Column();
    Around(201, -1000, -100, 1000, 100);
    auto* own = new CModelView();
    own->AddSolid(Box(-250, -250, 0, 500, 500, 3000));
    m_column->SetModelView(own);
    m_column->GetRelEntityMap()->emplace(m_column->GetAcdbID(), m_column);

    double volume = 5, area = 7;
    AcDbEntity*& face = item->GetCalSolidSlots()[1];
    EXPECT_EQ(m_rule.AlgRuleSubtract_Face(m_column, face, 201, 3005, volume, area), 1);
    EXPECT_EQ(volume, 5);
    EXPECT_EQ(area, 7);

    m_rule.InitValue();
    EXPECT_EQ(m_rule.KCDBX(m_column, item, 201, 3005, kSquare, kCurved), 1);
    EXPECT_NEAR(m_rule.GetArea(), SheetArea(2 * 200), 1.0);
}

TEST_F(PoleDeductionsTest, FaceDeductionAddsWhatTheNeighbourTook)
{
    CCalItem* item = Column();
    Around(302, -1000, -100, 1000, 100);
    double volume = 5, area = 7;
    AcDbEntity*& face = item->GetCalSolidSlots()[1];
    EXPECT_EQ(m_rule.AlgRuleSubtract_Face(m_column, face, 201, 3004, volume, area), 1);
    EXPECT_NEAR(volume, 5, 1e-6);
    EXPECT_NEAR(area, 7 + SheetArea(200), 1.0);
    EXPECT_NEAR(sftest::MeasuredInPlace(face).area, SheetArea(200), 1.0);
    EXPECT_EQ(m_rule.AlgRuleSubtract_Face(m_column, face, 201, 3031, volume, area), 0);
}

TEST_F(PoleDeductionsTest, WallSetColumnKeepsItsFlushStrip)
{
    // The column stands wholly in a wall y -200.5..200.5. The faces x = +-200
    // go; the faces y = +-200 along the wall's sides stay, the first
    // (toothed, x -260..260) whole only when lengthened by B1.
    struct Case {
        const char* what;
        std::string kind;
        double removed;
    };
    const Case cases[] = {
        {"toothed kind, lengthened by B1", "20201", 2 * SheetArea(400)},
        {"other kind, not lengthened", "20101", 2 * SheetArea(400) + SheetArea(120)},
    };
    for (const Case& c : cases) {
        CCalItem* item = Column(202, c.kind, -260, 260);
        Around(302, -1000, -200.5, 1000, 200.5);
        m_rule.InitValue();
        m_rule.AlgRuleSubtract_KCDBX_202(m_column, m_column->GetPropW(), item, 202, 3080);
        EXPECT_NEAR(m_rule.GetArea(), c.removed, 1.0) << c.what;
        EXPECT_NEAR(TotalArea(item), SheetArea(520) + 3 * SheetArea(400) - c.removed, 1.0) << c.what;
        // The swallowed faces x = +-200 keep their slots, empty.
        const std::vector<AcDbEntity*> left = item->GetCalSolid();
        ASSERT_EQ(left.size(), 4u) << c.what;
        EXPECT_EQ(left[1], nullptr) << c.what;
        EXPECT_EQ(left[3], nullptr) << c.what;
    }

    // The strip alone: the flush edges' part of a face, or nothing.
    CCalItem* item = Column(202);
    CCalEntity* wall = Around(302, -1000, -200.5, 0, 200.5);
    CCalEntity* far = Around(302, 5000, 5000, 6000, 6000);
    AcDbEntity* strip = nullptr;
    EXPECT_EQ(m_rule.CreateFlushEdgeSolid(kSquare, kStraight, 3000, 0, 60, wall, item->GetCalSolid()[0], strip), 1);
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(sftest::Measured(strip).area, SheetArea(400), 1.0);
    strip = nullptr;
    EXPECT_EQ(m_rule.CreateFlushEdgeSolid(kSquare, kStraight, 3000, 0, 60, far, item->GetCalSolid()[0], strip), 1);
    EXPECT_EQ(strip, nullptr);

    // A rule without types (3082 is not described here) leaves no values;
    // for this type the dispatcher answers 1 all the same, for another 0.
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(m_column, item, 2003082), 1);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
    EXPECT_EQ(item->GetCalSolid().size(), 4u);
    CCalItem* plain = Column(201);
    Around(302, -1000, -200.5, 0, 200.5);
    EXPECT_EQ(m_rule.DoCal(m_column, plain, 2003082), 0);
}

}  // namespace
}  // namespace sfpolededucttest
