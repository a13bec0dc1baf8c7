// The engine's deduction that keeps the own type, the interference test by
// type, the cuts by sloped and spiral slabs, the unions by pairs, the
// subtraction of a set of cutters and the unit conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../QuantCore/tests/ViewsFixture.h"
#include "Host/AcDbLine.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"
#include "StoreFixture.h"

namespace sfunion_test {

// The inner entries cover the types the tests give to their entities: 201, 302, 401, 501 and 808.
const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="200" Name="柱"><S ComType="201" Name="柱" ComName="KZ"/></B>
  <B ComType="300" Name="墙"><S ComType="302" Name="砖墙" ComName="ZQ"/></B>
  <B ComType="400" Name="板"><S ComType="401" Name="现浇板" ComName="XB"/></B>
  <B ComType="500" Name="基础"><S ComType="501" Name="独基" ComName="DJ"/></B>
  <B ComType="800" Name="零星"><S ComType="808" Name="排水沟" ComName="PSG"/></B>
</BaseFloor></GJTypeTree>
)";

// Rule 3100: the own type; 3050: walls; 3015: columns; 3020: drains.
const char* const kRules =
    "[KouJ]\r\nTYPE100=扣同类\r\nComType100=0\r\nTYPE50=扣墙\r\nComType50=302\r\n"
    "TYPE15=扣柱\r\nComType15=201\r\nTYPE20=扣沟\r\nComType20=808\r\n";

// Compared as a whole with the text of the exception, so the wording is part of what the tests
// check.
const char* const kBoolFailed = "BOOL操作失败，导致实体被清空。";

CEntityFactory* F() { return CEntityFactory::Instance(); }

// Takes the lowest corner and the three edge lengths. The new solid belongs to the caller until a
// view or a boolean takes it over.
AcDbEntity* Box(double x, double y, double z, double dx, double dy, double dz)
{
    return F()->createBox(AcGePoint3d(x, y, z), dx, dy, dz);
}

double Volume(const AcDbEntity* e)
{
    double v = 0.0, a = 0.0;
    F()->getMassProp(e, v, a);
    return v;
}

double Area(const AcDbEntity* e)
{
    double v = 0.0, a = 0.0;
    F()->getMassProp(e, v, a);
    return a;
}

// Adds up the volumes solid by solid, so solids that overlap count their common part more than
// once.
double TotalVolume(const std::vector<AcDbEntity*>& list)
{
    double sum = 0.0;
    for (const AcDbEntity* e : list) sum += Volume(e);
    return sum;
}

// Deleting a null does nothing, so lists in which a boolean has consumed some slots can be passed
// too. The slots are set to null but the list keeps its length.
void Free(std::vector<AcDbEntity*>& list)
{
    for (AcDbEntity*& e : list) {
        delete e;
        e = nullptr;
    }
}

// The run throws the failed boolean's exception by value, code 0.
void ExpectBoolFailure(const std::function<void()>& run)
{
    // A run that returns normally reaches ADD_FAILURE. An exception of another type is not caught
    // here and reaches the test framework, which fails the test.
    try {
        run();
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string text;
        e.GetErrorMessage(text);
        EXPECT_EQ(text, kBoolFailed);
        EXPECT_EQ(e.GetCode(), 0u);
    }
}

AcDbObjectId Id(std::int64_t n)
{
    AcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// A slab view handing the prism of a plan box between the asked elevations,
// cut by a plane (the slab's top surface, its normal pointing up) on the
// asked side, and keeping what it was asked.
class PrismBoardView : public CModelViewBoard {
public:
    // One request as the cut made it; the slab tests compare the range and the side with what they
    // expect.
    struct Ask {
        double low, high;
        int side;
    };
    PrismBoardView(double x0, double y0, double x1, double y1, AcGePoint3d pt, AcGeVector3d up)
        : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_pt(pt), m_up(up)
    {
    }
    AcDbEntity* GetPrismCutByTopFace(double low, double high, int side) override { return Prism(low, high, side); }
    AcDbEntity* GetPrismCutBySpiralBoard(double low, double high, int side) override
    {
        return Prism(low, high, side);
    }
    std::vector<Ask> asked;

private:
    // Both overrides end here, so a test tells the sloped from the spiral cut by which slabs get
    // asked. The box between low and high is sliced at the plane: side 1 hands back the part above
    // it, another side the part below. The caller takes over the prism.
    AcDbEntity* Prism(double low, double high, int side)
    {
        asked.push_back({low, high, side});
        AcDbEntity* prism = Box(m_x0, m_y0, low, m_x1 - m_x0, m_y1 - m_y0, high - low);
        AcDbEntity* rest = nullptr;
        F()->getSlice(m_pt, side == 1 ? m_up : -m_up, prism, 0, rest);
        return prism;
    }
    double m_x0, m_y0, m_x1, m_y1;
    AcGePoint3d m_pt;
    AcGeVector3d m_up;
};

// Column and drain views handing a fixed deduction solid (taken over by the
// view when first asked for).
template <class View>
class Kept : public View {
public:
    explicit Kept(AcDbEntity* kept) : m_kept(kept) {}
    // Frees a solid that was not asked for; after Take the pointer is null and nothing is deleted
    // twice.
    ~Kept() override { delete m_kept; }

protected:
    // Hands the solid over once. A second request gets null, so a test that needs the deduction
    // solid twice needs a second view.
    AcDbEntity* Take() { return std::exchange(m_kept, nullptr); }

private:
    AcDbEntity* m_kept;
};

struct KeptPoleView : Kept<CModelViewPole> {
    using Kept::Kept;
    AcDbEntity* CreatePoleSubtractSolid() override { return Take(); }
};

struct KeptDrainView : Kept<CModelViewDrain> {
    using Kept::Kept;
    AcDbEntity* CreateDrainBodySolid() override { return Take(); }
};

class UnionTest : public ViewsTest {
protected:
    void SetUp() override
    {
        // The tree has to be open and the store fresh before the rules come into force and before
        // a test adds entities.
        ViewsTest::SetUp();
        OpenProjectWithTree(kTree);
        CCalEntitesManager::Release();
        m_rules.emplace(kRules);
    }
    void TearDown() override
    {
        // The rule descriptions end before the base class takes down the project they were used
        // with; the optional exists so that they can end at this point and not with the fixture.
        m_rules.reset();
        ViewsTest::TearDown();
    }

    // An entity of the type in the run's store, with a bag of the values and
    // a view holding the solids (the view and the store own them).
    CCalEntity* Add(int type, std::int64_t id, std::vector<AcDbEntity*> solids,
                    const std::vector<std::pair<std::string, CPropVariant>>& props = {},
                    CModelView* view = nullptr)
    {
        auto* e = new CCalEntity;
        e->SetComType(type);
        e->SetAcdbID(Id(id));
        // Without a view of its own the entity gets a plain CModelView, which is neither a column,
        // a drain nor a slab view. Several tests rely on such neighbours being passed over.
        return sfstore::Store(e, new CComProp, props, view ? view : new CModelView, solids);
    }

    static void Relate(CCalEntity* e, const std::vector<CCalEntity*>& others) { sfstore::Relate(e, others); }

    // Gives the solid that still belongs to the view, so a test may look at it but not delete it.
    // The entity must have been added with at least one solid.
    static AcDbEntity* First(CCalEntity* e) { return e->GetModelView()->GetSolidEntity().front(); }

    std::optional<sfrules::RuleDescScope> m_rules;
};

// A 1000 cube foundation whose own view holds the same cube, beside one of
// its own type: a 200 x 200 x 1000 prism standing through it.
class OwnTypeTest : public UnionTest {
protected:
    void SetUp() override
    {
        UnionTest::SetUp();
        self = Add(501, 1, {Box(0, 0, 0, 1000, 1000, 1000)});
        other = Add(501, 2, {Box(400, 400, 0, 200, 200, 1000)});
        // Hidden on purpose, so that the tests can see a deduction make it visible again.
        First(other)->setVisibility(AcDb::kInvisible, true);
        Relate(self, {other});
    }
    CCalEntity* self = nullptr;
    CCalEntity* other = nullptr;
};

// The prism takes 200 * 200 * 1000 = 4e7 out of the cube. Area counts as before minus after: top
// and bottom lose 2 * 4e4 = 8e4, the four walls of the hole add 8e5, so the removed area is
// -7.2e5. The neighbour is marked as shown and keeps its solid; the entity's own view stays as it
// was, because the cut works on the caller's solids.
TEST_F(OwnTypeTest, OthersOfTheOwnTypeDeductTheEntityNever)
{
    std::vector<AcDbEntity*> solids{Box(0, 0, 0, 1000, 1000, 1000), nullptr};
    // Starting values other than 0 show that the call adds to its accumulators and does not reset
    // them.
    double volume = 1.0, area = 2.0;
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, solids, 501, 3100, volume, area, 0.01), 1);
    EXPECT_NEAR(volume, 1.0 + 4e7, 1.0);
    EXPECT_NEAR(area, 2.0 - 7.2e5, 1.0);  // the hole's walls outweigh the lost top and bottom
    ASSERT_NE(solids[0], nullptr);
    EXPECT_NEAR(Volume(solids[0]), 9.6e8, 1.0);
    EXPECT_EQ(solids[1], nullptr);
    EXPECT_NEAR(Volume(First(other)), 4e7, 1.0);
    EXPECT_EQ(other->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(First(other)->visibility(), AcDb::kVisible);
    EXPECT_EQ(self->GetModelView()->GetShowMode(), 0);
    EXPECT_NEAR(Volume(First(self)), 1e9, 1.0);

    // A second call on the same accumulators adds its own removal.
    AcDbEntity* again = Box(0, 0, 0, 1000, 1000, 1000);
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, again, 501, 3100, volume, area), 1);
    EXPECT_NEAR(volume, 1.0 + 8e7, 1.0);
    EXPECT_NEAR(area, 2.0 - 1.44e6, 1.0);
    delete again;
    Free(solids);
}

// The small box of 100 loses everything, 1e6 of volume and 6e4 of area, and both count as removed.
// The large cube in the second slot is still cut afterwards, so the sums are 1e6 + 4e7 and 6e4 -
// 7.2e5.
TEST_F(OwnTypeTest, AnEmptiedSolidIsLeftNullInTheCallersList)
{
    // Wholly inside the neighbour: the subtraction leaves nothing.
    std::vector<AcDbEntity*> solids{Box(450, 450, 100, 100, 100, 100), Box(0, 0, 0, 1000, 1000, 1000)};
    double volume = 0.0, area = 0.0;
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, solids, 501, 3100, volume, area, 0.01), 1);
    EXPECT_EQ(solids[0], nullptr);
    EXPECT_NEAR(volume, 1e6 + 4e7, 1.0);
    EXPECT_NEAR(area, 6e4 - 7.2e5, 1.0);
    Free(solids);
}

TEST_F(OwnTypeTest, TheListFormSkipsByAreaTheSingleFormByVolume)
{
    // A sheet across the neighbour: no volume, an area (both sides counted).
    const AcGePoint3dArray square{AcGePoint3d(0, 0, 500), AcGePoint3d(1000, 0, 500), AcGePoint3d(1000, 1000, 500),
                                  AcGePoint3d(0, 1000, 500)};
    std::vector<AcDbEntity*> sheets{F()->CreateFaceBody(square, AcGeDoubleArray(4, 0.0), AcGeVector3d::kZAxis)};
    // Cloned before the list form cuts the original, so the single form starts from the whole
    // sheet.
    AcDbEntity* sheet = F()->clone(sheets[0]);
    ASSERT_NEAR(Area(sheet), 2e6, 1.0);

    double volume = 0.0, area = 0.0;
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, sheets, 501, 3100, volume, area, 0.01), 1);
    // The prism cuts a hole of 200 * 200 from the sheet, which counts on both sides: 2 * 4e4 =
    // 8e4.
    EXPECT_NEAR(area, 8e4, 1.0);
    EXPECT_NEAR(Area(sheets[0]), 2e6 - 8e4, 1.0);

    volume = area = 0.0;
    // A sheet loses no volume, so the single form takes the neighbour as not touching it: the
    // sheet stays whole and both sums stay 0.
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, sheet, 501, 3100, volume, area), 1);
    EXPECT_EQ(volume, 0.0);
    EXPECT_EQ(area, 0.0);
    EXPECT_NEAR(Area(sheet), 2e6, 1.0);
    EXPECT_EQ(other->GetModelView()->GetShowMode(), 1);  // from the list form only
    delete sheet;
    Free(sheets);
}

// Rule 3999 has no description in kRules. Both refusals return 0 before anything is added, cut or
// marked, in the list form and in the single form.
TEST_F(OwnTypeTest, AnUndescribedRuleOrNoEntityDoesNothing)
{
    AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
    // The list and the variable name the same box, so it is deleted once at the end.
    std::vector<AcDbEntity*> solids{solid};
    double volume = 5.0, area = 6.0;
    struct Case {
        CCalEntity* entity;
        int rule;
    } cases[] = {{self, 3999}, {nullptr, 3100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(c.entity, solids, 501, c.rule, volume, area, 0.01), 0);
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(c.entity, solid, 501, c.rule, volume, area), 0);
    }
    EXPECT_EQ(solids[0], solid);
    EXPECT_NEAR(Volume(solid), 1e9, 1.0);
    EXPECT_EQ(volume, 5.0);
    EXPECT_EQ(area, 6.0);
    EXPECT_EQ(other->GetModelView()->GetShowMode(), 0);
    delete solid;
}

// The neighbour that the boolean refuses comes first in the relation, so the 4e7 taken by the
// second one shows that the loop goes on after the failure. The refused one is not marked as
// shown.
TEST_F(OwnTypeTest, ARefusedNeighbourGivesAnErrorLineAndTheOthersAreStillDeducted)
{
    // A prism on a bow-tie outline: its side faces cross each other.
    const AcGePoint3dArray bow = {AcGePoint3d(100, 100, 0), AcGePoint3d(300, 300, 0), AcGePoint3d(300, 100, 0),
                                  AcGePoint3d(100, 300, 0)};
    AcDbEntity* bad =
        F()->extrude(bow, AcGeDoubleArray(4, 0.0), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 1000));
    ASSERT_NE(bad, nullptr);
    CCalEntity* crossing = Add(501, 3, {bad});
    Relate(self, {crossing, other});
    // The log belongs to the project singleton and may hold lines from before; it has to be empty
    // for the count of one line to mean anything.
    CProjectCal::Instance()->ClearErrorIogInfo();
    // The error line names the running item, so the test sets a number it can look for and puts it
    // back to 0 at the end.
    CProjectCal::Instance()->GetCalRunInfo().m_nCalItemID = 50101;
    std::vector<AcDbEntity*> solids{Box(0, 0, 0, 1000, 1000, 1000)};
    double volume = 0.0, area = 0.0;
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, solids, 501, 3100, volume, area, 0.01), 1);
    EXPECT_NEAR(volume, 4e7, 1.0);
    EXPECT_NEAR(Volume(solids[0]), 9.6e8, 1.0);
    EXPECT_EQ(other->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(crossing->GetModelView()->GetShowMode(), 0);
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("CalItemID:50101 AlgRuleID:3100"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    // Comes after the checks because lines is a reference into this log.
    CProjectCal::Instance()->ClearErrorIogInfo();
    CProjectCal::Instance()->GetCalRunInfo().m_nCalItemID = 0;
    Free(solids);
}

// A column gives CreatePoleSubtractSolid and a drain CreateDrainBodySolid, not the solid on
// display. The column shows 4e7 but deducts 200 * 100 * 1000 = 2e7; the drain shows 2e7 but
// deducts 1000 * 100 * 50 = 5e6. The plain column has no column view, so it deducts nothing and
// stays unmarked.
TEST_F(UnionTest, ColumnsAndDrainsDeductTheirOwnSolidsOnly)
{
    // Displayed solids and deduction solids lie in different places inside
    // the cube, so the removed volume tells which one was taken.
    CCalEntity* self = Add(501, 1, {Box(0, 0, 0, 1000, 1000, 1000)});
    CCalEntity* column = Add(201, 2, {Box(0, 0, 0, 200, 200, 1000)}, {},
                             new KeptPoleView(Box(800, 0, 0, 200, 100, 1000)));
    CCalEntity* plainColumn = Add(201, 3, {Box(0, 800, 0, 200, 200, 1000)});
    CCalEntity* drain = Add(808, 4, {Box(0, 400, 900, 1000, 200, 100)}, {},
                            new KeptDrainView(Box(0, 400, 950, 1000, 100, 50)));
    Relate(self, {column, plainColumn, drain});
    struct Case {
        int rule;
        CCalEntity* deducted;
        double removed;
    } cases[] = {{3015, column, 2e7}, {3020, drain, 5e6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new cube for each rule, so that the second removal is not measured on a cube already
        // cut by the first.
        std::vector<AcDbEntity*> solids{Box(0, 0, 0, 1000, 1000, 1000)};
        double volume = 0.0, area = 0.0;
        ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common_OOwn(self, solids, 501, c.rule, volume, area, 0.01), 1);
        EXPECT_NEAR(volume, c.removed, 1.0);
        EXPECT_EQ(c.deducted->GetModelView()->GetShowMode(), 1);
        Free(solids);
    }
    EXPECT_EQ(plainColumn->GetModelView()->GetShowMode(), 0);
}

// The wall reaches from x = -100 to 200, so 200 * 1000 * 1000 = 2e8 of it lies in the cube and 8e8
// is left. This form works from a list of types instead of a rule; it leaves the wall whole and
// does not mark it as shown.
TEST_F(UnionTest, ListedNeighbourTypesAreSubtractedWithoutMeasuring)
{
    CCalEntity* self = Add(501, 1, {Box(0, 0, 0, 1000, 1000, 1000)});
    CCalEntity* wall = Add(302, 2, {Box(-100, 0, 0, 300, 1000, 1000)});
    Relate(self, {wall});
    AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
    std::vector<int> types{9999, 302};  // a type the run has no list of adds nothing
    EXPECT_EQ(CCalAlg_Common::ModelViewSubtract_Common(solid, types, self), 1);
    EXPECT_NEAR(Volume(solid), 8e8, 1.0);
    EXPECT_NEAR(Volume(First(wall)), 3e8, 1.0);
    EXPECT_EQ(wall->GetModelView()->GetShowMode(), 0);
    delete solid;
}

// Only a common volume counts: the wall that starts at x = 1000 shares just a face with the first
// one. The test is a question and must not cut, which the unchanged 7.2e8 at the end confirms.
TEST_F(UnionTest, InterferenceWithNeighboursOfOneType)
{
    CCalEntity* self = Add(302, 1, {Box(0, 0, 0, 1000, 240, 3000)});
    CCalEntity* crossing = Add(302, 2, {Box(500, -500, 0, 240, 1000, 3000)});
    CCalEntity* touching = Add(302, 3, {Box(1000, 0, 0, 1000, 240, 3000)});
    CCalEntity* column = Add(201, 4, {Box(100, 0, 0, 240, 240, 3000)});
    Relate(self, {crossing, touching, column});
    // The relation names the entity itself. Its copy fills the same space as its own solid, so it
    // would interfere with itself if it were not left out.
    Relate(touching, {self, column});
    AcDbEntity* solid = Box(0, 0, 0, 1000, 240, 3000);
    AcDbEntity* touchingCopy = F()->clone(First(touching));
    struct Case {
        const char* what;
        CCalEntity* entity;
        AcDbEntity* solid;
        int type, result;
    } cases[] = {
        {"a crossing wall", self, solid, 302, 1},
        {"a column of another type", self, solid, 201, 1},
        {"no solid", self, nullptr, 302, 0},
        {"no entity", nullptr, solid, 302, 0},
        {"only a touching neighbour and itself", touching, touchingCopy, 302, 0},
        {"a type without neighbours", self, solid, 808, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CCalAlg_Common::CheckInterference_SameComType(c.entity, c.solid, c.type), c.result);
    }
    EXPECT_NEAR(Volume(solid), 7.2e8, 1.0);
    delete solid;
    delete touchingCopy;
}

// A 400 x 400 column from 0 to 4000 under a slab whose top rises along x:
// z = 3000 + x / 2 over the slab's plan box from (-1000, -1000) to
// (1000, 1000); the slab reaches from 2900 to 3500. Above the surface the
// column holds 1.44e8 of its 6.4e8.
class SlabCutTest : public UnionTest {
protected:
    // The default view cuts at the plane z = 3000 + x / 2, whose upward normal is (-0.5, 0, 1).
    // Over the column's x from 0 to 400 the surface is 3100 high on average, so 900 * 400 * 400 =
    // 1.44e8 of the column lies above it.
    CCalEntity* Slab(std::int64_t id, int kind, CModelView* view = nullptr)
    {
        if (!view)
            view = new PrismBoardView(-1000, -1000, 1000, 1000, AcGePoint3d(0, 0, 3000),
                                      AcGeVector3d(-0.5, 0, 1).normal());
        return Add(401, id, {},
                   {{"BANTYPE", CPropVariant(kind)}, {"MostHighBG", CPropVariant(3500.0)},
                    {"MostLowBG", CPropVariant(2900.0)}, {"TOPBG", CPropVariant(3500.0)},
                    {"DOWNBG", CPropVariant(2900.0)}},
                   view);
    }
    // Holds no solid; the cuts take the solid to work on as an argument of their own.
    CCalEntity* Column(std::int64_t id) { return Add(201, id, {}, {}); }
    // A null key gives an item whose bag lacks the choice, which is not the same as an item with
    // an empty choice.
    static std::unique_ptr<CCalItem> Item(const char* key, const char* value)
    {
        auto item = std::make_unique<CCalItem>();
        CPropVariants bag;
        if (key) bag.AddValue(key, CPropVariant(value));
        item->SetAccesProp(bag);
        return item;
    }
    // The column reaches further both up and down than the slab, so these two values decide the
    // range of the prism that the view is asked for.
    static std::unique_ptr<CComProp> OwnBag()
    {
        auto bag = std::make_unique<CComProp>();
        bag->GetProps()->AddValue("MostHighBG", CPropVariant(4000.0));
        bag->GetProps()->AddValue("MostLowBG", CPropVariant(0.0));
        return bag;
    }
    static AcDbEntity* ColumnSolid() { return Box(0, 0, 0, 400, 400, 4000); }

    static constexpr const char* kSlope = "与斜现浇板相交时计算部位";
    static constexpr const char* kSpiral = "与螺旋板相交时计算部位";
};

// Choice 1 asks for the prism above the slab's surface and subtracts it, which leaves 4.96e8.
// Choice 2 asks for the one below and leaves the 1.44e8 on top. The text has to match exactly:
// with a trailing blank it counts as no choice, and the call returns 0 without asking the view.
TEST_F(SlabCutTest, TheChoiceTakesTheSideOverTheFullHeight)
{
    CCalEntity* column = Column(1);
    CCalEntity* slab = Slab(2, 1);
    Relate(column, {slab});
    auto* view = static_cast<PrismBoardView*>(slab->GetModelView());
    auto bag = OwnBag();
    struct Case {
        const char* choice;
        int result;
        double left;
    } cases[] = {{"1", 1, 6.4e8 - 1.44e8}, {"2", 1, 1.44e8}, {"3", 0, 6.4e8}, {"", 0, 6.4e8}, {"1 ", 0, 6.4e8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("choice '") + c.choice + "'");
        // The view is shared by the cases, so the requests of the previous one are dropped before
        // the count is checked.
        view->asked.clear();
        AcDbEntity* solid = ColumnSolid();
        auto item = Item(kSlope, c.choice);
        EXPECT_EQ(CCalAlg_Common::CutBySlopeBoard(column, solid, item.get(), bag.get()), c.result);
        EXPECT_NEAR(Volume(solid), c.left, 10.0);
        if (c.result) {
            // From the lower bottom (the column's) to the higher top (the column's).
            ASSERT_EQ(view->asked.size(), 1u);
            EXPECT_EQ(view->asked[0].low, 0.0);
            EXPECT_EQ(view->asked[0].high, 4000.0);
            EXPECT_EQ(view->asked[0].side, c.choice[0] == '1' ? 1 : 0);
        } else {
            EXPECT_TRUE(view->asked.empty());
        }
        delete solid;
    }

    AcDbEntity* solid = ColumnSolid();
    // An item without the key and no item at all both mean no choice: the result is 0 and the
    // column stays whole.
    auto none = Item(nullptr, nullptr);
    EXPECT_EQ(CCalAlg_Common::CutBySlopeBoard(column, solid, none.get(), bag.get()), 0);
    EXPECT_EQ(CCalAlg_Common::CutBySlopeBoard(column, solid, nullptr, bag.get()), 0);
    EXPECT_NEAR(Volume(solid), 6.4e8, 10.0);
    delete solid;
}

// Slab kind 1 is cut by the sloped form and kind 4 by the spiral form; 0 and 2 by neither. The
// return value tells only that the choice was valid, so it is 1 even when no slab was cut.
TEST_F(SlabCutTest, EachCutTakesItsOwnSlabKind)
{
    struct Case {
        int kind;
        bool slope, spiral;
    } cases[] = {{0, false, false}, {1, true, false}, {4, false, true}, {2, false, false}};
    std::int64_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CCalEntity* column = Column(id++);
        CCalEntity* slab = Slab(id++, c.kind);
        Relate(column, {slab});
        auto bag = OwnBag();
        // Both forms run against the same slab, each with a new column solid and its own key, so a
        // form that took the other's kind would show in the volume.
        for (bool spiral : {false, true}) {
            AcDbEntity* solid = ColumnSolid();
            auto item = Item(spiral ? kSpiral : kSlope, "1");
            const int rc = spiral ? CCalAlg_Common::CutBySpiralBoard(column, solid, item.get(), bag.get())
                                  : CCalAlg_Common::CutBySlopeBoard(column, solid, item.get(), bag.get());
            EXPECT_EQ(rc, 1);
            const bool cut = spiral ? c.spiral : c.slope;
            EXPECT_NEAR(Volume(solid), cut ? 6.4e8 - 1.44e8 : 6.4e8, 10.0) << (spiral ? "spiral" : "slope");
            delete solid;
        }
    }
}

// A neighbour without a slab view, a slab view that yields no prism and a slab without BANTYPE
// each end only their own turn. The call still returns 1 with the column whole.
TEST_F(SlabCutTest, SlabsThatGiveNoPrismOrAreNoSlabViewsArePassedOver)
{
    CCalEntity* column = Column(1);
    CCalEntity* plainView = Slab(2, 1, new CModelView);
    CCalEntity* noPrism = Slab(3, 1, new CModelViewBoard);
    CCalEntity* noKind = Add(401, 4, {}, {}, new PrismBoardView(-1000, -1000, 1000, 1000, AcGePoint3d(0, 0, 3000),
                                                                AcGeVector3d::kZAxis));
    Relate(column, {plainView, noPrism, noKind});
    auto bag = OwnBag();
    auto item = Item(kSlope, "2");
    AcDbEntity* solid = ColumnSolid();
    EXPECT_EQ(CCalAlg_Common::CutBySlopeBoard(column, solid, item.get(), bag.get()), 1);
    EXPECT_NEAR(Volume(solid), 6.4e8, 10.0);
    // Without a kind the slab is left out before its view is asked, so no prism is made for it.
    EXPECT_TRUE(static_cast<PrismBoardView*>(noKind->GetModelView())->asked.empty());
    delete solid;
}

// A pass joins neighbours in the list two by two and keeps an odd last one, so n solids become n /
// 2 rounded up: 5, 3, 2, 1. With limit 6 there are five passes, and 40 goes to 20, 10, 5, 3 and 2.
// Limits 0 and 1 give no pass at all and still succeed.
TEST(UnionPasses, APassLimitOfNGivesNMinusOnePasses)
{
    struct Case {
        int count, limit;
        size_t left;
    } cases[] = {{5, 1, 5}, {5, 0, 5}, {5, 2, 3}, {5, 3, 2}, {5, 6, 1}, {40, 6, 2}, {1, 6, 1}, {0, 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " solids, limit " + std::to_string(c.limit));
        std::vector<AcDbEntity*> solids;
        for (int i = 0; i < c.count; ++i) solids.push_back(Box(i * 2000.0, 0, 0, 1000, 1000, 1000));
        const std::vector<AcDbEntity*> given = solids;
        // Taken once the boxes exist. A union consumes one of its two solids, so the entity count
        // has to fall by exactly as many as the list gets shorter.
        const int before = CEntityFactory::GetEntNum();
        EXPECT_EQ(CCalAlg_Common::UnitEntity(solids, c.limit), 1);
        ASSERT_EQ(solids.size(), c.left);
        EXPECT_EQ(CEntityFactory::GetEntNum(), before - (c.count - static_cast<int>(c.left)));
        EXPECT_NEAR(TotalVolume(solids), c.count * 1e9, 10.0);
        if (c.count > 0) {
            EXPECT_EQ(solids[0], given[0]);
        }
        Free(solids);
    }
}

// One pass joins 0 with 1 and 2 with 3 and carries 4 over. The left solid of a pair keeps its
// object and takes the other in, so the list ends as the given 0, 2 and 4.
TEST(UnionPasses, TwoPassesOnFiveKeepPairsInOrder)
{
    std::vector<AcDbEntity*> solids;
    for (int i = 0; i < 5; ++i) solids.push_back(Box(i * 2000.0, 0, 0, 1000, 1000, 1000));
    const std::vector<AcDbEntity*> given = solids;
    ASSERT_EQ(CCalAlg_Common::UnitEntity(solids, 2), 1);
    ASSERT_EQ(solids, (std::vector<AcDbEntity*>{given[0], given[2], given[4]}));
    EXPECT_NEAR(Volume(solids[0]), 2e9, 10.0);
    EXPECT_NEAR(Volume(solids[1]), 2e9, 10.0);
    EXPECT_NEAR(Volume(solids[2]), 1e9, 10.0);
    Free(solids);
}

TEST(UnionPasses, TheResultFormHoldsEverySolidAndTheListNone)
{
    std::vector<AcDbEntity*> solids;
    for (int i = 0; i < 5; ++i) solids.push_back(Box(i * 2000.0, 0, 0, 1000, 1000, 1000));
    AcDbEntity* result = nullptr;
    ASSERT_EQ(CCalAlg_Common::UnitEntity(solids, result), 1);
    EXPECT_NEAR(Volume(result), 5e9, 10.0);
    // The slots are set to null but not removed, so the caller can still clear its own list
    // without deleting what result now holds.
    EXPECT_EQ(solids, std::vector<AcDbEntity*>(5, nullptr));
    delete result;

    // One entry passes without a boolean: even one that no union takes.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    std::vector<AcDbEntity*> one{line};
    ASSERT_EQ(CCalAlg_Common::UnitEntity(one, result), 1);
    // The line moves from the list to result, so the one delete below frees it.
    EXPECT_EQ(result, line);
    EXPECT_EQ(one[0], nullptr);
    delete line;

    std::vector<AcDbEntity*> none;
    // result still names the deleted line here; it is set to null so that the check can see an
    // empty list leave it alone.
    result = nullptr;
    EXPECT_EQ(CCalAlg_Common::UnitEntity(none, result), 0);
    EXPECT_EQ(result, nullptr);
}

// The union gives what unions two at a time give, where one boolean of all
// would give another body or another object.
TEST(UnionPasses, RunsUniteAsPairsWould)
{
    // A null first slot: the first solid's object takes its place.
    std::vector<AcDbEntity*> solids{nullptr, Box(0, 0, 0, 1000, 1000, 1000), Box(2000, 0, 0, 1000, 1000, 1000),
                                    Box(4000, 0, 0, 1000, 1000, 1000)};
    const AcDbEntity* firstSolid = solids[1];
    AcDbEntity* result = nullptr;
    ASSERT_EQ(CCalAlg_Common::UnitEntity(solids, result), 1);
    EXPECT_EQ(result, firstSolid);
    EXPECT_NEAR(Volume(result), 3e9, 10.0);
    EXPECT_EQ(solids, std::vector<AcDbEntity*>(4, nullptr));
    delete result;

    // Two overlapping sheets, then a solid: the sheets are fused (their
    // overlap counted once) and the solid kept beside them.
    auto square = [](double x) {
        const AcGePoint3dArray points{AcGePoint3d(x, 0, 5000), AcGePoint3d(x + 1000, 0, 5000),
                                      AcGePoint3d(x + 1000, 1000, 5000), AcGePoint3d(x, 1000, 5000)};
        return F()->CreateFaceBody(points, AcGeDoubleArray(4, 0.0), AcGeVector3d::kZAxis);
    };
    // Both forms have to come to the same body, so the list form's only entry is moved into united
    // and the checks are shared.
    for (bool resultForm : {false, true}) {
        SCOPED_TRACE(resultForm ? "result form" : "list form");
        std::vector<AcDbEntity*> mixed{square(0), square(500), Box(0, 0, 0, 1000, 1000, 1000)};
        AcDbEntity* united = nullptr;
        if (resultForm) {
            ASSERT_EQ(CCalAlg_Common::UnitEntity(mixed, united), 1);
        } else {
            ASSERT_EQ(CCalAlg_Common::UnitEntity(mixed, 6), 1);
            ASSERT_EQ(mixed.size(), 1u);
            united = std::exchange(mixed[0], nullptr);
        }
        EXPECT_NEAR(Volume(united), 1e9, 10.0);
        // The sheets cover x from 0 to 1500, 1.5e6 a side and 3e6 for both. With the cube's 6e6
        // that makes 9e6; sheets kept apart would give 1e7.
        EXPECT_NEAR(Area(united), 2 * 1.5e6 + 6e6, 10.0);  // a sheet's both sides
        delete united;
        Free(mixed);
    }
}

// The divisors are 1e9 for m3, 1e6 for m2 and 1e3 for m. Other units return the value unchanged,
// and the case of the letters matters: M3 is not m3.
TEST(UnionPasses, ConvertUnitIsExact)
{
    struct Case {
        const char* unit;
        double result;
    } cases[] = {{"m3", 2.5}, {"m2", 2500.0}, {"m", 2.5e6}, {"M3", 2.5e9}, {"", 2.5e9}, {"t", 2.5e9}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CCalAlg_Common::ConvertUnit(2.5e9, c.unit), c.result) << c.unit;
}

// The cutters are united in passes first: 40, 20, 10, 5, 3, 2. The two that remain are subtracted
// from each slab and used up on the last one, so the caller gets back a list of two null slots and
// owns no cutter any more.
TEST(SubtractCutters, FortyCuttersUniteIntoTwoConsumedByTheLastSolid)
{
    // Two 4000 x 2000 x 120 slabs, 20 columns of 200 x 200 through each.
    std::vector<AcDbEntity*> slabs{Box(0, 0, 0, 4000, 2000, 120), Box(5000, 0, 0, 4000, 2000, 120)};
    std::vector<AcDbEntity*> cutters;
    // Ten columns in each of two rows. They stand clear of each other and of the slab's edges and
    // pass through its whole thickness, so each takes exactly 200 * 200 * 120.
    for (int slab = 0; slab < 2; ++slab)
        for (int i = 0; i < 20; ++i)
            cutters.push_back(Box(slab * 5000.0 + 100 + (i % 10) * 380.0, 300 + (i / 10) * 1000.0, -500, 200, 200, 1500));
    const int before = CEntityFactory::GetEntNum();
    ASSERT_EQ(CCalAlg_Common::SubtractSolids(slabs, cutters), 1);
    EXPECT_EQ(cutters, std::vector<AcDbEntity*>(2, nullptr));
    // Uniting consumes 38 of the cutters and the last slab the other 2, while both slabs remain.
    EXPECT_EQ(CEntityFactory::GetEntNum(), before - 40);
    EXPECT_NEAR(TotalVolume(slabs), 2 * 4000.0 * 2000 * 120 - 40 * 4e4 * 120, 10.0);
    EXPECT_NEAR(Volume(slabs[0]), Volume(slabs[1]), 10.0);
    Free(slabs);

    // A solid that a cutter takes whole is left null in its slot.
    std::vector<AcDbEntity*> inside{Box(10, 10, 10, 50, 50, 50), Box(500, 0, 0, 100, 100, 100)};
    // The first cutter encloses the 50 cube. The second starts at x = 550 and takes half of the
    // box from 500 to 600, leaving 5e5. The two are united into one, hence a single null slot.
    std::vector<AcDbEntity*> big{Box(0, 0, 0, 100, 100, 100), Box(550, 0, 0, 100, 100, 100)};
    ASSERT_EQ(CCalAlg_Common::SubtractSolids(inside, big), 1);
    EXPECT_EQ(inside[0], nullptr);
    EXPECT_NEAR(Volume(inside[1]), 5e5, 1e-3);
    EXPECT_EQ(big, std::vector<AcDbEntity*>(1, nullptr));
    Free(inside);

    // With no solid the cutters are only united, and stay the caller's.
    std::vector<AcDbEntity*> none, few;
    for (int i = 0; i < 5; ++i) few.push_back(Box(i * 500.0, 0, 0, 200, 200, 200));
    ASSERT_EQ(CCalAlg_Common::SubtractSolids(none, few), 1);
    ASSERT_EQ(few.size(), 1u);
    EXPECT_NEAR(Volume(few[0]), 5 * 8e6, 10.0);
    Free(few);
}

// Cutters apart over three slabs, the last reached by none, and two
// cutters overlapping each other: each slab loses what its own cutters
// take, once where they overlap, and the last slab consumes them all.
TEST(SubtractCutters, EachSolidLosesWhatItsOwnCuttersTake)
{
    std::vector<AcDbEntity*> slabs{Box(0, 0, 0, 1000, 1000, 100), Box(2000, 0, 0, 1000, 1000, 100),
                                   Box(4000, 0, 0, 1000, 1000, 100)};
    for (bool overlapping : {false, true}) {
        SCOPED_TRACE(overlapping ? "two cutters overlapping" : "all apart");
        std::vector<AcDbEntity*> solids;
        // Cuts are made on clones, so the second round starts from whole slabs and the originals
        // serve for comparison.
        for (AcDbEntity* s : slabs) solids.push_back(F()->clone(s));
        std::vector<AcDbEntity*> cutters;
        for (int i = 0; i < 8; ++i) cutters.push_back(Box(100 + (i % 4) * 200.0, 100 + (i / 4) * 600.0, -50, 100, 100, 200));
        cutters.push_back(Box(2100, 100, -50, 100, 100, 200));
        // At x = 2150 this cutter shares half its width with the one at 2100. Together they cover
        // 150 * 100 * 100 = 1.5e6 of the slab; when apart they take 2e6.
        cutters.push_back(Box(overlapping ? 2150 : 2500, 100, -50, 100, 100, 200));
        const int before = CEntityFactory::GetEntNum();
        ASSERT_EQ(CCalAlg_Common::SubtractSolids(solids, cutters), 1);
        EXPECT_EQ(cutters, std::vector<AcDbEntity*>(cutters.size(), nullptr));
        // All ten cutters are gone, including those that do not reach the last slab.
        EXPECT_EQ(CEntityFactory::GetEntNum(), before - 10);
        EXPECT_NEAR(Volume(solids[0]), 1e8 - 8 * 1e6, 1e-3);
        EXPECT_NEAR(Volume(solids[1]), 1e8 - (overlapping ? 1.5e6 : 2e6), 1e-3);
        EXPECT_NEAR(Volume(solids[2]), 1e8, 1e-3);
        // The slab that no cutter reaches keeps its area as well, so it gained no stray faces.
        EXPECT_NEAR(Area(solids[2]), Area(slabs[2]), 1e-3);
        Free(solids);
    }
    Free(slabs);
}

// A union or subtraction that fails throws by value, leaving every solid
// either alive in one slot or consumed and its slot null.
TEST(FailedBoolean, ThrowsAndLeavesNoSolidNamedTwice)
{
    // The line in the third slot has no volume to unite, so the pair of slots 2 and 3 is the one
    // that fails, after the pair of 0 and 1 has gone through.
    auto list = [] {
        return std::vector<AcDbEntity*>{Box(0, 0, 0, 10, 10, 10), Box(20, 0, 0, 10, 10, 10),
                                        new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
                                        Box(40, 0, 0, 10, 10, 10), Box(60, 0, 0, 10, 10, 10)};
    };
    for (bool resultForm : {false, true}) {
        SCOPED_TRACE(resultForm ? "result form" : "list form");
        std::vector<AcDbEntity*> solids = list();
        const std::vector<AcDbEntity*> given = solids;
        AcDbEntity* result = nullptr;
        ExpectBoolFailure([&] {
            if (resultForm)
                CCalAlg_Common::UnitEntity(solids, result);
            else
                CCalAlg_Common::UnitEntity(solids, 6);
        });
        // Slot 1 was taken into slot 0, which now holds 2000. The failed union consumed slot 3 but
        // left the line in slot 2, and slot 4 was not reached. The list is not shortened after a
        // failure, so what remains can be freed slot by slot.
        EXPECT_EQ(solids, (std::vector<AcDbEntity*>{given[0], nullptr, given[2], nullptr, given[4]}));
        EXPECT_EQ(result, nullptr);
        EXPECT_NEAR(Volume(solids[0]), 2000.0, 1e-6);
        Free(solids);
    }

    // The cutter covers a quarter of the box's plan, 50 * 50 * 100 = 2.5e5, so the first solid is
    // left with 7.5e5. The line comes last and makes the subtraction fail.
    std::vector<AcDbEntity*> solids{Box(0, 0, 0, 100, 100, 100),
                                    new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))};
    std::vector<AcDbEntity*> cutters{Box(50, 50, -10, 100, 100, 200)};
    ExpectBoolFailure([&] { CCalAlg_Common::SubtractSolids(solids, cutters); });
    EXPECT_NEAR(Volume(solids[0]), 7.5e5, 1e-3);  // cut before the failure, stays cut
    EXPECT_EQ(cutters[0], nullptr);               // the failed subtraction consumed it
    Free(solids);
}

// The slab view makes a prism and hands it to the cut, which must not lose it when the boolean
// throws.
TEST_F(SlabCutTest, AFailedCutThrowsAndConsumesThePrism)
{
    CCalEntity* column = Column(1);
    CCalEntity* slab = Slab(2, 1);
    Relate(column, {slab});
    auto bag = OwnBag();
    auto item = Item(kSlope, "1");
    AcDbEntity* notASolid = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // Counted after the line is created, so an equal count afterwards means that the prism was
    // freed and the line was not.
    const int before = CEntityFactory::GetEntNum();
    ExpectBoolFailure([&] { CCalAlg_Common::CutBySlopeBoard(column, notASolid, item.get(), bag.get()); });
    EXPECT_EQ(CEntityFactory::GetEntNum(), before);
    delete notASolid;
}

}  // namespace sfunion_test
