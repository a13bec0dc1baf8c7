// Control bars: CDialogBar, a bar made from a dialog template that docks to
// a side of its frame or floats.
//
// Docking is not modelled beyond what the suite reads: a bar is docked
// until SetFloating(true) (our own call) makes it float; CalcFixedLayout
// answers the template's size (stretched to the parent's client width or
// height when asked), CalcDynamicLayout the fixed layout for its mode.
#pragma once

#include "Ui/DialogTemplate.h"
#include "Ui/Wnd.h"

#define CBRS_FLOATING 0x0001
#define CBRS_SIZE_FIXED 0x0002
#define CBRS_SIZE_DYNAMIC 0x0004
#define CBRS_HIDE_INPLACE 0x0008
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020
#define CBRS_FLOAT_MULTI 0x0040
#define CBRS_BORDER_3D 0x0080
#define CBRS_BORDER_LEFT 0x0100
#define CBRS_BORDER_TOP 0x0200
#define CBRS_BORDER_RIGHT 0x0400
#define CBRS_BORDER_BOTTOM 0x0800
#define CBRS_ALIGN_LEFT 0x1000
#define CBRS_ALIGN_TOP 0x2000
#define CBRS_ALIGN_RIGHT 0x4000
#define CBRS_ALIGN_BOTTOM 0x8000
#define CBRS_ALIGN_ANY 0xF000
#define CBRS_NOALIGN 0x0000
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#define LM_STRETCH 0x0001
#define LM_HORZ 0x0002
#define LM_MRUWIDTH 0x0004
#define LM_HORZDOCK 0x0008
#define LM_VERTDOCK 0x0010
#define LM_LENGTHY 0x0020
#define LM_COMMIT 0x0040

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    BOOL IsFloating() const { return m_floating; }
    void SetFloating(bool floating) { m_floating = floating; }
    void EnableDocking(DWORD style) { m_dwDockStyle = style; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CSize m_sizeDefault;

private:
    bool m_floating = false;
};

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar() = default;
    // A child of parent made from the template; style holds the CBRS_ bits.
    virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    BOOL CreateIndirect(CWnd* parent, const qnui::DialogTemplate& dialogTemplate, UINT style, UINT id);
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
};
