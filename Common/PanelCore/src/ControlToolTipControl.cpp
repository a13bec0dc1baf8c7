/*
 * Gives a control a tooltip that is created on first use: the first text registers the control's
 * client area as the one tool, and later calls just replace the text and switch the tip on or off.
 */
#include "PanelCore/ControlToolTipControl.h"

namespace {
constexpr UINT_PTR kToolId = 1;
constexpr int kMaxTipWidth = 120;
}  // namespace

void CControlToolTipControl::InitToolTip()
{
    if (m_toolTip.GetSafeHwnd()) return;
    m_toolTip.Create(GetControlWnd(), 0);
    m_toolTip.Activate(FALSE);
    m_toolTip.SetMaxTipWidth(kMaxTipWidth);
}

void CControlToolTipControl::SetTooltipText(LPCWSTR text, int activate)
{
    // A null text leaves the current tip and its activation untouched.
    if (!text) return;
    InitToolTip();
    CWnd* control = GetControlWnd();
    if (!m_toolTip.GetSafeHwnd() || !control) return;
    if (m_toolTip.GetToolCount() == 0) {
        CRect client;
        control->GetClientRect(&client);
        m_toolTip.AddTool(control, text, &client, kToolId);
    }
    m_toolTip.UpdateTipText(text, control, kToolId);
    m_toolTip.Activate(activate);
}
