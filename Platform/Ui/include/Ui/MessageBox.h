// Message boxes in a headless session.
//
// A box writes one line to the command line (qnui::CommandLine):
//
//   [message] <caption>: <text> => mb:<answer>
//
// (" (default)" is added when the box took its default.) Its answer comes
// from the script queue when the next line is one of the box's own answer
// tokens, which is then consumed; any other line stays in the queue and the
// box answers its default button (MB_DEFBUTTON1..4 of its buttons; the
// first when the flags name a button it does not have).
//
// Answer tokens, by the flags' button set:
//   MB_OK                 mb:ok
//   MB_OKCANCEL           mb:ok mb:cancel
//   MB_ABORTRETRYIGNORE   mb:abort mb:retry mb:ignore
//   MB_YESNOCANCEL        mb:yes mb:no mb:cancel
//   MB_YESNO              mb:yes mb:no
//   MB_RETRYCANCEL        mb:retry mb:cancel
//   MB_CANCELTRYCONTINUE  mb:cancel mb:tryagain mb:continue
// Results are IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO,
// IDTRYAGAIN, IDCONTINUE. A caption of nullptr is "错误" for MessageBox and
// the application's name for AfxMessageBox.
#pragma once

#include <string>
#include <vector>

#include "Ui/WinUser.h"

int MessageBox(HWND owner, qnui::TextRef text, qnui::TextRef caption, UINT type);
int AfxMessageBox(qnui::TextRef text, UINT type = MB_OK, UINT helpId = 0);
// The text of a string resource (Resources.h).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = ~0u);

namespace qnui {

// The buttons of a box's flags, in order, as (result, token) pairs.
struct MessageBoxButton {
    int result;
    const char* token;
};
std::vector<MessageBoxButton> MessageBoxButtons(UINT type);
// The result of the default button of the flags.
int MessageBoxDefault(UINT type);

}  // namespace qnui
