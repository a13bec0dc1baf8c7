// The operation registry and the command operation lists.
#include <gtest/gtest.h>

#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CRegisterForCmd.h"
#include "SharedPanels/CProjectVar.h"

using T = CRegistOpSingle::EOpSingle_T;

namespace {
// Operations are registered under numeric types, looked up again by type, by component type or by
// component id, and collected into the lists that commands use. The tests pin down return values,
// what happens to output arguments on failure, and the exact warnings. TestKindOp objects stand in
// for real operations and live on the test's stack, so the registry must never delete them.
// TakeOut hands over the text printed so far and empties it, which is why many tests call it
// between steps to keep one step's warnings out of the next check.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}
}  // namespace

using RegistryTest = OpsTest;

TEST_F(RegistryTest, RegisterRefusesNullDuplicatesAndTypesThatCouldNeverBeRemoved) {
  TestKindOp a, b;
  EXPECT_EQ(CRegistOpSingle::RegistMe(T(5), nullptr), 0);
  EXPECT_EQ(CRegistOpSingle::RegistMe(T(5), &a), 1);
  // The first registration wins: a second object is turned away, and the lookup below still finds
  // a.
  EXPECT_EQ(CRegistOpSingle::RegistMe(T(5), &b), 0);
  CGjOp* got = nullptr;
  ASSERT_EQ(CRegistOpSingle::GetMe(T(5), got), 1);
  EXPECT_EQ(got, &a);
  // Every type UnRegistMe cannot remove is refused; the others are taken.
  for (int type : {-9, -8, -5, -1, 79, 999}) EXPECT_EQ(CRegistOpSingle::RegistMe(T(type), &b), 0) << type;
  for (int type : {-7, -6, -4, -3, -2, 0, 78}) EXPECT_EQ(CRegistOpSingle::RegistMe(T(type), &b), 1) << type;
  // Refused registrations print nothing.
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(RegistryTest, UnregisterChecksRangeAndObject) {
  TestKindOp wall, other;
  // These negative types are valid for both registering and unregistering, unlike -1 further down.
  for (int type : {-7, -6, -2}) {
    ASSERT_EQ(CRegistOpSingle::RegistMe(T(type), &wall), 1);
    EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(type), &wall), 1);
    CGjOp* got = nullptr;
    EXPECT_EQ(CRegistOpSingle::GetMe(T(type), got), 0);
    EXPECT_EQ(got, nullptr);
  }
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(3), &wall), 1);
  // A type is given up only by the object registered under it. The mismatch prints a warning and
  // the entry stays, as the GetMe below shows.
  EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(3), &other), 0);
  EXPECT_EQ(TakeOut(), "\n 取消注册不匹配!,<file:RegisterForCmd>,<Line:73>");
  CGjOp* got = nullptr;
  EXPECT_EQ(CRegistOpSingle::GetMe(T(3), got), 1);
  // -1 and 79 lie just outside the range that starts at 0 and ends at 78, and each prints the
  // range warning once.
  EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(-1), &wall), 0);
  EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(79), &wall), 0);
  EXPECT_EQ(Count(TakeOut(), "注册类型不在范围内!"), 2);
  EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(4), &wall), 0);  // no entry: silent
  EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(3), nullptr), 0);
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(RegistryTest, ListFormKeepsOneEntryPerTypeWithWarnings) {
  TestKindOp op;
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(1), &op), 1);
  std::vector<CGjOp*> ops{&op};
  // An empty request fails and leaves the caller's list as it was, still holding one entry.
  EXPECT_EQ(CRegistOpSingle::GetMe(std::vector<T>{}, ops), 0);
  EXPECT_EQ(ops.size(), 1u);
  // Results match the request by position: the missing type 999 leaves a null in the middle, and
  // the repeated type 1 is answered twice. The call still returns 1, so callers have to check the
  // entries for null.
  EXPECT_EQ(CRegistOpSingle::GetMe({T(1), T(999), T(1)}, ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{&op, nullptr, &op}));
  const std::string text = TakeOut();
  const auto desc = text.find("未找到对应的值:<999>类型描述");
  const auto warn = text.find("注意:未能取得单件类型:999,<file:RegisterForCmd>");
  EXPECT_NE(desc, std::string::npos);
  EXPECT_NE(warn, std::string::npos);
  // Type 999 has no description either, so the failed description lookup prints its own message
  // ahead of the warning.
  EXPECT_LT(desc, warn);
  // A missing type that has a description names it.
  EXPECT_EQ(CRegistOpSingle::GetMe({T(20)}, ops), 1);
  EXPECT_NE(TakeOut().find("注意:未能取得单件类型:20,描述<板>"), std::string::npos);
}

TEST_F(RegistryTest, LookupsByTypeOrderAndComponent) {
  TestKindOp strip({501}), centre({501, 302}), wall({302});
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(-6), &centre), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(3), &strip), 1);
  CGjOp* got = nullptr;
  // Both objects take 501, and centre was registered first, but under -6. The answer is strip,
  // under 3, so negative types are asked after the others.
  EXPECT_EQ(CRegistOpSingle::GetMeByComType(501, got), 1);
  EXPECT_EQ(got, &strip);
  // Only centre takes 302 at this point, because wall is not registered yet.
  EXPECT_EQ(CRegistOpSingle::GetMeByComType(302, got), 1);
  EXPECT_EQ(got, &centre);
  got = nullptr;
  EXPECT_EQ(CRegistOpSingle::GetMeByComType(999, got), 0);
  EXPECT_EQ(got, nullptr);

  std::vector<CGjOp*> all;
  EXPECT_EQ(CRegistOpSingle::GetAllSingle(all), 1);
  EXPECT_EQ(all, (std::vector<CGjOp*>{&centre, &strip}));
  T type = T(42);
  EXPECT_EQ(CRegistOpSingle::GetOpType(&strip, type), 1);
  EXPECT_EQ(type, T(3));
  // A failed search leaves the output alone, so type keeps the 3 from the call before.
  EXPECT_EQ(CRegistOpSingle::GetOpType(&wall, type), 0);
  EXPECT_EQ(type, T(3));

  // By component id the negative types are not asked.
  OpenFreshProject();
  const int com = NewComponent(302, "Q1");
  got = nullptr;
  // The component is of type 302, which centre takes, but centre sits under -6 and is passed over.
  // Once wall is registered under 0 the same id is found.
  EXPECT_EQ(CRegistOpSingle::GetMeByComId(com, got), 0);
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(0), &wall), 1);
  EXPECT_EQ(CRegistOpSingle::GetMeByComId(com, got), 1);
  EXPECT_EQ(got, &wall);

  // Scans create no entries; DeleteAllInstance leaves the objects alone.
  EXPECT_EQ(CRegistOpSingle::GetAllSingle(all), 1);
  // The entries are -6, 0 and 3; the failed lookups above added none.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(CRegistOpSingle::DeleteAllInstance(), 1);
  EXPECT_EQ(CRegistOpSingle::GetAllSingle(all), 0);
  EXPECT_TRUE(all.empty());
  // wall still answers after the registry was emptied.
  EXPECT_EQ(wall.CheckComType(302), 1);
}

// Two plug-ins' objects of one kind share its type, whichever registers
// first: the type's object hands each drawing object to the member that
// accepts it, answers yes where one member does, and the member left after
// the other's unregistering stands alone again.
TEST_F(RegistryTest, ASharedTypeHandsEachObjectToItsOwnMember) {
  // Both members take 302, so the component type alone cannot tell them apart; their accepted
  // lists have to.
  TestKindOp built({302, 303}), drawn({302, 305}), stranger;
  const AcDbObjectId a1 = AddLine(0), a2 = AddLine(10), b1 = AddLine(20), none = AddLine(30);
  built.accepted = {a1, a2};
  built.comIds = {{a1, 101}, {a2, 102}};
  drawn.accepted = {b1};
  drawn.comIds = {{b1, 201}};
  // The second pass needs type 0 to be free again, which the two unregistrations at the end of the
  // loop body ensure.
  for (const bool builtFirst : {true, false}) {
    SCOPED_TRACE(builtFirst ? "built-in first" : "drawn first");
    TestKindOp* first = builtFirst ? &built : &drawn;
    TestKindOp* second = builtFirst ? &drawn : &built;
    // The call logs are compared whole below, so entries from the first pass must go.
    built.calls.clear();
    drawn.calls.clear();
    ASSERT_EQ(CRegistOpSingle::RegistShared(T(0), first), 1);
    CGjOp* got = nullptr;
    ASSERT_EQ(CRegistOpSingle::GetMe(T(0), got), 1);
    EXPECT_EQ(got, first);  // alone it is registered as it is
    ASSERT_EQ(CRegistOpSingle::RegistShared(T(0), second), 1);
    CGjOp* shared = nullptr;
    ASSERT_EQ(CRegistOpSingle::GetMe(T(0), shared), 1);
    // With two members the type is answered by a third object that stands for both.
    ASSERT_NE(shared, first);
    ASSERT_NE(shared, second);

    // The last row is an object neither member accepts: both calls return 0 and comId keeps its
    // -1.
    const struct {
      AcDbObjectId id;
      int checked, comId;
    } objects[] = {{a1, 1, 101}, {a2, 1, 102}, {b1, 1, 201}, {none, 0, -1}};
    for (const auto& o : objects) {
      int comId = -1;
      EXPECT_EQ(shared->CheckId(o.id), o.checked);
      EXPECT_EQ(shared->GetComId(o.id, comId), o.checked);
      EXPECT_EQ(comId, o.comId);
    }
    // 303 is taken by built alone and 305 by drawn alone, and one taker is enough; 501 has none.
    for (const auto& [type, taken] : {std::pair{302, 1}, {303, 1}, {305, 1}, {501, 0}})
      EXPECT_EQ(shared->CheckComType(type), taken) << type;
    CGjOp* byType = nullptr;
    EXPECT_EQ(CRegistOpSingle::GetMeByComType(305, byType), 1);
    EXPECT_EQ(byType, shared);
    // Each member erases its own objects; an object nobody holds is dropped.
    EXPECT_EQ(shared->Erase({a1, b1, none, a2}), 1);
    EXPECT_EQ(built.calls, std::vector<std::string>{"EraseImp:2"});
    EXPECT_EQ(drawn.calls, std::vector<std::string>{"EraseImp:1"});
    T type = T(42);
    // A member is found under its type although the registry holds the shared object there.
    EXPECT_EQ(CRegistOpSingle::GetOpType(second, type), 1);
    EXPECT_EQ(type, T(0));

    // Repeats and strangers change nothing.
    EXPECT_EQ(CRegistOpSingle::RegistShared(T(0), first), 0);
    EXPECT_EQ(CRegistOpSingle::RegistShared(T(0), second), 0);
    EXPECT_EQ(CRegistOpSingle::RegistMe(T(0), &stranger), 0);
    EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(0), &stranger), 0);
    // One message for four refused calls: only the failed unregistering prints.
    EXPECT_EQ(TakeOut(), "\n 取消注册不匹配!,<file:RegisterForCmd>,<Line:73>");
    ASSERT_EQ(CRegistOpSingle::GetMe(T(0), got), 1);
    EXPECT_EQ(got, shared);

    // The first leaves: the second stands alone; then it leaves too.
    EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(0), first), 1);
    ASSERT_EQ(CRegistOpSingle::GetMe(T(0), got), 1);
    EXPECT_EQ(got, second);
    EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(0), second), 1);
    got = nullptr;
    EXPECT_EQ(CRegistOpSingle::GetMe(T(0), got), 0);
    EXPECT_EQ(TakeOut(), "");
  }
  // A type RegistMe refuses is refused shared too.
  EXPECT_EQ(CRegistOpSingle::RegistShared(T(-1), &built), 0);
  EXPECT_EQ(CRegistOpSingle::RegistShared(T(0), nullptr), 0);
}

namespace {
// An operation whose objects are the entities of one class.
class ClassKindOp : public TestKindOp {
 public:
  explicit ClassKindOp(const char* dxfName) : dxfName(dxfName) {}
  // The list built here passes to the caller, who frees it with acutRelRb. Without a class name
  // there is no list and the result is 0.
  int GetFilter(resbuf*& filter) override {
    // The closing 0 ends the argument list of acutBuildList; it is not a value of the filter.
    filter = dxfName ? acutBuildList(RTDXF0, dxfName, 0) : nullptr;
    return filter ? 1 : 0;
  }
  const char* dxfName;
};
}  // namespace

// The shared object's filter selects the objects of every member's filter;
// a member without one leaves the kind without one.
TEST_F(RegistryTest, ASharedTypesFilterJoinsItsMembersFilters) {
  // The arc matches neither member's filter, so it would show a joined filter that selects too
  // much.
  const AcDbObjectIdArray drawn = {AddLine(), Append(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2)),
                                   Append(new AcDbArc(AcGePoint3d(9, 9, 0), 2, 0, 1))};
  ClassKindOp a("LINE"), b("CIRCLE"), none(nullptr);
  ASSERT_EQ(CRegistOpSingle::RegistShared(T(0), &a), 1);
  ASSERT_EQ(CRegistOpSingle::RegistShared(T(0), &b), 1);
  CGjOp* shared = nullptr;
  ASSERT_EQ(CRegistOpSingle::GetMe(T(0), shared), 1);
  resbuf* filter = nullptr;
  ASSERT_EQ(shared->GetFilter(filter), 1);
  AcDbObjectIdArray found;
  {
    QnFun::cad::ArxDbgSelSet set;
    EXPECT_EQ(set.allSelect(filter), QnFun::cad::ArxDbgSelSet::kSelected);
    set.asArray(found);
  }
  // The filter came from GetFilter and is released here, after the selection set that used it has
  // gone out of scope.
  acutRelRb(filter);
  EXPECT_EQ(found, (AcDbObjectIdArray{drawn[0], drawn[1]}));
  // A third member joins the same shared object, so the pointer fetched earlier can be asked
  // again.
  ASSERT_EQ(CRegistOpSingle::RegistShared(T(0), &none), 1);
  filter = nullptr;
  EXPECT_EQ(shared->GetFilter(filter), 0);
  EXPECT_EQ(filter, nullptr);
  // Emptying the registry leaves the members alone.
  EXPECT_EQ(CRegistOpSingle::DeleteAllInstance(), 1);
  EXPECT_EQ(CRegistOpSingle::GetMe(T(0), shared), 0);
  // The answer is 0 because a was given no component types; what counts is that it can still be
  // called.
  EXPECT_EQ(a.CheckComType(302), 0);
}

TEST_F(RegistryTest, DescriptionsOfTheTypes) {
  int described = 0;
  std::string text;
  // Each hit adds 1, so the sum counts the described types among the 111 values from -10 to 100:
  // 73 have a description and 38 do not.
  for (int type = -10; type <= 100; ++type) described += CRegistOpSingle::GetEnumMapStr(T(type), text);
  EXPECT_EQ(described, 73);
  // Drops the messages of those misses so that the exact comparison below sees just one.
  TakeOut();
  EXPECT_EQ(CRegistOpSingle::GetEnumMapStr(T(0), text), 1);
  EXPECT_EQ(text, "墙");
  EXPECT_EQ(CRegistOpSingle::GetEnumMapStr(T(32), text), 1);
  EXPECT_EQ(text, "墙上构件（阳台、雨蓬）");
  // Type 16 lies within the range but has no description; text keeps the value of the previous
  // call.
  EXPECT_EQ(CRegistOpSingle::GetEnumMapStr(T(16), text), 0);
  EXPECT_EQ(text, "墙上构件（阳台、雨蓬）");
  EXPECT_EQ(TakeOut(),
            "\n 未找到对应的值:<16>类型描述,请检查( CRegistOpSingle::GetEnumMapStr )函数,<file:RegisterForCmd>,<Line:252>");
}

TEST_F(RegistryTest, DeleteAndTagLists) {
  TestKindOp a, b;
  std::vector<CGjOp*> ops;
  EXPECT_EQ(CRegisterForCmd::GetDeletGjOpArr(ops), 0);
  EXPECT_EQ(CRegisterForCmd::RegistForDeletCmd(nullptr), 0);
  EXPECT_EQ(CRegisterForCmd::RegistForDeletCmd(&a), 1);
  // Registering again succeeds without a second entry: the list below holds a once, and one
  // unregistering empties it.
  EXPECT_EQ(CRegisterForCmd::RegistForDeletCmd(&a), 1);
  // Removing an object that is not in the delete list still counts as success, unlike in the tag
  // lists below.
  EXPECT_EQ(CRegisterForCmd::UnRegistForDeleteCmd(&b), 1);
  EXPECT_EQ(CRegisterForCmd::GetDeletGjOpArr(ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{&a}));
  EXPECT_EQ(CRegisterForCmd::UnRegistForDeleteCmd(&a), 1);
  EXPECT_EQ(CRegisterForCmd::GetDeletGjOpArr(ops), 0);

  EXPECT_EQ(CRegisterForCmd::RegistOp("", &a), 0);
  EXPECT_EQ(CRegisterForCmd::RegistOp("T", &a), 1);
  // Tag lists do keep repeats: two registrations less one removal leave one entry.
  EXPECT_EQ(CRegisterForCmd::RegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::UnRegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("T", ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{&a}));
  EXPECT_EQ(CRegisterForCmd::UnRegistOp("T", &b), 0);
  EXPECT_EQ(CRegisterForCmd::UnRegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("T", ops), 1);  // the tag stays
  EXPECT_TRUE(ops.empty());
  ops = {&a};
  // An empty tag fails without touching the caller's list, whereas the unknown tag below fails and
  // clears it.
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("", ops), 0);
  EXPECT_EQ(ops.size(), 1u);
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("never", ops), 0);
  EXPECT_TRUE(ops.empty());
}

TEST_F(RegistryTest, FixedListsResolveOneEntryPerType) {
  TestKindOp column({201, 202}), pit, pier;
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(1), &column), 1);
  std::vector<CGjOp*> ops;
  // The list asks for three types and only type 1 is registered, so the other two places are null
  // and each prints a warning. The result is 1 all the same.
  EXPECT_EQ(CRegisterForCmd::GetEdgeSelOpArr(ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{nullptr, &column, nullptr}));
  EXPECT_EQ(Count(TakeOut(), "注意:未能取得单件类型"), 2);

  ASSERT_EQ(CRegistOpSingle::RegistMe(T(76), &pier), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(69), &pit), 1);
  struct Case {
    const char* name;
    int (*list)(std::vector<CGjOp*>&);
    size_t size;
  };
  // The sizes count places, nulls included, so they hold although only three types are registered.
  // Because ops is reused, they also show that each call replaces the old content.
  for (const Case& c : {Case{"change type", CRegisterForCmd::GetChangeTypeGjOpArr, 79},
                        Case{"format copy", CRegisterForCmd::GetFormatCopyGjOpArr, 79},
                        Case{"area rectify", CRegisterForCmd::GetAreaRectifyGjOpArr, 79},
                        Case{"all", CRegisterForCmd::GetAllSingleForCmd, 79},
                        Case{"view check", CRegisterForCmd::ViewCheckOpArr, 79},
                        Case{"wall delete", CRegisterForCmd::NeedDeleteByWallDelete, 10},
                        Case{"show size", CRegisterForCmd::ShowSizeOpArr, 59}}) {
    EXPECT_EQ(c.list(ops), 1) << c.name;
    EXPECT_EQ(ops.size(), c.size) << c.name;
  }
  // The size list holds 76 at 6 and 11, 69 at 10 and 59 (from 1).
  CRegisterForCmd::ShowSizeOpArr(ops);
  // Checking every place proves that the two operations appear at the listed positions and nowhere
  // else.
  for (size_t i = 0; i < ops.size(); ++i) {
    const bool isPier = i + 1 == 6 || i + 1 == 11, isPit = i + 1 == 10 || i + 1 == 59;
    EXPECT_EQ(ops[i] == &pier, isPier) << i + 1;
    EXPECT_EQ(ops[i] == &pit, isPit) << i + 1;
  }
  // The run mode selects the list: 14 places in mode 1 and 11 in mode 3, where pier is the fifth.
  CProjectVar::Instance()->SetRunMode(1);
  EXPECT_EQ(CRegisterForCmd::GetRefCreateGjOpArr(ops), 1);
  EXPECT_EQ(ops.size(), 14u);
  CProjectVar::Instance()->SetRunMode(3);
  EXPECT_EQ(CRegisterForCmd::GetRefCreateGjOpArr(ops), 1);
  EXPECT_EQ(ops.size(), 11u);
  EXPECT_EQ(ops[4], &pier);
  // Dropping the project variables keeps run mode 3 from carrying over into later tests.
  CProjectVar::Release();
  // Clears the warnings of the lists above, so the last check sees only what GetOpsFromComtype
  // prints.
  TakeOut();

  std::vector<CGjOp*> byType;
  // 201 and 202 both lead to column, which is listed once; 999 has no taker and is skipped without
  // a null or a warning.
  CRegisterForCmd::GetOpsFromComtype({201, 999, 202}, byType);
  EXPECT_EQ(byType, (std::vector<CGjOp*>{&column}));
  EXPECT_EQ(TakeOut(), "");
}
