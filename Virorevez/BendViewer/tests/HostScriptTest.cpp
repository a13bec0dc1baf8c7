// The plug-in run by qnhost on the diagram fixture project: every command
// from one script, its dialogs answered by "dlg:" lines, and what they
// stored read back from the project afterwards.
#include "BendViewer/VectorText.h"

#include "DiagramProject.h"
#include "ProjectDb/ProjectDb.h"
#include "TableCache/NDataModelDataSet.h"
#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Lines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(BendViewerHostTest, EveryCommandRunsFromAScript)
{
    const fs::path project = qntest::MakeDir("diagrams");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(project.string()), 1);
    bvfixture::WriteDiagramProject();
    CConnectManager::Release();
    const fs::path sketch = fs::path(QN_TEST_DATA) / "sketch.ld";

    const std::string script = Lines({
        // Graph 2 and then graph 1 edited, both stored by "关闭并保存".
        "VECTORINFO", "dlg:focus 200", "dlg:key down", "dlg:set 203 1500", "dlg:focus 200", "dlg:key up",
        "dlg:set 204 250", "dlg:ok",
        // The height of graph 20102 read, changed and saved.
        "SPVECTORINFO", "dlg:set 227 20102", "dlg:click 232", "dlg:set 219 9", "dlg:ok", "dlg:cancel",
        // The second sketch renamed; the close box saves.
        "CSFVECTORINFO", "dlg:focus 234", "dlg:key down", "dlg:set 241 新名", "dlg:close",
        // The diagram of rebar graph 8 imported.
        "GJVECTORINFO", "dlg:focus 200", "dlg:key down", "dlg:click 215", "file:" + sketch.string(), "dlg:ok",
        // A steel diagram added (ids 4, 5, 9: the new one is 10).
        "SteelDiagram", "dlg:click 228", "dlg:ok",
        "TESTDATASET", "OutPutVector"});
    const fs::path scr = project / "run.scr";
    std::ofstream(scr, std::ios::binary) << script;
    const qntest::RunResult r = qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project",
                                                    project.string(), "--load", BENDVIEWER_PLUGIN, "--script",
                                                    scr.string()});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("refused"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("cancelled"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("以保存成功!"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("文件创建失败"), std::string::npos) << r.out;

    ASSERT_EQ(CConnectManager::Instance()->OpenProject(project.string()), 1);
    bendviewer::CVectorTextParse g1, g2;
    ASSERT_EQ(bendviewer::ParseGraphText(bvfixture::StoredGraphText(20101), g1), 1);
    ASSERT_EQ(bendviewer::ParseGraphText(bvfixture::StoredGraphText(20102), g2), 1);
    EXPECT_EQ(g1.fields.width, "250");
    EXPECT_EQ(g2.fields.length, "1500");
    EXPECT_EQ(g2.fields.height, "9");
    EXPECT_EQ(g2.formula, "L*2") << "the editor keeps the formula out of its text, not out of the graph";
    {
        std::unique_ptr<CSQLDataSet> set(CAccessSysData_CsfvectordiagramTable().GetDataSet());
        ASSERT_EQ(set->GetRowCount(), 2);
        EXPECT_EQ(set->GetAsString(CSysCsfvectordiagramTable::CFieldInfo::viewtext_Idx, 2, 0, 0), "新名");
    }
    std::vector<unsigned char> bytes;
    int n = 0;
    ASSERT_EQ(CAccessSysData_VectorGraph_GjTable().GetVectorGraph(8, 0, bytes, n), 1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), bvfixture::ShapeFile("sketch.ld"));
    {
        std::unique_ptr<CSQLDataSet> set(CAccessSysData_SteelDiagramTable().GetDataSet());
        ASSERT_EQ(set->GetRowCount(), 4);
        EXPECT_EQ(set->GetAsInteger("id", 4, 0, 0), 10);
    }
    CConnectManager::Release();

    // The export, under the data folder's temp\temp (C:\temp).
    const fs::path out = qntest::DataHome() / "temp" / "temp";
    EXPECT_EQ(qntest::ReadFile(out / "VectorGraphic" / "201" / "矩形箍筋"), bvfixture::ShapeFile("stirrup.ld"));
    EXPECT_EQ(qntest::ReadFile(out / "VectorGraphic_GJ" / "直筋"), bvfixture::ShapeFile("sketch.ld"));
    EXPECT_TRUE(fs::exists(out / "VectorGraphic" / "201" / "无图"));
    EXPECT_EQ(fs::file_size(out / "VectorGraphic" / "201" / "无图"), 0u) << "an empty picture, an empty file";
    EXPECT_EQ(qntest::ReadFile(out / "CSFVectorDiagram" / "301宽度" / "宽度"), bvfixture::ShapeFile("sketch.ld"));
    EXPECT_EQ(qntest::ReadFile(out / "Steeldiagram" / "9"), bvfixture::ShapeFile("hooked-bar.ld"));
}

}  // namespace
