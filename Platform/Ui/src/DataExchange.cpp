// Data exchange between dialog controls and members, and its checks.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "ClassLib/StrUtil.h"
#include "Ui/Dialog.h"
#include "Ui/MessageBox.h"
#include "WindowCore.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() { throw CUserException(); }

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

// Records the control so that a later check or Fail knows which one is meant. A missing control is
// a mistake in the program, hence a logic_error and not the exception used for bad input.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!h) throw std::logic_error(qnstr::Format("data exchange: the dialog has no control %d", id));
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND h = PrepareCtrl(id);
    // Must come after PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return h;
}

// Does not return: the exception ends the whole exchange, so fields after the refused one are not
// read. The window is tested again because it may have gone while the message was on screen.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl && ::IsWindow(m_idLastControl)) {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl) ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

namespace {

std::string TextOf(HWND h)
{
    CWnd* w = CWnd::FromHandle(h);
    return w ? w->GetWindowText() : std::string();
}

void SetText(HWND h, const std::string& text)
{
    // The class library leaves an unchanged text alone (no EN_CHANGE echo).
    if (TextOf(h) != text) ::SetWindowText(h, text.c_str());
}

[[noreturn]] void Refuse(CDataExchange* dx, const std::string& message)
{
    // The box comes before Fail, so that the focus Fail sets is not lost to it again.
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

// After trimming, the whole text must be a decimal number from lo to hi: " 42 " passes, while
// "42x" stops at the x and fails. out is written only on success.
bool ParseSigned(const std::string& text, long long lo, long long hi, long long& out)
{
    std::string t = qnstr::Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseUnsigned(const std::string& text, unsigned long long hi, unsigned long long& out)
{
    std::string t = qnstr::Trim(text);
    // strtoull accepts a minus sign and wraps the value round, so "-18446744073709551615" would
    // come out as 1; the sign is refused beforehand.
    if (t.empty() || t[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(t.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0' || v > hi) return false;
    out = v;
    return true;
}

bool ParseReal(const std::string& text, double& out)
{
    std::string t = qnstr::Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    // A number too large for a double, such as 1e999, is caught by ERANGE. strtod expects the
    // decimal point of the current C locale.
    if (errno == ERANGE || !end || *end != '\0') return false;
    out = v;
    return true;
}

template <class T>
void ExchangeSigned(CDataExchange* dx, int id, T& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        long long v = 0;
        // The range is that of 32 bits for int and long alike, even where long is wider. Refuse
        // throws, so after a bad entry value keeps what it had.
        if (!ParseSigned(TextOf(h), INT32_MIN, INT32_MAX, v)) Refuse(dx, "请输入一个整数。");
        value = static_cast<T>(v);
    } else {
        SetText(h, qnstr::Format("%d", static_cast<int>(value)));
    }
}

template <class T>
void ExchangeUnsigned(CDataExchange* dx, int id, T& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        unsigned long long v = 0;
        // Zero is accepted along with positive numbers up to 4294967295.
        if (!ParseUnsigned(TextOf(h), UINT32_MAX, v)) Refuse(dx, "请输入一个正整数。");
        value = static_cast<T>(v);
    } else {
        SetText(h, qnstr::Format("%u", static_cast<unsigned>(value)));
    }
}

bool IsRadio(HWND h)
{
    qnui::detail::Window* w = qnui::detail::Find(h);
    // The class is tested first because the same low style bits mean something else in other
    // window classes.
    if (!w || w->className != "Button") return false;
    UINT type = w->style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) value = TextOf(h);
    else SetText(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeUnsigned(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(TextOf(h), v)) Refuse(dx, "请输入一个数字。");
        value = v;
    } else {
        // Fifteen significant digits show 0.1 as "0.1" and not as its longer binary expansion; a
        // value with more digits is rounded once it is shown and read back.
        SetText(h, qnstr::Format("%.*g", DBL_DIG, value));
    }
}

void DDX_Text(CDataExchange* dx, int id, float& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        double v = 0;
        // The range is tested on the double, since converting a value beyond float's range is
        // undefined. 1e39 parses as a double but is refused here.
        if (!ParseReal(TextOf(h), v) || v > FLT_MAX || v < -FLT_MAX) Refuse(dx, "请输入一个数字。");
        value = static_cast<float>(v);
    } else {
        // Six significant digits, so 1234567 is shown as 1.23457e+06.
        SetText(h, qnstr::Format("%.*g", FLT_DIG, static_cast<double>(value)));
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    // On loading, a value outside 0 to 2 is shown as unchecked.
    if (dx->m_bSaveAndValidate) value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
}

// value is the zero-based position among the radio buttons from control id to the end of its
// group, with -1 for none checked. Other controls in between are not counted: in radio, group box,
// radio the last one has index 1.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = dx->PrepareCtrl(id);
    std::vector<HWND> group = qnui::detail::GroupOf(first);
    // Counting starts at the named control, so id should be the group's first radio button. If it
    // is not found in the group, the loop does not run and saving gives -1.
    auto it = std::find(group.begin(), group.end(), first);
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (; it != group.end(); ++it) {
        if (!IsRadio(*it)) continue;
        if (dx->m_bSaveAndValidate) {
            // The loop goes on after a hit, so if several buttons are checked the last one counts.
            if (::SendMessage(*it, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessage(*it, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

// An index of -1 means no selection in both directions.
void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// On loading, an item that merely begins with value can be selected, so "Line" may pick
// "Linetype". If none fits, the text is set directly, which a drop-down list refuses unless it
// matches an item.
void DDX_CBString(CDataExchange* dx, int id, std::string& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = TextOf(h);
    } else if (::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) == CB_ERR) {
        ::SetWindowText(h, value.c_str());
    }
}

void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = TextOf(h);
        return;
    }
    // Searches from the top for the whole text, so a longer item that only begins with value is
    // not taken. The index found is then selected in a second step.
    LRESULT i = ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
    if (i == CB_ERR) ::SetWindowText(h, value.c_str());
    else ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
    else ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// On loading, a value that matches no item removes the selection, as a list box has no free text
// to fall back on.
void DDX_LBString(CDataExchange* dx, int id, std::string& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        int i = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
        // Cleared first, so that a list without a selection gives an empty string.
        value.clear();
        if (i >= 0) {
            // The extra byte takes the terminator that LB_GETTEXT writes; reading back through
            // c_str then drops it.
            std::string buf(static_cast<std::size_t>(::SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
            ::SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
            value = buf.c_str();
        }
    } else if (::SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) == LB_ERR) {
        ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The exchange runs many times in a dialog's life, but the object is attached only once;
    // afterwards it has a handle and this returns. For the same reason the direction of the
    // exchange does not matter.
    if (control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(h))
        throw std::logic_error(qnstr::Format("data exchange: control %d already has an object", id));
}

// Call it straight after the exchange of the same control, because a refusal puts the focus on the
// control prepared last. Both limits are allowed values, and nothing is checked on loading.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, qnstr::Format("请输入一个在 %d 和 %d 之间的整数。", minValue, maxValue));
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, qnstr::Format("请输入一个在 %u 和 %u 之间的整数。", minValue, maxValue));
}

void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue)
{
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, qnstr::Format("请输入一个在 %ld 和 %ld 之间的整数。", minValue, maxValue));
}

void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minValue, DWORD maxValue)
{
    DDV_MinMaxUInt(dx, value, minValue, maxValue);
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue)
{
    // The limits are printed with the same 15 digits that DDX_Text uses for a double.
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
        Refuse(dx, qnstr::Format("请输入一个在 %.*g 和 %.*g 之间的数字。", DBL_DIG, minValue, DBL_DIG, maxValue));
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars)
{
    // On loading there is nothing to refuse, so the maximum is given to the control prepared last,
    // and the edit itself then stops longer input.
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_idLastControl) ::SendMessage(dx->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    // Counts code points, so a multi-byte character is one. The cast keeps the comparison signed;
    // otherwise a negative maxChars would turn into a huge limit.
    if (static_cast<long long>(qnstr::CodePointCount(value)) > maxChars)
        Refuse(dx, qnstr::Format("请输入不超过 %d 个字符。", maxChars));
}
