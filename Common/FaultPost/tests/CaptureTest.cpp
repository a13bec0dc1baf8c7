// The capture through the guard: the four files, the archive, the scopes,
// going on or ending, and the one-capture rule.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <regex>
#include <stdexcept>

#include "FaultPost/FaultGuard.h"
#include "FaultPost/QNTryCatch.h"
#include "FaultSites.h"
#include "FaultTestUtil.h"
#include "Ui/ScriptInput.h"
#include "ZipLayer/ZipArchiveManager.h"

namespace {

using faulttest::fs::path;

const std::vector<std::string> kGoOn = {"dlg:check 6001 0", "dlg:cancel"};

std::uint32_t DumpExceptionCode(const std::string& dump)
{
    // The exception stream's code, found through the directory.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        if (at + 4 <= dump.size()) std::memcpy(&v, dump.data() + at, 4);
        return v;
    };
    for (std::uint32_t i = 0; i < u32(8); ++i)
        if (u32(u32(12) + 12 * i) == 6) return u32(u32(u32(12) + 12 * i + 8) + 8);
    return 0;
}

// Checks the crash files of one capture: one base name, four extensions,
// an archive of the other three. Answers the dump's bytes.
std::string ExpectCrashFiles()
{
    std::vector<path> files = faulttest::TempFiles();
    EXPECT_EQ(files.size(), 4u);
    if (files.size() != 4) return "";
    const std::regex name(R"(\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2,3}-\d{2}\.(dmp|png|txt|zip))");
    std::string stem = files[0].stem().string();
    const char* extensions[] = {".dmp", ".png", ".txt", ".zip"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::regex_match(files[i].filename().string(), name)) << files[i];
        EXPECT_EQ(files[i].stem().string(), stem);
        EXPECT_EQ(files[i].extension().string(), extensions[i]);
    }
    EXPECT_EQ(faulttest::ReadFile(files[1]).substr(0, 4), "\x89PNG");
    EXPECT_EQ(faulttest::ReadFile(files[2]).rfind("计算机\r\n", 0), 0u);

    path out = qntest::MakeDir("unzipped");
    EXPECT_EQ(CZipArchiveManager().ExtractAllFiles(files[3].string(), out.string()), 1);
    std::set<std::string> entries;
    for (const auto& e : faulttest::fs::directory_iterator(out)) entries.insert(e.path().filename().string());
    EXPECT_EQ(entries, (std::set<std::string>{stem + ".dmp", stem + ".txt", stem + ".png"}));
    return faulttest::ReadFile(files[0]);
}

struct FailureCase {
    const char* name;
    void (*body)();
    std::uint32_t dumpCode;
};

const FailureCase kFailures[] = {
    {"null read", [] { faultsite::ReadNull(); }, SIGSEGV},
    {"integer division by zero", [] { faultsite::DivideByZero(); }, SIGFPE},
    {"fault under catch (...)", [] { faultsite::FaultInsideCatchAll(); }, SIGSEGV},
    {"illegal instruction", [] { faultsite::IllegalInstruction(); }, SIGILL},
    {"C++ exception", [] { throw std::runtime_error("boom"); }, SIGABRT},
};

TEST(Capture, EachFailureWritesTheFilesAndTheCommandEndsWithItsScopes)
{
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        faulttest::ClearTemp();
        int status = faulttest::RunInChild([&] {
            qnui::ScriptInput::Instance().Push(kGoOn);
            bool closed = false;
            int result = qnfault::RunGuarded([&] {
                struct Scope {
                    bool& closed;
                    ~Scope() { closed = true; }
                } scope{closed};
                c.body();
            });
            // Guarded again afterwards: the guard still works for code that does not fail.
            int after = qnfault::RunGuarded([] {});
            _exit(result == 0 && closed && after == 1 ? 0 : 3);
        });
        EXPECT_EQ(status, 0);
        std::string dump = ExpectCrashFiles();
        EXPECT_EQ(dump.substr(0, 4), "MDMP");
        EXPECT_EQ(DumpExceptionCode(dump), c.dumpCode);
    }
}

TEST(Capture, AFolderSpelledTempOnDiskTakesAllFourFiles)
{
    // Installations made on Windows may spell the folder "Temp".
    faulttest::ClearTemp();
    const path spelled = qntest::DataHome() / "Temp";
    faulttest::fs::rename(faulttest::TempFolder(), spelled);
    int status = faulttest::RunInChild([] {
        qnui::ScriptInput::Instance().Push(kGoOn);
        _exit(qnfault::RunGuarded([] { faultsite::ReadNull(); }) == 0 ? 0 : 3);
    });
    const bool onlyTemp = !faulttest::fs::exists(faulttest::TempFolder());
    faulttest::fs::rename(spelled, faulttest::TempFolder());
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(onlyTemp);
    std::string dump = ExpectCrashFiles();
    EXPECT_EQ(dump.substr(0, 4), "MDMP");
    EXPECT_EQ(DumpExceptionCode(dump), static_cast<std::uint32_t>(SIGSEGV));
}

// A temp folder someone deleted: the capture makes it again and loses no file.
TEST(Capture, AMissingTempFolderIsMadeAndTakesAllFourFiles)
{
    faulttest::ClearTemp();
    faulttest::fs::remove_all(faulttest::TempFolder());
    int status = faulttest::RunInChild([] {
        qnui::ScriptInput::Instance().Push(kGoOn);
        _exit(qnfault::RunGuarded([] { faultsite::ReadNull(); }) == 0 ? 0 : 3);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ExpectCrashFiles().substr(0, 4), "MDMP");
}

// Without the data folder's temp the fault's dump is staged in the shared
// temporary folder, where anyone may have put a link under its name first:
// the link's target is not written, and the dump is still made.
TEST(Capture, AStagingNameTakenInTheSharedTempFolderIsNotWrittenThrough)
{
    faulttest::ClearTemp();
    faulttest::fs::remove_all(faulttest::TempFolder());
    const path victim = qntest::MakeDir("staging-victim") / "keep.txt";
    std::ofstream(victim) << "keep";
    int status = faulttest::RunInChild([&] {
        const path link = path(P_tmpdir) / ("~qnfault-" + std::to_string(getpid()) + ".dmp");
        std::error_code ec;
        faulttest::fs::remove(link, ec);
        faulttest::fs::create_symlink(victim, link, ec);
        if (ec) _exit(5);
        qnui::ScriptInput::Instance().Push(kGoOn);
        const int r = qnfault::RunGuarded([] { faultsite::ReadNull(); });
        faulttest::fs::remove(link, ec);
        _exit(r == 0 ? 0 : 3);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(faulttest::ReadFile(victim), "keep");
    std::string dump = ExpectCrashFiles();
    EXPECT_EQ(dump.substr(0, 4), "MDMP");
    EXPECT_EQ(DumpExceptionCode(dump), static_cast<std::uint32_t>(SIGSEGV));
}

TEST(Capture, ASecondCaptureEndsTheProcessWithoutFiles)
{
    faulttest::ClearTemp();
    int status = faulttest::RunInChild([] {
        qnui::ScriptInput::Instance().Push(kGoOn);
        if (qnfault::RunGuarded([] { faultsite::ReadNull(); }) != 0) _exit(3);
        qnui::ScriptInput::Instance().Push(kGoOn);
        qnfault::RunGuarded([] { faultsite::DivideByZero(); });
        _exit(4);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(faulttest::TempFiles().size(), 4u);

    faulttest::ClearTemp();
    status = faulttest::RunInChild([] {
        qnui::ScriptInput::Instance().Push(kGoOn);
        CQNTryCatch::Instance()->ExceptFun(nullptr, nullptr);
        CQNTryCatch::Instance()->ExceptFun(nullptr, nullptr);
        _exit(4);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(faulttest::TempFiles().size(), 4u);
}

TEST(Capture, EndingTheApplicationIsTheDefaultAndExitsWithStatusOne)
{
    faulttest::ClearTemp();
    int status = faulttest::RunInChild([] {
        qnfault::RunGuarded([] { throw 7; });
        _exit(4);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(faulttest::TempFiles().size(), 4u);
}

TEST(Capture, WithoutInformationTheDumpIsEmptyAndTheRestIsWritten)
{
    faulttest::ClearTemp();
    path marker = qntest::TempDir() / "fn-ran";
    int status = faulttest::RunInChild([&] {
        static path m;
        m = marker;
        qnui::ScriptInput::Instance().Push(kGoOn);
        int r = CQNTryCatch::Instance()->ExceptFun(nullptr, [] { std::ofstream(m) << "x"; });
        _exit(r == EXCEPTION_EXECUTE_HANDLER ? 0 : 3);
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(faulttest::fs::exists(marker));
    ExpectCrashFiles();
    std::vector<path> files = faulttest::TempFiles();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(faulttest::fs::file_size(files[0]), 0u);
}

TEST(Capture, TheHandlersAreThereOnlyWhileAGuardRuns)
{
    auto current = [] {
        struct sigaction sa{};
        sigaction(SIGSEGV, nullptr, &sa);
        return reinterpret_cast<void*>(sa.sa_sigaction);
    };
    void* before = current();
    void* during = nullptr;
    bool active = false;
    EXPECT_EQ(qnfault::RunGuarded([&] {
        during = current();
        active = qnfault::GuardActive();
        qnfault::RunGuarded([&] {});  // a nested guard leaves them in place
        active = active && qnfault::GuardActive() && current() == during;
    }),
              1);
    EXPECT_TRUE(active);
    EXPECT_NE(during, before);
    EXPECT_EQ(current(), before);
    EXPECT_FALSE(qnfault::GuardActive());
}

TEST(Capture, BasePathNamesTheTimeAndTheRandomNumber)
{
    struct {
        int ms, random;
        const char* name;
    } cases[] = {{7, 41, "2011-05-03-09-05-03-07-41."}, {123, 5, "2011-05-03-09-05-03-123-05."}};
    for (const auto& c : cases)
        EXPECT_EQ(CQNTryCatch::MakeBasePath("/data", 2011, 5, 3, 9, 5, 3, c.ms, c.random),
                  std::string("/data/temp/") + c.name);
}

}  // namespace
