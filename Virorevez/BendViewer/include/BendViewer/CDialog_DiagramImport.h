// The rebar graph dialog (CDialog_GJVectorInfo, "GJVECTORINFO") and the
// steel diagram import dialog (CDialog_SteelVectorInfo, "SteelDiagram"): a
// list of the table's rows, the diagram of the selected row's id in the
// preview, and the import of a shape file as the diagram of that id, which
// is written to the table at once.
#pragma once

#include "SharedPanels/CGridCtrl_ParmsValue.h"
#include "SharedPanels/CVectorViewParm_Parms.h"
#include "Ui/AcUiDialog.h"

#include <memory>
#include <vector>

class CSQLDataSet;

// What both dialogs hold: the list, the preview, the table and the id of
// the selected row (-1 until a row is selected).
class CDialog_DiagramList : public CAcUiDialog {
public:
    using CAcUiDialog::CAcUiDialog;
    ~CDialog_DiagramList() override;
    int CurrentId() const { return m_nCurrentId; }
    CVectorViewParm_Parms& View() { return m_view; }

protected:
    CGridCtrl_ParmsValue m_list;
    CVectorViewParm_Parms m_view;
    std::unique_ptr<CSQLDataSet> m_table;
    int m_nCurrentId = -1;
};

class CDialog_GJVectorInfo : public CDialog_DiagramList {
    DECLARE_DYNAMIC(CDialog_GJVectorInfo)
public:
    enum { IDD = 203, IDC_LIST = 200, IDC_VIEW = 201, IDC_IMPORT = 215 };
    explicit CDialog_GJVectorInfo(CWnd* parent = nullptr);
    ~CDialog_GJVectorInfo() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int SetCurrentGraph(int id);
    void ShowGraph(int id);

protected:
    void OnListChanged(NMHDR* hdr, LRESULT* result);
    void OnBnClickedImport();
    DECLARE_MESSAGE_MAP()
};

class CDialog_SteelVectorInfo : public CDialog_DiagramList {
    DECLARE_DYNAMIC(CDialog_SteelVectorInfo)
public:
    enum { IDD = 204, IDC_LIST = 200, IDC_VIEW = 201, IDC_IMPORT = 215, IDC_ADD = 228, IDC_DELETE = 229 };
    explicit CDialog_SteelVectorInfo(CWnd* parent = nullptr);
    ~CDialog_SteelVectorInfo() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void ShowDiagram();

protected:
    void OnListChanged(NMHDR* hdr, LRESULT* result);
    void OnBnClickedImport();
    void OnBnClickedAdd();
    void OnBnClickedDelete();
    DECLARE_MESSAGE_MAP()
};
