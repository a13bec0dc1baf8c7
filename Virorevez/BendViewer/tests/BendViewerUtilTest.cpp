#include "BendViewer/BendViewerUtil.h"

#include "TableCache/NDataModelDataSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BendViewerUtilTest, DigitsAfterTheKeyStopAtZeroAndNine)
{
    std::vector<std::string> out{"stale"};
    bendviewer::CollectDigitsAfterKey({"GJ1280x", "aGJ3", "GJ9", "none", "GJ18GJ77"}, "GJ", out);
    EXPECT_EQ(out, (std::vector<std::string>{"128", "3", "", "", "18"}));
}

TEST(BendViewerUtilTest, RowsAreFoundAfterSortingByTheField)
{
    NDataModelDataSet set;
    set.AddField("id", NFT_Integer);
    set.AddField("name", NFT_Text);
    for (int id : {30, 10, 20}) {
        const int r = set.InsertRow(0);
        set.SetAsInteger("id", r, id);
        set.SetAsString("name", r, "n" + std::to_string(id));
    }
    EXPECT_EQ(bendviewer::FindRowByInt(set, "id", 20), 2);  // sorted: 10, 20, 30
    EXPECT_EQ(bendviewer::FindRowByInt(set, "id", 25), -1);
    EXPECT_EQ(bendviewer::FindRowByText(set, "name", "n30"), 3);
    EXPECT_EQ(bendviewer::FindRowByText(set, "nope", "n30"), -1);
    std::vector<std::string> rows;
    EXPECT_EQ(bendviewer::DumpDataSetRows(set, &rows), 3);
    EXPECT_EQ(rows.back(), "id=30,name=n30,");
    set.SetAsString("name", 1, std::string(600, 'x'));
    bendviewer::DumpDataSetRows(set, &rows);
    EXPECT_EQ(rows[0].size(), 511u);
    EXPECT_EQ(bendviewer::CheckName("GJ1", "GJ[0-9]"), 1);
}

}  // namespace
