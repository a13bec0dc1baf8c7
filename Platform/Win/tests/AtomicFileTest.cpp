#include "Win/AtomicFile.h"
#include "Win/OutputFile.h"
#include "Win/Profile.h"

#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheTargetAndKeepsItsMode)
{
    const fs::path dir = qntest::MakeDir("atomic");
    const std::string file = (dir / "data.ini").string();
    ASSERT_TRUE(qnwin::WriteFileAtomically(file, "one"));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Written through a link: the link stays, its target changes.
    const std::string link = (dir / "link.ini").string();
    ASSERT_EQ(::symlink("data.ini", link.c_str()), 0);
    ASSERT_TRUE(qnwin::WriteFileAtomically(link, "two"));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(qnwin::ReadFileBytes(file).value_or(""), "two");
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary file is left behind; the lock file sits beside the target.
    ASSERT_TRUE(qnwin::UpdateFileLocked(link, [](std::string& bytes, bool existed) {
        EXPECT_TRUE(existed);
        bytes += "+";
        return true;
    }));
    EXPECT_EQ(qnwin::ReadFileBytes(file).value_or(""), "two+");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data.ini", "data.ini.lock", "link.ini"}));
}

TEST(AtomicFile, FailureLeavesTheFileAlone)
{
    const std::string missingDir = (qntest::TempDir() / "absent" / "x.txt").string();
    EXPECT_FALSE(qnwin::WriteFileAtomically(missingDir, "x"));
    EXPECT_FALSE(qnwin::ReadFileBytes(missingDir).has_value());

    const std::string file = (qntest::MakeDir("keep") / "f.txt").string();
    ASSERT_TRUE(qnwin::WriteFileAtomically(file, "kept"));
    EXPECT_TRUE(qnwin::UpdateFileLocked(file, [](std::string& bytes, bool) {
        bytes = "discarded";
        return false;
    }));
    EXPECT_EQ(qnwin::ReadFileBytes(file).value_or(""), "kept");
}

// What stands where an ini file should be: a FIFO, a link to a device or a
// folder is neither read (without hanging or filling memory) nor replaced by
// a write; an oversized file is not read.
TEST(AtomicFile, OnlyRegularFilesAreReadOrReplaced)
{
    const fs::path dir = qntest::MakeDir("special");
    const std::string fifo = (dir / "fifo.ini").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (dir / "zero.ini").string();
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string folder = (dir / "folder.ini").string();
    fs::create_directory(folder);
    std::vector<std::string> special{fifo, zero, folder};
    // A device node itself (the null device's numbers) where one may be
    // made (as root): a write must not replace it by a regular file.
    const std::string device = (dir / "device.ini").string();
    const bool deviceMade = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (deviceMade) special.push_back(device);
    for (const std::string& path : special) {
        SCOPED_TRACE(path);
        errno = 0;
        EXPECT_FALSE(qnwin::ReadFileBytes(path).has_value());
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(::GetPrivateProfileString("Project", "CurrentDrawing", "none", path), "none");
        EXPECT_FALSE(::WritePrivateProfileString("Project", "CurrentDrawing", "F1.dwg", path));
        EXPECT_FALSE(qnwin::WriteFileAtomically(path, "x"));
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(zero));
    EXPECT_EQ(fs::status(zero).type(), fs::file_type::character);
    if (deviceMade) {
        EXPECT_EQ(fs::symlink_status(device).type(), fs::file_type::character);
    }

    const std::string big = (dir / "big.ini").string();
    ASSERT_TRUE(qnwin::WriteFileAtomically(big, "[A]\n"));
    fs::resize_file(big, qnwin::kMaxReadBytes + 1);
    errno = 0;
    EXPECT_FALSE(qnwin::ReadFileBytes(big).has_value());
    EXPECT_EQ(errno, EFBIG);
}

// The temporaries of a writer killed before its rename are removed by the
// next write; those of a live process (this one) and other files stay.
TEST(AtomicFile, TheNextWriteRemovesTemporariesOfKilledWriters)
{
    const fs::path dir = qntest::MakeDir("stale");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);  // its pid now names no process
    const std::string dead = "." + std::string("project.ini") + ".tmp" + std::to_string(child) + "_3";
    const std::string live = ".project.ini.tmp" + std::to_string(::getpid()) + "_900";
    for (const std::string& name : {dead, live, std::string(".project.ini.tmpX_1"), std::string(".other.ini.tmp1_1")})
        qntest::WriteFile(dir / name, std::string(1000, 't'));
    ASSERT_TRUE(qnwin::WriteFileAtomically((dir / "project.ini").string(), "[Project]\n"));
    EXPECT_FALSE(fs::exists(dir / dead));
    EXPECT_TRUE(fs::exists(dir / live));
    EXPECT_TRUE(fs::exists(dir / ".project.ini.tmpX_1"));
    EXPECT_TRUE(fs::exists(dir / ".other.ini.tmp1_1"));
}

// What may stand where an output file goes: a regular file, nothing, or a
// link to a file inside the folder is written (a link's target replaced, the
// link kept); everything else is refused with its reason and left as it was,
// a FIFO without hanging, a dangling link without making its target.
TEST(OutputFile, OnlyRegularFilesAndLinksInsideTheFolderAreReplaced)
{
    const fs::path project = qntest::MakeDir("output");
    const fs::path outside = qntest::MakeDir("outside");
    qntest::WriteFile(outside / "victim.txt", "theirs");
    qntest::WriteFile(project / "inner.txt", "old");
    qntest::WriteFile(project / "plain.txt", "old");
    ASSERT_EQ(::symlink((outside / "victim.txt").c_str(), (project / "out.png").c_str()), 0);
    ASSERT_EQ(::symlink((outside / "made.txt").c_str(), (project / "dangling.png").c_str()), 0);
    ASSERT_EQ(::symlink("inner.txt", (project / "in.png").c_str()), 0);
    ASSERT_EQ(::mkfifo((project / "fifo.png").c_str(), 0600), 0);
    fs::create_directory(project / "folder.png");
    ASSERT_EQ(::symlink("folder.png", (project / "tofolder.png").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", (project / "null.png").c_str()), 0);

    const struct {
        const char* name;
        const char* refusal;  // "" when written
    } cases[] = {
        {"new.png", ""},
        {"plain.txt", ""},
        {"in.png", ""},
        {"out.png", "it is a link to a file outside the project folder"},
        {"dangling.png", "it is a link that leads to no file"},
        {"fifo.png", "it is a FIFO, not a regular file"},
        {"folder.png", "it is a folder"},
        {"tofolder.png", "it is a link to something that is not a regular file (it is a folder)"},
        {"null.png", "it is a link to something that is not a regular file (it is a device, not a regular file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (project / c.name).string();
        EXPECT_EQ(qnwin::OutputRefusal(path, project.string()), c.refusal);
        std::string why = "stale";
        EXPECT_EQ(qnwin::WriteOutputFile(path, "picture", project.string(), why), *c.refusal == 0);
        EXPECT_EQ(why, c.refusal);
    }
    EXPECT_EQ(qntest::ReadFile(project / "new.png"), "picture");
    EXPECT_EQ(qntest::ReadFile(project / "plain.txt"), "picture");
    EXPECT_EQ(qntest::ReadFile(project / "inner.txt"), "picture");
    EXPECT_TRUE(fs::is_symlink(project / "in.png"));
    EXPECT_EQ(qntest::ReadFile(outside / "victim.txt"), "theirs");
    EXPECT_FALSE(fs::exists(outside / "made.txt"));
    EXPECT_EQ(fs::status(project / "fifo.png").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(project / "folder.png"));

    // Without a folder, a link may lead only into its own folder.
    EXPECT_EQ(qnwin::OutputRefusal((project / "in.png").string(), ""), "");
    EXPECT_EQ(qnwin::OutputRefusal((project / "out.png").string(), ""),
              "it is a link to a file outside the link's folder");
}

// A write that cannot finish (here a file size limit, as a full disk would)
// fails with the system's reason and leaves the old file whole.
TEST(OutputFile, AWriteCutShortKeepsTheOldFile)
{
    const fs::path dir = qntest::MakeDir("limit");
    const std::string file = (dir / "picture.png").string();
    const std::string good(3000, 'g');
    qntest::WriteFile(file, good);
    EXPECT_EQ(qntest::UnderFileSizeLimit(1024,
                                         [&] {
                                             std::string why;
                                             const bool written =
                                                 qnwin::WriteOutputFile(file, std::string(5000, 'n'), dir.string(), why);
                                             return written ? 1 : why == std::strerror(EFBIG) ? 0 : 2;
                                         }),
              0);
    EXPECT_EQ(qntest::ReadFile(file), good);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"picture.png"});
}
