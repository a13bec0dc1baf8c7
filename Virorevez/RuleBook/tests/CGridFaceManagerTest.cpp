// The data-file keys, their paths and the decoding of the files.
#include "RuleBook/CGridFaceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace {

// Pairs a registry string with the spelling of its member. The address is stored rather than the
// text, because the tables below are built during static initialisation, when strings defined in
// another source file may not exist yet.
struct Key {
    const std::string* member;
    const char* name;
};
// The # operator turns the member name into text, so pointer and name cannot drift apart.
#define K(m) Key{&CGridFaceManager::m, #m}

// Interface-data keys whose file is the key text with ".xml".
const Key kInterfaceKeys[] = {
    K(GJVactorGraphManager), K(SL_AllComType), K(ParmSetup), K(QDDE),
    K(QDDE_m), K(SwljsRules), K(GJTypeTree), K(GJ_GJTypeTree),
    K(GjfTypeTree), K(ComponentInfo), K(ComponentInfoMainUI), K(axis),
    K(axis_arc_yxj), K(axis_arc_radiusjs), K(GDTZ), K(VactorGraphManager),
    K(VectorInfo), K(ShowGJ), K(DarwBarControl), K(GJ_DarwBarControl),
    K(LiangInputInfo), K(liangfaceXML), K(jcliangfaceXML), K(dkliangfaceXML),
    K(Result), K(DGJKSHXJ), K(ViroRevezMode), K(FloorGJXXInfo),
    K(SearchInfo), K(UniteResult), K(UniteProperty), K(SearchResult),
    K(GJ_JSSZXML), K(EidtOtherItem_QD), K(EidtOtherItem_DE), K(CalItemNameListData),
    K(UnitListData), K(FloorBGMode), K(MJBJSZ), K(Select_YZB_Gj),
    K(QDDE_Control), K(CalMsgInfo), K(CheckHFJCResult), K(Zfgcl),
    K(ShowDlgData), K(FloorDJXSInfo), K(Djmg), K(GJJSGS),
    K(GJSetup03g), K(GJSetupZS), K(ComponentDJXS), K(GJFormula),
    K(CalResult_ZHU), K(CalResult), K(CustomSteelResult), K(CSFVectorInfoManager),
    K(Steeldiagram), K(ZhuTable), K(LianLiangTable), K(GJ_ShowGJ),
    K(QiangTable), K(DuLiJiChuTable), K(OwnCommandDlg), K(EditOterItem_Detail),
    K(DEWH_Grid), K(XMTZ), K(QDWH_Grid), K(GJ_CalMsgInfo),
    K(GjSelectTreeQiang), K(GjSelectTreeMCD), K(GjSelectTreeYaDing),
};
// These keys have the same naming rule as the ones above, but their files lie in the folder
// "计算默认规则".
const Key kRuleKeys[] = {
    K(SysDefRule), K(QDDE_FJCC), K(Swl_SysDefRule), K(Swl_QDDE_FJCC),
};
// The file names of these keys differ from the key text; RegionalFile derives them from the member
// name.
const Key kRegionalKeys[] = {
    K(CT1_Zhe), K(CT2_Zhe), K(CT3_Zhe), K(CT4_Zhe),
    K(CT51_Zhe), K(CT52_Zhe), K(CT6_Zhe), K(CT71_Zhe),
    K(CT72_Zhe), K(CT81_Zhe), K(CT82_Zhe), K(CT9_Zhe),
    K(CT1_Zhe_Gj), K(CT2_Zhe_Gj), K(CT3_Zhe_Gj), K(CT4_Zhe_Gj),
    K(CT51_Zhe_Gj), K(CT52_Zhe_Gj), K(CT6_Zhe_Gj), K(CT71_Zhe_Gj),
    K(CT72_Zhe_Gj), K(CT81_Zhe_Gj), K(CT82_Zhe_Gj), K(CT9_Zhe_Gj),
    K(CT1_JiangSu), K(CT2_JiangSu), K(CT31Y_JiangSu), K(CT31F_JiangSu),
    K(CT32_JiangSu), K(CT4_JiangSu), K(CT51_JiangSu), K(CT52_JiangSu),
    K(CT6_JiangSu), K(CT71_JiangSu), K(CT72_JiangSu), K(CT81_JiangSu),
    K(CT82_JiangSu), K(CT9_JiangSu), K(CT1_JiangSu_Gj), K(CT2_JiangSu_Gj),
    K(CT31Y_JiangSu_Gj), K(CT31F_JiangSu_Gj), K(CT32_JiangSu_Gj), K(CT4_JiangSu_Gj),
    K(CT51_JiangSu_Gj), K(CT52_JiangSu_Gj), K(CT6_JiangSu_Gj), K(CT71_JiangSu_Gj),
    K(CT72_JiangSu_Gj), K(CT81_JiangSu_Gj), K(CT82_JiangSu_Gj), K(CT9_JiangSu_Gj),
};

// Takes a view with its own length, so zero bytes inside the data are written too. The folders are
// created first, because opening a stream does not create them.
void WriteBytes(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Points the registry at a folder of its own for one test.
class GridFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder is saved before anything changes. Release comes before the first Instance
        // call of the test, because the registry takes its folder when it is constructed.
        m_saved = CGridFaceManager::m_strFilePath;
        m_dir = qntest::MakeDir("gridface");
        CGridFaceManager::Release();
        CGridFaceManager::m_strFilePath = m_dir.string();
    }
    void TearDown() override
    {
        // The registry bound to the test's folder is dropped along with the setting, so the next
        // user builds one from the restored path.
        CGridFaceManager::Release();
        CGridFaceManager::m_strFilePath = m_saved;
    }
    fs::path m_dir;
    std::string m_saved;
};

// The regional file name of a member such as CT51_Zhe_Gj or CT31Y_JiangSu.
std::string RegionalFile(std::string name)
{
    // The suffix has to go first, otherwise it would end up in the region, which is everything
    // after the first underscore.
    bool gj = name.ends_with("_Gj");
    if (gj)
        name.resize(name.size() - 3);
    auto us = name.find('_');
    // The number stands between "CT" and the first underscore: "CT51_Zhe" gives "51" and "Zhe".
    std::string n = name.substr(2, us - 2), region = name.substr(us + 1);
    std::string letter;
    // A closing Y or F selects a single-letter file; names without one get "_F_Y".
    if (n.back() == 'Y' || n.back() == 'F') {
        letter = n.substr(n.size() - 1);
        n.pop_back();
    }
    // The letter must already be removed here, as the dash depends on the length being two.
    // CT31Y_JiangSu goes from "31Y" to "31" and then "3-1", which gives CT3-1_JiangSu_Y.xml.
    if (n.size() == 2)
        n = n.substr(0, 1) + "-" + n.substr(1);
    return "CT" + n + "_" + region + (letter.empty() ? "_F_Y" : "_" + letter) + (gj ? "_Gj" : "") + ".xml";
}

}  // namespace

TEST_F(GridFaceTest, EveryKeyReadsItsOwnFile)
{
    // Members whose key text differs from their own name; for all others the two are the same.
    const std::map<std::string, std::string> texts = {
        {"ZhuTable", "zhutable"}, {"GjSelectTreeYaDing", "GJSelectTreeYaDing"}, {"SteelParmModify", "SteelParmModify.xml"}};
    struct Expect {
        Key key;
        std::string folder, file;
    };
    std::vector<Expect> table;
    // Looks up the expected key text of a member and falls back to the member's name.
    auto text = [&](const Key& k) { auto it = texts.find(k.name); return it == texts.end() ? std::string(k.name) : it->second; };
    for (const Key& k : kInterfaceKeys)
        table.push_back({k, "界面数据", text(k) + ".xml"});
    for (const Key& k : kRuleKeys)
        table.push_back({k, "计算默认规则", text(k) + ".xml"});
    const std::pair<Key, const char*> odd[] = {
        {K(FloorManager), "floormanager.xml"}, {K(MidstVariable), "midstvariable.xml"},
        {K(ParmValue70_50), "ParmValue(70,50).xml"}, {K(ParmValue120_70), "ParmValue(120,70).xml"},
        {K(ParmValue120_120), "ParmValue(120,120).xml"}, {K(ParmValue150_120), "ParmValue(150,120).xml"},
        {K(ParmValue150_200), "ParmValue(150,200).xml"}, {K(ComponentDJXS_SPSZ), "ComponentDJXS(SPSZ).xml"},
        {K(SteelParmModify), "SteelParmModify.xml"}};
    for (const auto& [k, file] : odd)
        table.push_back({k, "界面数据", file});
    for (const Key& k : kRegionalKeys)
        table.push_back({k, "界面数据", RegionalFile(k.name)});
    // Guards the tables against a forgotten key: 71 interface, 4 rule, 9 odd and 52 regional
    // entries make 136, and ParmValue is the one added.
    EXPECT_EQ(table.size() + 1, 137u);  // ParmValue has no file

    // Each file contains its own folder and name, so a key that leads to the wrong file shows
    // which one was read.
    for (const Expect& e : table)
        WriteBytes(m_dir / e.folder / e.file, e.folder + "/" + e.file);
    auto* reg = CGridFaceManager::Instance();
    for (const Expect& e : table) {
        EXPECT_EQ(*e.key.member, text(e.key)) << e.key.name;
        EXPECT_EQ(reg->GetGridFace(*e.key.member), e.folder + "/" + e.file) << e.key.name;
    }
    // The table took its expected names from this helper, so the helper is checked against names
    // written out in full.
    EXPECT_EQ(RegionalFile("CT51_Zhe_Gj"), "CT5-1_Zhe_F_Y_Gj.xml");
    EXPECT_EQ(RegionalFile("CT31F_JiangSu"), "CT3-1_JiangSu_F.xml");

    // Keys that are no entry: the bare constant, another case, a file name.
    EXPECT_EQ(CGridFaceManager::ParmValue, "ParmValue");
    // Keys are matched exactly and with letter case. "SteelParmModify" misses because the text of
    // that key is "SteelParmModify.xml". A miss gives empty text.
    for (const char* miss : {"ParmValue", "floormanager", "SteelParmModify", "gjtypetree", ""})
        EXPECT_EQ(reg->GetGridFace(miss), "") << miss;
}

TEST_F(GridFaceTest, FolderIsTakenOnceAtConstruction)
{
    WriteBytes(m_dir / "界面数据" / "QDDE.xml", "first");
    fs::path other = qntest::MakeDir("gridface-other");
    WriteBytes(other / "界面数据" / "QDDE.xml", "second");

    auto* first = CGridFaceManager::Instance();
    // Changing the folder has no effect on a registry that already exists: it still reads "first"
    // until Release makes room for a new one.
    CGridFaceManager::m_strFilePath = other.string();
    EXPECT_EQ(first->GetGridFace(CGridFaceManager::QDDE), "first");
    CGridFaceManager::Release();
    EXPECT_EQ(CGridFaceManager::Instance()->GetGridFace(CGridFaceManager::QDDE), "second");
}

TEST(GridFaceDefault, InstallationFolderByDefault)
{
    CGridFaceManager::Release();
    std::string saved = CGridFaceManager::m_strFilePath;
    // An empty folder is the state in which the registry has to find one itself. Constructing it
    // also writes the folder it found back into m_strFilePath.
    CGridFaceManager::m_strFilePath.clear();
    CGridFaceManager::Instance();
    EXPECT_EQ(fs::path(CGridFaceManager::m_strFilePath), qntest::DataHome());
    EXPECT_NE(CGridFaceManager::Instance()->GetGridFace(CGridFaceManager::GJTypeTree), "");
    // Released before the old path is put back, so that no registry built on the default folder is
    // left over.
    CGridFaceManager::Release();
    CGridFaceManager::m_strFilePath = saved;
}

TEST_F(GridFaceTest, FileDecoding)
{
    const std::string han = "构件";  // UTF-8
    const std::string hanUtf16 = qnstr::Utf8ToUtf16LeBytes(han);
    const std::string hanGbk = qnstr::Utf8ToGbk(han);
    // The strings with zero bytes are given an explicit length, since a plain literal would end at
    // the first zero. FF FE marks UTF-16 little endian. The odd last byte 0x42 reads as "B", as if
    // a zero byte followed it. Bytes without that mark are taken as UTF-8 or as GBK, depending on
    // their content.
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"utf-16le with mark", "\xFF\xFE" + hanUtf16 + std::string("A\0", 2), han + "A"},
        {"odd byte after the mark", "\xFF\xFE" + std::string("A\0", 2) + "B", "AB"},
        {"utf-16 ends at a zero unit", "\xFF\xFE" + std::string("A\0\0\0B\0", 6), "A"},
        {"utf-8 without mark", "<a>" + han + "</a>", "<a>" + han + "</a>"},
        {"utf-8 mark stays", "\xEF\xBB\xBF" + han, "\xEF\xBB\xBF" + han},
        {"gbk", hanGbk + "x", han + "x"},
        {"single byte", "x", "x"},
        {"ansi ends at a zero byte", std::string("ab\0cd", 5), "ab"},
        {"only the mark", "\xFF\xFE", ""},
        {"empty", "", ""},
    };
    auto* reg = CGridFaceManager::Instance();
    for (const Case& c : cases) {
        fs::path file = m_dir / "f.txt";
        WriteBytes(file, c.bytes);
        // The old text must be gone after each call, even for an empty file.
        std::string text = "old";
        EXPECT_EQ(reg->File2CString(text, file.string()), 1) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    std::string text = "old";
    // A missing file and an empty one both leave empty text; only the result, 0 or 1, tells them
    // apart.
    EXPECT_EQ(reg->File2CString(text, (m_dir / "missing.xml").string()), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reg->File2CString(text, m_dir.string()), 0);  // a folder
    // A file that opens but cannot be read (the first page of the process's
    // own memory is never mapped) is no text, not an empty one.
    text = "old";
    EXPECT_EQ(reg->File2CString(text, "/proc/self/mem"), 0);
    EXPECT_EQ(text, "");

    // GetGridFace decodes in the same way: the file is UTF-16 and the text comes back as UTF-8.
    WriteBytes(m_dir / "界面数据" / "Result.xml", "\xFF\xFE" + hanUtf16);
    EXPECT_EQ(reg->GetGridFace(CGridFaceManager::Result), han);
    EXPECT_EQ(reg->GetGridFace(CGridFaceManager::CalResult), "");  // missing file
}
