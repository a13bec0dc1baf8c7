// The host program runs failing plug-in commands under the guard.
#include <gtest/gtest.h>

#include "FaultTestUtil.h"
#include "ZipLayer/ZipArchiveManager.h"

namespace {

namespace fs = std::filesystem;

using Result = qntest::RunResult;

// qnhost with the test plug-in and the script; the sanitizers leave the
// fault signals to the guard. (Leak checking is off: the plug-in's
// libraries are unloaded at the end, and one of them keeps a block for the
// life of the process.)
Result RunHost(const std::string& script)
{
    fs::path scriptFile = qntest::MakeDir("host") / "run.scr";
    std::ofstream(scriptFile, std::ios::binary) << script;
    return qntest::RunProgram(
        {QNHOST_EXE, "--data", qntest::DataHome().string(), "--load", FAULTPOST_TEST_PLUGIN, "--script",
         scriptFile.string()},
        "",
        {"ASAN_OPTIONS=handle_segv=0:handle_sigfpe=0:handle_sigbus=0:allow_user_segv_handler=1:detect_leaks=0"});
}

void ExpectFourFiles(const std::string& context)
{
    std::vector<fs::path> files = faulttest::TempFiles();
    ASSERT_EQ(files.size(), 4u) << context;
    std::string stem = files[0].stem().string();
    for (const fs::path& f : files) EXPECT_EQ(f.stem().string(), stem);
    EXPECT_EQ(faulttest::ReadFile(files[0]).substr(0, 4), "MDMP");
    std::string report = faulttest::ReadFile(files[2]);
    for (const char* line : {"计算机\r\n", "操作系统\r\n", "应用程序信息\r\n", "\t软件名称 : QnTolvi\r\n",
                             "模块信息\r\n", "所有进程信息\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    fs::path out = qntest::MakeDir("entries");
    EXPECT_EQ(CZipArchiveManager().ExtractAllFiles(files[3].string(), out.string()), 1);
    std::set<std::string> entries;
    for (const auto& e : fs::directory_iterator(out)) entries.insert(e.path().filename().string());
    EXPECT_EQ(entries, (std::set<std::string>{stem + ".dmp", stem + ".txt", stem + ".png"}));
}

TEST(HostRun, AFailedCommandEndsWithItsScopesAndTheHostGoesOn)
{
    for (const char* command : {"FPNULL", "FPDIV", "FPSWALLOW", "FPTHROW"}) {
        SCOPED_TRACE(command);
        faulttest::ClearTemp();
        Result r = RunHost(std::string(command) + "\ndlg:check 6001 0\ndlg:cancel\nFPALIVE\n");
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("FaultPost test: scope of ") + command + " closed."), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("[dialog] 异常"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("FaultPost test: alive."), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("swallowed"), std::string::npos) << r.out;
        ExpectFourFiles(r.out + r.err);
    }
}

TEST(HostRun, EndingTheApplicationStopsTheScriptWithAFailureStatus)
{
    faulttest::ClearTemp();
    Result r = RunHost("FPNULL\nFPALIVE\n");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(r.out.find("FaultPost test: alive."), std::string::npos) << r.out;
    ExpectFourFiles(r.out + r.err);
}

TEST(HostRun, ASecondFaultEndsTheHostAtOnce)
{
    faulttest::ClearTemp();
    Result r = RunHost("FPNULL\ndlg:check 6001 0\ndlg:cancel\nFPDIV\nFPALIVE\n");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(r.out.find("FaultPost test: alive."), std::string::npos) << r.out;
    EXPECT_EQ(faulttest::TempFiles().size(), 4u);
}

}  // namespace
