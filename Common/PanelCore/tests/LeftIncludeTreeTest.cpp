// Trees from prefix-coded rows, and the tree control with item colours.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ClassLib/InvalidArgException.h"
#include "PanelCore/LeftIncludeTree.h"
#include "PanelCore/TreeCtrlTextColor.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QNError.h"
#include "Ui/Ui.h"

namespace {

class LeftIncludeTreeTest : public ::testing::Test {
protected:
    // The data set gets its four fields but no rows; a test adds rows through Rows() and builds
    // the tree itself.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 30));
        set.AddField("code", 15);
        set.AddField("name", 15);
        set.AddField("key", 15);
        set.AddField("color", 15);
    }
    void TearDown() override { qnui::DestroyAllWindows(); }

    void Rows(std::initializer_list<const char*> codes)
    {
        for (const char* code : codes) {
            // Rows are numbered from 1 for the data set's own setters, and the number returned
            // here is used for all of the row's fields. The color field stays empty unless a test
            // fills it.
            int row = set.InsertRow(0);
            set.SetAsString("code", row, code);
            set.SetAsString("name", row, std::string("n") + code);
            set.SetAsString("key", row, std::string("k") + code);
        }
    }
    // The tree as "label(child,child)" text, top level joined by spaces.
    std::string Shape(CTreeCtrl& t, HTREEITEM first)
    {
        std::string out;
        for (HTREEITEM item = first; item; item = t.GetNextSiblingItem(item)) {
            if (!out.empty()) out += " ";
            out += t.GetItemText(item);
            if (HTREEITEM child = t.GetChildItem(item)) {
                std::string inner = Shape(t, child);
                // The recursion joins siblings with spaces at every level, so the inner ones are
                // turned into commas here. This relies on labels without spaces.
                for (char& c : inner) if (c == ' ') c = ',';
                out += "(" + inner + ")";
            }
        }
        return out;
    }
    std::string Shape(HTREEITEM first) { return Shape(tree, first); }
    std::string Shape() { return Shape(tree.GetRootItem()); }

    CWnd parent;
    CTreeCtrlTextColor tree;
    NDataModelDataSet set;
};

TEST_F(LeftIncludeTreeTest, RowsHangBelowTheNearestAncestorStillOnTheStack)
{
    // A row hangs below the latest row whose code is a proper prefix of its own. Once 02 has
    // arrived, 01 is no longer open, so the late 010101 lands at the top level. An equal code
    // makes a sibling, not a child. An empty code is a prefix of every other code, yet a second
    // empty one starts a new top-level item.
    struct Case { std::vector<const char*> codes; const char* shape; } cases[] = {
        {{"01", "0101", "0102", "02", "0201", "010101"}, "n01(n0101,n0102) n02(n0201) n010101"},
        {{"01", "0101", "0101"}, "n01(n0101,n0101)"},
        {{"", "01", "0101", "", "02"}, "n(n01(n0101)) n(n02)"},
    };
    for (const Case& c : cases) {
        tree.DeleteAllItems();
        // Reset() drops the rows and keeps the fields, so Rows() can fill the set again at once.
        set.Reset();
        for (const char* code : c.codes) Rows({code});
        CLeftIncludeTree builder("code", "name", 0);
        builder.BuildTree(&set, &tree);
        EXPECT_EQ(Shape(), c.shape);
        EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
    }
}

TEST_F(LeftIncludeTreeTest, ALaterBuildHangsRowsOnlyBelowItemsOfItsOwnTree)
{
    // The first build leaves 01 and 0101 on the stack; 010101 would hang
    // below 0101 only while that item is still in the tree being built.
    CTreeCtrlTextColor other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 31));
    struct Case {
        const char* name;
        bool emptyFirst;
        CTreeCtrl* second;
        const char* shape;
    } cases[] = {
        {"same tree, kept", false, &tree, "n01(n0101(n010101))"},
        {"same tree, emptied", true, &tree, "n010101"},
        {"another tree", false, &other, "n010101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.DeleteAllItems();
        other.DeleteAllItems();
        set.Reset();
        Rows({"01", "0101"});
        CLeftIncludeTree builder("code", "name", 0);
        builder.BuildTree(&set, &tree);
        // Emptying the tree between the builds leaves the builder with handles of deleted items,
        // which it must not use as parents.
        if (c.emptyFirst) tree.DeleteAllItems();
        set.Reset();
        Rows({"010101"});
        builder.BuildTree(&set, c.second);
        EXPECT_EQ(Shape(*c.second, c.second->GetRootItem()), c.shape);
        // Node codes are collected across builds: the first build took the indices 0 and 1, so the
        // new row is number 2 whichever tree it went to.
        EXPECT_EQ(builder.GetNodeCode(2), "010101");
    }
}

TEST_F(LeftIncludeTreeTest, LabelsImagesAndNodeCodes)
{
    Rows({"01", "0101", "0102", "02", "0201", "010101"});
    // With 1 as the last argument the label is "{code}name"; with 0 it is the name alone.
    CLeftIncludeTree builder("code", "name", 1);
    EXPECT_EQ(builder.GetTreeNodeCount(), 0);
    // The limit of 2 lets in only the two-character codes here; the four longer ones are left out.
    builder.BuildTree(&set, &tree, 2);
    EXPECT_EQ(Shape(), "{01}n01 {02}n02");
    HTREEITEM second = tree.GetNextSiblingItem(tree.GetRootItem());
    int image = 0, selected = 0;
    tree.GetItemImage(second, image, selected);
    EXPECT_EQ(image, 11);
    EXPECT_EQ(selected, 11);
    // The item data holds the index that GetNodeCode() expects, which is how an item leads back to
    // its code.
    EXPECT_EQ(builder.GetNodeCode(static_cast<int>(tree.GetItemData(second))), "02");
    // This index counts from 0, unlike the row numbers of the data set's setters: 4 is the fifth
    // row, code 0201. The length limit of the build does not apply to a single insertion.
    EXPECT_EQ(builder.InsertTreeNode(second, &set, 4), 1);
    HTREEITEM inserted = tree.GetChildItem(second);
    EXPECT_EQ(tree.GetItemText(inserted), "{0201}n0201");
    EXPECT_EQ(builder.GetNodeCode(static_cast<int>(tree.GetItemData(inserted))), "0201");
    // Two built nodes and one inserted give the indices 0 to 2, so 3 is the first one outside.
    EXPECT_THROW(builder.GetNodeCode(3), CInvalidArgException);
    EXPECT_THROW(builder.GetNodeCode(-1), CInvalidArgException);
    // The result is not the number of nodes: three were stored, and the value is the tree's height
    // of 300 divided by 16, that is 18. Before the first build it is 0.
    EXPECT_EQ(builder.GetTreeNodeCount(), 300 / 16);

    CLeftIncludeTreeEx keyed("code", "name", "key", 0);
    tree.DeleteAllItems();
    keyed.BuildTree(&set, &tree);
    EXPECT_EQ(keyed.GetNodeCode(0), "k01");
    // BuildTree() stores the key field for each node, while InsertTreeNode() stores the code
    // field. The six built rows hold 0 to 5, so the inserted one is 6.
    keyed.InsertTreeNode(nullptr, &set, 1);
    EXPECT_EQ(keyed.GetNodeCode(6), "0101");
}

TEST_F(LeftIncludeTreeTest, ItemColoursFontsAndBold)
{
    Rows({"01", "02", "03"});
    set.SetAsString("color", 1, "255");
    set.SetAsString("color", 3, "x");
    CLeftIncludeTree builder("code", "name", 0);
    builder.BuildTreeTextColor(&set, "color", &tree);
    HTREEITEM a = tree.GetRootItem();
    HTREEITEM b = tree.GetNextSiblingItem(a);
    HTREEITEM c = tree.GetNextSiblingItem(b);
    EXPECT_EQ(tree.GetItemColor(a), 255u);
    EXPECT_EQ(tree.GetItemColor(b), 0xFFFFFFFFu);  // empty colour text: no entry
    EXPECT_EQ(tree.GetItemColor(c), 0u);           // not a number reads as 0
    // A colour entry alone brings no font, so the result is 0 and the null output pointer is
    // acceptable.
    EXPECT_EQ(tree.GetItemFont(a, nullptr), 0);

    LOGFONTW lf{};
    lf.lfHeight = -14;
    std::strcpy(lf.lfFaceName, "宋体");
    tree.SetItemFont(b, lf);
    LOGFONTW out{};
    EXPECT_EQ(tree.GetItemFont(b, &out), 1);
    EXPECT_STREQ(out.lfFaceName, "宋体");
    // In turn, setting a font leaves the item without a colour.
    EXPECT_EQ(tree.GetItemColor(b), 0xFFFFFFFFu);
    tree.SetItemBold(b, 1);
    // The result is the state bit TVIS_BOLD, 0x10, and not 1.
    EXPECT_EQ(tree.GetItemBold(b), 16);
    tree.SetItemBold(b, 0);
    EXPECT_EQ(tree.GetItemBold(b), 0);
}

// Collects the error log for the test's duration.
struct ErrorLog {
    ErrorLog()
    {
        QNERROR::SetPrintToStderr(false);
        // The sink keeps a pointer to this object, so the object must stay in place until the
        // destructor has removed the sink.
        QNERROR::SetLogSink([this](const std::string& text, int) { lines.push_back(text); });
    }
    ~ErrorLog()
    {
        QNERROR::SetLogSink(nullptr);
        QNERROR::SetPrintToStderr(true);
    }
    std::vector<std::string> lines;
};

int Depth(CTreeCtrl& tree)
{
    int depth = 0;
    // Follows first children only, which gives the full depth as long as the first top-level item
    // heads the longest chain.
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetChildItem(item)) ++depth;
    return depth;
}

TEST_F(LeftIncludeTreeTest, RowsBeyondTheDeepestLevelAreLeftOutAndReported)
{
    constexpr int kMax = CLeftIncludeTree::kMaxDepth;
    std::string code;
    // Each code is one character longer than the last, so each row becomes a child of the one
    // before. The last two rows would lie at the levels kMax + 1 and kMax + 2.
    for (int level = 1; level <= kMax + 2; ++level) {
        code += "0";
        Rows({code.c_str()});
    }
    Rows({"1"});
    ErrorLog log;
    CLeftIncludeTree builder("code", "name", 0);
    builder.BuildTree(&set, &tree);
    EXPECT_EQ(Depth(tree), kMax);
    // The chain down to the limit plus the row "1". That row comes after the skipped ones, so it
    // also shows that the build goes on past them.
    EXPECT_EQ(tree.GetCount(), static_cast<UINT>(kMax + 1));
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(tree.GetRootItem())), "n1");
    // One message for each row left out; the first names the code with kMax + 1 zeros.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "树的层次超过1000层，编码为“" + std::string(kMax + 1, '0') + "”的节点未加入树");
}

TEST_F(LeftIncludeTreeTest, InsertingBelowTheDeepestLevelIsRefused)
{
    // A caller nesting items 40,000 deep, as a hostile file would make it.
    Rows({"01"});
    ErrorLog log;
    CLeftIncludeTree builder("code", "name", 0);
    builder.BuildTree(&set, &tree);
    HTREEITEM deepest = tree.GetRootItem();
    int inserted = 0;
    for (; inserted < 40000; ++inserted) {
        // Inserts the same row each time below the item just made, so the depth grows by one per
        // pass. The result 0 marks the refusal.
        if (!builder.InsertTreeNodeTextColor(deepest, &set, 0, "color")) break;
        deepest = tree.GetChildItem(deepest);
    }
    // The root is already level 1, which leaves kMax - 1 insertions.
    EXPECT_EQ(inserted, CLeftIncludeTree::kMaxDepth - 1);
    EXPECT_EQ(Depth(tree), CLeftIncludeTree::kMaxDepth);
    EXPECT_EQ(builder.InsertTreeNode(deepest, &set, 0), 0);
    // One level higher there is still room: the limit is on depth, not on the number of items or
    // on earlier refusals.
    EXPECT_EQ(builder.InsertTreeNode(tree.GetParentItem(deepest), &set, 0), 1);
    // One message from the refusal that ended the loop and one from the repeated attempt; the
    // accepted insertion adds none.
    EXPECT_EQ(log.lines.size(), 2u);
}

// An item the tree does not take (its parent is gone) is no success.
TEST_F(LeftIncludeTreeTest, AnItemTheTreeRefusesIsNotReportedInserted)
{
    Rows({"01"});
    CLeftIncludeTree builder("code", "name", 0);
    builder.BuildTree(&set, &tree);
    HTREEITEM gone = tree.GetRootItem();
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(tree.DeleteItem(gone));
    EXPECT_EQ(builder.InsertTreeNode(gone, &set, 0), 0);
    EXPECT_EQ(builder.InsertTreeNodeTextColor(gone, &set, 0, "color"), 0);
    // Neither call fell back to inserting at the top level, so the tree is still empty.
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

// Text operations anywhere in a record (copies from memory contexts included).
void CollectTexts(const std::vector<qnui::DrawOp>& ops, std::vector<qnui::DrawOp>& out)
{
    for (const qnui::DrawOp& op : ops) {
        if (op.kind == qnui::DrawOp::Kind::Text) out.push_back(op);
        CollectTexts(op.source, out);
    }
}

TEST_F(LeftIncludeTreeTest, ColouredItemsAreRepaintedUnlessSelectedInTheFocusedTree)
{
    Rows({"01", "02"});
    // COLORREF keeps red in the low byte, so 255 is red and 65280 is green.
    set.SetAsString("color", 1, "255");
    set.SetAsString("color", 2, "65280");
    CLeftIncludeTree builder("code", "name", 0);
    builder.BuildTreeTextColor(&set, "color", &tree);  // selects n01
    tree.SetItemBold(tree.GetNextSiblingItem(tree.GetRootItem()), 1);

    auto paint = [&] {
        // Forces a repaint and lets it run before the record is read, so that the texts reflect
        // the current focus and selection.
        tree.Invalidate();
        qnui::PumpMessages();
        std::vector<qnui::DrawOp> texts;
        CollectTexts(qnui::PaintRecord(tree.GetSafeHwnd()), texts);
        return texts;
    };
    // Picks out the control's own repaint by its opaque text on the window colour. The pointer
    // returned points into the vector passed in, so that vector must outlive it.
    auto own = [](const std::vector<qnui::DrawOp>& texts, const std::string& text, COLORREF color) {
        for (const qnui::DrawOp& op : texts)
            if (op.text == text && op.color == color && op.opaque && op.background == GetSysColor(COLOR_WINDOW)) return &op;
        return static_cast<const qnui::DrawOp*>(nullptr);
    };

    tree.SetFocus();
    std::vector<qnui::DrawOp> texts = paint();
    // While the tree has the focus, the selected item keeps the system's highlight and is not
    // painted over.
    EXPECT_EQ(own(texts, "n01", 255), nullptr);
    const qnui::DrawOp* second = own(texts, "n02", 65280);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fontWeight, FW_BOLD);
    CRect rect;
    tree.GetItemRect(tree.GetNextSiblingItem(tree.GetRootItem()), &rect, TRUE);
    // The repaint is set in from the item's text rectangle by 2 pixels across and 1 down.
    EXPECT_EQ(second->rect.left, rect.left + 2);
    EXPECT_EQ(second->rect.top, rect.top + 1);

    // The selection stays where it is; only the focus leaves, and that is enough for the first
    // item to show its colour.
    parent.SetFocus();
    texts = paint();
    EXPECT_NE(own(texts, "n01", 255), nullptr);
}

}  // namespace
