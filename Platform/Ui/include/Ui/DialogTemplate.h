// Dialog templates as data: the caption, styles, size and font of a dialog
// and its controls with their classes, ids, texts, styles and rectangles in
// dialog units (see MapDialogRect in WinApi.h).
//
// The helpers mirror the resource script's statements and give the same
// default styles (every control also gets WS_CHILD | WS_VISIBLE):
//
//   qnui::DialogTemplate t{5001, "Dialog", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
//                          0, 0, 187, 44};
//   t.Add(qnui::DefPushButton("确定", IDOK, 37, 23, 50, 14))
//    .Add(qnui::PushButton("取消", IDCANCEL, 95, 23, 50, 14))
//    .Add(qnui::EditText(5003, 7, 7, 173, 12, ES_AUTOHSCROLL));
//
// A template's size is its client area; x and y place a popup relative to
// its owner's client area (the screen without owner) unless DS_CENTER
// centres it. Templates are registered with a module's resources
// (Resources.h) or given to CDialog::CreateIndirect / InitModalIndirect.
#pragma once

#include <string>
#include <vector>

#include "Ui/CommCtrl.h"

namespace qnui {

struct DialogItemTemplate {
    std::string className;  // "Button", "Edit", ... or a registered class
    std::string text;
    UINT id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;                   // the full style, WS_CHILD included
    DWORD exStyle = 0;
};

struct DialogTemplate {
    DialogTemplate() = default;
    DialogTemplate(UINT id_, std::string caption_, DWORD style_, int x_, int y_, int cx_, int cy_)
        : id(id_), caption(std::move(caption_)), style(style_), x(x_), y(y_), cx(cx_), cy(cy_)
    {
    }

    UINT id = 0;
    std::string caption;
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units; cx, cy: the client area
    DWORD exStyle = 0;
    std::string fontName = "宋体";
    int pointSize = 9;
    std::vector<DialogItemTemplate> items;

    DialogTemplate& Add(DialogItemTemplate item)
    {
        items.push_back(std::move(item));
        return *this;
    }
};

// Statements of the resource script (the optional style is added to the
// statement's default style; `removeStyle` takes bits away, as NOT does).
DialogItemTemplate Control(std::string text, UINT id, std::string className, DWORD style, int x, int y,
                           int cx, int cy, DWORD exStyle = 0);
DialogItemTemplate PushButton(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0,
                              DWORD removeStyle = 0);
DialogItemTemplate DefPushButton(std::string text, UINT id, int x, int y, int cx, int cy,
                                 DWORD style = 0, DWORD removeStyle = 0);
DialogItemTemplate CheckBox(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoCheckBox(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate RadioButton(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoRadioButton(std::string text, UINT id, int x, int y, int cx, int cy,
                                   DWORD style = 0);
DialogItemTemplate GroupBox(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate LText(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate RText(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate CText(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate EditText(UINT id, int x, int y, int cx, int cy, DWORD style = 0, DWORD removeStyle = 0,
                            DWORD exStyle = WS_EX_CLIENTEDGE);
DialogItemTemplate ComboBox(UINT id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST);
DialogItemTemplate ListBox(UINT id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY);
DialogItemTemplate ListView(UINT id, int x, int y, int cx, int cy, DWORD style = LVS_REPORT);
DialogItemTemplate TreeView(UINT id, int x, int y, int cx, int cy,
                            DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
DialogItemTemplate TabControl(UINT id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate Progress(UINT id, int x, int y, int cx, int cy, DWORD style = 0);

}  // namespace qnui
