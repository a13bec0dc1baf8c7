/*
 * Exercises the in-memory data set through its public calls: fields, row numbering, value
 * conversion, record handles, blobs, sorting and copying. Fields are indexed from 0 and rows
 * numbered from 1, and a test usually adds the fields, appends rows with InsertRow(0) and writes
 * cells by the number returned. Record handles identify a row independently of its number, which
 * the tests check after rows have moved or gone. Refused calls are followed by reads showing that
 * nothing changed.
 */
#include "SetFixture.h"

#include "TableCache/NDbDataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Row texts of field 0, top to bottom.
std::vector<std::string> Column(const NDataModelDataSet& set, int field = 0)
{
    std::vector<std::string> out;
    // Rows count from 1 up to and including the row count.
    for (int r = 1; r <= set.GetRowCount(); ++r)
        out.push_back(set.GetAsString(field, r));
    return out;
}

}  // namespace

TEST(DataSetFields, AddingAndFindingIgnoreCase)
{
    NDbDataSet set;
    // AddField returns the index of the new field, or -1 when it refuses.
    EXPECT_EQ(set.AddField("ComType", NFT_Integer, 0), 0);
    EXPECT_EQ(set.AddField("名称", NFT_Text, 0), 1);
    EXPECT_EQ(set.AddField("COMTYPE", NFT_Text, 0), -1) << "same name in another case";
    EXPECT_EQ(set.AddField("", NFT_Text, 0), -1);
    EXPECT_EQ(set.AddField("x", 7, 0), -1) << "unknown type code";
    // The three refused calls left no field behind.
    EXPECT_EQ(set.GetFieldCount(), 2);

    for (const char* name : {"comtype", "COMTYPE", "ComType", "cOmTyPe"}) {
        EXPECT_EQ(set.GetFieldIndex(name), 0) << name;
        EXPECT_EQ(set.GetColNum(name), 0) << name;
    }
    EXPECT_EQ(set.GetFieldIndex("名称"), 1);
    EXPECT_EQ(set.GetFieldIndex("missing"), -1);
    EXPECT_EQ(set.GetFieldName(0), "ComType") << "the name keeps its case";
    // Still text: the refused field of the same name did not alter an existing one.
    EXPECT_EQ(set.GetFieldDataType(1), NFT_Text);
    EXPECT_EQ(set.GetField(2), nullptr);
    EXPECT_EQ(set.GetFieldName(-1), "");
    EXPECT_EQ(set.GetFieldDataType(5), -1);

    const int r = set.InsertRow(0);
    EXPECT_EQ(set.SetAsInteger("COMTYPE", r, 301), 1);
    // Written and read under two spellings, both of which reach the same cell.
    EXPECT_EQ(set.GetAsInteger("comtype", r), 301);
    EXPECT_EQ(set.GetAsString("ComType", r, 0, 0), "301");
}

TEST(DataSetFields, FieldAddedToFilledSetIsUnsetInEveryRow)
{
    NDbDataSet set;
    set.AddField("a", NFT_Integer, 0);
    set.InsertRow(0);
    set.InsertRow(0);
    // Added after two rows exist, so each of them has to grow by one cell.
    const int f = set.AddField("connect", NFT_Text, 0);
    ASSERT_EQ(f, 1);
    EXPECT_TRUE(set.IsNull(f, 1));
    // The write proves that the new cell exists in the older rows as well.
    EXPECT_EQ(set.SetAsString("connect", 2, "x"), 1);
    EXPECT_EQ(set.GetAsString(f, 2), "x");
}

TEST(DataSetRows, InsertAndDeleteNumbering)
{
    NDbDataSet set;
    set.AddField("v", NFT_Text, 0);
    // One insertion with the row number it must return and the full column afterwards. The steps
    // build on each other, so their order matters.
    struct Step {
        int insertAt;   // InsertRow argument; 0 appends
        int expectRow;  // number it answers
        std::vector<std::string> after;
    } steps[] = {
        {0, 1, {"n1"}},
        {0, 2, {"n1", "n2"}},
        {1, 1, {"n3", "n1", "n2"}},    // before row 1
        {3, 3, {"n3", "n1", "n4", "n2"}},  // before the last row
        {9, 5, {"n3", "n1", "n4", "n2", "n5"}},  // past the end appends
        {-1, 6, {"n3", "n1", "n4", "n2", "n5", "n6"}},  // a negative number appends
    };
    // Counts creations, so a row's text tells when it was made and not where it stands: n3 ends up
    // on top because it was inserted before row 1.
    int n = 0;
    for (const Step& s : steps) {
        const int r = set.InsertRow(s.insertAt);
        EXPECT_EQ(r, s.expectRow) << "InsertRow(" << s.insertAt << ")";
        set.SetAsString("v", r, "n" + std::to_string(++n));
        EXPECT_EQ(Column(set), s.after);
    }

    // Row 2 holds n1 at this point, and the rows below it move up by one.
    EXPECT_EQ(set.DeleteRow(2), 1);
    EXPECT_EQ(Column(set), (std::vector<std::string>{"n3", "n4", "n2", "n5", "n6"}));
    EXPECT_EQ(set.DeleteRow(5), 1);
    // The same number as just before, but only four rows are left now.
    EXPECT_EQ(set.DeleteRow(5), 0) << "row out of range";
    EXPECT_EQ(set.DeleteRow(0), 0);
    EXPECT_EQ(Column(set), (std::vector<std::string>{"n3", "n4", "n2", "n5"}));

    set.Reset();
    EXPECT_EQ(set.GetRowCount(), 0);
    EXPECT_EQ(set.GetFieldCount(), 1) << "Reset keeps the fields";
    // Numbering starts again at 1 once the rows are gone.
    EXPECT_EQ(set.InsertRow(0), 1);
}

TEST(DataSetRows, DeletingRowsByTest)
{
    struct Case {
        const char* name;
        // Element 0 belongs to row 1, hence the r - 1 in the test function.
        std::vector<bool> drop;  // per row n1..n5
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"none", {false, false, false, false, false}, {"n1", "n2", "n3", "n4", "n5"}},
        {"all", {true, true, true, true, true}, {}},
        {"first and last", {true, false, false, false, true}, {"n2", "n3", "n4"}},
        {"every other", {false, true, false, true, false}, {"n1", "n3", "n5"}},
        {"a run", {false, true, true, true, false}, {"n1", "n5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NDbDataSet set;
        set.AddField("v", NFT_Text, 0);
        std::vector<NDataRecord*> records;
        for (int i = 1; i <= 5; ++i) {
            const int r = set.InsertRow(0);
            set.SetAsString("v", r, "n" + std::to_string(i));
            // Handles are taken before any deletion, to be compared with the rows that remain.
            records.push_back(set.GetRecordID(r));
        }
        std::vector<int> asked;
        int removed = 0;
        for (bool d : c.drop) removed += d ? 1 : 0;
        EXPECT_EQ(set.DeleteRowsIf([&](int r) {
            // Records the numbers passed in, to show that they do not shift while rows are being
            // dropped.
            asked.push_back(r);
            return c.drop[static_cast<std::size_t>(r - 1)];
        }),
                  removed);
        EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5})) << "each row once, in order, by its first number";
        EXPECT_EQ(Column(set), c.after);
        // The handles of the rows kept follow them; those of the rows removed are refused.
        int row = 0;
        // The expected number grows only for kept rows. For "a run", n1 gives 1, n2 to n4 give -1,
        // and n5 gives 2.
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(set.GetRowOfRecord(records[i]), c.drop[i] ? -1 : ++row);
        // The rows were all inserted here and never accepted, so the new records must be exactly
        // the ones kept.
        EXPECT_EQ(set.GetNewRecords().size(), c.after.size());
    }
}

TEST(DataSetValues, ConvertingReadsAndWrites)
{
    NDbDataSet set;
    const int i = set.AddField("i", NFT_Integer, 0);
    const int d = set.AddField("d", NFT_Double, 0);
    const int t = set.AddField("t", NFT_Text, 0);
    const int w = set.AddField("w", NFT_FixedText, 10);

    // Each case writes one text and then reads the same cell as text, integer, double and null
    // state. The text read back shows what was stored: "12.9" in an integer field comes back as
    // "12", while a text field keeps "15.5kg" whole and yields 15 as an integer. Empty text makes
    // a number unset but remains a set value in a text field.
    struct Case {
        const char* what;
        int field;
        std::string write;  // written with SetAsString
        std::string text;
        int integer;
        double real;
        bool unset;
    } cases[] = {
        {"integer as text", i, "42", "42", 42, 42.0, false},
        {"negative integer", i, "-7", "-7", -7, -7.0, false},
        {"text with a leading number into an integer", i, " 12abc", "12", 12, 12.0, false},
        {"text without a number into an integer", i, "abc", "0", 0, 0.0, false},
        {"decimal text into an integer", i, "12.9", "12", 12, 12.0, false},
        {"empty text into an integer", i, "", "", 0, 0.0, true},
        {"double", d, "2.5", "2.5", 2, 2.5, false},
        {"double shortest text", d, "0.1", "0.1", 0, 0.1, false},
        {"whole double", d, "3", "3", 3, 3.0, false},
        {"negative double truncates", d, "-2.7", "-2.7", -2, -2.7, false},
        {"empty text into a double", d, "", "", 0, 0.0, true},
        {"numeric text", t, "15.5kg", "15.5kg", 15, 15.5, false},
        {"empty text stays a text", t, "", "", 0, 0.0, false},
        {"fixed-width text is not cut", w, "长度超过十个字符的文本", "长度超过十个字符的文本", 0, 0.0, false},
    };
    for (const Case& c : cases) {
        // A fresh row for each case, so no value of an earlier case can show through.
        const int r = set.InsertRow(0);
        ASSERT_EQ(set.SetAsString(c.field, r, c.write), 1) << c.what;
        EXPECT_EQ(set.GetAsString(c.field, r, 0, 0), c.text) << c.what;
        EXPECT_EQ(set.GetAsInteger(c.field, r), c.integer) << c.what;
        EXPECT_DOUBLE_EQ(set.GetAsFloat(c.field, r), c.real) << c.what;
        EXPECT_EQ(set.IsNull(c.field, r), c.unset) << c.what;
    }

    // Typed writes into other kinds, and cells never written.
    const int r = set.InsertRow(0);
    EXPECT_EQ(set.GetAsString(t, r), "") << "unset text";
    EXPECT_EQ(set.GetAsString(i, r), "") << "unset integer";
    EXPECT_EQ(set.GetAsInteger(i, r), 0);
    // Writing a double into an integer field cuts the fraction and does not round it.
    set.SetAsFloat(i, r, 2.99);
    EXPECT_EQ(set.GetAsInteger(i, r), 2);
    // Far beyond the int range, so the largest int is stored.
    set.SetAsFloat(i, r, 1e20);
    EXPECT_EQ(set.GetAsInteger(i, r), 2147483647) << "saturated";
    set.SetAsInteger(t, r, -5);
    EXPECT_EQ(set.GetAsString(t, r), "-5");
    set.SetAsFloat(t, r, 0.25);
    EXPECT_EQ(set.GetAsString(t, r), "0.25");
    set.SetAsInteger(d, r, 7);
    EXPECT_EQ(set.GetAsString(d, r), "7");

    // Failures change nothing and answer the empty values.
    EXPECT_EQ(set.SetAsString("nope", r, "x"), 0);
    // One past the last row, as r is the row appended last.
    EXPECT_EQ(set.SetAsString(t, r + 1, "x"), 0);
    // Row 0 means "append" for InsertRow only; for a write it is out of range.
    EXPECT_EQ(set.SetAsInteger(t, 0, 1), 0);
    EXPECT_EQ(set.GetAsString("nope", r), "");
    EXPECT_EQ(set.GetAsInteger(i, 0), 0);
    EXPECT_EQ(set.GetAsFloat(d, r + 1), 0.0);
}

TEST(DataSetRecords, HandlesFollowTheirRowsAndStaleOnesAreRefused)
{
    NDbDataSet set;
    set.AddField("k", NFT_Integer, 0);
    for (int v : {30, 10, 20})
        set.SetAsInteger("k", set.InsertRow(0), v);
    // The handle of the row holding 10, which is second as long as nothing has been sorted.
    NDataRecord* ten = set.GetRecordID(2, 0);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(set.GetRecordID(4), nullptr);
    EXPECT_EQ(set.GetRecordID(0), nullptr);

    // Sorting turns 30, 10, 20 into 10, 20, 30, and the insert before row 1 pushes 10 down to row
    // 2. The handle must follow both moves.
    set.AddSortField("k", 1);
    set.Sort();
    set.InsertRow(1);
    EXPECT_EQ(set.GetRowOfRecord(ten), 2) << "after sorting and an insert above";
    EXPECT_EQ(set.GetAsInteger(0, ten), 10);
    // Written through the handle and read back by row number, which shows that both reach the same
    // record.
    EXPECT_EQ(set.SetAsInteger(0, ten, 11), 1);
    EXPECT_EQ(set.GetAsInteger("k", 2), 11);

    // Row 3 holds 20 now: an empty row, 11, 20, 30.
    NDataRecord* twenty = set.GetRecordID(3);
    set.DeleteRow(3);
    // The record is gone, so the pointer may be passed to the set but must not be dereferenced by
    // the test.
    EXPECT_EQ(set.GetRowOfRecord(twenty), -1);
    EXPECT_EQ(set.SetAsInteger(0, twenty, 1), 0) << "a deleted row's handle is refused";
    EXPECT_EQ(set.GetAsString(0, twenty), "");

    // Has the same layout, so only ownership of the record can cause the refusal.
    NDbDataSet other;
    other.AddField("k", NFT_Integer, 0);
    EXPECT_EQ(other.GetAsInteger(0, ten), 0) << "another set's handle is refused";
    EXPECT_EQ(other.SetAsInteger(0, ten, 5), 0);
}

TEST(DataSetBlobs, BytesStayInTheSet)
{
    NDbDataSet set;
    set.AddField("n", NFT_Integer, 0);
    set.AddField("VectorGraph", NFT_Text, 0);
    // Only a field holding text can be marked as a blob; its name is matched without regard to
    // case.
    EXPECT_EQ(set.SetUpdateAsBlobFiled("vectorgraph", 1), 1);
    EXPECT_EQ(set.SetUpdateAsBlobFiled("n", 1), 0) << "a numeric field cannot be a blob";
    EXPECT_TRUE(set.GetField(1)->IsUpdateAsBlobFiled());
    EXPECT_FALSE(set.GetField(0)->IsUpdateAsBlobFiled());

    const int r = set.InsertRow(0);
    // Points at something, so the null expected below must come from the failed read.
    const unsigned char* p = reinterpret_cast<const unsigned char*>("x");
    EXPECT_EQ(set.GetBlob("VectorGraph", r, p, 0, 0), 0) << "unset";
    EXPECT_EQ(p, nullptr);

    // Includes a zero byte, so the length has to be passed along and cannot be found by a string
    // scan.
    const std::string& bytes = tctest::kBlobBytes;
    ASSERT_EQ(set.SetBlob("VectorGraph", r, bytes.data(), static_cast<int>(bytes.size())), 1);
    // GetBlob returns the length and points into the cell without copying.
    EXPECT_EQ(set.GetBlob(1, set.GetRecordID(r), p), static_cast<int>(bytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), bytes.size()), bytes) << "NUL and 0xFF kept";

    EXPECT_EQ(set.SetBlob("n", r, "ab", 2), 0);
    // Null data is refused only together with a positive length; null with length 0, further
    // below, stores an empty blob.
    EXPECT_EQ(set.SetBlob(1, r, nullptr, 3), 0);
    EXPECT_EQ(set.SetBlob(1, r, "ab", -1), 0);
    EXPECT_EQ(set.GetBlob(1, r, p), static_cast<int>(bytes.size())) << "failed writes changed nothing";

    EXPECT_EQ(set.SetBlob(1, r, nullptr, 0), 1);
    EXPECT_EQ(set.GetBlob(1, r, p), 0);
    EXPECT_FALSE(set.IsNull(1, r)) << "an empty blob is empty, not unset";
}

TEST(DataSetCopies, CloneRowsCopyAndCloneRecord)
{
    const auto src = tctest::MakeEveryTypeSet();
    src->AddSortField("id", 1);

    std::unique_ptr<NDataModelDataSet> clone(src->Clone());
    tctest::ExpectSameSet(*src, *clone);
    // Sort keys are part of what a clone takes over.
    EXPECT_EQ(clone->GetSortFieldCount(), 1);
    clone->SetAsString("name", 1, "changed");
    EXPECT_EQ(src->GetAsString("name", 1), "钢筋 HRB400") << "the clone is independent";

    // Into an empty set: the fields come along.
    NDbDataSet all;
    // The return value is the number of rows copied, here all four; the call also accepts a
    // pointer, where null copies nothing.
    EXPECT_EQ(all.RowsCopy(*src), 4);
    EXPECT_EQ(all.RowsCopy(src.get()), 4);
    EXPECT_EQ(all.RowsCopy(nullptr), 0);
    EXPECT_EQ(all.GetRowCount(), 8);
    const unsigned char* p = nullptr;
    // Row 5 is the first row of the second copy, so it must equal row 1 of the source.
    EXPECT_EQ(all.GetBlob("pic", 5, p), static_cast<int>(tctest::kBlobBytes.size())) << "blob copied whole";
    EXPECT_TRUE(all.GetField("pic")->IsUpdateAsBlobFiled());

    // Into a set of another layout: by name, converting, missing fields unset.
    NDbDataSet other;
    // Differs from the source in field order, case and type, and has one field that the source
    // lacks.
    other.AddField("QTY", NFT_Text, 0);
    other.AddField("ID", NFT_Double, 0);
    other.AddField("extra", NFT_Integer, 0);
    other.RowsCopy(*src);
    EXPECT_EQ(other.GetFieldCount(), 3);
    // A double arriving in a text field is turned into its shortest text.
    EXPECT_EQ(other.GetAsString("qty", 1), "0.1");
    EXPECT_EQ(other.GetAsFloat("id", 4), 42.0);
    EXPECT_TRUE(other.IsNull(2, 1));

    // Into itself: the rows it had, once.
    EXPECT_EQ(other.RowsCopy(other), 4);
    EXPECT_EQ(other.GetRowCount(), 8);

    // A record copied out and added to another set's row store.
    NDbDataSet table;
    // Borrows the layout of the source; Reset then drops the rows, and AcceptChanges leaves
    // nothing pending before the record is added.
    table.RowsCopy(*src);
    table.Reset();
    table.AcceptChanges();
    NDataRecord* rec = src->CloneRecord(1, 0);
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(rec->BelongsToSet());
    // The returned count is 1 because the store was empty; ownership has passed to the table.
    EXPECT_EQ(table.GetDataSetBuffer()->AddBuff(rec), 1);
    EXPECT_EQ(table.SetRowNewInternal(rec, 1), 1);
    EXPECT_EQ(table.GetAsString("name", 1), "钢筋 HRB400");
    EXPECT_EQ(table.GetNewRecords().size(), 1u);
    EXPECT_EQ(src->CloneRecord(9), nullptr);

    // A record of a set is not taken by another; a record of the wrong size is
    // taken and dropped.
    EXPECT_EQ(table.GetDataSetBuffer()->AddBuff(src->GetRecordID(2)), 0);
    EXPECT_EQ(src->GetRowCount(), 4);
    // Two cells do not match the five fields. The buffer has taken the record by then and deletes
    // it, so the test must not.
    EXPECT_EQ(table.GetDataSetBuffer()->AddBuff(new NDataRecord(2)), 0);
    EXPECT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.SetRowNewInternal(src->GetRecordID(1), 1), 0) << "not a row of this set";
}

// A layout that lists a name twice: names reach the first field, indexes
// both, and the copies (Clone, RowsCopy) keep both apart.
TEST(DataSetFields, ARepeatedNameKeepsTwoFieldsThroughEveryCopy)
{
    NDbDataSet set;
    // Returns the field index as AddField does, but accepts a name that is already present.
    EXPECT_EQ(set.AddRepeatedField("id", NFT_Integer, 0), 0);  // a new name: an ordinary field
    EXPECT_EQ(set.AddField("name", NFT_Text, 0), 1);
    EXPECT_EQ(set.AddRepeatedField("ID", NFT_Integer, 0), 2);
    EXPECT_EQ(set.AddRepeatedField("x", 7, 0), -1);
    EXPECT_EQ(set.GetFieldIndex("id"), 0);
    // The second argument picks the occurrence, counted from 0: the first "id" is field 0, the
    // second is field 2, and there is no third.
    EXPECT_EQ(set.GetFieldIndex("id", 1), 2);
    EXPECT_EQ(set.GetFieldIndex("id", 2), -1);
    const int r = set.InsertRow(0);
    // The two fields get different values, 7 and 1, so a copy that matched them by name alone
    // would be noticed.
    set.SetAsInteger("id", r, 7);  // by name: the first
    set.SetAsInteger(2, r, 1);     // by index: the second
    set.SetAsString("name", r, "a");

    std::unique_ptr<NDataModelDataSet> clone(set.Clone());
    ASSERT_EQ(clone->GetFieldCount(), 3);
    EXPECT_EQ(clone->GetAsInteger(0, 1), 7);
    EXPECT_EQ(clone->GetAsInteger(2, 1), 1);

    // Starts without fields, so RowsCopy has to build the layout, including the repeated name.
    NDbDataSet rows;
    EXPECT_EQ(rows.RowsCopy(set), 1);
    ASSERT_EQ(rows.GetFieldCount(), 3);
    EXPECT_EQ(rows.GetAsInteger(2, 1), 1);

    // The XML form names each field once: a set with a repeated name is
    // written, and its text refused on reading as any text with a name twice.
    std::string xml;
    set.SaveDataSetXMLBuf(xml);
    NDbDataSet loaded;
    EXPECT_EQ(loaded.LoadDataSetXMLBuf(xml, 1), 0);
    // The refused load must not leave part of the layout behind either.
    EXPECT_EQ(loaded.GetFieldCount(), 0);
}
