// The tolerant comparison, cushion layer parameters and the shape parameter
// table of the common engine.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "PartOps/CPropException.h"
#include "ProjectDb/ProjectTables.h"
#include "SolidForge/CalAlg_Common.h"
#include "ValuesFixture.h"

namespace sfvalues {
namespace {

// The tolerance is ten to the power of minus digits, and a difference inside it counts as equal.
// With 6 digits 0.0000004 is within 0.000001 but 0.000002 is not; with 0 digits the tolerance is
// 1, so 1.5 equals 1. A negative count widens it: -2 allows 100, which covers the 50 between 150
// and 100. The two int limits check that extreme exponents still give an answer, everything equal
// at one end and an exact comparison at the other.
TEST(CalAlgCompare, EqualWithinTheTenthPowerOfTheDigits)
{
    struct Case {
        double a, b;
        int digits, result;
    } cases[] = {{1, 1.0000004, 6, 0}, {1, 1.000002, 6, -1}, {1.000002, 1, 6, 1},
                 {3000, 3000.0005, 3, 0}, {3000, 3000.002, 3, -1}, {5, 5, 0, 0},
                 {1.5, 1, 0, 0},  {2.5, 1, 0, 1},
                 {150, 100, -2, 0}, {1, 1.0000004, INT_MIN, 0}, {1, 1.0000004, INT_MAX, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(CCalAlg_Common::CompareWithPrecision(c.a, c.b, c.digits), c.result);
    }
}

class CushionTest : public ValuesTest {};

// Each position counts once, with its thickest layer. The offset is the sum of the positions below
// the asked item and the total is the sum of all of them: 100, 50 and 20 give the third layer an
// offset of 150 and a total of 170. The extend belongs to the whole cushion, so the upper and the
// lower layer both report 200.
TEST_F(CushionTest, LayersStackByPositionAndTheThickestPerPositionCounts)
{
    struct Layer {
        int itemId;
        const char* position;
        const char* thick;
        const char* extend;
    };
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        // Works as an index into GetCalItems because the items are added in the order listed here.
        int asked;  // index of the item asked about
        double offset, extend, total;
    } cases[] = {
        {"upper layer", {{50103, "0", "100", "100"}, {50103, "1", "150", "200"}}, 1, 100, 200, 250},
        {"lower layer", {{50103, "0", "100", "100"}, {50103, "1", "150", "200"}}, 0, 0, 200, 250},
        {"two layers at 0", {{50103, "0", "100", "50"}, {50103, "0", "80", "40"}}, 0, 0, 50, 100},
        {"third position", {{50103, "0", "100", "0"}, {50103, "1", "50", "0"}, {50103, "2", "20", "0"}}, 2, 150, 0,
         170},
        {"other ids and positions do not count",
         {{50103, "1", "100", "100"}, {50104, "0", "500", "900"}, {50103, "7", "300", "0"}}, 0, 0, 100, 100},
        // 2^32 + 1 and 2^32 + 2 would wrap to 1 and 2.
        {"positions past the int range do not count",
         {{50103, "0", "100", "0"}, {50103, "4294967297", "60", "0"}, {50103, "4294967298", "30", "0"}}, 2, 0, 0,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> e = Entity(501, {});
        for (const Layer& l : c.layers)
            AddItem(*e, l.itemId, {{"垫层相对位置", l.position}, {"垫层厚度(mm)", l.thick}, {"垫层外伸宽度(mm)", l.extend}});
        // No case expects -1, so an output that the call leaves unwritten fails the comparison.
        double offset = -1, extend = -1, total = -1;
        EXPECT_EQ(CCalAlg_Common::GetCushionParams(e.get(), (*e->GetCalItems())[c.asked], offset, extend, total), 1);
        EXPECT_DOUBLE_EQ(offset, c.offset);
        EXPECT_DOUBLE_EQ(extend, c.extend);
        EXPECT_DOUBLE_EQ(total, c.total);
    }
    // Without an entity the call still returns 1 and leaves the outputs alone, three sevens adding
    // up to 21. Callers must therefore set their own defaults first.
    double offset = 7, extend = 7, total = 7;
    EXPECT_EQ(CCalAlg_Common::GetCushionParams(nullptr, nullptr, offset, extend, total), 1);
    EXPECT_EQ(offset + extend + total, 21);
}

class ParmTableTest : public ValuesTest {
protected:
    // A component whose parameter set holds the description in the VectorID
    // row, which comes last.
    int Component(const std::string& description)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(404, "GB1", 1, comId), 1);
        const std::string id = std::to_string(comId);
        // The text VectorID also stands in this row's InvalidMsg column, so a search that matched
        // it outside parmname would stop at the wrong row.
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype, InvalidMsg) "
            "VALUES (?, 'Width', 'Width', '120', 2, 'VectorID')",
            {id});
        // The description travels in InvalidMsg; parmvalue holds only a number.
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype, InvalidMsg) "
            "VALUES (?, 'VectorID', 'VectorID', '40401', 1, ?)",
            {id, description});
        // The rows were written by SQL behind the manager's back, so its cache is dropped to make
        // the next read see them.
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }
    // The rows as "id|display|name|value|list".
    static std::vector<std::string> Rows(CProject_ParmValueTable& t)
    {
        std::vector<std::string> rows;
        // Table rows count from 1, while the id column written into them starts at 0.
        for (int r = 1; r <= t.GetRowCount(); ++r)
            rows.push_back(t.GetAsString("id", r) + "|" + t.GetAsString("parmdisplayname", r) + "|" +
                           t.GetAsString("parmname", r) + "|" + t.GetAsString("parmvalue", r) + "|" +
                           t.GetAsString("parmlist", r));
        return rows;
    }
};

// A description is an optional heading ended by #, then entries parted by |, each with four fields
// parted by &: display name, name, value and choice list. The heading is dropped, so
// "A#x&X&1&a,b|y&Y&2&c" gives two rows with ids 0 and 1. The commas of a choice list are kept as
// they are.
TEST_F(ParmTableTest, EntriesBecomeRowsInOrder)
{
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"A#x&X&1&a,b|y&Y&2&c", {"0|x|X|1|a,b", "1|y|Y|2|c"}},
        {"x&X&1&a", {"0|x|X|1|a"}},
        {"x&X&1&", {"0|x|X|1|"}},  // an empty choice list is an entry
        {"信息#宽度&b&300&|高度&h&&1,2", {"0|宽度|b|300|", "1|高度|h||1,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CProject_ParmValueTable> table(CCalAlg_Common::CreateParmValueTable(Component(c.text)));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Rows(*table), c.rows);
        EXPECT_EQ(table->GetFieldDataType(table->GetFieldIndex("parmdisplayname")), 15);
    }
    EXPECT_TRUE(SL_UIFunction::GetSentErrorMsgs().empty());
}

// A second # reports the whole text, whereas a wrong field count reports only the offending entry,
// with & before the fixed words. An empty text is one empty entry, which is why its message starts
// with &.
TEST_F(ParmTableTest, FormatErrorsAreReportedThenThrown)
{
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {"a#b#c", "信息#分段过多：a#b#c"},
        {"x&X&1", "x&X&1&个数不对格式出错."},
        {"A#x&X&1&a|y&Y&2", "y&Y&2&个数不对格式出错."},  // after a good entry: no table either
        {"x&X&1&a&b", "x&X&1&a&b&个数不对格式出错."},
        {"", "&个数不对格式出错."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages pile up across calls, and the count of one below holds only if each case starts
        // empty.
        SL_UIFunction::ClearSentErrorMsgs();
        const int comId = Component(c.text);
        try {
            std::unique_ptr<CProject_ParmValueTable> table(CCalAlg_Common::CreateParmValueTable(comId));
            ADD_FAILURE() << "no exception";
        } catch (const CPropException& ex) {
            std::string text;
            ex.GetErrorMessage(text);
            EXPECT_EQ(text, c.message);
            // The exception carries code 0 although the message sent for the same error carries
            // 1000.
            EXPECT_EQ(ex.GetCode(), 0u);
        }
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].text, c.message);
        EXPECT_EQ(sent[0].code, 1000);
    }
}

}  // namespace
}  // namespace sfvalues
