/*
 * Checks calculation entities on their own and inside the store that files them by component type.
 * The store makes its lists from the type tree, so a test writes the tree before it first asks for
 * the store. Entities are created on the heap and handed over with AddCalEntity; relations are set
 * afterwards, because neighbours are looked up in the store. Removing or finishing an entity then
 * changes the relations of others. The store, the driver, the settings and the sent messages are
 * shared by the whole process, so tests clear or release them around their work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <set>

#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/QnConfig.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCoreTestRules.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "RuleBook/CGridFaceManager.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Win/Paths.h"

namespace {

// Turns a small number into an object id without any drawing object behind it, so the same id can
// be made again for lookups.
AcDbObjectId StoreId(std::int64_t n)
{
    AcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// Plan outlines by object id: axis-aligned boxes.
class BoxOp : public CGjOp {
public:
    int GetComId(const AcDbObjectId&, int&) override { return 0; }
    int SetComId(const AcDbObjectId&, int) override { return 0; }
    int CheckId(const AcDbObjectId&) override { return 0; }
    // Claims type 302 alone; an entity of another type finds no outline here.
    int CheckComType(int type) override { return type == 302 ? 1 : 0; }
    int GetFilter(resbuf*& filter) override
    {
        filter = nullptr;
        return 0;
    }
    // Lists the four corners counter-clockwise from the lower left, with one zero bulge for each
    // straight side. An id without a box returns 0 and leaves both arrays as they were.
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& pts, AcGeDoubleArray& bulges) override
    {
        auto it = boxes.find(id);
        if (it == boxes.end())
            return 0;
        const auto& [x0, y0, x1, y1] = it->second;
        pts = {AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y0, 0), AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0)};
        bulges.assign(4, 0.0);
        return 1;
    }
    // Each box is given as left, bottom, right, top.
    std::map<AcDbObjectId, std::tuple<double, double, double, double>> boxes;
};

// The two singletons are released after the file is written, so their next instances start from
// the new tree. Entities already stored go with the old store, so this belongs at the start of a
// test.
void WriteTypeTree(const std::string& text)
{
    const auto dir = qntest::DataHome() / "界面数据";
    std::filesystem::create_directories(dir);
    qntest::WriteFile(dir / "GJTypeTree.xml", text);
    CGridFaceManager::Release();
    CCalEntitesManager::Release();
}

// Holds the awkward cases on purpose: type 302 twice, a type that is not a number, and type 502 in
// a section the store makes no list for.
const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="300" Name="墙"><S ComType="302" Name="砖墙" ComName="ZQ"/><S ComType="303" Name="砌块墙" ComName="QK"/>
    <S ComType="302" Name="重复" ComName="CF"/><S ComType="x" Name="坏"/></B>
</BaseFloor><OtherFloor><B ComType="500"><S ComType="502" Name="别层"/></B></OtherFloor></GJTypeTree>
)";

class EntityStoreTest : public ::testing::Test {
protected:
    // Sent messages pile up over the whole process, and tests that count them need an empty list.
    void SetUp() override { SL_UIFunction::ClearSentErrorMsgs(); }
    void TearDown() override
    {
        CCalEntitesManager::Release();
        CRegistOpSingle::DeleteAllInstance();
    }

    // Makes an entity on the heap that belongs to the caller until the store accepts it. The
    // default component id is arbitrary; tests of the consistency check pass their own.
    CCalEntity* NewEntity(int type, std::int64_t id, int comId = 9)
    {
        auto* e = new CCalEntity;
        e->SetComType(type);
        e->SetComID(comId);
        e->SetAcdbID(StoreId(id));
        return e;
    }
};

TEST_F(EntityStoreTest, NewEntityAndElevations)
{
    CCalEntity e;
    EXPECT_EQ(e.GetCalEntityMode(), 0);
    EXPECT_EQ(e.GetFloorID(), -1000);
    EXPECT_EQ(e.GetEntityColor(), 0);  // looked up once: 0 without a project row
    CCalEntity fresh;
    EXPECT_EQ(fresh.GetFinishMode(), 0);
    EXPECT_EQ(fresh.IsFinishCal(), 0);
    // A plain new entity answers 1 here, whatever the name suggests.
    EXPECT_EQ(fresh.IsUnionEntity(), 1);
    // Elevations are cut to whole numbers towards zero and held within the range of int: 2999.7
    // becomes 2999, -0.5 becomes 0, and 3e9 stops at 2147483647.
    const std::pair<double, double> cases[] = {{2999.7, 2999.0}, {-0.5, 0.0}, {-3000.9, -3000.0},
                                                 {3e9, 2147483647.0}, {-3e9, -2147483648.0}};
    for (auto [in, out] : cases) {
        fresh.SetFloorLDMBG(in);
        EXPECT_EQ(fresh.GetFloorLDMBG(), out) << in;
    }
    // The second call adds to the list and does not replace it.
    fresh.SetMFloorLDMBG({3000.0});
    fresh.SetMFloorLDMBG({6000.0});
    EXPECT_EQ(*fresh.GetMFloorLDMBG(), (std::vector<double>{3000.0, 6000.0}));
}

// The trace names the entity by its whole address, not its low 32 bits.
TEST_F(EntityStoreTest, TraceLineNamesTheWholeAddress)
{
    CCalEntity entity;
    const std::string address = fmt::format("<<0x{:x}>>", reinterpret_cast<std::uintptr_t>(&entity));
    EXPECT_NE(entity.TraceEntityInfo().find(address), std::string::npos) << entity.TraceEntityInfo();
}

TEST_F(EntityStoreTest, NewEntityColourStartsUnset)
{
    // Reads the member directly, because asking for the colour through its getter would start the
    // lookup and overwrite the unset value.
    struct Probe : CCalEntity {
        int Colour() const { return m_nColor; }
    } e;
    EXPECT_EQ(e.Colour(), -1);
}

TEST_F(EntityStoreTest, CrossFloorAndSpecialMode)
{
    struct Case {
        int type;
        int isHost;  // -1: no property
        int expected;
    };
    // Only a type 302 entity whose ISHOST is present and 0 counts as crossing floors. A missing
    // property is not taken as 0, and type 105 is refused even with a 0.
    const Case cases[] = {{105, 0, 0}, {302, 0, 1}, {302, 1, 0}, {302, -1, 0}};
    for (const Case& c : cases) {
        CCalEntity e;
        e.SetComType(c.type);
        auto* bag = new CComProp;
        if (c.isHost >= 0)
            bag->GetProps()->AddValue("ISHOST", CPropVariant(c.isHost));
        bag->GetProps()->AddValue("needCalLiangBan", CPropVariant(2));
        e.SetComProp(bag);
        EXPECT_EQ(e.CheckIsCrossFloorGJ(), c.expected) << c.type << " " << c.isHost;
        // The special mode is the needCalLiangBan value as it stands, for every type in the table.
        EXPECT_EQ(e.GetSpecGJMode(), 2);
    }
    // Without a property bag both questions answer 0.
    CCalEntity bare;
    bare.SetComType(302);
    EXPECT_EQ(bare.CheckIsCrossFloorGJ(), 0);
    EXPECT_EQ(bare.GetSpecGJMode(), 0);
}

TEST_F(EntityStoreTest, OverlapAnswerIsCachedPerNeighbour)
{
    auto* op = new BoxOp;
    op->boxes[StoreId(1)] = {0, 0, 200, 100};
    // The boxes share x from 100 to 200 over the full height of 100, an area of 10000. The limits
    // asked below lie on both sides of it: 5000 and 1 are exceeded, 20000 and 1e9 are not.
    op->boxes[StoreId(2)] = {100, 0, 300, 100};  // overlap 100 x 100
    ASSERT_EQ(CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(5), op), 1);
    CCalEntity a, b, c, none;
    a.SetComType(302);
    a.SetAcdbID(StoreId(1));
    b.SetComType(302);
    b.SetAcdbID(StoreId(2));
    c.SetComType(302);
    c.SetAcdbID(StoreId(2));
    none.SetComType(999);  // no operation object: empty outline
    none.SetAcdbID(StoreId(3));
    EXPECT_EQ(a.IsBigThan(&b, 5000.0), 1);
    // Asked again with the same neighbour and area, so the answer may come from the cache and must
    // not differ.
    EXPECT_EQ(a.IsBigThan(&b, 5000.0), 1);
    // Another area is another question: the answer for the first is not reused.
    EXPECT_EQ(a.IsBigThan(&b, 1e9), 0);
    EXPECT_EQ(b.IsBigThan(&a, 20000.0), 0);
    EXPECT_EQ(b.IsBigThan(&a, 1.0), 1);
    // An entity without an outline overlaps nothing, and the answer is 0 even for a limit of 0.
    EXPECT_EQ(a.IsBigThan(&none, 0.0), 0);
    ASSERT_NE(none.GetBoundPoly(), nullptr);  // empty, never null
    delete op;
}

TEST_F(EntityStoreTest, ListsFollowTheTypeTree)
{
    WriteTypeTree(kTree);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    // The lists keep the order of the tree. The repeated 302 and the unreadable type drop out, 502
    // has no list, and 301, which the tree does not mention, is added at the end.
    EXPECT_EQ(store->GetListTypes(), (std::vector<int>{302, 303, 301}));
    EXPECT_EQ(store->GetCurCalFloorID(), -1);
    EXPECT_EQ(store->AddCalEntity(NewEntity(302, 10), 302), 1);
    EXPECT_EQ(store->AddCalEntity(NewEntity(302, 10), 302), 0);  // duplicate id: deleted
    EXPECT_EQ(store->AddCalEntity(NewEntity(502, 11), 502), 0);  // other tree mode: no list
    EXPECT_EQ(store->AddCalEntity(NewEntity(301, 12), 301), 1);
    std::vector<unsigned> types;
    store->GetInitEntityComType(types);
    // Only types that hold an entity are reported, in list order, so the empty 303 is left out.
    EXPECT_EQ(types, (std::vector<unsigned>{302, 301}));
    EXPECT_NE(store->FindEntity(302, StoreId(10)), nullptr);
    EXPECT_NE(store->FindEntity(302, std::uint64_t{10}), nullptr);
    EXPECT_EQ(store->FindEntity(502, StoreId(11)), nullptr);
    EXPECT_NE(store->FindEntity(StoreId(12)), nullptr);
    // Asking with a type alone gives null although 302 holds an entity. The form without arguments
    // returns a new vector that the caller has to delete, while the entities in it stay with the
    // store.
    EXPECT_EQ(store->GetCalEntitys(302), nullptr);
    std::unique_ptr<std::vector<CCalEntity*>> all(store->GetCalEntitys());
    EXPECT_EQ(all->size(), 2u);
    // An entity that was never added is refused with 0. It lives on the stack, so the store must
    // not try to delete it.
    CCalEntity stranger;
    stranger.SetComType(302);
    EXPECT_EQ(store->RemoveEntity(&stranger), 0);
    CCalEntity* related = store->FindEntity(302, StoreId(10));
    related->SetGJRelation(static_cast<const SComIndi*>(nullptr), {SComIndi{9, 301, StoreId(12)}});
    ASSERT_EQ(related->GetRelEntityMap()->count(StoreId(12)), 1u);
    EXPECT_EQ(store->RemoveEntity(store->FindEntity(StoreId(12))), 1);
    EXPECT_EQ(store->FindEntity(StoreId(12)), nullptr);
    // A removed entity leaves the relations of those that remain.
    EXPECT_EQ(related->GetRelEntityMap()->count(StoreId(12)), 0u);
    // The result is an empty vector, not null, and again belongs to the caller.
    std::unique_ptr<std::vector<CCalEntity*>> left(store->GetCalEntitys(related, 301));
    EXPECT_TRUE(left->empty());
}

TEST_F(EntityStoreTest, AStoredEntityHandedInAgainStaysStored)
{
    WriteTypeTree(kTree);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    CCalEntity* e = NewEntity(302, 50);
    ASSERT_EQ(store->AddCalEntity(e, 302), 1);
    // Neither under its own type nor under another: the store keeps the one
    // entry and deletes nothing (the release below would free it twice).
    EXPECT_EQ(store->AddCalEntity(e, 302), 0);
    EXPECT_EQ(store->AddCalEntity(e, 303), 0);
    EXPECT_EQ(store->FindEntity(302, StoreId(50)), e);
    EXPECT_EQ(store->FindEntity(303, StoreId(50)), nullptr);
    // Reads a value through the old pointer to show that the entity is still alive after both
    // refusals.
    EXPECT_EQ(e->GetComID(), 9);
}

TEST_F(EntityStoreTest, ARemovedMemberLeavesItsUnion)
{
    WriteTypeTree(kTree);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    CCalEntity unionEntity;  // unions are held by the driver, not the store
    CCalEntity* a = NewEntity(302, 60);
    CCalEntity* b = NewEntity(302, 61);
    for (CCalEntity* m : {a, b}) {
        ASSERT_EQ(store->AddCalEntity(m, 302), 1);
        // The link between union and member has two halves, set separately: the member's parent
        // pointer and the union's child list.
        m->SetParentCalEntity(&unionEntity);
        unionEntity.AddChildEntity(m);
    }
    ASSERT_EQ(store->RemoveEntity(a), 1);
    // The removed member is taken out of the child list, so the union keeps no pointer to it; the
    // other member and its parent link are unchanged.
    EXPECT_EQ(*unionEntity.GetChildEntityArr(), (std::vector<CCalEntity*>{b}));
    EXPECT_EQ(b->GetParentCalEntity(), &unionEntity);
}

TEST_F(EntityStoreTest, UnreadableTreeLeavesOnly301)
{
    WriteTypeTree("not xml at all");
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    // Type 301 does not depend on the tree, so its list exists even when nothing can be read. Type
    // 302 then has no list and is refused.
    EXPECT_EQ(store->GetListTypes(), (std::vector<int>{301}));
    EXPECT_EQ(store->AddCalEntity(NewEntity(302, 20), 302), 0);
    EXPECT_EQ(store->AddCalEntity(NewEntity(301, 21), 301), 1);
}

TEST_F(EntityStoreTest, RelatedEntitiesSkipSetAside)
{
    WriteTypeTree(kTree);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    CCalEntity* main = NewEntity(302, 30);
    CCalEntity* near = NewEntity(303, 31);
    CCalEntity* aside = NewEntity(303, 32);
    for (CCalEntity* e : {main, near, aside})
        ASSERT_EQ(store->AddCalEntity(e, e->GetComType()), 1);
    // Set aside after being stored: the entity stays in the store and can still be entered in
    // relations, but queries for related entities pass over it.
    aside->SetCalEntityNoUse();
    main->SetGJRelation(static_cast<const SComIndi*>(nullptr),
                        {SComIndi{9, 303, StoreId(31)}, SComIndi{9, 303, StoreId(32)},
                         SComIndi{9, 303, StoreId(99)}});
    // Id 99 is not in the store and is dropped without an error.
    EXPECT_EQ(main->GetRelEntityMap()->size(), 3u);  // the two found and itself
    std::unique_ptr<std::vector<CCalEntity*>> related(store->GetCalEntitys(main, 303));
    EXPECT_EQ(*related, (std::vector<CCalEntity*>{near}));
    // The vector starts with an entry to show that this form adds to what is there. Type 502 has
    // no related entity, so that call returns 0 and adds nothing.
    std::vector<CCalEntity*> out{main};
    EXPECT_EQ(store->GetCalEntitys(main, 502, out), 0);
    EXPECT_EQ(store->GetCalEntitys(main, 303, out), 1);
    EXPECT_EQ(out, (std::vector<CCalEntity*>{main, near}));
}

TEST_F(EntityStoreTest, ConsistencyCheckReportsTypeMismatch)
{
    WriteTypeTree(kTree);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    // No project: the database knows no component, so its type differs.
    ASSERT_EQ(store->AddCalEntity(NewEntity(302, 40, 555), 302), 1);
    // A mismatch gives 0 and one message with code 110 that starts with the list's type.
    EXPECT_EQ(store->CheckCalEntites_Error(), 0);
    ASSERT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), 1u);
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].code, 110);
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].text.rfind("ListComType:302 ", 0), 0u);
    SL_UIFunction::ClearSentErrorMsgs();
    CCalEntitesManager::Release();
    // The new store is empty, so there is nothing to disagree about, and the check returns 1
    // without a message.
    EXPECT_EQ(CCalEntitesManager::Instance()->CheckCalEntites_Error(), 1);
    EXPECT_TRUE(SL_UIFunction::GetSentErrorMsgs().empty());
}

TEST_F(EntityStoreTest, FinishingFreesNeighboursNoLongerNeeded)
{
    WriteTypeTree(kTree);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    CCalEntity* a = NewEntity(302, 50);
    CCalEntity* waiting = NewEntity(302, 51);
    CCalEntity* done = NewEntity(302, 52);
    for (CCalEntity* e : {a, waiting, done})
        ASSERT_EQ(store->AddCalEntity(e, 302), 1);
    waiting->SetFinishInit();
    // Marked finished before its relations are set, so its map is still filled when the first
    // entity finishes.
    done->SetFinishCal(0);
    a->SetGJRelation(static_cast<const SComIndi*>(nullptr),
                     {SComIndi{9, 302, StoreId(51)}, SComIndi{9, 302, StoreId(52)}});
    // The relations have to run both ways: finishing an entity looks at its neighbours, and each
    // of those decides by its own neighbours whether it still needs them.
    done->SetGJRelation(static_cast<const SComIndi*>(nullptr), {SComIndi{9, 302, StoreId(50)}});
    waiting->SetGJRelation(static_cast<const SComIndi*>(nullptr), {SComIndi{9, 302, StoreId(50)}});
    // Now the only neighbour of "done" is finished as well, and its map can be emptied. The map of
    // "a" still leads to the waiting entity and has to stay.
    a->SetFinishCal(1);
    EXPECT_EQ(a->IsFinishCal(), 1);
    EXPECT_FALSE(a->GetRelEntityMap()->empty());       // a neighbour still waits
    EXPECT_FALSE(waiting->GetRelEntityMap()->empty());  // it waits itself
    EXPECT_TRUE(done->GetRelEntityMap()->empty());      // released
}

}  // namespace

namespace {

// Safe calculation mode: an inconsistent store stops the item before its
// result is stored, with codes 110 (store check), 2002 (entity check) and
// 2001 (the item), and leaves the run's error list alone.
TEST_F(EntityStoreTest, SafeModeStopsOnAnInconsistentStore)
{
    WriteTypeTree(kTree);
    QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, "bSafeCalMode", true);
    // A driver that already exists would keep its old mode, so it is dropped once the setting has
    // changed.
    CProjectCal::Release();
    ASSERT_NE(CProjectCal::Instance()->GetSafeCalMode(), 0);
    CProjectCal::Instance()->ClearErrorIogInfo();
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    // No project knows component 555, so its stored type 302 cannot be confirmed; this is the
    // inconsistency that the checks find.
    CCalEntity* e = NewEntity(302, 60, 555);
    ASSERT_EQ(store->AddCalEntity(e, 302), 1);
    // The item receives only the address of this rule. The rule is declared first and therefore
    // outlives the item.
    qctest::FixedRule rule(1e9, 0, 0);
    CCalItem item;
    item.SetUnit("m3");
    item.AddCalAlgRule(&rule, 1001);
    EXPECT_EQ(item.CalItemRule(e, 0), 0);
    EXPECT_TRUE(item.GetCalItemResultArr()->empty());
    std::vector<int> codes;
    for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
        codes.push_back(m.code);
    // The codes come from the inside out: the store check reports first, then the entity check,
    // and last the item that gives up.
    EXPECT_EQ(codes, (std::vector<int>{110, 2002, 2001}));
    EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty());
    QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, "bSafeCalMode", false);
    CProjectCal::Release();
}

// The store's trace file: written, "Done"; where it cannot be written (a
// folder stands at its path), the box says so instead of "Done".
TEST_F(EntityStoreTest, TraceSaysDoneOnlyWhenItsFileIsWritten)
{
    WriteTypeTree(kTree);
    // The trace uses a fixed Windows path; the test resolves it the same way to find the file, and
    // creates the folder so that the first round can write.
    const std::filesystem::path file = qnwin::ResolvePath("C:\\test.txt");
    std::filesystem::create_directories(file.parent_path());
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        // Clears whatever stands at the path, so each round begins with nothing there.
        std::filesystem::remove_all(file);
        if (blocked) std::filesystem::create_directory(file);
        // The same id can be used in both rounds because the store is released at the end of each.
        ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(NewEntity(302, 60, 555), 302), 1);
        qnui::CommandLine::Instance().Clear();
        CCalEntitesManager::Instance()->TraceEntityManagerInfo();
        const std::string shown = qnui::CommandLine::Instance().Text();
        // Exactly one of the two texts may appear: the first round must say "Done" and no failure,
        // the blocked round the reverse.
        EXPECT_EQ(shown.find(": Done =>") != std::string::npos, !blocked) << shown;
        EXPECT_EQ(shown.find("写入失败!") != std::string::npos, blocked) << shown;
        EXPECT_EQ(std::filesystem::is_regular_file(file), !blocked);
        CCalEntitesManager::Release();
    }
    // The last round leaves a folder at the path, which would block any later trace.
    std::filesystem::remove_all(file);
}

}  // namespace
