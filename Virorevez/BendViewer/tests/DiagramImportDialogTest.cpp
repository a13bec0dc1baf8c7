// The rebar graph and steel diagram import dialogs, run modally with the
// user's actions from the script queue.
#include "BendViewer/CDialog_DiagramImport.h"

#include "DialogFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

class DiagramImportDialogTest : public BendViewerDialogTest {
protected:
    // Steel diagrams of the ids, each "<id>" as its bytes.
    static void Steel(const std::vector<int>& ids)
    {
        CAccessSysData_SteelDiagramTable steel;
        std::unique_ptr<CSQLDataSet> set(steel.GetDataSet());
        for (int id : ids) {
            const int r = set->InsertRow(0);
            set->SetAsInteger("id", r, id);
            const std::string b = "L 0 0 " + std::to_string(id) + " 0\n";
            set->SetBlob("diagram", r, b.data(), static_cast<int>(b.size()));
        }
        ASSERT_EQ(steel.SaveDataSet(set.get()), 1);
    }
    static std::vector<int> StoredIds()
    {
        std::unique_ptr<CSQLDataSet> set(CAccessSysData_SteelDiagramTable().GetDataSet());
        std::vector<int> ids;
        for (int r = 1; r <= set->GetRowCount(); ++r) ids.push_back(set->GetAsInteger("id", r, 0, 0));
        return ids;
    }
    static std::string StoredSteel(int id)
    {
        Bytes b;
        int n = 0;
        CAccessSysData_SteelDiagramTable().GetSteeldiagram(id, b, n);
        return std::string(b.begin(), b.end());
    }
    std::string File(const char* name, const std::string& text)
    {
        const std::filesystem::path p = qntest::MakeDir("files") / name;
        qntest::WriteFile(p, text);
        return p.string();
    }
};

// "保存并关闭" stores the list: an added row (largest id + 1) and a deletion.
TEST_F(DiagramImportDialogTest, SteelSaveAndCloseStoresAddedAndDeletedRows)
{
    Steel({4, 9, 5});  // read back in id order: 4, 5, 9
    CDialog_SteelVectorInfo dialog;
    // Row 1 (id 5) selected and deleted, then a row added.
    ASSERT_EQ(Run({"dlg:focus 200", "dlg:key down", "dlg:click 229", "dlg:click 228", "dlg:ok"}, dialog), IDOK);
    EXPECT_EQ(StoredIds(), (std::vector<int>{4, 9, 10}));
}

// A steel dialog whose table is gone from the database once it was read.
class CDialog_SteelTableDropped : public CDialog_SteelVectorInfo {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDialog_SteelVectorInfo::OnInitDialog();
        CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("DROP TABLE \"SteelDiagram\"");
        return result;
    }
};

// "保存并关闭" that cannot save tells so and does not close with OK.
TEST_F(DiagramImportDialogTest, SteelFailedSaveIsReported)
{
    Steel({1});
    CDialog_SteelTableDropped dialog;
    EXPECT_NE(Run({"dlg:ok"}, dialog), IDOK);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("保存失败!"), std::string::npos);
}

// A row added with "新增" has its id (largest + 1) at once: a diagram imported
// for it is saved with it.
TEST_F(DiagramImportDialogTest, SteelAddedRowHasItsIdForAnImport)
{
    Steel({9, 5});
    const std::string path = File("new.ld", "L 0 0 7 7\n");
    CDialog_SteelVectorInfo dialog;
    Run({"dlg:click 228", "dlg:focus 200", "dlg:key up", "dlg:key down", "dlg:click 215", "file:" + path, "dlg:ok"},
        dialog);
    EXPECT_EQ(dialog.CurrentId(), 10);
    EXPECT_EQ(StoredIds(), (std::vector<int>{5, 9, 10}));
    EXPECT_EQ(StoredSteel(10), "L 0 0 7 7\n");
}

// Deleting the last row leaves no id current: the import that follows
// opens no file dialog and writes nothing.
TEST_F(DiagramImportDialogTest, SteelImportAfterDeletingTheLastRowWritesNothing)
{
    Steel({1, 2});
    const std::string path = File("late.ld", "L 0 0 7 7\n");
    CDialog_SteelVectorInfo dialog;
    Run({"dlg:focus 200", "dlg:key down", "dlg:click 229", "dlg:click 215", "file:" + path, "dlg:cancel"}, dialog);
    qnui::ScriptInput::Instance().Clear();
    EXPECT_EQ(dialog.CurrentId(), -1);
    EXPECT_EQ(qnui::CommandLine::Instance().Text().find("[file]"), std::string::npos);
    EXPECT_EQ(StoredSteel(2), "L 0 0 2 0\n");
    EXPECT_TRUE(dialog.View().GetDocument()->Items().empty()) << "the deleted row's diagram is not shown";
}

TEST_F(DiagramImportDialogTest, SteelImportNeedsASelectedRowAndWritesAtOnce)
{
    Steel({1, 2});
    const std::string stirrup = "QNLD 1\nL 0 0 400 0\n";
    const std::string path = File("stirrup.ld", stirrup);
    {
        CDialog_SteelVectorInfo dialog;
        // Before any selection the import opens no file dialog.
        Run({"dlg:click 215", "dlg:cancel"}, dialog);
        EXPECT_EQ(qnui::CommandLine::Instance().Text().find("[file]"), std::string::npos);
        EXPECT_EQ(StoredSteel(1), "L 0 0 1 0\n");
    }
    {
        CDialog_SteelVectorInfo dialog;
        // Escape saves nothing, but the import is stored already.
        Run({"dlg:focus 200", "dlg:key down", "dlg:click 215", "file:" + path, "dlg:cancel"}, dialog);
        EXPECT_EQ(dialog.CurrentId(), 2);
        EXPECT_EQ(StoredSteel(2), stirrup);
    }
    {
        // An empty file writes an empty diagram, and the preview shows it:
        // not the picture id 2 had before.
        const std::string empty = File("empty.ld", "");
        CDialog_SteelVectorInfo dialog;
        Run({"dlg:focus 200", "dlg:key down", "dlg:click 215", "file:" + empty, "dlg:cancel"}, dialog);
        EXPECT_EQ(StoredSteel(2), "");
        EXPECT_TRUE(dialog.View().GetDocument()->Items().empty());
    }
}

// A shape file that cannot be read: the file error, nothing stored.
TEST_F(DiagramImportDialogTest, AnUnreadableFileStoresNothing)
{
    Steel({1, 2});
    const std::string missing = (qntest::MakeDir("files") / "missing.ld").string();
    CDialog_SteelVectorInfo dialog;
    // A folder is no shape file either (its end lies at an absurd offset).
    const std::string folder = qntest::MakeDir("folder.ld").string();
    Run({"dlg:focus 200", "dlg:key down", "dlg:key up", "dlg:click 215", "file:" + missing, "dlg:click 215",
         "file:" + folder, "dlg:cancel"},
        dialog);
    EXPECT_EQ(dialog.CurrentId(), 1);
    const std::string shown = qnui::CommandLine::Instance().Text();
    EXPECT_NE(shown.find(missing + ": 无法访问文件"), std::string::npos);
    EXPECT_NE(shown.find(folder + ": 无法访问文件"), std::string::npos);
    EXPECT_EQ(StoredSteel(1), "L 0 0 1 0\n");
    qnui::ScriptInput::Instance().Clear();
}

TEST_F(DiagramImportDialogTest, RebarGraphShowsTheFirstRowAtStartAndImportsAtOnce)
{
    {
        CAccessSysData_VectorGraph_GjTable gj;
        std::unique_ptr<CSQLDataSet> set(gj.GetDataSet());
        for (int id : {3, 8}) {
            const int r = set->InsertRow(0);
            set->SetAsInteger("id", r, id);
            const std::string b = id == 3 ? "L 0 0 1 1\nL 0 1 1 0\n" : "";
            set->SetBlob("VectorGraph", r, b.data(), static_cast<int>(b.size()));
        }
        ASSERT_EQ(gj.SaveDataSet(set.get()), 1);
    }
    {
        // Id 8 has no diagram: the preview does not go on showing id 3's.
        CDialog_GJVectorInfo dialog;
        Run({"dlg:focus 200", "dlg:key down", "dlg:ok"}, dialog);
        EXPECT_EQ(dialog.CurrentId(), 8);
        EXPECT_TRUE(dialog.View().GetDocument()->Items().empty());
        EXPECT_EQ(dialog.View().GetValue(), "8");
    }
    const std::string path = File("g.ld", "A 0 0 5 0 90\n");
    CDialog_GJVectorInfo dialog;
    Run({"dlg:focus 200", "dlg:key down", "dlg:click 215", "file:" + path, "dlg:ok"}, dialog);
    Bytes b;
    int n = 0;
    ASSERT_EQ(CAccessSysData_VectorGraph_GjTable().GetVectorGraph(8, 0, b, n), 1);
    EXPECT_EQ(std::string(b.begin(), b.end()), "A 0 0 5 0 90\n");
    EXPECT_EQ(dialog.View().GetValue(), "8") << "the preview has the id";
    ASSERT_EQ(dialog.View().GetDocument()->Items().size(), 1u);
    EXPECT_EQ(dialog.View().GetDocument()->Items()[0].kind, CShapeItem::Arc);
}

// A rebar graph dialog whose table is gone from the database once it was
// read: the import that cannot be written says so.
class CDialog_GJTableDropped : public CDialog_GJVectorInfo {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDialog_GJVectorInfo::OnInitDialog();
        CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("DROP TABLE \"VectorGraph_GJ\"");
        return result;
    }
};

TEST_F(DiagramImportDialogTest, RebarGraphImportThatCannotBeWrittenIsReported)
{
    {
        CAccessSysData_VectorGraph_GjTable gj;
        std::unique_ptr<CSQLDataSet> set(gj.GetDataSet());
        set->SetAsInteger("id", set->InsertRow(0), 3);
        ASSERT_EQ(gj.SaveDataSet(set.get()), 1);
    }
    const std::string path = File("g.ld", "A 0 0 5 0 90\n");
    CDialog_GJTableDropped dialog;
    Run({"dlg:click 215", "file:" + path, "dlg:ok"}, dialog);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("导入失败!"), std::string::npos)
        << qnui::CommandLine::Instance().Text();
}

TEST_F(DiagramImportDialogTest, RebarGraphOfOneRowShowsItAtStart)
{
    CAccessSysData_VectorGraph_GjTable gj;
    std::unique_ptr<CSQLDataSet> set(gj.GetDataSet());
    const int r = set->InsertRow(0);
    set->SetAsInteger("id", r, 6);
    set->SetBlob("VectorGraph", r, "L 0 0 1 1\n", 10);
    ASSERT_EQ(gj.SaveDataSet(set.get()), 1);
    CDialog_GJVectorInfo dialog;
    Run({"dlg:ok"}, dialog);
    EXPECT_EQ(dialog.CurrentId(), 6);
    EXPECT_EQ(dialog.View().GetValue(), "6");
    EXPECT_EQ(dialog.View().GetDocument()->Items().size(), 1u);
}

}  // namespace
