// The entities of the working drawing near an outline.
#include <gtest/gtest.h>

#include "AreaGeom/ViewSearch.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"

namespace {

// Takes a newly allocated entity; after the append the database owns it, so callers keep only the
// id.
AcDbObjectId AddEnt(AcDbDatabase& db, AcDbEntity* ent)
{
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    ms->appendAcDbEntity(id, ent);
    ent->close();
    ms->close();
    return id;
}

TEST(ViewSearch, EntitiesWhoseBoxesMeetTheOutlineBox)
{
    AcDbDatabase db;
    AcDbPolyline probe;
    AcDbObjectIdArray ids;
    EXPECT_EQ(QnFun::ent::GetObjInView(&probe, ids), 0);  // no working drawing
    acdbHostApplicationServices()->setWorkingDatabase(&db);

    const AcDbObjectId crossing = AddEnt(db, new AcDbLine(AcGePoint3d(-50, 50, 0), AcGePoint3d(50, 50, 0)));
    // Starts at x = 500, far beyond the outline's right edge at 100, so it must not be found.
    AddEnt(db, new AcDbLine(AcGePoint3d(500, 0, 0), AcGePoint3d(600, 0, 0)));
    // Only its arc reaches into the box: (140, 50) to (140, 150) bulging to x = 90.
    const AcDbObjectId arc = AddEnt(db, new AcDbArc(AcGePoint3d(140, 100, 0), 50, 1.5707963267948966, 4.71238898038469));
    // Its box shares only the corner (100, 100) with the outline's box, which still counts as
    // meeting.
    const AcDbObjectId touching = AddEnt(db, new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(120, 120, 0)));
    // Lies wholly inside the outline, so only its erased state can keep it out of the result.
    const AcDbObjectId erased = AddEnt(db, new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 20, 0)));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, erased, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();

    EXPECT_EQ(QnFun::ent::GetObjInView(&probe, ids), 0);  // no vertex
    EXPECT_EQ(QnFun::ent::GetObjInView(nullptr, ids), 0);
    const AcGePoint2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (unsigned i = 0; i < 4; ++i) probe.addVertexAt(i, corners[i]);
    probe.setClosed(true);
    // The crossing line is found again although already listed, so it appears twice; the finds
    // follow in the order they were added to model space.
    ids = {crossing};  // appended to
    EXPECT_EQ(QnFun::ent::GetObjInView(&probe, ids), 1);
    EXPECT_EQ(ids, (AcDbObjectIdArray{crossing, crossing, arc, touching}));
    // The working database is a global pointer to the local db, so it is cleared before db is
    // destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

}  // namespace
