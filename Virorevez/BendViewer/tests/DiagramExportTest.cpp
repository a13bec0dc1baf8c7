// "OutPutVector" on a small project, and "TESTDATASET" on the installation's
// default rules.
#include "BendViewer/DiagramExport.h"
#include "BendViewer/ShapeFileIO.h"

#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class DiagramExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path folder = qntest::MakeDir("project");
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
        qnui::CommandLine::Instance().Clear();
    }
    void TearDown() override { CConnectManager::Release(); }

    // The export folder as the data folder holds it (C:\temp is its temp\temp).
    static std::filesystem::path Root() { return qntest::DataHome() / "temp" / "temp"; }

    template <class Access>
    static void AddGraph(int comtype, const std::string& name, const std::string& bytes)
    {
        Access access;
        std::unique_ptr<CSQLDataSet> set(access.GetDataSet());
        using F = CSysVectorGraphTable::CFieldInfo;
        const int r = set->InsertRow(0);
        set->SetAsInteger(F::VectorIndex, r, 100 + r);
        set->SetAsInteger(F::comtype, r, comtype);
        set->SetAsString(F::VectorGraphName, r, name);
        set->SetBlob(F::VectorGraph, r, bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_EQ(access.SaveDataSet(set.get()), 1);
    }
};

TEST_F(DiagramExportTest, EveryDiagramIsWrittenByteForByteUnderItsFolder)
{
    const std::string stirrup = "QNLD 1\nL 0 0 400 0\nT 150 -60 40 400\n";
    AddGraph<CAccessSysData_VectorGraphTable>(201, "箍筋;1:2", stirrup);
    AddGraph<CAccessSysData_VectorGraph_GjTable>(0, "gj1", "GJ");
    {
        CAccessSysData_CsfvectordiagramTable sketches;
        std::unique_ptr<CSQLDataSet> set(sketches.GetDataSet());
        using S = CSysCsfvectordiagramTable::CFieldInfo;
        const int r = set->InsertRow(0);
        set->SetAsString(S::comtype_Idx, r, "301");
        set->SetAsString(S::parmName_Idx, r, "B");
        set->SetAsString(S::viewtext_Idx, r, "宽度");
        ASSERT_EQ(sketches.SaveDataSet(set.get()), 1);  // no picture: an empty file
        CAccessSysData_SteelDiagramTable steel;
        set.reset(steel.GetDataSet());
        const int s = set->InsertRow(0);
        set->SetAsInteger("id", s, 7);
        set->SetBlob("diagram", s, "\x01\x00\x02", 3);
        ASSERT_EQ(steel.SaveDataSet(set.get()), 1);
    }
    // Pass 1 cannot make "箍筋;1:2" (':' is no file name character), so the
    // export ends there.
    EXPECT_EQ(bendviewer::ExportAllDiagrams(), 0);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("文件创建失败!"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Root() / "VectorGraphic_GJ"));

    // With a valid name every pass writes; pass 3 turns ';' and ':' into '_'.
    {
        CAccessSysData_VectorGraphTable graphs;
        std::unique_ptr<CSQLDataSet> set(graphs.GetDataSet());
        set->SetAsString(CSysVectorGraphTable::CFieldInfo::VectorGraphName, 1, "箍筋;1");
        ASSERT_EQ(graphs.SaveDataSet(set.get()), 1);
    }
    EXPECT_EQ(bendviewer::ExportAllDiagrams(), 1);
    const std::map<std::string, std::string> tree = qntest::FolderTree(Root());
    const std::map<std::string, std::string> expected = {
        {"VectorGraphic/", ""},
        {"VectorGraphic/201/", ""},
        {"VectorGraphic/201/箍筋;1", stirrup},
        {"VectorGraphic_GJ/", ""},
        {"VectorGraphic_GJ/gj1", "GJ"},
        {"VectorGraphGraphics/", ""},
        {"VectorGraphGraphics/201/", ""},
        {"VectorGraphGraphics/201/箍筋_1", stirrup},
        {"CSFVectorDiagram/", ""},
        {"CSFVectorDiagram/301B/", ""},
        {"CSFVectorDiagram/301B/宽度", ""},
        {"CSFVectorDiagram_GJ/", ""},
        {"Steeldiagram/", ""},
        {"Steeldiagram/7", std::string("\x01\x00\x02", 3)},
    };
    EXPECT_EQ(tree, expected);
}

// A name from the table cannot climb out of its export folder.
TEST_F(DiagramExportTest, NamesStayInsideTheirFolder)
{
    EXPECT_EQ(bendviewer::ExportFileName("../../x"), "______x");
    EXPECT_EQ(bendviewer::ExportFileName("a\\b/c"), "a_b_c");
    EXPECT_EQ(bendviewer::ExportFileName(".."), "__");
    EXPECT_EQ(bendviewer::ExportFileName("a.b"), "a.b");
    AddGraph<CAccessSysData_VectorGraph_GjTable>(0, "..\\..\\escaped", "E");
    {
        // A sketch's folder is named by its texts too.
        CAccessSysData_CsfvectordiagramTable sketches;
        std::unique_ptr<CSQLDataSet> set(sketches.GetDataSet());
        using S = CSysCsfvectordiagramTable::CFieldInfo;
        const int r = set->InsertRow(0);
        set->SetAsString(S::comtype_Idx, r, "..");
        set->SetAsString(S::parmName_Idx, r, "\\..\\up");
        set->SetAsString(S::viewtext_Idx, r, "f");
        ASSERT_EQ(sketches.SaveDataSet(set.get()), 1);
    }
    EXPECT_EQ(bendviewer::ExportAllDiagrams(), 1);
    EXPECT_EQ(qntest::ReadFile(Root() / "VectorGraphic_GJ" / "______escaped"), "E");
    EXPECT_TRUE(std::filesystem::exists(Root() / "CSFVectorDiagram" / "______up" / "f"));
    EXPECT_FALSE(std::filesystem::exists(qntest::DataHome() / "temp" / "up"));
    EXPECT_FALSE(std::filesystem::exists(qntest::DataHome() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(qntest::DataHome() / "temp" / "escaped"));
}

// Bytes that do not all reach the disk are a failed write, also when only
// the close finds it out (a full disk: /dev/full takes the open and the
// buffered write and refuses the flush).
TEST_F(DiagramExportTest, AWriteTheDiskRefusesIsAFailure)
{
    {
        CAccessSysData_SteelDiagramTable steel;
        std::unique_ptr<CSQLDataSet> set(steel.GetDataSet());
        const int r = set->InsertRow(0);
        set->SetAsInteger("id", r, 7);
        set->SetBlob("diagram", r, "L 0 0 1 1\n", 10);
        ASSERT_EQ(steel.SaveDataSet(set.get()), 1);
    }
    const std::filesystem::path full = Root() / "Steeldiagram" / "7";
    std::filesystem::create_directories(full.parent_path());
    std::filesystem::remove(full);
    std::filesystem::create_symlink("/dev/full", full);
    // The other tests read the export folder back: the link goes at the end.
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> unlink(
        &full, [](const std::filesystem::path* p) { std::filesystem::remove(*p); });
    EXPECT_EQ(bendviewer::ExportAllDiagrams(), 0);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("文件创建失败!"), std::string::npos);

    // The same for a shape file written through the save dialog.
    qnui::ScriptInput::Instance().Push("file:" + full.string());
    EXPECT_EQ(bendviewer::WriteShapeFile({'L', ' ', '0'}), -1);
    qnui::ScriptInput::Instance().Clear();
}

// A shape file or an exported diagram is not written through a link out of
// its folder, a dangling link or a folder, and a write cut short (a file
// size limit, as a full disk) leaves the earlier file whole.
TEST_F(DiagramExportTest, FilesAreNotWrittenThroughTrapsNorLeftCutShort)
{
    const qntest::OutputTraps traps = qntest::MakeOutputTraps("shapefile", ".ld");
    for (const std::string& name : traps.names) {
        qnui::ScriptInput::Instance().Push("file:" + (traps.dir / name).string());
        EXPECT_EQ(bendviewer::WriteShapeFile({'L', ' ', '0'}), -1) << name;
    }
    qnui::ScriptInput::Instance().Clear();
    EXPECT_TRUE(traps.Untouched());
    const std::filesystem::path shape = traps.dir / "shape.ld";
    qntest::WriteFile(shape, "L 0 0 1 1\n");
    EXPECT_EQ(qntest::UnderFileSizeLimit(16,
                                         [&] {
                                             qnui::ScriptInput::Instance().Push("file:" + shape.string());
                                             return bendviewer::WriteShapeFile(std::vector<unsigned char>(100, 'x')) == -1
                                                        ? 0
                                                        : 1;
                                         }),
              0);
    EXPECT_EQ(qntest::ReadFile(shape), "L 0 0 1 1\n");

    {
        CAccessSysData_SteelDiagramTable steel;
        std::unique_ptr<CSQLDataSet> set(steel.GetDataSet());
        const int r = set->InsertRow(0);
        set->SetAsInteger("id", r, 7);
        set->SetBlob("diagram", r, "L 0 0 1 1\n", 10);
        ASSERT_EQ(steel.SaveDataSet(set.get()), 1);
    }
    const std::filesystem::path link = Root() / "Steeldiagram" / "7";
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::remove(link);
    std::filesystem::create_symlink(traps.outside / "made.ld", link);
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> unlink(
        &link, [](const std::filesystem::path* p) { std::filesystem::remove(*p); });
    EXPECT_EQ(bendviewer::ExportAllDiagrams(), 0);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("文件创建失败!"), std::string::npos);
    EXPECT_TRUE(traps.Untouched()) << "the dangling link made a file outside the export folder";
}

TEST_F(DiagramExportTest, RuleCheckFillsTheSetsFromTheDefaultRules)
{
    // The counts the installation's SysDefRule.xml holds, read here on
    // their own: one row per component type (an element of a section) and
    // per calculation item (an element of a type); the rules come from the
    // rule values of the items.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((qntest::DataHome() / "计算默认规则" / "SysDefRule.xml").c_str()));
    const int typeCount = static_cast<int>(doc.select_nodes("/SysDefRule/*/*").size());
    const int itemCount = static_cast<int>(doc.select_nodes("/SysDefRule/*/*/*").size());
    ASSERT_GT(typeCount, 0);
    int types = 0, items = 0, rules = 0;
    ASSERT_EQ(bendviewer::CheckDefaultRuleXml(types, items, rules), 1);
    EXPECT_EQ(types, typeCount);
    EXPECT_EQ(items, itemCount);
    EXPECT_GT(rules, 0);
    EXPECT_EQ(qnui::CommandLine::Instance().Text(), "") << "nothing is shown";
}

}  // namespace
