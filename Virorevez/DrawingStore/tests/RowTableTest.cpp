// Named row tables and the containers that keep their chains on an object.
#include "DrawingStore/CArxDbgTableData.h"
#include "DrawingStore/CConArxDbg.h"
#include "DrawingStore/StoreStatus.h"
#include "Host/AcDbDictionary.h"
#include "DemoTable.h"
#include "StoreFixture.h"

using namespace QnData;

namespace {

class RowTable : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    id = AddLine();
  }
  // The stored chain of an entry, as text ("" when absent).
  std::string Entry(const std::string& name, const CConArxDbg& con) {
    resbuf* rb = nullptr;
    con.getData(name, rb);
    std::string s = ChainText(rb);
    acutRelRb(rb);
    return s;
  }
  std::string Entry(const std::string& name) { return Entry(name, CConArxDbgXrecond(id)); }
  // Stores the chain under the name of its first item, and frees it.
  static void Put(const CConArxDbg& con, resbuf* chain) {
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(con.setData(chain->resval.rstring, chain), 0);
    acutRelRb(chain);
  }
  AcDbObjectId id;
};

TEST_F(RowTable, SavesHeaderAndRowsAndRenumbers) {
  CArxDbgHandle t(new Demo());
  CConArxDbgXrecond con(id);
  ASSERT_TRUE(con >> t);
  EXPECT_EQ(Entry("Demo"), "1001:Demo 1070:1 1070:0");

  for (int i = 0; i < 3; ++i) t->setInteger("N", t->addRow(), 10 + i);
  ASSERT_TRUE(con >> t);
  EXPECT_EQ(Entry("Demo"), "1001:Demo 1070:1 1070:3 1001:DemoRow0 1001:DemoRow1 1001:DemoRow2");
  EXPECT_EQ(Entry("DemoRow2"), "1001:DemoRow2 1070:1 1000:N 1071:12");

  ASSERT_TRUE(t->removeRow(1));
  ASSERT_TRUE(con >> t);
  EXPECT_EQ(Entry("Demo"), "1001:Demo 1070:1 1070:2 1001:DemoRow0 1001:DemoRow1");
  EXPECT_EQ(Entry("DemoRow1"), "1001:DemoRow1 1070:1 1000:N 1071:12");
  EXPECT_EQ(Entry("DemoRow2"), "");
  ASSERT_TRUE(con >> t);  // saving again changes nothing
  EXPECT_EQ(Entry("Demo"), "1001:Demo 1070:1 1070:2 1001:DemoRow0 1001:DemoRow1");

  CArxDbgHandle back(new Demo());
  ASSERT_TRUE(con << back);
  ASSERT_EQ(back->getRowCount(), 2);
  EXPECT_EQ(back->getInteger("N", 0), 10);
  EXPECT_EQ(back->getInteger("N", 1), 12);
}

TEST_F(RowTable, TypedFieldsAndTheirSplits) {
  CArxDbgHandle t(new Demo());
  const int r = t->addRow();
  const std::string t250(250, 'a'), t251 = std::string(250, 'b') + "c";
  ASSERT_TRUE(t->setString("T", r, t250));
  EXPECT_EQ(ChainText(t->getRow("DemoRow0")->data()), "1001:DemoRow0 1070:1 1000:T 1000:" + t250);
  ASSERT_TRUE(t->setString("T", r, t251));
  EXPECT_EQ(ChainText(t->getRow("DemoRow0")->data()),
            "1001:DemoRow0 1070:1 1000:T 1002:{ 1000:" + std::string(250, 'b') + " 1000:c 1002:}");
  std::string s;
  EXPECT_TRUE(t->getString("T", r, s));
  EXPECT_EQ(s, t251);
  // Characters, not bytes: 251 Chinese characters make chunks of 250 and 1.
  std::string han;
  for (int i = 0; i < 251; ++i) han += "墙";
  ASSERT_TRUE(t->setBlob("T", r, han));
  EXPECT_TRUE(t->getBlob("T", r, s));
  EXPECT_EQ(s, han);

  ASSERT_TRUE(t->setInteger("N", r, 7));
  ASSERT_TRUE(t->setString("T", r, "short"));  // a long text rewritten short moves to the end
  EXPECT_EQ(ChainText(t->getRow("DemoRow0")->data()), "1001:DemoRow0 1070:1 1000:N 1071:7 1000:T 1000:short");
  EXPECT_FALSE(t->getBlob("T", r, s));  // the list form only

  ASSERT_TRUE(t->setBlob("T", r, ""));
  EXPECT_FALSE(t->getBlob("T", r, s));
  EXPECT_FALSE(t->getString("T", r, s));

  std::vector<std::string> arr{"x"};
  ASSERT_TRUE(t->setArray("A", r, {}));
  EXPECT_TRUE(t->getArray("A", r, arr));
  EXPECT_EQ(arr, std::vector<std::string>{"x"});  // appended nothing
  ASSERT_TRUE(t->setArray("A", r, {"p", "q"}));
  EXPECT_TRUE(t->getArray("A", r, arr));
  EXPECT_EQ(arr, (std::vector<std::string>{"x", "p", "q"}));

  std::vector<unsigned char> bytes(600);
  for (int i = 0; i < 600; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  EXPECT_TRUE(t->setBinary("B", r, bytes.data(), 0));  // nothing written
  unsigned char* data = nullptr;
  int len = 0;
  EXPECT_FALSE(t->getBinary("B", r, data, len));
  ASSERT_TRUE(t->setBinary("B", r, bytes.data(), 600));
  ArxDbgXdataList list;
  ASSERT_TRUE(const_cast<CArxDbgRowData*>(t->getRow("DemoRow0"))->getList("B", list));
  EXPECT_EQ(ChainText(list.data()), "1004:#250 1004:#250 1004:#100");
  ASSERT_TRUE(t->getBinary("B", r, data, len));
  EXPECT_EQ(std::vector<unsigned char>(data, data + len), bytes);
  delete[] data;

  EXPECT_FALSE(t->setInteger("T", r, 1));   // declared as text
  EXPECT_FALSE(t->setInteger("Z", r, 1));   // not declared
  EXPECT_FALSE(t->setInteger("N", 5, 1));   // no such row
  double d = 0;
  EXPECT_FALSE(t->getDouble("D", r, d));    // never written
}

TEST_F(RowTable, LoadingRefusesWhatIsNotATable) {
  CConArxDbgXrecond con(id);
  CArxDbgHandle t(new Demo());
  t->addRow();
  EXPECT_FALSE(con << t);  // nothing stored: the rows stay
  EXPECT_EQ(t->getRowCount(), 1);

  // A header of a later version, and a value of the wrong code.
  Put(con, acutBuildList(1001, "Demo", 1070, 2, 1070, 0, 0));
  EXPECT_FALSE(con << t);
  EXPECT_EQ(t->getRowCount(), 1);

  Put(con, acutBuildList(1001, "Demo", 1070, 1, 1070, 2, 1001, "DemoRow0", 1001, "DemoRow1", 0));
  Put(con, acutBuildList(1001, "DemoRow0", 1070, 1, 1000, "N", 1040, 1.5, 0));
  ASSERT_TRUE(con << t);
  ASSERT_EQ(t->getRowCount(), 2);
  EXPECT_FALSE(t->setInteger("N", 0, 3));  // a real stays: the write fails
  EXPECT_FALSE(t->setString("N", 0, "x"));
  EXPECT_EQ(ChainText(t->getRow("DemoRow0")->data()), "1001:DemoRow0 1070:1 1000:N 1040:1.5");
  int n = 0;
  EXPECT_FALSE(t->getInteger("N", 0, n));
  EXPECT_FALSE(t->getInteger("N", 1, n));  // the row whose chain is missing has no fields
  EXPECT_TRUE(con >> t);
  EXPECT_EQ(Entry("DemoRow1"), "1001:DemoRow1 1070:1");
}

TEST_F(RowTable, RowOrderInsertAndRemove) {
  CArxDbgHandle t(new Demo());
  EXPECT_EQ(t->insertRow(0), 0);
  EXPECT_EQ(t->addRow(), 1);
  EXPECT_EQ(t->insertRow(1), 1);
  EXPECT_EQ(t->insertRow(9), 3);  // past the end: appended
  std::vector<std::string> names;
  for (int i = 0; i < t->getRowCount(); ++i) names.push_back(t->getRowName(i));
  EXPECT_EQ(names, (std::vector<std::string>{"DemoRow0", "DemoRow2", "DemoRow1", "DemoRow3"}));
  t->addRow();

  auto indices = [&]() {
    std::vector<int> v;
    for (int i = 0; i < t->getRowCount(); ++i) v.push_back(t->getInteger("N", i));
    return v;
  };
  for (int i = 0; i < 5; ++i) t->setInteger("N", i, i);
  EXPECT_TRUE(t->removeRow(1, 3));
  EXPECT_EQ(indices(), (std::vector<int>{0, 4}));
  for (int i = 0; i < 3; ++i) t->setInteger("N", t->addRow(), 10 + i);
  EXPECT_TRUE(t->removeRow(3, 9));
  EXPECT_EQ(indices(), (std::vector<int>{0, 4, 10}));
  EXPECT_FALSE(t->removeRow(5));

  // A handle copied twice and destroyed three times deletes its table once.
  auto* raw = new Demo();
  {
    CArxDbgHandle a(raw);
    CArxDbgHandle b(a);
    CArxDbgHandle c;
    c = b;
    EXPECT_EQ(a.useCount(), 3);
    EXPECT_TRUE(c == raw);
  }
}

// A save rewrites rows whose names the stored table uses, with other
// contents: a reader finds either the whole earlier table or the whole new
// one, never a mix of the two.
TEST_F(RowTable, ASaveNeverLeavesAMixedTable) {
  CConArxDbgXrecond con(id);
  auto values = [&]() {
    CArxDbgHandle back(new Demo());
    std::vector<int> v;
    if (!(con << back)) return v;
    for (int i = 0; i < back->getRowCount(); ++i) v.push_back(back->getInteger("N", i));
    return v;
  };
  CArxDbgHandle t(new Demo());
  for (int i = 0; i < 3; ++i) t->setInteger("N", t->addRow(), 10 + i);
  ASSERT_TRUE(con >> t);
  const std::string header = Entry("Demo");

  // The header cannot be written: the save fails and the earlier table stays
  // as it was, with no entry left over.
  t->removeRow(0);
  AcDbObject* held = HoldEntry(id, "Demo");
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(con >> t);
  held->close();
  EXPECT_EQ(Entry("Demo"), header);
  EXPECT_EQ(values(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Entry("DemoRow~0"), "");

  // A row the new table moves into is held: the new table is complete under
  // passing names, and the next save gives it its final names.
  held = HoldEntry(id, "DemoRow1");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(con >> t);
  held->close();
  EXPECT_EQ(values(), (std::vector<int>{11, 12}));
  ASSERT_TRUE(con >> t);
  EXPECT_EQ(Entry("Demo"), "1001:Demo 1070:1 1070:2 1001:DemoRow0 1001:DemoRow1");
  EXPECT_EQ(values(), (std::vector<int>{11, 12}));
  for (const char* gone : {"DemoRow2", "DemoRow~0", "DemoRow~1"}) EXPECT_EQ(Entry(gone), "") << gone;
}

// A stored header that lists its own entry, or one row twice, is refused:
// loading keeps the table, and a save over it never erases its own header.
TEST_F(RowTable, AHeaderNamingItselfOrARowTwiceIsRefused) {
  CConArxDbgXrecond con(id);
  struct Case {
    const char* what;
    resbuf* header;
  } cases[] = {
      {"its own entry", acutBuildList(1001, "Demo", 1070, 1, 1070, 1, 1001, "Demo", 0)},
      {"its own entry in another case", acutBuildList(1001, "Demo", 1070, 1, 1070, 1, 1001, "DEMO", 0)},
      {"a row twice", acutBuildList(1001, "Demo", 1070, 1, 1070, 2, 1001, "DemoRow0", 1001, "demorow0", 0)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(con.setData("Demo", c.header), 0);
    const std::string stored = ChainText(c.header);
    acutRelRb(c.header);
    CArxDbgHandle t(new Demo());
    t->setInteger("N", t->addRow(), 5);
    EXPECT_FALSE(con << t);
    EXPECT_EQ(t->getRowCount(), 1);
    EXPECT_EQ(Entry("Demo"), stored);

    ASSERT_TRUE(con >> t);
    EXPECT_EQ(Entry("Demo"), "1001:Demo 1070:1 1070:1 1001:DemoRow0");
    CArxDbgHandle back(new Demo());
    ASSERT_TRUE(con << back);
    EXPECT_EQ(back->getInteger("N", 0), 5);
  }
}

// A loaded counter behind the rows in use: a new row takes a free name and
// never the record of another.
TEST_F(RowTable, ANewRowNeverTakesANameInUse) {
  CConArxDbgXrecond con(id);
  Put(con, acutBuildList(1001, "Demo", 1070, 1, 1070, 0, 1001, "DemoRow0", 1001, "DemoRow1", 0));
  Put(con, acutBuildList(1001, "DemoRow0", 1070, 1, 1000, "N", 1071, 1, 0));
  CArxDbgHandle t(new Demo());
  ASSERT_TRUE(con << t);
  const int r = t->addRow();
  EXPECT_EQ(r, 2);
  EXPECT_EQ(t->getRowName(r), "DemoRow2");
  t->setInteger("N", r, 3);
  EXPECT_EQ(t->getInteger("N", 0), 1);
  EXPECT_EQ(t->insertRow(0), 0);
  EXPECT_EQ(t->getRowName(0), "DemoRow3");
  EXPECT_EQ(t->getInteger("N", 1), 1);
  EXPECT_EQ(t->getInteger("N", 3), 3);
}

TEST_F(RowTable, Containers) {
  AcDbObject* obj = nullptr;
  resbuf* chain = acutBuildList(1001, "QNNEWAPP", 1000, "v", 0);

  // Extended data: the application is registered on demand; erasing writes
  // the lone name.
  CConArxDbgXData xd(id);
  EXPECT_EQ(xd.setData("QNNEWAPP", chain), 0);
  EXPECT_EQ(Entry("QNNEWAPP", xd), "1001:QNNEWAPP 1000:v");
  EXPECT_EQ(xd.eraseData("QNNEWAPP"), 0);
  EXPECT_EQ(Entry("QNNEWAPP", xd), "");
  EXPECT_EQ(xd.eraseData(std::vector<std::string>{}), kStoreFailed);

  // Xrecords: no dictionary until the first write; other keys read 335.
  CConArxDbgXrecond xr(id);
  EXPECT_EQ(xr.eraseData("QNNEWAPP"), 0);
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  resbuf* rb = nullptr;
  EXPECT_EQ(xr.getData("QNNEWAPP", rb), kNoXrecord);
  obj->close();
  EXPECT_EQ(xr.setData("QNNEWAPP", chain), 0);
  EXPECT_EQ(Entry("QNNEWAPP"), "1001:QNNEWAPP 1000:v");
  EXPECT_EQ(xr.getData("Other", rb), kNoXrecord);
  EXPECT_EQ(xr.setData("X", nullptr), kStoreFailed);
  resbuf* refused = acutBuildList(1001, "Bad", 0);
  refused->rbnext = acutNewRb(20);  // a code without a value kind
  EXPECT_NE(xr.setData("Bad", refused), 0);
  EXPECT_EQ(xr.getData("Bad", rb), kNoXrecord);  // no empty entry left behind
  acutRelRb(refused);
  EXPECT_EQ(CConArxDbgXrecond(AcDbObjectId()).getData("X", rb), kStoreFailed);

  // Built on an open object only: reads through it, refuses writes.
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  CConArxDbgXrecond open(obj);
  EXPECT_EQ(Entry("QNNEWAPP", open), "1001:QNNEWAPP 1000:v");
  EXPECT_EQ(open.setData("QNNEWAPP", chain), kStoreFailed);
  EXPECT_EQ(open.eraseData("QNNEWAPP"), kStoreFailed);
  EXPECT_EQ(open.eraseData(std::vector<std::string>{"QNNEWAPP"}), kStoreFailed);
  obj->close();

  EXPECT_EQ(xr.eraseData("QNNEWAPP"), 0);
  EXPECT_EQ(Entry("QNNEWAPP"), "");
  acutRelRb(chain);
}

// Extended data holds one application per chain: a header that lists rows
// would wipe the rows' own data, so such a save fails and keeps what was
// stored; a table without rows is kept there.
TEST_F(RowTable, ExtendedDataKeepsOnlyOneApplicationPerChain) {
  CConArxDbgXData xd(id);
  CArxDbgHandle t(new Demo());
  ASSERT_TRUE(xd >> t);
  EXPECT_EQ(Entry("Demo", xd), "1001:Demo 1070:1 1070:0");
  t->setInteger("N", t->addRow(), 1);
  EXPECT_FALSE(xd >> t);
  EXPECT_EQ(Entry("Demo", xd), "1001:Demo 1070:1 1070:0");
  EXPECT_EQ(Entry("DemoRow0", xd), "");

  resbuf* two = acutBuildList(1001, "Demo", 1000, "v", 1001, "Other", 1000, "w", 0);
  resbuf* foreign = acutBuildList(1001, "Other", 1000, "w", 0);
  EXPECT_EQ(xd.setData("Demo", two), kStoreFailed);
  EXPECT_EQ(xd.setData("Demo", foreign), kStoreFailed);
  acutRelRb(two);
  acutRelRb(foreign);
}

// Erasing several names tries them all and answers failure when any failed,
// whichever place the failing name has in the list.
TEST_F(RowTable, ErasingSeveralNamesReportsAnyFailure) {
  CConArxDbgXrecond xr(id);
  for (const char* name : {"E1", "E2", "E3"}) {
    resbuf* chain = acutBuildList(1001, name, 1000, "v", 0);
    ASSERT_EQ(xr.setData(name, chain), 0);
    acutRelRb(chain);
  }
  AcDbObject* held = HoldEntry(id, "E1");
  ASSERT_NE(held, nullptr);

  EXPECT_NE(xr.eraseData(std::vector<std::string>{"E1", "E2", "absent"}), 0);
  EXPECT_EQ(Entry("E2"), "");
  EXPECT_EQ(Entry("E1"), "1001:E1 1000:v");  // held open: it stays, still reachable
  held->close();
  EXPECT_EQ(xr.eraseData(std::vector<std::string>{"E1", "E3"}), 0);
  EXPECT_EQ(Entry("E1"), "");

  // The same for extended data: a name that cannot be registered fails.
  CConArxDbgXData xd(id);
  resbuf* chain = acutBuildList(1001, "QNAPP1", 1000, "v", 0);
  ASSERT_EQ(xd.setData("QNAPP1", chain), 0);
  acutRelRb(chain);
  EXPECT_NE(xd.eraseData(std::vector<std::string>{"bad|name", "QNAPP1"}), 0);
  EXPECT_EQ(Entry("QNAPP1", xd), "");
}

}  // namespace

namespace {

// Handles share one table: copies, assignment to itself or to a handle of
// the same table, and a null table leave it alive until the last handle goes
// (the sanitizer build catches a table deleted early or twice).
TEST_F(RowTable, HandlesShareOneTable) {
  auto* table = new Demo();
  {
    CArxDbgHandle a(table);
    CArxDbgHandle b(a);
    CArxDbgHandle& self = a;
    a = self;
    b = a;
    CArxDbgHandle none(nullptr);
    none = none;
    {
      CArxDbgHandle c = b;
      EXPECT_TRUE(c == table);
    }
    EXPECT_EQ(a->addRow(), 0);
    EXPECT_EQ(b->getRowCount(), 1);
  }
}

}  // namespace
