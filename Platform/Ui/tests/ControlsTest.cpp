// The controls as models: trees, list views with groups, combo and list
// boxes, tabs, progress bars and tooltips, with the notifications they send.
#include "UiFixture.h"

#include <cstring>

namespace {

// A parent that records its controls' notifications and may veto them.
class CRecorder : public CWnd {
public:
    // Names in arrival order, from both notifications and control commands. A test clears it just
    // before the step it checks, so the exact-sequence comparisons also prove that nothing else
    // arrived.
    std::vector<std::string> seen;
    // The one notification code answered with 1, which refuses the change in the "-ing"
    // notifications. Zero matches none of the recorded codes, so tests set it back to 0 to let
    // changes through again.
    UINT vetoCode = 0;
    std::string lastText;

    // Turns a notification into a short name, stores it and answers it. A code outside the switch
    // returns FALSE with neither a record nor a result, so extra notifications a control sends
    // don't upset the expected sequences.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // NMHDR is the first member of the larger notification structs, so the same lParam can be
        // read again below as the struct that fits the code.
        auto* h = reinterpret_cast<NMHDR*>(lParam);
        std::string name;
        switch (h->code) {
        case TVN_SELCHANGING: name = "selchanging"; break;
        case TVN_SELCHANGED: name = "selchanged"; break;
        case TVN_ITEMEXPANDING: name = "expanding"; break;
        case TVN_ITEMEXPANDED: name = "expanded"; break;
        case TVN_DELETEITEM: name = "delete"; break;
        case LVN_ITEMCHANGING: name = "itemchanging"; break;
        case LVN_ITEMCHANGED: name = "itemchanged"; break;
        case TCN_SELCHANGING: name = "tabchanging"; break;
        case TCN_SELCHANGE: name = "tabchange"; break;
        case NM_CLICK: name = "click"; break;
        default: return FALSE;
        }
        // Item changes carry their row, as in "itemchanged 2", so a test can tell the deselected
        // row from the selected one.
        if (h->code == LVN_ITEMCHANGED || h->code == LVN_ITEMCHANGING) {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
            name += " " + std::to_string(nm->iItem);
        }
        // Several control classes send NM_CLICK, but the NMITEMACTIVATE layout belongs to list
        // views. The class name is checked before the cast so that a shorter struct isn't read
        // past its end.
        if (h->code == NM_CLICK && qnui::ClassNameOf(h->hwndFrom) == "SysListView32")
            name += " " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem);
        // Stored before the answer is chosen, so a vetoed attempt is in the list too.
        seen.push_back(name);
        *result = h->code == vetoCode ? 1 : 0;
        return TRUE;
    }
    // Records commands from controls as "command id:code" and then passes them on to the base,
    // whose return value stands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // lParam holds the control's window handle and is zero for menu and accelerator commands,
        // which are left out. The low word of wParam is the control id and the high word the
        // notification code: a click on button 11 gives "command 11:0", BN_CLICKED being 0.
        if (lParam) seen.push_back("command " + std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
};

}  // namespace

class ControlsTest : public UiTest {
protected:
    // The base set-up runs first, then the parent window is made. A failed assertion here keeps
    // the test body from running, so the tests can use the parent without checking it.
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    }
    // Outlives the controls, which are locals of the test bodies and are destroyed before the
    // fixture's members.
    CRecorder parent;
};

TEST_F(ControlsTest, TreeItemsOrderAndNavigation)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_LINESATROOT, CRect(0, 0, 200, 80), &parent, 1));
    HTREEITEM walls = tree.InsertItem("墙");
    HTREEITEM beams = tree.InsertItem("梁");
    HTREEITEM outer = tree.InsertItem("外墙", walls);
    HTREEITEM inner = tree.InsertItem("内墙", walls, TVI_FIRST);
    HTREEITEM b = tree.InsertItem("b", beams, TVI_SORT);
    HTREEITEM a = tree.InsertItem("A", beams, TVI_SORT);
    // Placed by an explicit predecessor, not by sorting: the children of beams are now A, b, c.
    tree.InsertItem("c", beams, b);
    EXPECT_EQ(tree.GetCount(), 7u);
    EXPECT_EQ(tree.GetRootItem(), walls);
    EXPECT_EQ(tree.GetChildItem(walls), inner);
    EXPECT_EQ(tree.GetNextSiblingItem(inner), outer);
    EXPECT_EQ(tree.GetChildItem(beams), a);  // sorted ignoring case
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(b)), "c");
    EXPECT_EQ(tree.GetParentItem(outer), walls);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_CHILD), walls);  // the first child of the root
    EXPECT_TRUE(tree.ItemHasChildren(walls));

    // Visible items follow the expansion.
    EXPECT_EQ(tree.GetNextVisibleItem(walls), beams);
    // While collapsed, walls was followed directly by its sibling beams; expanded, its first child
    // comes next.
    tree.Expand(walls, TVE_EXPAND);
    EXPECT_EQ(tree.GetNextVisibleItem(walls), inner);
    // Counts the rows that fit in the height, not the items on show, of which there are four now:
    // walls, inner, outer and beams.
    EXPECT_EQ(tree.GetVisibleCount(), 5u);  // 80 / 16 rows
    CRect r;
    ASSERT_TRUE(tree.GetItemRect(outer, &r, TRUE));
    // The rows above outer are walls and inner, so its top is at 32.
    EXPECT_EQ(r.top, 2 * 16);
    EXPECT_EQ(r.left, 2 * 19);  // two levels of indent with lines at the root
    EXPECT_FALSE(tree.GetItemRect(a, &r, TRUE));  // inside a collapsed item

    tree.SetItemData(outer, 42);
    EXPECT_EQ(tree.GetItemData(outer), 42u);
    tree.SetItemState(outer, TVIS_BOLD, TVIS_BOLD);
    EXPECT_EQ(tree.GetItemState(outer, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
}

TEST_F(ControlsTest, TreeSelectionExpansionAndDeletionNotify)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 1));
    HTREEITEM root = tree.InsertItem("根");
    HTREEITEM leaf = tree.InsertItem("叶", root);
    parent.seen.clear();

    EXPECT_TRUE(tree.SelectItem(leaf));  // expands its parent first
    // The change of selection is announced before the parent is expanded and confirmed only after
    // it, so the expanding pair sits between the two.
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"selchanging", "expanding", "expanded", "selchanged"}));
    EXPECT_EQ(tree.GetSelectedItem(), leaf);
    parent.seen.clear();

    // After the first expansion programmatic expanding tells nobody; collapsing
    // over the selection moves it to the collapsed item.
    tree.Expand(root, TVE_COLLAPSE);
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"selchanging", "selchanged"}));
    EXPECT_EQ(tree.GetSelectedItem(), root);
    parent.seen.clear();

    parent.vetoCode = TVN_SELCHANGING;
    EXPECT_FALSE(tree.SelectItem(leaf));
    EXPECT_EQ(tree.GetSelectedItem(), root);
    parent.vetoCode = 0;

    parent.seen.clear();
    tree.DeleteAllItems();
    // One notification for each of the two items. Although root was selected, its removal sends no
    // selection notifications.
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"delete", "delete"}));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(ControlsTest, TreeOfAnyDepthSortsAndDeletes)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 1));
    // Deep enough that one stack frame a level would overflow the stack.
    constexpr int kDepth = 100000;
    HTREEITEM top = tree.InsertItem("0");
    HTREEITEM last = top;
    // Makes a single chain, each item the only child of the one before, with the labels "0" to
    // "99999".
    for (int i = 1; i < kDepth; ++i) last = tree.InsertItem(std::to_string(i).c_str(), last);
    // These two become siblings of "1", inserted in the wrong order so that the sort has something
    // to move.
    HTREEITEM z = tree.InsertItem("z", top);
    HTREEITEM a = tree.InsertItem("a", top);
    // Sorted at every level (the message's recursive form).
    EXPECT_TRUE(tree.SendMessage(TVM_SORTCHILDREN, TRUE, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(top)), "1");  // "1" < "a" < "z"
    EXPECT_EQ(tree.GetNextSiblingItem(tree.GetChildItem(top)), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), z);

    parent.seen.clear();
    EXPECT_TRUE(tree.DeleteItem(top));
    // One deletion for each link of the chain plus one each for z and a: 100002.
    EXPECT_EQ(parent.seen.size(), static_cast<std::size_t>(kDepth + 2));
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(ControlsTest, ListViewItemsStatesAndSearch)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &parent, 2));
    EXPECT_EQ(list.InsertColumn(0, "构件类型", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "个数", LVCFMT_LEFT, 50), 1);
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.InsertItem(0, "墙"), 0);
    EXPECT_EQ(list.InsertItem(99, "梁"), 1);  // beyond the end: appended
    // Pushes the others down, so the rows are now 板, 墙, 梁 and the calls below on row 2 concern 梁.
    EXPECT_EQ(list.InsertItem(0, "板"), 0);
    list.SetItemText(2, 1, "3");
    list.SetItemData(2, 77);
    EXPECT_EQ(list.GetItemText(2, 0), "梁");
    EXPECT_EQ(list.GetItemText(2, 1), "3");
    EXPECT_EQ(list.GetItemData(2), 77u);
    LVFINDINFO fi{};
    fi.flags = LVFI_PARAM;
    fi.lParam = 77;
    EXPECT_EQ(list.FindItem(&fi), 2);
    // The flags choose which field is compared; the 77 still in lParam no longer matters.
    fi.flags = LVFI_STRING;
    fi.psz = "墙";
    EXPECT_EQ(list.FindItem(&fi), 1);

    parent.seen.clear();
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // single selection: 0 is cleared first
    // The first call gives the first pair. The second asks about row 2 before it clears row 0, and
    // row 2 is confirmed last.
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"itemchanging 0", "itemchanged 0", "itemchanging 2",
                                                     "itemchanging 0", "itemchanged 0", "itemchanged 2"}));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    POSITION pos = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(list.GetNextSelectedItem(pos), 2);
    // The position moves on before the row is returned, so it is null once the last selected row
    // has been handed out.
    EXPECT_EQ(pos, nullptr);
    parent.vetoCode = LVN_ITEMCHANGING;
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);
    parent.vetoCode = 0;
    EXPECT_TRUE(list.DeleteItem(0));
    // The vetoed change left 梁 selected, and deleting row 0 moved it from row 2 to row 1.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.SetExtendedStyle(0x29), 0u);
    EXPECT_EQ(list.GetExtendedStyle(), 0x29u);
}

TEST_F(ControlsTest, ListViewGroups)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 2));
    EXPECT_EQ(list.EnableGroupView(TRUE), 1);
    EXPECT_EQ(list.EnableGroupView(TRUE), 0);  // already on
    std::string header = "失败";
    LVGROUP g{};
    g.cbSize = sizeof(LVGROUP);
    g.mask = LVGF_HEADER | LVGF_GROUPID | LVGF_ALIGN;
    g.pszHeader = header.data();
    g.iGroupId = 7;
    g.uAlign = LVGA_HEADER_LEFT;
    EXPECT_EQ(list.InsertGroup(-1, &g), 0);
    EXPECT_EQ(list.InsertGroup(0, &g), -1);  // the id exists
    g.iGroupId = 8;
    // Inserted in front, so the groups stand in the order 8, 7.
    EXPECT_EQ(list.InsertGroup(0, &g), 0);
    LVGROUP noId{};
    noId.cbSize = sizeof(LVGROUP);
    noId.mask = LVGF_HEADER;
    // Without LVGF_GROUPID in the mask the group has no id, and the insertion is refused.
    EXPECT_EQ(list.InsertGroup(0, &noId), -1);

    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_GROUPID;
    std::string text = "外墙";
    item.pszText = text.data();
    // Beyond the end of an empty list, so the item lands at 0.
    item.iItem = 5;
    item.iGroupId = 7;
    EXPECT_EQ(list.InsertItem(&item), 0);
    list.InsertItem(1, "柱");
    list.MoveItemToGroup(1, 7);
    list.MoveItemToGroup(1, 99);  // no such group: unchanged

    char buffer[64] = {};
    LVGROUP out{};
    out.cbSize = sizeof(LVGROUP);
    out.mask = LVGF_HEADER | LVGF_ITEMS;
    out.pszHeader = buffer;
    // The capacity of the caller's buffer, into which the header text is copied.
    out.cchHeader = sizeof(buffer);
    EXPECT_EQ(list.GetGroupInfo(7, &out), 7);
    EXPECT_STREQ(buffer, "失败");
    EXPECT_EQ(out.cItems, 2u);
    EXPECT_EQ(list.GetGroupInfo(99, &out), -1);
    EXPECT_EQ(list.GetGroupCount(), 2);
    list.MoveGroup(7, 0);
    // Group 7 stood second behind 8; the move to the front makes its index 0.
    EXPECT_EQ(list.RemoveGroup(7), 0);  // its index
    EXPECT_FALSE(list.HasGroup(7));
    LVITEM check{};
    check.mask = LVIF_GROUPID;
    check.iItem = 0;
    list.GetItem(&check);
    // Removing a group keeps its items: the row is still there but belongs to no group.
    EXPECT_EQ(check.iGroupId, I_GROUPIDNONE);
    list.RemoveAllGroups();
    EXPECT_EQ(list.GetGroupCount(), 0);
}

TEST_F(ControlsTest, ComboAndListBoxes)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 200), &parent, 3));
    CRect r;
    combo.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 20);  // a closed drop-down; 200 is its list
    for (const char* s : {"beta", "Alpha", "gamma", "alphabet"}) combo.AddString(s);
    // Sorted ignoring case, a prefix before the longer word: Alpha, alphabet, beta, gamma.
    EXPECT_EQ(combo.GetLBText(0), "Alpha");
    EXPECT_EQ(combo.GetLBText(1), "alphabet");
    EXPECT_EQ(combo.FindString(-1, "ALPHA"), 0);
    EXPECT_EQ(combo.FindString(0, "alpha"), 1);  // searching after item 0
    EXPECT_EQ(combo.FindStringExact(-1, "BETA"), 2);
    EXPECT_EQ(combo.FindString(-1, "delta"), CB_ERR);
    EXPECT_EQ(combo.SelectString(-1, "ga"), 3);
    EXPECT_EQ(combo.GetWindowText(), "gamma");
    combo.SetItemData(3, 9);
    EXPECT_EQ(combo.GetItemData(3), 9u);
    // The result is the number of items left, which here happens to equal the deleted index. The
    // deleted item was the selected one, so selection and text go with it.
    EXPECT_EQ(combo.DeleteString(3), 3);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetWindowText(), "");
    ::SetWindowText(combo.m_hWnd, "beta");  // a drop-down list shows one of its items only
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_TRUE(parent.seen.empty());  // programmatic changes notify nobody

    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 4));
    for (const char* s : {"一", "二", "三"}) box.AddString(s);
    box.SetSel(0);
    box.SetSel(2);
    int items[3] = {};
    EXPECT_EQ(box.GetSelCount(), 2);
    EXPECT_EQ(box.GetSelItems(3, items), 2);
    // The selected indices are 0 and 2, in ascending order.
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(box.SetCurSel(1), LB_ERR);  // multiple selection has no current item to set
    std::string t;
    box.GetText(1, t);
    EXPECT_EQ(t, "二");
}

TEST_F(ControlsTest, TabsProgressAndTooltips)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 5));
    EXPECT_EQ(tab.InsertItem(0, "甲"), 0);
    EXPECT_EQ(tab.InsertItem(1, "乙"), 1);
    CRect r(0, 0, 300, 250);
    tab.AdjustRect(TRUE, &r);
    // From display area to window: 4 is added at the left, right and bottom and 25 at the top,
    // where the tabs are. The FALSE form below takes the same amounts off again.
    EXPECT_EQ(r, CRect(-4, -25, 304, 254));
    tab.AdjustRect(FALSE, &r);
    EXPECT_EQ(r, CRect(0, 0, 300, 250));
    parent.vetoCode = TCN_SELCHANGING;
    tab.SetCurFocus(1);
    // Inserting tabs selected none, and the veto leaves it so.
    EXPECT_EQ(tab.GetCurSel(), -1);
    parent.vetoCode = 0;
    tab.SetCurFocus(1);
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_EQ(tab.GetItemText(1), "乙");

    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &parent, 6));
    bar.SetRange32(0, 20);
    bar.SetStep(8);
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 16);
    bar.StepIt();  // past the end it starts over
    // 16 + 8 = 24 is 4 beyond the upper limit of 20, and the bar goes on from 4.
    EXPECT_EQ(bar.GetPos(), 4);
    // The previous position is returned, and 99 is cut to the upper limit.
    EXPECT_EQ(bar.SetPos(99), 4);
    EXPECT_EQ(bar.GetPos(), 20);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    CButton button;
    ASSERT_TRUE(button.Create("按钮", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 7));
    EXPECT_TRUE(tips.AddTool(&button, "第一"));
    EXPECT_FALSE(tips.AddTool(&button, "again"));
    tips.UpdateTipText("第二", &button);
    std::string text;
    tips.GetText(text, &button);
    EXPECT_EQ(text, "第二");
    EXPECT_EQ(tips.GetToolCount(), 1);
    // Returns the previous width, -1 meaning that none was set.
    EXPECT_EQ(tips.SetMaxTipWidth(120), -1);
    EXPECT_FALSE(tips.IsWindowVisible());
}

TEST_F(ControlsTest, ButtonsClickAsTheUserClicks)
{
    CButton a, b, c, push;
    // WS_GROUP opens a radio group that runs in creation order until the next button with that
    // style, so a and b belong together and c starts its own.
    ASSERT_TRUE(a.Create("a", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 20, 20), &parent, 11));
    ASSERT_TRUE(b.Create("b", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 0, 20, 20), &parent, 12));
    ASSERT_TRUE(c.Create("c", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 0, 20, 20), &parent, 13));
    ASSERT_TRUE(push.Create("p", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 20, 20), &parent, 14));
    c.SetCheck(BST_CHECKED);
    a.Click();
    b.Click();  // the group is a and b: c stays
    push.Click();  // disabled: nothing
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BST_CHECKED);
    EXPECT_EQ(c.GetCheck(), BST_CHECKED);
    // The list hasn't been cleared since the parent was made, so this also shows that SetCheck,
    // the automatic unchecking of a and the disabled button send no command.
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"command 11:0", "command 12:0"}));
    EXPECT_EQ(push.GetCheck(), 0);  // push buttons have no check
}
