// Rafts: the underside plane, the outline projected onto it with its slope
// data, the cushion's bottom, and the records of the edges a raft shares
// with the rafts it meets in a variable section.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "Host/AcDbPolyline.h"

namespace raftplanes_test {
namespace {

using sffoundation::FoundationTest;
using sfvalues::Bag;
using Record = CComPropBase::CMTJRelationBian;

// The closed outline of the corners, each with the bulge of the edge it
// starts.
CPropVariant Outline(const std::vector<sftest::Vertex>& corners) { return CPropVariant(*sftest::Polyline(corners, true)); }

class RaftPlanesTest : public FoundationTest {
protected:
    static std::vector<Record*>& Records(CCalEntity* raft)
    {
        return *static_cast<CComPropBase*>(raft->GetPropW())->m_pArrMTJRelationBian;
    }
    static int Built(CCalEntity* raft) { return static_cast<CComPropBase*>(raft->GetPropW())->m_iMTJRelationInit; }
    // A raft of the outline at top `top`, 500 thick.
    CCalEntity* Raft(const std::vector<sftest::Vertex>& corners, double top, Bag more = {})
    {
        Bag bag{{"JMPOLY", Outline(corners)}, {"JMPOLY_Old", Outline(corners)}, {"d_jdbg", CPropVariant(top)},
                {"hd", CPropVariant("500")}};
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(507, bag);
    }
    static Bag Relation(CCalEntity* other, AcGeDoubleArray top, AcGeDoubleArray bottom, AcGeDoubleArray angle)
    {
        return {{"IDS_BJM_MTJC", CPropVariant(AcDbObjectIdArray{other->GetAcdbID()})},
                {"iArr_BJM_TopCD", CPropVariant(top)},
                {"iArr_BJM_BottomCD", CPropVariant(bottom)},
                {"dArr_BJM_Ang", CPropVariant(angle)}};
    }
    static void Relate(CCalEntity* raft, const Bag& bag)
    {
        for (const auto& [name, value] : bag) raft->GetPropW()->GetProps()->AddValue(name, value);
    }
};

const std::vector<sftest::Vertex> kWest{{0, 0, 0}, {6000, 0, 0}, {6000, 8000, 0}, {0, 8000, 0}};
const std::vector<sftest::Vertex> kEast{{6000, 0, 0}, {12000, 0, 0}, {12000, 8000, 0}, {6000, 8000, 0}};

TEST_F(RaftPlanesTest, TheUndersidePlaneAndTheCushionBottom)
{
    CCalEntity* flat = Raft(kWest, 0);
    AcGePlane plane;
    EXPECT_EQ(m_rule.GetMTJ_BottomPlane(flat, plane), 1);
    EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(plane.isOn(AcGePoint3d(0, 0, -500)));

    // Mode 1 with the plane points all at -1200: its top is flat there, its
    // underside 500 below, the cushion's 100 below that.
    CCalEntity* level = Raft(kWest, 0,
                             {{"i_MTJMode", CPropVariant(1)},
                              {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, -1200))},
                              {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 1000, -1200))},
                              {"Pt_Plane3", CPropVariant(AcGePoint3d(1000, 0, -1200))}});
    Item(level, 50703, "m3", {{"垫层厚度(mm)", CPropVariant("100")}, {"垫层外伸宽度(mm)", CPropVariant("150")}});
    double depth = 0, width = 0;
    EXPECT_EQ(m_rule.GetMTJ_BottomInfo(level, depth, width), 1);
    EXPECT_DOUBLE_EQ(depth, -1800);
    EXPECT_DOUBLE_EQ(width, 150);
    // Plane points a rounding apart make the same level raft, as in the view
    // (whose lowest point a level raft leaves unset).
    CCalEntity* nearlyLevel = Raft(kWest, 0,
                                   {{"i_MTJMode", CPropVariant(1)},
                                    {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, -1200))},
                                    {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 1000, -1200 + 1e-9))},
                                    {"Pt_Plane3", CPropVariant(AcGePoint3d(1000, 0, -1200))}});
    Item(nearlyLevel, 50703, "m3", {{"垫层厚度(mm)", CPropVariant("100")}, {"垫层外伸宽度(mm)", CPropVariant("150")}});
    EXPECT_EQ(m_rule.GetMTJ_BottomInfo(nearlyLevel, depth, width), 1);
    EXPECT_NEAR(depth, -1800, 1e-6);
    EXPECT_DOUBLE_EQ(width, 150);
    // Plane points that span no plane, or an upright one: no bottom and no
    // cushion layer to give.
    struct Case {
        const char* what;
        AcGePoint3d p2, p3;
    } unusable[] = {
        {"in a line", AcGePoint3d(1000, 0, -1300), AcGePoint3d(2000, 0, -1400)},
        {"upright", AcGePoint3d(0, 1000, -1200), AcGePoint3d(0, 0, -2200)},
    };
    for (const Case& c : unusable) {
        SCOPED_TRACE(c.what);
        CCalEntity* bad = Raft(kWest, 0,
                               {{"i_MTJMode", CPropVariant(1)},
                                {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, -1200))},
                                {"Pt_Plane2", CPropVariant(c.p2)},
                                {"Pt_Plane3", CPropVariant(c.p3)}});
        CCalItem* layer =
            Item(bad, 50703, "m3", {{"垫层厚度(mm)", CPropVariant("100")}, {"垫层外伸宽度(mm)", CPropVariant("150")}});
        EXPECT_EQ(m_rule.GetMTJ_BottomInfo(bad, depth, width), 0);
        AcDbPolyline* outline = nullptr;
        AcGePoint3d top, low, face;
        EXPECT_EQ(m_rule.GetMTJ_DCOutline(bad, layer, outline, top, low, face), 0);
        EXPECT_EQ(outline, nullptr);
        delete outline;
    }
    // Without a cushion: the underside itself.
    EXPECT_EQ(m_rule.GetMTJ_BottomInfo(flat, depth, width), 1);
    EXPECT_DOUBLE_EQ(depth, -500);
    EXPECT_DOUBLE_EQ(width, 0);
}

TEST_F(RaftPlanesTest, SlopeDataTravelsWithTheProjectedEdges)
{
    const auto slopes = [](AcGeDoubleArray a, AcGeDoubleArray b, AcGeDoubleArray m) {
        return Bag{{"dArr_ALength", CPropVariant(a)}, {"dArr_BLength", CPropVariant(b)}, {"iArr_FPMode", CPropVariant(m)}};
    };
    CCalEntity* raft = Raft(kWest, 0, slopes({1234.56789, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}));
    AcGeDoubleArray a, b;
    std::vector<int> modes;
    AcDbPolyline* outline = nullptr;
    ASSERT_EQ(m_rule.GetMTJ_FPPlanes(raft, a, b, modes, outline), 1);
    std::unique_ptr<AcDbPolyline> owned(outline);
    EXPECT_EQ(a, (AcGeDoubleArray{1234.568, 0, 0, 0}));
    EXPECT_EQ(modes, (std::vector<int>{2, 0, 0, 0}));
    AcGePoint3d p;
    owned->getPointAt(0, p);
    EXPECT_DOUBLE_EQ(p.z, -500);

    struct Case {
        const char* what;
        Bag bag;
    } failing[] = {
        {"arrays of unequal length", slopes({0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0})},
        {"fewer entries than edges", slopes({0, 0, 0}, {0, 0, 0}, {0, 0, 0})},
        {"no slope data", {}},
    };
    for (const Case& c : failing) {
        CCalEntity* bad = Raft(kWest, 0, c.bag);
        AcDbPolyline* none = nullptr;
        EXPECT_EQ(m_rule.GetMTJ_FPPlanes(bad, a, b, modes, none), 0) << c.what;
        EXPECT_EQ(none, nullptr) << c.what;
        delete none;
    }
}

TEST_F(RaftPlanesTest, SharedEdgesBecomeRecordsWithTheirVariableSection)
{
    struct Case {
        const char* what;
        double ownTop, otherTop;
        AcGeDoubleArray top, bottom, angle;
        int flag;
    } cases[] = {
        {"higher top with a top length: a step", 0, -200, {300}, {0}, {std::numbers::pi / 2}, 1},
        {"a top length of 0: no step", 0, -200, {0}, {0}, {std::numbers::pi / 2}, 0},
        {"deeper neighbour bottom at pi/2 without length: none", 0, 200, {300}, {0}, {std::numbers::pi / 2}, 0},
        {"deeper neighbour bottom at pi/4: a transition", 0, 200, {300}, {0}, {std::numbers::pi / 4}, 2},
        {"missing per-neighbour entries count 0", 0, -200, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* east = Raft(kEast, c.otherTop, {{"dArr_ALength", CPropVariant(AcGeDoubleArray{})}});
        CCalEntity* west = Raft(kWest, c.ownTop);
        Relate(west, Relation(east, c.top, c.bottom, c.angle));
        EXPECT_EQ(m_rule.InitMTJ_EdgeRelations(west), 1);
        ASSERT_EQ(Records(west).size(), 1u);
        const Record* r = Records(west)[0];
        EXPECT_EQ(r->m_iBJMFlag, c.flag);
        EXPECT_EQ(r->m_pRelEntity, east);
        EXPECT_EQ(r->m_dMaxALength, 0.0);
        EXPECT_DOUBLE_EQ(r->m_Border.GetPointBegin().x, 6000);
        EXPECT_DOUBLE_EQ(r->m_Border.GetPointEnd().x, 6000);
        // Out of the west raft, towards the east one.
        EXPECT_GT(r->m_vOutDir.x, 0.0);
        EXPECT_EQ(Built(west), 1);
    }
}

TEST_F(RaftPlanesTest, AnArcEdgeGivesLinkedChordsAndModeOneNone)
{
    // The shared edge x = 6000 bowed east by bulge 0.2 (45.2 degrees):
    // chords every 5 degrees, the one within 0.03 rad of the end left out.
    CCalEntity* east = Raft({{6000, 0, 0}, {12000, 0, 0}, {12000, 8000, 0}, {6000, 8000, -0.2}}, 0,
                            {{"dArr_ALength", CPropVariant(AcGeDoubleArray{100, 400, 200, 0})}});
    CCalEntity* west = Raft({{0, 0, 0}, {6000, 0, 0.2}, {6000, 8000, 0}, {0, 8000, 0}}, 0);
    Relate(west, Relation(east, {300}, {0}, {std::numbers::pi / 2}));
    m_rule.InitMTJ_EdgeRelations(west);
    const std::vector<Record*>& records = Records(west);
    ASSERT_EQ(records.size(), 9u);
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_TRUE(records[k]->m_vOutDir.isEqualTo(records[0]->m_vOutDir));
        EXPECT_EQ(records[k]->m_dMaxALength, 400.0);
        EXPECT_EQ(records[k]->m_pNextBian, k + 1 < records.size() ? records[k + 1] : nullptr) << k;
        EXPECT_EQ(records[k]->m_pPreBian, k > 0 ? records[k - 1] : nullptr) << k;
    }
    // A second call keeps the records.
    m_rule.InitMTJ_EdgeRelations(west);
    EXPECT_EQ(Records(west).size(), 9u);

    CCalEntity* inclined = Raft(kWest, 0, {{"i_MTJMode", CPropVariant(1)}});
    Relate(inclined, Relation(east, {300}, {0}, {0}));
    EXPECT_EQ(m_rule.InitMTJ_EdgeRelations(inclined), 1);
    EXPECT_EQ(static_cast<CComPropBase*>(inclined->GetPropW())->m_pArrMTJRelationBian, nullptr);
    EXPECT_EQ(Built(inclined), 1);
}

}  // namespace
}  // namespace raftplanes_test
