#include "PanelCore/ZipFileManager.h"

#include <zip.h>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PanelCore/Waitbox_Control.h"
#include "TestKit/TestKit.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace fs = std::filesystem;

namespace {

using qntest::FolderTree;
using qntest::ReadFile;
using qntest::WriteFile;

std::map<std::string, std::string> Tree(const fs::path& root) { return FolderTree(root); }

std::vector<std::string> EntryNames(const fs::path& path)
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    std::vector<std::string> names;
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_discard(z);
    return names;
}

class ZipFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qnui::CommandLine::Instance().SetSink({});
        qnui::CommandLine::Instance().Clear();
        qnui::ScriptInput::Instance().Clear();
    }
    void TearDown() override { qnui::CommandLine::Instance().ResetSink(); }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }
    static bool Shown(const std::string& text) { return Log().find(text) != std::string::npos; }

    fs::path dir = qntest::MakeDir("zipfiles");
    CZipFileManager zip;
};

TEST_F(ZipFileManagerTest, FolderRoundTrip)
{
    fs::path src = dir / "工程";
    WriteFile(src / "a.txt", "alpha");
    WriteFile(src / "楼层" / "1" / "b.dwg", std::string(70000, 'b'));
    fs::create_directories(src / "空");
    auto channelMsg = [] {
        std::string msg = "(none)";
        QnMfc::Fun::ReadIniFileInfo("Process", "Msg", msg, CWaitbox_Control::GetChannelFile());
        return msg;
    };
    for (int progress : {0, 1}) {
        const std::string before = channelMsg();
        fs::path archive = dir / ("p" + std::to_string(progress) + ".zip");
        ASSERT_EQ(zip.ZipFolder(archive.string(), src.string(), progress), 1);
        // With progress the window was opened and closed again.
        EXPECT_EQ(channelMsg(), progress ? "#Close" : before);
        EXPECT_EQ(Log(), "");
        fs::path out = dir / ("out" + std::to_string(progress));
        ASSERT_EQ(zip.ExtractZipFile(archive.string(), out.string()), 1);
        EXPECT_EQ(Tree(out), Tree(src));
    }
}

// The archive may not lie inside the folder it packs; the test is on whole
// folder names, so "data" does not contain "database.zip".
TEST_F(ZipFileManagerTest, ArchiveInsideTheFolderIsRefused)
{
    // Drive paths live below the data folder's temp.
    const fs::path data = qntest::DataHome() / "temp" / "data";
    WriteFile(data / "sub" / "x.txt", "x");
    const struct {
        std::string archive, folder;
        int result;
    } cases[] = {
        {"D:\\data\\a.zip", "D:\\data", 0},
        {"D:\\data\\sub\\a.zip", "D:\\data\\", 0},
        {(data / "b.zip").string(), "D:\\data", 0},
        {"D:\\database.zip", "D:\\data", 1},
        {(dir / "data.zip").string(), data.string(), 1},
    };
    for (const auto& c : cases) {
        qnui::CommandLine::Instance().Clear();
        EXPECT_EQ(zip.ZipFolder(c.archive, c.folder, 0), c.result) << c.archive;
        EXPECT_EQ(Shown("注意：不能将压缩文件放在目标文件夹内"), c.result == 0) << c.archive;
    }
    EXPECT_FALSE(fs::exists(data / "a.zip"));
    EXPECT_EQ(EntryNames(qntest::DataHome() / "temp" / "database.zip"), std::vector<std::string>{"sub/x.txt"});
}

TEST_F(ZipFileManagerTest, ZipFilesSkipsMissingFilesAndKeepsTheRest)
{
    const fs::path a = dir / "in" / "a.txt", b = dir / "in" / "b.log", gone = dir / "in" / "gone.txt";
    WriteFile(a, "alpha");
    WriteFile(b, "beta");
    const fs::path archive = dir / "files.zip";
    WriteFile(archive, "an archive of an earlier run");

    for (int showMissing : {1, 0}) {
        qnui::CommandLine::Instance().Clear();
        // The missing first file must not leave the others appending to a
        // stale (or absent) archive.
        EXPECT_EQ(zip.ZipFiles(archive.string(), {gone.string(), a.string(), gone.string(), b.string()}, 0,
                               showMissing),
                  1);
        EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "b.log"}));
        EXPECT_EQ(Shown("压缩文件" + gone.string() + "不存在!"), showMissing == 1);
    }
    EXPECT_EQ(zip.ZipFiles(archive.string(), {}, 0, 1), 1);
}

TEST_F(ZipFileManagerTest, ZipFilesReportsAFileThatCannotBeAdded)
{
    const fs::path a = dir / "a.txt";
    WriteFile(a, "alpha");
    const fs::path folderAsArchive = dir / "not-an-archive";
    fs::create_directories(folderAsArchive);
    EXPECT_EQ(zip.ZipFiles(folderAsArchive.string(), {a.string()}, 0, 1), 0);
    EXPECT_TRUE(Shown("压缩文件" + a.string() + "失败!"));
}

// A file held under an exclusive lock is tried 8 times, 500 ms apart; the
// files added before it stay in the archive.
TEST_F(ZipFileManagerTest, LockedFileIsRetriedThenGivenUpSilently)
{
    const fs::path a = dir / "a.txt", locked = dir / "locked.txt";
    WriteFile(a, "alpha");
    WriteFile(locked, "busy");
    const fs::path archive = dir / "l.zip";

    int fd = open(locked.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(zip.ZipFiles(archive.string(), {a.string(), locked.string()}, 0, 1), 0);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(3400));
    EXPECT_LT(waited, std::chrono::milliseconds(6000));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"a.txt"});

    // Released while the retries run: the file goes in.
    std::thread release([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        flock(fd, LOCK_UN);
    });
    EXPECT_EQ(zip.ZipFiles(archive.string(), {a.string(), locked.string()}, 0, 1), 1);
    release.join();
    close(fd);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "locked.txt"}));
}

TEST_F(ZipFileManagerTest, ExtractionFailuresAndUnsafeEntries)
{
    const fs::path missing = dir / "missing.zip";
    EXPECT_EQ(zip.ExtractZipFile(missing.string(), (dir / "o").string()), 0);
    EXPECT_TRUE(Shown("解压文件" + missing.string() + "失败!"));
    qnui::CommandLine::Instance().Clear();
    EXPECT_EQ(zip.ExtractZipFiles(missing.string(), (dir / "o").string(), {"a"}), 0);
    EXPECT_EQ(Log(), "");

    // An archive with an entry climbing out of the target.
    const fs::path bad = dir / "bad.zip";
    {
        int error = 0;
        zip_t* z = zip_open(bad.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        static const char one[] = "1", evil[] = "evil";
        zip_file_add(z, "one.txt", zip_source_buffer(z, one, 1, 0), 0);
        zip_file_add(z, "..\\evil.txt", zip_source_buffer(z, evil, 4, 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    const fs::path target = dir / "target";
    EXPECT_EQ(zip.ExtractZipFile(bad.string(), target.string()), 0);
    EXPECT_TRUE(Shown("解压文件" + bad.string() + "失败!"));
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{{"one.txt", "1"}}));

    EXPECT_EQ(zip.ExtractZipFiles(bad.string(), (dir / "t2").string(), {"one.txt", "none"}), 1);
    EXPECT_EQ(Tree(dir / "t2"), (std::map<std::string, std::string>{{"one.txt", "1"}}));
    EXPECT_EQ(zip.ExtractZipFiles(bad.string(), (dir / "t3").string(), {"..\\evil.txt"}), 0);
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
}

}  // namespace
