#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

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
  fs::create_directories(qntest::g_config);
  std::error_code ec;
  fs::copy(QN_SOURCE_INSTALL, qntest::g_home, fs::copy_options::recursive, ec);
  if (ec) {
    fprintf(stderr, "cannot copy %s: %s\n", QN_SOURCE_INSTALL, ec.message().c_str());
    return 2;
  }
  setenv("QN_HOME", qntest::g_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", qntest::g_config.c_str(), 1);

  int rc = RUN_ALL_TESTS();

  if (!std::getenv("QN_KEEP_TEST_DIR")) fs::remove_all(qntest::g_temp, ec);
  return rc;
}
