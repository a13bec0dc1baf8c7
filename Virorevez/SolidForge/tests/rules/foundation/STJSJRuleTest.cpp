// The sump-well rule class: the well records and the raft data it writes
// once per well, the raft it cannot find, and its two small queries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalAlgMethodSTJSJ.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "PolylineFixture.h"
#include "ValuesFixture.h"

namespace sfstjsjtest {
namespace {

using sfvalues::Bag;

// Compares each coordinate on its own within 1e-9, since corner points that come through sines and
// cosines need not match to the last bit. A failure is reported at the lines in here, so the
// running test's name tells which call it came from.
void ExpectPoint(const AcGePoint3d& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// Builds wells and rafts and keeps them in m_entities, while the helpers hand out plain pointers.
// Those pointers hold until TearDown: a growing vector moves only the unique_ptrs, not the
// entities they own.
class STJSJRuleTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        // Members of this class would otherwise outlive the base TearDown, because destructors run
        // after it. Clearing here releases the entities while the base fixture is still set up.
        m_entities.clear();
        ValuesTest::TearDown();
    }

    // A well of type 511 with the loader's bag holding the values.
    CCalEntity* Well(const Bag& values)
    {
        auto e = Entity(511, {}, false);
        auto* prop = new CComPropSTJSJ();
        for (const auto& [name, value] : values) prop->GetProps()->AddValue(name, value);
        e->SetComProp(prop);
        e->SetComID(12);
        // Every entity takes a fresh id, because relation maps are keyed by it and id_MTJ is
        // checked against it.
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        m_entities.push_back(std::move(e));
        return m_entities.back().get();
    }
    // A raft (507) on the floor, related to the well.
    CCalEntity* Raft(CCalEntity* well, const Bag& values, int floor = 1)
    {
        auto e = Entity(507, values, true, floor);
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        // The pointer is taken before the move, which leaves e empty.
        CCalEntity* raft = e.get();
        m_entities.push_back(std::move(e));
        // The relation is entered on the well's side only, and that is where these tests make a
        // raft findable. A well without this entry counts as having no raft.
        well->GetRelEntityMap()->emplace(raft->GetAcdbID(), raft);
        return raft;
    }
    // Gives null for a key the entity does not have, as v starts null. Tests use this to tell a
    // value never written from one written as zero.
    static CPropVariant* Value(CCalEntity* e, const std::string& key)
    {
        CPropVariant* v = nullptr;
        e->GetPropW()->GetPropW(key, v);
        return v;
    }
    // Only for entities made by Well(): a raft's property object is not a CComPropSTJSJ, so the
    // cast would give null.
    static std::vector<CComPropSTJSJ::CSTJSJInfo*>& Records(CCalEntity* well)
    {
        return dynamic_cast<CComPropSTJSJ*>(well->GetPropW())->GetSTJSJInfos();
    }

    // Two wells, the second without its depth.
    static Bag TwoWells()
    {
        // The count comes first, then each well's values under keys ending in its index from 0.
        // Without d_Depth1, the count of 2 still yields a single record.
        return {{"i_SingleJSJNum", CPropVariant(2)},
                {"Polyline0", CPropVariant(sftest::Rect(0, 0, 500, 500).get())},
                {"Pitches0", CPropVariant(AcGeDoubleArray{0.1, 0.2, 0.3, 0.4})},
                {"d_Depth0", CPropVariant(-1200.0)},
                {"Polyline1", CPropVariant(sftest::Rect(800, 0, 1000, 200).get())},
                {"Pitches1", CPropVariant(AcGeDoubleArray{0.5})}};
    }
    static Bag FlatRaft()
    {
        // The thickness hd is text while the level d_jdbg is a number, so the rule has to convert
        // "500" before it can calculate with it.
        return {{"JMPOLY", CPropVariant(sftest::Rect(100, 200, 6000, 4000).get())},
                {"d_jdbg", CPropVariant(1500.0)},
                {"hd", CPropVariant("500")}};
    }

    CCalAlgMethodSTJSJ m_rule;
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    std::int64_t m_lastId = 300;
};

TEST_F(STJSJRuleTest, LevelRaftOnAFloorAt1000)
{
    Sql("UPDATE Floor SET ldmbg = 1000 WHERE id = 1");
    CCalEntity* well = Well(TwoWells());
    CCalEntity* raft = Raft(well, FlatRaft());

    m_rule.InitValue();
    // The call returns 1 yet measures nothing: its result is the data written to the well, so
    // volume, area and formula stay empty.
    EXPECT_EQ(m_rule.DoCal(well, nullptr, 5001017), 1);
    EXPECT_EQ(m_rule.GetVolume(), 0.0);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
    EXPECT_EQ(m_rule.GetCalFormula(), "");

    // The top is taken relative to the floor: 1500 - 1000 = 500.
    EXPECT_DOUBLE_EQ(Value(well, "d_MTJdbg")->GetAsDouble(), 500.0);
    const AcGeVector3d n = Value(well, "vt_MTJVer")->GetAsVector3d();
    EXPECT_NEAR(n.x, 0.0, 1e-12);
    EXPECT_NEAR(n.y, 0.0, 1e-12);
    EXPECT_NEAR(n.z, 1.0, 1e-12);
    // x and y are the outline's first corner. The z is the thickness below 0, not below the
    // relative top of 500.
    ExpectPoint(Value(well, "pt_MTJdi")->GetAsPoint3d(), 100, 200, -500);
    const AcDbPolyline* outline = Value(well, "pl_MTJPolyLine")->GetAsPolyline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->numVerts(), 4u);
    EXPECT_EQ(Value(well, "id_MTJ")->GetAsObjectId(), raft->GetAcdbID());
    EXPECT_EQ(Value(well, "i_IsInit")->GetAsInteger(), 1);

    // One record: the second well has no depth.
    ASSERT_EQ(Records(well).size(), 1u);
    const CComPropSTJSJ::CSTJSJInfo* record = Records(well).front();
    // The record points at the very polyline held under Polyline0, not at a copy, so it depends on
    // that property staying in place.
    EXPECT_EQ(record->m_pPoly, Value(well, "Polyline0")->GetAsPolyline());
    EXPECT_EQ(record->m_arrPitches, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    EXPECT_DOUBLE_EQ(record->m_dDepth, -1200.0);

    // A second call changes nothing, even when the raft has moved.
    raft->GetPropW()->GetProps()->AddValue("d_jdbg", CPropVariant(9000.0));
    // Reading the raft again would give 9000 - 1000 = 8000. The 0 returned and the unchanged 500
    // show that the first result stands.
    EXPECT_EQ(m_rule.DoCal(well, nullptr, 5001017), 0);
    EXPECT_DOUBLE_EQ(Value(well, "d_MTJdbg")->GetAsDouble(), 500.0);
    EXPECT_EQ(Records(well).size(), 1u);
}

TEST_F(STJSJRuleTest, RaftWithoutOutlineTakesTheOriginAsItsCorner)
{
    CCalEntity* well = Well(TwoWells());
    Raft(well, {{"d_jdbg", CPropVariant(1500.0)}, {"hd", CPropVariant("500")}});
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(well, nullptr, 5001017), 1);
    ExpectPoint(Value(well, "pt_MTJdi")->GetAsPoint3d(), 0, 0, -500);
    // A missing outline is no failure: the well is still marked as done, so readers of
    // pl_MTJPolyLine must expect it to be absent.
    EXPECT_EQ(Value(well, "pl_MTJPolyLine"), nullptr);
    EXPECT_EQ(Value(well, "i_IsInit")->GetAsInteger(), 1);
}

TEST_F(STJSJRuleTest, RaftOfThreePointsTurnsItsNormalUpAndThickensByTheTilt)
{
    const double a = M_PI / 6;  // the raft plane rises 30° along y
    const double rise = 1000.0 * std::tan(a);
    Bag raft = FlatRaft();
    // In this order the three points give a normal pointing down.
    raft.insert(raft.end(), {{"i_MTJMode", CPropVariant(1)},
                             {"Pt_Plane1", CPropVariant(AcGePoint3d(1000, 0, 0))},
                             {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 1000, rise))},
                             {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 0, 0))},
                             {"Pt_top", CPropVariant(AcGePoint3d(0, 0, 2500))},
                             {"Pt_Bottom", CPropVariant(AcGePoint3d(10, 20, 1800))}});
    // With the floor at 1000 a relative top would read 1500, so the 2500 expected below tells the
    // two apart.
    Sql("UPDATE Floor SET ldmbg = 1000 WHERE id = 1");
    CCalEntity* well = Well(TwoWells());
    Raft(well, raft);
    ASSERT_EQ(m_rule.InitSTJSJ_MTJInfo(well), 1);

    const AcGeVector3d n = Value(well, "vt_MTJVer")->GetAsVector3d();
    // The plane climbs towards +y, so its upward normal leans back to -y: (0, -0.5, 0.866) for
    // 30°.
    EXPECT_NEAR(n.x, 0.0, 1e-9);
    EXPECT_NEAR(n.y, -std::sin(a), 1e-9);
    EXPECT_NEAR(n.z, std::cos(a), 1e-9);
    // The top point's own z, not taken relative to the floor.
    EXPECT_DOUBLE_EQ(Value(well, "d_MTJdbg")->GetAsDouble(), 2500.0);
    // The thickness is measured square to the plane, so straight down it takes 500 / cos 30° =
    // 577.35, and 1800 becomes 1222.65. x and y come from Pt_Bottom, not from the outline.
    ExpectPoint(Value(well, "pt_MTJdi")->GetAsPoint3d(), 10, 20, 1800 - 500 / std::cos(a));
}

TEST_F(STJSJRuleTest, UprightRaftPlaneKeepsItsThickness)
{
    // Three points in the plane y = 0: the normal lies flat, the tilt is 90°.
    Bag raft = FlatRaft();
    raft.insert(raft.end(), {{"i_MTJMode", CPropVariant(1)},
                             {"Pt_Plane1", CPropVariant(AcGePoint3d(1000, 0, 0))},
                             {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 0, 0))},
                             {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 0, 1000))},
                             {"Pt_top", CPropVariant(AcGePoint3d(0, 0, 2500))},
                             {"Pt_Bottom", CPropVariant(AcGePoint3d(10, 20, 1800))}});
    CCalEntity* well = Well(TwoWells());
    Raft(well, raft);
    ASSERT_EQ(m_rule.InitSTJSJ_MTJInfo(well), 1);

    const AcGeVector3d n = Value(well, "vt_MTJVer")->GetAsVector3d();
    // An upright plane has no upper side, so either direction along y is accepted.
    EXPECT_NEAR(std::fabs(n.y), 1.0, 1e-9);
    EXPECT_NEAR(n.z, 0.0, 1e-9);
    // The cosine of 90° is 0 and dividing by it would throw the point out of all range, so the
    // plain thickness is taken: 1300.
    ExpectPoint(Value(well, "pt_MTJdi")->GetAsPoint3d(), 10, 20, 1800 - 500);
}

TEST_F(STJSJRuleTest, WithoutARaftOrItsFloorNothingIsWritten)
{
    CCalEntity* alone = Well(TwoWells());
    EXPECT_EQ(m_rule.InitSTJSJ_MTJInfo(alone), 0);
    const std::vector<SL_UIFunction::SErrorMsg>& sent = SL_UIFunction::GetSentErrorMsgs();
    ASSERT_EQ(sent.size(), 1u);
    // The 12 is the component id set by Well(); the handle part is empty for these entities.
    EXPECT_EQ(sent[0].text, "在实体集水井ComID:12 Handle:的范围 没有找到满堂基础");
    EXPECT_EQ(sent[0].code, 1001);
    EXPECT_EQ(Value(alone, "i_IsInit"), nullptr);
    EXPECT_EQ(Value(alone, "d_MTJdbg"), nullptr);
    // The first well's own data is complete, yet no record is made: a raft is required even for
    // the records.
    EXPECT_TRUE(Records(alone).empty());

    // A raft found later: the wells are recorded once.
    Raft(alone, FlatRaft());
    // The failed call left i_IsInit unset, so this one does the whole work. Records left behind by
    // the first attempt would make the count 2.
    EXPECT_EQ(m_rule.InitSTJSJ_MTJInfo(alone), 1);
    EXPECT_EQ(Records(alone).size(), 1u);

    CCalEntity* unplaced = Well(TwoWells());
    Raft(unplaced, FlatRaft(), 99);  // a floor the project does not have
    // The raft is found this time, but without its floor its level cannot be made relative, and
    // again the well stays untouched.
    EXPECT_EQ(m_rule.InitSTJSJ_MTJInfo(unplaced), 0);
    EXPECT_EQ(Value(unplaced, "i_IsInit"), nullptr);
    EXPECT_TRUE(Records(unplaced).empty());
}

TEST_F(STJSJRuleTest, FloorElevationAndCushion)
{
    Sql("UPDATE Floor SET ldmbg = 1000 WHERE id = 1");
    auto onFloor = Entity(511, {}, true, 1,
                          {{51101, {}},
                           {51105, {{"垫层相对位置", CPropVariant("0")},
                                    {"垫层外伸宽度(mm)", CPropVariant("100")},
                                    {"垫层厚度(mm)", CPropVariant("150")}}}});
    // Starts at a value that is neither result, so that a call which leaves it alone would show.
    double value = -1.0;
    EXPECT_EQ(m_rule.GetFloorElevation(onFloor.get(), value), 1);
    EXPECT_DOUBLE_EQ(value, 1000.0);
    auto elsewhere = Entity(511, {}, true, 99);
    // The 1000 from the call before must be overwritten with 0. As a floor can also lie at 0, only
    // the return value tells a missing floor from that.
    EXPECT_EQ(m_rule.GetFloorElevation(elsewhere.get(), value), 0);
    EXPECT_EQ(value, 0.0);

    double extension = -1.0, depth = -1.0;
    // The sizes sit on the second item, 51105, so the search must pass the empty 51101. The
    // thickness of 150 comes back negative, as a depth downwards, while the extension stays
    // positive.
    EXPECT_EQ(m_rule.GetCushionInfo(onFloor.get(), extension, depth), 1);
    EXPECT_DOUBLE_EQ(extension, 100.0);
    EXPECT_DOUBLE_EQ(depth, -150.0);
    // This well has no items, so both outputs are reset to 0 instead of keeping 100 and -150.
    EXPECT_EQ(m_rule.GetCushionInfo(elsewhere.get(), extension, depth), 0);
    EXPECT_EQ(extension, 0.0);
    EXPECT_EQ(depth, 0.0);
}

}  // namespace
}  // namespace sfstjsjtest
