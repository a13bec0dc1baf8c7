// Line-type components: volumes and lengths from the view's solid, faces of
// chosen section edges, the unit conversions of type 814, end faces and the
// order in which overlapping components yield.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SolidForge/ModelViewLinetypeCom.h"
#include "SporadicFixture.h"

namespace sfsporadiclinetype_test {

using namespace sfsporadictest;

class LinetypeTest : public SporadicTest {
protected:
    // A component of the type with a 300 x 200 section whose four edges
    // (bottom, right, top, left) have the kinds, Width 300 and Height 200.
    int Section(int type, const std::string& kinds, const std::string& width = "300",
                const std::string& height = "200")
    {
        const int comId = Component(type, {}, {{"JMBian", kinds}, {"Width", width}, {"Height", height}});
        sftest::StoreRectangleSection(comId, type * 100 + 1, "矩形", 300, 200);
        return comId;
    }
    CCalEntity* Line(int type, int comId, const AcDbPolyline* path, Bag extra = {})
    {
        Bag bag{{"POLY", path}, {"VECT", AcGeVector3d(1, 0, 0)}, {"DiBGARR", AcGeDoubleArray{0, 0}},
                {"IsMIRROR", 0}};
        bag.insert(bag.end(), extra.begin(), extra.end());
        return Viewed<CModelViewLinetypeCom>(type, comId, bag);
    }
    static void AddRule(CCalItem* item, int ruleId) { item->AddCalAlgRule(nullptr, ruleId); }

    std::unique_ptr<AcDbPolyline> m_path = sftest::Polyline({{0, 0, 0}, {12500, 0, 0}}, false);
};

TEST_F(LinetypeTest, VolumeFromTheViewFacesFromTheChosenEdges)
{
    const int comId = Section(805, "1|2|3|2");
    const struct Case {
        const char* what;
        int itemId;
        const char* unit;
        int rule;
        Bag attrs;
        double volume, area, length;
        const char* formula;
    } cases[] = {
        // 0.3 x 0.2 = 0.06 m2 along 12.5 m: 7.5e8 mm3.
        {"volume", 80501, "m3", 1107, {}, 7.5e8, -1, 12500, "0.06*12.5"},
        // Kind -1 (item ending in 0): every edge, 1,000 round, both sides.
        {"every edge", 80500, "m2", 1107, {}, 0, 2 * 1000.0 * 12500, 0, "1*12.5"},
        // Kind 2: the right and left edges, 200 each.
        {"kind 2 by rule 1109", 80502, "m2", 1109, {}, 0, 2 * 400.0 * 12500, 0, "0.4*12.5"},
        // 1108: kinds 2 and 3 together, 200 + 200 + 300.
        {"kinds 2 and 3", 80502, "m2", 1108, {}, 0, 2 * 700.0 * 12500, 0, "0.7*12.5"},
        // The finish method names kind 3: the top edge only.
        {"finish method", 80502, "m2", 1109, {{"粉刷做法", "3"}}, 0, 2 * 300.0 * 12500, 0, "0.3*12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Line(805, comId, m_path.get());
        CCalItem* item = Item(e, c.itemId, c.unit, c.attrs);
        const auto v = Run(e, item, c.rule);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, c.volume * 1e-6 + 1e-3);
        if (c.area >= 0) {
            EXPECT_NEAR(v.area, c.area, c.area * 1e-6 + 1e-3);
        }
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_EQ(v.formula, c.formula);
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
    // A view of two solids, the section's halves side by side: the volume
    // and the formula are those of both.
    {
        CCalEntity* e = Com(805, comId,
                            {{"POLY", m_path.get()}, {"DiBGARR", AcGeDoubleArray{0, 0}}},
                            new BoxView({sftest::Box(0, 0, 0, 12500, 150, 200), sftest::Box(0, 150, 0, 12500, 150, 200)}));
        CCalItem* item = Item(e, 80501, "m3");
        const auto v = Run(e, item, 1107);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 7.5e8, 1.0);
        EXPECT_NEAR(v.area, 2 * (2 * (12500.0 * 150 + 12500.0 * 200 + 150.0 * 200)), 1.0);
        EXPECT_EQ(v.formula, "0.06*12.5");
        EXPECT_EQ(item->GetCalSolid().size(), 2u);
    }
    // Four kinds on a section of five vertices: no strip, zeros.
    const int five = Component(805, {}, {{"JMBian", "1|1|1|1"}});
    using Bian = CQNVectorEntityInfo_Bian;
    using Pt = CQNVectorEntityInfo_Pt;
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(CQNVectorBianArray{
        Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("300", "0", "0")), Bian(Bian::Line, Pt("300", "200", "0")),
        Bian(Bian::Line, Pt("150", "300", "0")), Bian(Bian::Line, Pt("0", "200", "0"))}));
    sftest::StoreShape(five, 80599, "五边", shape);
    CCalEntity* e = Line(805, five, m_path.get());
    const auto v = Run(e, Item(e, 80500, "m2"), 1107);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "five vertices");
}

TEST_F(LinetypeTest, APathShortOfElevationsMeasuresNothing)
{
    // A sloped path needs an elevation for each vertex, and the faces need
    // the first one: without them the rule answers 0 and writes nothing.
    const int comId = Section(805, "1|2|3|2");
    const auto bent = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}, {5000, 4000, 0}}, false);
    const struct Case {
        const char* what;
        const AcDbPolyline* path;
        Bag levels;
        int itemId;
        const char* unit;
    } cases[] = {
        {"two elevations for three vertices", bent.get(), {{"DiBGARR", AcGeDoubleArray{0, 300}}}, 80501, "m3"},
        {"faces without elevations", m_path.get(), {}, 80500, "m2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag{{"POLY", c.path}, {"VECT", AcGeVector3d(1, 0, 0)}, {"IsMIRROR", 0}};
        bag.insert(bag.end(), c.levels.begin(), c.levels.end());
        CCalEntity* e = Viewed<CModelViewLinetypeCom>(805, comId, bag);
        CCalItem* item = Item(e, c.itemId, c.unit, {});
        const auto v = Run(e, item, 1107);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, c.what);
    }
}

TEST_F(LinetypeTest, AFaceLiesAlongThePathWhateverTheMirrorFlag)
{
    // The mirror plane stands at x = 0 across VECT (1, 0, 0): a face built on
    // the path (0..12,500) and mirrored back, or built on the path as it is,
    // lies at x >= 0. A flag other than 0 and 1 mirrors no path, so it must
    // not mirror the face either.
    const int comId = Section(805, "1|2|3|2");
    for (int flag : {0, 1, 2}) {
        SCOPED_TRACE(flag);
        Bag bag{{"POLY", m_path.get()}, {"VECT", AcGeVector3d(1, 0, 0)}, {"DiBGARR", AcGeDoubleArray{0, 0}},
                {"IsMIRROR", flag}};
        CCalEntity* e = Viewed<CModelViewLinetypeCom>(805, comId, bag);
        CCalItem* item = Item(e, 80500, "m2");
        ASSERT_EQ(Run(e, item, 1107).result, 1);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        AcDbExtents box;
        ASSERT_EQ(item->GetCalSolid()[0]->getGeomExtents(box), Acad::eOk);
        EXPECT_NEAR(box.minPoint().x, 0, 1e-6);
        EXPECT_NEAR(box.maxPoint().x, 12500, 1e-6);

        // The end faces stand at the path's two ends, x = 0 and x = 12,500.
        CCalEntity* ends = Viewed<CModelViewLinetypeCom>(805, comId, bag);
        CCalItem* faces = Item(ends, 80503, "m2");
        ASSERT_EQ(Run(ends, faces, 2020).result, 1);
        ASSERT_EQ(faces->GetCalSolid().size(), 2u);
        std::vector<double> xs;
        for (AcDbEntity* face : faces->GetCalSolid()) {
            ASSERT_EQ(face->getGeomExtents(box), Acad::eOk);
            xs.push_back(box.minPoint().x);
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_NEAR(xs[0], 0, 1e-6);
        EXPECT_NEAR(xs[1], 12500, 1e-6);
    }
}

TEST_F(LinetypeTest, AVerticalFaceAndTheFourthKindOfRule1110)
{
    // Rule 1120: an upright strip of the attribute Length, 600, swept along
    // 12,500: 600 x 12,500 = 7,500,000 on both sides; then converted:
    // volume 15e6 / 2 x 1,000 = 7.5e9, length 15e6 / 2 / 1,000 = 7,500.
    const int tall = Component(805, {}, {{"JMBian", "1|2|3|4"}, {"Length", "600"}});
    sftest::StoreRectangleSection(tall, 80501, "矩形", 300, 200);
    CCalEntity* e = Line(805, tall, m_path.get());
    CCalItem* item = Item(e, 80503, "m2");
    auto v = Run(e, item, 1120);
    ASSERT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 600.0 * 12500, 1e-3);
    EXPECT_NEAR(v.volume, 7.5e9, 1);
    EXPECT_NEAR(v.length, 7500, 1e-6);
    EXPECT_EQ(v.formula, "0.6*12.5");
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
    // Without the attribute there is no face: 0, nothing written.
    const int low = Section(805, "1|2|3|4");
    CCalEntity* none = Line(805, low, m_path.get());
    v = Run(none, Item(none, 80503, "m2"), 1120);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "no Length");

    // Rule 1110 on an item ending in 2 adds kind 4 to kind 2: the right and
    // the left edge, 200 + 200; ending in 3 kind 2 alone, 200.
    for (const auto& [itemId, height] : {std::pair{80502, 400.0}, std::pair{80503, 200.0}}) {
        SCOPED_TRACE(itemId);
        CCalEntity* k = Line(805, low, m_path.get());
        v = Run(k, Item(k, itemId, "m2"), 1110);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, 2 * height * 12500, 1e-3);
    }
}

TEST_F(LinetypeTest, DeductionsTakeALengthThroughTheSectionArea)
{
    // The item's 5,000 x 300 x 200 body loses a beam 500 wide right across
    // it (rule 3002 takes 101, 102, 106): 500 x 300 x 200 = 30,000,000;
    // through the 300 x 200 = 60,000 section a length of 500. The area the
    // cut removes: 2 x (5,000 x 300 + 5,000 x 200 + 60,000) = 5,120,000
    // less the two pieces 1,120,000 + 3,620,000: 380,000.
    const struct Case {
        int type;
        const char* unit;
    } cases[] = {{805, "m3"}, {805, "m2"}, {813, "m2"}, {813, "m3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + c.unit);
        CCalEntity* e = Line(c.type, Section(c.type, "1|1|1|1"), m_path.get());
        CCalEntity* beam = Com(101, 0, {}, new BoxView({sftest::Box(1000, -500, -100, 500, 1300, 400)}));
        e->GetRelEntityMap()->emplace(beam->GetAcdbID(), beam);
        CCalItem* item = Item(e, c.type * 100 + 1, c.unit);
        item->AddCalSolid(sftest::Box(0, 0, 0, 5000, 300, 200));
        auto v = Run(e, item, 3002);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 500.0 * 300 * 200, 1);
        EXPECT_NEAR(v.area, 380000.0, 1);
        EXPECT_NEAR(v.length, 500, 1e-6);
        ASSERT_EQ(Solids(item).size(), 1u);
        EXPECT_NEAR(Solids(item)[0].volume, 4500.0 * 300 * 200, 1);
        // A rule the table does not describe: 0, nothing written.
        v = Run(e, item, 3999);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, "undescribed");
    }
}

TEST_F(LinetypeTest, Type814TakesItsMeasureFromTheFirstRuleAndConverts)
{
    const int comId = Section(814, "1|2$5|3|2");
    // Ending in 1 with 1115 first: measured in m, L = 12,500; volume
    // 12,500 x 1e6, area 2,000 x 12,500 (12.5 m2 kept).
    CCalEntity* e = Line(814, comId, m_path.get());
    CCalItem* item = Item(e, 81401, "m3");
    AddRule(item, 1115);
    auto v = Run(e, item, 1115);
    EXPECT_NEAR(v.length, 12500, 1e-6);
    EXPECT_NEAR(v.volume, 12500 * 1e6, 1e-3);
    EXPECT_NEAR(v.area, 2000.0 * 12500, 1e-3);
    // A deduction of that item writes nothing.
    v = Run(e, item, 3005);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "deduction in m");

    // Ending in 0 with 1111 first: V = 7.5e8; area 2V / 1000, length V / 1e6.
    CCalEntity* e0 = Line(814, comId, m_path.get());
    CCalItem* item0 = Item(e0, 81400, "m2");
    AddRule(item0, 1111);
    v = Run(e0, item0, 1111);
    EXPECT_NEAR(v.volume, 7.5e8, 1);
    EXPECT_NEAR(v.area, 2 * 7.5e8 / 1000, 1e-3);
    EXPECT_NEAR(v.length, 750, 1e-6);

    // With the finish method the entry "2$5" counts as kind 5: the right
    // edge, 200 high.
    CCalEntity* e2 = Line(814, comId, m_path.get());
    v = Run(e2, Item(e2, 81402, "m2", {{"粉刷做法", "5"}}), 1109);
    EXPECT_NEAR(v.area, 2 * 200.0 * 12500, 1e-3);
}

TEST_F(LinetypeTest, AClosedSlopedChainCountsItsClosingSegment)
{
    const int comId = Section(805, "1|1|1|1");
    // A 4,000 x 3,000 rectangle whose vertices rise 0, 300, 300, 0 and come
    // back level: closed, its four segments hypot(4,000, 300) + 3,000 +
    // hypot(4,000, 300) + 3,000.
    const auto ring = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}}, true);
    CCalEntity* e = Line(805, comId, ring.get(), {{"DiBGARR", AcGeDoubleArray{0, 300, 300, 0, 0}}});
    const auto v = Run(e, Item(e, 80501, "m3"), 1107);
    EXPECT_NEAR(v.length, 2 * std::hypot(4000.0, 300.0) + 6000, 1e-6);

    // One elevation per vertex: the last vertex at 150 runs back to the
    // first at 0, however its elevation differs from the first's.
    CCalEntity* perVertex = Line(805, comId, ring.get(), {{"DiBGARR", AcGeDoubleArray{0, 300, 300, 150}}});
    const auto w = Run(perVertex, Item(perVertex, 80501, "m3"), 1107);
    EXPECT_NEAR(w.length, std::hypot(4000.0, 300.0) + 3000 + std::hypot(4000.0, 150.0) + std::hypot(3000.0, 150.0),
                1e-6);
}

TEST_F(LinetypeTest, EndFacesAtTheEndsOfAnOpenPathOnly)
{
    const int comId = Section(805, "1|1|1|1");
    CCalEntity* open = Line(805, comId, m_path.get());
    CCalItem* item = Item(open, 80503, "m2");
    auto v = Run(open, item, 2020);
    EXPECT_EQ(v.result, 1);
    // Two faces of 300 x 200, each a sheet counted on both sides.
    EXPECT_NEAR(v.area, 2 * 2 * 60000.0, 1e-3);
    EXPECT_EQ(item->GetCalSolid().size(), 2u);

    const auto ring = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}}, true);
    CCalEntity* closed = Line(805, comId, ring.get(), {{"DiBGARR", AcGeDoubleArray{0, 0, 0}}});
    CCalItem* none = Item(closed, 80503, "m2");
    v = Run(closed, none, 2020);
    sfrules::ExpectNoValues(v, "closed");
    EXPECT_TRUE(none->GetCalSolid().empty());
    // Sloped, one elevation per vertex: it still closes, so it has no ends.
    CCalEntity* sloped = Line(805, comId, ring.get(), {{"DiBGARR", AcGeDoubleArray{0, 300, 150}}});
    CCalItem* noEnds = Item(sloped, 80503, "m2");
    v = Run(sloped, noEnds, 2020);
    sfrules::ExpectNoValues(v, "closed and sloped");
    EXPECT_TRUE(noEnds->GetCalSolid().empty());

    // Without bottom elevations the faces have no height to stand at.
    CCalEntity* bare = Viewed<CModelViewLinetypeCom>(
        805, comId, {{"POLY", m_path.get()}, {"VECT", AcGeVector3d(1, 0, 0)}, {"IsMIRROR", 0}});
    CCalItem* unplaced = Item(bare, 80503, "m2");
    sfrules::ExpectNoValues(Run(bare, unplaced, 2020), "no elevations");
    EXPECT_TRUE(unplaced->GetCalSolid().empty());
}

TEST_F(LinetypeTest, WhichOfTwoOverlappingComponentsYields)
{
    const auto alongX = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}}, false);
    const auto arc = sftest::Polyline({{0, 0, 0.5}, {5000, 0, 0}}, false);
    const auto bent = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}, {5000, 3000, 0}}, false);
    const struct Case {
        const char* what;
        const char *widthA, *widthB, *heightA, *heightB;
        const AcDbPolyline *pathA, *pathB;
        int yields;  // A to B
    } cases[] = {
        {"the narrower yields", "200", "240", "300", "300", alongX.get(), alongX.get(), 1},
        {"the wider keeps", "240", "200", "300", "300", alongX.get(), alongX.get(), 0},
        // 200.02 is within 0.03: on to the heights, equal, then the paths.
        {"widths within 0.03", "200.02", "200", "300", "500", alongX.get(), alongX.get(), 1},
        {"the lower yields", "200", "200", "300", "500", alongX.get(), alongX.get(), 1},
        {"the taller keeps", "200", "200", "500", "300", alongX.get(), alongX.get(), 0},
        {"an arc yields to a straight path", "200", "200", "300", "300", arc.get(), alongX.get(), 1},
        {"three vertices keep", "200", "200", "300", "300", bent.get(), alongX.get(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* a = Line(805, Section(805, "1|1|1|1", c.widthA, c.heightA), c.pathA);
        CCalEntity* b = Line(805, Section(805, "1|1|1|1", c.widthB, c.heightB), c.pathB);
        EXPECT_EQ(m_rule.IsLinetypeYielding({a, b}, a, b), c.yields);
    }
    // All tests equal: in a list of both the first yields; when either
    // side's list lacks one of them, exactly one of the two still yields.
    CCalEntity* a = Line(805, Section(805, "1|1|1|1"), alongX.get());
    CCalEntity* b = Line(805, Section(805, "1|1|1|1"), alongX.get());
    EXPECT_EQ(m_rule.IsLinetypeYielding({a, b}, a, b), 1);
    EXPECT_EQ(m_rule.IsLinetypeYielding({a, b}, b, a), 0);
    EXPECT_EQ(m_rule.IsLinetypeYielding({b}, a, b) + m_rule.IsLinetypeYielding({a}, b, a), 1);
    // One without bottom elevations is ranked by the other tests: of it and
    // another exactly one yields, so that their overlap counts once.
    for (const char* width : {"200", "300"}) {
        SCOPED_TRACE(width);
        CCalEntity* bare = Viewed<CModelViewLinetypeCom>(
            805, Section(805, "1|1|1|1", width), {{"POLY", alongX.get()}, {"VECT", AcGeVector3d(1, 0, 0)}, {"IsMIRROR", 0}});
        CCalEntity* other = Line(805, Section(805, "1|1|1|1", "300"), alongX.get());
        EXPECT_EQ(m_rule.IsLinetypeYielding({bare, other}, bare, other) +
                      m_rule.IsLinetypeYielding({bare, other}, other, bare),
                  1);
    }
}

TEST_F(LinetypeTest, OverlapsCutByPrecedenceAndEveryOneInSquareMetres)
{
    const auto alongX = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}}, false);
    // A, 300 wide, keeps against the narrower B: it loses nothing in m3 but
    // every overlap in m2.
    const int wide = Section(805, "1|1|1|1", "300");
    const int narrow = Section(805, "1|1|1|1", "240");
    for (const char* unit : {"m3", "m2"}) {
        SCOPED_TRACE(unit);
        CCalEntity* a = Line(805, wide, alongX.get());
        CCalEntity* b = Com(805, narrow,
                            {{"POLY", alongX.get()}, {"DiBGARR", AcGeDoubleArray{0, 0}}, {"VECT", AcGeVector3d(1, 0, 0)}},
                            new BoxView({sftest::Box(1000, 0, 0, 1000, 300, 200)}));
        a->GetRelEntityMap()->emplace(b->GetAcdbID(), b);
        CCalItem* item = Item(a, 80501, unit);
        item->AddCalSolid(sftest::Box(0, 0, 0, 5000, 300, 200));
        const auto v = Run(a, item, 3001);
        EXPECT_EQ(v.result, 1);
        if (std::string(unit) == "m3")
            EXPECT_EQ(v.volume, 0.0);
        else
            EXPECT_NEAR(v.volume, 1000.0 * 300 * 200, 1e-3);
    }
}

}  // namespace sfsporadiclinetype_test
