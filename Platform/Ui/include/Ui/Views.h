// Views, as far as the suite's windows need them: CView draws with OnDraw,
// CScrollView keeps a total size and shows scroll bars (WS_HSCROLL /
// WS_VSCROLL, which take their width from the client area) when the total
// size exceeds the client area, and CFormView is a view made from a dialog
// template whose controls exchange data like a dialog's.
//
// A CFormView is no CDialog (IsKindOf(RUNTIME_CLASS(CDialog)) is false).
#pragma once

#include "Ui/Dc.h"
#include "Ui/DialogTemplate.h"
#include "Ui/Wnd.h"

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnInitialUpdate();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView() = default;
    static const SIZE sizeDefault;
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault,
                        const SIZE& line = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    CPoint GetScrollPosition() const { return CPoint(0, 0); }
    int GetMapMode() const { return m_nMapMode; }
    void OnDraw(CDC*) override {}

protected:
    // Shows or hides the scroll bars for the total size and the window size.
    void UpdateBars();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;
};

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);

    // Creates the view as a child of parent from the template (found along
    // the resource chain); rect places it, and the template's size becomes
    // the total size.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, CCreateContext* context = nullptr) override;
    BOOL CreateIndirect(const qnui::DialogTemplate& dialogTemplate, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    LPCTSTR m_lpszTemplateName;
    UINT m_nIDHelp;
};
