#include "Win/AtomicFile.h"

#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
