#pragma once
// Drawing helpers of the tests that build entities in a database. Header
// only: QnTestKit links no host library, and every test that draws links the
// host already.
#include <gtest/gtest.h>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbSymbolTable.h"

namespace qntest {

// Appends `ent` to the model space of `db` and closes both again; the new
// entity's id. A model space that cannot be opened or an append that fails is
// a test failure (the id is then null).
inline AcDbObjectId AppendToModelSpace(AcDbDatabase* db, AcDbEntity* ent)
{
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    if (space) {
        EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    }
    ent->close();
    if (space) space->close();
    return id;
}

}  // namespace qntest
