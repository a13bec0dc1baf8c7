// Every test starts on the installation's data as shipped and an empty
// profile, also when the whole program runs in one process: the first test
// spoils both, the second (run after it) finds them fresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace {

void ExpectFresh() {
  EXPECT_EQ(qntest::FolderTree(qntest::DataHome()), qntest::FolderTree(QN_SOURCE_INSTALL));
  EXPECT_TRUE(fs::is_empty(qntest::ConfigHome()));
  EXPECT_EQ(std::getenv("QN_HOME"), qntest::DataHome().string());
}

void Spoil() {
  qntest::WriteFile(qntest::DataHome() / "config" / "config.ini", "[SoftInfo]\nSimSoftName=改名\n");
  fs::remove_all(qntest::DataHome() / "temp");
  qntest::WriteFile(qntest::DataHome() / "new.txt", "new");
  qntest::WriteFile(qntest::ConfigHome() / "qn" / "profile.ini", "[a]\nb=1\n");
}

TEST(DataFolderTest, FirstTestSpoilsTheFolders) {
  ExpectFresh();
  Spoil();
}

TEST(DataFolderTest, NextTestFindsThemAsShipped) {
  ExpectFresh();
  Spoil();
}

}  // namespace
