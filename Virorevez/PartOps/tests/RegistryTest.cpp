// The operation registry and the command operation lists.
#include <gtest/gtest.h>

#include "OpsFixture.h"
#include "PartOps/CRegisterForCmd.h"
#include "SharedPanels/CProjectVar.h"

using T = CRegistOpSingle::EOpSingle_T;

namespace {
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
  EXPECT_EQ(CRegistOpSingle::RegistMe(T(5), &b), 0);
  CGjOp* got = nullptr;
  ASSERT_EQ(CRegistOpSingle::GetMe(T(5), got), 1);
  EXPECT_EQ(got, &a);
  // Every type UnRegistMe cannot remove is refused; the others are taken.
  for (int type : {-9, -8, -5, -1, 79, 999}) EXPECT_EQ(CRegistOpSingle::RegistMe(T(type), &b), 0) << type;
  for (int type : {-7, -6, -4, -3, -2, 0, 78}) EXPECT_EQ(CRegistOpSingle::RegistMe(T(type), &b), 1) << type;
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(RegistryTest, UnregisterChecksRangeAndObject) {
  TestKindOp wall, other;
  for (int type : {-7, -6, -2}) {
    ASSERT_EQ(CRegistOpSingle::RegistMe(T(type), &wall), 1);
    EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(type), &wall), 1);
    CGjOp* got = nullptr;
    EXPECT_EQ(CRegistOpSingle::GetMe(T(type), got), 0);
    EXPECT_EQ(got, nullptr);
  }
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(3), &wall), 1);
  EXPECT_EQ(CRegistOpSingle::UnRegistMe(T(3), &other), 0);
  EXPECT_EQ(TakeOut(), "\n 取消注册不匹配!,<file:RegisterForCmd>,<Line:73>");
  CGjOp* got = nullptr;
  EXPECT_EQ(CRegistOpSingle::GetMe(T(3), got), 1);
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
  EXPECT_EQ(CRegistOpSingle::GetMe(std::vector<T>{}, ops), 0);
  EXPECT_EQ(ops.size(), 1u);
  EXPECT_EQ(CRegistOpSingle::GetMe({T(1), T(999), T(1)}, ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{&op, nullptr, &op}));
  const std::string text = TakeOut();
  const auto desc = text.find("未找到对应的值:<999>类型描述");
  const auto warn = text.find("注意:未能取得单件类型:999,<file:RegisterForCmd>");
  EXPECT_NE(desc, std::string::npos);
  EXPECT_NE(warn, std::string::npos);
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
  EXPECT_EQ(CRegistOpSingle::GetMeByComType(501, got), 1);
  EXPECT_EQ(got, &strip);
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
  EXPECT_EQ(CRegistOpSingle::GetOpType(&wall, type), 0);
  EXPECT_EQ(type, T(3));

  // By component id the negative types are not asked.
  OpenFreshProject();
  const int com = NewComponent(302, "Q1");
  got = nullptr;
  EXPECT_EQ(CRegistOpSingle::GetMeByComId(com, got), 0);
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(0), &wall), 1);
  EXPECT_EQ(CRegistOpSingle::GetMeByComId(com, got), 1);
  EXPECT_EQ(got, &wall);

  // Scans create no entries; DeleteAllInstance leaves the objects alone.
  EXPECT_EQ(CRegistOpSingle::GetAllSingle(all), 1);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(CRegistOpSingle::DeleteAllInstance(), 1);
  EXPECT_EQ(CRegistOpSingle::GetAllSingle(all), 0);
  EXPECT_TRUE(all.empty());
  EXPECT_EQ(wall.CheckComType(302), 1);
}

TEST_F(RegistryTest, DescriptionsOfTheTypes) {
  int described = 0;
  std::string text;
  for (int type = -10; type <= 100; ++type) described += CRegistOpSingle::GetEnumMapStr(T(type), text);
  EXPECT_EQ(described, 73);
  TakeOut();
  EXPECT_EQ(CRegistOpSingle::GetEnumMapStr(T(0), text), 1);
  EXPECT_EQ(text, "墙");
  EXPECT_EQ(CRegistOpSingle::GetEnumMapStr(T(32), text), 1);
  EXPECT_EQ(text, "墙上构件（阳台、雨蓬）");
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
  EXPECT_EQ(CRegisterForCmd::RegistForDeletCmd(&a), 1);
  EXPECT_EQ(CRegisterForCmd::UnRegistForDeleteCmd(&b), 1);
  EXPECT_EQ(CRegisterForCmd::GetDeletGjOpArr(ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{&a}));
  EXPECT_EQ(CRegisterForCmd::UnRegistForDeleteCmd(&a), 1);
  EXPECT_EQ(CRegisterForCmd::GetDeletGjOpArr(ops), 0);

  EXPECT_EQ(CRegisterForCmd::RegistOp("", &a), 0);
  EXPECT_EQ(CRegisterForCmd::RegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::RegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::UnRegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("T", ops), 1);
  EXPECT_EQ(ops, (std::vector<CGjOp*>{&a}));
  EXPECT_EQ(CRegisterForCmd::UnRegistOp("T", &b), 0);
  EXPECT_EQ(CRegisterForCmd::UnRegistOp("T", &a), 1);
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("T", ops), 1);  // the tag stays
  EXPECT_TRUE(ops.empty());
  ops = {&a};
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("", ops), 0);
  EXPECT_EQ(ops.size(), 1u);
  EXPECT_EQ(CRegisterForCmd::GetRegistOpByTag("never", ops), 0);
  EXPECT_TRUE(ops.empty());
}

TEST_F(RegistryTest, FixedListsResolveOneEntryPerType) {
  TestKindOp column({201, 202}), pit, pier;
  ASSERT_EQ(CRegistOpSingle::RegistMe(T(1), &column), 1);
  std::vector<CGjOp*> ops;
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
  for (size_t i = 0; i < ops.size(); ++i) {
    const bool isPier = i + 1 == 6 || i + 1 == 11, isPit = i + 1 == 10 || i + 1 == 59;
    EXPECT_EQ(ops[i] == &pier, isPier) << i + 1;
    EXPECT_EQ(ops[i] == &pit, isPit) << i + 1;
  }
  CProjectVar::Instance()->SetRunMode(1);
  EXPECT_EQ(CRegisterForCmd::GetRefCreateGjOpArr(ops), 1);
  EXPECT_EQ(ops.size(), 14u);
  CProjectVar::Instance()->SetRunMode(3);
  EXPECT_EQ(CRegisterForCmd::GetRefCreateGjOpArr(ops), 1);
  EXPECT_EQ(ops.size(), 11u);
  EXPECT_EQ(ops[4], &pier);
  CProjectVar::Release();
  TakeOut();

  std::vector<CGjOp*> byType;
  CRegisterForCmd::GetOpsFromComtype({201, 999, 202}, byType);
  EXPECT_EQ(byType, (std::vector<CGjOp*>{&column}));
  EXPECT_EQ(TakeOut(), "");
}
