// The wall settings guard: nesting, what the outermost guard restores, the
// initialisation switch, and the warnings of the setting checks.
#include "Bricklayer/WallConfigGuard.h"
#include "CadGlue/QnCls.h"
#include "PartOps/QnConfig.h"
#include "TestKit/TestKit.h"
#include "WallFixture.h"

namespace {

using wallfix::WallTest;

class GuardTest : public WallTest {
 protected:
  static QnConfig* C() { return QnConfig::Instance(); }
  static bool B(const std::string& key, bool def) { return C()->GetValueB(QnConfig::KN_Wall, key, def); }
  static std::string Log() { return qntest::ReadFile(QnCls::oth::CErrLog::GetLogPath()); }
};

TEST_F(GuardTest, OutermostGuardRestores)
{
  // The configuration file switches both off and has no dMinLess.
  QnConfig::Release();
  const auto ini = qntest::DataHome() / "SysData" / "QnConfig.ini";
  qntest::WriteFile(ini, qntest::ReadFile(ini) + "\n[Wall]\nbAutoExternd=0\nbInitZx=0\n");
  ASSERT_FALSE(B(QnConfig::VN_bAutoExternd, true));
  {
    CWallConfigGuard outer;
    EXPECT_TRUE(B(QnConfig::VN_bInitZx, false));  // switched on for the run
    outer.SetAutoExternd(true);
    outer.SetSaveWqwbxInfo(false);
    {
      CWallConfigGuard inner;  // changes nothing
      EXPECT_TRUE(B(QnConfig::VN_bAutoExternd, false));
      inner.SetImmediately(true);
      inner.SetInitZx(false);
    }
    // The inner end restores nothing.
    EXPECT_TRUE(B(QnConfig::VN_bImmediately, false));
    EXPECT_FALSE(B(QnConfig::VN_bSaveWqwbxInfo, true));
  }
  EXPECT_FALSE(B(QnConfig::VN_bAutoExternd, true));  // as the file had it
  EXPECT_FALSE(B(QnConfig::VN_bImmediately, true));
  EXPECT_TRUE(B(QnConfig::VN_bSaveWqwbxInfo, false));
  EXPECT_TRUE(B(QnConfig::VN_bInitZx, false));
  // No dMinLess in the file: 10.0 at the end.
  EXPECT_EQ(C()->GetValueF(QnConfig::KN_Wall, QnConfig::VN_dMinLess, -1), 10.0);
}

TEST_F(GuardTest, ChecksWarnAtEveryCallWhileOff)
{
  EXPECT_EQ(CheckInitZx(), 1);
  EXPECT_EQ(CheckAutoExternd(), 1);
  EXPECT_EQ(Log(), "");
  C()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bInitZx, false);
  C()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, false);
  EXPECT_EQ(CheckInitZx(), 0);
  EXPECT_EQ(CheckInitZx(), 0);
  EXPECT_EQ(CheckAutoExternd(), 0);
  const std::string log = Log();
  std::size_t n111 = 0, pos = 0;
  while ((pos = log.find("111,", pos)) != std::string::npos) ++n111, ++pos;
  EXPECT_EQ(n111, 2u);
  EXPECT_NE(log.find("注意:未启用中线初始化代码!非常容易出错!!"), std::string::npos);
  EXPECT_NE(log.find("112,"), std::string::npos);
  EXPECT_NE(log.find("注意:未启用自动延伸功能!"), std::string::npos);
}

}  // namespace
