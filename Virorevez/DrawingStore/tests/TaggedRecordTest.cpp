// Tagged xdata records on drawing objects: the stored node sequences, reading
// back, messages, other applications' data, saving and reopening.
#include <filesystem>
#include <functional>

#include "CadGlue/QnFun.h"
#include "DrawingStore/ArxDbgAppXdata.h"
#include "DrawingStore/ArxDbgChain.h"
#include "DrawingStore/CDataOP.h"
#include "DrawingStore/StoreStatus.h"
#include "StoreFixture.h"
#include "TestKit/TestKit.h"

using QNData_Im::CDataOP;

namespace {

class TaggedRecord : public StoreFixture {
 protected:
  std::string Stored(AcDbObjectId id, const char* app) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return "<no object>";
    resbuf* xd = obj->xData(app);
    obj->close();
    std::string s = ChainText(xd);
    acutRelRb(xd);
    return s;
  }
};

TEST_F(TaggedRecord, WritesTheGoldenSequencesAndReadsThemBack) {
  AcDbObjectId target = AddLine(), a = AddLine(5), b = AddLine(9);
  const std::string ha = a.handle().text(), hb = b.handle().text();
  struct Case {
    const char* what;
    std::function<void(CDataOP&)> write;
    std::string stored;  // after the 1001 node
    std::function<void(const CDataOP&)> check;
  } cases[] = {
      {"16-bit integer keeps the low bits",
       [](CDataOP& r) { r.SetInt(1, 40000); r.SetInt(2, -7); },
       "1070:1 1070:-25536 1070:2 1070:-7",
       [](const CDataOP& r) {
         int v = 0;
         EXPECT_TRUE(r.GetInt(1, v));
         EXPECT_EQ(v, -25536);
         EXPECT_TRUE(r.GetInt(2, v));
         EXPECT_EQ(v, -7);
       }},
      {"real, point, text",
       [](CDataOP& r) { r.SetDouble(3, 2.5); r.SetPt3d(4, AcGePoint3d(1, 2, 3)); r.SetStr(5, "墙"); },
       "1070:3 1040:2.5 1070:4 1010:(1,2,3) 1070:5 1000:墙",
       [](const CDataOP& r) {
         double d = 0;
         AcGePoint3d p;
         std::string s;
         EXPECT_TRUE(r.GetDouble(3, d));
         EXPECT_EQ(d, 2.5);
         EXPECT_TRUE(r.GetPt3d(4, p));
         EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
         EXPECT_TRUE(r.GetStr(5, s));
         EXPECT_EQ(s, "墙");
       }},
      {"handle and object id",
       [&](CDataOP& r) { r.SetHandle(-1, a.handle()); r.SetObjId(7, b); },
       "1070:-1 1005:" + ha + " 1070:7 1005:" + hb,
       [&](const CDataOP& r) {
         AcDbHandle h;
         AcDbObjectId id;
         EXPECT_TRUE(r.GetHandle(-1, h));
         EXPECT_EQ(h, a.handle());
         EXPECT_TRUE(r.GetObjId(7, id));
         EXPECT_EQ(id, b);
       }},
      {"lists of integers, reals, handles and ids",
       [&](CDataOP& r) {
         r.SetIntArray(1, {70000, 3});
         r.SetDoubleArray(2, {0.5});
         r.SetHandleArr(3, {a.handle()});
         r.SetObjIdArr(4, {b, a});
         r.SetIntArray(5, {});
       },
       "1070:1 1002:{ 1070:4464 1070:3 1002:} 1070:2 1002:{ 1040:0.5 1002:} 1070:3 1002:{ 1005:" + ha +
           " 1002:} 1070:4 1002:{ 1005:" + hb + " 1005:" + ha + " 1002:} 1070:5 1002:{ 1002:}",
       [&](const CDataOP& r) {
         std::vector<int> ints;
         std::vector<double> reals;
         std::vector<AcDbHandle> hs;
         AcDbObjectIdArray ids;
         EXPECT_TRUE(r.GetIntArray(1, ints));
         EXPECT_EQ(ints, (std::vector<int>{4464, 3}));
         EXPECT_TRUE(r.GetDoubleArray(2, reals));
         EXPECT_EQ(reals, std::vector<double>{0.5});
         EXPECT_TRUE(r.GetHandleArr(3, hs));
         EXPECT_EQ(hs, std::vector<AcDbHandle>{a.handle()});
         EXPECT_TRUE(r.GetObjIdArr(4, ids));
         EXPECT_EQ(ids, (AcDbObjectIdArray{b, a}));
         EXPECT_FALSE(r.GetIntArray(5, ints));  // an empty list reads as nothing
         EXPECT_TRUE(ints.empty());
       }},
      {"changing a scalar keeps its place, replacing a list moves it to the end",
       [](CDataOP& r) {
         r.SetDouble(5, 1.0);
         r.SetIntArray(6, {1});
         r.SetInt(7, 9);
         r.SetDouble(5, 2.0);
         r.SetIntArray(6, {2});
       },
       "1070:5 1040:2 1070:7 1070:9 1070:6 1002:{ 1070:2 1002:}",
       [](const CDataOP& r) {
         int v = 0;
         EXPECT_TRUE(r.GetInt(7, v));
         EXPECT_EQ(v, 9);
       }},
      {"a value is never taken for a tag",
       [](CDataOP& r) { r.SetInt(3, 7); r.SetInt(7, 1); },
       "1070:3 1070:7 1070:7 1070:1",
       [](const CDataOP& r) {
         int v = 0;
         EXPECT_TRUE(r.GetInt(7, v));
         EXPECT_EQ(v, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      CDataOP w("QNTESTAPP");
      c.write(w);
      ASSERT_EQ(w.SetDataToObj(target), 0);
    }
    EXPECT_EQ(Stored(target, "QNTESTAPP"), "1001:QNTESTAPP " + c.stored);
    CDataOP r("QNTESTAPP", db.get());
    ASSERT_EQ(r.GetDataFromObj(target), 1);
    c.check(r);
  }
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(TaggedRecord, MissingAndMalformedTagsGiveTheirMessages) {
  CDataOP r("QNTESTAPP");
  r.SetDouble(5, 1.5);
  r.SetInt(1, 2);
  int i = 0;
  double d = 0;
  std::vector<int> ints;

  EXPECT_FALSE(r.GetInt(9, i, false));
  EXPECT_EQ(TakeOut(), "");
  EXPECT_FALSE(r.GetInt(9, i, true));
  EXPECT_EQ(TakeOut(), "\nWARNING: Xdata tag missing: 9");

  EXPECT_FALSE(r.GetInt(5, i, false));  // integers report a wrong value only when asked
  EXPECT_EQ(TakeOut(), "");
  EXPECT_FALSE(r.GetInt(5, i, true));
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 5");
  EXPECT_FALSE(r.GetDouble(1, d, false));  // reals always do
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 1");

  EXPECT_FALSE(r.SetInt(5, 3));  // refused: tag 5 holds a real
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 5");
  EXPECT_TRUE(r.GetDouble(5, d));
  EXPECT_EQ(d, 1.5);

  EXPECT_FALSE(r.GetIntArray(1, ints));
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 1");

  // Every setter that stores nothing says so: a value of another kind under
  // the tag stays as it was.
  r.SetStr(6, "s");
  r.SetIntArray(7, {1});
  const AcGePoint3d p(1, 2, 3);
  const std::pair<const char*, std::function<bool()>> refused[] = {
      {"SetDouble on an integer", [&] { return r.SetDouble(1, 2.5); }},
      {"SetPt3d on a real", [&] { return r.SetPt3d(5, p); }},
      {"SetStr on a list", [&] { return r.SetStr(7, "t"); }},
      {"SetHandle on a text", [&] { return r.SetHandle(6, AcDbHandle(0x20u)); }},
      {"SetObjId on a text", [&] { return r.SetObjId(6, AddLine()); }},
      {"SetInt on a text", [&] { return r.SetInt(6, 1); }},
  };
  for (const auto& [what, set] : refused) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(set());
    TakeOut();
  }
  EXPECT_EQ(ChainText(r.record()->items()), "1070:5 1040:1.5 1070:1 1070:2 1070:6 1000:s 1070:7 1002:{ 1070:1 1002:}");
  EXPECT_TRUE(r.SetStr(6, "u"));
  EXPECT_TRUE(r.SetIntArray(6, {2}));  // a list replaces whatever the tag held
  r.remove(6);
  r.remove(7);

  // A tag outside 16 bits is not stored: cut, it would be found as another tag.
  EXPECT_FALSE(r.SetInt(40000, 1));
  EXPECT_FALSE(r.SetStr(40000, "x"));
  EXPECT_FALSE(r.SetIntArray(-40000, {3}));
  EXPECT_FALSE(r.GetInt(40000, i));
  EXPECT_FALSE(r.GetInt(-25536, i));
  EXPECT_EQ(ChainText(r.record()->items()), "1070:5 1040:1.5 1070:1 1070:2");
  r.SetInt(-25536, 4);
  EXPECT_TRUE(r.GetInt(-25536, i));
  EXPECT_EQ(i, 4);
  r.remove(-25536);

  AcDbObjectId id;
  AcDbDatabase other;  // the handle means nothing there
  CDataOP elsewhere("QNTESTAPP", &other);
  elsewhere.SetHandle(8, AcDbHandle(0xFFFFu));
  EXPECT_FALSE(elsewhere.GetObjId(8, id, true));
  EXPECT_EQ(TakeOut(), "\n handle无法转换成id!");
}

TEST_F(TaggedRecord, WritesTouchOnlyTheirApplication) {
  AcDbObjectId id = AddLine();
  CDataOP other("OTHERAPP");
  other.SetInt(1, 11);
  ASSERT_EQ(other.SetDataToObj(id), 0);

  CDataOP mine("QNTESTAPP");
  mine.SetStr(2, "x");
  ASSERT_EQ(mine.SetDataToObj(id), 0);
  EXPECT_EQ(QNData_Im::IsThat(id, "QNTESTAPP"), 1);

  CDataOP empty("QNTESTAPP");  // a record without items removes the application's data
  EXPECT_EQ(empty.SetDataToObj(id), 0);
  EXPECT_EQ(QNData_Im::IsThat(id, "QNTESTAPP"), 0);
  EXPECT_EQ(Stored(id, "OTHERAPP"), "1001:OTHERAPP 1070:1 1070:11");

  CDataOP reader("QNTESTAPP");
  reader.SetInt(1, 5);
  EXPECT_EQ(reader.GetDataFromObj(id), 0);  // no data: an empty record
  int v = 0;
  EXPECT_FALSE(reader.GetInt(1, v));

  EXPECT_EQ(mine.SetDataToObj(AcDbObjectId()), QnData::kStoreFailed);
  EXPECT_EQ(mine.SetDataToObj(static_cast<AcDbObject*>(nullptr)), QnData::kStoreFailed);
}

TEST_F(TaggedRecord, WritingToSeveralObjectsStopsAtTheFirstFailure) {
  AcDbObjectId first = AddLine(), locked = AddLine(2), third = AddLine(4);
  CDataOP r("QNTESTAPP");
  r.SetInt(1, 1);
  EXPECT_FALSE(r.SetDataToObjArr({}));
  AcDbObject* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, locked, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(r.SetDataToObjArr({first, locked, third}));
  held->close();
  EXPECT_EQ(QNData_Im::IsThat(first, "QNTESTAPP"), 1);
  EXPECT_EQ(QNData_Im::IsThat(locked, "QNTESTAPP"), 0);
  EXPECT_EQ(QNData_Im::IsThat(third, "QNTESTAPP"), 0);
  EXPECT_TRUE(r.SetDataToObjArr({first, locked, third}));
  EXPECT_EQ(QNData_Im::IsThat(third, "QNTESTAPP"), 1);
}

TEST_F(TaggedRecord, SurvivesSavingAndReopeningTheDrawing) {
  AcDbObjectId target = AddLine(), keep1 = AddLine(2), gone = AddLine(4), keep2 = AddLine(6);
  {
    CDataOP w("QNTESTAPP");
    w.SetObjIdArr(2, {keep1, gone, keep2});
    w.SetObjId(3, keep2);
    w.SetInt(4, -32768);
    ASSERT_EQ(w.SetDataToObj(target), 0);
  }
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, gone, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();
  const AcDbHandle targetHandle = target.handle(), h1 = keep1.handle(), h2 = keep2.handle();
  const std::string path = (qntest::MakeDir("dwg") / "F1.dwg").string();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << acdbLastDrawingError();

  auto reopened = std::make_unique<AcDbDatabase>(false);
  ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk) << acdbLastDrawingError();
  acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
  db = std::move(reopened);

  AcDbObjectId t, k1, k2;
  ASSERT_EQ(db->getAcDbObjectId(t, false, targetHandle), Acad::eOk);
  ASSERT_EQ(db->getAcDbObjectId(k1, false, h1), Acad::eOk);
  ASSERT_EQ(db->getAcDbObjectId(k2, false, h2), Acad::eOk);
  CDataOP r("QNTESTAPP", db.get());
  ASSERT_EQ(r.GetDataFromObj(t), 1);
  AcDbObjectIdArray ids;
  EXPECT_TRUE(r.GetObjIdArr(2, ids));
  EXPECT_EQ(ids, (AcDbObjectIdArray{k1, k2}));  // the purged object is left out
  AcDbObjectId id;
  EXPECT_TRUE(r.GetObjId(3, id));
  EXPECT_EQ(id, k2);
  int v = 0;
  EXPECT_TRUE(r.GetInt(4, v));
  EXPECT_EQ(v, -32768);
}

TEST_F(TaggedRecord, ListsAndNestedListsOfTheChainLayer) {
  // Tag 4 holds a nested list with a 1070 value 5; tag 5 is a top-level real.
  QnData::ArxDbgAppXdata x("QNTESTAPP", db.get());
  x.adoptResbufChain(acutBuildList(-3, 1001, "QNTESTAPP", 1070, 4, 1002, "{", 1002, "{", 1070, 5, 1040, 9.0,
                                   1002, "}", 1002, "}", 1070, 5, 1040, 2.5, 0));
  double d = 0;
  EXPECT_TRUE(x.getReal(5, d));
  EXPECT_EQ(d, 2.5);
  QnData::ArxDbgXdataList list;
  EXPECT_TRUE(x.getList(4, list));
  EXPECT_EQ(ChainText(list.data()), "1002:{ 1070:5 1040:9 1002:}");

  // A list whose "}" is missing is malformed.
  QnData::ArxDbgAppXdata open("QNTESTAPP", db.get());
  open.adoptResbufChain(acutBuildList(1070, 1, 1002, "{", 1070, 2, 0));
  EXPECT_FALSE(open.getList(1, list));
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 1");
  // Nor is it removed up to the end of the record.
  EXPECT_FALSE(open.remove(1));
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 1");
  EXPECT_FALSE(open.isEmpty());
  // Nor does a new list go in beside it under the same tag.
  QnData::ArxDbgXdataList values;
  values.appendInteger(3);
  EXPECT_FALSE(open.setList(1, values));
  TakeOut();
  EXPECT_EQ(ChainText(open.items()), "1070:1 1002:{ 1070:2");

  // A record's chain, taken again, gives the same record: also without an
  // application name, when its items begin as an xdata chain does.
  for (resbuf* items : {acutBuildList(1001, "X", -3, 1070, 1, 0), acutBuildList(-3, 1001, "X", 1001, "Y", 1070, 2, 0)}) {
    for (const char* app : {"", "QNTESTAPP"}) {
      QnData::ArxDbgAppXdata first, again;
      if (*app) {
        first.SetAppName(app, db.get());
        again.SetAppName(app, db.get());
      }
      first.adoptResbufChain(QnData::copyChain(items));
      resbuf* once = first.allocResbufChain();
      const std::string text = ChainText(once);
      again.adoptResbufChain(once);
      resbuf* twice = again.allocResbufChain();
      EXPECT_EQ(ChainText(twice), text) << app;
      acutRelRb(twice);
    }
    acutRelRb(items);
  }

  // The chain copy leaves out nodes without a value kind (group code 20).
  resbuf* withPoint = acutBuildList(1000, "a", 0);
  resbuf* none = acutNewRb(20);
  withPoint->rbnext = none;
  resbuf* copy = QnData::copyChain(withPoint);
  EXPECT_EQ(ChainText(copy), "1000:a");
  acutRelRb(copy);
  acutRelRb(withPoint);

  // An object's xdata divided by application, names found in any case.
  AcDbObjectId id = AddLine();
  CDataOP a("A"), b("B");
  a.SetInt(1, 1);
  b.SetInt(1, 2);
  a.SetDataToObj(id);
  b.SetDataToObj(id);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  QnData::ArxDbgAppXdataList apps(obj);
  obj->close();
  ASSERT_EQ(apps.entries(), 2);
  EXPECT_TRUE(apps.contains("b"));
  EXPECT_EQ(apps.at(1)->getAppName(), "B");
  int v = 0;
  EXPECT_TRUE(apps.at(1)->getInteger(1, v));
  EXPECT_EQ(v, 2);
}

}  // namespace
