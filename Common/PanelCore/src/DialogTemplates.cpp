// The dialog templates of the shared UI library, registered with its module
// (callers make this module the current resource module while they show
// one; see UIFunction::QNMfc_ResourceOverride).
#include "PanelCore/PanelCoreResource.h"
#include "Ui/DialogTemplate.h"
#include "Ui/Resources.h"

namespace {

// Shared by the three templates: a modal frame with a caption and close box, but no sizing border.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Template of CDialog_SimpleText, in dialog units: margins of 7 and an edit of 173 fill the width
// of 187. The caption is replaced with the caller's title in OnInitDialog.
qnui::DialogTemplate SimpleTextTemplate()
{
    using namespace qnui;
    DialogTemplate t{IDD_DIALOG_SIMPLETEXT, "Dialog", kDialogStyle, 0, 0, 187, 44};
    t.Add(DefPushButton("确定", IDOK, 37, 23, 50, 14))
        .Add(PushButton("取消", IDCANCEL, 95, 23, 50, 14))
        .Add(EditText(IDC_EDIT_SIMPLETEXT, 7, 7, 173, 12, ES_AUTOHSCROLL));
    return t;
}

// Template of CDialog_TextMsg. The edit starts disabled, and OnInitDialog enables it when the
// caller asked for that. OK is the only button.
qnui::DialogTemplate TextMsgTemplate()
{
    using namespace qnui;
    DialogTemplate t{IDD_DIALOG_TEXTMSG, "Dialog", kDialogStyle, 0, 0, 187, 52};
    t.Add(DefPushButton("确定", IDOK, 66, 27, 50, 14))
        .Add(EditText(IDC_EDIT_TEXTMSG, 7, 7, 173, 14, ES_AUTOHSCROLL | WS_DISABLED));
    return t;
}

// The folder path is disabled and so only displays, while the file name can be typed. The combo
// box height of 176 includes its drop-down list, and CBS_SORT orders the file types
// alphabetically, whatever order they are added in.
qnui::DialogTemplate FileBrowseTemplate()
{
    using namespace qnui;
    DialogTemplate t{IDD_DIALOG_FILEBROWSE, "Dialog", kDialogStyle, 0, 0, 294, 143};
    t.Add(DefPushButton("确定", IDOK, 237, 105, 50, 14))
        .Add(PushButton("取消", IDCANCEL, 237, 122, 50, 14))
        .Add(LText("文件夹位置：", static_cast<UINT>(IDC_STATIC), 7, 9, 48, 8))
        .Add(EditText(IDC_EDIT_FOLDERPATH, 57, 7, 176, 13, ES_AUTOHSCROLL | WS_DISABLED))
        .Add(ListView(IDC_LIST_FILEBROWSE, 7, 24, 280, 78,
                      LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP))
        .Add(LText("文件名：", static_cast<UINT>(IDC_STATIC), 7, 107, 48, 8))
        .Add(EditText(IDC_EDIT_FILENAME, 57, 106, 176, 12, ES_AUTOHSCROLL))
        .Add(LText("文件类型：", static_cast<UINT>(IDC_STATIC), 7, 125, 48, 8))
        .Add(ComboBox(IDC_COMBO_FILETYPE, 57, 123, 176, 176, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
    return t;
}

// Constructed during static initialisation, so the templates need no explicit registration call. A
// new template has to be added to this lambda as well.
qnui::ResourceRegistration g_dialogTemplates([](qnui::ResourceSet& r) {
    r.Dialog(SimpleTextTemplate());
    r.Dialog(TextMsgTemplate());
    r.Dialog(FileBrowseTemplate());
});

}  // namespace
