// The drawing-information editor on the diagram fixture project, run
// modally with the user's actions from the script queue.
#include "BendViewer/CDialog_SPVectorInfo.h"
#include "BendViewer/VectorText.h"

#include "DiagramProject.h"
#include "DialogFixture.h"
#include "TableCache/NDataModelDataSet.h"

#include <string>
#include <vector>

namespace {

// The dialog, noting after each button what the user sees: the group's
// caption, the id edit and the four row buttons ("+" enabled, "-" not: id,
// add, delete, previous, next), and the row edit "hzxx" and height.
class SPVectorInfoProbe : public CDialog_SPVectorInfo {
public:
    std::vector<std::string> states;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const BOOL done = CDialog_SPVectorInfo::OnCommand(wParam, lParam);
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) != BN_CLICKED || !(id == IDOK || (id >= IDC_ADDROW && id <= IDC_READ))) return done;
        std::string s, text;
        GetDlgItemText(IDC_GROUP, text);
        s = text + " ";
        for (int b : {IDC_ID, IDC_ADDROW, IDC_DELETEROW, IDC_PREVROW, IDC_NEXTROW})
            s += GetDlgItem(b)->IsWindowEnabled() ? "+" : "-";
        GetDlgItemText(IDC_GD, text);
        states.push_back(s + " " + text);
        return done;
    }
};

class SPVectorInfoDialogTest : public BendViewerDialogTest {
protected:
    void SetUp() override
    {
        BendViewerDialogTest::SetUp();
        bvfixture::WriteDiagramProject();
    }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }
};

TEST_F(SPVectorInfoDialogTest, ReadingMinusOneOnlyClearsAndDisablesTheId)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 217 5", "dlg:set 227 -1", "dlg:click 232", "dlg:set 227 20101", "dlg:ok", "dlg:set 227 20101",
         "dlg:cancel"},
        dialog);
    EXPECT_NE(Log().find("refused"), std::string::npos) << "227 is disabled after reading";
    // "保存" with -1 only enables the id again: then it takes a text.
    EXPECT_EQ(dialog.states, (std::vector<std::string>{"配筋图绘制信息 -++++ ", "配筋图绘制信息 +++++ "}));
    EXPECT_EQ(Log().find("以保存成功!"), std::string::npos);
}

// An id beyond the integer range names no graph: cut to 32 bits,
// 4294987397 would be 20101 and 4294967295 would be -1.
TEST_F(SPVectorInfoDialogTest, AnIdBeyondTheIntegerRangeNamesNoGraph)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 4294987397", "dlg:click 232", "dlg:set 217 1", "dlg:set 218 2", "dlg:set 219 3",
         "dlg:set 206 X", "dlg:set 207 Y", "dlg:ok", "dlg:set 227 4294967295", "dlg:click 232", "dlg:ok",
         "dlg:cancel"},
        dialog);
    ASSERT_EQ(dialog.states.size(), 4u);
    EXPECT_EQ(dialog.states[0], "配筋图绘制信息 -++-- ") << "nothing read: no rows";
    EXPECT_EQ(Log().find("以保存成功!"), std::string::npos) << Log();
    EXPECT_NE(Log().find("保存失败!"), std::string::npos) << Log();
    EXPECT_EQ(bvfixture::StoredGraphText(20101), bvfixture::GraphText(20101));
}

// The rows of graph 20101 stepped through with the "(n/N)" caption and the
// buttons of each place; stepping stores the row shown and never wraps.
TEST_F(SPVectorInfoDialogTest, RowsAreSteppedWithTheirCounterAndButtons)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 20101", "dlg:click 232", "dlg:click 230", "dlg:set 224 150", "dlg:click 231", "dlg:click 231",
         "dlg:click 230", "dlg:cancel"},
        dialog);
    // "上一行" on the first row and "下一行" on the last are disabled: refused.
    EXPECT_EQ(dialog.states, (std::vector<std::string>{
                                 "配筋图绘制信息(1/2) -++-+ 100",  // read: on the first of two rows
                                 "配筋图绘制信息(2/2) -+++- 200",  // the first row stored, on the last
                                 "配筋图绘制信息(1/2) -++-+ 150",  // back: the edit was stored
                             }));
    EXPECT_EQ(Log().find("dlg:click 230\n[dialog] Dialog: refused"), Log().find("dlg:click 230\n")) << Log();
}

// "保存" stores the information of the graph of the id and reports it; the
// fields are emptied and the id enabled again.
TEST_F(SPVectorInfoDialogTest, SaveStoresTheGraphsInformation)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 20101", "dlg:click 232", "dlg:set 217 450", "dlg:click 231", "dlg:set 221 JM",
         "dlg:set 226 2", "dlg:ok", "dlg:cancel"},
        dialog);
    EXPECT_NE(Log().find("以保存成功!"), std::string::npos) << Log();
    EXPECT_EQ(dialog.states.back(), "配筋图绘制信息 ++++- ") << "the id enabled, the caption without a counter";
    bendviewer::CVectorTextParse p;
    ASSERT_EQ(bendviewer::ParseEditorText(bvfixture::StoredGraphText(20101), p), 1);
    EXPECT_EQ(p.fields.length, "450");
    EXPECT_EQ(p.fields.width, "600");
    std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
    rows->LoadDataSetXMLBuf(p.rowsXml, 1);
    ASSERT_EQ(rows->GetRowCount(), 2);
    EXPECT_EQ(rows->GetAsString("dtbl", 2, 0, 0), "2");
    EXPECT_EQ(rows->GetAsString("gd", 1, 0, 0), "100");
}

// A graph that is not there cannot take the information: the failure is
// reported and the fields stay; a text the record refuses is reported too.
TEST_F(SPVectorInfoDialogTest, AFailedSaveIsReportedAndKeepsTheFields)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 777", "dlg:click 232", "dlg:set 217 1", "dlg:set 218 2", "dlg:set 219 3", "dlg:set 206 X",
         "dlg:set 207 Y", "dlg:ok", "dlg:click 228", "dlg:set 221 no-kind", "dlg:ok", "dlg:cancel"},
        dialog);
    EXPECT_NE(Log().find("保存失败!"), std::string::npos) << Log();
    EXPECT_NE(Log().find("书写格式错误!"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("以保存成功!"), std::string::npos) << Log();
}

// Deleting the last row while it is current makes the row before it
// current; no "严重错误" follows on the next step or save.
TEST_F(SPVectorInfoDialogTest, DeletingTheLastRowFallsBackToTheRowBefore)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 20101", "dlg:click 232", "dlg:click 231", "dlg:click 229", "mb:yes", "dlg:click 228",
         "dlg:set 221 JM", "dlg:set 222 1,0,0,0,0|1,B,0,0,0|1,B,H,0,0", "dlg:set 224 50", "dlg:set 225 1",
         "dlg:set 226 1", "dlg:click 229", "mb:no", "dlg:ok", "dlg:cancel"},
        dialog);
    EXPECT_EQ(Log().find("严重错误"), std::string::npos) << Log();
    ASSERT_GE(dialog.states.size(), 4u);
    EXPECT_EQ(dialog.states[2], "配筋图绘制信息(1/1) -++-- 100");
    EXPECT_EQ(dialog.states[3], "配筋图绘制信息(2/2) -+++- ") << "a new row appended";
    bendviewer::CVectorTextParse p;
    ASSERT_EQ(bendviewer::ParseEditorText(bvfixture::StoredGraphText(20101), p), 1);
    std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
    rows->LoadDataSetXMLBuf(p.rowsXml, 1);
    EXPECT_EQ(rows->GetRowCount(), 2);
}

// The special formula has no field in the editor: whatever it holds (the
// record takes everything after the rows' "#", so ";", ">", "$" too), "保存"
// writes it back with the edited sizes and rows.
TEST_F(SPVectorInfoDialogTest, TheFormulaIsKeptWhateverItHolds)
{
    for (const std::string formula : {"L*2", "L$2", "L>N*2", "L<N;D>N", "(L+D)>0$1"}) {
        SCOPED_TRACE(formula);
        // The fixture's text of 20102 ends in "#L*2".
        const std::string stored = bvfixture::GraphText(20102);
        const std::string text = stored.substr(0, stored.rfind('#') + 1) + formula;
        std::vector<unsigned char> info;
        ASSERT_EQ(bendviewer::VectorTextToInfo(text, info), 1);
        ASSERT_EQ(
            CAccessSysData_VectorGraphTable().SetVectorInfo_VectorID(20102, info.data(), static_cast<int>(info.size())),
            1);
        qnui::CommandLine::Instance().Clear();
        SPVectorInfoProbe dialog;
        Run({"dlg:set 227 20102", "dlg:click 232", "dlg:set 217 3500", "dlg:set 224 70", "dlg:ok", "dlg:cancel"},
            dialog);
        EXPECT_NE(Log().find("以保存成功!"), std::string::npos) << Log();
        bendviewer::CVectorTextParse p;
        ASSERT_EQ(bendviewer::ParseGraphText(bvfixture::StoredGraphText(20102), p), 1);
        EXPECT_EQ(p.formula, formula);
        EXPECT_EQ(p.fields.length, "3500");
        std::unique_ptr<NDataModelDataSet> rows(bendviewer::NewRowTable());
        ASSERT_EQ(rows->LoadDataSetXMLBuf(p.rowsXml, 1), 1);
        ASSERT_EQ(rows->GetRowCount(), 1);
        EXPECT_EQ(rows->GetAsString("gd", 1, 0, 0), "70");
    }
}

// After a failed save the id can be changed: the graph then written keeps
// its own formula, not the one of the graph read.
TEST_F(SPVectorInfoDialogTest, AGraphSavedUnderAnotherIdKeepsItsOwnFormula)
{
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 20102", "dlg:click 232", "dlg:set 217 1;2", "dlg:ok", "dlg:set 217 450", "dlg:set 227 20101",
         "dlg:ok", "dlg:cancel"},
        dialog);
    EXPECT_NE(Log().find("书写格式错误!"), std::string::npos) << Log();
    EXPECT_NE(Log().find("以保存成功!"), std::string::npos) << Log();
    bendviewer::CVectorTextParse p;
    ASSERT_EQ(bendviewer::ParseGraphText(bvfixture::StoredGraphText(20101), p), 1);
    EXPECT_EQ(p.fields.length, "450");
    EXPECT_EQ(p.fields.nameX, "L") << "the fields of 20102";
    EXPECT_EQ(p.formula, "") << "20101 has none";
    EXPECT_EQ(bvfixture::StoredGraphText(20102), bvfixture::GraphText(20102)) << "20102 unchanged";
}

// An empty width is not read apart by the editor's splitter: the text is
// reported as malformed and "保存" does not overwrite it with the fields.
TEST_F(SPVectorInfoDialogTest, InformationTheEditorCannotReadIsNotOverwritten)
{
    const std::string text = "400;;0;B;H;;$";
    std::vector<unsigned char> info;
    ASSERT_EQ(bendviewer::VectorTextToInfo(text, info), 1);
    ASSERT_EQ(CAccessSysData_VectorGraphTable().SetVectorInfo_VectorID(20101, info.data(), static_cast<int>(info.size())),
              1);
    SPVectorInfoProbe dialog;
    Run({"dlg:set 227 20101", "dlg:click 232", "dlg:ok", "dlg:cancel"}, dialog);
    EXPECT_NE(Log().find("配筋图信息符合规范,400;;0;B;H;;"), std::string::npos) << Log();
    EXPECT_NE(Log().find("保存失败!"), std::string::npos) << Log();
    EXPECT_EQ(bvfixture::StoredGraphText(20101), text);
}

}  // namespace
