#pragma once
// The component entity classes that the identity, flag and name functions
// tell apart, and the one model-space walk of the scans.
#include <type_traits>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdInput.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace partops {

// A drawing object seen as a component: the polyline-based kind or one of
// the other family roots (entity base, trimmable, beam, slab, raft), each
// found by the host's kind-of test; both null for anything else. The roots
// share their component members, so which root matched first changes
// nothing of what is read or written.
template <class Obj>
struct ComponentOf {
    using Pl = std::conditional_t<std::is_const_v<Obj>, const QnAcDbPLEntBase, QnAcDbPLEntBase>;
    using Com = std::conditional_t<std::is_const_v<Obj>, const QnAcDbComEnt, QnAcDbComEnt>;

    explicit ComponentOf(Obj* obj)
    {
        if ((pl = QnAcDbPLEntBase::cast(obj))) return;
        if (auto* p = CQnDbEntBase::cast(obj)) com = p;
        else if (auto* p = CQnDbTrimable::cast(obj)) com = p;
        else if (auto* p = CQnDbLiang::cast(obj)) com = p;
        else if (auto* p = CQnDbBan::cast(obj)) com = p;
        else if (auto* p = CQnDbMTJC::cast(obj)) com = p;
        else if (auto* p = CQnDbLiangZZ::cast(obj)) com = p;
    }
    explicit operator bool() const { return pl || com; }

    Pl* pl = nullptr;
    Com* com = nullptr;
};

// Walks the database's model space: `visit(id)` for each entity that is not
// erased, while the block table and the model-space record are held open
// for read; `visit` opens the entity itself and returns false to stop. A
// missing database, block table or model-space record is told with the
// host's alert (unless `quiet`) and gives false; every table opened is
// closed on every path.
template <class Visit>
bool WalkModelSpace(AcDbDatabase* db, Visit visit, bool quiet = false)
{
    auto alert = [quiet](const char* text) {
        if (!quiet) acedAlert(text);
        return false;
    };
    if (!db) return alert("No database!");
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return alert("Failed to get block table!");
    AcDbBlockTableRecord* ms = nullptr;
    if (table->getAt("*Model_Space", ms, AcDb::kForRead) != Acad::eOk || !ms) {
        table->close();
        return alert("Failed to get block table record!");
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it, true, true) == Acad::eOk && it) {
        for (; !it->done(); it->step(true, true)) {
            AcDbObjectId id;
            if (it->getEntityId(id) != Acad::eOk || !id.isValid() || id.isErased()) continue;
            if (!visit(id)) break;
        }
        delete it;
    }
    ms->close();
    table->close();
    return true;
}

}  // namespace partops
