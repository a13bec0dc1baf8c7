// The beam rule object's dispatch: which rules measure, the deduction chain
// and the own-type fallback on the item's own solids, the lintel deduction,
// the clipping of solids to the floor, parallel beams and the floor
// elevation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GirderFixture.h"
#include "Host/AcDbExtents.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"

template <>
struct CCalAlgMethodGirderTestAccess<1> {
    using Handler = CCalAlgMethodGirder::DeductionHandler;
    static int RunDeductions(CCalAlgMethodGirder& r, CCalEntity* e, CCalItem* item, int rule,
                             const std::vector<Handler>& chain)
    {
        return r.RunDeductions(e, item, rule, chain);
    }
    static int UseFineTolerance(CCalItem* item) { return CCalAlgMethodGirder::UseFineTolerance(item); }
};

namespace sfgirderdispatchtest {
namespace {

using Access = CCalAlgMethodGirderTestAccess<1>;
using sfgirderfixture::Bag;
using sfgirderfixture::LintelView;
using sfgirderfixture::Path;
using sfgirderfixture::Values;
using sftest::Box;
using sftest::Volume;

class GirderDispatchTest : public sfgirderfixture::GirderTest {};

TEST_F(GirderDispatchTest, RulesThatMeasureNothingAndFailingBuilders)
{
    Rules("[KouJ]\r\nTYPE5=扣梁\r\nComType5=0\r\n");
    // A beam without path or section: no body, no faces.
    CCalEntity* beam = Add(101, {{"HasNewPolyLine", CPropVariant(1)}});
    struct Case {
        int ruleId;
        int result;
        int itemId = 10101;
    };
    const Case cases[] = {
        {1012, 1},     // no body: the body cannot fail the rule
        {1001012, 1},  // the registered long form
        {1050, 1},     // a base rule without builder
        {1013, 0},     // the formwork faces fail without their edge text
        {2020, 1},     // no end needs a plate
        {2028, 1},
        {2099, 1},
        {3001, 1},  // same-type deduction without neighbours
        {3081, 0},  // formwork-edge deduction without edge text
        {3095, 1},  // no brick-mould band on a type 101
        {3135, 0},
        {3022, 0},  // the lintel rule is not described
        {3099, 0},  // neither is this deduction: the fallback fails
        {3005, 1},  // described: the fallback runs on no solids
        // The chain's handlers find their rules undescribed and pass on to
        // the fallback, which fails likewise.
        {3045, 0, 10403},  // cushion
        {3123, 0, 10407},  // brick mould under the cushion handler
        {3045, 0, 10707},  // brick mould
        {3054, 0},         // excavation
        {3118, 0},         // tamping
        {3019, 0, 10102},  // formwork, without edge text
        {3041, 0},         // large sections
        {9999, 1},
    };
    for (const Case& c : cases) {
        CProjectCal::Instance()->ClearErrorIogInfo();
        CCalItem* item = Item(beam, c.itemId, "m3");
        const Values v = Run(beam, item, c.ruleId);
        EXPECT_EQ(v.result, c.result) << c.ruleId;
        EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty()) << c.ruleId;
        EXPECT_EQ(v.volume, 0.0) << c.ruleId;
        EXPECT_EQ(v.area, 0.0) << c.ruleId;
        EXPECT_EQ(v.length, 0.0) << c.ruleId;
        EXPECT_EQ(v.formula, "") << c.ruleId;
        EXPECT_TRUE(item->GetCalSolid().empty()) << c.ruleId;
    }
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(GirderDispatchTest, ChainStopsAtTheFirstHandlerThatClaims)
{
    Rules("[KouJ]\r\nTYPE5=扣梁\r\nComType5=0\r\n");
    CCalEntity* beam = Add(101, {});
    CCalItem* item = Item(beam, 10102, "m2");
    std::vector<int> asked;
    // Handler k claims the rules of its list; one place is still empty.
    auto handler = [&](int k, std::vector<int> rules) {
        return Access::Handler([&asked, k, rules](CCalEntity*, CCalItem*, int rule) {
            asked.push_back(k);
            return std::find(rules.begin(), rules.end(), rule) != rules.end() ? 1 : 0;
        });
    };
    const std::vector<Access::Handler> chain = {handler(1, {3043}), handler(2, {3054}), {},
                                                handler(4, {3018, 3019, 3021}), handler(5, {3018}),
                                                handler(6, {3041})};
    for (int rule : {3018, 3019, 3021}) {
        asked.clear();
        m_rule.InitValue();
        EXPECT_EQ(Access::RunDeductions(m_rule, beam, item, rule, chain), 1) << rule;
        EXPECT_EQ(asked, (std::vector<int>{1, 2, 4})) << rule;
    }
    // Nobody claims it: every handler is asked, then the own-type deduction
    // fails for an undescribed rule.
    asked.clear();
    EXPECT_EQ(Access::RunDeductions(m_rule, beam, item, 3077, chain), 0);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST_F(GirderDispatchTest, FineToleranceItems)
{
    CCalEntity* beam = Add(107, {});
    struct Case {
        int itemId;
        const char* unit;
        int fine;
    };
    const Case cases[] = {
        {10102, "m2", 1}, {10103, "m2", 1}, {10104, "m3", 1}, {10707, "m2", 1}, {10407, "m2", 1},
        {11307, "m2", 1}, {10707, "m3", 0}, {10407, "m", 0},  {10101, "m3", 0}, {10202, "m2", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Access::UseFineTolerance(Item(beam, c.itemId, c.unit)), c.fine) << c.itemId << " " << c.unit;
    EXPECT_EQ(Access::UseFineTolerance(nullptr), 0);
}

TEST_F(GirderDispatchTest, OwnTypeFallbackCutsTheItemsOwnSolids)
{
    Rules("[KouJ]\r\nTYPE5=扣梁\r\nComType5=0\r\n");
    CCalEntity* beam = Add(101, {{"HasNewPolyLine", CPropVariant(1)}});
    CCalEntity* other = Add(101, {}, {Box(1000, -500, 0, 250, 1000, 500), Box(4000, -500, 0, 1000, 1000, 600)});
    Relate(beam, {other});
    CCalItem* item = Item(beam, 10101, "m3");
    item->AddCalSolid(Box(0, 0, 0, 3000, 250, 500));
    AcDbEntity* swallowed = Box(4200, 0, 0, 500, 250, 500);
    item->AddCalSolid(swallowed);
    const Values v = Run(beam, item, 3005);
    EXPECT_EQ(v.result, 1);
    // 250 x 250 x 500 out of the first, the whole second.
    EXPECT_NEAR(v.volume, 3.125e7 + 6.25e7, 1.0);
    const std::vector<AcDbEntity*> left = item->GetCalSolid();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(Volume(left[0]), 3.75e8 - 3.125e7, 1.0);
    EXPECT_EQ(left[1], nullptr);  // the swallowed solid keeps its slot, empty
    EXPECT_EQ(other->GetModelView()->GetShowMode(), 1);
}

TEST_F(GirderDispatchTest, LintelsOfNeighboursAreCutAndShown)
{
    Rules("[KouJ]\r\nTYPE22=扣过梁\r\nComType22=0,102\r\n");
    CCalEntity* beam = Add(101, {{"HasNewPolyLine", CPropVariant(1)}});
    // An own-type neighbour overlapping the item: the lintel rule leaves it
    // alone (it never falls back to the own-type deduction).
    CCalEntity* sameType = Add(101, {}, {Box(0, 0, 0, 500, 250, 500)});
    auto* hitting = new LintelView;
    CCalEntity* withLintel = Add(102, {}, {Box(2000, -1000, 0, 250, 2000, 500)}, hitting);
    hitting->SetLintel(Box(2000, -100, 0, 400, 500, 200));
    auto* missing = new LintelView;
    CCalEntity* farLintel = Add(102, {}, {}, missing);
    missing->SetLintel(Box(9000, 0, 0, 400, 250, 200));
    CCalEntity* noLintel = Add(102, {}, {});
    Relate(beam, {sameType, withLintel, farLintel, noLintel});
    for (AcDbEntity* s : hitting->GetSolidEntity()) s->setVisibility(AcDb::kInvisible, true);

    CCalItem* item = Item(beam, 10101, "m3");
    item->AddCalSolid(Box(0, 0, 0, 3000, 250, 500));
    AcDbEntity* small = Box(2100, 0, 0, 100, 100, 100);  // inside the lintel
    item->AddCalSolid(small);
    const Values v = Run(beam, item, 3022);
    EXPECT_EQ(v.result, 1);
    // 400 x 250 x 200 out of the first, the whole second.
    EXPECT_NEAR(v.volume, 2e7 + 1e6, 1.0);
    const std::vector<AcDbEntity*> left = item->GetCalSolid();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(Volume(left[0]), 3.75e8 - 2e7, 1.0);
    EXPECT_EQ(left[1], nullptr);  // the swallowed solid keeps its slot, empty
    EXPECT_EQ(withLintel->GetModelView()->GetShowMode(), 1);
    for (AcDbEntity* s : hitting->GetSolidEntity()) EXPECT_EQ(s->visibility(), AcDb::kVisible);
    EXPECT_EQ(farLintel->GetModelView()->GetShowMode(), 0);
    EXPECT_EQ(sameType->GetModelView()->GetShowMode(), 0);
    // The lintel itself stays the view's, whole.
    EXPECT_NEAR(Volume(hitting->GetLintelSolid(withLintel)), 4e7, 1.0);

    // Nothing to cut: 1, nothing changed.
    CCalItem* apart = Item(beam, 10101, "m3");
    apart->AddCalSolid(Box(0, 5000, 0, 1000, 250, 500));
    const Values none = Run(beam, apart, 3022);
    EXPECT_EQ(none.result, 1);
    EXPECT_EQ(none.volume, 0.0);
    EXPECT_NEAR(Volume(apart->GetCalSolid().at(0)), 1.25e8, 1.0);

    // A face item's empty slot (a face an earlier rule took whole) keeps its
    // place: solid j stays the face of edge j for the rules after this one.
    CCalItem* faces = Item(beam, 10101, "m3");
    faces->AddCalSolid(nullptr);
    faces->AddCalSolid(Box(0, 0, 0, 3000, 250, 500));
    faces->AddCalSolid(Box(0, 5000, 0, 1000, 250, 500));
    const Values slotted = Run(beam, faces, 3022);
    EXPECT_EQ(slotted.result, 1);
    EXPECT_NEAR(slotted.volume, 2e7, 1.0);  // 400 x 250 x 200 out of the second
    const std::vector<AcDbEntity*> kept = faces->GetCalSolid();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], nullptr);
    EXPECT_NEAR(Volume(kept[1]), 3.75e8 - 2e7, 1.0);
    EXPECT_NEAR(Volume(kept[2]), 1.25e8, 1.0);
}

// Floors 0, 1 (3000 high) and 2 (the top one); the beam runs on floor 1
// unless the case says otherwise.
class GirderClipTest : public GirderDispatchTest {
protected:
    void SetUp() override
    {
        GirderDispatchTest::SetUp();
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (0, '0', '2000', -2000, '', 0)");
        Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (2, '2', '3000', 3000, '', 2)");
    }
};

TEST_F(GirderClipTest, SolidsAreClippedToTheFloorsRange)
{
    struct Case {
        const char* what;
        int type;
        int floor;
        Bag props;
        double z0, z1;  // the solid's range
        int result;
        bool kept;
        double bottom, top;  // what is left
    };
    auto marked = [](double low, double high) {
        return Bag{{"IsOutFloor", CPropVariant(1)}, {"MostLowBG", CPropVariant(low)},
                   {"MostHighBG", CPropVariant(high)}};
    };
    Bag hosted = marked(-500, 300);
    hosted.emplace_back("ISHOST", CPropVariant(1));
    Bag guest = marked(-500, 300);
    guest.emplace_back("ISHOST", CPropVariant(0));
    const Case cases[] = {
        {"unmarked", 101, 1, {{"MostLowBG", CPropVariant(-500.0)}}, -500, 300, 1, true, -500, 300},
        {"wholly below the base", 101, 1, marked(-500, -100), -500, -100, 1, false, 0, 0},
        {"across the base", 101, 1, marked(-500, 300), -500, 300, 1, true, 0, 300},
        {"across the base on floor 0", 101, 0, marked(-500, 300), -500, 300, 0, true, -500, 300},
        {"hosted foundation beam", 104, 1, hosted, -500, 300, 0, true, -500, 300},
        {"foundation beam without the flag", 104, 1, marked(-500, 300), -500, 300, 0, true, -500, 300},
        {"foundation beam from another floor", 104, 1, guest, -500, 300, 1, true, 0, 300},
        {"hosted flag on a plain beam", 101, 1, hosted, -500, 300, 1, true, 0, 300},
        {"across the top", 101, 1, marked(2500, 3400), 2500, 3400, 1, true, 2500, 3000},
        {"wholly above the top", 101, 1, marked(3200, 3400), 3200, 3400, 1, false, 0, 0},
        {"across the top of the top floor", 101, 2, marked(2500, 3400), 2500, 3400, 0, true, 2500, 3400},
        {"inside the floor", 101, 1, marked(100, 2900), 100, 2900, 0, true, 100, 2900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntitesManager::Instance()->SetCurCalFloorID(c.floor);
        Bag props = c.props;
        props.emplace_back("startpoint", CPropVariant(AcGePoint3d(0, 0, c.z1)));
        CCalEntity* beam = Add(c.type, props);
        std::vector<AcDbEntity*> solids{nullptr, Box(0, 0, c.z0, 1000, 250, c.z1 - c.z0)};
        EXPECT_EQ(m_rule.ClipToFloor(beam, solids), c.result);
        ASSERT_EQ(solids.size(), 2u);
        EXPECT_EQ(solids[0], nullptr);
        EXPECT_EQ(solids[1] != nullptr, c.kept);
        if (solids[1]) {
            AcDbExtents box;
            CEntityFactory::Instance()->GetExtents(solids[1], box);
            EXPECT_NEAR(box.minPoint().z, c.bottom, 1e-6);
            EXPECT_NEAR(box.maxPoint().z, c.top, 1e-6);
        }
        delete solids[1];
    }
    // A floor the table does not hold: no storey height, nothing done.
    CCalEntitesManager::Instance()->SetCurCalFloorID(9);
    CCalEntity* beam = Add(101, marked(-500, -100));
    std::vector<AcDbEntity*> solids{Box(0, 0, -500, 1000, 250, 400)};
    EXPECT_EQ(m_rule.ClipToFloor(beam, solids), 0);
    ASSERT_NE(solids[0], nullptr);
    EXPECT_NEAR(Volume(solids[0]), 1e8, 1.0);
    delete solids[0];
}

TEST_F(GirderDispatchTest, ParallelGirdersKeepOnlyParallelNeighbours)
{
    CCalEntity* beam = Add(101, {{"path", Path(0, 0, 6000, 0)}});
    CCalEntity* along = Add(101, {{"path", Path(0, 3000, 6000, 3000)}});
    CCalEntity* across1 = Add(102, {{"path", Path(3000, -3000, 3000, 3000)}});
    CCalEntity* across2 = Add(105, {{"path", Path(4000, -3000, 4000, 3000)}});
    CCalEntity* backwards = Add(106, {{"path", Path(6000, -2000, 0, -2000)}});
    CCalEntity* wall = Add(302, {{"path", Path(0, 500, 6000, 500)}});
    Relate(beam, {along, across1, across2, backwards, wall});
    std::vector<CCalEntity*> out;
    ASSERT_EQ(m_rule.GetParallelGirders(beam, out), 1);
    // The two crossing beams follow each other in the list: both go. The
    // beam is among its own neighbours.
    EXPECT_EQ(out, (std::vector<CCalEntity*>{beam, along, backwards}));

    // A neighbour without a path: 0, the entries before it filtered.
    CCalEntity* other = Add(101, {{"path", Path(0, 0, 0, 6000)}});
    CCalEntity* crossing = Add(101, {{"path", Path(0, 0, 6000, 0)}});
    CCalEntity* noPath = Add(102, {});
    Relate(other, {crossing, noPath});
    out.clear();
    EXPECT_EQ(m_rule.GetParallelGirders(other, out), 0);
    EXPECT_EQ(out, (std::vector<CCalEntity*>{other, noPath}));
    out.clear();
    EXPECT_EQ(m_rule.GetParallelGirders(noPath, out), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(GirderDispatchTest, FloorElevationOfTheEntitysFloor)
{
    Sql("UPDATE Floor SET ldmbg = 450 WHERE id = 1");
    CCalEntity* beam = Add(101, {});
    double elevation = -1.0;
    EXPECT_EQ(m_rule.GetFloorElevation(beam, elevation), 1);
    EXPECT_EQ(elevation, 450.0);
    beam->SetFloorID(7);
    elevation = -1.0;
    EXPECT_EQ(m_rule.GetFloorElevation(beam, elevation), 0);
    EXPECT_EQ(elevation, 0.0);
    EXPECT_EQ(m_rule.GetFloorElevation(nullptr, elevation), 0);
}

}  // namespace
}  // namespace sfgirderdispatchtest
