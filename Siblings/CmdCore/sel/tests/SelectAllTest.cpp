#include <csignal>
#include <string>
#include <vector>

#include "ClassLib/StructuredException.h"
#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CSelect.h"
#include "OpsFixture.h"
#include "PartOps/CGjSelInfo.h"

// An automatic selection that hands out records a test prepares.
class CTestAutoSel : public CSelect {
  DECLARE_DYNAMIC(CTestAutoSel)

 public:
  // Makes a record per prepared entry: a plain record, or a union record
  // over a merged line with children.
  struct Made {
    AcDbObjectId obj;
    int comId;
    std::vector<std::pair<AcDbObjectId, int>> children;
  };
  int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int flags) override {
    seenFlags = flags;
    if (throwIt) throw 5;
    if (fault) {
      records.push_back(new CGjSelInfo);
      throw CStructuredException(SIGSEGV, nullptr, nullptr);
    }
    for (const Made& m : made) {
      auto* r = new CGjSelInfo;
      r->SetObjId(m.obj);
      r->SetComId(m.comId);
      std::vector<CGjSelInfo*> children;
      for (const auto& [id, comId] : m.children) {
        auto* child = new CGjSelInfo;
        child->SetObjId(id);
        child->SetComId(comId);
        child->GetPropPtr()->AddValue("n_InStartCount", 2);
        children.push_back(child);
      }
      if (!children.empty()) r->SetUnionArray(children);
      records.push_back(r);
    }
    return result;
  }
  std::vector<Made> made;
  int seenFlags = -1;
  int result = 1;
  bool throwIt = false;
  bool fault = false;  // a memory fault after making a record
};
IMPLEMENT_DYNAMIC(CTestAutoSel, CSelect)

// An automatic selection made by class name; it lists its components and
// leaves the records to the base.
class CTestNamedSel : public CSelect {
  DECLARE_DYNCREATE(CTestNamedSel)

 public:
  CTestNamedSel() { ++created, ++alive; }
  ~CTestNamedSel() override { --alive; }
  int GetAllGjIds(AcDbObjectIdArray& ids, std::vector<int>& comIds) override {
    ids.insert(ids.end(), s_ids.begin(), s_ids.end());
    comIds.insert(comIds.end(), s_comIds.begin(), s_comIds.end());
    return 1;
  }
  static inline int created = 0, alive = 0;
  static inline AcDbObjectIdArray s_ids;
  static inline std::vector<int> s_comIds;
};
IMPLEMENT_DYNCREATE(CTestNamedSel, CSelect)

namespace {

struct Got {
  AcDbObjectId obj;
  int comId, comType, children;
  bool operator==(const Got&) const = default;
};
void PrintTo(const Got& g, std::ostream* os) {
  *os << "{" << g.obj.asOldId() << "," << g.comId << "," << g.comType << "," << g.children << "}";
}

std::vector<Got> Summary(const std::vector<CGjSelInfo*>& records) {
  std::vector<Got> got;
  for (CGjSelInfo* r : records) {
    std::vector<CGjSelInfo*> children;
    r->GetUnionArray(children);
    got.push_back({r->GetObjId(), r->GetComId(), r->GetComType(), static_cast<int>(children.size())});
  }
  return got;
}

class SelectAllTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    OpenFreshProject();
    CTestNamedSel::created = 0;
  }
  void TearDown() override {
    CDataTransportManager::Release();
    Free();
    OpsTest::TearDown();
  }
  void Free() {
    for (CGjSelInfo* r : records) delete r;
    records.clear();
  }
  // Two kinds: columns (operation type 1) and beams (27).
  void TwoKinds() {
    c1 = NewComponent(201, "KZ1");
    c2 = NewComponent(201, "KZ2");
    cb = NewComponent(101, "KL1");
    cx = NewComponent(302, "Q1");
    l1 = AddLine(0), l2 = AddLine(10), lb = AddLine(20), lnone = AddLine(30), x = AddLine(40), stray = AddLine(50);
    col.accepted = {l1, l2, lnone};
    col.comIds = {{l1, c1}, {l2, c2}};
    beam.accepted = {lb};
    beam.comIds = {{lb, cb}};
    // Registered beams first: the records still follow the operation types.
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beam), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &col), 1);
  }

  CDataTransportManager* m = CDataTransportManager::Instance();
  TestKindOp col{{201}}, beam{{101}};
  int c1 = 0, c2 = 0, cb = 0, cx = 0;
  AcDbObjectId l1, l2, lb, lnone, x, stray;
  std::vector<CGjSelInfo*> records;
};

}  // namespace

TEST_F(SelectAllTest, AutomaticRecordsReplaceTheComponentsTheyCover) {
  TwoKinds();
  ASSERT_EQ(m->SelectAllGj(records, 1), 1);
  EXPECT_EQ(Summary(records), (std::vector<Got>{{l1, c1, 201, 0}, {l2, c2, 201, 0}, {lb, cb, 101, 0}}));
  Free();

  // A merged line over the second column and the beam, and a component no
  // operation object knows.
  const AcDbObjectId merged = AddLine(60);
  CTestAutoSel sel;
  sel.made = {{merged, -1, {{l2, c2}, {lb, cb}}}, {x, cx, {}}};
  ASSERT_EQ(m->RegisterSelect(&sel), 1);
  EXPECT_EQ(m->RegisterSelect(&sel), 0);
  auto* earlier = new CGjSelInfo;
  records.push_back(earlier);
  ASSERT_EQ(m->SelectAllGj(records, 1), 1);
  EXPECT_EQ(sel.seenFlags, 1);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], earlier);
  records.erase(records.begin());
  delete earlier;
  EXPECT_EQ(Summary(records), (std::vector<Got>{{l1, c1, 201, 0}, {merged, -1, -1, 2}, {x, cx, 302, 0}}));
  std::vector<CGjSelInfo*> children;
  records[1]->GetUnionArray(children);
  EXPECT_EQ(Summary(children), (std::vector<Got>{{l2, c2, 201, 0}, {lb, cb, 101, 0}}));
  Free();
  EXPECT_TRUE(merged.isErased());  // the record took its merged line along

  // The flat form: a merged record by its children, the bags by position.
  sel.made = {{AddLine(70), -1, {{l2, c2}, {lb, cb}}}, {x, cx, {}}};
  AcDbObjectIdArray ids{stray};
  std::vector<CPropVariants> bags(1);
  ASSERT_EQ(m->SelectAll(ids, bags), 1);
  EXPECT_EQ(sel.seenFlags, 0);
  ASSERT_EQ(ids, (AcDbObjectIdArray{stray, l1, l2, lb, x}));
  ASSERT_EQ(bags.size(), ids.size());
  const int comIds[] = {c1, c2, cb, cx}, types[] = {201, 201, 101, 302};
  for (int i = 0; i < 4; ++i) {
    std::string comId, type;
    EXPECT_EQ(VF::GetValueFromVariants(bags[i + 1], CMD_PARAM::PARAM_COMID, comId), 1);
    EXPECT_EQ(VF::GetValueFromVariants(bags[i + 1], CMD_PARAM::PARAM_COMTYPE, type), 1);
    EXPECT_EQ(comId, std::to_string(comIds[i]));
    EXPECT_EQ(type, std::to_string(types[i]));
  }
  int links = 0;
  EXPECT_EQ(VF::GetValueFromVariants(bags[2], "n_InStartCount", links), 1);
  EXPECT_EQ(links, 2);
  EXPECT_EQ(m->UnRegisterSelect(&sel), 1);
  EXPECT_EQ(m->UnRegisterSelect(&sel), 0);
}

TEST_F(SelectAllTest, FailuresAppendNothing) {
  // An empty drawing without operation objects is no failure.
  ASSERT_EQ(m->SelectAllGj(records, 1), 1);
  EXPECT_TRUE(records.empty());

  TwoKinds();
  CTestAutoSel sel;
  sel.made = {{x, cx, {}}};
  ASSERT_EQ(m->RegisterSelect(&sel), 1);
  auto* earlier = new CGjSelInfo;
  records.push_back(earlier);
  sel.result = 0;  // fails after making a record
  EXPECT_EQ(m->SelectAllGj(records, 1), 0);
  sel.result = 1;
  sel.throwIt = true;
  EXPECT_EQ(m->SelectAllGj(records, 1), 0);
  AcDbObjectIdArray ids;
  std::vector<CPropVariants> bags;
  EXPECT_EQ(m->SelectAll(ids, bags), 0);
  EXPECT_TRUE(ids.empty() && bags.empty());
  sel.throwIt = false;
  // A memory fault in a later selection passes on; the records of the
  // earlier one and those the faulting one made are freed (the leak check
  // of the sanitized build sees any left).
  CTestAutoSel faulty;
  faulty.fault = true;
  ASSERT_EQ(m->RegisterSelect(&faulty), 1);
  EXPECT_THROW(m->SelectAllGj(records, 1), CStructuredException);
  EXPECT_EQ(m->UnRegisterSelect(&faulty), 1);

  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(m->SelectAllGj(records, 1), 0);
  EXPECT_EQ(records, std::vector<CGjSelInfo*>{earlier});
}

TEST_F(SelectAllTest, SelectionClassesAreMadeByNameForEachCall) {
  TwoKinds();
  const AcDbObjectId y1 = AddLine(80), y2 = AddLine(90);
  const int cy = NewComponent(302, "Q2");
  CTestNamedSel::s_ids = {y1, y2, x};
  CTestNamedSel::s_comIds = {cy, -1, cx};  // y2 has no component id
  EXPECT_EQ(m->RegisterSelectClass("CTestNamedSel"), 1);
  EXPECT_EQ(m->RegisterSelectClass("CTestNamedSel"), 0);
  EXPECT_EQ(m->RegisterSelectClass(""), 0);
  EXPECT_EQ(m->RegisterSelectClass("CNoSuchSel"), 1);  // not loaded: passed over

  ASSERT_EQ(m->SelectAllGj(records, 1), 1);
  EXPECT_EQ(Summary(records),
            (std::vector<Got>{{l1, c1, 201, 0}, {l2, c2, 201, 0}, {lb, cb, 101, 0}, {y1, cy, 302, 0}, {x, cx, 302, 0}}));
  EXPECT_EQ(CTestNamedSel::created, 1);
  EXPECT_EQ(CTestNamedSel::alive, 0);
  Free();

  // A registered object of the class answers for it; its own selections.
  {
    CTestNamedSel own;
    ASSERT_EQ(m->RegisterSelect(&own), 1);
    ASSERT_EQ(m->SelectAllGj(records, 1), 1);
    EXPECT_EQ(records.size(), 5u);
    EXPECT_EQ(CTestNamedSel::created, 2);
    struct Case {
      int which;  // 0 all, 1 by type, 2 by component id
      int arg;
      AcDbObjectIdArray kept;
    } cases[] = {{0, 0, {y1, y2, x}}, {1, 302, {y1, x}}, {1, 201, {}}, {2, cx, {x}}, {2, -1, {y2}}};
    for (const Case& c : cases) {
      EXPECT_EQ(c.which == 0 ? own.SelectAll() : c.which == 1 ? own.SelectByComType(c.arg) : own.SelectByComId(c.arg), 1);
      AcDbObjectIdArray got;
      EXPECT_EQ(own.GetAllGj(got), c.kept.empty() ? 0 : 1);
      EXPECT_EQ(got, c.kept) << c.which << " " << c.arg;
    }
    EXPECT_EQ(own.Release(), 1);
    AcDbObjectIdArray got;
    EXPECT_EQ(own.GetAllGj(got), 0);
    EXPECT_EQ(m->UnRegisterSelect(&own), 1);
  }
}
