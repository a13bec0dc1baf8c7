#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

// The user interface library's script queue (Ui/ScriptInput.h), there when
// the program links that library.
extern "C" void QnUiClearScriptInput() __attribute__((weak));

namespace qntest {
namespace {
fs::path g_temp, g_home, g_config;
int g_counter = 0;
}  // namespace

const fs::path& TempDir() { return g_temp; }
const fs::path& DataHome() { return g_home; }
const fs::path& ConfigHome() { return g_config; }

namespace {
const char* Below(const char* root, const char* relative) {
  static std::mutex lock;
  static std::deque<std::string> paths;  // never moved: the texts stay put
  const std::lock_guard<std::mutex> guard(lock);
  return paths.emplace_back((fs::path(root) / relative).string()).c_str();
}
}  // namespace

const char* SourcePath(const char* relative) { return Below(QN_SOURCE_ROOT, relative); }
const char* BuildPath(const char* relative) { return Below(QN_BUILD_ROOT, relative); }

fs::path MakeDir(const char* name) {
  fs::path p;
  do {
    p = g_temp / (std::string(name) + "_" + std::to_string(++g_counter));
  } while (fs::exists(p));
  fs::create_directories(p);
  return p;
}

namespace {

// What the data folders held when they were filled.
std::map<std::string, std::string> g_filledHome;

// A fresh copy of Install/ as the data folder and an empty profile folder, at
// the same paths for the whole process (code may keep them).
bool FillDataFolders() {
  std::error_code ec;
  fs::remove_all(g_home, ec);
  fs::remove_all(g_config, ec);
  fs::create_directories(g_config, ec);
  if (!ec) fs::copy(QN_SOURCE_INSTALL, g_home, fs::copy_options::recursive, ec);
  if (ec) {
    fprintf(stderr, "cannot copy %s: %s\n", QN_SOURCE_INSTALL, ec.message().c_str());
    return false;
  }
  g_filledHome = FolderTree(g_home);
  return true;
}

bool DataFoldersAsFilled() {
  std::error_code ec;
  return fs::is_directory(g_config, ec) && fs::is_empty(g_config, ec) && !ec && fs::is_directory(g_home, ec) &&
         FolderTree(g_home) == g_filledHome;
}

// ctest runs each test in a process of its own; a program run whole gives
// each test fresh data folders too (filled again when the test before changed
// them), so that what one test writes there reaches no other and the whole
// run checks only what stays in memory. So too the scripted input: answers
// (prompt, message box and dialog lines) that a test left unread are dropped
// before the next test, which would otherwise take them for its own.
class FreshDataFolders : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!DataFoldersAsFilled() && !FillDataFolders()) std::exit(2);
    if (QnUiClearScriptInput) QnUiClearScriptInput();
  }
};

}  // namespace
}  // namespace qntest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qntest.XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    perror("mkdtemp");
    return 2;
  }
  qntest::g_temp = tmpl;
  qntest::g_home = qntest::g_temp / "home";
  qntest::g_config = qntest::g_temp / "config";
  if (!qntest::FillDataFolders()) return 2;
  ::testing::UnitTest::GetInstance()->listeners().Append(new qntest::FreshDataFolders);
  setenv("QN_HOME", qntest::g_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", qntest::g_config.c_str(), 1);

  int rc = RUN_ALL_TESTS();

  std::error_code ec;
  if (!std::getenv("QN_KEEP_TEST_DIR")) fs::remove_all(qntest::g_temp, ec);
  return rc;
}
