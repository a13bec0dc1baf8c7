// Callback slots, named objects and the property exception.
#include <gtest/gtest.h>

#include <cstring>

#include "KeptNamedObject.h"
#include "PartOps/CPropException.h"
#include "PartOps/SubCallBack.h"

using namespace SubCallBack;

namespace {
// Exercises three parts of the library: callback slots with one function each or one per key, a
// registry of named objects, and an exception that carries a message and a code. The stub
// callbacks are told apart by address and by no other means, since the tests register and read
// them back without calling them. Slots and registries are reached through static calls and
// outlive a test, so the slot tests take out again what they put in. Deletions by the registry are
// seen through a counter held in the test.
int WallA(const AcGePoint3d&, const AcGePoint3d&, AcGeDoubleArray&, AcGePoint3dArray&, int) { return 1; }
int WallB(const AcGePoint3d&, const AcGePoint3d&, AcGeDoubleArray&, AcGePoint3dArray&, int) { return 2; }
int ColA(const AcGePoint3d&, const AcGePoint3d&, AcGePoint2dArray&, AcGeDoubleArray&, AcGePoint3d&) { return 1; }
int ColB(const AcGePoint3d&, const AcGePoint3d&, AcGePoint2dArray&, AcGeDoubleArray&, AcGePoint3d&) { return 2; }
int Djbz(const AcGePoint3d&, double&) { return 1; }
int Input(int&, int&, int&, int&) { return 1; }
int Gjckdz(int, int&) { return 1; }
int ChangMc(int, int&, int) { return 1; }

struct Counted : CQnObject {
  explicit Counted(int* alive) : alive(alive) { ++*alive; }
  ~Counted() override { --*alive; }
  int* alive;
};
}  // namespace

TEST(SlotsTest, SingleSlotsReplaceOrKeepAndTheirGetters) {
  PFQiangJdbz wall = nullptr;
  EXPECT_EQ(SubPole::RegistQiangJdbz(nullptr), 0);
  EXPECT_EQ(SubPole::RegistQiangJdbz(WallA), 1);
  // This slot lets a second function replace the first, so the getter gives WallB. The column slot
  // below refuses the second with 0 and keeps ColA.
  EXPECT_EQ(SubPole::RegistQiangJdbz(WallB), 1);
  EXPECT_EQ(SubPole::GetQiangJdbz(wall), 1);
  EXPECT_EQ(wall, &WallB);
  EXPECT_EQ(SubPole::UnRegistQiangJdbz(), 1);
  EXPECT_EQ(SubPole::UnRegistQiangJdbz(), 1);
  EXPECT_EQ(SubPole::GetQiangJdbz(wall), 0);
  EXPECT_EQ(wall, nullptr);  // nulled

  PFAnZhuByQiang col = nullptr;
  EXPECT_EQ(SubPole::RegistForAnZhuByQiang(ColA), 1);
  EXPECT_EQ(SubPole::RegistForAnZhuByQiang(ColB), 0);
  EXPECT_EQ(SubPole::GetRegistForAnZhuByQiang(col), 1);
  EXPECT_EQ(col, &ColA);
  // An occupied column slot refuses newcomers, so a function left here would make a later
  // registration in the same process fail.
  SubPole::UnRegistForAnZhuByQiang();

  PFGetInPutFromDlg input = &Input;
  // Getters of empty slots differ: this one leaves the caller's pointer alone, GetGetChangMCDlg
  // nulls it. The outputs start as real functions so that the two can be told apart.
  EXPECT_EQ(SubDerocate::GetGetInPutFromDlg(input), 0);
  EXPECT_EQ(input, &Input);  // kept
  PFGet_GJCKDZ_Dlg gj = &Gjckdz;
  EXPECT_EQ(SubCmdCore::GetGet_GJCKDZ_Dlg(gj), 0);
  EXPECT_NE(gj, nullptr);
  PFGetChangMCDlg mc = &ChangMc;
  EXPECT_EQ(SubCmdCore::GetGetChangMCDlg(mc), 0);
  EXPECT_EQ(mc, nullptr);
  EXPECT_EQ(g_pGetDingbgFromAttachEnt, nullptr);
}

TEST(SlotsTest, PerKindMapAndNamedObjects) {
  EXPECT_EQ(SubPole::strQiang, "Qiang");
  EXPECT_EQ(SubPole::strZhouJzbz, "strZhouJzbz");
  EXPECT_EQ(CHoldMapPtr::CMD_CORE, "CMD_CORE");
  EXPECT_EQ(SubPole::RegistForGjDjbz("Qiang", Djbz), 1);
  // A key in use is refused even for the same function; it has to be unregistered first.
  EXPECT_EQ(SubPole::RegistForGjDjbz("Qiang", Djbz), 0);
  PFGjDjbz fn = nullptr;
  // Keys are case-sensitive, so "qiang" misses the entry "Qiang".
  EXPECT_EQ(SubPole::GetRegistForGjDjbz("qiang", fn), 0);
  EXPECT_EQ(SubPole::UnRegistForGjDjbz("Qiang"), 1);
  EXPECT_EQ(SubPole::RegistForGjDjbz("Qiang", Djbz), 1);
  EXPECT_EQ(SubPole::GetRegistForGjDjbz("Qiang", fn), 1);
  EXPECT_EQ(fn, &Djbz);
  SubPole::UnRegistForGjDjbz("Qiang");

  // The library's own overlap-area object is set aside: the registry empty.
  const KeptNamedObject core(CHoldMapPtr::CMD_CORE);
  CHoldMapPtr::RemoveAllPtr();
  int alive = 0;
  // The counter's address is just a recognisable non-null marker; it is compared, not used as an
  // object.
  CQnObject* got = reinterpret_cast<CQnObject*>(&alive);
  EXPECT_EQ(CHoldMapPtr::Get("WALL", got), 0);  // empty registry: untouched
  EXPECT_EQ(got, reinterpret_cast<CQnObject*>(&alive));
  auto* wall = new Counted(&alive);
  EXPECT_EQ(CHoldMapPtr::Regest("", wall), 0);
  EXPECT_EQ(CHoldMapPtr::Regest("WALL", wall), 1);
  EXPECT_EQ(CHoldMapPtr::Get("CMD_CORE", got), 0);
  // Once the registry holds something, a missing name nulls the output, unlike the lookup in the
  // empty registry above.
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(CHoldMapPtr::Get("WALL", got), 1);
  EXPECT_EQ(got, wall);
  // Unregistered objects stay their module's.
  EXPECT_EQ(CHoldMapPtr::UnRegest("WALL"), 1);
  CHoldMapPtr::RemoveAllPtr();
  EXPECT_EQ(alive, 1);
  // What is still registered at unload is deleted.
  EXPECT_EQ(CHoldMapPtr::Regest("WALL", wall), 1);
  CHoldMapPtr::RemoveAllPtr();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(CHoldMapPtr::Get("WALL", got), 0);
  CHoldMapPtr::RemoveAllPtr();
}

TEST(PropExceptionTest, ThrownByValueCaughtByConstReference) {
  const std::string text = "\nBOOL操作失败，导致实体被清空。";
  try {
    throw CPropException(text, 0);
  } catch (const CPropException& e) {
    std::string got = "x";
    e.GetErrorMessage(got);
    EXPECT_EQ(got, text);
    EXPECT_EQ(e.GetCode(), 0u);
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_STREQ(e.GetRuntimeClass()->m_lpszClassName, "CPropException");
  }
  std::string empty = "x";
  CPropException().GetErrorMessage(empty);
  EXPECT_EQ(empty, "");

  // A message one shorter than the buffer fits; as long as the buffer not.
  const CPropException e("abcd", 7);
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(e.GetErrorMessage(buf, 5), 1);
  EXPECT_STREQ(buf, "abcd");
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(e.GetErrorMessage(buf, 4), 0);
  // A refused call leaves the buffer as it was, without a terminator, so callers must check the
  // result before reading it.
  EXPECT_EQ(buf[0], '#');
  unsigned help = 99;
  EXPECT_EQ(e.GetErrorMessage(buf, 8, &help), 1);
  EXPECT_EQ(help, 99u);
}
