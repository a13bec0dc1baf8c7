// The outlook bar's folders and items: ownership and selection.
#include <gtest/gtest.h>

#include "GfxOutBar/GfxOutBarCtrl.h"

namespace {

// Counts its destructions in the caller's int, which must outlive the bar; this works because the
// bar deletes items through CBarItem's virtual destructor.
struct CountedItem : CGfxOutBarCtrl::CBarItem {
    explicit CountedItem(int* deaths) : CBarItem("计数", 0, 0), m_deaths(deaths) {}
    ~CountedItem() override { ++*m_deaths; }
    int* m_deaths;
};

TEST(GfxOutBarCtrl, FoldersKeepTheirItemsInOrderAndSelectionFollowsRemoval)
{
    CGfxOutBarCtrl bar;
    EXPECT_EQ(bar.GetSelFolder(), -1);
    EXPECT_EQ(bar.AddFolder("墙", 10), 0);
    EXPECT_EQ(bar.AddFolder("梁", 20), 1);
    EXPECT_EQ(bar.AddFolder("板", 30), 2);
    EXPECT_EQ(bar.GetSelFolder(), 0);

    EXPECT_EQ(bar.InsertItem(1, -1, "框架梁", 3, 7), 0);
    // Inserting at 0 moves the first item to index 1, where the data and image checks below look
    // for it.
    EXPECT_EQ(bar.InsertItem(1, 0, "连梁"), 0);
    EXPECT_EQ(bar.InsertItem(5, 0, "无"), -1);
    EXPECT_EQ(bar.GetFolderItemCount(1), 2);
    EXPECT_EQ(bar.GetItemText(0, 1), "连梁");
    EXPECT_EQ(bar.GetItemData(1, 1), 7u);
    EXPECT_EQ(bar.GetItemImage(1, 1), 3);

    bar.SetSelFolder(2);
    bar.RemoveFolder(1);  // a folder before the selected one
    EXPECT_EQ(bar.GetFolderCount(), 2);
    EXPECT_EQ(bar.GetSelFolder(), 1);
    EXPECT_EQ(bar.GetFolderText(1), "板");
    bar.RemoveFolder(1);  // the selected last folder
    EXPECT_EQ(bar.GetSelFolder(), 0);
    bar.RemoveFolder(0);
    EXPECT_EQ(bar.GetSelFolder(), -1);
    EXPECT_EQ(bar.GetItemCount(), 0);
}

TEST(GfxOutBarCtrl, ItemObjectsAreDeletedWithTheirFolderAndTheControl)
{
    int deaths = 0;
    {
        CGfxOutBarCtrl bar;
        bar.AddFolder("甲", 0);
        bar.AddFolder("乙", 0);
        // The arrays are filled directly, since InsertItem creates plain CBarItem objects and
        // could place neither a counting item nor a null slot.
        bar.arFolder[0]->arItems.push_back(new CountedItem(&deaths));
        bar.arFolder[0]->arItems.push_back(nullptr);
        bar.arFolder[1]->arItems.push_back(new CountedItem(&deaths));
        bar.arFolder[1]->arItems.push_back(new CountedItem(&deaths));
        bar.RemoveItem(0, 1);
        EXPECT_EQ(deaths, 1);
        // Folder 0 holds one counting item and a null, so the total rises by one only.
        bar.RemoveFolder(0);
        EXPECT_EQ(deaths, 2);
    }
    // The third death comes from the bar's destructor at the end of the block, which deletes the
    // item left in the other folder.
    EXPECT_EQ(deaths, 3);
}

}  // namespace
