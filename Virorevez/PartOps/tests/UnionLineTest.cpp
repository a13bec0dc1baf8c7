// The line-union engine over plain host lines whose component id and
// elevations a test sets per line.
#include <type_traits>
#include <map>
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "Host/AcDbLine.h"
#include "OpsFixture.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CUnionLine.h"
#include "PartOps/CUnionLineInfo.h"
#include "PartOps/QnConfig.h"

namespace {


// Runs the line-union engine over plain lines whose component id and elevations come from a table
// filled by the test. The engine asks CreateLineInfo for a record per line, and the record answers
// GetLineGeo from the table and the line's end points. The order of calls is Init with the ids,
// DoUnion, then GetUnionGjInfo, whose records the test deletes. Two tests skip the engine and use
// the line records directly, to see the elevations and slopes they work out.
struct LineData {
  int comId = 1;
  double topStart = 3000, topEnd = 3000, bottomStart = 0, bottomEnd = 0;
};
using LineTable = std::map<AcDbObjectId, LineData>;

class TableLineInfo : public GJCls::CUnionLineInfo {
 public:
  explicit TableLineInfo(const LineTable& table) : table(table) {}
  // No objection from the kind, so what keeps lines apart in these tests is the engine's own
  // comparison of component, position and elevations.
  int CanUnion(CUnionLineInfo*) override { return 1; }
  int GetLineGeo(AcDbObjectId id, AcGeLineSeg2d& seg, int& comId, double& topStart, double& topEnd,
                 double& bottomStart, double& bottomEnd) override {
    auto it = table.find(id);
    AcGePoint3d s, e;
    // Both failures return before an output is written: a line without a table entry, and one
    // whose end points cannot be read. The engine leaves such lines out.
    if (it == table.end() || !QnFun::geo::GetEndPt(id, s, e)) return 0;
    // The union works in plan, so z is dropped. The start elevations belong to the start point as
    // drawn, before any turning of the line.
    seg.set(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y));
    comId = it->second.comId;
    topStart = it->second.topStart;
    topEnd = it->second.topEnd;
    bottomStart = it->second.bottomStart;
    bottomEnd = it->second.bottomEnd;
    return 1;
  }
  // A reference, not a copy: entries added later are seen, and the table must live as long as the
  // record is asked for geometry.
  const LineTable& table;
};

class TableUnionLine : public GJCls::CUnionLine {
 public:
  int CreateLineInfo(AcDbObjectId, GJCls::CUnionLineInfo*& info) override {
    // Ownership passes to the engine, which deletes its line records; nothing is kept here.
    info = new TableLineInfo(table);
    return 1;
  }
  // As a member of the derived class it is gone by the time the base destructor runs, so a line
  // record must not read it while being destroyed.
  LineTable table;
};

// A copied engine would delete its line records twice.
static_assert(!std::is_copy_constructible_v<TableUnionLine> && !std::is_copy_assignable_v<TableUnionLine>);

struct InLine {
  double x1, y1, x2, y2;
  LineData data;
};

// One expected output record: the input positions of its children (a plain
// record: one position, union false) and, for a union, the merged line.
struct OutRecord {
  bool isUnion;
  std::vector<int> lines;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct UnionCase {
  std::string name;
  std::vector<InLine> lines;
  std::vector<OutRecord> out;
  // The value written to the configuration key for this case. With true the merged lines are
  // expected visible, otherwise invisible.
  bool visibleKey = false;
};

LineData Sloped(double top0, double top1, double bottom0, double bottom1) {
  // The component id is fixed at 1, so cases built with this differ from level lines in their
  // elevations alone.
  return LineData{1, top0, top1, bottom0, bottom1};
}

class UnionLineTest : public OpsTest {
 protected:
  void TearDown() override {
    // The key is removed through the instance before that is released, so the setting does not
    // stay behind for later tests.
    QnConfig::Instance()->DeleteKey(QnConfig::KN_Debug, QnConfig::VN_bVisibleForTagId);
    QnConfig::Release();
    OpsTest::TearDown();
  }
  AcDbObjectId AddSeg(double x1, double y1, double x2, double y2) {
    return Append(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
  }
};

TEST_F(UnionLineTest, MergesTouchingCollinearLines) {
  const LineData level;
  // Children are expected with the last input first, and a merged line runs from its lower x, or
  // lower y if vertical, however the parts were drawn. In "slopes line up only at the far ends"
  // both lines rise 100 over 1000, but at the shared x 1000 one top is 3000 and the other 3200.
  // The value 3100 occurs at x 2000 and x 0, where the lines do not touch, so they stay apart.
  const std::vector<UnionCase> cases = {
      {"two in order", {{0, 0, 1000, 0, level}, {1000, 0, 2500, 0, level}}, {{true, {1, 0}, 0, 0, 2500, 0}}},
      {"second reversed", {{0, 0, 1000, 0, level}, {2500, 0, 1000, 0, level}}, {{true, {1, 0}, 0, 0, 2500, 0}}},
      {"third, first, second",
       {{2000, 0, 3000, 0, level}, {0, 0, 1000, 0, level}, {1000, 0, 2000, 0, level}},
       {{true, {2, 1, 0}, 0, 0, 3000, 0}}},
      {"other component ids",
       {{0, 0, 1000, 0, level}, {1000, 0, 2500, 0, LineData{2}}},
       {{false, {0}}, {false, {1}}}},
      {"parallel apart", {{0, 0, 1000, 0, level}, {0, 500, 1000, 500, level}}, {{false, {0}}, {false, {1}}}},
      {"overlap", {{0, 0, 1000, 0, level}, {500, 0, 1500, 0, level}}, {{false, {0}}, {false, {1}}}},
      {"T", {{0, 0, 1000, 0, level}, {500, 0, 500, 1000, level}}, {{false, {0}}, {false, {1}}}},
      {"L", {{0, 0, 1000, 0, level}, {1000, 0, 1000, 1000, level}}, {{false, {0}}, {false, {1}}}},
      {"top step above tol",
       {{0, 0, 1000, 0, level}, {1000, 0, 2500, 0, Sloped(3000.5, 3000.5, 0, 0)}},
       {{false, {0}}, {false, {1}}}},
      {"bottom slope differs",
       {{0, 0, 1000, 0, level}, {1000, 0, 2000, 0, Sloped(3000, 3000, 0, 100)}},
       {{false, {0}}, {false, {1}}}},
      {"sloped continuous",
       {{0, 0, 1000, 0, Sloped(3000, 3100, 0, 100)}, {1000, 0, 2000, 0, Sloped(3100, 3200, 100, 200)}},
       {{true, {1, 0}, 0, 0, 2000, 0}}},
      {"slopes line up only at the far ends",
       {{1000, 0, 2000, 0, Sloped(3000, 3100, 0, 100)}, {0, 0, 1000, 0, Sloped(3100, 3200, 100, 200)}},
       {{false, {0}}, {false, {1}}}},
      {"zero-length line first keeps an L apart",
       {{0, 0, 0, 0, level}, {0, 0, 1000, 0, level}, {1000, 0, 1000, 1000, level}},
       {{false, {0}}, {false, {1}}, {false, {2}}}},
      {"vertical pair drawn downwards",
       {{0, 2000, 0, 1000, level}, {0, 1000, 0, 0, level}},
       {{true, {1, 0}, 0, 0, 0, 2000}}},
      {"visible by configuration",
       {{0, 0, 1000, 0, level}, {1000, 0, 2500, 0, level}},
       {{true, {1, 0}, 0, 0, 2500, 0}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written in every round, false included, so that the value of one case does not carry over
    // into the next.
    QnConfig::Instance()->SetValueB(QnConfig::KN_Debug, QnConfig::VN_bVisibleForTagId, c.visibleKey);
    TableUnionLine engine;
    std::vector<AcDbObjectId> ids;
    for (const auto& l : c.lines) {
      ids.push_back(AddSeg(l.x1, l.y1, l.x2, l.y2));
      // The entry must exist before the engine asks for the geometry, or the line would be left
      // out as unreadable.
      engine.table[ids.back()] = l.data;
    }
    ASSERT_EQ(engine.Init(ids), 1);
    ASSERT_EQ(engine.DoUnion(), 1);
    std::vector<CGjSelInfo*> records{new CGjSelInfo};  // emptied (and not freed) by the call
    CGjSelInfo* stale = records.front();
    ASSERT_EQ(engine.GetUnionGjInfo(records), 1);
    delete stale;
    ASSERT_EQ(records.size(), c.out.size());
    std::vector<AcDbObjectId> merged;
    for (size_t r = 0; r < records.size(); ++r) {
      const auto& want = c.out[r];
      CGjSelInfo* got = records[r];
      EXPECT_EQ(got->GetComId(), c.lines[want.lines.front()].data.comId);
      EXPECT_EQ(got->GetComType(), -1);
      ASSERT_EQ(got->IsUnion(), want.isUnion ? 1 : 0);
      if (!want.isUnion) {
        EXPECT_EQ(got->GetObjId(), ids[want.lines.front()]);
        continue;
      }
      // The children stay with their union record; the test deletes the top records and not these.
      std::vector<CGjSelInfo*> children;
      ASSERT_EQ(got->GetUnionArray(children), 1);
      ASSERT_EQ(children.size(), want.lines.size());
      for (size_t k = 0; k < children.size(); ++k) {
        EXPECT_EQ(children[k]->GetObjId(), ids[want.lines[k]]) << "child " << k;
        EXPECT_EQ(children[k]->GetComId(), got->GetComId());
        EXPECT_EQ(children[k]->IsUnion(), 0);
      }
      AcDbLine* line = nullptr;
      ASSERT_EQ(acdbOpenObject(line, got->GetObjId(), AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(line->startPoint(), AcGePoint3d(want.x1, want.y1, 0));
      EXPECT_EQ(line->endPoint(), AcGePoint3d(want.x2, want.y2, 0));
      EXPECT_EQ(line->visibility(), c.visibleKey ? AcDb::kVisible : AcDb::kInvisible);
      // Must be closed before the records are deleted, because deleting a union record erases its
      // merged line, and an object open for reading cannot be opened for that.
      line->close();
      // The id is noted now, as the record that knows it is gone when the validity is checked.
      merged.push_back(got->GetObjId());
    }
    for (CGjSelInfo* r : records) delete r;
    // The merged lines go with their records; the source lines stay.
    for (AcDbObjectId id : merged) EXPECT_EQ(QnFun::ent::IsObjectValid(id), 0);
    for (AcDbObjectId id : ids) EXPECT_EQ(QnFun::ent::IsObjectValid(id), 1);
  }
}

// The merged record carries the outer elevations in its own direction.
TEST_F(UnionLineTest, MergedRecordKeepsOuterElevations) {
  LineTable table;
  const AcDbObjectId first = AddSeg(1000, 0, 0, 0);  // drawn backwards: top 3100 at x 0
  const AcDbObjectId second = AddSeg(1000, 0, 2000, 0);
  table[first] = Sloped(3100, 3000, 100, 0);
  table[second] = Sloped(3100, 3200, 100, 200);
  TableLineInfo a(table), b(table);
  ASSERT_EQ(a.Init(first), 1);
  ASSERT_EQ(b.Init(second), 1);
  // Init turns the line to run from x 0 to x 1000 and swaps the elevations with it. The table's
  // start values belong to the start point at x 1000, so the top now starts at 3000 and the bottom
  // ends at 100.
  EXPECT_EQ(a.GetTopStart(), 3000);
  EXPECT_EQ(a.GetBottomEnd(), 100);
  // The two meet at x 1000 with top 3100 and bottom 100 on both sides, and both slopes are 100
  // over 1000. The start values then come from a, the end values from b.
  ASSERT_EQ(b.Union(&a), 1);  // the other precedes
  EXPECT_EQ(b.GetSeg().startPoint(), AcGePoint2d(0, 0));
  EXPECT_EQ(b.GetSeg().endPoint(), AcGePoint2d(2000, 0));
  EXPECT_EQ(b.GetTopStart(), 3000);
  EXPECT_EQ(b.GetTopEnd(), 3200);
  EXPECT_EQ(b.GetBottomStart(), 0);
  EXPECT_EQ(b.GetBottomEnd(), 200);
  // Lists the absorbed line; the record's own line, second, is not among them.
  EXPECT_EQ(b.GetUnionIds(), std::vector<AcDbObjectId>{first});
}

// A zero-length centre line with a sloped top or bottom counts as level: its
// slope is 0, never the difference divided by no length.
TEST_F(UnionLineTest, ZeroLengthLineCountsAsLevel) {
  // The using declarations make the two slope getters callable from the test and take over the
  // constructor with the table.
  struct SlopeOf : TableLineInfo {
    using TableLineInfo::TableLineInfo;
    using CUnionLineInfo::GetDingXL;
    using CUnionLineInfo::GetDiXL;
  };
  LineTable table;
  const AcDbObjectId dot = AddSeg(1000, 0, 1000, 0);
  table[dot] = Sloped(3000, 3100, 0, 50);
  SlopeOf line(table);
  ASSERT_EQ(line.Init(dot), 1);
  EXPECT_EQ(line.GetDingXL(), 0.0);
  EXPECT_EQ(line.GetDiXL(), 0.0);
}

// Ids that are erased, null or whose geometry cannot be read are left out;
// an empty input gives an empty result.
TEST_F(UnionLineTest, UnreadableInputsAreLeftOut) {
  TableUnionLine engine;
  std::vector<CGjSelInfo*> records;
  ASSERT_EQ(engine.Init({}), 1);
  ASSERT_EQ(engine.DoUnion(), 1);
  ASSERT_EQ(engine.GetUnionGjInfo(records), 1);
  EXPECT_TRUE(records.empty());

  const AcDbObjectId kept = AddSeg(0, 0, 1000, 0);
  const AcDbObjectId erased = AddSeg(1000, 0, 2000, 0);
  const AcDbObjectId unknown = AddSeg(2000, 0, 3000, 0);  // no table entry
  engine.table[kept] = LineData{};
  // The erased line has its entry too, so it can drop out just for being erased. The unknown line
  // is the reverse: alive, but without an entry.
  engine.table[erased] = LineData{};
  ASSERT_EQ(QnFun::ent::Erase(erased), 1);
  ASSERT_EQ(engine.Init({kept, erased, unknown, AcDbObjectId()}), 1);
  ASSERT_EQ(engine.DoUnion(), 1);
  ASSERT_EQ(engine.GetUnionGjInfo(records), 1);
  ASSERT_EQ(records.size(), 1u);
  // The erased line touched the kept one at x 1000 on the same axis, so reading it would have
  // given a union here instead of a plain record.
  EXPECT_EQ(records[0]->IsUnion(), 0);
  EXPECT_EQ(records[0]->GetObjId(), kept);
  for (CGjSelInfo* r : records) delete r;
}

}  // namespace
