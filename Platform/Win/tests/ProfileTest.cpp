#include "Win/AtomicFile.h"
#include "Win/Profile.h"

#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

std::string NewFile(const char* name, const std::string& bytes)
{
    const std::string path = (qntest::MakeDir("ini") / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string Contents(const std::string& path) { return qnwin::ReadFileBytes(path).value_or("<missing>"); }

const char* const kFixture =
    "; written by hand\r\n"
    "[General]\r\n"
    "Version = 3\r\n"
    "; the user's folder\r\n"
    "Folder=D:\\Projects\r\n"
    "this line is no key\r\n"
    "\r\n"
    "[Foreign]\r\n"
    "b=2\r\n"
    "a=1\r\n";

}  // namespace

TEST(Profile, WritesKeepEverythingElse)
{
    const std::string ini = NewFile("keep.ini", kFixture);
    EXPECT_TRUE(WritePrivateProfileString("general", "VERSION", "4", ini));  // existing key
    EXPECT_TRUE(WritePrivateProfileString("General", "Added", "x y", ini));  // new key
    EXPECT_TRUE(WritePrivateProfileString("Foreign", "c", "3", ini));
    EXPECT_TRUE(WritePrivateProfileString("新节", "名称", "墙体", ini));       // new section
    EXPECT_EQ(Contents(ini),
              "; written by hand\r\n"
              "[General]\r\n"
              "Version = 4\r\n"
              "; the user's folder\r\n"
              "Folder=D:\\Projects\r\n"
              "Added=x y\r\n"
              "this line is no key\r\n"
              "\r\n"
              "[Foreign]\r\n"
              "b=2\r\n"
              "a=1\r\n"
              "c=3\r\n"
              "[新节]\r\n"
              "名称=墙体\r\n");

    EXPECT_EQ(GetPrivateProfileSectionNames(ini), (std::vector<std::string>{"General", "Foreign", "新节"}));
    EXPECT_EQ(GetPrivateProfileSection("FOREIGN", ini), (std::vector<std::string>{"b=2", "a=1", "c=3"}));
    EXPECT_EQ(qnwin::GetPrivateProfileKeys("general", ini),
              (std::vector<std::string>{"Version", "Folder", "Added"}));
}

TEST(Profile, DeletesKeysAndSections)
{
    const std::string ini = NewFile("delete.ini",
                                    "[A]\nk=1\nother=2\nK=dup\n[B]\n; note\nx=1\n[a]\nk=again\n");
    EXPECT_TRUE(WritePrivateProfileString("a", "k", nullptr, ini));
    EXPECT_EQ(Contents(ini), "[A]\nother=2\n[B]\n; note\nx=1\n[a]\nk=again\n");
    // A null key removes the section with its comments, and its duplicates.
    EXPECT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, ini));
    EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, ini));
    EXPECT_EQ(Contents(ini), "");
    // Deleting what is not there is no error and creates nothing.
    const std::string none = (qntest::MakeDir("none") / "none.ini").string();
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, none));
    EXPECT_EQ(Contents(none), "<missing>");
}

TEST(Profile, ReadsAsWindowsDoes)
{
    const std::string ini = NewFile("read.ini",
                                    "orphan=before any section\n"
                                    "[SysData]\n"
                                    "  Name  =   \"  quoted \"   \n"
                                    "Single='x'\n"
                                    "Half=\"open\n"
                                    "Empty=\n"
                                    "Eq=a=b\n"
                                    "Int1=42\nInt2=  -7xyz\nInt3=0x1F\nInt4=abc\nInt5=4294967297\n"
                                    "[ Spaced ]\nk=v\n");
    struct Case {
        const char *section, *key, *value;
    } cases[] = {
        {"SYSDATA", "NAME", "  quoted "}, {"sysdata", "single", "x"}, {"SysData", "Half", "\"open"},
        {"SysData", "Empty", ""},         {"SysData", "Eq", "a=b"},  {"Spaced", "K", "v"},
        {"SysData", "Missing", "dflt"},   {"NoSection", "Name", "dflt"}, {"", "orphan", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", ini), c.value) << c.key;
    EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt  \t", ini), "dflt");  // default trimmed
    EXPECT_EQ(GetPrivateProfileString("S", "k", "x", ini + ".none"), "x");

    struct IntCase {
        const char* key;
        int value;
    } ints[] = {{"Int1", 42}, {"Int2", -7}, {"Int3", 31}, {"Int4", 0}, {"Int5", 1}, {"Empty", 99}, {"None", 99}};
    for (const IntCase& c : ints)
        EXPECT_EQ(GetPrivateProfileInt("SysData", c.key, 99, ini), c.value) << c.key;
}

TEST(Profile, GbkLinesAreReadAndKeptAsTheyAre)
{
    // "[墙体]\r\n名称=砖墙\r\n" in GBK.
    const std::string gbk = "[\xC7\xBD\xCC\xE5]\r\n\xC3\xFB\xB3\xC6=\xD7\xA9\xC7\xBD\r\n";
    const std::string ini = NewFile("gbk.ini", gbk);
    EXPECT_EQ(GetPrivateProfileString("墙体", "名称", "", ini), "砖墙");
    EXPECT_TRUE(WritePrivateProfileString("墙体", "厚度", "240", ini));
    EXPECT_EQ(Contents(ini), gbk + "厚度=240\r\n");
}

TEST(Profile, OneGbkLineLeavesTheUtf8LinesAlone)
{
    // A UTF-8 file with one GBK value ("墙体") and mixed line ends.
    const std::string original = "[S]\r\na=中文值\nb=\xC7\xBD\xCC\xE5\r\n; 注释\r\nc=1\r\n";
    const std::string ini = NewFile("mixed.ini", original);
    EXPECT_EQ(GetPrivateProfileString("S", "a", "", ini), "中文值");
    EXPECT_EQ(GetPrivateProfileString("S", "b", "", ini), "墙体");

    // Unchanged lines stay byte for byte; a changed line is written in UTF-8
    // and keeps its own line end.
    EXPECT_TRUE(WritePrivateProfileString("S", "c", "2", ini));
    EXPECT_EQ(Contents(ini), "[S]\r\na=中文值\nb=\xC7\xBD\xCC\xE5\r\n; 注释\r\nc=2\r\n");
    EXPECT_TRUE(WritePrivateProfileString("S", "b", "混凝土", ini));
    EXPECT_EQ(Contents(ini), "[S]\r\na=中文值\nb=混凝土\r\n; 注释\r\nc=2\r\n");
    EXPECT_EQ(GetPrivateProfileString("S", "a", "", ini), "中文值");

    // Text that is not UTF-8 cannot be encoded: refused, nothing written.
    const std::string before = Contents(ini);
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "\xC7\xBD\xCC\xE5", ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "\xFF", "1", ini));
    EXPECT_FALSE(WritePrivateProfileString("\xCC\xE5", "k", "1", ini));
    EXPECT_EQ(Contents(ini), before);
}

TEST(Profile, WideEncodingsAreReadAndWrittenInTheirOwnForm)
{
    // "[S]\r\nk=墙\r\n" then "k2=体\r\n", as the marked encodings spell them.
    struct Case {
        const char* name;
        std::string before, after;
    };
    auto u16le = [](std::string_view ascii, std::string_view tail) {
        std::string out;
        for (char c : ascii) out += {c, '\0'};
        return out + std::string(tail);
    };
    auto swap = [](std::string s, std::size_t unit) {
        for (std::size_t i = 0; i + unit <= s.size(); i += unit)
            std::reverse(s.begin() + static_cast<std::ptrdiff_t>(i),
                         s.begin() + static_cast<std::ptrdiff_t>(i + unit));
        return s;
    };
    auto widen = [](const std::string& u16) {  // UTF-16LE of the BMP to UTF-32LE
        std::string out;
        for (std::size_t i = 0; i + 1 < u16.size(); i += 2) out += u16.substr(i, 2) + std::string(2, '\0');
        return out;
    };
    const std::string wall = std::string("\x99\x58", 2), body = std::string("\x53\x4F", 2);
    const std::string le1 = u16le("[S]\r\nk=", wall) + u16le("\r\n", "");
    const std::string le2 = le1 + u16le("k2=", body) + u16le("\r\n", "");
    const Case cases[] = {
        {"u16le", "\xFF\xFE" + le1, "\xFF\xFE" + le2},
        {"u16be", "\xFE\xFF" + swap(le1, 2), "\xFE\xFF" + swap(le2, 2)},
        {"u32le", std::string("\xFF\xFE\0\0", 4) + widen(le1), std::string("\xFF\xFE\0\0", 4) + widen(le2)},
        {"u32be", std::string("\0\0\xFE\xFF", 4) + swap(widen(le1), 4),
         std::string("\0\0\xFE\xFF", 4) + swap(widen(le2), 4)},
    };
    for (const Case& c : cases) {
        const std::string ini = NewFile((std::string(c.name) + ".ini").c_str(), c.before);
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", ini), "墙") << c.name;
        EXPECT_EQ(GetPrivateProfileSectionNames(ini), std::vector<std::string>{"S"}) << c.name;
        EXPECT_TRUE(WritePrivateProfileString("S", "k2", "体", ini)) << c.name;
        EXPECT_EQ(Contents(ini), c.after) << c.name;
    }
}

TEST(Profile, KeepsLineEndingsAndByteOrderMark)
{
    const std::string lf = NewFile("lf.ini", "[S]\na=1");  // no final line end
    EXPECT_TRUE(WritePrivateProfileString("S", "a", "2", lf));
    EXPECT_EQ(Contents(lf), "[S]\na=2");
    EXPECT_TRUE(WritePrivateProfileString("S", "b", "3", lf));
    EXPECT_EQ(Contents(lf), "[S]\na=2\nb=3\n");

    // Removing the last line of a file without a final line end: a CR that
    // ends the value before it stays the value's, not the file's end.
    const std::string cr = NewFile("cr.ini", "[S]\na=1\r\r\nb=2");
    ASSERT_EQ(GetPrivateProfileString("S", "a", "", cr), "1\r");
    EXPECT_TRUE(WritePrivateProfileString("S", "b", nullptr, cr));
    EXPECT_EQ(GetPrivateProfileString("S", "a", "", cr), "1\r");
    EXPECT_EQ(Contents(cr), "[S]\na=1\r\r\n");

    const std::string bom = NewFile("bom.ini", "\xEF\xBB\xBF[S]\r\na=1\r\n");
    EXPECT_EQ(GetPrivateProfileString("S", "a", "", bom), "1");
    EXPECT_TRUE(WritePrivateProfileString("S", "a", "2", bom));
    EXPECT_EQ(Contents(bom), "\xEF\xBB\xBF[S]\r\na=2\r\n");

    static const char kUtf16[] = "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x99\x58\r\0\n\0";  // [S] k=墙
    const std::string utf16 = NewFile("u16.ini", std::string(kUtf16, sizeof kUtf16 - 1));
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", utf16), "墙");

    const std::string fresh = (qntest::MakeDir("fresh") / "new.ini").string();
    EXPECT_TRUE(WritePrivateProfileString("S", "a", "1", fresh));
    EXPECT_EQ(Contents(fresh), "[S]\r\na=1\r\n");
}

TEST(Profile, RefusesWhatWouldBreakTheFile)
{
    const std::string ini = NewFile("refuse.ini", "[S]\r\na=1\r\n");
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "1\r\n[Injected]", ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "b=c", "1", ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "[T]", "1", ini));
    EXPECT_FALSE(WritePrivateProfileString("S]x", "b", "1", ini));
    EXPECT_FALSE(WritePrivateProfileString("S", "b", "1", (qntest::TempDir() / "no/such/dir/x.ini").string()));
    EXPECT_EQ(Contents(ini), "[S]\r\na=1\r\n");
}

TEST(Profile, SeesChangesMadeBehindItsBack)
{
    const std::string ini = NewFile("cache.ini", "[S]\na=1\n");
    EXPECT_EQ(GetPrivateProfileString("S", "a", "", ini), "1");
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[S]\na=2\n";  // same size, same file
    EXPECT_EQ(GetPrivateProfileString("S", "a", "", ini), "2");
}

TEST(Profile, SeveralChangesInOneLockedStep)
{
    const std::string ini = NewFile("update.ini", "[S]\na=1\n");
    EXPECT_TRUE(qnwin::UpdatePrivateProfile(ini, [](qnwin::IniDocument& doc) {
        const int a = std::stoi(doc.Get("S", "a").value_or("0"));
        return doc.Set("S", "a", std::to_string(a + 1)) && doc.Set("T", "b", "x");
    }));
    EXPECT_EQ(Contents(ini), "[S]\na=2\n[T]\nb=x\n");
    // A declined change writes nothing.
    EXPECT_TRUE(qnwin::UpdatePrivateProfile(ini, [](qnwin::IniDocument& doc) {
        doc.Set("S", "a", "changed");
        return false;
    }));
    EXPECT_EQ(Contents(ini), "[S]\na=2\n[T]\nb=x\n");
}

TEST(Profile, TwoProcessesWritingOneFileLoseNothing)
{
    const std::string ini = NewFile("shared.ini", "[Progress]\r\nPos=0\r\n");
    constexpr int kKeys = 200;
    auto writeKeys = [&](const char* prefix) {
        bool ok = true;
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = prefix + std::to_string(i);
            ok = WritePrivateProfileString("Progress", key, std::to_string(i * 7), ini) && ok;
        }
        return ok;
    };

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(writeKeys("child") ? 0 : 1);
    const bool parentOk = writeKeys("parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parentOk);

    const auto keys = qnwin::GetPrivateProfileKeys("Progress", ini);
    EXPECT_EQ(keys.size(), 1u + 2 * kKeys);
    for (int i = 0; i < kKeys; ++i) {
        for (const char* prefix : {"child", "parent"}) {
            EXPECT_EQ(GetPrivateProfileInt("Progress", prefix + std::to_string(i), -1, ini), i * 7)
                << prefix << i;
        }
    }
}
