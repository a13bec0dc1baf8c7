#include "Win/Paths.h"

#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Points QN_HOME elsewhere for one test.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const fs::path& home)
    {
        if (const char* old = std::getenv("QN_HOME"))
            m_old = old;
        setenv("QN_HOME", home.c_str(), 1);
    }
    ~ScopedDataHome()
    {
        if (m_old)
            setenv("QN_HOME", m_old->c_str(), 1);
        else
            unsetenv("QN_HOME");
    }

private:
    std::optional<std::string> m_old;
};

void Touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

}  // namespace

TEST(Paths, DataFolderIsQnHome)
{
    EXPECT_EQ(qnwin::DataFolder(), qntest::DataHome().string());
    {
        ScopedDataHome home("/some/where/");
        EXPECT_EQ(qnwin::DataFolder(), "/some/where");
    }
    ScopedDataHome relative("rel\\Install");
    EXPECT_EQ(qnwin::DataFolder(), (std::filesystem::current_path() / "rel/Install").string());
}

TEST(Paths, NormalisingAndJoining)
{
    struct Case {
        std::string got, want;
    } cases[] = {
        {qnwin::NormalizeSeparators("SysData\\\\QnConfig.ini"), "SysData/QnConfig.ini"},
        {qnwin::NormalizeSeparators("/a//b\\/c/"), "/a/b/c/"},
        {qnwin::JoinPath("/data", "SysData\\x.ini"), "/data/SysData/x.ini"},
        {qnwin::JoinPath("/data/", "\\x.ini"), "/x.ini"},  // an absolute rest stands alone
        {qnwin::JoinPath("/data", "C:\\x.ini"), "C:/x.ini"},
        {qnwin::JoinPath("", "a"), "a"},
        {qnwin::JoinPath("a", ""), "a"},
        {qnwin::JoinPath("/d", "界面数据", "a\\b.xml"), "/d/界面数据/a/b.xml"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(qnwin::IsDrivePath("c:"));
    EXPECT_TRUE(qnwin::IsDrivePath("D:\\x"));
    EXPECT_FALSE(qnwin::IsDrivePath("C:x"));
    EXPECT_FALSE(qnwin::IsDrivePath("1:/x"));
    EXPECT_FALSE(qnwin::IsDrivePath("/C:/x"));
}

TEST(Paths, CaseInsensitiveBelowTheDataFolder)
{
    const fs::path home = qntest::MakeDir("home");
    Touch(home / "sysdata" / "qnconfig.ini");
    Touch(home / "Dup" / "a.txt");
    Touch(home / "dup" / "b.txt");
    ScopedDataHome scoped(home);
    const std::string h = home.string();

    struct Case {
        std::string in, want;
    } cases[] = {
        {h + "\\SysData\\QnConfig.ini", h + "/sysdata/qnconfig.ini"},
        {h + "/SYSDATA//QNCONFIG.INI", h + "/sysdata/qnconfig.ini"},
        // Missing components are kept as written, so new files can be made.
        {h + "\\SysData\\New\\Out.txt", h + "/sysdata/New/Out.txt"},
        // The exact name first, else the first match in name order.
        {h + "/dup/b.txt", h + "/dup/b.txt"},
        {h + "/DUP/A.TXT", h + "/Dup/a.txt"},
        {h + "/DUP/B.TXT", h + "/Dup/B.TXT"},
        // "." and ".." by name; leaving the data folder ends the case rules.
        {h + "/./SysData/../SYSDATA/QnConfig.ini", h + "/sysdata/qnconfig.ini"},
        {h + "/../SysData", home.parent_path().string() + "/SysData"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qnwin::ResolvePath(c.in), c.want) << c.in;

    EXPECT_TRUE(qnwin::FileExists(h + "\\SYSDATA\\qnConfig.INI"));
    EXPECT_FALSE(qnwin::FileExists(h + "\\SysData\\none.ini"));
    EXPECT_TRUE(qnwin::DirectoryExists(h + "\\SysData"));
    EXPECT_TRUE(qnwin::CreateDirectories(h + "\\SysData\\Made\\Deep"));
    EXPECT_TRUE(fs::is_directory(home / "sysdata" / "Made" / "Deep"));
}

TEST(Paths, DrivePathsGoToTheDataFoldersTemp)
{
    const std::string data = qnwin::DataFolder();
    EXPECT_EQ(qnwin::ResolvePath("C:\\test.txt"), data + "/temp/test.txt");
    EXPECT_EQ(qnwin::ResolvePath("d:/QnLog\\run.log"), data + "/temp/QnLog/run.log");
    EXPECT_EQ(qnwin::ResolvePath("C:\\TEMP\\..\\x.txt"), data + "/temp/x.txt");
    EXPECT_EQ(qnwin::ResolvePath("C:"), data + "/temp");
    EXPECT_EQ(qnwin::ResolvePath("C:\\..\\..\\etc\\passwd"), data + "/temp/etc/passwd");  // stays inside
    // The temp folder's own case rules apply below it.
    Touch(qntest::DataHome() / "temp" / "dump" / "Crash.dmp");
    EXPECT_EQ(qnwin::ResolvePath("C:\\DUMP\\crash.DMP"), data + "/temp/dump/Crash.dmp");
}

TEST(Paths, RegisteredRootsAreCaseInsensitive)
{
    const fs::path project = qntest::MakeDir("Project");
    Touch(project / "Floors" / "F1.dwg");
    const std::string written = project.string() + "\\floors\\f1.DWG";
    EXPECT_EQ(qnwin::ResolvePath(written), project.string() + "/floors/f1.DWG");

    qnwin::AddCaseInsensitiveRoot(project.string());
    EXPECT_EQ(qnwin::ResolvePath(written), project.string() + "/Floors/F1.dwg");
    // The root itself written in another case resolves to its real spelling.
    std::string upper = project.string();
    upper.replace(upper.rfind("Project"), 7, "PROJECT");
    EXPECT_EQ(qnwin::ResolvePath(upper + "/FLOORS/f1.dwg"), project.string() + "/Floors/F1.dwg");

    qnwin::RemoveCaseInsensitiveRoot(project.string() + "/");
    EXPECT_EQ(qnwin::ResolvePath(written), project.string() + "/floors/f1.DWG");
}
