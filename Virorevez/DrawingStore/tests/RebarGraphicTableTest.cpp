// Rebar-graphic tables between drawing objects and data sets.
#include <functional>

#include "DrawingStore/RebarGraphicTables.h"
#include "StoreFixture.h"
#include "TableCache/NDbDataSet.h"

using namespace QnData;

namespace {

class RebarTables : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    id = AddLine();
  }
  // (ParmRow, ParmName, ParmValue) of each stored beam cell.
  std::vector<std::string> BeamCells() {
    std::vector<std::string> v;
    CArxDbgHandle t = LoadArxDbgTable<CLiangGraphiGJData>(id);
    for (int i = 0; i < t->getRowCount(); ++i)
      v.push_back(std::to_string(t->getInteger("ParmRow", i)) + "," + t->getString("ParmName", i) + "," +
                  t->getString("ParmValue", i));
    return v;
  }
  static std::unique_ptr<NDbDataSet> Set(int rows) {
    auto s = std::make_unique<NDbDataSet>();
    s->AddField("f1", 15);
    s->AddField("f2", 15);
    s->AddField("f3", 15);
    for (int i = 0; i < rows; ++i) s->InsertRow(0);
    return s;
  }
  AcDbObjectId id;
};

TEST_F(RebarTables, CellTablesRoundTrip) {
  // Raft: an empty text for a new cell is still stored; beam: it is not.
  EXPECT_EQ(CMTJCGraphiGJDataOp::SetDataToObj(id, 0, "f1", ""), 1);
  EXPECT_EQ(LoadArxDbgTable<CMTJCGraphiGJData>(id)->getRowCount(), 1);
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::SetDataToObj(id, 0, "f1", ""), 1);
  EXPECT_TRUE(BeamCells().empty());

  auto set = Set(2);
  set->SetAsString("f1", 1, "a");
  set->SetAsString("f2", 1, " ");
  set->SetAsString("f1", 2, "b");
  set->SetAsString("f2", 2, "c");
  set->SetAsString("f3", 2, " d");
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::FillObjFrom(id, set.get()), 1);
  EXPECT_EQ(BeamCells(), (std::vector<std::string>{"0,f1,a", "1,f1,b", "1,f2,c", "1,f3,d"}));

  std::string text;
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::GetDataFrom(id, 1, "f2", text), 1);
  EXPECT_EQ(text, "c");
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::SetDataToObj(id, 1, "f2", ""), 1);  // removes the cell
  EXPECT_EQ(BeamCells(), (std::vector<std::string>{"0,f1,a", "1,f1,b", "1,f3,d"}));

  // Back into a set of one row: the cells of row 1 do not fit and are skipped.
  NDataModelDataSet* into = Set(1).release();
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::GetDataFrom(id, into), 1);
  EXPECT_EQ(into->GetRowCount(), 1);
  EXPECT_EQ(into->GetAsString("f1", 1), "a");
  EXPECT_EQ(into->GetAsString("f3", 1), "");
  delete into;

  // A failed store (no data set) leaves the earlier table.
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::FillObjFrom(id, nullptr), 0);
  EXPECT_EQ(BeamCells().size(), 3u);
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::ClearData(id), 1);
  EXPECT_TRUE(BeamCells().empty());
  NDataModelDataSet* none = Set(1).release();
  EXPECT_EQ(CLiangGraphiGJDataOp_Update::GetDataFrom(id, none), 0);
  delete none;

  // Cells whose row is the set's row count, negative or missing are skipped.
  CArxDbgHandle cells(new CMTJCGraphiGJData());
  for (int row : {1, -1, 0, 99}) {
    const int r = cells->addRow();
    if (row != 99) cells->setInteger("ParmRow", r, row);
    cells->setString("ParmName", r, "f1");
    cells->setString("ParmValue", r, "r" + std::to_string(row));
  }
  ASSERT_EQ(SaveArxDbgTable(cells, id), 1);
  auto one = Set(1);
  EXPECT_EQ(CMTJCGraphiGJDataOp::GetDataFrom(id, one.get()), 1);
  EXPECT_EQ(one->GetAsString("f1", 1), "r0");

  // A long cell text is kept whole.
  const std::string longText(600, 'z');
  EXPECT_EQ(CMTJCGraphiGJDataOp::SetDataToObj(id, 0, "f2", longText), 1);
  auto raft = Set(1);
  EXPECT_EQ(CMTJCGraphiGJDataOp::GetDataFrom(id, raft.get()), 1);
  EXPECT_EQ(raft->GetAsString("f2", 1), longText);
}

TEST_F(RebarTables, ComponentSetsRoundTripAsBlocks) {
  std::unique_ptr<NDbDataSet> sets[5];
  for (int k = 0; k < 5; ++k) {
    sets[k] = Set(k + 1);
    sets[k]->SetTableName("kind" + std::to_string(k));
    sets[k]->SetAsString("f1", 1, std::string(300 * (k + 1), char('a' + k)));
  }
  CQnKGJDataOp op;
  ASSERT_EQ(op.SetDataToObj(id, sets[0].get(), sets[1].get(), sets[2].get(), sets[3].get(), sets[4].get()), 1);
  CArxDbgHandle stored = LoadArxDbgTable<CQnKGJData>(id);
  std::vector<std::string> kinds;
  for (int i = 0; i < stored->getRowCount(); ++i) kinds.push_back(stored->getString("ParmName", i));
  EXPECT_EQ(kinds, (std::vector<std::string>{"Parm_Component", "Parm_GraphicMap", "Parm_VectorGraphic",
                                             "Parm_GJGraphicVector", "Parm_OwnZodaRoz"}));
  EXPECT_EQ(stored->getRowName(4), "KGJDataRow4");

  NDataModelDataSet* out[5] = {};
  ASSERT_EQ(op.GetDataFrom(id, out[0], out[1], out[2], out[3], out[4]), 1);
  for (int k = 0; k < 5; ++k) {
    ASSERT_NE(out[k], nullptr);
    EXPECT_EQ(out[k]->GetRowCount(), k + 1);
    EXPECT_EQ(out[k]->GetAsString("f1", 1), sets[k]->GetAsString("f1", 1));
    delete out[k];
  }

  // A missing set is refused and the stored table stays.
  EXPECT_EQ(op.SetDataToObj(id, sets[0].get(), nullptr, sets[2].get(), sets[3].get(), sets[4].get()), 0);
  EXPECT_EQ(LoadArxDbgTable<CQnKGJData>(id)->getRowCount(), 5);

  // A row of an unknown kind: nothing is handed back.
  CArxDbgHandle t = LoadArxDbgTable<CQnKGJData>(id);
  t->setString("ParmName", 2, "Parm_Unknown");
  ASSERT_EQ(SaveArxDbgTable(t, id), 1);
  NDataModelDataSet* got[5] = {};
  EXPECT_EQ(op.GetDataFrom(id, got[0], got[1], got[2], got[3], got[4]), 0);
  for (auto* p : got) EXPECT_EQ(p, nullptr);

  EXPECT_EQ(op.ClearData(id), 1);
  EXPECT_EQ(op.GetDataFrom(id, got[0], got[1], got[2], got[3], got[4]), 1);  // no rows: nothing to do
  for (auto* p : got) EXPECT_EQ(p, nullptr);
}

// The caller's own sets stay the caller's: a failed read neither deletes nor
// replaces them, a successful one fills them in place; only null pointers
// receive new sets.
TEST_F(RebarTables, ComponentReadLeavesTheCallersSetsTheirs) {
  std::unique_ptr<NDbDataSet> sets[5];
  for (int k = 0; k < 5; ++k) {
    sets[k] = Set(1);
    sets[k]->SetAsString("f2", 1, "stored" + std::to_string(k));
  }
  CQnKGJDataOp op;
  ASSERT_EQ(op.SetDataToObj(id, sets[0].get(), sets[1].get(), sets[2].get(), sets[3].get(), sets[4].get()), 1);

  auto mine = Set(3);  // held by the caller elsewhere too
  mine->SetAsString("f1", 3, "old");
  NDataModelDataSet* out[5] = {mine.get(), nullptr, nullptr, nullptr, nullptr};
  ASSERT_EQ(op.GetDataFrom(id, out[0], out[1], out[2], out[3], out[4]), 1);
  EXPECT_EQ(out[0], mine.get());
  EXPECT_EQ(mine->GetRowCount(), 1);
  EXPECT_EQ(mine->GetAsString("f2", 1), "stored0");
  for (int k = 1; k < 5; ++k) {
    ASSERT_NE(out[k], nullptr);
    EXPECT_EQ(out[k]->GetAsString("f2", 1), "stored" + std::to_string(k));
    delete out[k];
  }

  // The last row unreadable: the read fails after four kinds were rebuilt.
  CArxDbgHandle t = LoadArxDbgTable<CQnKGJData>(id);
  t->setString("ParmName", 4, "Parm_Unknown");
  ASSERT_EQ(SaveArxDbgTable(t, id), 1);
  NDataModelDataSet* kept[5] = {mine.get(), nullptr, sets[2].get(), nullptr, nullptr};
  EXPECT_EQ(op.GetDataFrom(id, kept[0], kept[1], kept[2], kept[3], kept[4]), 0);
  EXPECT_EQ(kept[0], mine.get());
  EXPECT_EQ(kept[1], nullptr);
  EXPECT_EQ(kept[2], sets[2].get());
  EXPECT_EQ(mine->GetAsString("f2", 1), "stored0");
  EXPECT_EQ(sets[2]->GetAsString("f2", 1), "stored2");
}

// A store that fails, because its input is refused or because its save is,
// keeps the object's earlier tables whole: nothing is cleared beforehand.
TEST_F(RebarTables, AFailedStoreKeepsTheEarlierTable) {
  auto beam = Set(1);
  beam->SetAsString("f1", 1, "a");
  beam->SetAsString("f2", 1, "b");
  ASSERT_EQ(CLiangGraphiGJDataOp_Update::FillObjFrom(id, beam.get()), 1);
  std::unique_ptr<NDbDataSet> sets[5];
  for (auto& set : sets) {
    set = Set(1);
    set->SetAsString("f1", 1, "old");
  }
  CQnKGJDataOp op;
  ASSERT_EQ(op.SetDataToObj(id, sets[0].get(), sets[1].get(), sets[2].get(), sets[3].get(), sets[4].get()), 1);

  auto other = Set(2);
  other->SetAsString("f3", 2, "c");
  NDataModelDataSet* o = other.get();
  const struct Case {
    const char* what;
    const char* held;  // an entry held open so that the save fails, or none
    std::function<int()> store;
  } cases[] = {
      {"beam cells without a data set", nullptr, [&] { return CLiangGraphiGJDataOp_Update::FillObjFrom(id, nullptr); }},
      {"beam cells, save refused", "LiangGraphiGJData",
       [&] { return CLiangGraphiGJDataOp_Update::FillObjFrom(id, o); }},
      {"component sets, one missing", nullptr, [&] { return op.SetDataToObj(id, o, nullptr, o, o, o); }},
      {"component sets, save refused", "KGJData", [&] { return op.SetDataToObj(id, o, o, o, o, o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObject* held = c.held ? HoldEntry(id, c.held) : nullptr;
    if (c.held) {
      ASSERT_NE(held, nullptr);
    }
    EXPECT_EQ(c.store(), 0);
    if (held) held->close();
    EXPECT_EQ(BeamCells(), (std::vector<std::string>{"0,f1,a", "0,f2,b"}));
    NDataModelDataSet* out[5] = {};
    ASSERT_EQ(op.GetDataFrom(id, out[0], out[1], out[2], out[3], out[4]), 1);
    for (auto*& p : out) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->GetRowCount(), 1);
      EXPECT_EQ(p->GetAsString("f1", 1), "old");
      delete p;
    }
  }
}

}  // namespace
