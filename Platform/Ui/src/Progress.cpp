// Progress bars (the "msctls_progress32" class and CProgressCtrl).
#include "Models.h"
#include "Ui/Controls.h"

// Keeps a progress bar's limits, position and step, and draws it as a filled part of the client
// area. CProgressCtrl stores none of this itself: its methods send PBM_ messages, which
// ProgressModel::Handle answers from its own fields. Messages that can change the picture leave
// the switch by break and reach the repaint, while the others return directly. Position changes go
// through Clamp, so Paint can rely on a position within the limits.
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace qnui::detail {

namespace {

class ProgressModel : public WrapperOf<CProgressCtrl> {
public:
    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        switch (msg) {
        case PBM_SETRANGE:
            // Packed before SetRange overwrites the limits, since the answer is the old range.
            // Each limit keeps only its low 16 bits here; PBM_GETRANGE gives the full values.
            result = MAKELRESULT(m_low, m_high);
            SetRange(LOWORD(lp), HIWORD(lp));
            break;
        case PBM_SETRANGE32:
            result = MAKELRESULT(m_low, m_high);
            SetRange(static_cast<int>(wp), static_cast<int>(lp));
            break;
        case PBM_GETRANGE:
            if (lp) *reinterpret_cast<PBRANGE*>(lp) = PBRANGE{m_low, m_high};
            // A non-zero wParam asks for the low limit, zero for the high one; the record, if
            // given, receives both.
            result = wp ? m_low : m_high;
            return true;
        case PBM_SETPOS:
            result = m_pos;
            m_pos = Clamp(static_cast<int>(wp));
            break;
        case PBM_DELTAPOS:
            result = m_pos;
            m_pos = Clamp(m_pos + static_cast<int>(wp));
            break;
        case PBM_SETSTEP:
            result = m_step;
            m_step = static_cast<int>(wp);
            // The step alone doesn't alter the picture, so no repaint is needed.
            return true;
        case PBM_STEPIT:
            result = m_pos;
            m_pos += m_step;
            // Past the end the bar starts over, as the control does.
            if (m_pos > m_high) m_pos = m_low + (m_pos - m_high);
            // The same wrap for a negative step: in 0..100, 5 with step -10 reaches -5 and becomes
            // 95. Going up, 95 with step 10 becomes 5, while landing exactly on 100 stays there
            // until the next step.
            if (m_pos < m_low) m_pos = m_high - (m_low - m_pos);
            // One wrap isn't enough for a step larger than the range: 0 plus 250 wraps to 150,
            // which is then held at 100.
            m_pos = Clamp(m_pos);
            break;
        case PBM_GETPOS:
            result = m_pos;
            return true;
        default:
            return false;
        }
        Invalidate(hwnd, true);
        return true;
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        RECT c{};
        ::GetClientRect(hwnd, &c);
        ::FillRect(dc, &c, ::GetSysColorBrush(COLOR_BTNFACE));
        // Keeps the division below from a zero range; an empty or reversed range shows just the
        // background.
        if (m_high > m_low) {
            RECT bar = c;
            // Multiplied in 64 bits before dividing, which avoids overflow and keeps the fraction:
            // 200 pixels at 30 of 0..100 gives 60.
            bar.right = c.left + static_cast<LONG>(static_cast<long long>(c.right - c.left) * (m_pos - m_low) / (m_high - m_low));
            HBRUSH b = ::CreateSolidBrush(RGB(6, 176, 37));
            ::FillRect(dc, &bar, b);
            ::DeleteObject(b);
        }
    }

private:
    void SetRange(int low, int high)
    {
        m_low = low;
        m_high = high;
        // A narrower range can leave the old position outside it, so it is pulled to the nearest
        // limit.
        m_pos = Clamp(m_pos);
    }
    int Clamp(int v) const
    {
        // The limits are stored as given, possibly reversed, so they are ordered here first.
        int lo = std::min(m_low, m_high), hi = std::max(m_low, m_high);
        return std::max(lo, std::min(hi, v));
    }

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
};

}  // namespace

std::unique_ptr<WindowModel> MakeProgressModel() { return std::make_unique<ProgressModel>(); }

}  // namespace qnui::detail

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, style, rect, parent, id);
}

void CProgressCtrl::SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
void CProgressCtrl::SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    PBRANGE r{0, 0};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    lower = r.iLow;
    upper = r.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
// Returns the position before the change, as OffsetPos and StepIt do.
int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
int CProgressCtrl::OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
int CProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
