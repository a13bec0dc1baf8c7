// Resource ids of the shared UI library's dialog templates.
#pragma once

#define IDD_DIALOG_SIMPLETEXT 5001
#define IDC_EDIT_SIMPLETEXT 5003
#define IDD_DIALOG_TEXTMSG 233
#define IDC_EDIT_TEXTMSG 340
// A file chooser template for other modules (no class of this library opens it).
#define IDD_DIALOG_FILEBROWSE 3451
#define IDC_LIST_FILEBROWSE 3447
#define IDC_COMBO_FILETYPE 3448
#define IDC_EDIT_FOLDERPATH 3449
#define IDC_EDIT_FILENAME 3450
