// The data folder, file checks, whole-file texts, text copies, OS name.
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include "TestKit/TestKit.h"
#include "Win/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

TEST(Files, DataFolderIsTheInstallationWithoutTrailingSeparator)
{
    const std::string home = std::getenv("QN_HOME");
    int handle = 0;
    EXPECT_EQ(QnMfc::Fun::GetSysDataPath(), home);
    EXPECT_EQ(QnMfc::Fun::GetSysDataPath(&handle), home);
    EXPECT_NE(home.back(), '/');
}

TEST(Files, CheckFile)
{
    const fs::path dir = qntest::DataHome() / "SysData";
    ASSERT_TRUE(qnwin::WriteFileAtomically((dir / "QnConfig.ini").string(), "[a]\r\n"));
    EXPECT_EQ(QnMfc::Fun::CheckFile((dir / "QnConfig.ini").string()), 1);
    EXPECT_EQ(QnMfc::Fun::CheckFile(QnMfc::Fun::GetSysDataPath() + "\\SYSDATA\\qnconfig.INI"), 1);
    EXPECT_EQ(QnMfc::Fun::CheckFile(dir.string()), 0);  // a folder is no file
    EXPECT_EQ(QnMfc::Fun::CheckFile((dir / "absent.ini").string()), 0);
    EXPECT_EQ(QnMfc::Fun::CheckFile(""), 0);
}

TEST(Files, SaveReplacesTheWholeContent)
{
    const std::string file = (qntest::MakeDir("save") / "out.txt").string();
    ASSERT_EQ(QnMfc::Fun::SaveFileContent(file, "a long first text\r\n"), 1);
    ASSERT_EQ(QnMfc::Fun::SaveFileContent(file, "短"), 1);
    EXPECT_EQ(qnwin::ReadFileBytes(file).value_or(""), "短");
    ASSERT_TRUE(qncommon::SaveFileContent(file, ""));
    EXPECT_EQ(qnwin::ReadFileBytes(file).value_or("x"), "");

    // A fixed diagnostic path lands in the data folder's temp.
    ASSERT_EQ(QnMfc::Fun::SaveFileContent("C:\\test.txt", "Done"), 1);
    EXPECT_EQ(qnwin::ReadFileBytes((qntest::DataHome() / "temp" / "test.txt").string()).value_or(""),
              "Done");

    EXPECT_EQ(QnMfc::Fun::SaveFileContent((qntest::TempDir() / "no" / "dir.txt").string(), "x"), 0);
    EXPECT_FALSE(qncommon::SaveFileContent("", "x"));
}

TEST(Files, GetFileContentDecodesText)
{
    const fs::path dir = qntest::MakeDir("read");
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"utf8.xml", "<a>门窗</a>", "<a>门窗</a>"},
        {"bom.xml", "\xEF\xBB\xBF<a/>", "<a/>"},
        {"gbk.xml", "<a>\xc3\xc5\xb4\xb0</a>", "<a>门窗</a>"},
        {"utf16.xml", std::string("\xFF\xFE<\0a\0/\0>\0", 10), "<a/>"},
        {"empty.xml", "", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(qnwin::WriteFileAtomically((dir / c.name).string(), c.bytes));
        std::string text = "stale";
        EXPECT_TRUE(qncommon::GetFileContent((dir / c.name).string(), text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    std::string text = "stale";
    EXPECT_FALSE(qncommon::GetFileContent((dir / "absent.xml").string(), text));
    EXPECT_EQ(text, "");
}

TEST(Files, TextCopiesAreNewBuffers)
{
    auto take = [](char* p) { return std::unique_ptr<char[]>(p); };
    EXPECT_STREQ(take(QnMfc::Fun::QN_T2A("门窗 ok")).get(), "门窗 ok");
    EXPECT_STREQ(take(QnMfc::Fun::QN_A2T("\xc3\xc5\xb4\xb0")).get(), "门窗");  // GBK
    EXPECT_STREQ(take(QnMfc::Fun::QN_A2T("门窗")).get(), "门窗");              // UTF-8 stays
    EXPECT_STREQ(take(QnMfc::Fun::QN_A2T(static_cast<const char*>(nullptr))).get(), "");
    EXPECT_STREQ(take(QnMfc::Fun::QN_W2T(u"门窗")).get(), "门窗");
    EXPECT_STREQ(take(QnMfc::Fun::QN_W2T(static_cast<const char16_t*>(nullptr))).get(), "");
    EXPECT_STREQ(take(QnMfc::Fun::QN_W2T(std::string("already text"))).get(), "already text");

    // A UTF-16 file read into a zero-padded buffer, as the file reader does.
    const char bytes[] = "A\0\xE8\x95\0\0";  // UTF-16LE "A门", zero padded
    auto* buf = new char[sizeof bytes];
    std::copy(std::begin(bytes), std::end(bytes), buf);
    EXPECT_STREQ(take(QnMfc::Fun::QN_W2T(reinterpret_cast<const char16_t*>(buf))).get(), "A门");
    delete[] buf;
}

TEST(Files, SystemVersionNamesTheSystem)
{
    const std::string text = QnMfc::Fun::GetWindowsSystemVersion();
    struct utsname u;
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_NE(text.find(u.sysname), std::string::npos) << text;
    EXPECT_NE(text.find(u.release), std::string::npos) << text;
    std::ifstream osRelease("/etc/os-release");
    std::string line;
    while (std::getline(osRelease, line)) {
        if (line.rfind("PRETTY_NAME=\"", 0) == 0) {
            EXPECT_EQ(text.rfind(line.substr(13, line.size() - 14), 0), 0u) << text;
        }
    }
}
