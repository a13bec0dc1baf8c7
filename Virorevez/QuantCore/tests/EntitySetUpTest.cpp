// Calculation entities built from selection records and the run's rule data
// set: items, rule objects by composed rule id, attachment sizes, property
// bags, union records and the entity store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbLine.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CPropException.h"
#include "PartOps/QnConfig.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCoreTestRules.h"
#include "TableCache/NDataModelDataSet.h"
#include "ViewsFixture.h"

namespace entity_setup {

// A bag whose parameters cannot be loaded.
class FailingProp : public CComProp {
    DECLARE_DYNCREATE(FailingProp)
public:
    // Loading parameters with this bag ends in an exception, whose text must turn up after "Bz:"
    // in the run's error list.
    void InitProp(const AcDbObjectId&, int, int) override { throw CPropException("坏参数", 3); }
};
IMPLEMENT_DYNCREATE(FailingProp, CComProp)

const char* const kSetUpTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="300" Name="墙"><S ComType="305" Name="柱墙" ComName="ZQ"/><S ComType="302" Name="砖墙" ComName="QZ"/></B>
  <B ComType="0" Name="其它"><S ComType="99" Name="其它" ComName="QT"/></B>
</BaseFloor></GJTypeTree>
)";

// The start value keeps a missing name apart from a name that is present with an empty value, as
// "bz" is in the first item.
std::string Text(const CPropVariants& bag, const std::string& name)
{
  std::string value = "<none>";
  VF::GetValueFromVariants(bag, name, value);
  return value;
}

// (rule object, rule number) pairs of an item in order.
std::vector<std::pair<CCalAlgRule*, int>> Rules(const CCalItem* item)
{
  std::vector<std::pair<CCalAlgRule*, int>> out;
  for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
    CCalAlgRule* rule = nullptr;
    int no = 0;
    item->GetCalAlgRule(rule, no, i);
    out.emplace_back(rule, no);
  }
  return out;
}

class EntitySetUpTest : public ViewsTest {
 protected:
  // The order matters: the project comes first, then floors, components and their rows, and only
  // then the rule data set, which is built from those rows. The rule texts are written into the
  // finished set, and the rule objects are registered last under their composed ids.
  void SetUp() override {
    ViewsTest::SetUp();
    OpenProjectWithTree(kSetUpTree);
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 0, '', 1)");
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (2, '2', '3000', 3000, '', 2)");
    auto* reg = CSLComponentManager::Instance();
    ASSERT_EQ(reg->CreateComponent(305, "Z1", 1, column), 1);
    ASSERT_EQ(reg->CreateComponent(99, "X1", 1, other), 1);
    // This component gets no rows and sits on floor 2, so tests can see what an entity receives
    // when the rule data set knows nothing about it.
    ASSERT_EQ(reg->CreateComponent(302, "Q1", 2, bare), 1);
    // Two rows for the type 305 component lead to two calculation items, and one row for the type
    // 99 component to one.
    Line(1, column, "01");
    Line(2, column, "02");
    Line(3, other, "01");
    rules = CCalRuleManager::Instance();
    // Rows inserted into QDDE after this call are not in the set; a test that adds some has to
    // build the set again.
    ASSERT_EQ(rules->InitCustomRuleDataSet({1}), 1);
    set = rules->GetRuleDataSet();
    ASSERT_EQ(set->GetRowCount(), 3);
    // The rows' rule lists and attachment sizes as a run would carry them.
    SetRow(1, "1001,3002,", "kh\\100;bz");
    // Of the four parts only 1001 survives: 9999 has no registered rule and the doubled comma
    // leaves empty parts.
    SetRow(2, "1001,9999,,", "");
    SetRow(3, "1001,", "");
    auto* lib = CCalAlgRuleLib::Instance();
    // The pointers are kept while registering so that tests can compare the very objects an item
    // holds. Type 305 with number 1001 looks for id 3001001, whereas type 99 looks for plain 1001.
    lib->RegisterCalAlgRule({3001001}, base = new qctest::FixedRule(1, 1, 1));
    lib->RegisterCalAlgRule({3003002}, deduct = new qctest::FixedRule(2, 2, 2));
    lib->RegisterCalAlgRule({1001}, plain = new qctest::FixedRule(3, 3, 3));
  }
  void TearDown() override {
    // The entity registries go while the project of the base fixture still stands.
    ReleaseEntityRegistries();
    ViewsTest::TearDown();
  }
  // Adds a row of type 4, the kind that becomes a calculation item. The name supplies the last
  // digits of the item id: "01" under type 305 gives 30501.
  void Line(int id, int comId, const char* name) {
    Sql("INSERT INTO QDDE (id, comid, RowType, name, subname, Unit, Formulas, Quantity, Sections) "
        "VALUES (?, ?, 4, ?, '', 'm3', 'A', '', '')",
        {std::to_string(id), std::to_string(comId), name});
  }
  // Changes the loaded data set through the column indexes held by the rule manager, so it can be
  // used only after the set has been built and stored in the fixture.
  void SetRow(int row, const char* ruleList, const char* sizes) {
    set->SetAsString(rules->m_nCalAlgRuleIndex, row, ruleList);
    set->SetAsString(rules->m_nFJCCIndex, row, sizes);
  }
  // Builds a selection record without properties; a test that needs some adds them itself. The
  // caller owns it, and may let it go as soon as the entity has been built.
  std::unique_ptr<CGjSelInfo> Record(int comId, int type, AcDbObjectId id) {
    auto r = std::make_unique<CGjSelInfo>();
    r->SetComId(comId);
    r->SetComtype(type);
    r->SetObjId(id);
    return r;
  }
  // Every call appends a new line and so gives an object id that the entity store has not seen.
  AcDbObjectId NewLine() { return Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0))); }

  CCalRuleManager* rules = nullptr;
  NDataModelDataSet* set = nullptr;
  // Compared by address in the tests, which shows that items refer to the registered rule objects
  // themselves.
  qctest::FixedRule *base = nullptr, *deduct = nullptr, *plain = nullptr;
  int column = 0, other = 0, bare = 0;
};

}  // namespace entity_setup

using entity_setup::EntitySetUpTest;

TEST(EntitySetUpRules, RuleIdsAndTypesNeedingParameters) {
  // The hundreds of the type times 1000000 are added to the rule number: 305 and 3002 give 3000000
  // + 3002 = 3003002. Type 99 has no hundreds, so the number stays as it is. For 305 and
  // 2147483000 the sum would be 2150483000, above the largest int, and the answer is -1; the
  // negative pair leaves the range at the other end.
  const struct {
    int type, no, id;
  } ids[] = {{305, 1001, 3001001}, {305, 3002, 3003002}, {99, 1001, 1001}, {101, 2003, 1002003}, {520, 0, 5000000},
             // beyond int: no rule, not a wrapped id
             {305, 2147483000, -1}, {-305, -2147483000, -1}};
  for (const auto& c : ids) EXPECT_EQ(CProjectCal::ComposeCalRuleId(c.type, c.no), c.id) << c.type << " " << c.no;

  // The hundreds alone do not decide: 104, 107 and 113 need parameters but 101 and 105 do not, and
  // 408 does but 401 does not. The values 99, 599 and 600 test the outer edges.
  const std::pair<int, int> need[] = {{104, 1}, {107, 1}, {113, 1}, {408, 1}, {201, 1}, {305, 1}, {599, 1},
                                      {101, 0}, {105, 0}, {401, 0}, {99, 0},  {600, 0}};
  for (const auto& [type, expected] : need)
    EXPECT_EQ(CProjectCal::Instance()->CheckNeedInitComProp(type), expected) << type;
  // This test has no fixture to clean up after it, so it drops the driver itself.
  CProjectCal::Release();
}

TEST_F(EntitySetUpTest, ItemsRulesAndSizesFromTheComponentsRows) {
  const AcDbObjectId id = NewLine();
  auto record = Record(column, 305, id);
  CPropVariants props;
  props.AddValue("Name", CPropVariant("Z1"));
  record->SetPropW(props);
  CCalEntity* entity = nullptr;
  // The 7 passed here comes back as CalFloorID in the property bag, apart from the entity's own
  // floor, which is 1. The 1 before the output argument loads the parameters at once and leaves
  // the entity in mode 1; passing 0 there puts the loading off.
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(record.get(), 1, 7, nullptr, 1, entity), 1);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(305, id), entity);
  EXPECT_EQ(entity->GetComID(), column);
  EXPECT_EQ(entity->GetComType(), 305);
  EXPECT_EQ(entity->GetFloorID(), 1);
  EXPECT_EQ(entity->GetCalEntityMode(), 1);

  ASSERT_EQ(entity->GetCalItems()->size(), 2u);
  CCalItem* first = (*entity->GetCalItems())[0];
  CCalItem* second = (*entity->GetCalItems())[1];
  // The item id is the type times 100 plus the row name: 305 x 100 + 1 = 30501.
  EXPECT_EQ(first->GetCalItemID(), 30501);
  EXPECT_EQ(second->GetCalItemID(), 30502);
  EXPECT_EQ(first->GetItemMode(), 1);
  EXPECT_EQ(first->GetItemRuleID(), "1");
  EXPECT_EQ(first->GetUnit(), "m3");
  // 1001 and 3002 of type 305 name rules 3001001 and 3003002; the item keeps
  // the rule numbers. Unregistered and empty parts add nothing.
  using R = std::vector<std::pair<CCalAlgRule*, int>>;
  EXPECT_EQ(entity_setup::Rules(first), (R{{base, 1001}, {deduct, 3002}}));
  EXPECT_EQ(entity_setup::Rules(second), (R{{base, 1001}}));
  // A named entry with a value and one without.
  EXPECT_EQ(first->GetAccesProp()->GetCount(), 2);
  // The size text is split at semicolons into entries, and each entry at the backslash into name
  // and value, so "kh" receives 100.
  EXPECT_EQ(entity_setup::Text(*first->GetAccesProp(), "kh"), "100");
  EXPECT_EQ(entity_setup::Text(*first->GetAccesProp(), "bz"), "");
  EXPECT_TRUE(second->GetAccesProp()->IsEmpty());

  CComProp* prop = entity->GetPropW();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(entity_setup::Text(*prop->GetProps(), "Name"), "Z1");
  int floorArg = 0;
  EXPECT_EQ(VF::GetValueFromVariants(*prop->GetProps(), "CalFloorID", floorArg), 1);
  EXPECT_EQ(floorArg, 7);
  ASSERT_NE(entity->GetModelView(), nullptr);
  // The view uses the entity's own bag, not a copy, and points back to the entity.
  EXPECT_EQ(entity->GetModelView()->GetPropW(), prop);
  EXPECT_EQ(entity->GetModelView()->GetCalEntity(), entity);

  // Family 0: the rule number is the rule id.
  CCalEntity* x = nullptr;
  // The record is a temporary that dies at the end of this statement; the checks below read the
  // entity after it has gone.
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(other, 99, NewLine()).get(), 1, 1, nullptr, 1, x), 1);
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->GetCalItems()->size(), 1u);
  EXPECT_EQ(entity_setup::Rules((*x->GetCalItems())[0]), (R{{plain, 1001}}));
}

TEST_F(EntitySetUpTest, WithoutRowsTheFloorAndTypeComeFromTheProject) {
  CCalEntity* entity = nullptr;
  // Type below 1: the project's type; no rows: the project's floor.
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(bare, 0, NewLine()).get(), 1, 2, nullptr, 1, entity), 1);
  ASSERT_NE(entity, nullptr);
  // The record carried type 0 and component id only, so both the type and the floor had to be
  // looked up from the component.
  EXPECT_EQ(entity->GetComType(), 302);
  EXPECT_EQ(entity->GetFloorID(), 2);
  EXPECT_TRUE(entity->GetCalItems()->empty());

  // A component the project does not know keeps the unknown floor.
  auto unknown = Record(4242, 302, NewLine());
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(unknown.get(), 1, 2, nullptr, 1, entity), 1);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->GetFloorID(), -1000);

  // Only a heading line: the component's index points at the next
  // component's row, whose floor is not its own.
  auto* reg = CSLComponentManager::Instance();
  // The first component is on floor 2 and the second on floor 1, so a floor taken from the wrong
  // row would show up.
  int heading = 0, next = 0;
  ASSERT_EQ(reg->CreateComponent(302, "Q2", 2, heading), 1);
  ASSERT_EQ(reg->CreateComponent(302, "Q3", 1, next), 1);
  // Row type 3 is a heading and produces no row of its own in the rule data set.
  Sql("INSERT INTO QDDE (id, comid, RowType, name, subname, Unit, Formulas, Quantity, Sections) "
      "VALUES (8, ?, 3, 'H', '', '', '', '', '')",
      {std::to_string(heading)});
  Line(9, next, "01");
  ASSERT_EQ(rules->InitCustomRuleDataSet({1, 2}), 1);
  // Makes sure the trap is set: both ids lead to the same row number. The code therefore has to
  // compare the component id found in that row before it takes anything from it.
  ASSERT_EQ(rules->GetComRuleDataSetRow(heading), rules->GetComRuleDataSetRow(next));
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(heading, 302, NewLine()).get(), 1, 2, nullptr, 1, entity),
            1);
  ASSERT_NE(entity, nullptr);
  // Floor 2 is the component's own; 1 would mean that the neighbour's row had been used.
  EXPECT_EQ(entity->GetFloorID(), 2);
  EXPECT_TRUE(entity->GetCalItems()->empty());

  // A null record is refused, and the output, which still holds the previous entity, is reset to
  // null.
  EXPECT_EQ(CProjectCal::Instance()->InitSimCalEntity(nullptr, 1, 2, nullptr, 1, entity), 0);
  EXPECT_EQ(entity, nullptr);
}

// The message box comes once per process; every component left out gets its
// line in the run's error list.
TEST_F(EntitySetUpTest, AttachmentEntryWithoutANameSkipsTheComponentAndTellsOnce) {
  // The second entry has the value 5 but no name. One bad row is enough to leave the whole
  // component out, although its first row is in order.
  SetRow(2, "1001,", "kh\\100;\\5;");
  CProjectCal::Instance()->ClearErrorIogInfo();
  // Two rounds are needed to tell the two reports apart: the error list grows by one line each
  // time, while the box text stays at one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const AcDbObjectId id = NewLine();
    // A pointer that is not null and is never followed; it shows that the failure path writes null
    // to the output.
    CCalEntity* entity = reinterpret_cast<CCalEntity*>(1);
    EXPECT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(column, 305, id).get(), 1, 1, nullptr, 1, entity), 0);
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(305, id), nullptr);
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(attempt + 1));
    // A result of 0 means that the line starts with the component's id and name; the reason
    // follows later in the same line.
    EXPECT_EQ(lines.back().find("构件ID:" + std::to_string(column) + " 构件名称:Z1"), 0u) << lines.back();
    EXPECT_NE(lines.back().find("Bz:获取附件尺寸出错!"), std::string::npos) << lines.back();
  }
  const std::string log = Log();
  const std::string text = "获取附件尺寸出错!";
  const auto at = log.find(text);
  ASSERT_NE(at, std::string::npos) << log;
  // The second search starts behind the first hit, so any repeat of the box text in the log would
  // be found.
  EXPECT_EQ(log.find(text, at + text.size()), std::string::npos) << log;
  // The next component is built as usual.
  CCalEntity* x = nullptr;
  EXPECT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(other, 99, NewLine()).get(), 1, 1, nullptr, 1, x), 1);
  EXPECT_NE(x, nullptr);
}

TEST_F(EntitySetUpTest, UnionRecordOwnsItsChildrenAndStaysOutOfTheStore) {
  auto record = Record(bare, 302, NewLine());
  std::vector<CGjSelInfo*> children;
  std::vector<AcDbObjectId> childIds;
  for (int i = 0; i < 3; ++i) {
    childIds.push_back(NewLine());
    // The children are released from their smart pointers because the union record takes them
    // over; deleting them here as well would free them twice.
    children.push_back(Record(bare, 302, childIds.back()).release());
  }
  record->SetUnionArray(children);
  CCalEntity* entity = nullptr;
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(record.get(), 1, 2, nullptr, 1, entity), 1);
  ASSERT_NE(entity, nullptr);
  // The store does not hold the union, so nobody else would delete it. It goes at the end of the
  // test body, before TearDown releases the store with the children.
  std::unique_ptr<CCalEntity> owned(entity);  // the caller's
  EXPECT_EQ(entity->GetCalEntityMode(), 1);
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(record->GetObjId()), nullptr);
  ASSERT_EQ(entity->GetChildEntityArr()->size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The children keep the order of the record, point back to the union and, unlike it, can be
    // found in the store.
    CCalEntity* child = (*entity->GetChildEntityArr())[i];
    EXPECT_EQ(child->GetParentCalEntity(), entity);
    EXPECT_EQ(child->GetAcdbID(), childIds[i]);
    EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(302, childIds[i]), child);
  }
}

TEST_F(EntitySetUpTest, SecondRecordOfAnObjectIsRefused) {
  const AcDbObjectId id = NewLine();
  CCalEntity* first = nullptr;
  CCalEntity* second = nullptr;
  ASSERT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(column, 305, id).get(), 1, 1, nullptr, 1, first), 1);
  // The call still returns 1, so success alone does not promise an entity; callers have to check
  // the output for null too. The entity built first stays in the store.
  EXPECT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(column, 305, id).get(), 1, 1, nullptr, 1, second), 1);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(305, id), first);
}

TEST_F(EntitySetUpTest, ParameterLoadingNowOrLater) {
  // From here on entities of type 99 get the bag that throws, while types 305 and 302 load
  // normally.
  CComPropObjManager::Instance()->RegisterComPropRuntimeClass(99, RUNTIME_CLASS(entity_setup::FailingProp));
  CProjectCal* driver = CProjectCal::Instance();
  driver->ClearErrorIogInfo();

  // Loading at once: the failing component gets no entity and is reported.
  const AcDbObjectId failingId = NewLine();
  CCalEntity* entity = reinterpret_cast<CCalEntity*>(1);
  EXPECT_EQ(driver->InitSimCalEntity(Record(other, 99, failingId).get(), 1, 1, nullptr, 1, entity), 0);
  EXPECT_EQ(entity, nullptr);
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(99, failingId), nullptr);
  ASSERT_EQ(driver->GetErrorIogInfo().size(), 1u);
  EXPECT_NE(driver->GetErrorIogInfo()[0].find("Bz:坏参数"), std::string::npos) << driver->GetErrorIogInfo()[0];

  // Loading later: the entity, then its unloaded neighbours.
  CCalEntity* wall = nullptr;
  CCalEntity* neighbour = nullptr;
  CCalEntity* failing = nullptr;
  // With 0 for the loading argument no bag is filled yet, so even the component with the failing
  // bag gets an entity and a place in the store. All three stay in mode 0.
  ASSERT_EQ(driver->InitSimCalEntity(Record(column, 305, NewLine()).get(), 1, 1, nullptr, 0, wall), 1);
  ASSERT_EQ(driver->InitSimCalEntity(Record(bare, 302, NewLine()).get(), 1, 1, nullptr, 0, neighbour), 1);
  ASSERT_EQ(driver->InitSimCalEntity(Record(other, 99, NewLine()).get(), 1, 1, nullptr, 0, failing), 1);
  ASSERT_TRUE(wall && neighbour && failing);
  EXPECT_EQ(wall->GetCalEntityMode(), 0);
  // The neighbours are named by component id, type and object id. Both are already in the store,
  // where the relation can find them.
  wall->SetGJRelation(static_cast<const SComIndi*>(nullptr),
                      {SComIndi{bare, 302, neighbour->GetAcdbID()}, SComIndi{other, 99, failing->GetAcdbID()}});
  ASSERT_EQ(wall->GetRelEntityMap()->size(), 3u);  // the two and itself
  // The result speaks for the wall alone. Its neighbours are loaded along with it, and the one
  // that fails stays in mode 0 and in the store and adds the second line to the error list,
  // without spoiling the call.
  EXPECT_EQ(driver->InitSimEntity_ComProp(wall), 1);
  EXPECT_EQ(wall->GetCalEntityMode(), 1);
  EXPECT_EQ(neighbour->GetCalEntityMode(), 1);
  EXPECT_EQ(failing->GetCalEntityMode(), 0);
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(99, failing->GetAcdbID()), failing);
  EXPECT_EQ(driver->GetErrorIogInfo().size(), 2u);
}

TEST_F(EntitySetUpTest, SafeModeTellsEachEntityBuilt) {
  QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, "bSafeCalMode", true);
  // The driver is dropped after the setting has changed, so that its next instance works in safe
  // mode.
  CProjectCal::Release();
  SL_UIFunction::ClearSentErrorMsgs();
  const AcDbObjectId id = NewLine();
  std::string handle;
  ASSERT_EQ(SL_UIFunction::ObjectID2sHandle(id, handle), 1);
  CCalEntity* entity = nullptr;
  EXPECT_EQ(CProjectCal::Instance()->InitSimCalEntity(Record(column, 305, id).get(), 1, 1, nullptr, 1, entity), 1);
  // Switched back before the assertions, since a failing ASSERT leaves the test at once and would
  // leave the setting on.
  QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, "bSafeCalMode", false);
  const auto& sent = SL_UIFunction::GetSentErrorMsgs();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, 1111);
  EXPECT_EQ(sent[0].text, "CCalEntity ComID:" + std::to_string(column) + " ComType:305 FloorID:1 Handle:" + handle);
}
