// The layout tree: sizes of items and panes, the distribution of a row's
// width among fixed, percentage and growing children, spacers and nesting,
// each checked against sizes worked out by hand.
#include "LayoutFixture.h"

#include "PanelCore/LayoutMgr.h"

namespace {

using Mgr = CLayoutMgr;
using Pane = CLayoutMgr::CPane;
using Item = CLayoutMgr::CPaneItem;

class LayoutMgrTest : public LayoutFixture {};

// A row child: a control of `windowWidth` pixels, or a window-less spacer
// (windowWidth 0), with the mode and sizes given to addItem.
struct RowChild {
    // Mode 0 lets a control grow in both directions. FIXED_VERT alone fixes only the height, so in
    // a row such a spacer still grows in width.
    DWORD mode;
    // Pixels or a percentage, depending on the mode. With FIXED_HORZ and 0 the window's own width
    // is used, as in the rows below whose fixed buttons keep windowWidth.
    int cx;
    // A growing child with 0 here still gets 5 pixels, which the case with the 120-pixel fixed
    // child relies on.
    int cxMin;
    int windowWidth;
};

// The children, lefts and widths run in parallel: entry i of each describes the same child. A
// spacer still needs an entry in both result lists to keep the indices aligned, though its values
// are not compared.
struct RowCase {
    const char* name;
    int width;
    int gap;
    int margin;
    std::vector<RowChild> children;
    std::vector<int> lefts;   // expected left edge of each control (-1: a spacer)
    std::vector<int> widths;  // expected width
};

TEST_F(LayoutMgrTest, RowDistributesItsWidthAsWorkedOutByHand)
{
    const DWORD FH = Mgr::FIXED_HORZ, PH = Mgr::PERCENT_HORZ;
    // Fixed sizes, gaps and margins come off first: 100 - 2 x 3 - 4 - 40 leaves 50 for the growing
    // child, which starts at 3 + 40 + 4 = 47. Percentages apply to what the fixed children leave:
    // 25 percent of 250 - 50 is 50, and the last child grows to 150. A minimum is then paid for by
    // the others: the third child wants 40 but holds 55, so the first two give up 10 and 5. Where
    // eight children would share 6 pixels, less than one each, the first drops from 11 to 5.
    const RowCase cases[] = {
        {"a growing spacer pushes the second button to the right edge", 300, 0, 0,
         {{FH, 0, 0, 50}, {Mgr::FIXED_VERT, 0, 0, 0}, {FH, 0, 0, 60}},
         {0, -1, 240}, {50, 0, 60}},
        {"two growing spacers split equally, the last takes the remainder", 301, 0, 0,
         {{Mgr::FIXED_VERT, 0, 0, 0}, {FH, 0, 0, 50}, {Mgr::FIXED_VERT, 0, 0, 0}},
         {-1, 125, -1}, {0, 50, 0}},
        {"percentages of the free width", 200, 0, 0,
         {{PH, 50, 0, 10}, {PH, 30, 0, 10}, {PH, 20, 0, 10}},
         {0, 100, 160}, {100, 60, 40}},
        {"a percentage child held at its minimum takes from the others", 200, 0, 0,
         {{PH, 50, 5, 10}, {PH, 30, 5, 10}, {PH, 20, 55, 10}},
         {0, 90, 145}, {90, 55, 55}},
        {"gap and margin come off before the growing child's share", 100, 4, 3,
         {{FH, 0, 0, 40}, {0, 0, 0, 10}},
         {3, 47}, {40, 50}},
        {"a growing child held at its minimum takes from the next", 100, 0, 0,
         {{0, 0, 80, 10}, {0, 0, 0, 10}},
         {0, 80}, {80, 20}},
        {"fixed children beyond the width leave nothing, growing keep their minimum", 100, 0, 0,
         {{FH, 0, 0, 120}, {0, 0, 0, 10}},
         {0, 120}, {120, 5}},
        {"a difference too small to share in proportion is taken by the first child", 100, 0, 0,
         {{PH, 11, 5, 10}, {PH, 11, 5, 10}, {PH, 11, 5, 10}, {PH, 11, 5, 10}, {PH, 11, 5, 10},
          {PH, 11, 5, 10}, {PH, 11, 5, 10}, {PH, 11, 5, 10}, {PH, 12, 18, 10}},
         {0, 5, 16, 27, 38, 49, 60, 71, 82}, {5, 11, 11, 11, 11, 11, 11, 11, 18}},
        {"percentage and growing children share the rest after the fixed ones", 250, 0, 0,
         {{FH, 0, 0, 50}, {PH, 25, 0, 10}, {0, 0, 0, 10}},
         {0, 50, 100}, {50, 50, 150}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd& host = Host();
        Mgr mgr(&host);
        auto* row = new Pane(&mgr, Mgr::layHorizontal, c.gap, c.margin);
        // Layout() starts from this pane, so it has to be set before the call.
        mgr.m_pRootPane = row;
        std::vector<CWnd*> windows;
        for (const RowChild& ch : c.children) {
            // The button's width matters only for fixed children; the others start at 10 pixels
            // and must end at a computed size. A null window makes the item a spacer.
            CWnd* w = ch.windowWidth ? &Button(0, 0, ch.windowWidth, 20) : nullptr;
            windows.push_back(w);
            // The arguments after the mode are width, height, minimum width and minimum height;
            // both vertical ones stay 0 because only the row's direction is under test.
            row->addItem(w, ch.mode, ch.cx, 0, ch.cxMin, 0);
        }
        CRect r(0, 0, c.width, 40);
        // Layout() uses the rectangle as given, so the first child starts at 0 plus the margin.
        // UpdateLayout() would first take off the root borders.
        mgr.Layout(r);
        for (size_t i = 0; i < windows.size(); ++i) {
            // A spacer has no window to measure; its size shows in the left edge of the next
            // control. With 301 pixels the button starts at 125, and the last spacer is left with
            // 126.
            if (!windows[i]) continue;
            CRect placed = Placed(*windows[i]);
            EXPECT_EQ(placed.left, c.lefts[i]) << "child " << i;
            EXPECT_EQ(placed.Width(), c.widths[i]) << "child " << i;
        }
        // The root came from new and is freed here, while the manager it was built with still
        // exists.
        delete mgr.m_pRootPane;
        // The framework runs these two once per test, not once per loop pass. Calling them by hand
        // gives each case a new host and new buttons, which is why host is fetched again at the
        // top of the loop.
        TearDown();
        SetUp();
    }
}

TEST_F(LayoutMgrTest, ItemsAndPanesReportTheirLimits)
{
    CWnd& host = Host();
    Mgr mgr(&host);

    // Along the row a pane needs its children, one gap fewer than there are children, and two
    // margins. With no children the formula yields 2 x 3 - 4 = 2. Across the row no gap counts, so
    // the height is 6. A maximum of -1 means no limit.
    Pane empty(&mgr, Mgr::layHorizontal, 4, 3);
    EXPECT_EQ(empty.getMinConstrainHorz(), 2);  // 2 x margin - gap
    EXPECT_EQ(empty.getMaxConstrainHorz(), -1);
    EXPECT_EQ(empty.getMinConstrainVert(), 6);
    EXPECT_EQ(empty.getMaxConstrainVert(), -1);

    Pane row(&mgr, Mgr::layHorizontal, 4, 2);
    // No sizes are given, so the items take over the button's 50 x 20 as their fixed size.
    row.addItem(&Button(0, 0, 50, 20), Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    row.addItem(&Button(0, 0, 60, 24), Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    EXPECT_EQ(row.getMinConstrainHorz(), 50 + 60 + 4 + 4);
    EXPECT_EQ(row.getMaxConstrainHorz(), 118);
    // Across the row the tallest child decides: 24, plus a margin of 2 on each side.
    EXPECT_EQ(row.getMinConstrainVert(), 24 + 4);
    EXPECT_EQ(row.getMaxConstrainVert(), 28);
    // A growing spacer adds one more gap and its minimum of 5, and being unlimited it lifts the
    // maximum of the whole row to -1.
    row.addGrowing();
    EXPECT_EQ(row.m_children.back()->getMinConstrainHorz(), 5);
    EXPECT_EQ(row.getMinConstrainHorz(), 118 + 4 + 5);
    EXPECT_EQ(row.getMaxConstrainHorz(), -1);
    EXPECT_EQ(row.getMaxConstrainVert(), 28);  // the spacer has no height

    // Item sizes: fixed, percentage and the minimum of a growing item.
    Item pct(&Button(0, 0, 30, 30), &mgr, Mgr::PERCENT_HORZ, 33, 0, 2, -1);
    // 33 percent of 200 is 66. The requested minimum width of 2 is raised to 5.
    EXPECT_EQ(pct.getConstrainHorz(200), 66);
    EXPECT_EQ(pct.getMinConstrainHorz(), 5);
    EXPECT_EQ(pct.getMaxConstrainHorz(), -1);
    // The mode says nothing about the vertical direction, so the item names no height of its own
    // and returns -1.
    EXPECT_EQ(pct.getConstrainVert(200), -1);
    EXPECT_EQ(pct.getMinConstrainVert(), 30);  // -1: the window's own height

    // An id not among the window's children gives a spacer.
    Item missing(UINT(4711), &mgr, Mgr::FIXED_HORZ, 12);
    EXPECT_TRUE(missing.isDummy());
    EXPECT_EQ(missing.getMinConstrainHorz(), 12);
}

TEST_F(LayoutMgrTest, SubPanesTakeTheOtherOrientationAndTheirSizeInTheParent)
{
    CWnd& host = Host();
    Mgr mgr(&host);
    Pane column(&mgr, Mgr::layVertical, 0, 0);
    auto* sameWay = new Pane(&mgr, Mgr::layVertical, 0, 0);
    // A sub-pane with its parent's orientation is refused and not added. The caller keeps
    // ownership then, hence the delete below; accepted panes are not deleted here.
    EXPECT_FALSE(column.addPane(sameWay, Mgr::FIXED_VERT, 10));
    EXPECT_TRUE(column.m_children.empty());
    delete sameWay;

    auto* fixedRow = new Pane(&mgr, Mgr::layHorizontal, 0, 2);
    fixedRow->addItem(&Button(0, 0, 40, 22), Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    // A fixed size of 0 asks for the sub-pane's own minimum: the button's 22 plus two margins of
    // 2. The 500 pixels offered later do not change it.
    EXPECT_TRUE(column.addPane(fixedRow, Mgr::FIXED_VERT, 0));
    EXPECT_EQ(fixedRow->m_sizeInParent, 26);  // its own minimum height
    EXPECT_EQ(fixedRow->getConstrainVert(500), 26);

    auto* pctRow = new Pane(&mgr, Mgr::layHorizontal, 0, 0);
    // The requested 2 percent is raised to 5, and 5 percent of 300 is 15.
    EXPECT_TRUE(column.addPane(pctRow, Mgr::PERCENT_VERT, 2));
    EXPECT_EQ(pctRow->m_sizeInParent, 5);  // at least 5 percent
    EXPECT_EQ(pctRow->getConstrainVert(300), 15);

    auto* growRow = new Pane(&mgr, Mgr::layHorizontal, 0, 0);
    // A growing sub-pane has no size of its own in the parent, so the 77 is dropped.
    EXPECT_TRUE(column.addPane(growRow, 0, 77));
    EXPECT_EQ(growRow->m_sizeInParent, 0);

    // A percentage sub-pane held at its maximum gives the rest to its sibling.
    Pane row(&mgr, Mgr::layHorizontal, 0, 0);
    auto* narrow = new Pane(&mgr, Mgr::layVertical, 0, 0);
    CButton& inNarrow = Button(0, 0, 30, 20);
    narrow->addItem(&inNarrow, Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    // Half of 200 would be 100, but the pane holds just one fixed 30-pixel button and can't be
    // wider than that. The 70 pixels it can't use go to the sibling, which fills 30 to 200.
    ASSERT_TRUE(row.addPane(narrow, Mgr::PERCENT_HORZ, 50));
    CButton& wide = Button(0, 0, 10, 20);
    row.addItem(&wide, Mgr::PERCENT_HORZ, 50);
    CRect r(0, 0, 200, 20);
    row.resizeTo(r);
    EXPECT_EQ(Placed(inNarrow), CRect(0, 0, 30, 20));
    EXPECT_EQ(Placed(wide), CRect(30, 0, 200, 20));
}

TEST_F(LayoutMgrTest, NestedPanesPlaceAListOverARowOfButtons)
{
    CWnd& host = Host(300, 200);
    Mgr mgr(&host);
    CButton& list = Button(0, 0, 10, 10);
    CButton& ok = Button(0, 0, 60, 20);
    CButton& cancel = Button(0, 0, 60, 20);

    auto* root = new Pane(&mgr, Mgr::layVertical, 6, 0);
    mgr.m_pRootPane = root;
    // Mode 0 grows both ways, so the list takes the height the button row leaves.
    root->addItem(&list, 0);
    auto* row = new Pane(&mgr, Mgr::layHorizontal, 4, 0);
    row->addGrowing();
    row->addItem(&ok, Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    row->addItem(&cancel, Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    // The 0 makes the row as high as its buttons, 20 pixels. The list then gets 190 - 20 - 6 = 164
    // and ends at 169, and the row starts 6 lower at 175.
    ASSERT_TRUE(root->addPane(row, Mgr::FIXED_VERT, 0));

    mgr.UpdateLayout();  // the client area less the 5-pixel root borders: (5,5)-(295,195)
    EXPECT_EQ(Placed(list), CRect(5, 5, 295, 169));
    // The growing spacer is 290 - 2 x 60 - 2 x 4 = 162 wide. From 5 it reaches 167, and after the
    // gap of 4 the first button starts at 171.
    EXPECT_EQ(Placed(ok), CRect(171, 175, 231, 195));
    EXPECT_EQ(Placed(cancel), CRect(235, 175, 295, 195));

    // Moving the host alone is not relied on; the second UpdateLayout() reads the new client area.
    // The list's height becomes 110 - 20 - 6 = 84, while the buttons keep their size and follow
    // the right edge.
    host.MoveWindow(0, 0, 200, 120);
    mgr.UpdateLayout();
    EXPECT_EQ(Placed(list), CRect(5, 5, 195, 89));
    EXPECT_EQ(Placed(cancel), CRect(135, 95, 195, 115));
    delete mgr.m_pRootPane;
}

TEST_F(LayoutMgrTest, FixedItemsKeepTheirSizeUnlessStretchedAndFollowPlacement)
{
    CWnd& host = Host();
    Mgr mgr(&host);
    // The item is offered 100 x 50 at (10, 10) for a button of 30 x 20. STRETCH fills one
    // direction in spite of the fixed size. PLACE_RIGHT and PLACE_BOTTOM align to the far edges:
    // 110 - 30 = 80 and 60 - 20 = 40. Opposite flags together centre: 10 + (100 - 30) / 2 = 45 and
    // 10 + (50 - 20) / 2 = 25. Mode 0 fills the whole area.
    struct Case {
        DWORD mode;
        CRect expected;
    } cases[] = {
        {Mgr::FIXED_HORZ | Mgr::FIXED_VERT, CRect(10, 10, 40, 30)},
        {Mgr::FIXED_HORZ | Mgr::FIXED_VERT | Mgr::STRETCH_VERT, CRect(10, 10, 40, 60)},
        {Mgr::FIXED_HORZ | Mgr::FIXED_VERT | Mgr::STRETCH_HORZ, CRect(10, 10, 110, 30)},
        {Mgr::FIXED_HORZ | Mgr::FIXED_VERT | Mgr::PLACE_RIGHT | Mgr::PLACE_BOTTOM, CRect(80, 40, 110, 60)},
        {Mgr::FIXED_HORZ | Mgr::FIXED_VERT | Mgr::PLACE_LEFT | Mgr::PLACE_RIGHT | Mgr::PLACE_TOP | Mgr::PLACE_BOTTOM,
         CRect(45, 25, 75, 45)},
        {0, CRect(10, 10, 110, 60)},
    };
    for (const Case& c : cases) {
        CButton& b = Button(0, 0, 30, 20);
        // The item stands alone without a pane, so what it does with its rectangle is seen without
        // any distribution.
        Item item(&b, &mgr, c.mode);
        CRect r(10, 10, 110, 60);
        item.resizeTo(r);
        EXPECT_EQ(Placed(b), c.expected) << std::hex << c.mode;
    }
}

TEST_F(LayoutMgrTest, SpacersMeasuredFromControls)
{
    CWnd& host = Host();
    Mgr mgr(&host);
    CButton& a = Button(10, 10, 50, 20, 101);
    CButton& b = Button(84, 10, 50, 20, 102);   // 24 pixels after a
    CButton& c = Button(40, 20, 50, 30, 103);   // overlaps a
    Pane row(&mgr, Mgr::layHorizontal);
    Pane column(&mgr, Mgr::layVertical);

    // The spacer is 14 wide, ten less than the 24 pixels between the two buttons.
    ASSERT_TRUE(row.addItemSpaceBetween(&a, &b));
    // Here the controls overlap, so the distance between their left edges counts instead, 40 - 10
    // = 30, with nothing taken off.
    ASSERT_TRUE(row.addItemSpaceBetween(UINT(101), UINT(103)));
    ASSERT_TRUE(row.addItemSpaceLike(&c));
    ASSERT_TRUE(column.addItemSpaceBetween(&a, &c));  // overlapping vertically: 20 - 10
    ASSERT_TRUE(column.addItemSpaceLike(UINT(103)));
    // An unknown id adds nothing, so the row still has three children below.
    EXPECT_FALSE(row.addItemSpaceLike(UINT(999)));

    auto width = [](Mgr::CPaneBase* n) { return n->getMinConstrainHorz(); };
    auto height = [](Mgr::CPaneBase* n) { return n->getMinConstrainVert(); };
    ASSERT_EQ(row.m_children.size(), 3u);
    EXPECT_EQ(width(row.m_children[0]), 14);
    EXPECT_EQ(width(row.m_children[1]), 30);
    EXPECT_EQ(width(row.m_children[2]), 50);
    EXPECT_EQ(height(column.m_children[0]), 10);
    EXPECT_EQ(height(column.m_children[1]), 30);
    (void)host;
}

TEST_F(LayoutMgrTest, TabAndControlPanesAddTheirOverheadAndLayOutInside)
{
    CWnd& host = Host(400, 300);
    Mgr mgr(&host);
    CTabCtrl tab;
    tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &host, 200);
    // Growing an empty rectangle by the tab's frame leaves exactly the frame's size. Measuring it
    // keeps the expected values independent of font and theme.
    CRect probe(0, 0, 0, 0);
    tab.AdjustRect(TRUE, &probe);
    const int oW = probe.Width(), oH = probe.Height();
    // The tab strip lies at the top, so the overhead must be larger in height than in width.
    ASSERT_GT(oH, oW);

    Mgr::CPaneTab empty(&tab, &mgr, Mgr::layVertical);
    EXPECT_EQ(empty.getMinConstrainHorz(), oW);
    EXPECT_EQ(empty.getMinConstrainVert(), oH);
    // Even when offered no width at all, the pane asks for its overhead.
    EXPECT_EQ(empty.getConstrainHorz(0), oW);
    EXPECT_EQ(empty.getMaxConstrainVert(), -1);

    Mgr::CPaneTab pane(&tab, &mgr, Mgr::layVertical, 0, 2);
    CButton& inside = Button(0, 0, 10, 10);
    pane.addItem(&inside, 0);
    CRect r(10, 10, 210, 160);
    // The tab control itself takes the whole rectangle. Its children get the display area inside
    // the frame, less the pane's margin of 2.
    pane.resizeTo(r);
    CRect display(10, 10, 210, 160);
    tab.AdjustRect(FALSE, &display);
    EXPECT_EQ(Placed(tab), CRect(10, 10, 210, 160));
    display.DeflateRect(2, 2);
    EXPECT_EQ(Placed(inside), display);

    CButton& group = Button(0, 0, 10, 10, 300);
    // The last argument is extra room at the top, inside the control. It counts in height only: 20
    // + 2 x 3 + 12 = 38, against 40 + 2 x 3 = 46 in width.
    Mgr::CPaneCtrl box(UINT(300), &mgr, Mgr::layHorizontal, 0, 3, 12);
    CButton& child = Button(0, 0, 40, 20);
    box.addItem(&child, Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    EXPECT_EQ(box.getMinConstrainVert(), 20 + 6 + 12);
    EXPECT_EQ(box.getMaxConstrainVert(), 38);
    EXPECT_EQ(box.getMinConstrainHorz(), 46);
    CRect g(0, 0, 100, 80);
    box.resizeTo(g);
    EXPECT_EQ(Placed(group), CRect(0, 0, 100, 80));
    // Left is the margin of 3, top the margin plus the extra 12.
    EXPECT_EQ(Placed(child), CRect(3, 15, 43, 35));
}

TEST_F(LayoutMgrTest, ReUpdatePosFollowsControlsResizedByCode)
{
    CWnd& host = Host();
    Mgr mgr(&host);
    CButton& b = Button(0, 0, 40, 20);
    auto* row = new Pane(&mgr, Mgr::layHorizontal);
    mgr.m_pRootPane = row;
    row->addItem(&b, Mgr::FIXED_HORZ | Mgr::FIXED_VERT);
    b.MoveWindow(0, 0, 70, 25);
    // The item copied the button's size when it was added, so resizing the window does not reach
    // the layout until ReUpdatePos() measures the controls again.
    EXPECT_EQ(row->getMinConstrainHorz(), 40);
    mgr.ReUpdatePos();
    EXPECT_EQ(row->getMinConstrainHorz(), 70);
    EXPECT_EQ(row->getMinConstrainVert(), 25);
    delete mgr.m_pRootPane;
}

}  // namespace
