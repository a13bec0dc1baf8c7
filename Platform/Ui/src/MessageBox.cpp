// Message boxes: logged on the command line, answered from the script queue or by default.
#include "Ui/MessageBox.h"

#include "ClassLib/StrUtil.h"
#include "Ui/App.h"
#include "Ui/CommandLine.h"
#include "Ui/Resources.h"
#include "Ui/ScriptInput.h"
#include "Ui/WinApi.h"

namespace qnui {

// Shows no window: a message box is turned into one log line and a result code. The button list
// built here from the type bits drives everything else: the default button is looked up in it, and
// a scripted answer counts only if it matches one of its tokens. Both AfxMessageBox forms end in
// MessageBox, the id form after loading its text.
std::vector<MessageBoxButton> MessageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "mb:ok"}, {IDCANCEL, "mb:cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "mb:abort"}, {IDRETRY, "mb:retry"}, {IDIGNORE, "mb:ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "mb:yes"}, {IDNO, "mb:no"}, {IDCANCEL, "mb:cancel"}};
    case MB_YESNO: return {{IDYES, "mb:yes"}, {IDNO, "mb:no"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "mb:retry"}, {IDCANCEL, "mb:cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "mb:cancel"}, {IDTRYAGAIN, "mb:tryagain"}, {IDCONTINUE, "mb:continue"}};
    default: return {{IDOK, "mb:ok"}};
    }
}

int MessageBoxDefault(UINT type)
{
    std::vector<MessageBoxButton> buttons = MessageBoxButtons(type);
    // The default-button bits sit in the third hex digit, so MB_DEFBUTTON2 (0x100) gives index 1,
    // which is IDNO for MB_YESNO. An index past the list, such as MB_DEFBUTTON3 with two buttons,
    // falls back to the first.
    std::size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0].result;
}

}  // namespace qnui

int MessageBox(HWND, qnui::TextRef text, qnui::TextRef caption, UINT type)
{
    std::string cap = caption.IsNull() ? std::string("错误") : caption.Str();
    std::vector<qnui::MessageBoxButton> buttons = qnui::MessageBoxButtons(type);
    int result = qnui::MessageBoxDefault(type);
    bool scripted = false;
    qnui::ScriptInput& input = qnui::ScriptInput::Instance();
    // Peek leaves the entry queued, and Next consumes it only on a match. An entry meant for
    // something else therefore stays for its reader, and this box takes its default.
    if (std::optional<std::string> next = input.Peek()) {
        std::string token = qnstr::ToLower(qnstr::Trim(*next));
        for (const auto& b : buttons)
            if (token == b.token) {
                input.Next();
                result = b.result;
                scripted = true;
                break;
            }
    }
    const char* answer = "mb:ok";
    for (const auto& b : buttons)
        if (b.result == result) answer = b.token;
    qnui::CommandLine::Instance().WriteLine("[message] " + cap + ": " + text.Str() + " => " + answer +
                                            (scripted ? "" : " (default)"));
    return result;
}

int AfxMessageBox(qnui::TextRef text, UINT type, UINT)
{
    return ::MessageBox(::GetActiveWindow(), text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT)
{
    std::string text;
    // An unknown id leaves the text empty, and the box is still logged and answered.
    AfxLoadString(promptId, text);
    return AfxMessageBox(text, type);
}
