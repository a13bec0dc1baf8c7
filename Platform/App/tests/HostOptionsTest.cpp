#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/HostOptions.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace {

TEST(HostOptions, Parses) {
  qnapp::HostOptions o;
  std::string error;
  ASSERT_TRUE(qnapp::ParseHostOptions({"--data", "/d", "--project=/p", "--load", "a.so", "--load-list", "l.txt",
                                       "--load=b", "--script", "-"},
                                      o, error))
      << error;
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.projectDir, "/p");
  EXPECT_EQ(o.script, "-");
  ASSERT_EQ(o.modules.size(), 3u);
  EXPECT_EQ(o.modules[0].value, "a.so");
  EXPECT_TRUE(o.modules[1].isList);
  EXPECT_EQ(o.modules[2].value, "b");
  EXPECT_FALSE(o.help || o.version);
}

TEST(HostOptions, Refuses) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--load"}, "needs a value"},
      {{"--script"}, "needs a value"},
      {{"--frob"}, "unknown option --frob"},
      {{"script.scr"}, "unknown option script.scr"},
      {{"--version=2"}, "takes no value"},
  };
  for (const auto& c : cases) {
    qnapp::HostOptions o;
    std::string error;
    EXPECT_FALSE(qnapp::ParseHostOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(HostOptions, LoadListKeepsOrderAndPlacesPaths) {
  fs::path dir = qntest::MakeDir("list");
  fs::path list = dir / "plugins.lst";
  std::ofstream(list) << "# the suite's plug-ins\nlibFirst.so\n\n  ; off\n  sub/libSecond.so  \n/abs/libThird.so\r\n";
  std::vector<std::string> modules{"before"};
  ASSERT_TRUE(qnapp::ReadLoadList(list.string(), modules));
  EXPECT_EQ(modules, (std::vector<std::string>{"before", "libFirst.so", (dir / "sub/libSecond.so").string(),
                                               "/abs/libThird.so"}));
  EXPECT_FALSE(qnapp::ReadLoadList((dir / "none.lst").string(), modules));
}

}  // namespace
