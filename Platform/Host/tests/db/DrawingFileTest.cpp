// Drawing files: what a saved and reopened drawing keeps, classes that are
// not registered, and files that are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "DbTestTypes.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbProxyObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbXrecord.h"
#include "Host/DrawingPath.h"
#include "TestKit/TestKit.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string path(const char* name) { return (qntest::TempDir() / name).string(); }

// Every node of a chain as text; entity names as the handle they name.
std::string dump(const resbuf* rb) {
  std::ostringstream out;
  out.precision(17);
  for (const resbuf* p = rb; p; p = p->rbnext) {
    out << p->restype << "=";
    int kind = acutValueKindOfCode(p->restype);
    if (kind == RTSTR) out << '"' << p->resval.rstring << '"';
    else if (kind == RTREAL) out << p->resval.rreal;
    else if (kind == RT3DPOINT) out << p->resval.rpoint[0] << "," << p->resval.rpoint[1] << "," << p->resval.rpoint[2];
    else if (kind == RTSHORT) out << p->resval.rint;
    else if (kind == RTLONG) out << p->resval.rlong;
    else if (kind == 1004) out << std::string(p->resval.rbinary.buf, static_cast<std::size_t>(p->resval.rbinary.clen)).size() << "b:"
                               << std::string(p->resval.rbinary.buf, static_cast<std::size_t>(p->resval.rbinary.clen));
    else if (kind == RTENAME) {
      AcDbObjectId id;
      id.setFromOldId(p->resval.rlname[0]);
      out << "#" << id.handle().text();
    }
    out << ";";
  }
  return out.str();
}

std::string xdataOf(AcDbObjectId id) {
  AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
  if (!obj) return "(not open)";
  resbuf* x = obj->xData();
  std::string s = dump(x);
  acutRelRb(x);
  return s;
}

AcDbObjectId byHandle(AcDbDatabase& db, AcDbHandle h) {
  AcDbObjectId id;
  if (db.getAcDbObjectId(id, false, h) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

// A drawing that holds one of everything the file must keep.
struct SampleDrawing {
  AcDbDatabase db;
  AcDbObjectId walls, record, watcher, xrec, nodDict, nodXrec, extDict, keptMark, erasedMark, lastMark;

  SampleDrawing() {
    registerDbTestClasses();
    AcDbRegAppTable* apps = nullptr;
    db.getRegAppTable(apps, AcDb::kForWrite);
    auto* app = new AcDbRegAppTableRecord;
    app->setName("ZxOfWallOfGjModel");
    apps->add(app);
    app->close();
    apps->close();

    AcDbLayerTable* layers = nullptr;
    db.getLayerTable(layers, AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName("墙");
    AcCmColor green;
    green.setColorIndex(3);
    layer->setColor(green);
    layer->setIsOff(true);
    layer->setIsLocked(true);
    layer->setLineWeight(AcDb::kLnWt030);
    layers->add(walls, layer);
    layer->close();
    layers->close();
    db.setClayer(walls);

    keptMark = appendMark(db, 1.5);
    erasedMark = appendMark(db, 2.5);
    lastMark = appendMark(db, 3.5);
    {
      AcDbObjectPointer<AcDbEntity> e(erasedMark, AcDb::kForWrite);
      e->erase();
    }
    {
      AcDbObjectPointer<AcDbEntity> e(lastMark, AcDb::kForWrite);
      AcCmColor truecolor;
      truecolor.setRGB(10, 20, 30);
      e->setColor(truecolor);
      e->setLayer("0");
      e->setVisibility(AcDb::kInvisible);
      e->setLineWeight(AcDb::kLnWt050);
    }

    auto* w = new DbTestWatcher;
    db.addAcDbObject(watcher, w);
    w->close();

    auto* r = new DbTestRecord;
    r->flag = true;
    r->i8 = -8;
    r->i16 = -16000;
    r->i32 = -2000000000;
    r->i64 = -9000000000000000000LL;
    r->u8 = 250;
    r->u16 = 65000;
    r->u32 = 4000000000u;
    r->u64 = 18000000000000000000ULL;
    r->real = 0.1 + 0.2;  // not a short decimal
    r->text = "墙体 \"quoted\"\n\xB9\xA4";  // ends in GBK bytes: not UTF-8
    r->bytes = std::string("\x00\x01\xFE", 3);
    r->chunk = std::string("\x00\xB9\xA4", 3);
    r->p2 = AcGePoint2d(1e-300, -2.5);
    r->p3 = AcGePoint3d(1, 2, 3);
    r->v2 = AcGeVector2d(0, 1);
    r->v3 = AcGeVector3d(0, 0, -1);
    r->handle = AcDbHandle(0xABCu);
    r->hardPointer = walls;
    r->softPointer = keptMark;
    r->softOwner = erasedMark;  // not saved: comes back null
    ads_point p = {1, 2, 3}, q = {-4, 5.5, 0}, d = {0, 0, 1}, e = {7, 8, 9};
    const char chunk[] = {'\x00', '\xFF', '\x10'};
    resbuf* x = acutBuildList(1001, "ZxOfWallOfGjModel", 1070, -1, 1070, 12, 1000, "文本", 1002, "{", 1071,
                              123456789, 1002, "}", 1003, "0", 1004, 3, chunk, 1005, "1A", 1010, p, 1011, q, 1012, d,
                              1013, e, 1040, 3.25, 1041, 1e-9, 1042, -0.5, 1001, "ACAD", 1000, "\xB9\xA4\xB3\xCC", 0);
    r->setXData(x);
    acutRelRb(x);
    db.addAcDbObject(record, r);
    r->addPersistentReactor(watcher);
    r->createExtensionDictionary();
    extDict = r->extensionDictionary();
    r->close();

    AcDbObjectPointer<AcDbDictionary> ext(extDict, AcDb::kForWrite);
    auto* xr = new AcDbXrecord;
    ads_name mark = {keptMark.asOldId(), 0};
    resbuf* items = acutBuildList(1001, "MTJCTableDataRow0", 1070, 1, 1000, "ParmName", 1002, "{", 1004, 3, chunk,
                                  1002, "}", 330, mark, 10, p, 40, 2.0, 90, -5, 0);
    xr->setFromRbChain(*items);
    acutRelRb(items);
    ext->setAt("MTJCTableDataRow0", xr, xrec);
    xr->close();
    ext.close();

    AcDbDictionary* nod = nullptr;
    db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
    auto* sub = new AcDbDictionary;
    nod->setAt("QN_Project", sub, nodDict);
    auto* x2 = new AcDbXrecord;
    resbuf* one = acutBuildList(1000, "floor", 0);
    x2->setFromRbChain(*one);
    acutRelRb(one);
    sub->setAt("Floor1", x2, nodXrec);
    x2->close();
    sub->close();
    nod->close();
  }
};

TEST(DrawingFileTest, SavedAndReopenedDrawingKeepsEverything) {
  SampleDrawing s;
  std::string file = path("AllFloor.Dwg");
  ASSERT_EQ(s.db.saveAs(file.c_str()), Acad::eOk) << acdbLastDrawingError();

  AcDbDatabase back(false, true);
  ASSERT_EQ(back.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_EQ(std::string(back.filename()), file);
  EXPECT_GE(back.handseed().value(), s.db.handseed().value());

  // Handles name the same objects; the erased mark is gone.
  AcDbObjectId record = byHandle(back, s.record.handle());
  AcDbObjectId walls = byHandle(back, s.walls.handle());
  ASSERT_FALSE(record.isNull());
  EXPECT_TRUE(byHandle(back, s.erasedMark.handle()).isNull());
  EXPECT_EQ(back.layerZero().handle(), s.db.layerZero().handle());
  EXPECT_EQ(back.currentSpaceId().handle(), s.db.currentSpaceId().handle());
  EXPECT_EQ(back.clayer(), walls);
  EXPECT_EQ(modelSpaceMarks(back), (std::vector<double>{1.5, 3.5}));

  {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(walls, AcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Acad::eOk);
    EXPECT_EQ(layer->name(), "墙");
    EXPECT_EQ(layer->color().colorIndex(), 3);
    EXPECT_TRUE(layer->isOff());
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_TRUE(layer->isLocked());
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt030);
    EXPECT_EQ(layer->linetypeObjectId(), back.continuousLinetype());
  }
  {
    AcDbObjectPointer<AcDbEntity> kept(byHandle(back, s.keptMark.handle()), AcDb::kForRead);
    EXPECT_EQ(kept->layer(), "墙");
    AcDbObjectPointer<AcDbEntity> last(byHandle(back, s.lastMark.handle()), AcDb::kForRead);
    EXPECT_EQ(last->layerId(), back.layerZero());
    EXPECT_EQ(last->color().rgb(), 0x0A141Eu);
    EXPECT_EQ(last->visibility(), AcDb::kInvisible);
    EXPECT_EQ(last->lineWeight(), AcDb::kLnWt050);
  }
  {
    AcDbObjectPointer<DbTestRecord> r(record, AcDb::kForRead);
    ASSERT_EQ(r.openStatus(), Acad::eOk);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->i8, -8);
    EXPECT_EQ(r->i16, -16000);
    EXPECT_EQ(r->i32, -2000000000);
    EXPECT_EQ(r->i64, -9000000000000000000LL);
    EXPECT_EQ(r->u8, 250);
    EXPECT_EQ(r->u16, 65000);
    EXPECT_EQ(r->u32, 4000000000u);
    EXPECT_EQ(r->u64, 18000000000000000000ULL);
    EXPECT_EQ(r->real, 0.1 + 0.2);
    EXPECT_EQ(r->text, "墙体 \"quoted\"\n\xB9\xA4");
    EXPECT_EQ(r->bytes, std::string("\x00\x01\xFE", 3));
    EXPECT_EQ(r->chunk, std::string("\x00\xB9\xA4", 3));
    EXPECT_EQ(r->p2.x, 1e-300);
    EXPECT_EQ(r->p3, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(r->v3.z, -1.0);
    EXPECT_EQ(r->handle, AcDbHandle(0xABCu));
    EXPECT_EQ(r->hardPointer, walls);
    EXPECT_EQ(r->softPointer.handle(), s.keptMark.handle());
    EXPECT_TRUE(r->softOwner.isNull());
    EXPECT_EQ(r->persistentReactors().size(), 1u);
    EXPECT_EQ(r->persistentReactors()[0].handle(), s.watcher.handle());
    EXPECT_EQ(r->extensionDictionary().handle(), s.extDict.handle());
  }
  EXPECT_EQ(xdataOf(record), xdataOf(s.record));

  // The xrecord in the extension dictionary, its entity name pointing at
  // the reopened mark.
  AcDbObjectPointer<AcDbDictionary> ext(byHandle(back, s.extDict.handle()), AcDb::kForRead);
  AcDbXrecord* xr = nullptr;
  ASSERT_EQ(ext->getAt("mtjctabledatarow0", xr, AcDb::kForRead), Acad::eOk);
  resbuf* items = nullptr;
  xr->rbChain(&items);
  xr->close();
  AcDbObjectPointer<AcDbXrecord> original(s.xrec, AcDb::kForRead);
  resbuf* originalItems = nullptr;
  original->rbChain(&originalItems);
  EXPECT_EQ(dump(items), dump(originalItems));
  EXPECT_NE(dump(items).find("330=#" + s.keptMark.handle().text()), std::string::npos);
  acutRelRb(items);
  acutRelRb(originalItems);

  // Named objects: a dictionary holding an xrecord.
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(back.getNamedObjectsDictionary(nod), Acad::eOk);
  AcDbDictionary* sub = nullptr;
  ASSERT_EQ(nod->getAt("QN_Project", sub, AcDb::kForRead), Acad::eOk);
  AcDbObjectId floor1;
  EXPECT_EQ(sub->getAt("Floor1", floor1), Acad::eOk);
  EXPECT_EQ(floor1.handle(), s.nodXrec.handle());
  sub->close();
  nod->close();

  // Saving the reopened drawing writes the same file again.
  std::string again = path("again.dwg");
  ASSERT_EQ(back.saveAs(again.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_EQ(readText(again), readText(file));
}

TEST(DrawingFileTest, UnregisteredClassesComeBackAsProxiesAndSaveUnchanged) {
  SampleDrawing s;
  std::string file = path("proxy.dwg");
  ASSERT_EQ(s.db.saveAs(file.c_str()), Acad::eOk);
  // The drawing as another module's classes would have written it.
  std::string text = readText(file);
  for (auto [from, to] : {std::pair<std::string, std::string>{"\"DbTestRecord\"", "\"QnAbsentRecord\""},
                          {"\"DbTestMark\"", "\"QnAbsentMark\""}}) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  }
  writeText(file, text);

  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  {
    AcDbObjectPointer<AcDbProxyObject> proxy(byHandle(back, s.record.handle()), AcDb::kForRead);
    ASSERT_EQ(proxy.openStatus(), Acad::eOk);
    EXPECT_STREQ(proxy->originalClassName(), "QnAbsentRecord");
    EXPECT_STREQ(proxy->originalAppName(), "DbTests");
    AcDbObjectPointer<AcDbProxyEntity> mark(byHandle(back, s.keptMark.handle()), AcDb::kForRead);
    ASSERT_EQ(mark.openStatus(), Acad::eOk);
    EXPECT_EQ(mark->layer(), "墙");
  }
  EXPECT_EQ(xdataOf(byHandle(back, s.record.handle())), xdataOf(s.record));
  std::string again = path("proxy-again.dwg");
  ASSERT_EQ(back.saveAs(again.c_str()), Acad::eOk) << acdbLastDrawingError();
  // Everything as read, the class list in any order.
  json before = json::parse(text), after = json::parse(readText(again));
  auto byName = [](const json& classes) {
    std::map<std::string, json> m;
    for (const json& c : classes) m[c["name"]] = c;
    return m;
  };
  EXPECT_EQ(byName(after["classes"]), byName(before["classes"]));
  after.erase("classes");
  before.erase("classes");
  EXPECT_EQ(after, before);
}

class RefusedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerDbTestClasses();
    good = path("good.dwg");
    ASSERT_EQ(sample.db.saveAs(good.c_str()), Acad::eOk);
    goodText = readText(good);
    appendMark(target, 9.0);
  }

  // The target still holds its own drawing.
  void expectUntouched() {
    EXPECT_EQ(modelSpaceMarks(target), (std::vector<double>{9.0}));
    EXPECT_EQ(target.approxNumObjects(), objectsBefore);
    EXPECT_STREQ(target.filename(), "");
  }

  SampleDrawing sample;
  std::string good, goodText;
  AcDbDatabase target;
  std::size_t objectsBefore = 0;
};

TEST_F(RefusedFileTest, BadFilesAreRefusedWithAReasonAndNoPartialDatabase) {
  objectsBefore = target.approxNumObjects();
  json doc = json::parse(goodText);
  auto edited = [&](auto change) {
    json d = doc;
    change(d);
    return d.dump();
  };
  auto objectOfClass = [](json& d, const char* cls) -> json& {
    for (json& o : d["objects"]) {
      if (o["class"] == cls) return o;
    }
    throw std::runtime_error("no object of that class");
  };
  struct Case {
    const char* what;
    std::string text;
    Acad::ErrorStatus status;
    const char* reasonHas;
  };
  const Case cases[] = {
      {"truncated", goodText.substr(0, goodText.size() / 2), Acad::eBadDwgFile, "truncated"},
      {"not ours", std::string("AC1032\0\0\x01\x02", 10), Acad::eBadDwgHeader, "not a drawing"},
      {"someone else's JSON", R"({"format": "geojson", "version": 1})", Acad::eBadDwgHeader, "not a drawing"},
      {"another version", edited([](json& d) { d["version"] = 2; }), Acad::eBadDwgHeader, "version 2"},
      {"a missing handle",
       edited([&](json& d) { objectOfClass(d, "DbTestMark")["owner"] = "FFFFFF"; }),
       Acad::eBadDwgFile,
       "FFFFFF"},
      {"a handle used twice",
       edited([&](json& d) { objectOfClass(d, "DbTestWatcher")["handle"] = objectOfClass(d, "DbTestRecord")["handle"]; }),
       Acad::eBadDwgFile,
       "two objects"},
      {"a field of another kind",
       edited([&](json& d) { objectOfClass(d, "DbTestRecord")["fields"][3][0] = "i16"; }),
       Acad::eBadDwgFile,
       "DbTestRecord"},
      {"a field too many",
       edited([&](json& d) { objectOfClass(d, "DbTestRecord")["fields"].push_back(json::array({"i16", 1})); }),
       Acad::eBadDwgFile,
       "unread"},
      {"no header", edited([](json& d) { d.erase("header"); }), Acad::eBadDwgFile, "header"},
      {"a malformed xdata value",
       edited([&](json& d) { objectOfClass(d, "DbTestRecord")["xdata"][1][1] = "not a number"; }),
       Acad::eBadDwgFile,
       "integer"},
      // Values are not cut to fit their kind: 100000 would read -31072, 2^40 would read 0.
      {"a 16-bit xdata value out of range",
       edited([&](json& d) { objectOfClass(d, "DbTestRecord")["xdata"][1][1] = 100000; }),
       Acad::eBadDwgFile,
       "xdata code 1070 (16-bit) holds 100000"},
      {"a 32-bit xdata value out of range",
       edited([&](json& d) { objectOfClass(d, "DbTestRecord")["xdata"][5][1] = 1099511627776LL; }),
       Acad::eBadDwgFile,
       "xdata code 1071 (32-bit) holds 1099511627776"},
      {"a 16-bit field out of range",
       edited([&](json& d) {
         for (json& f : objectOfClass(d, "DbTestRecord")["fields"])
           if (f[0] == "i16") f[1] = -40000;
       }),
       Acad::eBadDwgFile,
       "16-bit field holds -40000"},
      {"an unsigned 64-bit field that is negative",
       edited([&](json& d) {
         for (json& f : objectOfClass(d, "DbTestRecord")["fields"])
           if (f[0] == "u64") f[1] = -1;
       }),
       Acad::eBadDwgFile,
       "malformed integer"},
      {"an owner cycle",  // record -> its extension dictionary -> its xrecord -> record
       edited([&](json& d) { objectOfClass(d, "DbTestRecord")["owner"] = objectOfClass(d, "AcDbXrecord")["handle"]; }),
       Acad::eBadDwgFile,
       "cycle of owners"},
      {"an object that owns itself",
       edited([&](json& d) { objectOfClass(d, "DbTestWatcher")["owner"] = objectOfClass(d, "DbTestWatcher")["handle"]; }),
       Acad::eBadDwgFile,
       "cycle of owners"},
      {"a handle seed that cannot grow", edited([](json& d) { d["handseed"] = "FFFFFFFFFFFFFFFF"; }),
       Acad::eBadDwgFile, "room to grow"},
      {"the null handle seed", edited([](json& d) { d["handseed"] = "0"; }), Acad::eBadDwgFile, "null handle"},
      {"a handle after which no seed fits",
       edited([&](json& d) { objectOfClass(d, "DbTestWatcher")["handle"] = "FFFFFFFFFFFFFFFF"; }),
       Acad::eBadDwgFile,
       "room to grow"},
  };
  std::string bad = path("bad.dwg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(bad, c.text);
    EXPECT_EQ(target.readDwgFile(bad.c_str()), c.status);
    std::string reason = acdbLastDrawingError();
    EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
    EXPECT_NE(reason.find("bad.dwg"), std::string::npos) << reason;
    expectUntouched();
  }
  EXPECT_EQ(target.readDwgFile(path("missing.dwg").c_str()), Acad::eFileNotFound);
  expectUntouched();

  // The good file is taken; the ids of the old drawing answer no object.
  AcDbObjectId oldZero = target.layerZero();
  ASSERT_EQ(target.readDwgFile(good.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_STREQ(acdbLastDrawingError(), "");
  EXPECT_FALSE(oldZero.isValid());
  EXPECT_EQ(modelSpaceMarks(target), (std::vector<double>{1.5, 3.5}));
  EXPECT_EQ(target.layerZero().database(), &target);
}

TEST_F(RefusedFileTest, ReadingIsRefusedWhileAnObjectIsOpen) {
  objectsBefore = target.approxNumObjects();
  AcDbObjectPointer<AcDbObject> open(target.layerZero(), AcDb::kForRead);
  EXPECT_EQ(target.readDwgFile(good.c_str()), Acad::eInvalidOpenState);
  open.close();
  expectUntouched();
}

TEST(DrawingFileTest, HandleSeedNearTheEndNeverWraps) {
  SampleDrawing sample;
  std::string file = path("seed.dwg");
  ASSERT_EQ(sample.db.saveAs(file.c_str()), Acad::eOk);
  json doc = json::parse(readText(file));
  doc["handseed"] = "FFFFFFFFFFFFFFF0";
  writeText(file, doc.dump());

  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  // Handles up to FFFFFFFFFFFFFFFD are given; the seed then stops at
  // FFFFFFFFFFFFFFFE and further objects are refused, never given handle 0.
  int added = 0;
  Acad::ErrorStatus es = Acad::eOk;
  AcDbHandle last;
  while (added < 40) {
    auto* mark = new DbTestMark;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    es = ms->appendAcDbEntity(id, mark);
    ms->close();
    if (es != Acad::eOk) {
      delete mark;
      break;
    }
    last = id.handle();
    mark->close();
    ++added;
  }
  EXPECT_EQ(es, Acad::eHandleExhausted);
  EXPECT_EQ(added, 14);
  EXPECT_EQ(last.text(), "FFFFFFFFFFFFFFFD");
  EXPECT_EQ(db.handseed().text(), "FFFFFFFFFFFFFFFE");
  AcDbObjectId reserved;
  EXPECT_EQ(db.getAcDbObjectId(reserved, true, AcDbHandle(UINT64_MAX)), Acad::eHandleExhausted);

  // What was saved opens again with every mark.
  ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_EQ(modelSpaceMarks(again).size(), modelSpaceMarks(db).size());
}

TEST(DrawingFileTest, ADrawingThatWouldNotReadBackIsNotWritten) {
  SampleDrawing sample;
  std::string file = path("cycle.dwg");
  ASSERT_EQ(sample.db.saveAs(file.c_str()), Acad::eOk);
  const std::string before = readText(file);
  {
    // An owner cycle in memory: the file would be refused, so it is not written.
    AcDbObjectPointer<AcDbObject> w(sample.watcher, AcDb::kForWrite);
    ASSERT_EQ(w->setOwnerId(sample.record), Acad::eOk);
    AcDbObjectPointer<AcDbObject> r(sample.record, AcDb::kForWrite);
    ASSERT_EQ(r->setOwnerId(sample.watcher), Acad::eOk);
  }
  EXPECT_EQ(sample.db.saveAs(file.c_str()), Acad::eFilerError);
  std::string reason = acdbLastDrawingError();
  EXPECT_NE(reason.find("would not read back"), std::string::npos) << reason;
  EXPECT_NE(reason.find("cycle of owners"), std::string::npos) << reason;
  EXPECT_EQ(readText(file), before);
  for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
    EXPECT_EQ(e.path().filename().string().find(".cycle.dwg."), std::string::npos) << e.path();
}

// Neither read nor replaced: what is there stays what it was.
TEST(DrawingFileTest, PathsThatAreNoDrawingFileAreRefused) {
  registerDbTestClasses();
  SampleDrawing sample;
  fs::path dir = qntest::MakeDir("special");
  fs::path outside = qntest::MakeDir("outside");
  fs::create_directories(dir / "floors");
  ASSERT_EQ(sample.db.saveAs((dir / "floors" / "real.dwg").c_str()), Acad::eOk);
  ASSERT_EQ(sample.db.saveAs((outside / "far.dwg").c_str()), Acad::eOk);
  ASSERT_EQ(::mkfifo((dir / "fifo.dwg").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.dwg");
  fs::create_symlink("/dev/null", dir / "device.dwg");
  fs::create_symlink(outside / "far.dwg", dir / "far.dwg");
  fs::create_symlink(dir / "nothing.dwg", dir / "dangling.dwg");
  fs::create_symlink("floors/real.dwg", dir / "inside.dwg");

  struct Case {
    const char* name;
    const char* reasonHas;
  } refused[] = {
      {"fifo.dwg", "FIFO"},
      {"folder.dwg", "folder"},
      {"device.dwg", "device"},
      {"far.dwg", "outside"},
      {"dangling.dwg", "leads to no file"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    std::string p = (dir / c.name).string();
    AcDbDatabase db(false);
    EXPECT_EQ(db.readDwgFile(p.c_str()), Acad::eCantOpenFile);
    EXPECT_NE(std::string(acdbLastDrawingError()).find(c.reasonHas), std::string::npos) << acdbLastDrawingError();
    EXPECT_EQ(sample.db.saveAs(p.c_str()), Acad::eCantOpenFile);
    EXPECT_NE(std::string(acdbLastDrawingError()).find(c.reasonHas), std::string::npos) << acdbLastDrawingError();
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.dwg"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.dwg"));
  EXPECT_TRUE(fs::is_symlink(dir / "device.dwg"));
  EXPECT_TRUE(fs::is_symlink(dir / "far.dwg"));
  EXPECT_FALSE(fs::exists(dir / "nothing.dwg"));

  // A link to a drawing inside the folder is read, and a save replaces the
  // drawing it leads to, not the link.
  std::string inside = (dir / "inside.dwg").string();
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(inside.c_str()), Acad::eOk) << acdbLastDrawingError();
  appendMark(db, 42.0);
  ASSERT_EQ(db.saveAs(inside.c_str()), Acad::eOk) << acdbLastDrawingError();
  EXPECT_TRUE(fs::is_symlink(inside));
  AcDbDatabase real(false);
  ASSERT_EQ(real.readDwgFile((dir / "floors" / "real.dwg").c_str()), Acad::eOk);
  EXPECT_EQ(modelSpaceMarks(real), (std::vector<double>{1.5, 3.5, 42.0}));

  // With a project folder, links may lead anywhere inside it, and only there.
  qndb::SetDrawingFolder(outside.parent_path().string());
  EXPECT_EQ(db.readDwgFile((dir / "far.dwg").c_str()), Acad::eOk) << acdbLastDrawingError();
  qndb::SetDrawingFolder(dir.string());
  EXPECT_EQ(db.readDwgFile((dir / "far.dwg").c_str()), Acad::eCantOpenFile);
  qndb::SetDrawingFolder("");
}

// The start time /proc gives a process (field 22 of its stat line).
std::string StartTimeOf(pid_t pid) {
  std::string line = readText("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) rest >> field;
  return field;
}

// A process id no process holds: pid_max itself is never handed out, so it
// cannot be taken by a process that starts while the test runs.
pid_t DeadPid() {
  long max = 0;
  std::istringstream(readText("/proc/sys/kernel/pid_max")) >> max;
  if (max > 1) return static_cast<pid_t>(max);
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Whatever the drawing's name, up to the longest a folder takes, its save
// temporary fits the folder: the drawing is saved, reads back, and nothing is
// left beside it.
TEST(DrawingFileTest, ADrawingOfAnyNameLengthIsSavedThroughATemporaryThatFits) {
  SampleDrawing sample;
  const std::string floor = "层";  // three bytes: a cut keeps whole characters
  struct Case {
    const char* what;
    std::string name;
  } cases[] = {
      {"short", "d.dwg"},
      {"room for the temporary's own part", std::string(200, 'a') + ".dwg"},
      {"the temporary would pass 255 bytes", std::string(230, 'b') + ".dwg"},
      {"characters of several bytes", std::string(101, 'c') + [&] {
         std::string t;
         for (int i = 0; i < 50; ++i) t += floor;
         return t;
       }() + ".dwg"},
      {"the longest name", std::string(251, 'e') + ".dwg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = qntest::MakeDir("long-names");
    const std::string file = (dir / c.name).string();
    for (int round = 0; round < 2; ++round) ASSERT_EQ(sample.db.saveAs(file.c_str()), Acad::eOk) << round;
    AcDbDatabase back(false);
    EXPECT_EQ(back.readDwgFile(file.c_str()), Acad::eOk);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{c.name});
  }
}

TEST(DrawingFileTest, SavesAndOpensRemoveTemporariesOfWritersThatAreGone) {
  SampleDrawing sample;
  fs::path dir = qntest::MakeDir("temporaries");
  std::string file = (dir / "d.dwg").string();
  ASSERT_EQ(sample.db.saveAs(file.c_str()), Acad::eOk);
  const std::string dead = std::to_string(DeadPid());
  const std::string self = std::to_string(::getpid());
  const std::string selfStart = StartTimeOf(::getpid());
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {".d.dwg.qnsave-" + dead + "-12345-0", true},            // killed writer
      {".d.dwg.tmp" + dead + "_3", true},                      // the older form of a killed writer
      {".d.dwg.qnsave-" + self + "-" + selfStart + "-7", false},  // a live writer
      {".d.dwg.qnsave-" + self + "-1-0", true},                // its pid now belongs to another process
      {".d.dwg.tmp" + self + "_1", false},                     // older form, pid alive: kept
      {".e.dwg.qnsave-" + dead + "-1-0", false},               // another drawing's
      {".d.dwg.qnsave-x-1-0", false},                          // not a name of ours
  };
  auto make = [&] {
    for (const auto& c : cases) writeText((dir / c.name).string(), "partial");
  };
  auto expectSwept = [&](const char* after) {
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << after << ": " << c.name;
  };
  make();
  ASSERT_EQ(sample.db.saveAs(file.c_str()), Acad::eOk);
  expectSwept("save");
  make();
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(file.c_str()), Acad::eOk);
  expectSwept("open");
}

}  // namespace
