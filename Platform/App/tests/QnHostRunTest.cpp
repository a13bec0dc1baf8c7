// Runs the host program as a user does, with the test plug-in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestKit/TestKit.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Result {
  int code = -1;
  std::string out, err;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs qnhost with the arguments (the private data folder first), standard
// input from `input`, extra "NAME=value" environment entries.
Result RunHost(std::vector<std::string> args, const std::string& input = "",
               const std::vector<std::string>& env = {}) {
  static int run = 0;
  fs::path dir = qntest::MakeDir(("run" + std::to_string(++run)).c_str());
  fs::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
  std::ofstream(in, std::ios::binary) << input;

  args.insert(args.begin(), {QNHOST_EXE, "--data", qntest::DataHome().string()});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const auto& e : env) envStrings.push_back(e);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Result r;
  int rc = posix_spawn(&pid, QNHOST_EXE, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

fs::path WriteScript(const fs::path& dir, const char* name, const std::string& text) {
  fs::path p = dir / name;
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

class QnHost : public ::testing::Test {
 protected:
  void SetUp() override {
    project = qntest::MakeDir("project");
    fs::create_directories(project / "Floors");
    // Written the Windows way: the drawing lands in "Floors" whatever the case.
    std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=floors\\F1.dwg\r\n";
  }
  fs::path project;
};

TEST_F(QnHost, DrawsSelectsSavesAndReadsBack) {
  fs::path draw = WriteScript(project, "draw.scr",
                              "; polyline, then the line's kind and points\n"
                              "QTDRAW\n0,0\n10,0\n10,5\nC\nwall\n0,0\n10,5\n");
  Result first = RunHost({"--project", project.string(), "--load", QN_TEST_PLUGIN, "--script", draw.string()});
  ASSERT_EQ(first.code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("Selected 2 entities with QNTEST data."), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("QSAVE answered 5100."), std::string::npos) << first.out;
  ASSERT_TRUE(fs::exists(project / "Floors" / "F1.dwg"));

  fs::path list = WriteScript(project, "list.scr", "QTLIST\nQTNEST\n");
  Result second = RunHost({"--project", project.string(), "--load", QN_TEST_PLUGIN, "--script", list.string()});
  ASSERT_EQ(second.code, 0) << second.out << second.err;
  EXPECT_EQ(Count(second.out, ": Outline 3"), 2u) << second.out;  // QTLIST, and QTLIST run from QTNEST
  EXPECT_EQ(Count(second.out, ": Wall 2"), 2u) << second.out;
  EXPECT_NE(second.out.find("QTLIST from code answered 5100."), std::string::npos);
  EXPECT_NE(second.out.find("AcDbPolyline "), std::string::npos);
}

TEST_F(QnHost, UnloadingRemovesTheGroupOnce) {
  std::string plugin = fs::path(QN_TEST_PLUGIN).filename().string();
  fs::path s = WriteScript(project, "unload.scr",
                           "ARX\nUnload\n" + plugin + "\nARX\nU\n" + plugin + "\nARX\nCommands\nQTLIST\n");
  Result r = RunHost({"--load", QN_TEST_PLUGIN, "--script", s.string()});
  EXPECT_EQ(r.code, 1) << r.out << r.err;  // QTLIST is gone
  EXPECT_EQ(Count(r.out, "QnTestPlugin unloaded"), 1u) << r.out;
  EXPECT_NE(r.out.find(plugin + " is not loaded."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("QNTEST:"), std::string::npos) << r.out;  // not among the groups
  EXPECT_NE(r.out.find("Unknown command \"QTLIST\""), std::string::npos);
}

TEST_F(QnHost, PluginsAreUnloadedAtTheEnd) {
  Result r = RunHost({"--load", QN_TEST_PLUGIN, "--script", "-"}, "ARX\n?\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("QnTestPlugin.so"), std::string::npos);
  EXPECT_EQ(Count(r.out, "QnTestPlugin unloaded (1)."), 1u) << r.out;
}

TEST_F(QnHost, ExitStatus) {
  fs::path unknown = WriteScript(project, "unknown.scr", "REGEN\nNOSUCHCMD\nREGEN\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int code;
    const char* text;  // in standard output or standard error
  } cases[] = {
      {"unknown command", {"--script", unknown.string()}, {}, 1, "Unknown command \"NOSUCHCMD\""},
      {"missing script", {"--script", (project / "none.scr").string()}, {}, 4, "cannot read the script"},
      {"script is a folder", {"--script", project.string()}, {}, 4, "cannot read the script"},
      {"missing load list", {"--load-list", (project / "none.lst").string()}, {}, 4, "cannot read the load list"},
      {"missing module", {"--load", "libNoSuchPlugin.so"}, {}, 3, "no such module"},
      {"no entry point", {"--load", QN_HOST_LIBRARY}, {}, 3, "has no acrxEntryPoint"},
      {"failing initialisation", {"--load", QN_TEST_PLUGIN}, {"QN_TEST_PLUGIN_FAIL=1"}, 3, "initialisation failed"},
      {"bad option", {"--frobnicate"}, {}, 2, "unknown option"},
      {"missing project", {"--project", (project / "nowhere").string()}, {}, 2, "does not exist"},
      {"version", {"--version"}, {}, 0, "qnhost 1.0"},
      {"help", {"--help"}, {}, 0, "--load-list FILE"},
      {"script from standard input", {"--script", "-"}, {}, 0, "Regenerating model."},
  };
  for (const auto& c : cases) {
    Result r = RunHost(c.args, "REGEN\n", c.env);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.text), std::string::npos) << c.what << "\n" << r.out << r.err;
  }
}

}  // namespace
