// Object-id helpers: the database of an id and order-keeping set operations.
#include <gtest/gtest.h>

#include "AreaGeom/IdArrayFun.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"

namespace {

// Checks which drawing an id leads to, and that removals from id arrays keep the order. Ids for
// the first test come from lines appended to real databases, with line and model space closed
// again after the append; the array test needs only distinct ids, made from plain numbers.
AcDbObjectId AddIdLine(AcDbDatabase& db)
{
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
    return id;
}

AcDbObjectId Raw(std::int64_t n) { return AcDbObjectId().setFromOldId(n); }

TEST(IdArrayFun, DatabaseOfAnIdIsItsOwnDrawing)
{
    // Declared outside the block so that the id outlives both databases, which are destroyed at
    // its closing brace.
    AcDbObjectId stale;
    {
        AcDbDatabase first, second;
        const AcDbObjectId a = AddIdLine(first), b = AddIdLine(second);
        EXPECT_EQ(QnFun::ent::GetDbFromId(a), &first);
        EXPECT_EQ(QnFun::ent::GetDbFromId(b), &second);
        stale = a;
    }
    EXPECT_EQ(QnFun::ent::GetDbFromId(stale), nullptr);
    EXPECT_EQ(QnFun::ent::GetDbFromId(AcDbObjectId::kNull), nullptr);
}

TEST(IdArrayFun, RepeatsAndRemovalsKeepTheOrder)
{
    const AcDbObjectId a = Raw(11), b = Raw(12), c = Raw(13);
    struct Row {
        AcDbObjectIdArray in, removed, unique, left;
        // Both count removed entries, not distinct ids: taking a out of {c, a, c, b, a} gives 2.
        int repeats, gone;
    };
    const Row rows[] = {
        {{}, {a}, {}, {}, 0, 0},
        {{c, a, c, b, a}, {}, {c, a, b}, {c, a, c, b, a}, 2, 0},
        {{c, a, c, b, a}, {a}, {c, a, b}, {c, c, b}, 2, 2},
        {{a, b}, {b, a, c}, {a, b}, {}, 0, 2},
    };
    for (const Row& r : rows) {
        // Both calls change their array in place, so each gets its own copy of the input.
        AcDbObjectIdArray unique = r.in, left = r.in;
        EXPECT_EQ(QnFun::ent::RemoveSameObjs(unique), r.repeats);
        EXPECT_EQ(unique, r.unique);
        EXPECT_EQ(QnFun::ent::RemoveObjIdArray(left, r.removed), r.gone);
        EXPECT_EQ(left, r.left);
    }
    AcDbObjectIdArray self = {a, b};
    EXPECT_EQ(QnFun::ent::RemoveObjIdArray(self, self), 2);  // the same array as both
    EXPECT_TRUE(self.empty());
}

}  // namespace
