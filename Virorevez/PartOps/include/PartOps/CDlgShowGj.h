#pragma once
// The modeless batch-result dialog: how many components a command handled
// and the failed ones grouped by component, with stepping through the
// drawing objects of a group (zooming to each).

#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Ui/AcUiDialog.h"
#include "Ui/ListCtrl.h"

class CGjOp;

class CDlgShowGj : public CAcUiDialog {
    DECLARE_DYNAMIC(CDlgShowGj)
public:
    enum { IDD = 1001, IDC_COUNT = 1001, IDC_PREV = 1002, IDC_NEXT = 1003, IDC_CLOSE = 1005,
           IDC_LIST = 1006, IDC_GROUP = 1007, IDC_POS = 1008 };

    explicit CDlgShowGj(CWnd* parent = nullptr);
    ~CDlgShowGj() override;

    // 0 for an empty operation list; else keeps the lists and refreshes.
    int SetResultData(const AcDbObjectIdArray& succeeded, const AcDbObjectIdArray& failed,
                      const std::vector<CGjOp*>& ops);

    // Creates the window from this library's template (its resources made
    // current for the time).
    BOOL CreateFromPartOps(CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // One failed object.
    struct Record {
        AcDbObjectId id;
        int comId = -1, comType = -1;
        std::string name, typeName;
    };

    CListCtrl m_list;
    UINT m_nCount = 0;
    std::string m_strPos;
    int m_nPos = -1;
    std::vector<std::vector<Record>> m_groups;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void Refresh();
    void OnNext();
    void OnPrev();
    void OnClose();
    void OnListClick(NMHDR* hdr, LRESULT* result);
    LRESULT OnKeepFocue(WPARAM, LPARAM);
    int SelectedGroup() const;
    void ShowPos(int group);
    void ZoomTo(int group);

    std::vector<CGjOp*> m_ops;
    AcDbObjectIdArray m_succeeded, m_failed;
    int m_bMouseIn = 1;

    DECLARE_MESSAGE_MAP()
};

// Shows (1) or hides the dialog, creating it first when needed.
int CreateShowGjDlg(int show);
// 0 when there is no dialog.
int ShowShowGjDlg(int show);
// The dialog (created and shown when needed), or null.
CDlgShowGj* GetShowGjDlg();
int DestroyShowGjDlg();
