// Edit boxes (the "Edit" class and CEdit).
#include "ClassLib/StrUtil.h"
#include "Models.h"
#include "Ui/Controls.h"

// Implements the edit box in two halves. EditModel answers the window messages and keeps the
// selection, the length limit and the modified flag, while the text and style live in the Window
// record. The CEdit methods turn calls into EM_ messages and hold no state of their own. User
// input arrives as UserTextMessage and goes through Type, which applies the style rules and the
// limit; WM_SETTEXT and EM_REPLACESEL bypass both. Positions count code points and become byte
// offsets through ByteOfChar when text is cut.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace qnui::detail {

namespace {

// Walks the UTF-8 text from the start, one lead byte at a time. For "a宋b" and ch 2 it steps 1 and
// then 3 bytes and returns 4. A ch of zero or less gives 0, and one past the end gives the size.
std::size_t ByteOfChar(const std::string& s, int ch)
{
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < ch; ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    // A sequence cut short at the end of the string can carry i past the size, and substr throws
    // on such an offset.
    return std::min(i, s.size());
}

// The members are not keyed by window handle, so one instance can serve only one edit box.
class EditModel : public WrapperOf<CEdit> {
public:
    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        Window* w = Find(hwnd);
        int length = static_cast<int>(qnstr::CodePointCount(w->text));
        if (msg == UserTextMessage()) {
            // The result tells the sender whether the text was accepted; a null pointer counts as
            // empty text.
            result = Type(hwnd, *w, lp ? reinterpret_cast<const char*>(lp) : "");
            return true;
        }
        switch (msg) {
        case WM_SETTEXT: {
            w->text = lp ? reinterpret_cast<const char*>(lp) : "";
            m_start = m_end = 0;
            // Text set by the program does not count as an edit, unlike EM_REPLACESEL and Type,
            // which set the flag.
            m_modified = false;
            Invalidate(hwnd, true);
            // Setting the text of a single-line box tells the parent as typing does.
            if (!(w->style & ES_MULTILINE)) {
                // The text, selection and flag are already updated here, so a parent that reads
                // them back on the notice sees the new state.
                NotifyParentCommand(hwnd, EN_UPDATE);
                NotifyParentCommand(hwnd, EN_CHANGE);
            }
            result = TRUE;
            return true;
        }
        case EM_GETSEL:
            if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(m_start);
            if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(m_end);
            // The packed result has 16 bits for each end, so larger positions are capped at 65535.
            // The pointer arguments carry the full values.
            result = MAKELRESULT(std::min(m_start, 0xFFFF), std::min(m_end, 0xFFFF));
            return true;
        case EM_SETSEL: {
            // wp is unsigned, so it goes through a signed type to recover a start of -1. With 5
            // characters, (0, -1) selects 0 to 5, (4, 2) is swapped to 2 to 4, and a start of -1
            // puts both ends at 5.
            int s = static_cast<int>(static_cast<LONG_PTR>(wp)), e = static_cast<int>(lp);
            if (s < 0) {
                m_start = m_end = length;
            } else {
                if (e < 0 || e > length) e = length;
                m_start = std::min(s, length);
                m_end = e;
                if (m_start > m_end) std::swap(m_start, m_end);
            }
            result = 0;
            return true;
        }
        case EM_REPLACESEL: {
            std::string text = lp ? reinterpret_cast<const char*>(lp) : "";
            // Both offsets are taken from the old text before it is rebuilt. Replacing 1 to 3 of
            // "abcd" with "X" gives "aXd" and leaves an empty selection at 2.
            std::size_t a = ByteOfChar(w->text, m_start), b = ByteOfChar(w->text, m_end);
            w->text = w->text.substr(0, a) + text + w->text.substr(b);
            m_start = m_end = m_start + static_cast<int>(qnstr::CodePointCount(text));
            m_modified = true;
            Invalidate(hwnd, true);
            NotifyParentCommand(hwnd, EN_UPDATE);
            NotifyParentCommand(hwnd, EN_CHANGE);
            result = 0;
            return true;
        }
        case EM_LIMITTEXT:
            // Zero restores the default limit. Text already in the box is not shortened, since the
            // limit is applied in Type.
            m_limit = wp ? static_cast<UINT>(wp) : 0x7FFFFFFE;
            result = 0;
            return true;
        case EM_GETLIMITTEXT:
            result = m_limit;
            return true;
        case EM_SETREADONLY:
            // The flag is kept in the window style, where Type and Paint look for it.
            if (wp) w->style |= ES_READONLY;
            else w->style &= ~ES_READONLY;
            result = TRUE;
            return true;
        case EM_GETMODIFY:
            result = m_modified;
            return true;
        case EM_SETMODIFY:
            m_modified = wp != 0;
            result = 0;
            return true;
        case EM_GETLINECOUNT: {
            // Lines are counted by newline characters, not by how the text wraps on screen:
            // "a\nb\n" counts as 3. A single-line box reports 1 whatever it holds.
            int lines = 1;
            if (w->style & ES_MULTILINE)
                for (char c : w->text) lines += c == '\n';
            result = lines;
            return true;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            NotifyParentCommand(hwnd, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
            result = 0;
            return true;
        case WM_LBUTTONDOWN:
            ::SetFocus(hwnd);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        Window* w = Find(hwnd);
        if (!w) return;
        // A disabled box is painted like a read-only one, asking for the static text colours
        // instead of the edit colours.
        bool readOnly = (w->style & (ES_READONLY | WS_DISABLED)) != 0;
        // One star stands for each code point, so a two-character Chinese password shows two
        // stars, not six.
        std::string shown = (w->style & ES_PASSWORD) ? std::string(qnstr::CodePointCount(w->text), '*') : w->text;
        UINT format = (w->style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
        format |= (w->style & ES_CENTER) ? DT_CENTER : (w->style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
        PaintControlText(hwnd, dc, shown, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, format);
    }

private:
    // Replaces the whole text instead of inserting at the selection. The refusals come first, so a
    // FALSE result means that nothing changed and no notice was sent.
    BOOL Type(HWND hwnd, Window& w, std::string text)
    {
        if (w.style & (ES_READONLY | WS_DISABLED)) return FALSE;
        // One character that is not a digit refuses the whole string, so "12a" leaves the old
        // text. An empty string passes and clears the box.
        if (w.style & ES_NUMBER)
            for (char c : text)
                if (c < '0' || c > '9') return FALSE;
        if (w.style & ES_UPPERCASE) text = qnstr::ToUpper(text);
        if (w.style & ES_LOWERCASE) text = qnstr::ToLower(text);
        // The limit is checked after the case change, on the text that will be stored. With a
        // limit of 3, "宋体ab" is cut at byte 7 and becomes "宋体a".
        bool tooLong = qnstr::CodePointCount(text) > m_limit;
        if (tooLong) text.resize(ByteOfChar(text, static_cast<int>(m_limit)));
        w.text = text;
        m_start = m_end = static_cast<int>(qnstr::CodePointCount(text));
        m_modified = true;
        Invalidate(hwnd, true);
        NotifyParentCommand(hwnd, EN_UPDATE);
        NotifyParentCommand(hwnd, EN_CHANGE);
        // Text that was too long is still accepted in its cut form, so EN_MAXTEXT follows the
        // change notices and the result stays TRUE.
        if (tooLong) NotifyParentCommand(hwnd, EN_MAXTEXT);
        return TRUE;
    }

    // The handlers keep m_start at or below m_end, both in code points; equal values mean that
    // nothing is selected.
    int m_start = 0;
    int m_end = 0;
    UINT m_limit = 0x7FFFFFFE;
    bool m_modified = false;
};

}  // namespace

// EditModel is local to this file, so other code obtains one through this factory as a
// WindowModel.
std::unique_ptr<WindowModel> MakeEditModel() { return std::make_unique<EditModel>(); }

}  // namespace qnui::detail

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Edit", nullptr, style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }

void CEdit::GetSel(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    // Goes through the pointers instead of the packed result, so positions above 65535 come back
    // whole.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

DWORD CEdit::GetSel() const
{
    int s = 0, e = 0;
    GetSel(s, e);
    // Each half holds 16 bits, so longer text needs the two-argument form.
    return MAKELONG(s, e);
}

void CEdit::ReplaceSel(qnui::TextRef text, BOOL)
{
    // The local string keeps the buffer alive until SendMessage returns.
    std::string t = text.Str();
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

// Removes the selected text, not the whole content.
void CEdit::Clear() { ReplaceSel(""); }
void CEdit::LimitText(int max) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max)); }
void CEdit::SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, modified); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
