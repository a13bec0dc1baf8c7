// The driver's report of a failed component: the error log line, the run's
// error list line for real components, and the handle texts of the forms.
#include <gtest/gtest.h>

#include <memory>

#include "CadGlue/QnCls.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbLine.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ProjectCal.h"
#include "ViewsFixture.h"

namespace {

class ErrorReportTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenFreshProject();
    log = qntest::TempDir() / "errors.log";
    QnCls::oth::CErrLog::SetLogPath(log.string());
    CProjectCal::Instance()->ClearErrorIogInfo();
  }
  void TearDown() override {
    QnCls::oth::CErrLog::SetLogPath("");
    CProjectCal::Release();
    ViewsTest::TearDown();
  }
  static int NewComponent(int type, const std::string& name) {
    int comId = -1;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, -1000, comId), 1);
    return comId;
  }
  static CGjSelInfo* Record(int comId, int type, const AcDbObjectId& id) {
    auto* r = new CGjSelInfo;
    r->SetComId(comId);
    r->SetComtype(type);
    r->SetObjId(id);
    return r;
  }
  AcDbObjectId Line() { return Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }
  std::string LogText() { return qntest::ReadFile(log); }
  std::filesystem::path log;
};

TEST_F(ErrorReportTest, RealComponentsReachTheErrorListWithoutSpacesInTheirNames) {
  const int real = NewComponent(201, "KZ 1");
  const AcDbObjectId id = Line();
  const std::string handle = id.handle().text();
  CPropException error("截面错误", 0);
  struct Case {
    int comId;
    bool listed;
  } cases[] = {{101, false}, {real, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comId);
    CProjectCal::Instance()->ClearErrorIogInfo();
    SComIndi record{c.comId, 201, id};
    CProjectCal::Instance()->PrintErrorMsg(&error, record);
    const std::string name = c.comId == real ? "KZ1" : "";
    EXPECT_NE(LogText().find(std::to_string(c.comId) + "," + name + ",201," + handle + ",截面错误"),
              std::string::npos)
        << LogText();
    const auto& list = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(list.size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(list[0].rfind("构件ID:" + std::to_string(real) + " 构件名称:KZ1 构件句柄:" + handle +
                                  " CalItemID:0 AlgRuleID:-1 CreateMode:",
                              0),
                0u)
          << list[0];
    }
    if (c.listed) { EXPECT_NE(list[0].find(" Bz:截面错误"), std::string::npos) << list[0]; }
  }
}

TEST_F(ErrorReportTest, EntityUnionRecordAndUnreadableHandleForms) {
  const int comId = NewComponent(302, "Q-1");
  const AcDbObjectId a = Line(), b = Line();
  // The entity form reads its numbers from the entity; without exception the
  // message is empty.
  CCalEntity entity;
  entity.SetComID(comId);
  entity.SetComType(302);
  entity.SetAcdbID(a);
  CProjectCal::Instance()->PrintErrorMsg(nullptr, &entity);
  ASSERT_EQ(CProjectCal::Instance()->GetErrorIogInfo().size(), 1u);
  EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo()[0].substr(
                CProjectCal::Instance()->GetErrorIogInfo()[0].size() - 3),
            "Bz:");

  // A union record: each child's handle followed by a bar.
  std::unique_ptr<CGjSelInfo> merged(Record(comId, 302, AcDbObjectId()));
  merged->SetUnionArray({Record(comId, 302, a), Record(comId, 302, b)});
  CProjectCal::Instance()->PrintErrorMsg(nullptr, merged.get());
  EXPECT_NE(LogText().find("," + a.handle().text() + "|" + b.handle().text() + "|,"), std::string::npos)
      << LogText();

  // No handle: the message, and both lines with an empty handle, so the
  // component left out is still named in the run's list.
  SL_UIFunction::ClearSentErrorMsgs();
  CProjectCal::Instance()->ClearErrorIogInfo();
  CProjectCal::Instance()->PrintErrorMsg(nullptr, SComIndi{comId, 302, AcDbObjectId()});
  EXPECT_NE(LogText().find(std::to_string(comId) + ",Q-1,302,,"), std::string::npos) << LogText();
  ASSERT_EQ(CProjectCal::Instance()->GetErrorIogInfo().size(), 1u);
  EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo()[0].find("构件ID:" + std::to_string(comId) + " 构件名称:Q-1 构件句柄: "), 0u)
      << CProjectCal::Instance()->GetErrorIogInfo()[0];
  ASSERT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), 1u);
  EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].text, "实体ID获取句柄出错!");
  EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].code, 1000);
}

}  // namespace
