// The two simple text dialogs. Their templates are this library's, so the
// library is the current resource module while they are shown.
#include "PanelCore/Dialog_SimpleText.h"
#include "PanelCore/Dialog_TextMsg.h"
#include "PanelCore/UIFunction.h"

namespace UIFunction {

int GetSimMsgDlg(std::string text, std::string caption, int enableEdit)
{
    QNMfc_ResourceOverride scope(PanelCore::ModuleHandle());
    CDialog_TextMsg dialog(nullptr);
    dialog.SetInfo(caption, text, enableEdit);
    dialog.DoModal();
    return 1;
}

int GetSimTextDlg(std::string& text, std::string caption)
{
    QNMfc_ResourceOverride scope(PanelCore::ModuleHandle());
    CDialog_SimpleText dialog(nullptr);
    dialog.SetInfo(caption, text);
    if (dialog.DoModal() != IDOK) return 0;
    text = dialog.GetText();
    return 1;
}

}  // namespace UIFunction
