/*
 * Checks the forward-only table cursor and the data set that loads from and saves to a table
 * store. The cursor tests step through rows with TableNextRow and read cells into preset
 * variables, so an untouched preset reveals a failed read. The store tests replace the database by
 * an in-memory store that records its calls and can be told to fail. The default store is shared
 * by the whole process, so the test that sets it also clears it again.
 */
#include "SetFixture.h"

#include "TableCache/CQNSQLTableCtrl.h"
#include "TableCache/CSQLDataSet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

TEST(TableCursor, WalksASetAndReadsPastTheEndCleanly)
{
    const auto set = tctest::MakeEveryTypeSet();
    // The cursor is given a reference here, and the set stays with the test.
    CQNSQLTableCtrl cursor(*set);
    int count = -1;
    EXPECT_EQ(cursor.GetColumnCount(count), 1);
    EXPECT_EQ(count, 5);
    std::string name;
    EXPECT_EQ(cursor.GetFieldName(3, name), 1);
    EXPECT_EQ(name, "qty");
    // Columns are numbered from 0, so 5 is one past the last of the five.
    EXPECT_EQ(cursor.GetFieldName(5, name), 0);

    // Before the first row nothing is read.
    int value = -1;
    EXPECT_EQ(cursor.GetAsInterger("id", value), 0);
    EXPECT_EQ(value, -1);

    std::vector<std::string> ids;
    while (cursor.TableNextRow()) {
        // Both presets are renewed for each row; otherwise an unset cell would show the value of
        // the row before.
        std::string text = "preset";
        value = -1;
        cursor.GetAsString(0, text);
        ids.push_back(text);
        // The name differs from the other reads in case only, and still reaches the same column.
        if (cursor.GetAsInterger("ID", value) == 0) {
            EXPECT_EQ(value, -1) << "an unset cell leaves the preset value";
        }
    }
    // The second row has an unset id, so "preset" remains in its place. The third holds the
    // smallest 32-bit integer.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "preset", "-2147483648", "42"}));

    // Past the end: every read fails and leaves its out values, and the
    // cursor stays at the end.
    EXPECT_EQ(cursor.TableNextRow(), 0);
    EXPECT_EQ(cursor.TableNextRow(), 0);
    std::string text = "kept";
    value = -1;
    double real = -1;
    EXPECT_EQ(cursor.GetAsString(1, text), 0);
    EXPECT_EQ(cursor.GetAsString("name", text), 0);
    EXPECT_EQ(cursor.GetAsInterger(0, value), 0);
    EXPECT_EQ(cursor.GetAsFloat("qty", real), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(value, -1);
    EXPECT_EQ(real, -1);
    // Starts out non-null and with a nonzero length, because a failed blob read, unlike the other
    // reads, must reset both to null and 0.
    const unsigned char* data = reinterpret_cast<const unsigned char*>("x");
    int length = 7;
    EXPECT_EQ(cursor.GetAsBlob("pic", data, length), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0);
}

TEST(TableCursor, ReadsRowValuesByNameAndPosition)
{
    // Here the cursor takes the set over, so no other variable has to keep it alive.
    CQNSQLTableCtrl cursor(std::unique_ptr<NDataModelDataSet>(tctest::MakeEveryTypeSet()));  // owned
    ASSERT_EQ(cursor.TableNextRow(), 1);
    int id = -1;
    EXPECT_EQ(cursor.GetAsInteger("Id", id), 1);
    EXPECT_EQ(id, 1);
    std::string qty;
    EXPECT_EQ(cursor.GetAsString("QTY", qty), 1);
    EXPECT_EQ(qty, "0.1");
    const unsigned char* data = nullptr;
    int length = 0;
    EXPECT_EQ(cursor.GetAsBlob("pic", data, length), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)), tctest::kBlobBytes);
    EXPECT_EQ(cursor.GetAsInterger("missing", id), 0);
    EXPECT_EQ(cursor.GetAsInterger(-1, id), 0);
    // Neither the unknown name nor the negative index touched the value read earlier.
    EXPECT_EQ(id, 1);

    ASSERT_EQ(cursor.TableNextRow(), 1);
    EXPECT_EQ(cursor.GetAsBlob("pic", data, length), 1) << "an empty blob is there, with no bytes";
    // Success with length 0 is what separates an empty blob from the unset cell below, which
    // returns 0.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(cursor.GetAsBlob("qty", data, length), 0) << "unset";
}

TEST(TableCursor, OverARowSource)
{
    // A query result that yields two rows, the second shorter than the columns.
    class TwoRows : public ITableRowSource {
    public:
        int ColumnCount() const override { return 2; }
        std::string ColumnName(int c) const override { return c == 0 ? "comid" : "name"; }
        bool Next(std::vector<NDataValue>& cells) override
        {
            // The counter selects the row to hand out, and the third call ends the result.
            if (m_n == 0)
                cells = {NDataValue(7), NDataValue(std::string("梁"))};
            else if (m_n == 1)
                cells = {NDataValue(std::string("8"))};
            else
                return false;
            ++m_n;
            return true;
        }

    private:
        // Number of rows handed out so far.
        int m_n = 0;
    };
    CQNSQLTableCtrl cursor(std::make_unique<TwoRows>());
    EXPECT_EQ(cursor.GetColumnCount(), 2);
    std::vector<std::string> seen;
    while (cursor.TableNextRow()) {
        // The presets show which cells the row really had: the second row gives the text "8", read
        // as the number 8, but no name, so "-" stays and the result is "8-".
        int id = -1;
        std::string name = "-";
        cursor.GetAsInterger("comid", id);
        cursor.GetAsString(1, name);
        seen.push_back(std::to_string(id) + name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"7梁", "8-"}));

    // A null source acts as a result without columns or rows.
    CQNSQLTableCtrl none(std::unique_ptr<ITableRowSource>{});
    EXPECT_EQ(none.GetColumnCount(), 0);
    EXPECT_EQ(none.TableNextRow(), 0);
}

namespace {

// A store that keeps tables in memory as lists of (id, name).
class MemoryStore : public ITableStore {
public:
    // Appends every row of the table to the given set. The condition and its parameters are only
    // recorded, not applied, so tests must not expect filtering. They are recorded before the
    // failure switch is looked at.
    bool Load(const std::string& table, NDataModelDataSet& into, const std::string& where,
              const std::vector<std::string>& params) override
    {
        lastWhere = where;
        lastParams = params;
        if (failLoad)
            return false;
        for (const auto& [id, name] : tables[table]) {
            // InsertRow(0) appends and returns the number of the new row, which the two writes
            // need.
            const int r = into.InsertRow(0);
            into.SetAsInteger("id", r, id);
            into.SetAsString("name", r, name);
        }
        return true;
    }
    // Appends the given rows to the table without replacing any. The call is counted even when it
    // is set to fail.
    bool Save(const std::string& table, const NDataModelDataSet& set,
              const std::vector<const NDataRecord*>& rows) override
    {
        ++saves;
        if (failSave)
            return false;
        for (const NDataRecord* r : rows)
            tables[table].emplace_back(set.GetAsInteger("id", r), set.GetAsString("name", r));
        return true;
    }

    // Stored rows by table name; looking up an unknown name creates an empty table.
    std::map<std::string, std::vector<std::pair<int, std::string>>> tables;
    std::string lastWhere;
    std::vector<std::string> lastParams;
    // Switches that make the next calls return false before any row is moved.
    bool failLoad = false;
    bool failSave = false;
    int saves = 0;
};

// A table class as the project database declares one.
class MacrosTable : public CSQLDataSet {
public:
    // The base class receives the table name, under which the store later finds the rows.
    MacrosTable() : CSQLDataSet("macros") {}
    // The constructor adds no fields, so this has to run before rows are filled.
    int InitFieldStr() override
    {
        AddField("id", NFT_Integer, 0);
        AddField("name", NFT_Text, 0);
        return GetFieldCount();
    }
};

}  // namespace

TEST(SqlDataSet, WithoutAStoreFailsCleanly)
{
    // The default store is process-wide, so a store left behind by another test would make the
    // checks below meaningless.
    ASSERT_EQ(CSQLDataSet::GetDefaultTableStore(), nullptr);
    MacrosTable table;
    EXPECT_EQ(table.InitFieldStr(), 2);
    table.SetAsString("name", table.InsertRow(0), "a.js");
    EXPECT_FALSE(table.DoSqlUpdate());
    EXPECT_FALSE(table.DoSqlQuery());
    // The failed query must not have cleared the row, and the failed update must not have marked
    // it as stored.
    EXPECT_EQ(table.GetRowCount(), 1) << "rows kept";
    EXPECT_EQ(table.GetNewRecords().size(), 1u) << "still waiting to be stored";

    NDbDataSet plain;
    // The plain set declares no fields, so its count is 0.
    EXPECT_EQ(plain.InitFieldStr(), 0);
}

TEST(SqlDataSet, StoresNewRowsOnceAndLoadsReplacingRows)
{
    MemoryStore store;
    MacrosTable table;
    table.InitFieldStr();
    table.SetTableStore(&store);

    // The import path: a working set's row copied into the table's row store.
    NDbDataSet work;
    // The table has no rows yet, so this copies only its fields. AddBuff later compares the cell
    // count of the record with the table's field count.
    work.RowsCopy(table);
    const int r = work.InsertRow(0);
    work.SetAsInteger("id", r, 1);
    work.SetAsString("name", r, "sub\\b.js");
    // The clone belongs to no set, which AddBuff requires; afterwards the table owns it and the
    // pointer serves only as a handle.
    NDataRecord* rec = work.CloneRecord(r, 0);
    table.GetDataSetBuffer()->AddBuff(rec);
    table.SetRowNewInternal(rec, 1);
    // The name is never set on this row, which is why it is stored as an empty text.
    table.SetAsInteger("id", table.InsertRow(0), 2);

    EXPECT_TRUE(table.DoSqlUpdate());
    EXPECT_EQ(store.tables["macros"], (std::vector<std::pair<int, std::string>>{{1, "sub\\b.js"}, {2, ""}}));
    EXPECT_TRUE(table.GetNewRecords().empty());
    EXPECT_TRUE(table.DoSqlUpdate()) << "nothing new: nothing to store";
    // Still one call: the second update succeeded without reaching the store.
    EXPECT_EQ(store.saves, 1);

    // This row is never stored, so the load below must make it disappear.
    table.SetAsInteger("id", table.InsertRow(0), 3);
    store.failSave = true;
    EXPECT_FALSE(table.DoSqlUpdate());
    EXPECT_EQ(table.GetNewRecords().size(), 1u) << "a failed store keeps the row new";
    store.failSave = false;

    // Loading replaces the rows by the stored ones, which are not new.
    store.tables["macros"].emplace_back(9, "z.js");
    ASSERT_TRUE(table.DoSqlQuery("key_ch = ?", {"z.js"}));
    EXPECT_EQ(store.lastWhere, "key_ch = ?");
    EXPECT_EQ(store.lastParams, std::vector<std::string>{"z.js"});
    // The count was 3 before the load as well; the name in row 3 is what proves the replacement.
    ASSERT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetAsString("name", 3), "z.js");
    EXPECT_TRUE(table.GetNewRecords().empty());

    store.failLoad = true;
    EXPECT_FALSE(table.DoSqlQuery());
    EXPECT_EQ(table.GetRowCount(), 3) << "a failed load keeps the rows";

    // The process-wide store serves a set without its own.
    MemoryStore fallback;
    // The set keeps using this object through a pointer, so it must be withdrawn before the local
    // store is destroyed.
    CSQLDataSet::SetDefaultTableStore(&fallback);
    MacrosTable other;
    other.InitFieldStr();
    other.SetAsInteger("id", other.InsertRow(0), 5);
    EXPECT_TRUE(other.DoSqlUpdate());
    // Its own table map received the row, so the set did reach the default store.
    EXPECT_EQ(fallback.tables["macros"].size(), 1u);
    CSQLDataSet::SetDefaultTableStore(nullptr);

    CSQLDataSet unnamed;
    // With a store present, the missing table name is the only reason left for the failure.
    unnamed.SetTableStore(&store);
    EXPECT_FALSE(unnamed.DoSqlUpdate()) << "no table name";
}
