// Deduction and addition by rule, free-standing columns and the plain
// subtractions, on a 1000 mm cube with neighbours whose views hold fixed
// solids and a small rule description file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../QuantCore/tests/PlanBoxOp.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/ProjectCal.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfdeducttest {
namespace {

using sfvalues::Bag;

// The rules the cases use; 0 names the asking type.
const char* kRuleDesc =
    "[ZenJ]\r\n"
    "TYPE5=增加\r\nComType5=201\r\n"
    "TYPE6=增加自身\r\nComType6=0,201\r\n"
    "TYPE24=增加末\r\nComType24=201\r\n"
    "TYPE25=增加大\r\nComType25=201\r\n"
    "[KouJ]\r\n"
    "TYPE5=扣柱\r\nComType5=201\r\n"
    "TYPE6=扣同类\r\nComType6=0,0\r\n"
    "TYPE7=扣同类一次\r\nComType7=0\r\n"
    "TYPE14=扣柱\r\nComType14=201,101\r\nTYPE15=扣柱\r\nComType15=201\r\n"
    "TYPE16=扣柱\r\nComType16=201\r\nTYPE17=扣柱\r\nComType17=201\r\n"
    "TYPE36=扣\r\nComType36=201\r\nTYPE41=扣\r\nComType41=201\r\n"
    "TYPE83=扣\r\nComType83=201\r\nTYPE84=扣\r\nComType84=201\r\n"
    "TYPE85=扣\r\nComType85=201\r\nTYPE87=扣\r\nComType87=201\r\n";

// Path under DataHome(); SetUp swaps the file's content for kRuleDesc and TearDown puts the saved
// text back.
const char* kRuleFile = "计算默认规则/RuleDesc.ini";

using sftest::Box;
using sftest::Volume;

// The column view whose deduction solid is a fixed box.
class FixedPoleView : public CModelViewPole {
public:
    // Takes ownership of the solid. It serves as a template and is freed by the destructor.
    explicit FixedPoleView(AcDbEntity* solid) : m_solid(solid) {}
    ~FixedPoleView() override { delete m_solid; }

protected:
    AcDbEntity* CreatePoleSubtractSolid() override
    {
        // The base view keeps and later frees what this returns, so it gets a clone. Handing out
        // m_solid itself would leave two owners for one body.
        AcDbEntity* solid = CEntityFactory::Instance()->clone(m_solid);
        // Starts invisible so that a case can tell whether the deduction turned this solid
        // visible.
        solid->setVisibility(AcDb::kInvisible, true);
        return solid;
    }

private:
    AcDbEntity* m_solid;
};

// Holds the measured entity, its 1000 mm cube and the neighbours. Cases add neighbours with Add
// and pass m_self and m_solid to the rule calls. Tables that loop over cases reuse m_self but make
// a fresh cube each time, because a deduction cuts the solid in place.
class DeductionTest : public sfvalues::ValuesTest {
protected:
    // The old rule text is read before the file is overwritten, and the rule manager is released
    // after the writing, so rules loaded earlier cannot answer for the new ones. The measured
    // entity has to be the first one added, since Add relates everything to the front of
    // m_entities.
    void SetUp() override
    {
        ValuesTest::SetUp();
        const auto path = qntest::DataHome() / kRuleFile;
        m_savedRules = qntest::ReadFile(path);
        qntest::WriteFile(path, kRuleDesc);
        CRuleDesc_Manager::Release();
        CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &m_outlines);
        m_self = Add(401, {}, new CModelView());
        m_solid = Box(0, 0, 0, 1000, 1000, 1000);
        // Plan outline as min x, min y, max x, max y, keyed by entity id; here it is the cube's
        // footprint.
        m_outlines.boxes[m_self->GetAcdbID()] = {0, 0, 1000, 1000};
    }
    // Undoes the state shared beyond this fixture: the registered operation object is a member and
    // must not stay registered after it, the rule manager must drop these rules, and the rule file
    // gets its former text back.
    void TearDown() override
    {
        delete m_solid;
        m_entities.clear();
        CRegistOpSingle::DeleteAllInstance();
        CRuleDesc_Manager::Release();
        qntest::WriteFile(qntest::DataHome() / kRuleFile, m_savedRules);
        ValuesTest::TearDown();
    }

    // A neighbour of the type holding `solids` in its view (made invisible
    // to show what a deduction makes visible), related to the measured
    // entity; the first one made is the measured entity itself.
    CCalEntity* Add(int type, const Bag& props, CModelView* view, std::vector<AcDbEntity*> solids = {})
    {
        auto e = Entity(type, props);
        // The id must be set before the entity enters the relation map, which uses it as key.
        e->SetAcdbID(AcDbObjectId().setFromOldId(++m_lastId));
        view->SetCalEntity(e.get());
        for (AcDbEntity* s : solids) {
            s->setVisibility(AcDb::kInvisible, true);
            view->AddSolid(s);
        }
        e->SetModelView(view);
        // Taken before the move below empties e; the entity itself stays where it is, so the
        // pointer remains good as long as m_entities holds it.
        CCalEntity* raw = e.get();
        m_entities.push_back(std::move(e));
        // Read after the push, so the first call finds its own entity at the front and relates it
        // to itself.
        CCalEntity* self = m_entities.front().get();
        self->GetRelEntityMap()->emplace(raw->GetAcdbID(), raw);
        return raw;
    }
    // For neighbours that need no special view kind. Rules that ask for a column's deduction solid
    // get nothing from such a plain view.
    CCalEntity* Add(int type, const Bag& props, std::vector<AcDbEntity*> solids)
    {
        return Add(type, props, new CModelView(), std::move(solids));
    }
    // The 200 x 200 column through the cube's middle, full height.
    static AcDbEntity* Embedded() { return Box(400, 400, 0, 200, 200, 1000); }

    // at() throws on a view without solids, so a wrong setup ends the case instead of reading past
    // the end.
    static AcDbEntity* First(CCalEntity* e) { return e->GetModelView()->GetSolidEntity().at(0); }
    static bool Visible(const AcDbEntity* s) { return s->visibility() == AcDb::kVisible; }

    PlanBoxOp m_outlines{{401, 201}};
    // Owns the entities, while the relation map holds bare pointers to them. Cutting this back to
    // one entity must therefore go with clearing the map.
    std::vector<std::unique_ptr<CCalEntity>> m_entities;
    CCalEntity* m_self = nullptr;
    // Owned by the fixture and cut in place by the rule calls, so later calls in a case see what
    // earlier ones left.
    AcDbEntity* m_solid = nullptr;
    std::string m_savedRules;
    std::int64_t m_lastId = 0;  // ids are never reused: overlap answers are cached per id
};

TEST_F(DeductionTest, EmbeddedNeighbourIsDeductedAndShown)
{
    CCalEntity* nb = Add(201, {}, {Embedded()});
    // Shares only the plane x = 1000 with the cube: no common volume, so it is neither deducted
    // nor shown.
    CCalEntity* touching = Add(201, {}, {Box(1000, 0, 0, 200, 200, 1000)});
    // Starting values other than zero show that the rule adds to its outputs instead of
    // overwriting them.
    double volume = 5.0, area = 7.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3005, volume, area), 1);
    EXPECT_NEAR(volume, 5.0 + 4e7, 1.0);
    // The area counts as before minus after: the cube goes from 6e6 to 6e6 - 8e4 + 8e5 = 6.72e6,
    // which gives -7.2e5.
    EXPECT_NEAR(area, 7.0 - 7.2e5, 1.0);  // the inner faces outweigh the cut-out top and bottom
    EXPECT_NEAR(Volume(m_solid), 9.6e8, 1.0);
    // The neighbour's own solid must come out whole, as other measurements may still need it.
    EXPECT_NEAR(Volume(First(nb)), 4e7, 1.0);
    EXPECT_EQ(nb->GetModelView()->GetShowMode(), 1);
    EXPECT_TRUE(Visible(First(nb)));
    EXPECT_EQ(touching->GetModelView()->GetShowMode(), 0);
    EXPECT_FALSE(Visible(First(touching)));
}

// Rules in turn on one solid, cut or moved by the caller between them: each
// adds what it took, whatever happened to the solid before it.
TEST_F(DeductionTest, RulesInTurnAddWhatEachTook)
{
    Add(201, {}, {Embedded()});
    double volume = 0.0, area = 0.0;
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3005, volume, area), 1);
    EXPECT_NEAR(volume, 4e7, 1.0);
    // Nothing left to take: the same rule again adds nothing.
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3005, volume, area), 1);
    EXPECT_NEAR(volume, 4e7, 1.0);
    // A corner cut away by the caller, and the solid moved up and back.
    AcDbEntity* corner = Box(0, 0, 0, 100, 100, 1000);
    // This cut takes 1e7 from the solid outside any rule, so a later rule must not count it as its
    // own.
    ASSERT_EQ(CEntityFactory::Instance()->booleanOper(CEntityFactory::kSubtract, m_solid, corner, 0), 1);
    m_solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 10)));
    m_solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -10)));
    Add(201, {}, {Box(800, 800, 0, 100, 100, 1000)});
    ASSERT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3005, volume, area), 1);
    // The third call adds the new 100 x 100 column only. The solid below has lost 2e7 beyond the
    // first column, because the caller's corner is missing too.
    EXPECT_NEAR(volume, 4e7 + 1e7, 1.0);
    EXPECT_NEAR(Volume(m_solid), 1e9 - 4e7 - 2 * 1e7, 1.0);
    // The first column gives 8e4 - 8e5 = -7.2e5 and the second 2e4 - 4e5 = -3.8e5, together
    // -1.1e6. The corner cut's own change of surface is left out.
    EXPECT_NEAR(area, (2 * 200.0 * 200 - 4 * 200.0 * 1000) + (2 * 100.0 * 100 - 4 * 100.0 * 1000), 1.0);
}

TEST_F(DeductionTest, ARefusedNeighbourGivesAnErrorLineAndTheOthersAreStillDeducted)
{
    // A prism on a bow-tie outline: its side faces cross each other.
    AcDbEntity* bad = sftest::CrossingPrism(0);
    // Stops here on a null prism, because Add would dereference it.
    ASSERT_NE(bad, nullptr);
    CCalEntity* crossing = Add(201, {}, {bad});
    CCalEntity* nb = Add(201, {}, {Embedded()});
    // The error list belongs to a singleton and outlives a test; lines left in it would upset the
    // count of one below.
    CProjectCal::Instance()->ClearErrorIogInfo();
    CProjectCal::Instance()->GetCalRunInfo().m_nCalItemID = 40101;
    double volume = 0.0, area = 0.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3005, volume, area), 1);
    EXPECT_NEAR(volume, 4e7, 1.0);
    EXPECT_NEAR(Volume(m_solid), 9.6e8, 1.0);
    EXPECT_EQ(nb->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(crossing->GetModelView()->GetShowMode(), 0);
    // A reference to the live list, so the checks after the second call read the new lines through
    // it.
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("构件ID:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("CalItemID:40101 AlgRuleID:3005"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    // The free-standing column deduction goes on past it the same way.
    CProjectCal::Instance()->ClearErrorIogInfo();
    // The column deduction takes no rule number as argument, so its error line gets the number
    // from the run info. The common deduction above reported the 3005 it was passed.
    CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID = 3016;
    // A fresh cube, since m_solid has already lost the column.
    std::vector<AcDbEntity*> solids{Box(0, 0, 0, 1000, 1000, 1000)};
    double length = 0.0;
    volume = area = 0.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_IndPole(m_self, solids, "m3", volume, area, length), 1);
    EXPECT_NEAR(volume, 4e7, 1.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AlgRuleID:3016"), std::string::npos) << lines[0];
    delete solids[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
    // The run info outlives this test as well, so both numbers go back to 0.
    CProjectCal::Instance()->GetCalRunInfo().m_nCalItemID = 0;
    CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID = 0;
}

// The return value tells the two cases apart: 0 when the rule has no description, 1 when it is
// described but no neighbour qualifies. Outputs and solid stay untouched in both, hence the exact
// comparisons.
TEST_F(DeductionTest, UndescribedRuleOrNoNeighbourChangesNothing)
{
    Add(201, {}, {Embedded()});
    double volume = 5.0, area = 7.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3099, volume, area), 0);
    EXPECT_EQ(CCalAlg_Common::AlgRuleADD_Common(m_self, m_solid, 401, 2099, volume, area), 0);
    // Rule 3084 lists columns, but this one's d_dArea is missing (0).
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, m_solid, 401, 3084, volume, area), 1);
    EXPECT_EQ(volume, 5.0);
    EXPECT_EQ(area, 7.0);
    EXPECT_NEAR(Volume(m_solid), 1e9, 1.0);
}

TEST_F(DeductionTest, NeighbourAreaAndOutlineFiltersByRule)
{
    // Each row gives one neighbour and whether the rule takes it. The limit of 3036 is strict:
    // 300000 fails and 300001 passes. 3015 looks at the plan overlap as well: with d_dArea 400000,
    // an overlap of 200 x 1000 is too little and 400 x 1000 is enough. 3005 asks for neither, so
    // it deducts even with both at 0.
    struct Case {
        int rule;
        double dArea;
        double outlineWidth;  // plan overlap with the cube: width x 1000
        bool deducted;
    } cases[] = {
        {3036, 300000, 1000, false}, {3036, 300001, 1000, true},   {3041, 300001, 1000, true},
        {3015, 400000, 200, false},  {3015, 400000, 400, true},    {3015, 300000, 1000, false},
        {3083, 1500000, 1000, true}, {3084, 900000, 1000, false},  {3085, 1000000, 1000, false},
        {3087, 1500000, 1000, true}, {3005, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " at " + std::to_string(c.dArea));
        // Drops the previous row's neighbour and keeps the measured entity. The map is cleared
        // next, before anything can follow its pointer to the destroyed neighbour.
        m_entities.resize(1);
        m_self->GetRelEntityMap()->clear();
        AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
        AcDbEntity* column = Embedded();
        // Displayed and deduction solid are equal in size but separate bodies, so the expected 4e7
        // holds whichever of the two a rule takes.
        CCalEntity* nb = Add(201, {{"d_dArea", CPropVariant(c.dArea)}},
                             new FixedPoleView(CEntityFactory::Instance()->clone(column)), {column});
        // Set after Add, which assigns the id. A width of 400 gives x from 600 to 1600, which
        // overlaps the cube's footprint from 600 to 1000.
        m_outlines.boxes[nb->GetAcdbID()] = {1000 - c.outlineWidth, 0, 2000 - c.outlineWidth, 1000};
        double volume = 0.0, area = 0.0;
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, solid, 401, c.rule, volume, area), 1);
        EXPECT_NEAR(volume, c.deducted ? 4e7 : 0.0, 1.0);
        EXPECT_EQ(nb->GetModelView()->GetShowMode(), c.deducted ? 1 : 0);
        delete solid;
    }
}

TEST_F(DeductionTest, ColumnRulesTakeTheDeductionSolidOnly)
{
    // Displayed 400 x 400, deducted 200 x 200; a view of another kind under
    // these rules gives nothing.
    for (int rule : {3014, 3015, 3016, 3017, 3087}) {
        SCOPED_TRACE(rule);
        m_entities.resize(1);
        m_self->GetRelEntityMap()->clear();
        AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
        // Large enough to pass the area limits of the rules in this loop, so that the choice of
        // solid alone decides the result.
        const Bag big{{"d_dArea", CPropVariant(1.6e6)}};
        CCalEntity* pole = Add(201, big, new FixedPoleView(Embedded()), {Box(300, 300, 0, 400, 400, 1000)});
        m_outlines.boxes[pole->GetAcdbID()] = {0, 0, 1000, 1000};
        Add(201, big, {Box(0, 0, 0, 100, 100, 1000)});
        double volume = 0.0, area = 0.0;
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, solid, 401, rule, volume, area), 1);
        // Taking the displayed column would give 1.6e8, and taking the plain view's solid as well
        // would add 1e7.
        EXPECT_NEAR(volume, 4e7, 1.0);
        EXPECT_FALSE(Visible(First(pole)));
        // The view returns the solid it kept, the same one the deduction used. A newly built one
        // would still be invisible.
        EXPECT_TRUE(Visible(static_cast<CModelViewPole*>(pole->GetModelView())->GetPoleSubtractSolid()));
        delete solid;
    }
}

TEST_F(DeductionTest, OwnTypeDeductsOthersButNeverTheEntityItself)
{
    // The measured entity relates to itself and its view holds the cube.
    m_self->GetRelEntityMap()->emplace(m_self->GetAcdbID(), m_self);
    // Fills the same space as the measured solid: if the entity were deducted from itself, all of
    // the 1e9 would go.
    m_self->GetModelView()->AddSolid(Box(0, 0, 0, 1000, 1000, 1000));
    Add(401, {}, {Embedded()});
    struct Case {
        int rule;
        double removed;  // listed twice: the other slab deducts; once: no type is left
    } cases[] = {{3006, 4e7}, {3007, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
        double volume = 0.0, area = 0.0;
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, solid, 401, c.rule, volume, area), 1);
        EXPECT_NEAR(volume, c.removed, 1.0);
        EXPECT_NEAR(Volume(solid), 1e9 - c.removed, 1.0);
        delete solid;
    }
    std::vector<int> types{401};
    // The plain subtraction is given the own type directly, and the measured entity is still
    // passed over.
    EXPECT_EQ(CCalAlg_Common::Subtract_Common(m_solid, types, m_self), 1);
    EXPECT_NEAR(Volume(m_solid), 9.6e8, 1.0);
    // The addition keeps the own type in its list and still passes over itself.
    AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
    Add(201, {}, {Box(0, 0, 0, 100, 100, 1000)});
    double volume = 0.0, area = 0.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleADD_Common(m_self, solid, 401, 2006, volume, area), 1);
    // Both the other 401 entity's column (4e7) and the 201 corner (1e7) are cut, leaving 9.5e8.
    // Had the entity cut itself, nothing would be left.
    EXPECT_NEAR(volume, 1e9 - 4e7 - 1e7, 1.0);
    delete solid;
}

TEST_F(DeductionTest, BooleanToleranceComesFromTheCaller)
{
    // A neighbour reaching 0.5 into the cube.
    Add(201, {}, {Box(999.5, 0, 0, 200, 1000, 1000)});
    // The overlap is 0.5 x 1000 x 1000 = 5e5. At a tolerance of 0.01 it is taken; at 1.0 the depth
    // of 0.5 is within tolerance and counts as mere touching.
    struct Case {
        double tol, removed;
    } cases[] = {{0.01, 5e5}, {1.0, 0.0}};
    for (const Case& c : cases) {
        AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
        double volume = 0.0, area = 0.0;
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, solid, 401, 3005, c.tol, volume, area), 1);
        EXPECT_NEAR(volume, c.removed, 1.0) << c.tol;
        delete solid;
    }
}

TEST_F(DeductionTest, AdditionSetsTheVolumeAndAddsTheNeighboursWholeArea)
{
    CCalEntity* nb = Add(201, {}, {Embedded()});
    double volume = 123.0, area = 10.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleADD_Common(m_self, m_solid, 401, 2005, volume, area), 1);
    // The 123 is replaced by what remains of the cube, whereas the area is added to the 10 already
    // there.
    EXPECT_NEAR(volume, 9.6e8, 1.0);
    // 8.8e5 is the column's whole surface, 2 x 4e4 + 4 x 2e5, and 7.2e5 is what the cube's surface
    // gains by the cut.
    EXPECT_NEAR(area, 10.0 + 8.8e5 + 7.2e5, 1.0);
    EXPECT_EQ(nb->GetModelView()->GetShowMode(), 0);
    EXPECT_NEAR(Volume(First(nb)), 4e7, 1.0);
}

TEST_F(DeductionTest, AdditionRuleVariants)
{
    // Compare the view without solids with the neighbour that is too small: the first still
    // qualifies, so the volume is set to the uncut 1e9, while the second leaves the volume at its
    // starting 1.
    struct Case {
        int rule;
        double dArea;
        int solids;  // how many the neighbour's view holds
        double volume, area;  // outputs from 1 and 2
    } cases[] = {
        // The corner column: area 4.2e5; its cut loses 2e4 of the cube's surface.
        {2024, 0, 2, 1e9 - 1e7, 2 + 4.2e5 - 2e4},  // the last solid only
        {2024, 0, 0, 1e9, 2},                      // a view without solids cuts nothing
        {2005, 0, 2, 1e9 - 5e7, 2 + 8.8e5 + 7.2e5 + 4.2e5 - 2e4},
        {2025, 1000000, 1, 1, 2},                     // too small: no neighbour
        {2025, 1000001, 1, 9.6e8, 2 + 1.6e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        m_entities.resize(1);
        m_self->GetRelEntityMap()->clear();
        std::vector<AcDbEntity*> solids;
        // The order matters to rule 2024: with two solids the corner column comes last and is the
        // one it takes.
        if (c.solids > 0) solids.push_back(Embedded());
        if (c.solids > 1) solids.push_back(Box(0, 0, 0, 100, 100, 1000));
        Add(201, {{"d_dArea", CPropVariant(c.dArea)}}, solids);
        AcDbEntity* solid = Box(0, 0, 0, 1000, 1000, 1000);
        double volume = 1.0, area = 2.0;
        EXPECT_EQ(CCalAlg_Common::AlgRuleADD_Common(m_self, solid, 401, c.rule, volume, area), 1);
        EXPECT_NEAR(volume, c.volume, 1.0);
        EXPECT_NEAR(area, c.area, 1.0);
        delete solid;
    }
}

TEST_F(DeductionTest, FreeColumnsOnlyAreDeducted)
{
    // The column spans x from 300 to 500, so a wall from 450 cuts 50 into it and a wall from 500
    // shares just a face.
    struct Case {
        const char* what;
        double wallX;  // the 240-wide wall of type 305 starts here; 0: no wall
        bool deducted;
    } cases[] = {
        {"overlaps the wall by 50", 450, false},
        {"stands alone", 0, true},
        {"only touches the wall", 500, true},  // touching is no interference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_entities.resize(1);
        m_self->GetRelEntityMap()->clear();
        CCalEntity* column = Add(201, {}, {Box(300, 300, 0, 200, 200, 1000)});
        CCalEntity* wall = c.wallX > 0 ? Add(305, {}, {Box(c.wallX, -2000, 0, 240, 5000, 1000)}) : nullptr;
        // The second solid sits on top of the cube and meets the column only at z = 1000, so its
        // 1e8 must stay whole while the first is cut.
        std::vector<AcDbEntity*> solids{Box(0, 0, 0, 1000, 1000, 1000), Box(0, 0, 1000, 1000, 1000, 100)};
        double volume = 1.0, area = 2.0, length = 3.0;
        EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_IndPole(m_self, solids, "m3", volume, area, length), 1);
        EXPECT_NEAR(volume, 1.0 + (c.deducted ? 4e7 : 0.0), 1.0);
        EXPECT_NEAR(area, 2.0 - (c.deducted ? 7.2e5 : 0.0), 1.0);
        EXPECT_EQ(length, 3.0);
        EXPECT_EQ(column->GetModelView()->GetShowMode(), c.deducted ? 1 : 0);
        EXPECT_EQ(Visible(First(column)), c.deducted);
        // Column and wall are both checked for full volume: testing them for interference must not
        // cut either.
        EXPECT_NEAR(Volume(First(column)), 4e7, 1.0);
        if (wall) {
            EXPECT_NEAR(Volume(First(wall)), 240 * 5000 * 1000.0, 1.0);
        }
        EXPECT_NEAR(Volume(solids[1]), 1e8, 1.0);
        for (AcDbEntity* s : solids) delete s;
    }
    // An empty list still returns 1 and leaves the outputs alone.
    std::vector<AcDbEntity*> none;
    double volume = 1.0, area = 2.0, length = 3.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_IndPole(m_self, none, "m3", volume, area, length), 1);
    EXPECT_EQ(volume, 1.0);
}

// Two calls with the same effect but a different argument order. The second works on the solid the
// first has cut: 9.6e8 less the 1e7 corner is 9.5e8. Type 999 matches no related entity and is
// passed over.
TEST_F(DeductionTest, PlainSubtractionTakesTheListedTypes)
{
    Add(201, {}, {Embedded()});
    Add(302, {}, {Box(0, 0, 0, 100, 100, 1000)});
    std::vector<int> types{201};
    EXPECT_EQ(CCalAlg_Common::ModelViewSubtract_Common(m_self, m_solid, types), 1);
    EXPECT_NEAR(Volume(m_solid), 9.6e8, 1.0);
    types = {302, 999};
    EXPECT_EQ(CCalAlg_Common::Subtract_Common(m_solid, types, m_self), 1);
    EXPECT_NEAR(Volume(m_solid), 9.5e8, 1.0);
}

// A null solid, a null entity and a list holding a null all return 1, the same as a run that found
// nothing. The embedded neighbour is there so that a call which went ahead would show in the
// numbers.
TEST_F(DeductionTest, NullSolidOrEntityLeavesOutputsAsTheyWere)
{
    Add(201, {}, {Embedded()});
    AcDbEntity* none = nullptr;
    std::vector<int> types{201};
    double volume = 5.0, area = 7.0, length = 0.0;
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(m_self, none, 401, 3005, volume, area), 1);
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_Common(nullptr, m_solid, 401, 3005, volume, area), 1);
    EXPECT_EQ(CCalAlg_Common::Subtract_Common(none, types, m_self), 1);
    EXPECT_EQ(CCalAlg_Common::ModelViewSubtract_Common(nullptr, m_solid, types), 1);
    std::vector<AcDbEntity*> nulls{nullptr};
    EXPECT_EQ(CCalAlg_Common::AlgRuleSubtract_IndPole(m_self, nulls, "m3", volume, area, length), 1);
    EXPECT_EQ(volume, 5.0);
    EXPECT_EQ(area, 7.0);
    EXPECT_EQ(none, nullptr);
    EXPECT_NEAR(Volume(m_solid), 1e9, 1.0);
}

// Views that count how often they build their kept solid.
struct CountingPole : CModelViewPole {
    int built = 0;
    // The comma counts the call first and then returns the new box. Each build gives another body,
    // so comparing pointers tells a kept solid from a rebuilt one.
    AcDbEntity* CreatePoleSubtractSolid() override { return ++built, Box(0, 0, 0, 10, 10, 10); }
};
struct CountingDrain : CModelViewDrain {
    int built = 0;
    AcDbEntity* CreateDrainBodySolid() override { return ++built, Box(0, 0, 0, 10, 10, 10); }
};

TEST(DeductionViews, KeptSolidsAreBuiltOncePerModeAndFreedWithTheSolids)
{
    CountingPole pole;
    AcDbEntity* calc = pole.GetPoleSubtractSolid();
    EXPECT_EQ(pole.GetPoleSubtractSolid(), calc);
    {
        // The mode holds until the end of the block. Asking under it builds a second solid beside
        // the first, so calc is still alive and the pointers must differ.
        CEntityCreateModeCtl display(1);
        EXPECT_NE(pole.GetPoleSubtractSolid(), calc);
    }
    EXPECT_EQ(pole.built, 2);
    // Frees the kept solids, so calc must not be used from here on. The next request builds anew,
    // for the one mode asked.
    pole.ReleaseSolids();
    pole.GetPoleSubtractSolid();
    EXPECT_EQ(pole.built, 3);

    CountingDrain drain;
    AcDbEntity* body = drain.GetDrainBodySolid();
    EXPECT_EQ(drain.GetDrainBodySolid(), body);
    EXPECT_EQ(drain.built, 1);
    // The plain view classes build no such solid and answer null, which callers have to expect.
    EXPECT_EQ(CModelViewDrain().GetDrainBodySolid(), nullptr);
    EXPECT_EQ(CModelViewPole().GetPoleSubtractSolid(), nullptr);
}

}  // namespace
}  // namespace sfdeducttest
