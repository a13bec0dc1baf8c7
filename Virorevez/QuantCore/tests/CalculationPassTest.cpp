// The calculation pass of one floor: what is calculated and in which order,
// the stop request, the memory limit, the summing and the union clean-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDb3dSolid.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbLine.h"
#include "Host/KernelBreak.h"
#include "PartOps/QnConfig.h"
#include "PanelCore/Waitbox_Control.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/ResultTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCoreTestRules.h"
#include "ToolChest/MemoryCacheManager.h"
#include "ToolChest/QNError.h"
#include "ToolChest/QnMfcFun.h"
#include "ViewsFixture.h"

namespace {

using qctest::FixedRule;

// Records the component id of each entity it is run for; optionally asks the
// run to stop (as the progress window does) while it runs.
class RecordingRule : public CCalAlgRule {
public:
    // The log is kept by reference and may be shared by several rules, which is how a test gets
    // one order across them. It must outlive the rule.
    RecordingRule(std::vector<int>& log, bool requestStop = false) : m_log(log), m_stop(requestStop) {}
    int DoCal(CCalEntity* entity, CCalItem*, int) override
    {
        m_log.push_back(entity->GetComID());
        // The request goes through the channel file that the progress window reads. It interrupts
        // nothing by itself: this entity is still calculated to its end, and the pass stops when
        // it next looks.
        if (m_stop)
            QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
        SetVolume(1e9);
        return 1;
    }

private:
    std::vector<int>& m_log;
    bool m_stop;
};

// Counts the solid releases the memory control asks for.
class CountingView : public CModelView {
public:
    // Only counts and leaves the base version out, whereas ReleaseSolids() below also does the
    // real release, so that a test can check that the view has become empty.
    void ClearModelViewTrash() override { ++trash; }
    void ReleaseSolids() override
    {
        ++releases;
        CModelView::ReleaseSolids();
    }
    int trash = 0;
    int releases = 0;
};

// Makes the inherited member callable from a test, which then runs it on an object of its own
// instead of the shared instance.
class PassProbe : public CProjectCal {
public:
    using CProjectCal::TryClearCalEntityTrash;
};

// Builds entities by hand and passes them straight to the floor pass. The fixture owns them and
// the pass gets plain pointers, so entities can be examined after the run.
class CalculationPassTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        OpenFreshProject();
        CProjectCal::Instance()->ClearErrorIogInfo();
    }
    void TearDown() override
    {
        // Releasing the memory manager drops a limit set by a test, even one that ended early. The
        // entities go next, while the project and drawing of the base fixture are still there.
        CQNMemoryCacheManager::Release();
        owned.clear();
        ViewsTest::TearDown();
    }

    int Component(int type, const std::string& name)
    {
        int id = -1;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, -1000, id), 1);
        return id;
    }
    // An initialised entity of the component with one item ("1") run by
    // `rule`, drawn as a line of its own.
    CCalEntity* Entity(int type, int comId, CCalAlgRule* rule, int isHost = -1, bool initialised = true)
    {
        // With isHost at -1 the ISHOST property is left out entirely, which is not the same as 0,
        // an entity hosted elsewhere. The property bag and the item are handed over to the entity.
        // The rule is only lent: tests pass local objects that many entities share.
        owned.push_back(std::make_unique<CCalEntity>());
        CCalEntity* e = owned.back().get();
        e->SetComType(type);
        e->SetComID(comId);
        e->SetFloorID(1);
        auto* bag = new CComProp();
        if (isHost >= 0)
            bag->GetProps()->AddValue("ISHOST", CPropVariant(isHost));
        e->SetComProp(bag);
        // A line for each entity gives each its own object id and handle, which the progress text
        // and the safe mode trace are checked against.
        e->SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0))));
        auto* item = new CCalItem();
        // This is the id of the bill line the item belongs to; BillLine() inserts its line under
        // id 1 to match.
        item->SetItemRuleID("1");
        item->SetItemName("体积");
        item->SetUnit("m3");
        item->SetSpecCalInfo(0, 1.0);
        item->AddCalAlgRule(rule, 1001);
        e->AddCalItem(item);
        if (initialised)
            e->SetFinishInit();
        return e;
    }
    // The floor number 1 is the one Entity() sets. Without a progress window there is nobody to
    // ask for a stop, so such a pass ends early only for other reasons.
    int RunPass(std::vector<CCalEntity*>& order, std::vector<unsigned> types = {302},
                CWaitbox_Control* progress = nullptr)
    {
        return CProjectCal::Instance()->impCal(progress, 1, types, order);
    }
    // -1 stands for a table that could not be read, so that a failed read is not taken for an
    // empty result.
    static int ResultRows()
    {
        std::unique_ptr<CSQLDataSet> rows(CAccessProject_ResultTable().GetAllDataSet());
        return rows ? rows->GetRowCount() : -1;
    }
    // Summing writes rows for components that have a bill line. Without this call a pass can
    // calculate everything and still leave the Result table empty.
    void BillLine(int comId)
    {
        Sql("INSERT INTO QDDE (id, comid, RowType, DEID, DEName, Unit, Formulas, NodeID, RationRow) "
            "VALUES (1, ?, 4, 'D1', '名', 'm3', 'A', '', 0)",
            {std::to_string(comId)});
    }

    std::vector<std::unique_ptr<CCalEntity>> owned;
};

TEST_F(CalculationPassTest, CalculatesChosenInitialisedEntitiesInListOrderAndSums)
{
    const int wall = Component(302, "Q1");
    const int column = Component(201, "KZ1");
    const int beam = Component(101, "L1");
    // The project knows this component as type 201, while the entity made from it below claims
    // 302.
    const int retyped = Component(201, "Q2");
    // Only the wall gets a line, so the beam is calculated but adds no row. The four rows expected
    // at the end come from first, calculating, done and last.
    BillLine(wall);
    std::vector<int> calculated;
    RecordingRule rule(calculated);

    CCalEntity* first = Entity(302, wall, &rule);
    CCalEntity* calculating = Entity(302, wall, &rule);
    calculating->SetCalIngMode();
    CCalEntity* setAside = Entity(302, wall, &rule);
    setAside->SetCalEntityNoUse();
    CCalEntity* fresh = Entity(302, wall, &rule, -1, false);
    CCalEntity* done = Entity(302, wall, &rule);
    // Already finished before the pass: it is not calculated again and so is missing from the log,
    // yet its results are summed with the others.
    done->SetFinishCal(0);
    // Hosted on another floor: skipped, except for beams.
    CCalEntity* guest = Entity(302, wall, &rule, 0);
    CCalEntity* guestBeam = Entity(101, beam, &rule, 0);
    CCalEntity* unchosen = Entity(201, column, &rule);
    // The project's type decides, not the entity's.
    CCalEntity* stale = Entity(302, retyped, &rule);
    CCalEntity* last = Entity(302, wall, &rule);
    std::vector<CCalEntity*> order{first, calculating, setAside, fresh, done, guest, guestBeam, unchosen, stale, last};
    ASSERT_EQ(RunPass(order, {302, 101}), 1);

    // An entity already calculating runs only its deduction rules, so the
    // base rule records the other three.
    EXPECT_EQ(calculated, (std::vector<int>{wall, beam, wall}));
    // The state is 3 once an entity is calculated, 1 while it is only initialised, and -1 when it
    // is set aside. Skipped entities must keep the state they came with.
    for (CCalEntity* e : {first, calculating, guestBeam, last})
        EXPECT_EQ(e->GetCalEntityMode(), 3);
    EXPECT_EQ(setAside->GetCalEntityMode(), -1);
    for (CCalEntity* e : {guest, unchosen, stale})
        EXPECT_EQ(e->GetCalEntityMode(), 1);
    // The summing ran: one bill row per finished wall.
    EXPECT_EQ(ResultRows(), 4);
}

TEST_F(CalculationPassTest, StopRequestIsNoticedBeforePositions0_10_20)
{
    const int wall = Component(302, "Q1");
    BillLine(wall);
    struct Case {
        int stopAt;  // the entity whose calculation asks to stop; -1 before the pass
        std::size_t calculated;
        int result;
    };
    // The pass looks at the request before positions 0, 10 and 20. Asked at 3 or 9, it stops
    // before 10 with ten entities done. Asked at 10, the look for that position is already over,
    // so it runs on to 20. Asked at 22, no look is left: all 25 are calculated and the pass
    // succeeds.
    const Case cases[] = {{-1, 0, 0}, {3, 10, 0}, {9, 10, 0}, {10, 20, 0}, {15, 20, 0}, {22, 25, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        // The cases share one project, so rows of an earlier case would otherwise be counted in
        // this one.
        Sql("DELETE FROM Result");
        std::vector<int> calculated;
        RecordingRule plain(calculated), stopping(calculated, true);
        std::vector<CCalEntity*> order;
        for (int i = 0; i < 25; ++i)
            order.push_back(Entity(302, wall, i == c.stopAt ? &stopping : &plain));
        // Each case has its own window, since the case before may have left a request behind. The
        // early request of the first case is written after the window is made and before the pass
        // starts.
        CWaitbox_Control progress;
        if (c.stopAt < 0)
            QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
        EXPECT_EQ(RunPass(order, {302}, &progress), c.result);
        EXPECT_EQ(calculated.size(), c.calculated);
        // A stopped pass writes no results.
        EXPECT_EQ(ResultRows(), c.result ? 25 : 0);
        // Only a completed pass has reported its last entity. The position in the text counts from
        // 0, so the last of 25 reads 24/25.
        if (c.result) {
            std::string msg;
            QnMfc::Fun::ReadIniFileInfo("Process", "Msg", msg, CWaitbox_Control::GetChannelFile());
            const std::string text = "层(24/25) 构件类型:302 Handle:" + order.back()->GetAcdbID().handle().text() + "|";
            EXPECT_NE(msg.find(text), std::string::npos) << msg;
            EXPECT_EQ(msg.substr(msg.size() - 2), "|1") << msg;
        }
    }
}

// A stop that ends a kernel cut ends the pass with it, also after the last
// look at the stop request: the entities after it would get no cut at all,
// and the floor's rows would be written without them.
TEST_F(CalculationPassTest, AStopThatEndsAKernelCutEndsThePass)
{
    const int wall = Component(302, "Q1");
    BillLine(wall);
    std::vector<int> calculated;
    RecordingRule plain(calculated);
    // Shares the log with the plain rule, so the count below includes the entity whose cut was
    // ended.
    qctest::StoppedCutRule cutting(&calculated);
    std::vector<CCalEntity*> order;
    // Position 22 lies after the last look at the stop request, before 20. Only the ended cut can
    // tell the pass to stop here; compare the case {22, 25, 1} of the test above, where the pass
    // runs to its end.
    for (int i = 0; i < 25; ++i)
        order.push_back(Entity(302, wall, i == 22 ? static_cast<CCalAlgRule*>(&cutting) : &plain));
    CWaitbox_Control progress;
    // The callback holds a reference to progress, so the scope is declared after it and is
    // destroyed first.
    kernelbreak::Scope stop([&progress] { return progress.CheckNeedStop() != 0; });
    EXPECT_EQ(RunPass(order, {302}, &progress), 0);
    // Positions 0 to 22 were run, and the two entities after the ended cut were not.
    EXPECT_EQ(calculated.size(), 23u);
    EXPECT_EQ(ResultRows(), 0);
}

TEST_F(CalculationPassTest, FullMemoryReleasesTheStoreSolidsAndEndsThePass)
{
    const int wall = Component(302, "Q1");
    BillLine(wall);
    // This entity sits in the manager's store and not in the list of the pass. It shows that the
    // release reaches all stored solids and not just those being calculated.
    auto* stored = new CCalEntity();
    stored->SetComType(302);
    stored->SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    auto* view = new CountingView();
    view->AddSolid(new AcDb3dSolid());
    stored->SetModelView(view);
    ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(stored, 302), 1);
    std::vector<std::string> reports;
    // Keeps only messages with code 10, so other log output of the pass does not disturb the count
    // of one report.
    QNERROR::SetLogSink([&](const std::string& text, int code) {
        if (code == 10)
            reports.push_back(text);
    });
    // No machine has this much memory available, so every check finds the memory full.
    CQNMemoryCacheManager::Instance()->SetMinimumAvailable(UINT64_MAX);

    std::vector<int> calculated;
    RecordingRule rule(calculated);
    std::vector<CCalEntity*> order{Entity(302, wall, &rule), Entity(302, wall, &rule), Entity(302, wall, &rule)};
    const int result = RunPass(order);
    // The sink refers to the local vector above and must be taken out before that goes out of
    // scope. It is done before the first ASSERT, which could leave the test early.
    QNERROR::SetLogSink({});

    EXPECT_EQ(result, 0);
    // Memory is checked after the entity at position 0.
    EXPECT_EQ(calculated.size(), 1u);
    EXPECT_EQ(ResultRows(), 0);
    EXPECT_EQ(view->releases, 1);
    EXPECT_EQ(view->IsGenViewCreate(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("内存释放开始! 释放前实体个数:", 0), 0u) << reports[0];
    EXPECT_NE(Log().find("内存已满，此功能被强行终止，请关闭软件再进行尝试!"), std::string::npos) << Log();

    // With room again nothing is released.
    CQNMemoryCacheManager::Instance()->SetMinimumAvailable(0);
    // Any amount of memory meets a minimum of 0, so the check reports room, and the release count
    // stays at the 1 from the pass.
    EXPECT_EQ(CProjectCal::Instance()->CheckMemoryCache(), 1);
    EXPECT_EQ(view->releases, 1);
}

TEST_F(CalculationPassTest, FailedItemStopsTheEntitysLaterItems)
{
    const int wall = Component(302, "Q1");
    FixedRule good(1e9, 0, 0), bad(1e9, 0, 0), after(1e9, 0, 0);
    // The second of three items throws while it is calculated; the counters of the three rules
    // show how far the entity got.
    bad.throwProp = true;
    CCalEntity* e = Entity(302, wall, &good);
    for (FixedRule* rule : {&bad, &after}) {
        auto* item = new CCalItem();
        item->SetItemRuleID("2");
        item->AddCalAlgRule(rule, 1001);
        e->AddCalItem(item);
    }
    EXPECT_EQ(CProjectCal::Instance()->Project_CalCalEntity(e, 1), 0);
    EXPECT_EQ(good.runs, 1);
    EXPECT_EQ(bad.runs, 1);
    EXPECT_EQ(after.runs, 0);
    // A failed entity is still marked as finished. What is missing is recorded per item, so a
    // finished state alone does not mean that all quantities are known.
    EXPECT_EQ(e->GetCalEntityMode(), 3);
    // The failed item and the one after it have no quantity: the summing
    // writes no line for them.
    std::vector<int> unknown;
    for (CCalItem* item : *e->GetCalItems()) unknown.push_back(item->LacksCalculation());
    EXPECT_EQ(unknown, (std::vector<int>{0, 1, 1}));
    EXPECT_FALSE(CProjectCal::Instance()->GetErrorIogInfo().empty());
    // The run info names the entity worked on last, which ties an error to a type and a drawing
    // object.
    const CProjectCal::CCalRunInfo& run = CProjectCal::Instance()->GetCalRunInfo();
    EXPECT_EQ(run.m_nComType, 302);
    EXPECT_EQ(run.m_ObjId, e->GetAcdbID());

    // Mode 0 calculates but leaves the state alone.
    FixedRule once(1e9, 0, 0);
    CCalEntity* other = Entity(302, wall, &once);
    EXPECT_EQ(CProjectCal::Instance()->Project_CalCalEntity(other, 0), 1);
    EXPECT_EQ(once.runs, 1);
    EXPECT_EQ(other->GetCalEntityMode(), 1);
}

// A later item of the entity that its rules would measure as an earlier one
// (a bill line and its quota line: another name, line and divisor) takes
// copies of its results; any difference a rule can read, an error line of
// the first, or a run that keeps the solids (mode 0) calculates it itself.
TEST_F(CalculationPassTest, AnItemCalculatedAsAnEarlierOneTakesItsResults)
{
    // Each run measures one more than the last, so a copy and a second
    // calculation give different figures.
    class CountingRule : public CCalAlgRule {
    public:
        // The first run gives 1e9 and "f1", the second 2e9 and "f2", so the figures alone tell
        // whether an item was copied or calculated.
        int DoCal(CCalEntity*, CCalItem*, int) override
        {
            ++runs;
            SetVolume(1e9 * runs);
            SetCalFormula("f" + std::to_string(runs));
            if (sayError) SL_UIFunction::sendErrorMsg("第一项有提示", 2001);
            return 1;
        }
        int runs = 0;
        bool sayError = false;
    };
    struct Case {
        const char* what;
        int mode;
        std::function<void(CCalItem&)> change;
        bool errorLine;
        bool shared;
    };
    // Has a counter of its own, so its run in the "a rule more" case does not add to the two runs
    // expected of the shared rule. The table captures it by reference, so it is declared first.
    CountingRule spare;
    // Each change is applied to a second item that otherwise equals the first. A case therefore
    // tests exactly one difference, apart from the first, which combines those that must not
    // prevent sharing.
    const Case cases[] = {
        {"name, line and divisor differ", 1, [](CCalItem& i) { i.SetItemName("直形墙"); i.SetItemRuleID("7");
                                                                 i.SetSpecCalInfo(1, 10.0); i.SetItemMode(1); },
         false, true},
        {"the unit differs", 1, [](CCalItem& i) { i.SetUnit("m2"); }, false, false},
        {"the item id differs", 1, [](CCalItem& i) { i.SetCalItemID(2); }, false, false},
        {"an attachment size differs", 1,
         [](CCalItem& i) { CPropVariants bag; bag.AddValue("附件高度(mm)", CPropVariant(20.0)); i.SetAccesProp(bag); },
         false, false},
        {"a rule more", 1, [&spare](CCalItem& i) { i.AddCalAlgRule(&spare, 3001); }, false, false},
        {"another rule number", 1, [](CCalItem& i) { i.GetCalAlgRuleIDs()->front() = 1002; }, false, false},
        {"the first wrote an error line", 1, [](CCalItem&) {}, true, false},
        {"mode 0 keeps the solids", 0, [](CCalItem&) {}, false, false},
    };
    const int wall = Component(302, "Q1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, since the expected volumes and formulas depend on counting from the
        // first run.
        CountingRule rule;
        rule.sayError = c.errorLine;
        CCalEntity* e = Entity(302, wall, &rule);
        CPropVariants sizes;
        sizes.AddValue("附件高度(mm)", CPropVariant(10.0));
        e->GetCalItems()->front()->SetAccesProp(sizes);
        // Repeats by hand what Entity() gives the first item, including the rule and its number.
        // If Entity() sets something new, it has to be set here as well, or the items differ and
        // the sharing case fails.
        auto* second = new CCalItem();
        second->SetItemRuleID("1");
        second->SetItemName("体积");
        second->SetUnit("m3");
        second->SetSpecCalInfo(0, 1.0);
        second->SetAccesProp(sizes);
        second->AddCalAlgRule(&rule, 1001);
        c.change(*second);
        e->AddCalItem(second);
        // Sent messages pile up over the cases, so only the growth during this calculation is
        // compared.
        const std::size_t lines = SL_UIFunction::GetSentErrorMsgs().size();
        EXPECT_EQ(CProjectCal::Instance()->Project_CalCalEntity(e, c.mode), 1);
        EXPECT_EQ(rule.runs, c.shared ? 1 : 2);
        // A copy says nothing again; a calculation says what it says.
        EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs().size() - lines, c.errorLine ? 2u : 0u);
        CCalItem::CCalItemResult* first = nullptr;
        CCalItem::CCalItemResult* copy = nullptr;
        ASSERT_EQ(e->GetCalItems()->front()->GetCalItemResult(1001, first), 1);
        // Looked up by the item's own first rule number, because one case changes it from 1001 to
        // 1002.
        ASSERT_EQ(second->GetCalItemResult(second->GetCalAlgRuleIDs()->front(), copy), 1);
        EXPECT_EQ(second->LacksCalculation(), 0);
        EXPECT_EQ(copy->m_dVolume, c.shared ? first->m_dVolume : 2e9);
        EXPECT_EQ(copy->m_strFormula, c.shared ? "f1" : "f2");
        // Even a shared result is a separate object: each item keeps its own, and neither depends
        // on the other's lifetime.
        EXPECT_NE(copy, first);
    }
}

TEST_F(CalculationPassTest, FailedSummingFailsThePass)
{
    const int wall = Component(302, "Q1");
    BillLine(wall);
    std::vector<int> calculated;
    RecordingRule rule(calculated);
    std::vector<CCalEntity*> order{Entity(302, wall, &rule)};
    // With the table gone only the saving can fail. The entity is still calculated once, the pass
    // returns 0, and the error list holds the saving message and nothing else.
    Sql("DROP TABLE Result");
    EXPECT_EQ(RunPass(order), 0);
    EXPECT_EQ(calculated.size(), 1u);
    EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo(), std::vector<std::string>{"计算结果保存失败!"});
}

TEST_F(CalculationPassTest, ClearUnitCalEntityDestroysOnlyUnions)
{
    const int wall = Component(302, "Q1");
    FixedRule rule(1, 0, 0);
    CCalEntity* a = Entity(302, wall, &rule);
    CCalEntity* b = Entity(302, wall, &rule);
    CCalEntity* child = Entity(302, wall, &rule);
    // Two kinds count as unions: an entity without a drawing object, and one with children even
    // though it has an object id. Neither is put into owned, because the call under test destroys
    // them.
    auto* withoutObject = new CCalEntity();
    auto* withChildren = new CCalEntity();
    withChildren->SetAcdbID(child->GetAcdbID());
    withChildren->AddChildEntity(child);
    // The back link is set explicitly so that the test can see it cleared. The child itself must
    // survive, as the fixture owns it.
    child->SetParentCalEntity(withChildren);
    std::vector<CCalEntity*> order{withoutObject, a, withChildren, b};
    CProjectCal::Instance()->ClearUnitCalEntity(order);
    EXPECT_EQ(order, (std::vector<CCalEntity*>{a, b}));
    EXPECT_EQ(child->GetParentCalEntity(), nullptr);
}

TEST_F(CalculationPassTest, TrashIsClearedOnlyAtThousands)
{
    PassProbe probe;
    std::vector<std::unique_ptr<CCalEntity>> entities;
    std::vector<CCalEntity*> list;
    std::vector<CountingView*> views;
    // Initialised but not calculated: an entity that has it as a neighbour may still be needed by
    // it.
    CCalEntity pending;
    pending.SetFinishInit();
    for (int i = 0; i < 1000; ++i) {
        entities.push_back(std::make_unique<CCalEntity>());
        CCalEntity* e = entities.back().get();
        auto* view = new CountingView();
        e->SetModelView(view);
        views.push_back(view);
        AcDbObjectId self, other;
        // Gives each entity two ids that no other uses: 1 and 2 at position 0, 3 and 4 at position
        // 1. Its own id is in the map as well, and that entry alone does not count as a neighbour
        // still waiting.
        self.setFromOldId(2 * i + 1);
        other.setFromOldId(2 * i + 2);
        e->GetRelEntityMap()->emplace(self, e);
        // Even positions still have a neighbour to calculate.
        if (i % 2 == 0)
            e->GetRelEntityMap()->emplace(other, &pending);
        list.push_back(e);
    }
    // 999 is not a multiple of 1000, so nothing may be touched yet.
    probe.TryClearCalEntityTrash(list, 999);
    for (CountingView* v : views)
        ASSERT_EQ(v->trash + v->releases, 0);

    probe.TryClearCalEntityTrash(list, 1000);
    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        // At 1000 the last ten positions, 990 to 999, are left alone. Of the others, those with a
        // waiting neighbour only have their trash cleared, while the rest lose their solids and
        // their neighbour map.
        const bool visited = i < 990;
        ASSERT_EQ(views[i]->trash, visited && i % 2 == 0 ? 1 : 0);
        ASSERT_EQ(views[i]->releases, visited && i % 2 == 1 ? 1 : 0);
        ASSERT_EQ(list[i]->GetRelEntityMap()->empty(), visited && i % 2 == 1);
    }
    // A count beyond the list visits the list only.
    probe.TryClearCalEntityTrash(list, 2000);
    // At 2000 the range covers all 1000 entities. Positions 0 to 989 have now been handled twice,
    // and the last ten for the first time.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(views[i]->trash + views[i]->releases, (i < 990 ? 1 : 0) + 1) << i;
}

TEST_F(CalculationPassTest, SafeModeTracesTheChildrenOfEachCalculatedEntity)
{
    const int wall = Component(302, "Q1");
    QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, "bSafeCalMode", true);
    // The setting is read when the instance is created, so the existing one has to be released for
    // the change to take effect. The same is done at the end, to leave later tests without safe
    // mode.
    CProjectCal::Release();
    ASSERT_NE(CProjectCal::Instance()->GetSafeCalMode(), 0);
    FixedRule rule(1, 0, 0);
    std::vector<CCalEntity*> children{Entity(302, wall, &rule), Entity(302, wall, &rule)};
    CCalEntity group;
    group.SetComType(302);
    group.SetComID(wall);
    for (CCalEntity* c : children)
        group.AddChildEntity(c);
    group.SetFinishInit();
    // Only the group is in the list. Its children are reached through it and are not calculated as
    // entries of their own.
    std::vector<CCalEntity*> order{&group};
    // Messages sent before this pass would otherwise be searched too.
    SL_UIFunction::ClearSentErrorMsgs();
    RunPass(order);
    QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, "bSafeCalMode", false);
    CProjectCal::Release();

    // The handles follow in the order the children were added, each closed by a bar, the last one
    // included.
    const std::string expected = "CCalEntity Handle " + children[0]->GetAcdbID().handle().text() + "|" +
                                 children[1]->GetAcdbID().handle().text() + "|";
    int traces = 0;
    for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
        if (m.code == 1000 && m.text == expected)
            ++traces;
    EXPECT_EQ(traces, 1);
}

}  // namespace
