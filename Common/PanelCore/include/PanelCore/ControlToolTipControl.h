// CControlToolTipControl: a tooltip for a control class, mixed in beside
// the control's window class.
//
//   class CColorButton : public CButton, public CControlToolTipControl {
//       CWnd* GetControlWnd() override { return this; }
//   };
//   button.SetTooltipText("设置颜色", TRUE);
//
// The tooltip window is made by the first SetTooltipText with a text; it has
// one tool (id 1) covering the control's client area, whose text later calls
// replace. Tips wider than 120 pixels wrap.
#pragma once

#include "Ui/Controls.h"

class CControlToolTipControl {
public:
    CControlToolTipControl() = default;
    virtual ~CControlToolTipControl() = default;
    CControlToolTipControl(const CControlToolTipControl&) = delete;
    CControlToolTipControl& operator=(const CControlToolTipControl&) = delete;

    // The control window the tips belong to.
    virtual CWnd* GetControlWnd() = 0;

    // Sets the tip's text and activates (activate non-zero) or deactivates
    // it; a null text does nothing.
    void SetTooltipText(LPCWSTR text, int activate = TRUE);

protected:
    // Makes the tooltip window once.
    void InitToolTip();

    CToolTipCtrl m_toolTip;
};
