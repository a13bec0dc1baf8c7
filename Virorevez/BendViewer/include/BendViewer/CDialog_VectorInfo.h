// The vector graph dialog ("VECTORINFO"): the vector graphs of the run mode's
// table in a list; for the graph selected, its picture, its size fields,
// names, side information, special formula and drawing-information rows.
// What is typed for a graph goes into the list (its VectorInfo) when another
// graph is selected or the dialog is closed with "关闭并保存", which saves
// the list to the table it was read from. Escape and the close box save
// nothing.
#pragma once

#include "SharedPanels/CGridCtrl_ParmsValue.h"
#include "SharedPanels/CVectorViewParm_Parms.h"
#include "Ui/AcUiDialog.h"

#include <memory>

class CSQLDataSet;
class NDataModelDataSet;

class CDialog_VectorInfo : public CAcUiDialog {
    DECLARE_DYNAMIC(CDialog_VectorInfo)
public:
    enum {
        IDD = 200,
        IDC_GRAPHS = 200,
        IDC_VIEW = 201,
        IDC_LENGTH = 203,
        IDC_WIDTH = 204,
        IDC_HEIGHT = 205,
        IDC_NAMEX = 206,
        IDC_NAMEY = 207,
        IDC_ROWS = 209,
        IDC_ADDROW = 210,
        IDC_DELETEROW = 211,
        IDC_ROWUP = 212,
        IDC_ROWDOWN = 213,
        IDC_IMPORT = 215,
        IDC_SIDE = 216,
        IDC_EXPORT = 252,
        IDC_FORMULA = 253
    };
    explicit CDialog_VectorInfo(CWnd* parent = nullptr);
    ~CDialog_VectorInfo() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int SelectGraph(int vectorIndex);
    static int FindGraphRow(NDataModelDataSet* set, int vectorIndex, int& row);
    int StoreGraphInfo(int vectorIndex);
    int ShowGraph(int vectorIndex);

    int CurrentVectorIndex() const { return m_nCurrentIndex; }
    CVectorViewParm_Parms& View() { return m_view; }
    NDataModelDataSet* RowTable() { return m_rows.get(); }

protected:
    void OnGraphListChanged(NMHDR* hdr, LRESULT* result);
    void OnInfoListChanged(NMHDR* hdr, LRESULT* result);
    void OnBnClickedAddRow();
    void OnBnClickedDeleteRow();
    void OnBnClickedRowUp();
    void OnBnClickedRowDown();
    void OnBnClickedImportGraph();
    void OnBnClickedExportGraph();
    DECLARE_MESSAGE_MAP()

    // The row table bound to list 209 again after a change.
    void BindRows();
    // Swaps the ids of data-set rows `row` and `row` + 1, sorts by id and
    // focuses grid row `focus` at the current column.
    void SwapRows(int row, int focus);

    CGridCtrl_ParmsValue m_graphs;
    CGridCtrl_ParmsValue m_rowList;
    CVectorViewParm_Parms m_view;
    std::unique_ptr<CSQLDataSet> m_table;
    std::unique_ptr<NDataModelDataSet> m_rows;
    int m_nCurrentIndex = -1;
    int m_runMode = 0;
    // True while the edits hold the whole stored information of the graph
    // shown: only then does leaving it store them (a graph shown without its
    // picture or with a malformed text keeps its stored information).
    bool m_bInfoShown = false;
    // The last StoreGraphInfo showed "书写格式错误!".
    bool m_bRefused = false;
};
