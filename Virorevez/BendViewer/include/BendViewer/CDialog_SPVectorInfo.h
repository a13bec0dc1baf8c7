// The drawing-information editor ("SPVECTORINFO"): the shape description
// text of the vector graph whose shape number (VectorIndex) is typed as the
// id, field by field, its drawing-information rows one at a time. "读取"
// reads the graph's stored information (the run mode's vector graph table)
// into the fields; "保存" composes the text again and stores it as that
// graph's information. The dialog stays open.
#pragma once

#include "Ui/AcUiDialog.h"

#include <memory>
#include <string>

class NDataModelDataSet;

class CDialog_SPVectorInfo : public CAcUiDialog {
    DECLARE_DYNAMIC(CDialog_SPVectorInfo)
public:
    enum {
        IDD = 201,
        IDC_NAMEX = 206,
        IDC_NAMEY = 207,
        IDC_SIDE = 216,
        IDC_LENGTH = 217,
        IDC_WIDTH = 218,
        IDC_HEIGHT = 219,
        IDC_HZXX = 221,
        IDC_QDM = 222,
        IDC_ZZM = 223,
        IDC_GD = 224,
        IDC_TGX = 225,
        IDC_DTBL = 226,
        IDC_ID = 227,
        IDC_ADDROW = 228,
        IDC_DELETEROW = 229,
        IDC_PREVROW = 230,
        IDC_NEXTROW = 231,
        IDC_READ = 232,
        IDC_GROUP = 233
    };
    explicit CDialog_SPVectorInfo(CWnd* parent = nullptr);
    ~CDialog_SPVectorInfo() override;

    void OnOK() override;
    int ShowCurrentRow();
    int StoreCurrentRow();
    void UpdateRowButtons();

    int CurrentRow() const { return m_nCurrentRow; }
    NDataModelDataSet* RowTable() { return m_rows.get(); }

protected:
    void OnBnClickedRead();
    void OnBnClickedAddRow();
    void OnBnClickedDeleteRow();
    void OnBnClickedPrevRow();
    void OnBnClickedNextRow();
    DECLARE_MESSAGE_MAP()

    // The id typed in 227 (-1 for none; a text that is no number is 0).
    int TypedId() const;
    // The current row 0, the twelve edits emptied, no rows.
    void ClearFields();

    std::unique_ptr<NDataModelDataSet> m_rows;
    int m_nCurrentRow = 0;
    // The id whose stored information the last "读取" could not read (-1
    // for none): "保存" does not overwrite it.
    int m_nUnreadId = -1;
};
