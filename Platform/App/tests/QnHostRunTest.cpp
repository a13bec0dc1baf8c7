// Runs the host program as a user does, with the test plug-in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace {

using Result = qntest::RunResult;

// Runs qnhost with the arguments (the private data folder first), standard
// input from `input`, extra "NAME=value" environment entries.
Result RunHost(std::vector<std::string> args, const std::string& input = "",
               const std::vector<std::string>& env = {}) {
  args.insert(args.begin(), {QNHOST_EXE, "--data", qntest::DataHome().string()});
  return qntest::RunProgram(args, input, env);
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

// The documents go before the plug-ins: an entity of a plug-in's class is
// destroyed while the plug-in's code is still loaded.
TEST_F(QnHost, DocumentsHoldingPluginEntitiesCloseBeforeTheUnload) {
  Result r = RunHost({"--load", QN_TEST_PLUGIN, "--script", "-"}, "QTMARK\n");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("QTMARK appended."), std::string::npos) << r.out;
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

// A host command that prints its failure fails the script: batch runs see it.
TEST_F(QnHost, FailedHostCommandsFailTheRun) {
  fs::path saved = project / "saved.dwg";
  fs::path broken = WriteScript(project, "broken.dwg", "{\"format\": \"qn-drawing\"");
  std::string plugin = fs::path(QN_TEST_PLUGIN).filename().string();
  struct Case {
    const char* what;
    std::string script;
    int code;
    std::string text;
  } cases[] = {
      {"OPEN of a missing drawing", "OPEN\n" + (project / "none.dwg").string() + "\n", 1, "Cannot find drawing"},
      {"OPEN of a refused drawing", "OPEN\n" + broken.string() + "\n", 1, "Cannot open drawing"},
      {"SAVEAS into a missing folder", "SAVEAS\n" + (project / "no" / "x.dwg").string() + "\n", 1, "Cannot save"},
      {"QSAVE into a missing folder", "QSAVE\n" + (project / "no" / "x.dwg").string() + "\n", 1, "Cannot save"},
      {"QSAVE onto a folder", "QSAVE\n" + project.string() + "\n", 1, "it is a folder"},
      {"NEW from a missing template", "NEW\n" + (project / "none.dwt").string() + "\n", 1, "Cannot find template"},
      {"ARX Load of a missing plug-in", "ARX\nLoad\nlibNoSuchPlugin.so\n", 1, "Unable to load"},
      {"ARX Unload of a plug-in not loaded", "ARX\nUnload\n" + plugin + "\n", 1, "is not loaded"},
      {"CLOSE without a drawing", "CLOSE\nCLOSE\n", 1, "No drawing is open."},
      {"a failure among successes", "REGEN\nOPEN\n" + (project / "none.dwg").string() + "\nREGEN\n", 1,
       "1 failed command"},
      {"a save that works", "QSAVE\n" + saved.string() + "\nOPEN\n" + saved.string() + "\n", 0, "Saved " + saved.string()},
  };
  for (const auto& c : cases) {
    Result r = RunHost({"--script", "-"}, c.script);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.text), std::string::npos) << c.what << "\n" << r.out << r.err;
  }
}

// A project drawing that is a FIFO, a device, a folder or a link out of the
// project is neither opened (as a blank drawing) nor replaced by a save.
TEST_F(QnHost, ProjectDrawingThatIsNoFileIsRefused) {
  fs::path outside = qntest::MakeDir("elsewhere");
  std::ofstream(outside / "far.dwg") << "{}";
  ASSERT_EQ(::mkfifo((project / "Floors" / "fifo.dwg").c_str(), 0600), 0);
  fs::create_directory(project / "Floors" / "folder.dwg");
  fs::create_symlink("/dev/null", project / "Floors" / "device.dwg");
  fs::create_symlink(outside / "far.dwg", project / "Floors" / "far.dwg");
  std::ofstream(project / "Floors" / "seed.dwg")
      << R"({"format": "qn-drawing", "version": 1, "handseed": "FFFFFFFFFFFFFFFF", "objects": []})";
  struct Case {
    const char* drawing;
    const char* text;
  } cases[] = {
      {"fifo.dwg", "FIFO"},
      {"folder.dwg", "folder"},
      {"device.dwg", "device"},
      {"far.dwg", "outside the project folder"},
      {"seed.dwg", "room to grow"},
  };
  for (const auto& c : cases) {
    std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\" << c.drawing << "\r\n";
    Result r = RunHost({"--project", project.string(), "--script", "-"}, "QSAVE\n");
    EXPECT_EQ(r.code, 1) << c.drawing << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find("Cannot open drawing"), std::string::npos) << c.drawing << "\n" << r.out;
    EXPECT_NE(r.out.find(c.text), std::string::npos) << c.drawing << "\n" << r.out;
  }
  EXPECT_TRUE(fs::is_fifo(project / "Floors" / "fifo.dwg"));
  EXPECT_TRUE(fs::is_directory(project / "Floors" / "folder.dwg"));
  EXPECT_TRUE(fs::is_symlink(project / "Floors" / "device.dwg"));
  EXPECT_EQ(qntest::ReadFile(outside / "far.dwg"), "{}");
}

// A project.ini that is no file is named: the host does not go on with a
// blank drawing as for a project without one.
TEST_F(QnHost, ProjectFileThatIsNoFileIsRefused) {
  fs::path outside = qntest::MakeDir("elsewhere-ini");
  std::ofstream(outside / "project.ini") << "[Project]\r\nCurrentDrawing=floors\\F1.dwg\r\n";
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {{"fifo", "FIFO"}, {"folder", "folder"}, {"link", "outside the project folder"}};
  for (const auto& c : cases) {
    fs::remove(project / "project.ini");
    if (std::string(c.what) == "fifo") {
      ASSERT_EQ(::mkfifo((project / "project.ini").c_str(), 0600), 0);
    } else if (std::string(c.what) == "folder") {
      fs::create_directory(project / "project.ini");
    } else {
      fs::create_symlink(outside / "project.ini", project / "project.ini");
    }
    Result r = RunHost({"--project", project.string(), "--script", "-"}, "QSAVE\n");
    EXPECT_EQ(r.code, 1) << c.what << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("cannot read the project file"), std::string::npos) << c.what << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.text), std::string::npos) << c.what << "\n" << r.out << r.err;
    fs::remove(project / "project.ini");
  }
}

}  // namespace
