#include "TableCache/NDbDataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Rows of (key text, key number, tag) in insertion order; tag tells rows apart.
struct Row {
    std::string text;
    int number;
    int tag;
};

void Fill(NDbDataSet& set, const std::vector<Row>& rows)
{
    set.AddField("txt", NFT_Text, 0);
    set.AddField("num", NFT_Integer, 0);
    set.AddField("tag", NFT_Integer, 0);
    for (const Row& r : rows) {
        const int n = set.InsertRow(0);
        set.SetAsString("txt", n, r.text);
        set.SetAsInteger("num", n, r.number);
        set.SetAsInteger("tag", n, r.tag);
    }
}

std::vector<int> Tags(const NDataModelDataSet& set)
{
    std::vector<int> tags;
    for (int r = 1; r <= set.GetRowCount(); ++r)
        tags.push_back(set.GetAsInteger("tag", r));
    return tags;
}

}  // namespace

TEST(DataSetSort, StableAndFirstKeyPrimary)
{
    NDbDataSet set;
    Fill(set, {{"b", 2, 1}, {"a", 2, 2}, {"b", 1, 3}, {"a", 2, 4}, {"b", 2, 5}, {"a", 1, 6}});
    set.ResetSortField();
    EXPECT_EQ(set.AddSortField("NUM", 1), 1);
    EXPECT_EQ(set.AddSortField("txt", 1), 1);
    EXPECT_EQ(set.AddSortField("nothing", 1), 0);
    set.Sort();
    // num 1: a(6), b(3); num 2: a(2), a(4), b(1), b(5) -- equal keys keep their order.
    EXPECT_EQ(Tags(set), (std::vector<int>{6, 3, 2, 4, 1, 5}));

    set.ResetSortField();
    set.AddSortField("txt", 0);  // descending
    set.Sort();
    EXPECT_EQ(Tags(set), (std::vector<int>{3, 1, 5, 6, 2, 4}));

    set.ResetSortField();
    set.Sort();  // no keys: nothing moves
    EXPECT_EQ(Tags(set), (std::vector<int>{3, 1, 5, 6, 2, 4}));
}

TEST(DataSetSort, TextsInUtf8ByteOrderAndSearchAgrees)
{
    // Byte order of UTF-8 is code point order: ASCII, then 一 (U+4E00),
    // 丁 (U+4E01), 墙 (U+5899), 梁 (U+6881), then the fullwidth Ａ (U+FF21).
    const std::vector<std::string> ordered = {"", "A", "Z", "a", "一", "丁", "墙", "墙体", "梁", "Ａ"};
    NDbDataSet set;
    std::vector<Row> rows;
    int tag = 0;
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        rows.push_back({*it, 0, ++tag});
    rows.push_back({"墙", 0, ++tag});  // a tie, inserted last
    Fill(set, rows);

    EXPECT_EQ(set.CheckIsNeedSort({"txt"}, {1}, 1), 1);
    set.ResetSortField();
    set.AddSortField("txt", 1);
    set.Sort();
    EXPECT_EQ(set.CheckIsNeedSort({"txt"}, {1}, 1), 0);

    std::vector<std::string> got;
    for (int r = 1; r <= set.GetRowCount(); ++r)
        got.push_back(set.GetAsString("txt", r));
    std::vector<std::string> expect = ordered;
    expect.insert(expect.begin() + 7, "墙");
    EXPECT_EQ(got, expect);

    // Every key is found at the first of its equal rows.
    for (std::size_t i = 0; i < expect.size(); ++i) {
        if (i > 0 && expect[i] == expect[i - 1])
            continue;
        EXPECT_EQ(set.Bisearch(expect[i].c_str(), "txt", 0), static_cast<int>(i)) << expect[i];
        EXPECT_EQ(set.BisearchString(expect[i], 0), static_cast<int>(i)) << expect[i];
    }
    // The two 墙 rows keep their insertion order.
    EXPECT_EQ(set.GetAsInteger("tag", 7), 4);
    EXPECT_EQ(set.GetAsInteger("tag", 8), tag);

    for (const char* missing : {"B", "墙体体", "丂", "\xEF\xBF\xBF"})
        EXPECT_EQ(set.Bisearch(missing, "txt", 0), -1) << missing;
    EXPECT_EQ(set.Bisearch(nullptr, "txt", 0), -1);
    EXPECT_EQ(set.Bisearch("A", "nothing", 0), -1);
}

TEST(DataSetSort, NumbersNumericallyWithTiesAndUnsetCells)
{
    NDbDataSet set;
    set.AddField("id", NFT_Integer, 0);
    set.AddField("len", NFT_Double, 0);
    set.AddField("tag", NFT_Integer, 0);
    const struct {
        const char* id;  // "" leaves it unset
        double len;
    } rows[] = {{"10", 2.5}, {"-3", -1}, {"", 0}, {"10", 1e-9}, {"2", NAN}, {"100", 2.5}, {"10", -0.5}, {"", 7}};
    int tag = 0;
    for (const auto& r : rows) {
        const int n = set.InsertRow(0);
        set.SetAsString("id", n, r.id);
        set.SetAsFloat("len", n, r.len);
        set.SetAsInteger("tag", n, ++tag);
    }

    set.ResetSortField();
    set.AddSortField("id", 1);
    set.Sort();
    // Unset first, then -3, 2, 10 x3 (in insertion order), 100; "100" after
    // "10" and "2" because the order is numeric.
    EXPECT_EQ(Tags(set), (std::vector<int>{3, 8, 2, 5, 1, 4, 7, 6}));
    const struct {
        int key;
        int position;
    } searches[] = {{-3, 2}, {2, 3}, {10, 4}, {100, 7}, {0, -1}, {11, -1}, {-100, -1}, {1000, -1}};
    for (const auto& s : searches) {
        EXPECT_EQ(set.Bisearch(&s.key, "id", 0), s.position) << s.key;
        EXPECT_EQ(set.BisearchInt(s.key, 0), s.position) << s.key;
    }
    // What a 1-based search over an integer field builds on.
    const int key = 10;
    const int found = set.Bisearch(&key, "ID", 0);
    ASSERT_GE(found, 0);
    EXPECT_EQ(set.GetAsInteger("id", found + 1), 10);

    set.ResetSortField();
    set.AddSortField("len", 1);
    set.Sort();  // NaN sorts last and does not upset the sort
    EXPECT_TRUE(std::isnan(set.GetAsFloat("len", 8)));
    EXPECT_EQ(set.GetAsFloat("len", 1), -1.0);
    EXPECT_EQ(set.CheckIsNeedSort({"len"}, {1}, 1), 0);
    const double len = 2.5;
    EXPECT_EQ(set.Bisearch(&len, "len", 0), 4);
    EXPECT_EQ(set.BisearchFloat(7.0, 1), 6);
    EXPECT_EQ(set.BisearchFloat(3.0, 1), -1);
}

TEST(DataSetSort, CheckIsNeedSortOnKeyLists)
{
    NDbDataSet set;
    Fill(set, {{"a", 1, 1}, {"a", 2, 2}, {"b", 1, 3}});
    const struct {
        std::vector<std::string> fields;
        std::vector<int> orders;
        int need;
    } cases[] = {
        {{"txt"}, {1}, 0},
        {{"txt", "num"}, {1, 1}, 0},
        {{"num"}, {1}, 1},
        {{"txt", "num"}, {1}, 0},  // a missing order is ascending
        {{"txt"}, {0}, 1},
        {{"missing"}, {1}, 1},
        {{}, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.CheckIsNeedSort(c.fields, c.orders, 1), c.need) << ::testing::PrintToString(c.fields);
}
