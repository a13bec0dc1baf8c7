// The nodes of the layout tree: window items and spacers, rows and columns,
// and the panes that lay their children out inside a tab control or a
// covering control.
#include <algorithm>
#include <cstdlib>

#include "PanelCore/LayoutMgr.h"
#include "Ui/WinApi.h"

using CPaneBase = CLayoutMgr::CPaneBase;
using CPaneItem = CLayoutMgr::CPaneItem;
using CPane = CLayoutMgr::CPane;
using CPaneTab = CLayoutMgr::CPaneTab;
using CPaneCtrl = CLayoutMgr::CPaneCtrl;

namespace {

// Screen coordinates, which callers use for sizes and for distances between windows, not as
// positions to move to.
CRect ScreenRectOf(HWND hwnd)
{
    CRect r;
    if (hwnd) ::GetWindowRect(hwnd, &r);
    return r;
}

HWND ChildOfManager(CLayoutMgr* mgr, UINT id)
{
    CWnd* wnd = mgr ? mgr->GetWnd() : nullptr;
    if (!wnd || !wnd->GetSafeHwnd()) return nullptr;
    // GetDlgItem finds direct children of the manager's window. A null result is allowed: the item
    // or pane is then built without a window.
    return ::GetDlgItem(wnd->GetSafeHwnd(), static_cast<int>(id));
}

// Shares a difference D (positive: shrink, negative: grow) among the
// members of a group whose sizes are positive, in proportion to their sizes
// out of the sum S. A member that would fall below its minimum is held
// there (its size becomes -min) and leaves the distribution. Whatever the
// group cannot absorb is left over.
void Distribute(std::vector<int>& size, const std::vector<int>& min, const std::vector<bool>& member,
                long long D, long long S)
{
    // Sizes 60 and 300 with minimums 55 and 50 are to give up 60, S being 360. The first share is
    // 10, which would leave 50, so that member is held as -55 and S drops to 305. The second gives
    // 60 * 300 / 305 = 59 and becomes 241. Together 64 were given, so D is now -4, and the next
    // pass adds 4 back: 55 + 245 = 300.
    bool smallRule = false;  // forced when a pass could not move anything
    auto anyPositive = [&] {
        for (size_t i = 0; i < size.size(); ++i)
            if (member[i] && size[i] > 0) return true;
        return false;
    };
    while (D != 0 && anyPositive()) {
        long long done = 0;
        bool left = false;
        for (size_t i = 0; i < size.size(); ++i) {
            if (!member[i] || size[i] <= 0) continue;
            long long share = S > 0 ? D * size[i] / S : D;
            bool last = false;
            // A rest of 5 or less goes to one member whole, because proportional shares of it may
            // all round to 0.
            if (std::llabs(D) <= 5 || smallRule || S <= 0) {
                share = D;
                last = true;
            }
            long long next = size[i] - share;
            if (next < min[i]) {
                done += size[i] - min[i];
                // The negative sign marks a held member, which later passes skip; the caller turns
                // it positive again.
                size[i] = -min[i];
                S -= min[i];
                left = true;
            } else {
                done += share;
                size[i] = static_cast<int>(next);
                if (last) break;
            }
        }
        // With D 6 and ten members of 10 each share is 60 / 100 = 0 and nothing moves. The next
        // pass then gives the whole 6 to the first member able to take it, or the loop would never
        // end.
        smallRule = done == 0 && !left;
        D -= done;
    }
}

// Narrows [start, end] to `length` along one axis: at the near edge, at the
// far edge (farBit alone) or in the middle (both bits).
void PlaceFixed(LONG& start, LONG& end, int length, DWORD mode, DWORD nearBit, DWORD farBit)
{
    // In a span from 0 to 100 a length of 40 leaves room 60: 0 to 40 at the near edge, 60 to 100
    // at the far edge, 30 to 70 with both bits. No bit at all means the near edge.
    const int room = static_cast<int>(end - start) - length;
    const DWORD place = mode & (nearBit | farBit);
    if (place == (nearBit | farBit)) start += room / 2;
    else if (place == farBit) start += room;
    end = start + length;
}

}  // namespace

// --- CPaneItem -----------------------------------------------------------------------------

CPaneItem::CPaneItem(CWnd* wnd, CLayoutMgr* mgr, DWORD mode, int cx, int cy, int cxMin, int cyMin)
    : CPaneBase(mgr)
{
    Init(wnd, mode, cx, cy, cxMin, cyMin);
}

CPaneItem::CPaneItem(UINT id, CLayoutMgr* mgr, DWORD mode, int cx, int cy, int cxMin, int cyMin)
    : CPaneBase(mgr)
{
    HWND h = ChildOfManager(mgr, id);
    // An id without a window still gives an item; it reserves its space like a spacer and moves
    // nothing.
    Init(h ? CWnd::FromHandle(h) : nullptr, mode, cx, cy, cxMin, cyMin);
}

void CPaneItem::Init(CWnd* wnd, DWORD mode, int cx, int cy, int cxMin, int cyMin)
{
    m_mode = mode;
    m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (m_hWnd) {
        CRect r = ScreenRectOf(m_hWnd);
        // For a real window 0 stands for its present size, and a minimum of -1 for its present
        // size as well. Without a window there is nothing to measure, so the numbers are taken as
        // given.
        m_cx = cx != 0 ? cx : r.Width();
        m_cxMin = cxMin == -1 ? r.Width() : cxMin;
        m_cy = cy != 0 ? cy : r.Height();
        m_cyMin = cyMin == -1 ? r.Height() : cyMin;
    } else {
        m_cx = cx;
        m_cy = cy;
        m_cxMin = cxMin;
        m_cyMin = cyMin;
    }
}

void CPaneItem::ReUpdatePos()
{
    if (!m_hWnd) return;
    // The minimums taken in Init are not refreshed.
    CRect r = ScreenRectOf(m_hWnd);
    m_cx = r.Width();
    m_cy = r.Height();
}

int CPaneItem::getConstrainHorz(int parentSize)
{
    // Fixed wins over percentage: 25 percent of a parent size of 200 gives 50. -1 says that the
    // item asks for no particular size.
    if (m_mode & FIXED_HORZ) return m_cx;
    if (m_mode & PERCENT_HORZ) return parentSize * m_cx / 100;
    return -1;
}

int CPaneItem::getConstrainVert(int parentSize)
{
    if (m_mode & FIXED_VERT) return m_cy;
    if (m_mode & PERCENT_VERT) return parentSize * m_cy / 100;
    return -1;
}

int CPaneItem::getMinConstrainHorz()
{
    if (m_mode & FIXED_HORZ) return m_cx;
    // An item that is not fixed never reports less than 5, even if it was given a minimum of 0.
    return m_cxMin > 4 ? m_cxMin : 5;
}

// -1 means no upper limit, here and in the whole tree.
int CPaneItem::getMaxConstrainHorz() { return (m_mode & FIXED_HORZ) ? m_cx : -1; }

int CPaneItem::getMinConstrainVert()
{
    if (m_mode & FIXED_VERT) return m_cy;
    return m_cyMin > 4 ? m_cyMin : 5;
}

int CPaneItem::getMaxConstrainVert() { return (m_mode & FIXED_VERT) ? m_cy : -1; }

bool CPaneItem::resizeTo(CRect& rect)
{
    if (!m_hWnd) return true;
    // The size kept is the one the window has now; m_cx and m_cy only tell the parent how much
    // room to reserve.
    CRect own = ScreenRectOf(m_hWnd);
    // A fixed-size control keeps its size inside a larger rectangle; the
    // placement bits put it at the far edge or in the middle.
    if ((m_mode & FIXED_HORZ) && !(m_mode & STRETCH_HORZ))
        PlaceFixed(rect.left, rect.right, own.Width(), m_mode, PLACE_LEFT, PLACE_RIGHT);
    if ((m_mode & FIXED_VERT) && !(m_mode & STRETCH_VERT))
        PlaceFixed(rect.top, rect.bottom, own.Height(), m_mode, PLACE_TOP, PLACE_BOTTOM);
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    return true;
}

// --- CPane ------------------------------------------------------------------------------------

CPane::CPane(CLayoutMgr* mgr, layOrientation orient, int gap, int margin)
    : CPaneBase(mgr), m_orient(orient), m_gap(gap), m_margin(margin)
{
}

CPane::~CPane()
{
    // A pane owns its children, so a node may be added to one parent only and must come from new.
    for (CPaneBase* child : m_children) delete child;
}

bool CPane::addItem(CWnd* wnd, DWORD mode, int cx, int cy, int cxMin, int cyMin)
{
    m_children.push_back(new CPaneItem(wnd, m_pMgr, mode, cx, cy, cxMin, cyMin));
    return true;
}

bool CPane::addItem(UINT id, DWORD mode, int cx, int cy, int cxMin, int cyMin)
{
    m_children.push_back(new CPaneItem(id, m_pMgr, mode, cx, cy, cxMin, cyMin));
    return true;
}

bool CPane::addPane(CPane* sub, DWORD mode, int size)
{
    // Rows hold columns and columns hold rows. After false the pane has not been taken over, and
    // the caller still owns it.
    if (!sub || sub->m_orient == m_orient) return false;
    sub->m_mode = mode;
    bool horz = m_orient == layHorizontal;
    DWORD fixedBit = horz ? FIXED_HORZ : FIXED_VERT;
    DWORD percentBit = horz ? PERCENT_HORZ : PERCENT_VERT;
    // A fixed pane given size 0 takes its minimum as it is now, so its own children should be
    // added first; later ones do not widen it. A percentage is raised to at least 5.
    if (mode & fixedBit)
        sub->m_sizeInParent = size != 0 ? size : (horz ? sub->getMinConstrainHorz() : sub->getMinConstrainVert());
    else if (mode & percentBit)
        sub->m_sizeInParent = std::max(size, 5);
    m_children.push_back(sub);
    return true;
}

bool CPane::addPane(CPaneBase* node)
{
    // No mode is set here: the node is laid out by the one it already has. Ownership passes to
    // this pane.
    m_children.push_back(node);
    return true;
}

bool CPane::addGrowing()
{
    // The spacer is fixed at 0 across the pane and has no mode bit along it, so resizeTo counts it
    // among the growing children. Along the pane it still has the general minimum of 5.
    DWORD mode = m_orient == layHorizontal ? FIXED_VERT : FIXED_HORZ;
    m_children.push_back(new CPaneItem(CLayoutMgr::paneNull, m_pMgr, mode, 0, 0, 0, 0));
    return true;
}

bool CPane::addItemSpaceBetween(CWnd* first, CWnd* second)
{
    if (!first || !second || !first->GetSafeHwnd() || !second->GetSafeHwnd()) return false;
    CRect a = ScreenRectOf(first->GetSafeHwnd());
    CRect b = ScreenRectOf(second->GetSafeHwnd());
    if (m_orient == layHorizontal) {
        // With a first right edge at 100 and a second left edge at 130 the spacer is 30 - 10 = 20
        // wide. If the windows overlap, the distance between their left edges is used instead.
        int d = b.left - a.right;
        d = d < 0 ? b.left - a.left : d - 10;
        m_children.push_back(new CPaneItem(CLayoutMgr::paneNull, m_pMgr, FIXED_HORZ, d, 0, 0, 0));
    } else {
        int d = b.top - a.bottom;
        d = d < 0 ? b.top - a.top : d - 10;
        m_children.push_back(new CPaneItem(CLayoutMgr::paneNull, m_pMgr, FIXED_VERT, 0, d, 0, 0));
    }
    return true;
}

bool CPane::addItemSpaceBetween(UINT firstId, UINT secondId)
{
    HWND a = ChildOfManager(m_pMgr, firstId);
    HWND b = ChildOfManager(m_pMgr, secondId);
    if (!a || !b) return false;
    return addItemSpaceBetween(CWnd::FromHandle(a), CWnd::FromHandle(b));
}

bool CPane::addItemSpaceLike(CWnd* wnd)
{
    if (!wnd || !wnd->GetSafeHwnd()) return false;
    // The window is just measured; it does not become part of the pane.
    CRect r = ScreenRectOf(wnd->GetSafeHwnd());
    if (m_orient == layHorizontal)
        m_children.push_back(new CPaneItem(CLayoutMgr::paneNull, m_pMgr, FIXED_HORZ, r.Width(), 0, 0, 0));
    else
        m_children.push_back(new CPaneItem(CLayoutMgr::paneNull, m_pMgr, FIXED_VERT, 0, r.Height(), 0, 0));
    return true;
}

bool CPane::addItemSpaceLike(UINT id)
{
    HWND h = ChildOfManager(m_pMgr, id);
    return h ? addItemSpaceLike(CWnd::FromHandle(h)) : false;
}

void CPane::ReUpdatePos()
{
    for (CPaneBase* child : m_children) child->ReUpdatePos();
}

int CPane::getConstrainHorz(int parentSize)
{
    // A pane with neither bit returns 0, where an item returns -1. resizeTo asks just fixed and
    // percentage children, so neither value is used as a size there.
    if (m_mode & PERCENT_HORZ) return parentSize * m_sizeInParent / 100;
    if (m_mode & FIXED_HORZ) return m_sizeInParent;
    return 0;
}

int CPane::getConstrainVert(int parentSize)
{
    if (m_mode & PERCENT_VERT) return parentSize * m_sizeInParent / 100;
    if (m_mode & FIXED_VERT) return m_sizeInParent;
    return 0;
}

int CPane::PrimaryMin()
{
    // Along the pane the minimums add up: children of 50, 60 and 70 with gap 5 and margin 4 need
    // 180 + 10 + 8 = 198.
    bool horz = m_orient == layHorizontal;
    int sum = 0;
    for (CPaneBase* c : m_children) sum += horz ? c->getMinConstrainHorz() : c->getMinConstrainVert();
    return sum + (static_cast<int>(m_children.size()) - 1) * m_gap + 2 * m_margin;
}

int CPane::PrimaryMax()
{
    if (m_children.empty()) return -1;
    bool horz = m_orient == layHorizontal;
    int sum = 0;
    for (CPaneBase* c : m_children) {
        int m = horz ? c->getMaxConstrainHorz() : c->getMaxConstrainVert();
        // One child without a limit makes the whole sum unlimited.
        if (m == -1) return -1;
        sum += m;
    }
    return sum + (static_cast<int>(m_children.size()) - 1) * m_gap + 2 * m_margin;
}

int CPane::SecondaryMin()
{
    bool horz = m_orient == layHorizontal;
    // Across the pane, a fixed size given by the parent's addPane overrides what the children
    // report.
    if ((m_mode & (horz ? FIXED_VERT : FIXED_HORZ)) && m_sizeInParent != 0) return m_sizeInParent;
    int best = 0;
    // Children lie side by side, so across the pane the largest minimum decides.
    for (CPaneBase* c : m_children) best = std::max(best, horz ? c->getMinConstrainVert() : c->getMinConstrainHorz());
    return best + 2 * m_margin;
}

int CPane::SecondaryMax()
{
    bool horz = m_orient == layHorizontal;
    if ((m_mode & (horz ? FIXED_VERT : FIXED_HORZ)) && m_sizeInParent != 0) return m_sizeInParent;
    if (m_children.empty()) return -1;
    int best = 0;
    for (CPaneBase* c : m_children) {
        int m = horz ? c->getMaxConstrainVert() : c->getMaxConstrainHorz();
        // A child that may grow without limit across the pane lifts the limit for all of it.
        if (m == -1) return -1;
        best = std::max(best, m);
    }
    return best + 2 * m_margin;
}

// Width is the primary direction of a horizontal pane and the secondary one of a vertical pane;
// for height it is the other way round.
int CPane::getMinConstrainHorz() { return m_orient == layHorizontal ? PrimaryMin() : SecondaryMin(); }
int CPane::getMaxConstrainHorz() { return m_orient == layHorizontal ? PrimaryMax() : SecondaryMax(); }
int CPane::getMinConstrainVert() { return m_orient == layVertical ? PrimaryMin() : SecondaryMin(); }
int CPane::getMaxConstrainVert() { return m_orient == layVertical ? PrimaryMax() : SecondaryMax(); }

bool CPane::resizeTo(CRect& rect)
{
    // Sizes are settled in three rounds: fixed children first, percentage children out of what is
    // left, then growing children from the remainder. Positions follow at the end, from the
    // finished sizes.
    const bool horz = m_orient == layHorizontal;
    const DWORD fixedBit = horz ? FIXED_HORZ : FIXED_VERT;
    const DWORD percentBit = horz ? PERCENT_HORZ : PERCENT_VERT;
    const size_t n = m_children.size();
    auto constrain = [&](CPaneBase* c, int p) { return horz ? c->getConstrainHorz(p) : c->getConstrainVert(p); };

    // A width of 300 with three children, gap 5 and margin 10 leaves 300 - 10 - 20 = 270 to share.
    int free = (horz ? rect.Width() : rect.Height()) - (static_cast<int>(n) - 1) * m_gap - 2 * m_margin;
    if (horz) {
        // This takes off the margin across the pane; the one along it is added to the start
        // position below.
        rect.top += m_margin;
        rect.bottom -= m_margin;
    } else {
        rect.left += m_margin;
        rect.right -= m_margin;
    }

    std::vector<int> size(n, 0), mins(n, 0), maxs(n, 0);
    std::vector<bool> percent(n, false), growing(n, false);
    int growingCount = 0;
    for (size_t i = 0; i < n; ++i) {
        CPaneBase* c = m_children[i];
        DWORD mode = c->modeResize();
        if (mode & fixedBit) {
            // A fixed child does not depend on the parent size, hence the 0.
            size[i] = constrain(c, 0);
            free -= size[i];
        } else if (mode & percentBit) {
            percent[i] = true;
        } else {
            growing[i] = true;
            ++growingCount;
        }
        mins[i] = horz ? c->getMinConstrainHorz() : c->getMinConstrainVert();
        maxs[i] = horz ? c->getMaxConstrainHorz() : c->getMaxConstrainVert();
    }
    free = std::max(free, 0);
    // Percentages refer to this value, not to the whole rectangle: with 270 to share and 70 taken
    // by fixed children, 25 percent is 50.
    const int base = free;

    // Percentage children, held within their minimum and maximum.
    long long shortfall = 0, slack = 0, total = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!percent[i]) continue;
        int s = constrain(m_children[i], base);
        if (s < mins[i]) {
            // Held at its limit, with the minus sign telling Distribute to leave it alone. A
            // positive shortfall means that the others must shrink; at a maximum it is negative
            // and they may grow.
            size[i] = -mins[i];
            shortfall += mins[i] - s;
        } else if (maxs[i] == -1 || s <= maxs[i]) {
            size[i] = s;
            // How much this child could still give up before reaching its minimum.
            slack += s - mins[i];
            total += s;
        } else {
            size[i] = -maxs[i];
            shortfall += maxs[i] - s;
        }
        // The wished size is taken off, not the held one; shortfall carries the difference.
        free -= s;
    }
    // What the percentage children cannot give up themselves comes from the
    // growing children's share.
    if (slack < shortfall && shortfall - slack <= free) {
        free -= static_cast<int>(shortfall - slack);
        shortfall = slack;
    }
    Distribute(size, mins, percent, shortfall, total);
    // Held sizes become positive again before they are used for placing.
    for (size_t i = 0; i < n; ++i)
        if (percent[i] && size[i] < 0) size[i] = -size[i];

    // Growing children share what is left.
    long long shortfall2 = 0, total2 = 0;
    int k = growingCount;
    for (size_t i = 0; i < n; ++i) {
        if (!growing[i]) continue;
        // Dividing by the children still to come spreads the rounding: 100 among three gives 33,
        // then 67 / 2 = 33, then 34.
        int s = free / k;
        if (i + 1 == n) s = free;
        if (s < mins[i]) {
            // Same marking as for the percentage children, with a shortfall of its own.
            size[i] = -mins[i];
            shortfall2 += mins[i] - s;
        } else if (maxs[i] == -1 || s <= maxs[i]) {
            size[i] = s;
            total2 += s;
        } else {
            size[i] = -maxs[i];
            shortfall2 += maxs[i] - s;
        }
        free -= s;
        --k;
    }
    // With total2 at 0 there is no size left in this group to share the difference in proportion
    // to.
    if (total2 > 0) Distribute(size, mins, growing, shortfall2, total2);
    for (size_t i = 0; i < n; ++i)
        if (growing[i] && size[i] < 0) size[i] = -size[i];

    int pos = (horz ? rect.left : rect.top) + m_margin;
    for (size_t i = 0; i < n; ++i) {
        // Each child gets its own rectangle, because resizeTo changes the one it is handed.
        CRect r = horz ? CRect(pos, rect.top, pos + size[i], rect.bottom)
                       : CRect(rect.left, pos, rect.right, pos + size[i]);
        m_children[i]->resizeTo(r);
        pos += size[i] + m_gap;
    }
    return true;
}

// --- CPaneTab ---------------------------------------------------------------------------------

CPaneTab::CPaneTab(CTabCtrl* tab, CLayoutMgr* mgr, layOrientation orient, int gap, int margin)
    : CPane(mgr, orient, gap, margin), m_pTabCtrl(tab)
{
}

CSize CPaneTab::Overhead() const
{
    if (!m_pTabCtrl || !m_pTabCtrl->GetSafeHwnd()) return CSize(0, 0);
    // Asking for the window around an empty display area gives exactly what the tabs and borders
    // add.
    CRect r(0, 0, 0, 0);
    m_pTabCtrl->AdjustRect(TRUE, &r);
    return r.Size();
}

int CPaneTab::getConstrainHorz(int parentSize)
{
    int o = Overhead().cx;
    return o > parentSize ? o : CPane::getConstrainHorz(parentSize);
}

int CPaneTab::getConstrainVert(int parentSize)
{
    int o = Overhead().cy;
    return o > parentSize ? o : CPane::getConstrainVert(parentSize);
}

int CPaneTab::getMinConstrainHorz() { return CPane::getMinConstrainHorz() + Overhead().cx; }

int CPaneTab::getMaxConstrainHorz()
{
    int m = CPane::getMaxConstrainHorz();
    // -1 has to pass through unchanged; adding to it would turn "no limit" into a small maximum.
    return m == -1 ? -1 : m + Overhead().cx;
}

int CPaneTab::getMinConstrainVert() { return CPane::getMinConstrainVert() + Overhead().cy; }

int CPaneTab::getMaxConstrainVert()
{
    int m = CPane::getMaxConstrainVert();
    return m == -1 ? -1 : m + Overhead().cy;
}

bool CPaneTab::resizeTo(CRect& rect)
{
    if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd()) {
        // The tab control takes the whole rectangle, and AdjustRect then narrows it to the display
        // area for the children. The move comes first because the rows of tabs can depend on the
        // new width.
        m_pTabCtrl->MoveWindow(&rect, TRUE);
        m_pTabCtrl->AdjustRect(FALSE, &rect);
    }
    return CPane::resizeTo(rect);
}

// --- CPaneCtrl --------------------------------------------------------------------------------

CPaneCtrl::CPaneCtrl(CWnd* ctrl, CLayoutMgr* mgr, layOrientation orient, int gap, int margin, int topExtra)
    : CPane(mgr, orient, gap, margin), m_hCtrl(ctrl ? ctrl->GetSafeHwnd() : nullptr), m_topExtra(topExtra)
{
}

// The id is looked up once, here, so the control must already exist; otherwise the children are
// laid out with nothing around them.
CPaneCtrl::CPaneCtrl(UINT id, CLayoutMgr* mgr, layOrientation orient, int gap, int margin, int topExtra)
    : CPane(mgr, orient, gap, margin), m_hCtrl(ChildOfManager(mgr, id)), m_topExtra(topExtra)
{
}

// The strip above the children counts towards the height; the width needs no such addition.
int CPaneCtrl::getMinConstrainVert() { return CPane::getMinConstrainVert() + m_topExtra; }

int CPaneCtrl::getMaxConstrainVert()
{
    int m = CPane::getMaxConstrainVert();
    return m == -1 ? -1 : m + m_topExtra;
}

bool CPaneCtrl::resizeTo(CRect& rect)
{
    // The control is moved before the top is lowered, so that it covers the strip as well: with
    // top 10 and m_topExtra 15 the control starts at 10 and the children's area at 25.
    if (m_hCtrl) ::MoveWindow(m_hCtrl, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    rect.top += m_topExtra;
    return CPane::resizeTo(rect);
}
