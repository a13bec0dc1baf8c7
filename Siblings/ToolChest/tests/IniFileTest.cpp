// ReadIniFileInfo / WriteIniFileInfo and QnFile::CIniFile.
#include "ToolChest/IniFile.h"
#include "ToolChest/QnMfcFun.h"

#include "TestKit/TestKit.h"
#include "Win/AtomicFile.h"
#include "Win/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path)
{
    return qnwin::ReadFileBytes(path).value_or("<missing>");
}

void Put(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(qnwin::WriteFileAtomically(path, bytes));
}

}  // namespace

TEST(IniInfo, ReadLeavesTheTextAloneWhenNothingIsFound)
{
    const std::string file = (qntest::MakeDir("ini") / "QNProcess.ini").string();
    std::string v = "error";
    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("Process", "Pos", v, file), 0);  // no file
    EXPECT_EQ(v, "error");

    Put(file, "[Process]\r\nPos=50\r\nTitle=\"计算中\"\r\nEmpty=\r\n");
    v = "error";
    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("Other", "Pos", v, file), 0);  // no section
    EXPECT_EQ(v, "error");
    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("Process", "Nope", v, file), 0);  // no key
    EXPECT_EQ(v, "error");

    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("process", "POS", v, file), 1);
    EXPECT_EQ(v, "50");
    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("Process", "Title", v, file), 1);
    EXPECT_EQ(v, "计算中");  // quotes removed as Windows does
    v = "error";
    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("Process", "Empty", v, file), 1);
    EXPECT_EQ(v, "");
}

TEST(IniInfo, WriteThenReadThroughAWindowsStylePath)
{
    const std::string winPath = QnMfc::Fun::GetSysDataPath() + "\\SysData\\GridCtrlInfo.ini";
    ASSERT_EQ(QnMfc::Fun::WriteIniFileInfo("Color", "ChooseFro", "FF0000", winPath), 1);
    ASSERT_EQ(QnMfc::Fun::WriteIniFileInfo("Color", "ChooseBak", "0x00FF00", winPath), 1);
    EXPECT_TRUE(fs::exists(qntest::DataHome() / "SysData" / "GridCtrlInfo.ini"));

    std::string v;
    // The folder's letter case does not matter, as on Windows.
    EXPECT_EQ(QnMfc::Fun::ReadIniFileInfo("Color", "ChooseBak", v,
                                          QnMfc::Fun::GetSysDataPath() + "\\sysdata\\gridctrlinfo.ini"),
              1);
    EXPECT_EQ(v, "0x00FF00");
    EXPECT_EQ(QnMfc::Fun::CStringToHex(v), 0x00FF00u);

    EXPECT_EQ(QnMfc::Fun::WriteIniFileInfo("Color", "Bad", "two\nlines", winPath), 0);
    EXPECT_EQ(QnMfc::Fun::WriteIniFileInfo("Color", "Key", "v", ""), 0);
}

TEST(CIniFile, TypedValuesRoundTrip)
{
    const std::string file = (qntest::MakeDir("cini") / "QnConfig.ini").string();
    QnFile::CIniFile out(file);
    EXPECT_FALSE(out.ReadFile());  // no file yet: empty, every read gives its default
    EXPECT_DOUBLE_EQ(out.GetValueF("Wall", "dMinLess", 10.0), 10.0);

    ASSERT_TRUE(out.SetValueB("Wall", "bAutoExternd", false));
    ASSERT_TRUE(out.SetValueB("Wall", "bInitZx", true));
    ASSERT_TRUE(out.SetValueF("Wall", "dMinLess", 0.33));
    ASSERT_TRUE(out.SetValueF("Wall", "dSbtgBreak", 1.0 / 3));
    ASSERT_TRUE(out.SetValueF("Wall", "dTiny", 1e-7));
    ASSERT_TRUE(out.SetValueF("Wall", "dTen", 10.0));
    ASSERT_TRUE(out.SetValueI("Liang", "iJZBZTextSize", -150));
    ASSERT_TRUE(out.SetValue("Liang", "Name", "梁 标注"));
    ASSERT_TRUE(out.WriteFile());

    QnFile::CIniFile in(file);
    ASSERT_TRUE(in.ReadFile());
    EXPECT_FALSE(in.GetValueB("Wall", "bAutoExternd", true));
    EXPECT_TRUE(in.GetValueB("Wall", "bInitZx", false));
    EXPECT_EQ(in.GetValueF("Wall", "dMinLess", 0), 0.33);
    EXPECT_EQ(in.GetValueF("Wall", "dSbtgBreak", 0), 1.0 / 3);  // exact
    EXPECT_EQ(in.GetValueF("Wall", "dTiny", 0), 1e-7);
    EXPECT_EQ(in.GetValue("Wall", "dTen"), "10");
    EXPECT_EQ(in.GetValueI("Liang", "iJZBZTextSize", 0), -150);
    EXPECT_EQ(in.GetValue("liang", "NAME"), "梁 标注");  // names ignore case

    // A copy is a separate object (QnConfig can be copied).
    QnFile::CIniFile copy = in;
    copy.SetValueI("Liang", "iJZBZTextSize", 7);
    EXPECT_EQ(in.GetValueI("Liang", "iJZBZTextSize", 0), -150);
}

TEST(CIniFile, DefaultsForAbsentEmptyAndUnreadableValues)
{
    QnFile::CIniFile ini;
    ASSERT_TRUE(ini.SetValue("S", "empty", ""));
    ASSERT_TRUE(ini.SetValue("S", "word", "abc"));
    ASSERT_TRUE(ini.SetValue("S", "num", " 12.5mm"));
    for (const char* key : {"absent", "empty", "word"}) {
        EXPECT_EQ(ini.GetValueI("S", key, 150), 150) << key;
        EXPECT_EQ(ini.GetValueF("S", key, 0.33), 0.33) << key;
        EXPECT_TRUE(ini.GetValueB("S", key, true)) << key;
        EXPECT_FALSE(ini.GetValueB("S", key, false)) << key;
    }
    EXPECT_EQ(ini.GetValueI("Nope", "num", 1), 1);
    EXPECT_EQ(ini.GetValueI("S", "num", 0), 12);  // a leading number, as _wtoi reads it
    EXPECT_EQ(ini.GetValueF("S", "num", 0), 12.5);
    EXPECT_EQ(ini.GetValue("S", "absent", "dflt"), "dflt");

    const struct {
        const char* text;
        bool value;
    } bools[] = {{"1", true}, {"0", false}, {"TRUE", true}, {"False", false}, {"yes", true},
                 {"No", false}, {"on", true}, {"OFF", false}, {"2", true}, {"0.0", false}};
    for (const auto& b : bools) {
        ini.SetValue("B", "k", b.text);
        EXPECT_EQ(ini.GetValueB("B", "k", !b.value), b.value) << b.text;
    }
}

TEST(CIniFile, SetRulesAndFailures)
{
    QnFile::CIniFile ini;
    EXPECT_FALSE(ini.SetValue("S", "k", "v", false));  // absent and not to be created
    EXPECT_FALSE(ini.HasKey("S", "k"));
    EXPECT_TRUE(ini.SetValue("S", "k", "v"));
    EXPECT_TRUE(ini.SetValue("s", "K", "w", false));  // present: replaced
    EXPECT_EQ(ini.GetValue("S", "k"), "w");
    EXPECT_FALSE(ini.SetValue("S", "k2", "a\nb"));  // would break the file
    EXPECT_FALSE(ini.SetValue("S", "a=b", "v"));
    EXPECT_FALSE(ini.HasKey("S", "k2"));

    EXPECT_FALSE(ini.ReadFile());   // no path
    EXPECT_FALSE(ini.WriteFile());
    ini.SetPath((qntest::TempDir() / "absent-folder" / "x.ini").string());
    ini.SetValue("S", "k", "v");
    EXPECT_FALSE(ini.WriteFile());  // the folder does not exist
}

TEST(CIniFile, WriteKeepsWhatOthersWroteMeanwhile)
{
    const std::string file = (qntest::MakeDir("merge") / "QnConfig.ini").string();
    Put(file,
        "; settings\r\n"
        "[Wall]\r\n"
        "dMinLess=10\r\n"
        "bAutoExternd=1\r\n"
        "[MacroLoader]\r\n"
        "ScriptPath=/old\r\n");
    QnFile::CIniFile config(file);
    ASSERT_TRUE(config.ReadFile());
    EXPECT_EQ(config.GetValue("MacroLoader", "ScriptPath"), "/old");

    // Another writer changes its own section and adds one, while the object
    // holds the old contents.
    ASSERT_TRUE(WritePrivateProfileString("MacroLoader", "ScriptPath", "/new", file));
    ASSERT_TRUE(WritePrivateProfileString("Crash", "NetUrl", "http://x", file));

    config.SetValueF("Wall", "dMinLess", 12.5);
    config.DeleteKey("Wall", "bAutoExternd");
    ASSERT_TRUE(config.WriteFile());
    EXPECT_EQ(Slurp(file),
              "; settings\r\n"
              "[Wall]\r\n"
              "dMinLess=12.5\r\n"
              "[MacroLoader]\r\n"
              "ScriptPath=/new\r\n"
              "[Crash]\r\n"
              "NetUrl=http://x\r\n");
    // Memory now matches the file.
    EXPECT_EQ(config.GetValue("Crash", "NetUrl"), "http://x");

    // An unchanged object writes the file back as it is.
    QnFile::CIniFile again(file);
    ASSERT_TRUE(again.ReadFile());
    const std::string before = Slurp(file);
    ASSERT_TRUE(again.WriteFile());
    EXPECT_EQ(Slurp(file), before);

    // When the file went away, the whole of memory is written.
    fs::remove(file);
    ASSERT_TRUE(again.WriteFile());
    EXPECT_EQ(Slurp(file), before);
}

TEST(CIniFile, ReadsGbkAndWindowsPaths)
{
    Put((qntest::DataHome() / "SysData" / "Legacy.ini").string(),
        "[\xc2\xa5\xb2\xe3]\r\nname=\xc3\xc5\xb4\xb0\r\n");  // GBK: [楼层] name=门窗
    QnFile::CIniFile ini(QnMfc::Fun::GetSysDataPath() + "\\sysdata\\LEGACY.ini");
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValue("楼层", "name"), "门窗");
    EXPECT_EQ(QnFile::CString2StdString("门窗"), "门窗");
}
