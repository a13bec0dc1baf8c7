// The grouped list control: groups and items inserted into them with data.
#include <gtest/gtest.h>

#include "PanelCore/QNListCtrl.h"
#include "Ui/Ui.h"

namespace {

TEST(QNListCtrlTest, GroupsAndGroupItemsWithData)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CQNListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 40));
    list.InsertColumn(0, "名称");
    list.EnableGroupView(1);
    EXPECT_TRUE(list.IsGroupViewEnabled());
    // The position comes first, then the group id. Later calls name a group by its id, 7 or 8.
    list.InsertGroup(0, 7, "钢筋");
    list.InsertGroup(1, 8, "混凝土");

    LVGROUP info{};
    info.cbSize = sizeof(LVGROUP);
    info.mask = LVGF_HEADER | LVGF_ALIGN | LVGF_GROUPID;
    char header[64] = {};
    // GetGroupInfo() writes the header into this buffer, so both pointer and size must be set
    // before the call.
    info.pszHeader = header;
    info.cchHeader = sizeof(header);
    list.GetGroupInfo(7, &info);
    EXPECT_STREQ(header, "钢筋");
    EXPECT_EQ(info.uAlign, static_cast<UINT>(LVGA_HEADER_LEFT));

    // This overload takes an image index, 3, before the item data; the next call leaves the image
    // out.
    EXPECT_EQ(list.InsertGroupItem(0, "a", 7, 3, 100u), 0);
    EXPECT_EQ(list.InsertGroupItem(99, "b", 8, 200u), 1);  // beyond the count: placed last
    EXPECT_EQ(list.GetItemData(1), 200u);
    EXPECT_EQ(list.GetItemText(1, 0), "b");
    // Only indices past the end are moved to the end; a negative one is refused and the count
    // stays at 2.
    EXPECT_EQ(list.InsertGroupItem(-1, "refused", 7, 300u), -1);
    EXPECT_EQ(list.GetItemCount(), 2);

    LVITEM item{};
    item.mask = LVIF_GROUPID;
    item.iItem = 0;
    list.GetItem(&item);
    EXPECT_EQ(item.iGroupId, 7);
    list.MoveItemToGroup(0, 8);
    list.GetItem(&item);
    EXPECT_EQ(item.iGroupId, 8);

    // Item 0 was moved to group 8 just before, so group 7 is empty when it is removed.
    list.RemoveGroup(7);
    EXPECT_FALSE(list.HasGroup(7));
    list.RemoveAllGroups();
    EXPECT_EQ(list.GetGroupCount(), 0);
    qnui::DestroyAllWindows();
}

}  // namespace
