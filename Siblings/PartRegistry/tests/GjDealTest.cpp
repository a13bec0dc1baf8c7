// The pairing of components of one wall family, on a copy of the sample
// project House (a concrete wall 102, a brick wall 103, a column 104).
#include <gtest/gtest.h>

#include <filesystem>

#include "PartRegistry/CComsService.h"
#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"

namespace {

class GjDealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto folder = qntest::MakeDir("house");
    std::filesystem::copy_file(QN_HOUSE_DB, folder / CConnectManager::ProjectFileName);
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
  }
  void TearDown() override {
    CComsService::Release();
    CSLComponentManager::Release();
    CConnectManager::Release();
  }
};

TEST_F(GjDealTest, WallsPairWithWallsFootingsWithFootings) {
  CComsService* s = CComsService::Instance();
  int footing = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(501, "TJ-T", -1000, footing), 1);
  EXPECT_EQ(s->CheckGJDeal(102, 103), 1);
  EXPECT_EQ(s->CheckGJDeal(103, 103), 1);
  EXPECT_EQ(s->CheckGJDeal(footing, footing), 1);
  EXPECT_EQ(s->CheckGJDeal(102, footing), 0);
  EXPECT_EQ(s->CheckGJDeal(102, 104), 0);  // a column pairs with nothing
  EXPECT_EQ(s->CheckGJDeal(104, 104), 0);
  EXPECT_EQ(s->CheckGJDeal(102, 9999), 0);
  EXPECT_EQ(s->CheckGJDeal(-1, -1), 0);
}

}  // namespace
