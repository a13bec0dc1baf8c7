// The sketch dialog, run modally with the user's actions from the script
// queue.
#include "BendViewer/CDialog_CSFVectorInfo.h"
#include "BendViewer/DiagramRows.h"

#include "DialogFixture.h"
#include "TableCache/NDataModelDataSet.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using F = CSysCsfvectordiagramTable::CFieldInfo;

class SketchDialogTest : public BendViewerDialogTest {
protected:
    // Sketches with these ids in this order of rows, "v<id>" as display name.
    template <class Access>
    static void Sketches(const std::vector<int>& ids)
    {
        Access access;
        std::unique_ptr<CSQLDataSet> set(access.GetDataSet());
        for (int id : ids) {
            const int r = set->InsertRow(0);
            set->SetAsInteger(F::id, r, id);
            set->SetAsString(F::viewtext_Idx, r, "v" + std::to_string(id));
        }
        ASSERT_EQ(access.SaveDataSet(set.get()), 1);
    }
    template <class Access = CAccessSysData_CsfvectordiagramTable>
    static std::vector<std::string> Stored()
    {
        std::unique_ptr<CSQLDataSet> set(Access().GetDataSet());
        std::vector<std::string> out;
        for (int r = 1; r <= set->GetRowCount(); ++r)
            out.push_back(std::to_string(set->GetAsInteger(F::id, r, 0, 0)) + ":" +
                          set->GetAsString(F::viewtext_Idx, r, 0, 0));
        return out;
    }
    static void Run(const std::vector<std::string>& actions)
    {
        CDialog_CSFVectorInfo dialog;
        BendViewerDialogTest::Run(actions, dialog);
    }
};

// The close box stores what was typed for the row shown, then saves.
TEST_F(SketchDialogTest, CloseBoxSavesTheShownRowsEditsToo)
{
    Sketches<CAccessSysData_CsfvectordiagramTable>({1, 2});
    Run({"dlg:focus 234", "dlg:key down", "dlg:set 241 宽度B", "dlg:close"});
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1:v1", "2:宽度B"}));
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("[dialog] Csfvectordiagram"), std::string::npos)
        << "the caption is the table name";
}

// A sketch dialog whose table is gone from the database once it was read.
class CDialog_SketchTableDropped : public CDialog_CSFVectorInfo {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDialog_CSFVectorInfo::OnInitDialog();
        CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("DROP TABLE \"Csfvectordiagram\"");
        return result;
    }
};

// A save that fails is told, and the close box leaves the dialog open.
TEST_F(SketchDialogTest, AFailedSaveIsReported)
{
    Sketches<CAccessSysData_CsfvectordiagramTable>({1});
    CDialog_SketchTableDropped dialog;
    BendViewerDialogTest::Run({"dlg:close"}, dialog);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("保存失败!"), std::string::npos);
}

// Without a sketch table the close box still closes the dialog.
TEST_F(SketchDialogTest, TheCloseBoxClosesWithoutATable)
{
    ASSERT_TRUE(CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("DROP TABLE \"Csfvectordiagram\""));
    CDialog_CSFVectorInfo dialog;
    EXPECT_NE(BendViewerDialogTest::Run({"dlg:close", "dlg:ok"}, dialog), IDOK);
    EXPECT_EQ(qnui::ScriptInput::Instance().Peek(), std::optional<std::string>("dlg:ok")) << "closed at once";
    qnui::ScriptInput::Instance().Clear();
}

TEST_F(SketchDialogTest, EnterAndEscapeDiscardEveryChange)
{
    Sketches<CAccessSysData_CsfvectordiagramTable>({1, 2});
    Run({"dlg:focus 234", "dlg:key down", "dlg:set 241 x", "dlg:key up", "dlg:click 228", "dlg:key esc"});
    EXPECT_EQ(Stored(), (std::vector<std::string>{"1:v1", "2:v2"}));
}

TEST_F(SketchDialogTest, NewRowsAreAddedWithTheNextIds)
{
    Sketches<CAccessSysData_CsfvectordiagramTable>({9, 5});
    Run({"dlg:click 228", "dlg:click 228", "dlg:close"});
    EXPECT_EQ(Stored(), (std::vector<std::string>{"5:v5", "9:v9", "10:", "11:"}));
}

// A new id is the largest + 1, not the last row's + 1 (last 5, largest 9).
TEST(NextRowIdTest, TheLargestIdWhateverTheRowOrder)
{
    NDataModelDataSet set;
    set.AddField("id", NFT_Integer);
    EXPECT_EQ(bendviewer::NextRowId(set, "id"), 1);
    for (int id : {9, 5}) set.SetAsInteger("id", set.InsertRow(0), id);
    EXPECT_EQ(bendviewer::NextRowId(set, "id"), 10);
}

TEST_F(SketchDialogTest, AnEmptyTableGivesIdOneAndTheRunModeChoosesTheTable)
{
    CQNUI_Context::Instance()->SetSoftRunMode(1);
    Run({"dlg:click 228", "dlg:close"});
    EXPECT_EQ(Stored<CAccessSysData_Csfvectordiagram_GjTable>(), (std::vector<std::string>{"1:"}));
    EXPECT_TRUE(Stored().empty());
}

// The list's in-place editing is on until the first row change; then the
// fields are edited in the five edits only.
// A row without a picture shows none, not the picture of the row before.
TEST_F(SketchDialogTest, ARowWithoutAPictureShowsNone)
{
    Sketches<CAccessSysData_CsfvectordiagramTable>({1, 2});
    {
        CAccessSysData_CsfvectordiagramTable access;
        std::unique_ptr<CSQLDataSet> set(access.GetDataSet());
        set->SetBlob(F::VectorGraph_Idx, 1, "L 0 0 1 1\n", 10);
        ASSERT_EQ(access.SaveDataSet(set.get()), 1);
    }
    CDialog_CSFVectorInfo first, second;
    BendViewerDialogTest::Run({"dlg:focus 234", "dlg:key down", "dlg:key up", "dlg:cancel"}, first);
    EXPECT_EQ(first.View().GetDocument()->Items().size(), 1u);
    BendViewerDialogTest::Run({"dlg:focus 234", "dlg:key down", "dlg:key up", "dlg:key down", "dlg:cancel"}, second);
    EXPECT_TRUE(second.View().GetDocument()->Items().empty());
}

TEST_F(SketchDialogTest, TheFirstRowChangeTurnsInPlaceEditingOff)
{
    struct Probe : CDialog_CSFVectorInfo {
        BOOL AllowEdit() const { return m_list.GetAllowEdit(); }
    };
    Sketches<CAccessSysData_CsfvectordiagramTable>({1, 2});
    Probe untouched;
    BendViewerDialogTest::Run({"dlg:cancel"}, untouched);
    EXPECT_TRUE(untouched.AllowEdit());
    Probe changed;
    BendViewerDialogTest::Run({"dlg:focus 234", "dlg:key down", "dlg:cancel"}, changed);
    EXPECT_FALSE(changed.AllowEdit());
}

}  // namespace
