// Selection records: the object-id lookup, children, and the merged line a
// union record erases when destroyed.
#include <type_traits>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "OpsFixture.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/QnConfig.h"

namespace {

// A copied record would free its children twice.
static_assert(!std::is_copy_constructible_v<CGjSelInfo> && !std::is_copy_assignable_v<CGjSelInfo>);

AcDbObjectId OldId(std::int64_t v) { return AcDbObjectId().setFromOldId(v); }

CGjSelInfo* Plain(std::int64_t obj, int comId) {
  auto* r = new CGjSelInfo;
  r->SetObjId(OldId(obj));
  r->SetComId(comId);
  return r;
}

// One input record: null, plain (no children) or a union of children given
// as (object, component id) pairs.
struct InRecord {
  bool null = false;
  std::int64_t obj = 0;
  int comId = -1;
  std::vector<std::pair<std::int64_t, int>> children;
};

InRecord NullRec() { return {true, 0, -1, {}}; }
InRecord PlainRec(std::int64_t obj, int comId) { return {false, obj, comId, {}}; }
InRecord UnionRec(std::int64_t obj, int comId, std::vector<std::pair<std::int64_t, int>> children) {
  return {false, obj, comId, std::move(children)};
}

struct TransCase {
  const char* name;
  std::vector<InRecord> records;
  std::map<std::int64_t, int> expected;  // key -> component id of the record entered
};

}  // namespace

TEST(SelInfo, TransMapsEachObjectToTheFirstRecordSeen) {
  const std::vector<TransCase> cases = {
      {"empty", {}, {}},
      {"nulls only", {NullRec(), NullRec()}, {}},
      {"plain records", {PlainRec(1, 10), NullRec(), PlainRec(2, 20)}, {{1, 10}, {2, 20}}},
      {"same object id: first wins", {PlainRec(5, 1), PlainRec(5, 2)}, {{5, 1}}},
      {"union child beats a later plain record",
       {UnionRec(99, 7, {{1, 71}, {2, 72}}), PlainRec(1, 8)},
       {{1, 71}, {2, 72}}},
      {"earlier plain record beats a union child",
       {PlainRec(2, 8), UnionRec(99, 7, {{1, 71}, {2, 72}})},
       {{1, 71}, {2, 8}}},
  };
  for (const TransCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CGjSelInfo*> records;
    for (const InRecord& in : c.records) {
      if (in.null) {
        records.push_back(nullptr);
        continue;
      }
      CGjSelInfo* r = Plain(in.obj, in.comId);
      std::vector<CGjSelInfo*> kids;
      for (auto [obj, comId] : in.children) kids.push_back(Plain(obj, comId));
      r->SetUnionArray(kids);
      records.push_back(r);
    }
    std::unordered_map<std::int64_t, CGjSelInfo*> map{{12345, nullptr}};  // emptied first
    EXPECT_EQ(CGjSelInfo::Trans(records, map), 1);
    std::map<std::int64_t, int> got;
    for (auto [key, record] : map) {
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->GetObjId().asOldId(), key);
      EXPECT_EQ(record->IsUnion(), 0);  // a union record itself is never entered
      got[key] = record->GetComId();
    }
    EXPECT_EQ(got, c.expected);
    for (CGjSelInfo* r : records) delete r;
  }
}

TEST(SelInfo, ChildrenAndAccessors) {
  CGjSelInfo r;
  EXPECT_EQ(r.IsValidGj(), 0);
  EXPECT_EQ(r.IsUnion(), 0);
  EXPECT_EQ(r.GetComType(), -1);
  std::vector<CGjSelInfo*> out{nullptr};
  EXPECT_EQ(r.GetUnionArray(out), 0);
  EXPECT_EQ(out.size(), 1u);  // untouched
  r.SetComtype(3);
  EXPECT_EQ(r.IsValidGj(), 0);  // the type is not part of validity
  r.SetComId(0);
  EXPECT_EQ(r.IsValidGj(), 1);

  CPropVariants bag;
  bag.AddValue("Name", CPropVariant(std::string("Q1")));
  r.SetPropW(bag);
  EXPECT_TRUE(r.GetPropW().HasValue("Name"));
  r.GetPropPtr()->AddValue("Other", CPropVariant(1));
  EXPECT_TRUE(r.GetPropW().HasValue("Other"));
  EXPECT_FALSE(bag.HasValue("Other"));

  CGjSelInfo* a = Plain(1, 0);
  CGjSelInfo* b = Plain(2, 0);
  CGjSelInfo* c = Plain(3, 0);
  r.SetUnionArray({a, nullptr, b});
  r.SetUnionArray({c});
  out.clear();
  EXPECT_EQ(r.GetUnionArray(out), 1);
  EXPECT_EQ(r.GetUnionArray(out), 1);  // appends
  EXPECT_EQ(out, (std::vector<CGjSelInfo*>{a, b, c, a, b, c}));

  CGjSelInfo stranger;
  EXPECT_EQ(r.RemoveChildGJ(&stranger), 0);
  EXPECT_EQ(r.RemoveChildGJ(nullptr), 0);
  EXPECT_EQ(r.RemoveChildGJ(b), 1);  // freed here; ASan reports a double free otherwise
  out.clear();
  r.GetUnionArray(out);
  EXPECT_EQ(out, (std::vector<CGjSelInfo*>{a, c}));
  EXPECT_EQ(r.RemoveChildGJ(a), 1);
  EXPECT_EQ(r.RemoveChildGJ(c), 1);
  EXPECT_EQ(r.IsUnion(), 0);
}

class SelInfoEraseTest : public OpsTest {
 protected:
  void TearDown() override {
    QnConfig::Instance()->DeleteKey(QnConfig::KN_Debug, QnConfig::VN_bEraseTagId);
    QnConfig::Release();
    OpsTest::TearDown();
  }
};

// Destroying a union record erases its merged line unless the switch is 0,
// also when all its children were removed first; a plain record erases
// nothing.
TEST_F(SelInfoEraseTest, UnionRecordErasesItsMergedLine) {
  struct Case {
    const char* name;
    int eraseKey;  // -1: key absent
    bool makeUnion;
    bool removeChildren;
    bool erased;
  };
  const Case cases[] = {
      {"key absent", -1, true, false, true},
      {"key 1", 1, true, false, true},
      {"key 0", 0, true, false, false},
      {"children all removed", -1, true, true, true},
      {"children all removed, key 0", 0, true, true, false},
      {"plain record", -1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.eraseKey < 0)
      QnConfig::Instance()->DeleteKey(QnConfig::KN_Debug, QnConfig::VN_bEraseTagId);
    else
      QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, QnConfig::VN_bEraseTagId, c.eraseKey == 1);
    const AcDbObjectId merged = AddLine();
    const AcDbObjectId source = AddLine(5);
    auto* r = new CGjSelInfo;
    r->SetObjId(merged);
    r->SetComId(4);
    if (c.makeUnion) {
      auto* child = new CGjSelInfo;
      child->SetObjId(source);
      r->SetUnionArray({child});
      if (c.removeChildren) {
        ASSERT_EQ(r->RemoveChildGJ(child), 1);
        EXPECT_EQ(r->IsUnion(), 0);
        EXPECT_EQ(r->GetObjId(), merged);
      }
    }
    delete r;
    EXPECT_EQ(merged.isErased(), c.erased);
    EXPECT_FALSE(source.isErased());  // a child never erases its source line
  }
}
