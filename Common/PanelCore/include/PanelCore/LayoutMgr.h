// CLayoutMgr: keeps the controls of a window in place when it is resized.
//
// The window class declares, once its controls exist, a tree of panes: a
// pane lines its children up left to right (layHorizontal) or top to bottom
// (layVertical); every child is fixed in size, a percentage of the pane's
// free size, or growing (sharing what is left), with minimum and maximum
// sizes. On every resize UpdateLayout keeps a dialog within the tree's
// limits and hands each child its rectangle. All sizes are pixels.
//
//   m_pRootPane = new CPane(this, layVertical, 4, 0);
//   auto* row = new CPane(this, layHorizontal, 6, 0);
//   row->addGrowing();
//   row->addItem(IDOK, FIXED_HORZ | FIXED_VERT);
//   row->addItem(IDCANCEL, FIXED_HORZ | FIXED_VERT);
//   static_cast<CPane*>(m_pRootPane)->addItem(IDC_LIST, 0);      // grows both ways
//   static_cast<CPane*>(m_pRootPane)->addPane(row, FIXED_VERT, 0);
//
// A pane owns the nodes given to it; the root is owned through m_pRootPane
// by the window class that made it (see DialogMgr.h). A window item names a
// control by window or by id (an id that is not found gives a window-less
// spacer).
#pragma once

#include <string>
#include <vector>

#include "Ui/Controls.h"
#include "Ui/TabCtrl.h"
#include "Ui/Wnd.h"

class CLayoutMgr {
public:
    enum layOrientation { layHorizontal = 0, layVertical = 1 };

    // Resize mode of a node as its parent sees it. A node with neither the
    // fixed nor the percentage bit of a direction grows in that direction.
    enum : DWORD {
        FIXED_HORZ = 0x0001,    // fixed width
        PERCENT_HORZ = 0x0002,  // width in percent of the parent's free width
        FIXED_VERT = 0x0004,
        PERCENT_VERT = 0x0008,
        PLACE_LEFT = 0x0010,    // with PLACE_RIGHT: centred
        PLACE_RIGHT = 0x0020,
        PLACE_TOP = 0x0040,     // with PLACE_BOTTOM: centred
        PLACE_BOTTOM = 0x0080,
        STRETCH_HORZ = 0x0100,  // a fixed-width window still fills its whole width
        STRETCH_VERT = 0x0200,
    };

    class CPaneBase {
    public:
        explicit CPaneBase(CLayoutMgr* mgr) : m_pMgr(mgr) {}
        CPaneBase(const CPaneBase&) = default;
        CPaneBase& operator=(const CPaneBase&) = default;

        DWORD modeResize() const { return m_mode; }

        // Re-measures window items after code resized them itself.
        virtual void ReUpdatePos() {}
        // The size asked for in a direction when fixed or a percentage of
        // parentSize.
        virtual int getConstrainHorz(int parentSize) = 0;
        virtual int getConstrainVert(int parentSize) = 0;
        // -1 as a maximum: unlimited.
        virtual int getMinConstrainHorz() = 0;
        virtual int getMaxConstrainHorz() = 0;
        virtual int getMinConstrainVert() = 0;
        virtual int getMaxConstrainVert() = 0;
        // Places the node into rect (which may be changed); true.
        virtual bool resizeTo(CRect& rect) = 0;
        virtual ~CPaneBase() = default;

        DWORD m_mode = 0;
        CLayoutMgr* m_pMgr;
    };

    // One control, or a window-less spacer.
    class CPaneItem : public CPaneBase {
    public:
        // cx, cy: fixed size, or the percentage; 0 takes the window's size.
        // cxMin, cyMin: minimum of a non-fixed item; -1 takes the window's size.
        CPaneItem(CWnd* wnd, CLayoutMgr* mgr, DWORD mode = 0, int cx = 0, int cy = 0, int cxMin = 0,
                  int cyMin = 0);
        CPaneItem(UINT id, CLayoutMgr* mgr, DWORD mode = 0, int cx = 0, int cy = 0, int cxMin = 0,
                  int cyMin = 0);
        CPaneItem(const CPaneItem&) = default;
        CPaneItem& operator=(const CPaneItem&) = default;

        bool isDummy() const { return m_hWnd == nullptr; }

        void ReUpdatePos() override;
        int getConstrainHorz(int parentSize) override;
        int getConstrainVert(int parentSize) override;
        int getMinConstrainHorz() override;
        int getMaxConstrainHorz() override;
        int getMinConstrainVert() override;
        int getMaxConstrainVert() override;
        bool resizeTo(CRect& rect) override;

        int m_cx = 0;
        int m_cxMin = 0;
        int m_cy = 0;
        int m_cyMin = 0;
        HWND m_hWnd = nullptr;

    private:
        void Init(CWnd* wnd, DWORD mode, int cx, int cy, int cxMin, int cyMin);
    };

    // A row or a column of children.
    class CPane : public CPaneBase {
    public:
        CPane(CLayoutMgr* mgr, layOrientation orient, int gap = 0, int margin = 0);
        ~CPane() override;
        CPane(const CPane&) = delete;
        CPane& operator=(const CPane&) = delete;

        layOrientation getOrientation() const { return m_orient; }

        bool addItem(CWnd* wnd, DWORD mode = 0, int cx = 0, int cy = 0, int cxMin = 0, int cyMin = 0);
        bool addItem(UINT id, DWORD mode = 0, int cx = 0, int cy = 0, int cxMin = 0, int cyMin = 0);
        // A sub-pane of the other orientation with its mode and size in
        // this pane (pixels, or percent); false (nothing added, the caller
        // keeps the sub-pane) for one of the same orientation.
        bool addPane(CPane* sub, DWORD mode, int size = 0);
        // Any node, as it is.
        bool addPane(CPaneBase* node);
        // A window-less growing spacer.
        bool addGrowing();
        // A fixed spacer as large as the present gap between two controls.
        bool addItemSpaceBetween(CWnd* first, CWnd* second);
        bool addItemSpaceBetween(UINT firstId, UINT secondId);
        // A fixed spacer as large as the control in this pane's direction.
        bool addItemSpaceLike(CWnd* wnd);
        bool addItemSpaceLike(UINT id);

        void ReUpdatePos() override;
        int getConstrainHorz(int parentSize) override;
        int getConstrainVert(int parentSize) override;
        int getMinConstrainHorz() override;
        int getMaxConstrainHorz() override;
        int getMinConstrainVert() override;
        int getMaxConstrainVert() override;
        bool resizeTo(CRect& rect) override;

        layOrientation m_orient;
        std::vector<CPaneBase*> m_children;  // owned
        int m_sizeInParent = 0;
        int m_gap;
        int m_margin;

    protected:
        int PrimaryMin();
        int PrimaryMax();
        int SecondaryMin();
        int SecondaryMax();
    };

    // Children laid out inside the display area of a tab control.
    class CPaneTab : public CPane {
    public:
        CPaneTab(CTabCtrl* tab, CLayoutMgr* mgr, layOrientation orient, int gap = 0, int margin = 0);

        int getConstrainHorz(int parentSize) override;
        int getConstrainVert(int parentSize) override;
        int getMinConstrainHorz() override;
        int getMaxConstrainHorz() override;
        int getMinConstrainVert() override;
        int getMaxConstrainVert() override;
        bool resizeTo(CRect& rect) override;

        CTabCtrl* m_pTabCtrl;

    private:
        // The width and height the tab's borders and tab row take.
        CSize Overhead() const;
    };

    // A control covering the whole pane (a group box, ...), with the
    // children laid out inside it below topExtra pixels.
    class CPaneCtrl : public CPane {
    public:
        CPaneCtrl(CWnd* ctrl, CLayoutMgr* mgr, layOrientation orient, int gap = 0, int margin = 0,
                  int topExtra = 0);
        CPaneCtrl(UINT id, CLayoutMgr* mgr, layOrientation orient, int gap = 0, int margin = 0,
                  int topExtra = 0);

        int getMinConstrainVert() override;
        int getMaxConstrainVert() override;
        bool resizeTo(CRect& rect) override;

        HWND m_hCtrl = nullptr;
        int m_topExtra;
    };

    explicit CLayoutMgr(CWnd* wnd);
    CLayoutMgr(const CLayoutMgr&) = default;
    CLayoutMgr& operator=(const CLayoutMgr&) = default;
    virtual ~CLayoutMgr() = default;

    // The rectangle to lay out in: the managed window's client rectangle.
    virtual CRect GetRect();
    // Places the pane tree into rect: the root pane's resizeTo.
    virtual void Layout(CRect& rect);

    // Keeps a dialog within the tree's limits, then lays the tree out in the
    // layout rectangle less the root borders.
    void UpdateLayout();
    void ReUpdatePos();
    CWnd* GetWnd() const { return m_pWnd; }
    void setRootBorders(int cx, int cy) { m_rootBorders = CSize(cx, cy); }

    // The window's placement in the application profile, section `key`:
    // "PosX", "PosY", "SizeX", "SizeY" (screen pixels). Both answer true.
    // Save writes nothing for a window that does not exist, lies at negative
    // coordinates (minimised) or is empty; Load keeps what is missing, and the
    // window's own size for a stored size of 0 or less.
    bool Save(LPCWSTR key);
    bool Load(LPCWSTR key);

protected:
    // Tells the system the tree's minimum and maximum tracking sizes, plus
    // the non-client size and the root borders (nothing without a tree).
    void FillMinMaxInfo(MINMAXINFO* info);

public:

    CWnd* m_pWnd;
    CPaneBase* m_pRootPane = nullptr;
    std::string m_strProfileKey;
    CSize m_rootBorders{5, 5};

    static CWnd* paneNull;
};
