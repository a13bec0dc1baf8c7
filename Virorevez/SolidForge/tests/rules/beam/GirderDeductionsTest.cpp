// The beam deductions: the same-type deduction and its give-way tests, the
// handlers of the deduction chain, the formwork-edge deduction and the
// brick-mould band.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/ModelViewBase.h"
#include "GirderFixture.h"

namespace girderdeductionstest {
namespace {

using sfgirderfixture::Bag;
using sfgirderfixture::Path;
using sftest::Box;
using sftest::Volume;

CPropVariant Text(const std::string& text) { return CPropVariant(text); }

// A cross slice of the 6000 x 2000 x 2000 block that the chain tests cut:
// from x on, `length` long.
AcDbEntity* Slice(double x, double length) { return Box(x, -1000, -1000, length, 2000, 2000); }
constexpr double kSliceSection = 2000.0 * 2000;

// A foundation view holding the companion solids it is given (the view
// owns them), under their names of the current solid mode.
class GivenFoundation : public CModelViewBase {
public:
    GivenFoundation* Give(const char* mode1, const char* other, AcDbEntity* solid)
    {
        const bool one = CEntityFactory::GetMode() == 1;
        (one ? m_solids.Mode1() : m_solids.OtherModes())[one ? mode1 : other] = solid;
        return this;
    }
};
// The same for a beam view.
class GivenBeam : public CModelViewGrider {
public:
    GivenBeam* Give(const char* name, AcDbEntity* solid)
    {
        (CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes())[name] = solid;
        return this;
    }
};

class GirderDeductionsTest : public sfgirderfixture::GirderTest {
protected:
    // A beam of the type along x from 0 to 6000 (path at z), w wide and h
    // high, its view holding `solids`; `edges` its section edge text.
    CCalEntity* Beam(int type, double w, double h, double z, std::vector<AcDbEntity*> solids = {},
                     const std::string& edges = "", Bag more = {})
    {
        const int comId = edges.empty() ? 0 : EdgedComponent(type, "L" + std::to_string(m_lastId), edges);
        Bag bag{{"HasNewPolyLine", CPropVariant(1)},
                {"path", Path(0, 0, 6000, 0, z)},
                {"startpoint", CPropVariant(AcGePoint3d(0, 0, z))},
                {"endpoint", CPropVariant(AcGePoint3d(6000, 0, z))},
                {"JMWidth", CPropVariant(w)},
                {"JMHeight", CPropVariant(h)}};
        for (auto& v : more) bag.push_back(v);
        CCalEntity* e = AddTo(type, new CComProp, bag, new CModelViewGrider, solids, comId);
        m_all.push_back(e);
        return e;
    }
    // Relates every beam made so far to all the others.
    void RelateAll()
    {
        for (CCalEntity* e : m_all) Relate(e, m_all);
    }
    static CCalItem* WithSolids(CCalItem* item, const std::vector<AcDbEntity*>& solids)
    {
        for (AcDbEntity* s : solids) item->AddCalSolid(s);
        return item;
    }
    // A strip foundation (501) holding `body` in its view; its cushion item
    // lets a beam ask for its cushion.
    CCalEntity* Strip(GivenFoundation* view, AcDbEntity* body)
    {
        CCalEntity* strip = AddTo(501, new CComProp, {}, view, {body});
        Item(strip, 50103, "m3");
        return strip;
    }
    std::vector<CCalEntity*> m_all;
};

// ------------------------------------------------------------ same type

TEST_F(GirderDeductionsTest, OfTwoIdenticalBeamsOnlyTheFirstLosesTheOverlap)
{
    // Two 250 x 500 beams on one line, the second from 3000 on.
    CCalEntity* a = Beam(101, 250, 500, 3000, {Box(0, -125, 2500, 6000, 250, 500)});
    CCalEntity* b = Beam(101, 250, 500, 3000, {Box(3000, -125, 2500, 6000, 250, 500)});
    RelateAll();
    CCalItem* first = WithSolids(Item(a, 10101, "m3"), {Box(0, -125, 2500, 6000, 250, 500)});
    CCalItem* second = WithSolids(Item(b, 10101, "m3"), {Box(3000, -125, 2500, 6000, 250, 500)});
    const auto va = Run(a, first, 1003001);
    const auto vb = Run(b, second, 1003001);
    EXPECT_EQ(va.result, 1);
    EXPECT_EQ(vb.result, 1);
    EXPECT_NEAR(va.volume, 3000.0 * 250 * 500, 1);
    EXPECT_NEAR(vb.volume, 0, 1e-6);
    EXPECT_NEAR(TotalVolume(first->GetCalSolid()), 3000.0 * 250 * 500, 1);

    // The brick mould of the beam that keeps still loses the other's body.
    CCalItem* mould = WithSolids(Item(b, 10407, "m3"), {Box(3000, -125, 2500, 1000, 250, 100)});
    const auto vm = Run(b, mould, 1003001);
    EXPECT_EQ(vm.result, 1);
    EXPECT_NEAR(vm.volume, 1000.0 * 250 * 100, 1);
}

TEST_F(GirderDeductionsTest, GiveWayByTypeWidthLevelAndListOrder)
{
    struct Case {
        const char* what;
        int t1, t2;
        double w1, w2, h1, h2, z1, z2;
        int subordinate, exact;
    } cases[] = {
        {"lower type keeps; exactly equal, the own first keeps", 101, 102, 250, 250, 500, 500, 0, 0, 0, 0},
        {"0.04 wider keeps", 101, 101, 250.04, 250, 500, 500, 0, 0, 0, 0},
        {"0.04 narrower gives way", 101, 101, 250, 250.04, 500, 500, 0, 0, 1, 1},
        {"0.02 wider falls through to the list order", 101, 101, 250.02, 250, 500, 500, 0, 0, 1, 0},
        {"107 0.05 higher and 0.1 deeper keeps", 107, 107, 400, 400, 600.1, 600, 0.05, 0, 0, 0},
        {"104 0.05 higher and 0.1 deeper gives way", 104, 104, 400, 400, 600.1, 600, 0.05, 0, 1, 0},
        {"same top, deeper keeps", 101, 101, 250, 250, 600, 500, 3000, 3000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_all.clear();
        CCalEntity* own = Beam(c.t1, c.w1, c.h1, c.z1);
        CCalEntity* other = Beam(c.t2, c.w2, c.h2, c.z2);
        const std::vector<CCalEntity*> list{own, other};
        EXPECT_EQ(m_rule.IsSubordinate(list, own, other), c.subordinate);
        EXPECT_EQ(m_rule.IsSubordinateExact(list, own, other), c.exact);
    }
}

// Of two beams of one type exactly one gives way, whichever asks, also where
// one difference lies within the tolerance and another beyond it. Their
// overlap is then cut once, from one of the two: by the same-type
// deduction, and from faces flagged "2" by the formwork deduction (its
// table listing the own type twice, so that one stays).
TEST_F(GirderDeductionsTest, OfEveryPairExactlyOneGivesWayWhicheverAsks)
{
    Rules("[KouJ]\r\nTYPE18=扣\r\nComType18=0,0\r\n");
    struct Case {
        const char* what;
        int type;
        double w1, w2, h1, h2, z1, z2;
    } cases[] = {
        {"identical", 101, 250, 250, 500, 500, 3000, 3000},
        {"0.04 wider", 101, 250.04, 250, 500, 500, 3000, 3000},
        {"same top, 0.1 deeper", 101, 250, 250, 500.1, 500, 3000, 3000},
        {"tops 0.05 apart, heights 0.025: bottoms 0.025", 101, 250, 250, 500.025, 500, 3000.05, 3000},
        {"tops 0.04 apart, heights 0.02: bottoms 0.02", 101, 250, 250, 500.02, 500, 3000.04, 3000},
        // z is the bottom of a foundation beam.
        {"107 bottoms 0.05 apart, tops 0.025", 107, 400, 400, 599.975, 600, 0.05, 0},
        {"104 bottoms 0.05 apart, tops 0.025", 104, 400, 400, 599.975, 600, 0.05, 0},
        {"107 bottoms 0.05 apart, heights 0.04", 107, 400, 400, 600.04, 600, 0.05, 0},
    };
    const double overlap = 3000.0 * 250 * 500;
    const double face = 1000.0 * 200 * 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* a = Beam(c.type, c.w1, c.h1, c.z1, {Box(0, -125, 2500, 6000, 250, 500)}, "2");
        CCalEntity* b = Beam(c.type, c.w2, c.h2, c.z2, {Box(3000, -125, 2500, 6000, 250, 500)}, "2");
        Relate(a, {a, b});
        Relate(b, {a, b});
        const std::vector<CCalEntity*> list{a, b};
        EXPECT_EQ(m_rule.IsSubordinate(list, a, b) + m_rule.IsSubordinate(list, b, a), 1);

        double bodies = 0.0, faces = 0.0;
        for (CCalEntity* own : {a, b}) {
            const double x = own == a ? 0 : 3000;
            CCalItem* body = WithSolids(Item(own, c.type * 100 + 1, "m3"), {Box(x, -125, 2500, 6000, 250, 500)});
            const auto vb = Run(own, body, 1003001);
            EXPECT_EQ(vb.result, 1);
            bodies += vb.volume;
            // A face inside both bodies.
            CCalItem* formwork = WithSolids(Item(own, 10102, "m2"), {Box(3500, -100, 2600, 1000, 200, 100)});
            const auto vf = Run(own, formwork, 1003018);
            EXPECT_EQ(vf.result, 1);
            faces += vf.volume;
        }
        EXPECT_NEAR(bodies, overlap, 1);
        EXPECT_NEAR(faces, face, 1);
    }
}

TEST_F(GirderDeductionsTest, PathsMeetingEndToEndAreLeftToTheJunctions)
{
    struct Case {
        const char* what;
        double x0, y0, x1, y1, z1;  // the other path, its end at z1
        int startInter;
        int result;
    } cases[] = {
        // On one line 0.5 apart: no contact, ends within 1.
        {"end to end at the own start, one other beam", -3000, 0, -0.5, 0, 0, 2, 0},
        {"end to end at the own start, two other beams", -3000, 0, -0.5, 0, 0, 3, 1},
        {"touching on one line", -3000, 0, 0, 0, 0, 2, 1},
        {"a corner at the own start", 0, -3000, 0, 0, 0, 2, 0},
        {"overlapping on one line", 3000, 0, 9000, 0, 0, 2, 1},
        {"a sloped other path", -3000, 0, 0, 0, 500, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* own = Beam(101, 250, 500, 0, {}, "", {{"iStartInter", CPropVariant(c.startInter)}});
        CCalEntity* other = Beam(101, 250, 500, 0);
        auto path = sftest::Polyline({{c.x0, c.y0, 0}, {c.x1, c.y1, 0}}, false);
        other->GetPropW()->GetProps()->AddValue("path", CPropVariant(*path));
        if (c.z1 != 0) {
            // A 3D path: its end raised.
            AcGePoint3dArray pts{AcGePoint3d(c.x0, c.y0, 0), AcGePoint3d(c.x1, c.y1, c.z1)};
            std::unique_ptr<AcDbPolyline> p3(CQn3DOpr::Instance()->CreatePolyline(
                pts, {0.0}, (pts[1] - pts[0]).crossProduct(AcGeVector3d(0, 1, 0)).normal(), 0));
            ASSERT_TRUE(p3);
            other->GetPropW()->GetProps()->AddValue("path", CPropVariant(p3.get()));
        }
        EXPECT_EQ(m_rule.CheckPathSubtract(own, other), c.result);
    }
}

TEST_F(GirderDeductionsTest, AnEdgeFlagBeyondTheSectionIsNotShiftedAndReadsNoVertex)
{
    // Five flags, a section of four vertices: the fifth face stays where it
    // is and is cut like any face not flagged "2".
    auto section = sfgirderfixture::Section(250, 2500, 3000);
    CCalEntity* a = Beam(101, 250, 500, 3000, {Box(0, -125, 2500, 6000, 250, 500)}, "0|0|0|0|0",
                         {{"JMPath", section}});
    Beam(101, 250, 500, 3000, {Box(0, -125, 2500, 6000, 250, 500)});
    RelateAll();
    std::vector<AcDbEntity*> faces;
    for (int i = 0; i < 5; ++i) faces.push_back(Box(1000.0 * i, -100, 2600, 500, 200, 300));
    CCalItem* item = WithSolids(Item(a, 10102, "m2"), faces);
    const auto v = Run(a, item, 1003001);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 5 * 500.0 * 200 * 300, 1);
}

TEST_F(GirderDeductionsTest, FacesNotFlagged2AreCutEvenFromTheBeamThatKeeps)
{
    // b keeps against a (a comes first); its faces flagged "0" are cut all
    // the same, its face flagged "2" only by the give-way test.
    Beam(101, 250, 500, 3000, {Box(0, -125, 2500, 6000, 250, 500)});  // a
    auto triangle = sftest::Polyline({{-125, 2500, 0}, {125, 2500, 0}, {0, 3000, 0}}, true);
    triangle->setNormal(AcGeVector3d(1, 0, 0));
    CCalEntity* b = Beam(101, 250, 500, 3000, {Box(0, -125, 2500, 6000, 250, 500)}, "0|2|0",
                         {{"JMPath", CPropVariant(*triangle)}});
    RelateAll();
    std::vector<AcDbEntity*> faces;
    for (int i = 0; i < 3; ++i) faces.push_back(Box(1000.0 + 1000 * i, -50, 2600, 500, 100, 100));
    CCalItem* item = WithSolids(Item(b, 10102, "m2"), faces);
    const auto v = Run(b, item, 1003001);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 2 * 500.0 * 100 * 100, 1);
    ASSERT_EQ(item->GetCalSolid().size(), 3u);
    EXPECT_EQ(item->GetCalSolid()[0], nullptr);
    ASSERT_NE(item->GetCalSolid()[1], nullptr);
    EXPECT_NEAR(Volume(item->GetCalSolid()[1]), 500.0 * 100 * 100, 1);
}

// ------------------------------------------------------------ the chain

TEST_F(GirderDeductionsTest, CushionHandlerTakesOnlyTheBodiesOfASameTypeNeighbour)
{
    Rules("[KouJ]\r\nTYPE45=扣\r\nComType45=0\r\nTYPE46=扣\r\nComType46=\r\n");
    CCalEntity* a = Beam(104, 400, 600, 0);
    Beam(104, 400, 600, 0, {Box(2000, -200, 0, 1000, 400, 600)});
    RelateAll();
    CCalItem* item = WithSolids(Item(a, 10403, "m3"), {Box(0, -300, -100, 6000, 600, 800)});
    const auto v = Run(a, item, 1003045);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 1000.0 * 400 * 600, 1);

    // A rule that names no types: handled, nothing cut, no fallback.
    CCalItem* other = WithSolids(Item(a, 10403, "m3"), {Box(0, -300, -100, 6000, 600, 800)});
    const auto none = Run(a, other, 1003046);
    EXPECT_EQ(none.result, 1);
    EXPECT_EQ(none.volume, 0.0);
    EXPECT_NEAR(TotalVolume(other->GetCalSolid()), 6000.0 * 600 * 800, 1);
}

TEST_F(GirderDeductionsTest, ExcavationHandlerNeverCutsBodiesTampingHandlerDoes)
{
    Rules("[KouJ]\r\nTYPE54=扣\r\nComType54=101\r\nTYPE90=扣\r\nComType90=101\r\n");
    CCalEntity* a = Beam(104, 400, 600, 0);
    Beam(101, 250, 500, 0, {Box(2000, -125, 0, 1000, 250, 500)});
    RelateAll();
    CCalItem* dig = WithSolids(Item(a, 10405, "m3"), {Box(0, -300, -100, 6000, 600, 800)});
    EXPECT_EQ(Run(a, dig, 1003054).volume, 0.0);
    CCalItem* tamp = WithSolids(Item(a, 10408, "m3"), {Box(0, -300, -100, 6000, 600, 800)});
    EXPECT_NEAR(Run(a, tamp, 1003090).volume, 1000.0 * 250 * 500, 1);
}

TEST_F(GirderDeductionsTest, LargeSectionsAreThoseAbove03SquareMetresAndNeverTheBeamItself)
{
    // The rule lists the beam's own type too: the beam, of a large section
    // itself, is no neighbour of its own.
    Rules("[KouJ]\r\nTYPE41=扣\r\nComType41=0,201\r\n");
    struct Case {
        const char* what;
        double depth;
        double removed;
    } cases[] = {
        {"500 x 600, exactly 0.3 m2: kept", 600, 0},
        {"500 x 610: deducted", 610, 400.0 * 250 * 500},
    };
    long long shapeId = 70001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_all.clear();
        CCalEntity* a = Beam(101, 250, 500, 3000, {Box(0, -125, 2500, 6000, 250, 500)});
        int beamCom = 0;
        ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(101, "L" + std::to_string(shapeId), 1, beamCom), 1);
        sftest::StoreRectangleSection(beamCom, shapeId++, "L", 800, 800);
        a->SetComID(beamCom);
        int columnCom = 0;
        ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(201, "Z" + std::to_string(shapeId), 1, columnCom), 1);
        sftest::StoreRectangleSection(columnCom, shapeId++, "Z", 500, c.depth);
        auto* column = AddTo(201, new CComProp, {}, new CModelView, {Box(2000, -200, 0, 400, 400, 3000)}, columnCom);
        Relate(a, {a, column});
        CCalItem* item = WithSolids(Item(a, 10101, "m3"), {Box(0, -125, 2500, 6000, 250, 500)});
        const auto v = Run(a, item, 1003041);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 1);
    }
}

TEST_F(GirderDeductionsTest, CushionHandlerPassesOverASolidWithoutArea)
{
    Rules("[KouJ]\r\nTYPE45=扣\r\nComType45=0\r\n");
    CCalEntity* a = Beam(104, 400, 600, 0);
    Beam(104, 400, 600, 0, {Box(0, -300, -100, 6000, 600, 800)});
    RelateAll();
    // A sliver inside the neighbour's body has no area that counts: it is
    // neither cut nor counted.
    AcDbEntity* sliver = Box(1000, 0, 0, 1e-5, 1e-5, 1e-5);
    double v0 = 0, a0 = 0;
    CEntityFactory::Instance()->getMassProp(sliver, v0, a0);
    ASSERT_LT(a0, 0.0001);
    CCalItem* cushion = WithSolids(Item(a, 10403, "m3"), {sliver});
    EXPECT_EQ(Run(a, cushion, 1003045).volume, 0.0);
    EXPECT_EQ(cushion->GetCalSolid().size(), 1u);
    EXPECT_NE(cushion->GetCalSolid()[0], nullptr);
}

TEST_F(GirderDeductionsTest, CushionItemLosesAStripsBodyAndCushionButASameTypeBeamsBodyOnly)
{
    // Slices by length: strip body 100, its widened cushion 200, its
    // cushion without widening 300; beam body 400, its cushions 500, 600.
    Rules("[KouJ]\r\nTYPE45=扣\r\nComType45=501,104\r\n");
    struct Case {
        const char* what;
        int firstRule;
        double removed;
    } cases[] = {
        {"the widened cushion", 1058, 100 + 200 + 400},
        {"first rule 1102: the cushion without widening", 1102, 100 + 300 + 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* a = Beam(104, 400, 600, 0);
        CCalEntity* strip = Strip((new GivenFoundation)
                                      ->Give("m_TTJ_DCobjectID", "m_AmTTJ_DCobjectID", Slice(1000, 200))
                                      ->Give("m_TTJ_DCNoKZobjectID", "m_AmTTJ_DCNoKZobjectID", Slice(1500, 300)),
                                  Slice(500, 100));
        auto* beamView = (new GivenBeam)->Give("垫层实体", Slice(3500, 500))->Give("垫层实体无扩张", Slice(4500, 600));
        CCalEntity* beam = AddTo(104, new CComProp, {}, beamView, {Slice(2500, 400)});
        Relate(a, {a, strip, beam});
        CCalItem* item = WithSolids(Item(a, 10403, "m3"), {Slice(0, 6000)});
        item->AddCalAlgRule(nullptr, c.firstRule);
        const auto v = Run(a, item, 1003045);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed * kSliceSection, 10);
        EXPECT_NEAR(TotalVolume(item->GetCalSolid()), (6000 - c.removed) * kSliceSection, 10);
    }
}

TEST_F(GirderDeductionsTest, BrickMouldItemLosesCushionsUnder3123AndMouldsUnder3045)
{
    // A strip (body 100, cushion 200, mould 300) and a footing of type 509
    // (body 400, cushion 500, mould 600): under 3123 handler 1 takes only
    // the cushions, 509 like 503; under 3045 handler 5 takes the moulds, and
    // 509 has none.
    Rules("[KouJ]\r\nTYPE123=扣\r\nComType123=501,509\r\nTYPE45=扣\r\nComType45=501,509\r\n");
    struct Case {
        int rule;
        double removed;
    } cases[] = {{1003123, 200 + 500}, {1003045, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CCalEntity* a = Beam(104, 400, 600, 0);
        CCalEntity* strip = Strip((new GivenFoundation)
                                      ->Give("m_TTJ_DCobjectID", "m_AmTTJ_DCobjectID", Slice(1000, 200))
                                      ->Give("m_TTJ_ZTMobjectID", "m_AmTTJ_ZTMobjectID", Slice(1500, 300)),
                                  Slice(500, 100));
        auto* footingView = (new GivenFoundation)
                                ->Give("m_AmDLJ_DCobjectID", "m_AmDLJ_DCobjectID", Slice(3000, 500))
                                ->Give("m_DLJ_ZTMobjectID", "m_AmDLJ_ZTMobjectID", Slice(4000, 600));
        CCalEntity* footing = AddTo(509, new CComProp, {}, footingView, {Slice(2500, 400)});
        Relate(a, {a, strip, footing});
        CCalItem* item = WithSolids(Item(a, 10407, "m3"), {Slice(0, 6000)});
        const auto v = Run(a, item, c.rule);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed * kSliceSection, 10);
    }
}

TEST_F(GirderDeductionsTest, ExcavationWithFirstRule1041LosesOnlyTheBeamsGJRelationEntities)
{
    Rules("[KouJ]\r\nTYPE54=扣\r\nComType54=512\r\n");
    struct Case {
        int firstRule;
        double removed;
    } cases[] = {{1041, 100}, {1040, 100 + 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRule);
        auto* linkedView = (new GivenFoundation)->Give("m_ZD_WTFobjectID", "m_AmZD_WTFobjectID", Slice(1000, 100));
        CCalEntity* linked = AddTo(512, new CComProp, {}, linkedView, {Slice(4000, 10)});
        auto* otherView = (new GivenFoundation)->Give("m_ZD_WTFobjectID", "m_AmZD_WTFobjectID", Slice(2000, 200));
        CCalEntity* other = AddTo(512, new CComProp, {}, otherView, {Slice(5000, 10)});
        CCalEntity* a = Beam(104, 400, 600, 0, {}, "", {{"GJRelation", CPropVariant(AcDbObjectIdArray{linked->GetAcdbID()})}});
        Relate(a, {a, linked, other});
        CCalItem* item = WithSolids(Item(a, 10405, "m3"), {Slice(0, 6000)});
        item->AddCalAlgRule(nullptr, c.firstRule);
        const auto v = Run(a, item, 1003054);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed * kSliceSection, 10);
    }
}

TEST_F(GirderDeductionsTest, FormworkHandlerReadsTheDrawnPathOf106AndTheExtendedPathOfOthers)
{
    // "path" runs along +x, "ExtendSolidPath" back along -x. The bottom
    // face (flag 0) moves 0.03 against the normal off its edge: down along
    // +x, so 0.73 of it lies in the block below; up along -x, 0.67.
    Rules("[KouJ]\r\nTYPE18=扣\r\nComType18=201\r\n");
    struct Case {
        int type, itemId;
        double overlap;
    } cases[] = {{106, 10602, 0.73}, {101, 10102, 0.67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto section = sfgirderfixture::Section(250, 2500, 3000);
        CCalEntity* a = Beam(c.type, 250, 500, 3000, {}, "0|0|0|0",
                             {{"JMPath", section},
                              {"ExtendSolidJMPath", section},
                              {"ExtendSolidPath", Path(6000, 0, 0, 0, 3000)}});
        auto* column = AddTo(201, new CComProp, {}, new CModelView, {Box(2000, -200, 2000, 400, 400, 500.2)});
        Relate(a, {a, column});
        CCalItem* item = WithSolids(Item(a, c.itemId, "m2"), {Box(0, -125, 2499.5, 6000, 250, 1)});
        const auto v = Run(a, item, 1003018);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 400.0 * 250 * c.overlap, 1e-3);
    }
}

TEST_F(GirderDeductionsTest, FormworkHandlerShiftsNoFaceWhoseEdgeLiesBeyondTheSection)
{
    // Five flags "0", a section of four vertices: faces 3 and 4 have no
    // edge in it (3 would end, 4 start, past the last vertex). They stay
    // where they are and lose the 0.7 of them that a column standing below
    // reaches into; faces 0 to 2 lie away from it.
    Rules("[KouJ]\r\nTYPE18=扣\r\nComType18=201\r\n");
    auto section = sfgirderfixture::Section(250, 2500, 3000);
    CCalEntity* a = Beam(101, 250, 500, 3000, {}, "0|0|0|0|0",
                         {{"ExtendSolidJMPath", section}, {"ExtendSolidPath", Path(0, 0, 6000, 0, 3000)}});
    auto* column = AddTo(201, new CComProp, {}, new CModelView, {Box(3000, -200, 2000, 2000, 400, 500.2)});
    Relate(a, {a, column});
    std::vector<AcDbEntity*> faces;
    for (int i = 0; i < 5; ++i) faces.push_back(Box(1000.0 * i, -100, 2499.5, 500, 200, 1));
    CCalItem* item = WithSolids(Item(a, 10102, "m2"), faces);
    const auto v = Run(a, item, 1003018);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 2 * 500.0 * 200 * 0.7, 1e-3);
    ASSERT_EQ(item->GetCalSolid().size(), 5u);
    for (std::size_t i = 3; i < 5; ++i) {
        ASSERT_NE(item->GetCalSolid()[i], nullptr);
        EXPECT_NEAR(Volume(item->GetCalSolid()[i]), 500.0 * 200 * 0.3, 1e-3);
    }
}

// ------------------------------------------------------------ edges and band

TEST_F(GirderDeductionsTest, FormworkEdgeRefusesAnEdgeTextOutOfStepWithTheSection)
{
    Rules("[KouJ]\r\nTYPE81=扣\r\nComType81=201\r\n");
    struct Case {
        const char* edges;
        const char* message;
    } cases[] = {{"0|2|0", "截面PolyLine与数据库不同步4,3"}, {"", "模板边信息获取出错!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* a = Beam(101, 250, 500, 3000, {}, c.edges, {{"JMPath", sfgirderfixture::Section(250, 2500, 3000)}});
        CCalItem* item = Item(a, 10102, "m2");
        const auto v = Run(a, item, 1003081);
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(SentTexts(1000), std::vector<std::string>{c.message});
    }
}

TEST_F(GirderDeductionsTest, FormworkEdgeIsCutOnlyWhereTheNeighbourCoversBothSides)
{
    // The section's bottom edge (flag j) runs across y at z 2500; its face
    // is a thin slab there. A column standing below it touches the face
    // from one side only; a block through it covers both sides.
    Rules("[KouJ]\r\nTYPE81=扣\r\nComType81=201\r\n");
    struct Case {
        const char* what;
        const char* edges;
        double blockBottom, blockTop;
        double removed;
    } cases[] = {
        {"flag 2: any overlap cuts", "2|0|0|0", 2000, 2500.2, 400.0 * 250 * 0.7},
        {"flag 0: touching from below does not", "0|0|0|0", 2000, 2500.2, 0},
        // Cut while moved 1.03 up, wholly inside the block there.
        {"flag 0: covering both sides does", "0|0|0|0", 2000, 2600, 400.0 * 250 * 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_all.clear();
        CCalEntity* a = Beam(101, 250, 500, 3000, {}, c.edges, {{"JMPath", sfgirderfixture::Section(250, 2500, 3000)}});
        auto* column = AddTo(201, new CComProp, {}, new CModelView,
                             {Box(2000, -200, c.blockBottom, 400, 400, c.blockTop - c.blockBottom)});
        Relate(a, {column});
        CCalItem* item = WithSolids(Item(a, 10102, "m2"), {Box(0, -125, 2499.5, 6000, 250, 1)});
        const auto v = Run(a, item, 1003081);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 1e-3);
    }
}

// Blocks apart from each other covering both sides of the bottom face are
// cut from it together; one within what an earlier one took is tested on
// what that cut left (on both sides): it takes nothing and is not shown, and
// one reaching past it takes the rest.
TEST_F(GirderDeductionsTest, FormworkEdgeTestsEachNeighbourOnWhatTheEarlierOnesLeft)
{
    Rules("[KouJ]\r\nTYPE81=扣\r\nComType81=201\r\n");
    CCalEntity* a = Beam(101, 250, 500, 3000, {}, "0|0|0|0", {{"JMPath", sfgirderfixture::Section(250, 2500, 3000)}});
    auto block = [&](double x, double length) {
        return AddTo(201, new CComProp, {}, new CModelView, {Box(x, -200, 2000, length, 400, 600)});
    };
    CCalEntity* first = block(1000, 400);
    CCalEntity* apart = block(4000, 400);
    CCalEntity* within = block(1100, 200);
    CCalEntity* past = block(1300, 300);
    Relate(a, {first, apart, within, past});
    CCalItem* item = WithSolids(Item(a, 10102, "m2"), {Box(0, -125, 2499.5, 6000, 250, 1)});
    const auto v = Run(a, item, 1003081);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, (400.0 + 400 + 200) * 250, 1e-3);
    for (CCalEntity* shown : {first, apart, past}) EXPECT_EQ(shown->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(within->GetModelView()->GetShowMode(), 0);
}

TEST_F(GirderDeductionsTest, BrickMouldBandRisesOverTheBottomPlane)
{
    struct Case {
        const char* what;
        int type;
        const char* height;  // null: no mould item
        double removed;
    } cases[] = {
        {"not a foundation beam", 101, "-1", 0},
        {"no brick-mould item", 104, nullptr, 0},
        {"height -1: the section height", 104, "-1", 6000.0 * 400 * 600},
        {"height 300", 104, "300", 6000.0 * 400 * 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* a = Beam(c.type, 400, 600, 0, {}, "",
                             {{"JMLeftPoint", CPropVariant(AcGePoint2d(0, 200))},
                              {"JMRightPoint", CPropVariant(AcGePoint2d(0, -200))},
                              {"JMDir", CPropVariant(AcGeVector3d(1, 0, 0))}});
        if (c.height) Item(a, 10407, "m2", {{"砖胎膜高度(mm)", Text(c.height)}});
        CCalItem* item = WithSolids(Item(a, 10406, "m3"), {Box(0, -200, -500, 6000, 400, 1500)});
        const auto v = Run(a, item, 1003095);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 10);
    }
}

TEST_F(GirderDeductionsTest, OnASlopedBottomTheBandRisesAlongThePlanesNormal)
{
    // The bottom rises 1 in 10 along x; the band 300 thick along the
    // plane's normal is 300 x sqrt(1.01) high over each plan point.
    CCalEntity* a = Beam(104, 400, 600, 0, {}, "",
                         {{"JMLeftPoint", CPropVariant(AcGePoint2d(0, 200))},
                          {"JMRightPoint", CPropVariant(AcGePoint2d(0, -200))},
                          {"JMDir", CPropVariant(AcGeVector3d(1, 0, 0.1).normal())}});
    Item(a, 10407, "m2", {{"砖胎膜高度(mm)", Text("300")}});
    CCalItem* item = WithSolids(Item(a, 10406, "m3"), {Box(0, -200, -500, 6000, 400, 2000)});
    const auto v = Run(a, item, 1003095);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 6000.0 * 400 * 300 * std::sqrt(1.01), 100);

    // An upright "bottom" plane, or one upright within a rounding, meets no
    // vertical line: no band, nothing cut.
    for (const AcGeVector3d& dir : {AcGeVector3d(0, 0, 1), AcGeVector3d(1e-12, 0, 1)}) {
        SCOPED_TRACE(dir.x);
        CCalEntity* upright = Beam(104, 400, 600, 0, {}, "",
                                   {{"JMLeftPoint", CPropVariant(AcGePoint2d(0, 200))},
                                    {"JMRightPoint", CPropVariant(AcGePoint2d(0, -200))},
                                    {"JMDir", CPropVariant(dir)}});
        Item(upright, 10407, "m2", {{"砖胎膜高度(mm)", Text("300")}});
        CCalItem* kept = WithSolids(Item(upright, 10406, "m3"), {Box(0, -200, -500, 6000, 400, 2000)});
        const auto none = Run(upright, kept, 1003095);
        EXPECT_EQ(none.result, 0);
        EXPECT_EQ(none.volume, 0.0);
        EXPECT_NEAR(TotalVolume(kept->GetCalSolid()), 6000.0 * 400 * 2000, 1);
    }
}

}  // namespace
}  // namespace girderdeductionstest
