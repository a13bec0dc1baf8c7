// Property values and bags: kinds, conversions, ownership of polylines and
// the null pointer of a missing name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcutPrint.h"

namespace {

// Checks a value type that holds one of several kinds, and a bag that keeps such values by name.
// Polylines get the closest look: a value keeps its own copy of the one it is given, so the tests
// change or destroy the caller's polyline, copy and assign bags, and then read vertices back to
// see that nothing is shared. GetValue hands out a pointer into the bag, through which later
// changes are seen, and that pointer lasts only as long as the entry does. Several checks rely on
// the sanitizer build to notice a leak or a double free.
std::unique_ptr<AcDbPolyline> Square(double side)
{
    auto pl = std::make_unique<AcDbPolyline>();
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    // One bulged side lets a test see that a copy carries the arcs and not just the vertices.
    pl->addVertexAt(1, AcGePoint2d(side, 0), 0.5);
    pl->addVertexAt(2, AcGePoint2d(side, side));
    pl->addVertexAt(3, AcGePoint2d(0, side));
    pl->setClosed(true);
    return pl;
}

// Reads a vertex by index. A failed read marks the running test as failed but does not stop it,
// and p is returned either way.
AcGePoint2d Vertex(const AcDbPolyline* pl, unsigned int i)
{
    AcGePoint2d p;
    EXPECT_EQ(pl->getPointAt(i, p), Acad::eOk);
    return p;
}

// The numbers are written out instead of using the enumerators, so renumbering the kinds fails
// here. They jump from 3 for text to 13 for a 2D point. A null polyline makes an empty value of
// kind 0, not a polyline value holding null.
TEST(PropVariantTest, EachKindHasItsNumber)
{
    AcDbObjectId id;
    id.setFromOldId(77);
    auto pl = Square(10);
    const struct {
        CPropVariant value;
        int type;
    } cases[] = {
        {CPropVariant(), 0},
        {CPropVariant(3), 1},
        {CPropVariant(2.5), 2},
        {CPropVariant("text"), 3},
        {CPropVariant(AcGePoint2d(1, 2)), 13},
        {CPropVariant(AcGePoint3d(1, 2, 3)), 14},
        {CPropVariant(AcGeVector3d(0, 0, 1)), 15},
        {CPropVariant(pl.get()), 16},
        {CPropVariant(AcGePoint3dArray{AcGePoint3d(1, 1, 1)}), 17},
        {CPropVariant(AcGeDoubleArray{1.0, 2.0}), 18},
        {CPropVariant(id), 19},
        {CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), 20},
        {CPropVariant(AcDbObjectIdArray{id, id}), 21},
        {CPropVariant(static_cast<const AcDbPolyline*>(nullptr)), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.GetValueType(), c.type);
}

// Doubles are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and 1e12, which does not fit
// a 32-bit int, give 0. As text, 0.1 + 0.2 comes out as 0.3 without the rounding tail. Texts are
// read as far as a number goes: " 240mm" gives 240, and a text with no number at its start gives
// 0.
TEST(PropVariantTest, GettersConvertNumbersAndTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        CPropVariant value;
        int asInt;
        double asDouble;
        const char* asText;
    } cases[] = {
        {CPropVariant(7), 7, 7.0, "7"},
        {CPropVariant(-2.9), -2, -2.9, "-2.9"},
        {CPropVariant(2.9), 2, 2.9, "2.9"},
        {CPropVariant(0.1 + 0.2), 0, 0.3, "0.3"},
        {CPropVariant(nan), 0, nan, nullptr},
        {CPropVariant(1e12), 0, 1e12, "1000000000000"},
        {CPropVariant("12.5"), 12, 12.5, "12.5"},
        {CPropVariant(" 240mm"), 240, 240.0, " 240mm"},
        {CPropVariant("-3e2"), -300, -300.0, "-3e2"},
        {CPropVariant(""), 0, 0.0, ""},
        {CPropVariant("墙厚"), 0, 0.0, "墙厚"},
        {CPropVariant(AcGePoint3d(1, 2, 3)), 0, 0.0, ""},
        {CPropVariant(), 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.GetAsString());
        EXPECT_EQ(c.value.GetAsInteger(), c.asInt);
        // NaN is not equal to itself, so the ordinary comparison would fail even for the right
        // answer.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.GetAsDouble()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.GetAsDouble(), c.asDouble);
        }
        // Null in the table means that the text is left unchecked, as in the NaN row.
        if (c.asText) {
            EXPECT_EQ(c.value.GetAsString(), c.asText);
        }
    }
}

// The two point kinds convert into each other, with z set to 0 or dropped. Other mismatches give a
// neutral value: the origin, a zero vector, an empty array, a null id, the identity matrix or a
// null pointer. A point does not pass for a vector.
TEST(PropVariantTest, GettersOfOtherKindsGiveEmptyValues)
{
    const CPropVariant p2(AcGePoint2d(1, 2)), p3(AcGePoint3d(4, 5, 6)), n(5);
    EXPECT_EQ(p2.GetAsPoint3d(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(p3.GetAsPoint2d(), AcGePoint2d(4, 5));
    EXPECT_EQ(n.GetAsPoint3d(), AcGePoint3d::kOrigin);
    EXPECT_EQ(p3.GetAsVector3d(), AcGeVector3d(0, 0, 0));
    EXPECT_TRUE(n.GetAsPoint3dArray().empty());
    EXPECT_TRUE(n.GetAsDoubleArray().empty());
    EXPECT_TRUE(n.GetAsObjectIdArray().empty());
    EXPECT_TRUE(n.GetAsObjectId().isNull());
    EXPECT_EQ(n.GetAsMatrix3d(), AcGeMatrix3d::kIdentity);
    EXPECT_EQ(n.GetAsPolyline(), nullptr);
}

TEST(PropVariantTest, SettersChangeTheKindInPlace)
{
    auto pl = Square(10);
    CPropVariant v(pl.get());
    v.SetAsInteger(4);  // frees the polyline
    EXPECT_EQ(v.GetValueType(), CPropVariant::kInteger);
    EXPECT_EQ(v.GetAsPolyline(), nullptr);
    // The integer 4 is read as "4" and extended to "40" before the setter changes the kind; the
    // text then reads back as the integer 40.
    v.SetAsString(v.GetAsString() + "0");
    EXPECT_EQ(v.GetAsInteger(), 40);
    v.SetAsPolyline(pl.get());
    v.SetAsPolyline(v.GetAsPolyline());  // its own polyline: copied first
    ASSERT_NE(v.GetAsPolyline(), nullptr);
    EXPECT_EQ(v.GetAsPolyline()->numVerts(), 4u);
}

class PropVariantsTest : public ::testing::Test {
 protected:
    // The test framework builds a new fixture object for each test, so no entries carry over.
    CPropVariants bag;
};

TEST_F(PropVariantsTest, MissLeavesThePointerNull)
{
    bag.AddValue("Width", 240.0);
    CPropVariant* value = nullptr;
    ASSERT_EQ(bag.GetValue("Width", value), 1);
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->GetAsDouble(), 240.0);
    EXPECT_EQ(bag.GetValue("Height", value), 0);  // the same pointer reused
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(bag.GetValue("width", value), 0);  // names are exact
    EXPECT_EQ(value, nullptr);
}

TEST_F(PropVariantsTest, StoredPolylineOutlivesTheCallersAndTheCopiesOfTheBag)
{
    {
        auto pl = Square(100);
        bag.AddValue("PARM_LINE_EDGE", pl.get());
        pl->setPointAt(0, AcGePoint2d(-5, -5));  // the caller's copy only
    }
    CPropVariant* value = nullptr;
    ASSERT_EQ(bag.GetValue("PARM_LINE_EDGE", value), 1);
    AcDbPolyline* held = value->GetAsPolyline();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Vertex(held, 0), AcGePoint2d(0, 0));
    double bulge = 0;
    held->getBulgeAt(1, bulge);
    EXPECT_DOUBLE_EQ(bulge, 0.5);
    EXPECT_TRUE(held->isClosed());

    auto copy = std::make_unique<CPropVariants>(bag);
    CPropVariant* copied = nullptr;
    ASSERT_EQ(copy->GetValue("PARM_LINE_EDGE", copied), 1);
    // Different addresses show that copying the bag copied the polyline too.
    ASSERT_NE(copied->GetAsPolyline(), held);
    // A move of the bag's polyline leaves the copy alone, and the other way.
    held->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1000, 0, 0)));
    EXPECT_EQ(Vertex(copied->GetAsPolyline(), 0), AcGePoint2d(0, 0));
    // This frees the bag's polyline, so held and value must not be used until value is fetched
    // again below. The copy still has its own corner at (100, 100).
    bag.Release();
    EXPECT_EQ(Vertex(copied->GetAsPolyline(), 2), AcGePoint2d(100, 100));

    CPropVariants assigned;
    assigned.AddValue("Old", 1);
    // Assignment replaces the contents instead of merging, so "Old" has to disappear. The source
    // is destroyed right after, which leaves a shared polyline no chance to pass unnoticed.
    assigned = *copy;
    copy.reset();
    EXPECT_FALSE(assigned.HasValue("Old"));
    ASSERT_EQ(assigned.GetValue("PARM_LINE_EDGE", value), 1);
    EXPECT_EQ(value->GetAsPolyline()->numVerts(), 4u);
}

TEST_F(PropVariantsTest, ReplacingOverwritesInPlaceAndFreesTheOldValueOnce)
{
    auto first = Square(10);
    auto second = Square(20);
    bag.AddValue("Edge", first.get());
    CPropVariant* before = nullptr;
    bag.GetValue("Edge", before);
    EXPECT_EQ(bag.AddValue("Edge", second.get()), 1);
    CPropVariant* after = nullptr;
    bag.GetValue("Edge", after);
    EXPECT_EQ(before, after);  // the caller's pointer stays good
    EXPECT_EQ(Vertex(after->GetAsPolyline(), 2), AcGePoint2d(20, 20));
    bag.AddValue("Edge", 3);  // the second copy freed here (the sanitizer
                              // build reports a double free or a leak)
    EXPECT_EQ(after->GetValueType(), CPropVariant::kInteger);
    bag.AddValue("Edge", *after);  // a value of the bag onto itself
    EXPECT_EQ(after->GetAsInteger(), 3);
    // Three replacements under one name still leave one entry.
    EXPECT_EQ(bag.GetCount(), 1);
    EXPECT_EQ(bag.AddValue("", 1), 0);
}

TEST_F(PropVariantsTest, RemoveReleaseAndWalk)
{
    bag.AddValue("B", 2);
    bag.AddValue("A", AcGePoint3d(1, 2, 3));
    bag.AddValue("C", "x");
    EXPECT_EQ(bag.Remove("C"), 1);
    EXPECT_EQ(bag.Remove("C"), 0);
    // Keys come back sorted, not in the order added: B went in before A.
    EXPECT_EQ(bag.GetKeys(), (std::vector<std::string>{"A", "B"}));
    // The callback gets the stored value by reference, so the shift by 10 in x stays in the bag:
    // (1, 2, 3) becomes (11, 2, 3).
    bag.ForEach([](const std::string&, CPropVariant& v) {
        if (v.GetValueType() == CPropVariant::kPoint3d)
            v.SetAsPoint3d(v.GetAsPoint3d() + AcGeVector3d(10, 0, 0));
    });
    CPropVariant* a = nullptr;
    bag.GetValue("A", a);
    EXPECT_EQ(a->GetAsPoint3d(), AcGePoint3d(11, 2, 3));
    bag.Release();
    EXPECT_TRUE(bag.IsEmpty());
    bag.Release();  // twice is fine
}

TEST_F(PropVariantsTest, TraceKeysPrintsNameKindAndValue)
{
    bag.AddValue("Width", 240.5);
    bag.AddValue("Origin", AcGePoint3d(1, 2, 0));
    std::string out;
    AcutPrintSink old = acutSetPrintSink([&](const std::string& t) { out += t; });
    bag.TraceKeys();
    // The earlier sink goes back before out leaves scope, because the lambda holds a reference to
    // it.
    acutSetPrintSink(old);
    // Origin comes before Width although it was added later. The number in brackets is the kind,
    // and line breaks stand before each line, with none at the end.
    EXPECT_EQ(out, "\n 2 keys:\n Origin(14): 1,2,0\n Width(2): 240.5");
}

TEST_F(PropVariantsTest, GetValueFromVariantsLeavesTheOutputAloneOnAMiss)
{
    bag.AddValue("PARM_COMID", 1203);
    bag.AddValue("bRefBZ", "0");
    // The starting values differ from the stored ones, so ref ending at 0 proves that the text "0"
    // was converted and written, while missing keeps its -7.
    int comId = -1, ref = -1, missing = -7;
    double asDouble = 0;
    EXPECT_EQ(VF::GetValueFromVariants(bag, "PARM_COMID", comId), 1);
    EXPECT_EQ(VF::GetValueFromVariants(bag, "PARM_COMID", asDouble), 1);
    EXPECT_EQ(VF::GetValueFromVariants(bag, "bRefBZ", ref), 1);
    EXPECT_EQ(VF::GetValueFromVariants(bag, "PARM_OBJECTID", missing), 0);
    EXPECT_EQ(comId, 1203);
    EXPECT_DOUBLE_EQ(asDouble, 1203.0);
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(missing, -7);
}

}  // namespace
