#pragma once
// A fresh drawing as the working and current database, a fresh project, the
// command-line log captured, and the singletons of the calculation object
// model released after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "RuleBook/RuleBookTables.h"
#include "TestKit/TestKit.h"
#include "TestKit/ModelSpace.h"
#include "Ui/CommandLine.h"

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    qnui::CommandLine::Instance().Clear();
    qnui::CommandLine::Instance().SetSink({});
  }
  void TearDown() override {
    CZoomSelectManager::Release();
    CQNTran3DEntityService::Release();
    CCalEntitesManager::Release();
    CProjectCal::Release();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CSLComponentManager::Release();
    CConnectManager::Release();
    rulebook::ReleaseTables();  // a tree of the test's own is not kept
    qnui::CommandLine::Instance().ResetSink();
  }

  void OpenFreshProject() {
    const auto folder = qntest::MakeDir("project");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1)
        << CConnectManager::Instance()->GetLastError();
  }

  // Writes the component type tree, opens a fresh project and empties its
  // floor table.
  void OpenProjectWithTree(const char* tree) {
    const auto dir = qntest::DataHome() / "界面数据";
    std::filesystem::create_directories(dir);
    qntest::WriteFile(dir / "GJTypeTree.xml", tree);
    rulebook::ReleaseTables();  // the type lists read it afresh, as at a new start
    OpenFreshProject();
    Sql("DELETE FROM Floor");
  }

  // Drops the run's rule data set and the registries entities are built from.
  static void ReleaseEntityRegistries() {
    CCalAlgRuleLib::Release();
    CCalRuleManager::Release();
    CComPropObjManager::Release();
    CModelViewManager::Release();
    CCalEntitesFactory::Release();
  }

  int Sql(const std::string& sql, const CDbParams& params = {}) {
    auto* c = CConnectManager::Instance()->GetConnectCtrl();
    const int rc = c->ExecuteSQL(sql, params);
    EXPECT_EQ(rc, 1) << c->GetLastError();
    return rc;
  }

  AcDbObjectId Append(AcDbEntity* ent) { return qntest::AppendToModelSpace(db.get(), ent); }

  static std::string Log() { return qnui::CommandLine::Instance().Text(); }

  std::unique_ptr<AcDbDatabase> db;
};
