// The sketch dialog ("CSFVECTORINFO"): the sketch table of the run mode in a
// list, the five text fields and the picture of the row shown; the edits of
// a row go into the list when another row is selected, and the close box
// saves the list (the row shown first). Enter and Escape save nothing.
#pragma once

#include "SharedPanels/CGridCtrl_ParmsValue.h"
#include "ShapePreview/CVectorView.h"
#include "Ui/AcUiDialog.h"

#include <memory>

class CSQLDataSet;
class NDataRecord;

class CDialog_CSFVectorInfo : public CAcUiDialog {
    DECLARE_DYNAMIC(CDialog_CSFVectorInfo)
public:
    enum {
        IDD = 202,
        IDC_VIEW = 201,
        IDC_VALUEID = 227,
        IDC_ADD = 228,
        IDC_DELETE = 229,
        IDC_LIST = 234,
        IDC_COMTYPE = 239,
        IDC_PARMNAME = 240,
        IDC_VIEWTEXT = 241,
        IDC_LIBCODE = 242,
        IDC_IMPORT = 243
    };
    explicit CDialog_CSFVectorInfo(CWnd* parent = nullptr);
    ~CDialog_CSFVectorInfo() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int ShowRecord(NDataRecord* record);
    int StoreRecord();
    CVectorViewParm& View() { return m_view; }

protected:
    void OnListChanged(NMHDR* hdr, LRESULT* result);
    void OnBnClickedAdd();
    void OnBnClickedDelete();
    void OnBnClickedImport();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

    CGridCtrl_ParmsValue m_list;
    CVectorViewParm m_view;
    std::unique_ptr<CSQLDataSet> m_table;
    NDataRecord* m_shown = nullptr;
    int m_runMode = 0;
};
