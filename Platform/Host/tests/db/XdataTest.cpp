// Xdata per application and the result-buffer chains it is made of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DbTestTypes.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcutPrint.h"
#include "Host/AdsDef.h"

namespace {

// "APP:code=value,code=value|APP2:..." of a chain, for comparing.
std::string describe(const resbuf* rb) {
  std::string out;
  for (const resbuf* p = rb; p; p = p->rbnext) {
    if (p->restype == 1001) {
      if (!out.empty()) out += "|";
      out += std::string(p->resval.rstring) + ":";
      continue;
    }
    if (out.back() != ':') out += ",";
    out += std::to_string(p->restype) + "=";
    switch (p->restype) {
      case 1000: case 1002: case 1003: case 1005: out += p->resval.rstring; break;
      case 1070: out += std::to_string(p->resval.rint); break;
      case 1071: out += std::to_string(p->resval.rlong); break;
      case 1040: case 1041: case 1042: out += std::to_string(p->resval.rreal); break;
      case 1004: out += std::to_string(p->resval.rbinary.clen) + "b"; break;
      default: out += "?"; break;
    }
  }
  return out;
}

struct Chain {
  resbuf* rb;
  explicit Chain(resbuf* r) : rb(r) {}
  ~Chain() { acutRelRb(rb); }
  Chain(const Chain&) = delete;
};

class XdataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerDbTestClasses();
    AcDbRegAppTable* apps = nullptr;
    ASSERT_EQ(db.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
    for (const char* name : {"APP_A", "APP_B"}) {
      auto* rec = new AcDbRegAppTableRecord;
      rec->setName(name);
      ASSERT_EQ(apps->add(rec), Acad::eOk);
      rec->close();
    }
    apps->close();
    auto* obj = new DbTestRecord;
    ASSERT_EQ(db.addAcDbObject(id, obj), Acad::eOk);
    obj->close();
  }

  Acad::ErrorStatus set(resbuf* chain) {
    Chain owned(chain);
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    EXPECT_EQ(obj.openStatus(), Acad::eOk);
    return obj->setXData(chain);
  }

  std::string stored(const char* app = nullptr) {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
    Chain x(obj->xData(app));
    return describe(x.rb);
  }

  AcDbDatabase db;
  AcDbObjectId id;
};

TEST_F(XdataTest, WriteReplaceRemoveCases) {
  using Build = resbuf* (*)();
  struct Case {
    const char* what;
    std::vector<Build> before;
    Build change;
    Acad::ErrorStatus status;
    const char* after;
  };
  static auto a1 = [] { return acutBuildList(1001, "APP_A", 1000, "a", 1070, 1, 0); };
  static auto b1 = [] { return acutBuildList(1001, "APP_B", 1040, 2.5, 0); };
  const Case cases[] = {
      {"first application", {}, a1, Acad::eOk, "APP_A:1000=a,1070=1"},
      {"second application goes last", {a1}, b1, Acad::eOk, "APP_A:1000=a,1070=1|APP_B:1040=2.500000"},
      {"replacing one keeps the other and its place",
       {a1, b1},
       [] { return acutBuildList(1001, "APP_A", 1071, 7, 0); },
       Acad::eOk,
       "APP_A:1071=7|APP_B:1040=2.500000"},
      {"name alone removes that application",
       {a1, b1},
       [] { return acutBuildList(1001, "APP_A", 0); },
       Acad::eOk,
       "APP_B:1040=2.500000"},
      {"name alone of an absent application changes nothing",
       {a1},
       [] { return acutBuildList(1001, "APP_B", 0); },
       Acad::eOk,
       "APP_A:1000=a,1070=1"},
      {"one chain replaces one and removes another",
       {a1, b1},
       [] { return acutBuildList(1001, "APP_B", 1000, "new", 1001, "APP_A", 0); },
       Acad::eOk,
       "APP_B:1000=new"},
      {"names compare without case; the stored name stays",
       {a1},
       [] { return acutBuildList(1001, "app_a", 1000, "z", 0); },
       Acad::eOk,
       "APP_A:1000=z"},
      {"a leading -3 node is passed over",
       {},
       [] { return acutBuildList(-3, 1001, "APP_B", 1070, 3, 0); },
       Acad::eOk,
       "APP_B:1070=3"},
      {"braced lists are kept",
       {},
       [] { return acutBuildList(1001, "APP_A", 1070, 4, 1002, "{", 1070, 5, 1002, "}", 0); },
       Acad::eOk,
       "APP_A:1070=4,1002={,1070=5,1002=}"},
      {"unregistered application",
       {a1},
       [] { return acutBuildList(1001, "NOPE", 1000, "x", 0); },
       Acad::eRegappIdNotFound,
       "APP_A:1000=a,1070=1"},
      {"a bad second application refuses the whole chain",
       {a1},
       [] { return acutBuildList(1001, "APP_B", 1000, "ok", 1001, "NOPE", 1000, "x", 0); },
       Acad::eRegappIdNotFound,
       "APP_A:1000=a,1070=1"},
      {"chain not led by an application name",
       {a1},
       [] { return acutBuildList(1000, "x", 0); },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
      {"code outside the xdata range",
       {a1},
       [] { return acutBuildList(1001, "APP_A", 40, 1.0, 0); },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
      {"control text other than a brace",
       {a1},
       [] { return acutBuildList(1001, "APP_A", 1002, "[", 0); },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
      {"unbalanced braces",
       {a1},
       [] { return acutBuildList(1001, "APP_A", 1002, "{", 1070, 1, 0); },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
      {"text node without its text",
       {a1},
       [] {
         resbuf* rb = acutBuildList(1001, "APP_A", 1000, "t", 0);
         std::free(rb->rbnext->resval.rstring);
         rb->rbnext->resval.rstring = nullptr;
         return rb;
       },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
      {"binary chunk without its bytes",
       {a1},
       [] {
         resbuf* rb = acutBuildList(1001, "APP_A", 0);
         rb->rbnext = acutNewRb(1004);
         rb->rbnext->resval.rbinary.clen = 12;
         return rb;
       },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
      {"group code with no value kind",
       {a1},
       [] {
         resbuf* rb = acutBuildList(1001, "APP_A", 0);
         rb->rbnext = acutNewRb(1020);
         return rb;
       },
       Acad::eInvalidResBuf,
       "APP_A:1000=a,1070=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectPointer<AcDbObject> clear(id, AcDb::kForWrite);
    Chain none(acutBuildList(1001, "APP_A", 1001, "APP_B", 0));
    ASSERT_EQ(clear->setXData(none.rb), Acad::eOk);
    clear.close();
    for (Build b : c.before) ASSERT_EQ(set(b()), Acad::eOk);
    EXPECT_EQ(set(c.change()), c.status);
    EXPECT_EQ(stored(), c.after);
  }
}

TEST_F(XdataTest, CircularChainIsRefusedWithoutHanging) {
  resbuf* rb = acutBuildList(1001, "APP_A", 1000, "x", 1070, 2, 0);
  rb->rbnext->rbnext->rbnext = rb->rbnext;  // the last node points back
  const resbuf* bad = nullptr;
  EXPECT_FALSE(acutCheckChain(rb, &bad));
  EXPECT_NE(bad, nullptr);
  {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForWrite);
    EXPECT_EQ(obj->setXData(rb), Acad::eInvalidResBuf);
  }
  rb->rbnext->rbnext->rbnext = nullptr;
  acutRelRb(rb);
  EXPECT_EQ(stored(), "");
}

TEST_F(XdataTest, XDataOfOneApplicationGivesOnlyIt) {
  ASSERT_EQ(set(acutBuildList(1001, "APP_A", 1000, "a", 0)), Acad::eOk);
  ASSERT_EQ(set(acutBuildList(1001, "APP_B", 1070, 9, 1000, "b", 0)), Acad::eOk);
  EXPECT_EQ(stored("APP_B"), "APP_B:1070=9,1000=b");
  EXPECT_EQ(stored("app_a"), "APP_A:1000=a");
  AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
  EXPECT_EQ(obj->xData("MISSING"), nullptr);
  EXPECT_EQ(obj->xDataAppNames(), (std::vector<std::string>{"APP_A", "APP_B"}));
}

TEST_F(XdataTest, RefusedUnlessOpenForWriteAndWithinTheSizeLimit) {
  {
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
    Chain x(acutBuildList(1001, "APP_A", 1000, "a", 0));
    EXPECT_EQ(obj->setXData(x.rb), Acad::eNotOpenForWrite);
  }
  std::string big(200, 'x');
  resbuf* chain = acutBuildList(1001, "APP_A", 0);
  resbuf* tail = chain;
  for (int i = 0; i < 100; ++i) {  // about 20 kB of text
    tail->rbnext = acutBuildList(1000, big.c_str(), 0);
    tail = tail->rbnext;
  }
  EXPECT_EQ(set(chain), Acad::eXdataSizeExceeded);
  EXPECT_EQ(stored(), "");
}

TEST_F(XdataTest, NewObjectKeepsXdataWithoutARegappCheck) {
  DbTestRecord loose;
  Chain x(acutBuildList(1001, "ANYAPP", 1000, "v", 0));
  EXPECT_EQ(loose.setXData(x.rb), Acad::eOk);
  Chain back(loose.xData("ANYAPP"));
  EXPECT_EQ(describe(back.rb), "ANYAPP:1000=v");
}

TEST(ResBufTest, BuildListTakesEachKindsArgument) {
  ads_point pt = {1.0, 2.0, 3.0};
  ads_name name = {42, 0};
  const char bytes[] = {'\x01', '\x00', '\xFF'};
  Chain c(acutBuildList(RTLB, 1000, "text", 1040, 2.5, 1010, pt, 1070, -7, 1071, 70000, 330, name, 1004, 3, bytes,
                        RTLE, 0));
  ASSERT_NE(c.rb, nullptr);
  const resbuf* p = c.rb;
  EXPECT_EQ(p->restype, RTLB);
  p = p->rbnext;
  EXPECT_STREQ(p->resval.rstring, "text");
  p = p->rbnext;
  EXPECT_DOUBLE_EQ(p->resval.rreal, 2.5);
  p = p->rbnext;
  EXPECT_DOUBLE_EQ(p->resval.rpoint[2], 3.0);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rint, -7);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rlong, 70000);
  p = p->rbnext;
  EXPECT_EQ(p->resval.rlname[0], 42);
  p = p->rbnext;
  ASSERT_EQ(p->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(p->resval.rbinary.buf, bytes, 3), 0);
  p = p->rbnext;
  EXPECT_EQ(p->restype, RTLE);
  EXPECT_EQ(p->rbnext, nullptr);

  Chain copy(acutCopyChain(c.rb));
  ASSERT_NE(copy.rb, nullptr);
  EXPECT_NE(copy.rb->rbnext->resval.rstring, c.rb->rbnext->resval.rstring);
  EXPECT_STREQ(copy.rb->rbnext->resval.rstring, "text");

  // A code without a value kind ends the build with nothing.
  EXPECT_EQ(acutBuildList(1000, "a", 20, 1.0, 0), nullptr);
}

TEST(ResBufTest, ValueKindsAtTheEdgesOfTheirRanges) {
  const std::pair<int, int> cases[] = {
      {0, RTSTR},     {9, RTSTR},       {10, RT3DPOINT}, {17, RT3DPOINT}, {18, RTNONE},  {38, RTREAL},
      {59, RTREAL},   {60, RTSHORT},    {79, RTSHORT},   {90, RTLONG},    {99, RTLONG},  {100, RTSTR},
      {105, RTSTR},   {140, RTREAL},    {170, RTSHORT},  {210, RT3DPOINT}, {270, RTSHORT}, {299, RTSHORT},
      {300, RTSTR},   {309, RTSTR},     {310, RTENAME},  {369, RTENAME},  {370, RTSHORT}, {389, RTSHORT},
      {390, RTENAME}, {399, RTENAME},   {400, RTSHORT},  {410, RTSTR},    {419, RTSTR},  {420, RTNONE},
      {999, RTSTR},   {1003, RTSTR},    {1004, 1004},    {1005, RTSTR},   {1009, RTSTR}, {1010, RT3DPOINT},
      {1013, RT3DPOINT}, {1014, RTNONE}, {1040, RTREAL}, {1059, RTREAL},  {1060, RTSHORT}, {1070, RTSHORT},
      {1071, RTLONG}, {1072, RTNONE},   {4999, RTNONE},  {-1, -1},        {-4, -4},      {5005, 5005},
  };
  for (auto [code, kind] : cases) EXPECT_EQ(acutValueKindOfCode(code), kind) << "code " << code;
}

TEST(ResBufTest, PrintfGoesToTheInstalledSink) {
  std::string got;
  AcutPrintSink old = acutSetPrintSink([&](const std::string& t) { got += t; });
  EXPECT_EQ(acutPrintf("\n%s %d", "墙", 5), RTNORM);
  acutSetPrintSink(old);
  EXPECT_EQ(got, "\n墙 5");
}

}  // namespace
