#include "ToolChest/ModuleVersion.h"
#include "ToolChest/QnMfcFun.h"

#include "TestKit/TestKit.h"
#include "Win/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Version {
    int v[4] = {-1, -1, -1, -1};
    int read = -1;
};

Version VersionOf(const CModuleVersion& m)
{
    Version r;
    r.read = m.GetVersion(r.v[0], r.v[1], r.v[2], r.v[3]);
    return r;
}

}  // namespace

TEST(ModuleVersion, ReadsTheVersionFileBesideTheModule)
{
    const fs::path sys16 = qntest::DataHome() / "Sys16";
    fs::create_directories(sys16);
    ASSERT_TRUE(qnwin::WriteFileAtomically((sys16 / "FloorPanel16.arx").string(), "\x7f" "ELF"));
    ASSERT_TRUE(qnwin::WriteFileAtomically((sys16 / "FloorPanel16.arx.version").string(),
                                           "[Version]\r\n"
                                           "FileVersion=16.0.3.12\r\n"
                                           "FileDescription=楼层面板\r\n"
                                           "ProductVersion=16.0\r\n"
                                           "CompanyName=Qn\r\n"));
    CModuleVersion m;
    // The path as the suite writes it.
    ASSERT_EQ(m.GetFileVersionInfoW(QnMfc::Fun::GetSysDataPath() + "\\Sys16\\FloorPanel16.arx"), 1);
    const Version v = VersionOf(m);
    EXPECT_EQ(v.read, 1);
    EXPECT_EQ(std::vector<int>(v.v, v.v + 4), (std::vector<int>{16, 0, 3, 12}));
    EXPECT_EQ(m.GetValue(CModuleVersion::strFileVersion), "16.0.3.12");
    EXPECT_EQ(m.GetValue(CModuleVersion::strFileDescription), "楼层面板");
    EXPECT_EQ(m.GetValue(CModuleVersion::strProductVersion), "16.0");
    EXPECT_EQ(m.GetValue("CompanyName"), "Qn");
    EXPECT_EQ(m.GetValue("Absent"), "");

    // A module without a version file: nothing is read, and nothing of the
    // previous module is left.
    ASSERT_TRUE(qnwin::WriteFileAtomically((sys16 / "Other.arx").string(), "x"));
    EXPECT_EQ(m.GetFileVersionInfoW((sys16 / "Other.arx").string()), 0);
    const Version none = VersionOf(m);
    EXPECT_EQ(none.read, 0);
    EXPECT_EQ(std::vector<int>(none.v, none.v + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(m.GetValue(CModuleVersion::strFileDescription), "");
    EXPECT_EQ(m.GetFileVersionInfoW(""), 0);
}

TEST(ModuleVersion, VersionTextForms)
{
    const fs::path dir = qntest::MakeDir("versions");
    const struct {
        const char* body;
        int read;
        std::vector<int> version;
    } cases[] = {
        {"[Version]\nFileVersion=16, 2, 0, 7\n", 1, {16, 2, 0, 7}},  // resource-script commas
        {"[Version]\nFileVersion=1.2\n", 1, {1, 2, 0, 0}},
        {"[version]\nfileversion=3.x.5.6.9\n", 1, {3, 0, 5, 6}},
        {"[Version]\nFileDescription=no version\n", 0, {0, 0, 0, 0}},
        {"FileVersion=1.0.0.0\n", 0, {0, 0, 0, 0}},  // outside the section
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string module = (dir / ("m" + std::to_string(++n) + ".so")).string();
        ASSERT_TRUE(qnwin::WriteFileAtomically(CModuleVersion::VersionFilePath(module), c.body));
        CModuleVersion m;
        EXPECT_EQ(m.GetFileVersionInfoW(module), c.read) << c.body;
        const Version v = VersionOf(m);
        EXPECT_EQ(std::vector<int>(v.v, v.v + 4), c.version) << c.body;
    }
}
