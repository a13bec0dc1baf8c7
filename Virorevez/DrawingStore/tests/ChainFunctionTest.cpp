// The chain layer: cloning, value kinds, value texts, the value-list cursor
// and moving a list item out of a tagged record.
#include <type_traits>

#include "DrawingStore/ArxDbgAppXdata.h"
#include "DrawingStore/ArxDbgChain.h"
#include "DrawingStore/ArxDbgRbList.h"
#include "DrawingStore/ArxDbgXdataList.h"
#include "StoreFixture.h"

using namespace QnData;

namespace {

// A copied application list would share its records and free them twice.
static_assert(!std::is_copy_constructible_v<ArxDbgAppXdataList> && !std::is_copy_assignable_v<ArxDbgAppXdataList>);

class ChainFunctions : public StoreFixture {};

// Each node's text and chunk are the clone's own: freeing both lists frees
// every value once (the sanitizer build catches a shared one).
TEST_F(ChainFunctions, CloneCopiesEveryValue) {
  const char bytes[] = {1, 2, 3};
  const double pt[3] = {1, 2, 3};
  struct Case {
    const char* what;
    resbuf* chain;
    std::string text;
  } cases[] = {
      {"conditional operator and text", acutBuildList(-4, "<OR", 1000, "a", 0), "-4:<OR 1000:a"},
      {"entity type (5020)", acutBuildList(RTDXF0, "LINE", 8, "WALL", 0), "5020:LINE 8:WALL"},
      {"application, control, layer, handle", acutBuildList(1001, "APP", 1002, "{", 1003, "0", 1005, "1F", 0),
       "1001:APP 1002:{ 1003:0 1005:1F"},
      {"binary chunk", acutBuildList(1004, 3, bytes, 0), "1004:#3"},
      {"numbers and a point", acutBuildList(1070, 7, 1071, 70000, 1040, 2.5, 1010, pt, 0),
       "1070:7 1071:70000 1040:2.5 1010:(1,2,3)"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.chain, nullptr);
    auto* original = new ArxDbgRbList(c.chain);
    ArxDbgRbList* clone = original->clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(ChainText(clone->data()), c.text);
    EXPECT_EQ(clone->length(), original->length());
    for (const resbuf *a = original->data(), *b = clone->data(); a && b; a = a->rbnext, b = b->rbnext) {
      EXPECT_NE(a, b);
      if (a->restype == 1004) {
        EXPECT_NE(a->resval.rbinary.buf, b->resval.rbinary.buf);
      } else if (valueKindOfCode(a->restype) == RTSTR || a->restype == -4 || a->restype == RTDXF0) {
        EXPECT_NE(a->resval.rstring, b->resval.rstring);
      }
    }
    EXPECT_EQ(clone->last()->rbnext, nullptr);
    delete original;
    delete clone;
  }
  EXPECT_EQ(ArxDbgRbList().clone(), nullptr);
}

TEST_F(ChainFunctions, ValueKindsOfGroupCodes) {
  const std::pair<int, int> cases[] = {
      {0, RTSTR},     {9, RTSTR},       {105, RTSTR},     {309, RTSTR},    {419, RTSTR},     {999, RTSTR},
      {1003, RTSTR},  {1005, RTSTR},    {1009, RTSTR},    {10, RT3DPOINT}, {219, RT3DPOINT}, {1013, RT3DPOINT},
      {38, RTREAL},   {149, RTREAL},    {1059, RTREAL},   {60, RTSHORT},   {389, RTSHORT},   {1070, RTSHORT},
      {90, RTLONG},   {1071, RTLONG},   {310, RTENAME},   {399, RTENAME},  {1004, 1004},     {20, RTNONE},
      {4999, RTNONE}, {1014, RTNONE},   {-4, -4},         {-1, -1},        {5020, 5020},     {5000, 5000},
  };
  for (const auto& [code, kind] : cases) EXPECT_EQ(valueKindOfCode(code), kind) << "code " << code;
}

TEST_F(ChainFunctions, ValueTextsByKind) {
  const unsigned char chunk[] = {0x0A, 0xFF, 0x00};
  const double pt[3] = {1, 2.5, -3};
  const std::int64_t name[2] = {0x2a, 0};
  struct Case {
    resbuf* node;
    std::string code, value;
  } cases[] = {
      {acutBuildList(1040, 2.5, 0), "1040", "2.5"},
      {acutBuildList(1070, -7, 0), "1070", "-7"},
      {acutBuildList(1071, 70000, 0), "1071", "70000"},
      {acutBuildList(1000, "墙", 0), "1000", "\"墙\""},
      {acutBuildList(1010, pt, 0), "1010", "(1, 2.5, -3)"},
      {acutBuildList(1004, 3, chunk, 0), "1004", "Binary Chunk: \"0AFF00\""},
      {acutBuildList(-4, "<OR", 0), "-4", "Conditional Operator: \"<OR\""},
      {acutBuildList(330, name, 0), "330", "<Soft Pointer:       2a>"},
      {acutBuildList(345, name, 0), "345", "<Hard Pointer:       2a>"},
      {acutBuildList(355, name, 0), "355", "<Soft Ownership:       2a>"},
      {acutBuildList(365, name, 0), "365", "<Hard Ownership:       2a>"},
      {acutBuildList(-1, name, 0), "-1", "<Entity Name:       2a>"},
      {acutBuildList(-3, 0), "-3", "Start of Xdata"},
      {acutBuildList(RTLB, 0), "5016", "List Begin"},
      {acutBuildList(RTNIL, 0), "5019", "NIL"},
      {acutBuildList(RTDXF0, "LINE", 0), "5020", "*Unknown*"},
  };
  for (Case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.code;
    EXPECT_EQ(formatNodeValue(c.node), std::make_pair(c.code, c.value));
    acutRelRb(c.node);
  }
  resbuf* nullText = acutNewRb(1000);
  EXPECT_EQ(formatNodeValue(nullText).second, "(NULL)");
  acutRelRb(nullText);

  resbuf* two = acutBuildList(1000, "a", 1070, 1, 0);
  printChain(two);
  acutRelRb(two);
  EXPECT_EQ(TakeOut(), "\n(1000 . \"a\")\n(1070 . 1)");
}

TEST_F(ChainFunctions, TheListCursorReadsAndWritesInOrder) {
  ArxDbgXdataList list;
  list.appendReal(1.5);
  list.appendInteger(40000);
  list.appendString("old");
  list.appendBinaryChunk("ab", 2);
  list.appendBinaryChunk("x", 0);    // refused
  list.appendBinaryChunk("x", 251);  // refused
  list.appendHandle(AcDbHandle(0x1F));
  EXPECT_EQ(ChainText(list.data()), "1040:1.5 1070:-25536 1000:old 1004:#2 1005:1F");

  ArxDbgXdataListIterator it(list);
  int i = 0;
  double d = 0;
  EXPECT_FALSE(it.getInteger(i));  // a real: the cursor stays
  EXPECT_TRUE(it.getReal(d));
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(it.setInteger(70000));
  EXPECT_TRUE(it.setString("new"));
  EXPECT_FALSE(it.setBinaryChunk("z", 251));  // refused before anything else
  EXPECT_TRUE(it.setBinaryChunk("xyz", 3));
  AcDbHandle h;
  EXPECT_TRUE(it.getHandle(h));
  EXPECT_EQ(h, AcDbHandle(0x1F));
  EXPECT_TRUE(it.done());
  EXPECT_FALSE(it.getHandle(h));

  it.start();
  std::string s;
  const char* bytes = nullptr;
  int count = 0;
  EXPECT_TRUE(it.getReal(d));
  EXPECT_TRUE(it.getInteger(i));
  EXPECT_EQ(i, 4464);
  EXPECT_TRUE(it.getString(s));
  EXPECT_EQ(s, "new");
  EXPECT_TRUE(it.getBinaryChunk(bytes, count));
  EXPECT_EQ(std::string(bytes, count), "xyz");
}

TEST_F(ChainFunctions, DetachListMovesTheItemOut) {
  ArxDbgAppXdata x("QNTESTAPP", db.get());
  x.adoptResbufChain(acutBuildList(1001, "QNTESTAPP", 1070, 1, 1040, 0.5, 1070, 4, 1002, "{", 1070, 5, 1002, "{",
                                   1000, "in", 1002, "}", 1002, "}", 1070, 6, 1002, "{", 1070, 9, 0));
  ArxDbgXdataList list;
  list.appendString("stale");
  ASSERT_TRUE(x.detachList(4, list));
  EXPECT_EQ(ChainText(list.data()), "1070:5 1002:{ 1000:in 1002:}");
  EXPECT_EQ(ChainText(x.items()), "1070:1 1040:0.5 1070:6 1002:{ 1070:9");
  EXPECT_FALSE(x.detachList(4, list));  // gone now, no message
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(TakeOut(), "");

  // A scalar, and a list that never closes, stay in the record.
  EXPECT_FALSE(x.detachList(1, list));
  EXPECT_FALSE(x.detachList(6, list));
  EXPECT_EQ(TakeOut(), "\nERROR: malfomed Xdata tag: 1\nERROR: malfomed Xdata tag: 6");
  EXPECT_EQ(ChainText(x.items()), "1070:1 1040:0.5 1070:6 1002:{ 1070:9");

  // The last item detached: the record's end is right for the next item.
  ArxDbgAppXdata y("QNTESTAPP", db.get());
  ArxDbgXdataList two;
  two.appendInteger(2);
  y.setList(3, two);
  ASSERT_TRUE(y.detachList(3, list));
  EXPECT_TRUE(y.isEmpty());
  y.setInteger(8, 1);
  EXPECT_EQ(ChainText(y.items()), "1070:8 1070:1");
}

}  // namespace
