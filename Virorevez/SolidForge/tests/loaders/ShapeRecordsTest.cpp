// The shape parameter records filled from a component's shape parameter rows
// and, for the stair flight, from a property bag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/ApronData.h"
#include "SolidForge/BodyData.h"
#include "SolidForge/DrainData.h"
#include "SolidForge/RampData.h"
#include "SolidForge/STPDData.h"
#include "SolidForge/STTJData.h"
#include "SolidForge/StairData.h"
#include "SolidForge/StepData.h"
#include "SolidForge/TBData.h"
#include "SolidForge/WindowData.h"
#include "ValuesFixture.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Reads the record kind of a case from the component and answers one field.
template <class T, class Field>
std::function<double(int)> Read(int (T::*reader)(int), Field T::*field)
{
    // The two member pointers are captured by value, so one template serves every record type in
    // the table. Each call fills a fresh record, and no field value can carry over from an earlier
    // case.
    return [reader, field](int comId) {
        T record;
        // A failed check here does not stop the call: the field is still returned, so the case
        // also reports the value it compared.
        EXPECT_EQ((record.*reader)(comId), 1);
        // Int fields such as N and VectorID share the table with double fields through this cast,
        // which is exact for any int.
        return static_cast<double>(record.*field);
    };
}

// Writes component rows straight into the tables with SQL and lets the records find them by
// component id. Component() must finish before a reader runs, as the readers get nothing but that
// id.
class ShapeRecordsTest : public sfvalues::ValuesTest {
protected:
    // A component with the shape parameter rows in order and, unless empty,
    // the shape id attribute.
    int Component(const Rows& rows, const std::string& vectorId)
    {
        int comId = 0;
        // The new id comes back through comId. Every component has the same name, so the rows
        // below are tied to it by this id alone.
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(404, "C1", 1, comId), 1);
        const std::string id = std::to_string(comId);
        // The insertion order matters: the cases with two competing rows, such as A after B,
        // expect the later one to win. The vectorid column is 0 in each row, so a shape id like
        // 40326 cannot come from here.
        for (const auto& [name, value] : rows)
            Sql("INSERT INTO VectorParms (comid, vectorid, parmname, parmvalue) "
                "VALUES (?, 0, ?, ?)",
                {id, name, value});
        // An empty vectorId writes no row at all, which is what the "no shape id" case needs to
        // see VectorID stay 0.
        if (!vectorId.empty())
            Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, "
                "parmtype) "
                "VALUES (?, 'VectorID', 'VectorID', ?, 2)",
                {id, vectorId});
        // The rows went in by SQL, past the manager that created the component. The reset has to
        // follow the inserts, so that nothing cached before them hides the rows from the next
        // read.
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }
};

// Covers the rules by which a text row becomes a field: unit conversion, aliases, precedence,
// defaults and unusable numbers.
TEST_F(ShapeRecordsTest, RowsFillTheNamedFieldsWithTheirConversions)
{
    struct Case {
        const char* what;
        // Order is part of the input. For the ramp, B and A fill the same field and the last row
        // wins (1200, then 900 gives 900). A nonzero gzcd wins over gzcd1 and gzcd2 wherever it
        // stands, while a gzcd of 0 counts as not given.
        Rows rows;
        std::string vectorId;
        // Reads a single field, so a rule that touches two fields, such as gzcd or the h1/H1 pair,
        // needs one case for each.
        std::function<double(int)> read;
        // The value after conversion: 90 degrees become 90 * pi / 180 = 1.5707..., and a ramp's N1
        // of 8 becomes 8 / 100 = 0.08. The same name in the stair record is a plain int, where 8.5
        // is cut to 8.
        double expected;
    };
    // An absent t1 or t2 reads as -0.1, not 0, so a given 0 stays distinguishable from no row.
    // Texts that give no usable number end as 0: 1e400 is beyond a double, and 99999999999 is
    // beyond the int limit of 2147483647.
    const Case cases[] = {
        {"degrees to radians",
         {{"ang1", "90"}},
         "",
         Read(&CWindowData::GetWindowData, &CWindowData::ang1),
         1.5707963267948966},
        {"ramp B fills A", {{"B", "1200"}}, "", Read(&CRampData::GetRampData, &CRampData::A), 1200},
        {"ramp: the later of A and B",
         {{"B", "1200"}, {"A", "900"}},
         "",
         Read(&CRampData::GetRampData, &CRampData::A),
         900},
        {"ramp B1 fills A1", {{"B1", "300"}}, "", Read(&CRampData::GetRampData, &CRampData::A1), 300},
        {"ramp slope N1 in percent", {{"N1", "8"}}, "", Read(&CRampData::GetRampData, &CRampData::N), 0.08},
        {"ramp N2 in percent", {{"N2", "12"}}, "", Read(&CRampData::GetRampData, &CRampData::N2), 0.12},
        {"solid ramp slope in percent", {{"N", "8"}}, "", Read(&CSTPDData::GetSTPDData, &CSTPDData::N), 0.08},
        {"gzcd overrides gzcd1",
         {{"gzcd", "300"}, {"gzcd1", "250"}},
         "",
         Read(&CStairData::GetStairData, &CStairData::gzcd1),
         300},
        {"gzcd overrides gzcd2",
         {{"gzcd2", "250"}, {"gzcd", "300"}},
         "",
         Read(&CStairData::GetStairData, &CStairData::gzcd2),
         300},
        {"gzcd 0 keeps gzcd1",
         {{"gzcd", "0"}, {"gzcd1", "250"}},
         "",
         Read(&CStairData::GetStairData, &CStairData::gzcd1),
         250},
        {"gzcd 0 keeps gzcd2",
         {{"gzcd", "0"}, {"gzcd2", "260"}},
         "",
         Read(&CStairData::GetStairData, &CStairData::gzcd2),
         260},
        {"h1 and H1 are two fields",
         {{"h1", "100"}, {"H1", "200"}},
         "",
         Read(&CWindowData::GetWindowData, &CWindowData::h1),
         100},
        {"H1 and h1 are two fields",
         {{"h1", "100"}, {"H1", "200"}},
         "",
         Read(&CWindowData::GetWindowData, &CWindowData::H1),
         200},
        {"no t1", {{"a", "10"}}, "", Read(&CWindowData::GetWindowData, &CWindowData::t1), -0.1},
        {"no t2", {}, "", Read(&CWindowData::GetWindowData, &CWindowData::t2), -0.1},
        {"t1 given", {{"t1", "0"}}, "", Read(&CWindowData::GetWindowData, &CWindowData::t1), 0},
        {"step keeps QB1", {{"QB1", "240"}, {"QB2", "120"}}, "", Read(&CStepData::GetStepData, &CStepData::QB1), 240},
        {"step keeps QB2", {{"QB1", "240"}, {"QB2", "120"}}, "", Read(&CStepData::GetStepData, &CStepData::QB2), 120},
        {"no shape id", {{"A", "1"}}, "", Read(&CStepData::GetStepData, &CStepData::VectorID), 0},
        {"shape id", {}, "40326", Read(&CStairData::GetStairData, &CStairData::VectorID), 40326},
        {"shape id of a drain", {}, "50201", Read(&CDrainData::GetDrainData, &CDrainData::VectorID), 50201},
        {"a name not in the record",
         {{"ltk", "5"}, {"pd", "2"}},
         "",
         Read(&CApronData::GetApronData, &CApronData::pd),
         2},
        {"the later of two rows", {{"A", "100"}, {"A", "200"}}, "", Read(&CBodyData::GetBodyData, &CBodyData::A), 200},
        {"int of a decimal text", {{"N1", "8.5"}}, "", Read(&CStairData::GetStairData, &CStairData::N1), 8},
        {"int field of the solid step", {{"N", "3"}}, "", Read(&CSTTJData::GetSTTJData, &CSTTJData::N), 3},
        // Value texts.
        {"a unit after the number", {{"H", "12.5mm"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 12.5},
        {"no number", {{"H", "abc"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 0},
        {"signed", {{"H", "-3.5"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), -3.5},
        {"plus sign", {{"H", "+7"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 7},
        {"leading point", {{"H", ".5"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 0.5},
        {"empty", {{"H", ""}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 0},
        {"not finite", {{"H", "inf"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 0},
        {"out of range", {{"H", "1e400"}}, "", Read(&CDrainData::GetDrainData, &CDrainData::H), 0},
        {"int out of range", {{"N", "99999999999"}}, "", Read(&CStepData::GetStepData, &CStepData::N), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own component, so rows never mix between cases. The comparison allows
        // a few units in the last place, which the converted values (radians, percent) may need.
        EXPECT_DOUBLE_EQ(c.read(Component(c.rows, c.vectorId)), c.expected);
    }
}

// The return value is the only sign that separates a component not found (0) from one found
// without rows (1), as the fields hold their defaults either way.
TEST_F(ShapeRecordsTest, AnUnknownComponentLeavesTheDefaultsAndAnswers0)
{
    // Without a parameter set there is nothing read: every reader says so.
    CWindowData w;
    EXPECT_EQ(w.GetWindowData(99999), 0);
    EXPECT_EQ(w.VectorID, 0);
    // The exact comparison holds because the default is stored, not computed.
    EXPECT_EQ(w.t1, -0.1);
    EXPECT_EQ(w.a, 0);
    // For the other records only the return value is checked, so temporaries are enough.
    EXPECT_EQ(CStepData().GetStepData(99999), 0);
    EXPECT_EQ(CRampData().GetRampData(99999), 0);
    EXPECT_EQ(CStairData().GetStairData(99999), 0);
    EXPECT_EQ(CDrainData().GetDrainData(99999), 0);
    EXPECT_EQ(CApronData().GetApronData(99999), 0);
    EXPECT_EQ(CBodyData().GetBodyData(99999), 0);
    EXPECT_EQ(CSTTJData().GetSTTJData(99999), 0);
    EXPECT_EQ(CSTPDData().GetSTPDData(99999), 0);
    // A component with a parameter set, even one without rows, is read.
    EXPECT_EQ(CStepData().GetStepData(Component({}, "")), 1);
}

// The same kind of record is filled without the database: the caller hands over the bag, and names
// absent from it leave their fields at 0.
TEST_F(ShapeRecordsTest, FlightRecordFromThePropertyBag)
{
    CComProp bag;
    // The bag mixes value types on purpose: a double, ints and a text. The record has to convert
    // each to its field, so the text "250" must arrive as the number 250.
    bag.GetProps()->AddValue("ltk", CPropVariant(1200.0));
    bag.GetProps()->AddValue("m", CPropVariant(12));
    bag.GetProps()->AddValue("VectorID", CPropVariant(40301));
    bag.GetProps()->AddValue("Lmn", CPropVariant(std::string("250")));
    CTBData d;
    EXPECT_EQ(d.GetTBData(&bag), 1);
    EXPECT_EQ(d.ltk, 1200);
    EXPECT_EQ(d.m, 12);
    EXPECT_EQ(d.VectorID, 40301);
    EXPECT_EQ(d.Lmn, 250);
    EXPECT_EQ(d.kqsz, 0);  // no "kqsz"
    EXPECT_EQ(d.Ln, 0);

    bag.GetProps()->AddValue("kqsz", CPropVariant(std::string("3")));
    // The copy starts with kqsz 0, so the 3 below can only come from the second reading. The bag
    // still holds ltk, so 1200 is expected whether the field is kept or read again.
    CTBData copy = d;
    EXPECT_EQ(copy.GetTBData(&bag), 1);
    EXPECT_EQ(copy.kqsz, 3);
    EXPECT_EQ(copy.ltk, 1200);
    EXPECT_EQ(CTBData().GetTBData(nullptr), 0);  // no bag, nothing read
}

}  // namespace
