// The vector graph dialog on the diagram fixture project, run modally with
// the user's actions from the script queue.
#include "BendViewer/CDialog_VectorInfo.h"
#include "BendViewer/VectorText.h"

#include "DiagramProject.h"
#include "DialogFixture.h"
#include "TableCache/NDataModelDataSet.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using G = CSysVectorGraphTable::CFieldInfo;

// The dialog, noting the formula edit each time graph list 200 changes.
class VectorInfoProbe : public CDialog_VectorInfo {
public:
    std::vector<std::string> formulas;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const BOOL done = CDialog_VectorInfo::OnNotify(wParam, lParam, result);
        if (wParam == IDC_GRAPHS) {
            std::string text;
            GetDlgItemText(IDC_FORMULA, text);
            formulas.push_back(text);
        }
        return done;
    }
};

class VectorInfoDialogTest : public BendViewerDialogTest {
protected:
    void SetUp() override
    {
        BendViewerDialogTest::SetUp();
        bvfixture::WriteDiagramProject();
    }
    static bendviewer::CVectorTextParse Stored(int vectorIndex)
    {
        bendviewer::CVectorTextParse p;
        EXPECT_EQ(bendviewer::ParseGraphText(bvfixture::StoredGraphText(vectorIndex), p), 1) << vectorIndex;
        return p;
    }
    static std::string Picture(int vectorIndex, bool graphics = false)
    {
        std::vector<unsigned char> b;
        int n = 0;
        if (graphics)
            CAccessSysData_VectorGraph_GraphicsTable().GetVectorGraph_VectorID(vectorIndex, b, n);
        else
            CAccessSysData_VectorGraphTable().GetVectorGraph_VectorID(vectorIndex, b, n);
        return std::string(b.begin(), b.end());
    }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }
    std::string File(const char* name, const std::string& text = std::string())
    {
        const std::filesystem::path p = qntest::MakeDir("files") / name;
        if (!text.empty() || !std::filesystem::exists(p)) qntest::WriteFile(p, text);
        return p.string();
    }
};

// Edits of graph 2, then of graph 1, and "关闭并保存": both are stored (the
// graph shown last too), the others stay as they were.
TEST_F(VectorInfoDialogTest, CloseAndSaveStoresTheEditedGraphsTheLastShownToo)
{
    VectorInfoProbe dialog;
    ASSERT_EQ(Run({"dlg:focus 200", "dlg:key down", "dlg:set 203 1500", "dlg:focus 200", "dlg:key up", "dlg:set 204 250",
                   "dlg:ok"},
                  dialog),
              IDOK);
    EXPECT_EQ(Stored(20102).fields.length, "1500");
    EXPECT_EQ(Stored(20102).formula, "L*2");
    EXPECT_EQ(Stored(20101).fields.width, "250") << "the graph shown last";
    EXPECT_EQ(Stored(20101).fields.length, "400");
    EXPECT_EQ(bvfixture::StoredGraphText(20104), bvfixture::GraphText(20104)) << "not shown: unchanged";
    EXPECT_EQ(Log().find("配筋图信息符合规范"), std::string::npos) << Log();
}

// The list is sorted by shape number: the first graph is 20101, shown with
// its two rows; Escape saves nothing.
TEST_F(VectorInfoDialogTest, TheFirstGraphOfTheSortedListIsShown)
{
    CDialog_VectorInfo dialog;
    Run({"dlg:set 203 9", "dlg:cancel"}, dialog);
    EXPECT_EQ(dialog.CurrentVectorIndex(), 20101);
    ASSERT_NE(dialog.RowTable(), nullptr);
    EXPECT_EQ(dialog.RowTable()->GetRowCount(), 2);
    EXPECT_EQ(dialog.View().GetDocument()->Items().size(), 13u) << "the stirrup's lines, arcs and texts";
    EXPECT_EQ(bvfixture::StoredGraphText(20101), bvfixture::GraphText(20101));
}

TEST_F(VectorInfoDialogTest, AddInsertsARowNumberedByItsPlaceAndRaisesTheLaterIds)
{
    CDialog_VectorInfo dialog;
    // Graph 20101 has rows 1 and 2 (heights 100, 200); grid row 1 selected.
    Run({"dlg:focus 209", "dlg:key down", "dlg:click 210", "dlg:cancel"}, dialog);
    NDataModelDataSet* rows = dialog.RowTable();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetRowCount(), 3);
    std::vector<std::string> got;
    for (int r = 1; r <= 3; ++r) got.push_back(rows->GetAsString("id", r, 0, 0) + ":" + rows->GetAsString("gd", r, 0, 0));
    EXPECT_EQ(got, (std::vector<std::string>{"1:", "2:100", "3:200"}));
}

TEST_F(VectorInfoDialogTest, RowsMoveUpAndDownButNotPastTheEnds)
{
    const auto heights = [](CDialog_VectorInfo& d) {
        std::string s;
        for (int r = 1; r <= d.RowTable()->GetRowCount(); ++r)
            s += d.RowTable()->GetAsString("id", r, 0, 0) + "=" + d.RowTable()->GetAsString("gd", r, 0, 0) + " ";
        return s;
    };
    {
        // Row 2 up: the rows swap and the focus follows; up again on the
        // first row does nothing.
        CDialog_VectorInfo d;
        Run({"dlg:focus 209", "dlg:key down", "dlg:click 212", "dlg:click 212", "dlg:cancel"}, d);
        EXPECT_EQ(heights(d), "1=200 2=100 ");
    }
    {
        // Row 1 down, then down again on the last row does nothing.
        CDialog_VectorInfo d;
        Run({"dlg:focus 209", "dlg:click 213", "dlg:click 213", "dlg:cancel"}, d);
        EXPECT_EQ(heights(d), "1=200 2=100 ");
    }
    {
        // Down moves the focus with the row: up then moves it back.
        CDialog_VectorInfo d;
        Run({"dlg:focus 209", "dlg:click 213", "dlg:click 212", "dlg:cancel"}, d);
        EXPECT_EQ(heights(d), "1=100 2=200 ");
    }
}

// Deleting rows leaves ids above the row numbers (5 rows less the first two:
// ids 3, 4, 5); a move swaps the two rows whatever their ids, the others
// keep their places.
TEST_F(VectorInfoDialogTest, RowsMoveByTheirPlacesAfterRowsWereDeleted)
{
    std::unique_ptr<NDataModelDataSet> table(bendviewer::NewRowTable());
    for (int i = 1; i <= 5; ++i) {
        const int r = table->InsertRow(0);
        table->SetAsInteger("id", r, r);
        table->SetAsString("hzxx", r, "JM");
        table->SetAsString("qdm", r, "1,-B/2,-H/2,0,0|1,B/2,-H/2,0,0|1,B/2,H/2,0,0");
        table->SetAsString("gd", r, std::to_string(100 * i));
        table->SetAsString("tgx", r, "1");
        table->SetAsString("dtbl", r, "1");
    }
    std::string xml;
    table->SaveDataSetXMLBuf(xml);
    std::vector<unsigned char> info;
    ASSERT_EQ(bendviewer::VectorTextToInfo(bendviewer::ComposeVectorText({"400", "600", "0", "B", "H", ""}, xml), info),
              1);
    ASSERT_TRUE(CAccessSysData_VectorGraphTable().SetVectorInfo_VectorID(20101, info.data(), static_cast<int>(info.size())));
    const auto heights = [](CDialog_VectorInfo& d) {
        std::string s;
        for (int r = 1; r <= d.RowTable()->GetRowCount(); ++r) s += d.RowTable()->GetAsString("gd", r, 0, 0) + " ";
        return s;
    };
    const struct {
        std::vector<std::string> moves;
        const char* heights;
    } cases[] = {
        {{"dlg:key down", "dlg:click 213"}, "300 500 400 "},
        {{"dlg:key down", "dlg:key down", "dlg:click 212"}, "300 500 400 "},
        {{"dlg:click 213"}, "400 300 500 "},
    };
    for (const auto& c : cases) {
        CDialog_VectorInfo d;
        std::vector<std::string> script = {"dlg:focus 209", "dlg:click 211", "dlg:click 211", "dlg:focus 209"};
        script.insert(script.end(), c.moves.begin(), c.moves.end());
        script.push_back("dlg:cancel");
        Run(script, d);
        ASSERT_NE(d.RowTable(), nullptr);
        EXPECT_EQ(heights(d), c.heights) << c.moves.size();
    }
}

// A formula typed for graph 1 is in its edit again after graph 2 was shown.
TEST_F(VectorInfoDialogTest, AFormulaComesBackAfterLeavingAndReselecting)
{
    VectorInfoProbe dialog;
    // Typing moves the focus to the edit: the list takes it back for its keys.
    Run({"dlg:set 253 H*3", "dlg:focus 200", "dlg:key down", "dlg:key up", "dlg:ok"}, dialog);
    EXPECT_EQ(dialog.formulas, (std::vector<std::string>{"L*2", "H*3"}));
    EXPECT_EQ(Stored(20101).formula, "H*3");
}

// A formula may hold the text's other separators ("$", ";") and the
// repetition marks: it is stored and shown back as typed, the sizes and rows
// untouched.
TEST_F(VectorInfoDialogTest, AFormulaHoldingSeparatorsIsStoredAsTyped)
{
    VectorInfoProbe dialog;
    Run({"dlg:set 253 L$2>N;1", "dlg:focus 200", "dlg:key down", "dlg:key up", "dlg:ok"}, dialog);
    EXPECT_EQ(dialog.formulas, (std::vector<std::string>{"L*2", "L$2>N;1"}));
    const bendviewer::CVectorTextParse p = Stored(20101);
    EXPECT_EQ(p.formula, "L$2>N;1");
    bendviewer::CVectorTextParse before;
    ASSERT_EQ(bendviewer::ParseGraphText(bvfixture::GraphText(20101), before), 1);
    EXPECT_EQ(p.fields.length, "400");
    EXPECT_EQ(p.rowsXml, before.rowsXml);
}

// A graph without a picture is shown without its information; leaving it
// keeps what is stored. One without information gets the format message and
// stores what is typed for it.
TEST_F(VectorInfoDialogTest, GraphsShownWithoutTheirInformationKeepWhatIsStored)
{
    VectorInfoProbe dialog;
    Run({"dlg:focus 200", "dlg:key down", "dlg:key down", "dlg:set 203 77", "dlg:set 204 8", "dlg:set 205 0",
         "dlg:set 206 A", "dlg:set 207 B", "dlg:focus 200", "dlg:key down", "dlg:set 203 1", "dlg:ok"},
        dialog);
    EXPECT_NE(Log().find("配筋图信息符合规范,"), std::string::npos) << "20103 has no information";
    EXPECT_EQ(Stored(20103).fields.length, "77");
    EXPECT_EQ(bvfixture::StoredGraphText(20104), bvfixture::GraphText(20104));
    EXPECT_TRUE(dialog.View().GetDocument()->Items().empty()) << "20104 has no picture";
}

// A text the shape record refuses: "书写格式错误!", nothing stored, and
// "关闭并保存" keeps the dialog open.
TEST_F(VectorInfoDialogTest, ARefusedTextIsNotStored)
{
    CDialog_VectorInfo dialog;
    EXPECT_EQ(Run({"dlg:set 253 a#b", "dlg:focus 200", "dlg:key down", "dlg:key up", "dlg:set 253 a#b", "dlg:ok",
                   "dlg:cancel"},
                  dialog),
              IDCANCEL);
    EXPECT_NE(Log().find("书写格式错误!"), std::string::npos) << Log();
    EXPECT_EQ(bvfixture::StoredGraphText(20101), bvfixture::GraphText(20101));
}

// The import goes into the list (saved with it); the export writes the
// picture stored in the table, byte for byte.
TEST_F(VectorInfoDialogTest, ImportChangesTheSelectedGraphExportWritesTheStoredPicture)
{
    const std::string bar = bvfixture::ShapeFile("hooked-bar.ld");
    const std::string in = File("in.ld", "L 0 0 5 5\n"), in2 = File("in2.ld", "L 1 1 2 2\n"), out = File("out.ld");
    {
        CDialog_VectorInfo dialog;
        Run({"dlg:click 215", "file:" + in, "dlg:focus 200", "dlg:key down", "dlg:click 252", "file:" + out,
             "dlg:ok"},
            dialog);
    }
    EXPECT_EQ(Picture(20101), "L 0 0 5 5\n");
    std::ifstream back(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), bar);
    {
        // An import not yet saved is not what the export writes; a cancelled
        // file dialog writes nothing.
        CDialog_VectorInfo dialog;
        Run({"dlg:click 215", "file:" + in2, "dlg:click 252", "file:" + out, "dlg:click 252", "file:", "dlg:cancel"},
            dialog);
        std::ifstream again(out, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "L 0 0 5 5\n");
    }
    // A shape file that cannot be read: the file error, nothing stored.
    CDialog_VectorInfo dialog;
    Run({"dlg:click 215", "file:" + (qntest::MakeDir("files") / "missing.ld").string(), "dlg:ok"}, dialog);
    EXPECT_NE(Log().find("无法访问文件"), std::string::npos) << Log();
    EXPECT_EQ(Picture(20101), "L 0 0 5 5\n");
}

// Run mode 1: the graphics table, pictures only, nothing typed is stored,
// and "关闭并保存" saves the list to the table it was read from.
TEST_F(VectorInfoDialogTest, RunModeOneShowsPicturesOnlyAndSavesTheGraphicsTable)
{
    CQNUI_Context::Instance()->SetSoftRunMode(1);
    const std::string in = File("in.ld", "L 0 0 5 5\n");
    VectorInfoProbe dialog;
    Run({"dlg:set 203 5", "dlg:set 253 X", "dlg:click 215", "file:" + in, "dlg:ok"}, dialog);
    EXPECT_EQ(dialog.RowTable(), nullptr);
    EXPECT_EQ(Picture(20101, true), "L 0 0 5 5\n");
    EXPECT_EQ(Picture(20101), bvfixture::ShapeFile("stirrup.ld")) << "the vector graph table is not written";
    EXPECT_EQ(bvfixture::StoredGraphText(20101, true), bvfixture::GraphText(20101));
}

TEST_F(VectorInfoDialogTest, AnEmptyListLeavesEveryButtonButCloseIdle)
{
    std::unique_ptr<CSQLDataSet> none(CAccessSysData_VectorGraphTable().GetEmptyDataSet());
    ASSERT_EQ(CAccessSysData_VectorGraphTable().SaveDataSet(none.get()), 1);
    CDialog_VectorInfo dialog;
    EXPECT_EQ(Run({"dlg:click 210", "dlg:click 211", "dlg:click 212", "dlg:click 213", "dlg:click 215",
                   "dlg:click 252", "dlg:ok"},
                  dialog),
              IDOK);
    EXPECT_EQ(dialog.CurrentVectorIndex(), -1);
    EXPECT_EQ(Log().find("[file]"), std::string::npos) << "no file dialog";
}

// Without the layouts of the two lists (their interface data files gone)
// the lists have no columns; the dialog works all the same.
TEST_F(VectorInfoDialogTest, MissingLayoutsGiveEmptyGrids)
{
    for (const char* file : {"VactorGraphManager.xml", "VectorInfo.xml"})
        std::filesystem::remove(qntest::DataHome() / "界面数据" / file);
    CDialog_VectorInfo dialog;
    EXPECT_EQ(Run({"dlg:focus 200", "dlg:key down", "dlg:set 203 1500", "dlg:ok"}, dialog), IDOK);
    EXPECT_EQ(dialog.CurrentVectorIndex(), 20102);
    EXPECT_EQ(Stored(20102).fields.length, "1500");
}

}  // namespace
