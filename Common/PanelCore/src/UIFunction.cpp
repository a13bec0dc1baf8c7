// The message box, the simple dialogs, text helpers and the process test.
#include "PanelCore/UIFunction.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "PanelCore/SoftShowTextInfoOpr.h"
#include "Ui/MessageBox.h"
#include "Ui/WinApi.h"

namespace UIFunction {

namespace {

constexpr UINT kIconMask = 0x70;

bool IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}

}  // namespace

UINT QNMessageBoxFlags(UINT flags)
{
    return (flags & kIconMask) ? flags : (flags | MB_ICONWARNING);
}

int QNMessageBox(qnui::TextRef text, qnui::TextRef caption, UINT flags)
{
    std::string title = caption.Str();
    if (title.empty()) title = CSoftShowTextInfoOpr::GetSimSoftName();
    return ::MessageBox(::GetActiveWindow(), text, title, QNMessageBoxFlags(flags));
}

void StringCompositorArray(const std::vector<std::string>& input, const std::string& prefix,
                           std::vector<std::string>& output)
{
    output.clear();
    for (const std::string& s : input) {
        std::string digits;
        std::size_t at = s.find(prefix);
        if (at != std::string::npos) {
            for (std::size_t i = at + prefix.size(); i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
                digits += s[i];
        }
        output.push_back(std::move(digits));
    }
}

void ReplaceJSGS(std::string& formula, const std::string& word, const std::string& replacement)
{
    if (word.empty()) return;  // an empty word would match everywhere, forever
    std::size_t from = 0;
    while (from <= formula.size()) {
        std::size_t at = formula.find(word, from);
        if (at == std::string::npos) break;
        std::size_t end = at + word.size();
        bool freeBefore = at == 0 || !IsWordChar(formula[at - 1]);
        bool freeAfter = end >= formula.size() || !IsWordChar(formula[end]);
        if (freeBefore && freeAfter) {
            formula.replace(at, word.size(), replacement);
            from = at + replacement.size();
        } else {
            from = at + 1;
        }
    }
}

std::string NormalizeFormula(const std::string& formula)
{
    static const std::pair<const char*, const char*> kRules[] = {
        {"Math.", ""},        {"PI", "Math.PI"},     {"sin", "Math.sin"},   {"cos", "Math.cos"},
        {"tan", "Math.tan"},  {"ctan", "Math.ctan"}, {"sqrt", "Math.sqrt"},
    };
    std::string result = formula;
    for (const auto& [word, replacement] : kRules) ReplaceJSGS(result, word, replacement);
    return result;
}

int CheckProcessRunMode(DWORD processId)
{
    if (processId == 0) return 0;
    std::ifstream in("/proc/" + std::to_string(processId) + "/stat");
    if (!in) return 0;
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "pid (name) S ...": the state follows the last ')' (the name may hold one).
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return 0;
    char state = stat[close + 2];
    return (state == 'Z' || state == 'X' || state == 'x') ? 0 : 1;
}

}  // namespace UIFunction
