// Window classes laid out by CLayoutMgr:
//
//  - CDialogMgr: a resizable dialog with an optional size grip in its
//    bottom-right corner. With a name, its position and size are restored
//    from the application profile (section = the name) when it opens and
//    saved there when its window is destroyed; dialogs of the same name
//    share one placement.
//  - CDialogBarMgr: a dockable dialog bar whose size follows its pane tree;
//    Initialize, called once before the first size calculation, is where a
//    derived bar builds the tree.
//  - CFormViewMgr: a form view that never scrolls and lays its controls out
//    on every resize.
//
// A derived class builds its pane tree (m_pRootPane) once its controls
// exist (after the base OnInitDialog, in Initialize, in OnInitialUpdate)
// and then calls UpdateLayout. The tree is deleted with the window.
#pragma once

#include "PanelCore/Dialog_Common.h"
#include "PanelCore/LayoutMgr.h"
#include "Ui/ControlBar.h"
#include "Ui/Controls.h"
#include "Ui/GdiObjects.h"
#include "Ui/Views.h"

class CDialogMgr : public CDialog_Common, public CLayoutMgr {
    DECLARE_DYNAMIC(CDialogMgr)
public:
    // name: the profile section of the placement; null or empty for none.
    CDialogMgr(UINT templateId, CWnd* parent = nullptr, LPCWSTR name = nullptr, bool gripper = true);
    ~CDialogMgr() override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    // The client rectangle, less the grip's band at the bottom.
    CRect GetRect() override;

    CStatic m_wndGrip;
    CBitmap m_bmpGrip;
    bool m_bGripper;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    // Puts the grip into the client area's bottom-right corner, behind the
    // other controls.
    void AnchorGrip();

    DECLARE_MESSAGE_MAP()
};

class CDialogBarMgr : public CDialogBar, public CLayoutMgr {
public:
    CDialogBarMgr();
    ~CDialogBarMgr() override;

    // Once, by the first CalcDynamicLayout, before the size is calculated.
    virtual int Initialize();
    // The bar's size held within the tree's limits (the minimum wins).
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    // The client rectangle, 4 pixels smaller on every side while floating.
    CRect GetRect() override;

    bool m_bInitialized = false;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

class CFormViewMgr : public CFormView, public CLayoutMgr {
    DECLARE_DYNAMIC(CFormViewMgr)
public:
    explicit CFormViewMgr(UINT templateId, LPCWSTR name = nullptr);
    ~CFormViewMgr() override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);

    DECLARE_MESSAGE_MAP()
};
