// The components of a drawing collected by operation, host class or
// component type, the entities that pass a selection filter, and the flags
// and texts kept on component entities.
#include <algorithm>

#include "CadGlue/QnFun.h"
#include "ComponentClass.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"
#include "Host/AcutPrint.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace {

// Null when no operation is registered for the kind; callers must test for it.
CGjOp* ScanOpOfKind(int opType)
{
    CGjOp* op = nullptr;
    if (CRegistOpSingle::GetMe(static_cast<CRegistOpSingle::EOpSingle_T>(opType), op) != 1) return nullptr;
    return op;
}

// Appends the model-space entities of the database that `keep` accepts
// (the entity open for read); false when the walk could not run.
template <class Keep>
bool CollectModelSpace(AcDbDatabase* db, AcDbObjectIdArray& out, Keep keep, bool quiet = false)
{
    // The callback answers true even for an entity that fails to open or is rejected, so one such
    // entity does not end the walk.
    return partops::WalkModelSpace(
        db,
        [&](const AcDbObjectId& id) {
            AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
            if (ent && keep(id, ent.object())) out.push_back(id);
            return true;
        },
        quiet);
}

}  // namespace

namespace SLPubFun {

int Set3DModified(const AcDbObjectId& id, int flag)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    // An entity is reached through one of two component interfaces; one that offers neither takes
    // no flag and gives 0.
    partops::ComponentOf<AcDbEntity> c(ent.object());
    if (c.pl) return c.pl->Set3DModified(flag), 1;
    if (c.com) return c.com->Set3DModified(flag), 1;
    return 0;
}

int Set3DModified(const AcDbObjectIdArray& ids, int flag)
{
    // Every id is tried even after one fails. The result is that of the last id, and 0 for an
    // empty list.
    int result = 0;
    for (const AcDbObjectId& id : ids) result = Set3DModified(id, flag);
    return result;
}

int SetComName(const AcDbObjectId& id, std::string name)
{
    // Needs a write open, so 0 can mean that the entity could not be opened as well as that the
    // name was not set.
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return CustomEntPubFun::SetComName(ent.object(), name);
}

int GetComName(const AcDbObjectId& id, std::string& name)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    return CustomEntPubFun::GetComName(ent.object(), name);
}

int SetSizeInfo(const AcDbObjectId& id, std::string size)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    return CustomEntPubFun::SetSizeInfo(ent.object(), size);
}

int GetSizeInfo(const AcDbObjectId& id, std::string& size)
{
    // Read only: a write open fails while anyone holds the entity for read.
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    return CustomEntPubFun::GetSizeInfo(ent.object(), size);
}

// Collects through a selection filter when the operation supplies one, and otherwise walks the
// model space of the working database. The filter chain belongs to this function once GetFilter
// returns, so both paths release it.
void GetObjsOfKey(int opType, AcDbObjectIdArray& out)
{
    CGjOp* op = ScanOpOfKind(opType);
    if (!op) return;
    resbuf* filter = nullptr;
    if (op->GetFilter(filter) != 1 || !filter) {
        // GetFilter may report failure and still have built a chain, which would leak without this
        // release.
        if (filter) acutRelRb(filter);
        // Without a filter a selection would take every entity: the kind's
        // own objects of the drawing are those it accepts.
        if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) GetObjsOfKey(db, opType, out);
        return;
    }
    QnFun::cad::ArxDbgSelSet set;
    set.allSelect(filter);
    set.asArray(out);
    // Released only after the selection has used it.
    acutRelRb(filter);
}

void GetObjsOfKey(std::vector<int> opTypes, AcDbObjectIdArray& out)
{
    for (int type : opTypes) {
        // A fresh array for each kind keeps the earlier kinds' results out of the single-kind
        // call. Nothing removes duplicates, so an entity found under two kinds is listed twice.
        AcDbObjectIdArray found;
        GetObjsOfKey(type, found);
        out.insert(out.end(), found.begin(), found.end());
    }
}

void GetObjsOfKey(AcDbDatabase* db, int opType, AcDbObjectIdArray& out)
{
    CGjOp* op = ScanOpOfKind(opType);
    if (!op) {
        // The tables are opened (and the missing ones told) all the same.
        partops::WalkModelSpace(db, [](const AcDbObjectId&) { return false; });
        return;
    }
    // Both checks must pass: an entity that CheckId accepts is still left out when CheckMainId
    // gives 0.
    CollectModelSpace(db, out, [op](const AcDbObjectId& id, AcDbEntity*) {
        return op->CheckId(id) != 0 && op->CheckMainId(id) != 0;
    });
}

void GetObjsOfKey(AcDbDatabase* db, std::vector<int> opTypes, AcDbObjectIdArray& out)
{
    for (int type : opTypes) {
        AcDbObjectIdArray found;
        GetObjsOfKey(db, type, found);
        out.insert(out.end(), found.begin(), found.end());
    }
}

void GetObjsOfKey(AcDbDatabase* db, AcRxClass* cls, AcDbObjectIdArray& out)
{
    // isKindOf also accepts entities of classes derived from `cls`.
    CollectModelSpace(db, out, [cls](const AcDbObjectId&, AcDbEntity* ent) { return ent->isKindOf(cls); });
}

void GetObjsOfKey(AcDbDatabase* db, const std::vector<AcRxClass*>& classes, AcDbObjectIdArray& out)
{
    // One verdict per entity, so an entity that matches several classes is added once. An empty
    // class list collects nothing.
    CollectModelSpace(db, out, [&](const AcDbObjectId&, AcDbEntity* ent) {
        return std::any_of(classes.begin(), classes.end(), [ent](AcRxClass* cls) { return ent->isKindOf(cls); });
    });
}

void GetObjsOfKey(AcDbDatabase* db, std::vector<CGjOp*> ops, AcDbObjectIdArray& out)
{
    // The lookup opens the entity itself.
    partops::WalkModelSpace(db, [&](const AcDbObjectId& id) {
        if (GetGJOpSuitable(id, ops)) out.push_back(id);
        return true;
    });
}

// When the kind is not registered no selection is made, and the result is read from the untouched
// selector.
void GetObjsOfComtype(int opType, const std::vector<int>& comTypes, AcDbObjectIdArray& out)
{
    CGjSelBase sel;
    if (CGjOp* op = ScanOpOfKind(opType)) {
        sel.SetGjOp(std::vector<CGjOp*>{op});
        sel.SelGjByComType(comTypes);
    }
    sel.GetSelIdArr(out);
}

void GetObjsOfComtype(const AcDbObjectIdArray& ids, const std::vector<int>& comTypes, AcDbObjectIdArray& out)
{
    for (const AcDbObjectId& id : ids) {
        // Reset for each id, so that a lookup which writes nothing cannot pass on the type of the
        // id before it. Matches are appended to what `out` already holds.
        int type = 0;
        GetComTypeFromObjId(id, type);
        if (std::find(comTypes.begin(), comTypes.end(), type) != comTypes.end()) out.push_back(id);
    }
}

// Unlike the overload that filters a list of ids, this one empties `out` first, and it takes an
// entity only when its type lookup succeeds.
void GetObjsOfComtype(AcDbDatabase* db, const std::vector<int>& comTypes, AcDbObjectIdArray& out)
{
    out.clear();
    CollectModelSpace(db, out, [&](const AcDbObjectId&, AcDbEntity* ent) {
        int type = 0;
        return CustomEntPubFun::GetComtype(ent, type) == 1 &&
               std::find(comTypes.begin(), comTypes.end(), type) != comTypes.end();
    });
}

// The result tells whether the walk ran, not whether it found something: a drawing without such
// entities gives 1 and adds nothing.
int GetAllCustomEnt(AcDbDatabase* db, AcDbObjectIdArray& out)
{
    if (!db) return 0;
    return CollectModelSpace(db, out,
                             [](const AcDbObjectId&, AcDbEntity* ent) { return CustomEntPubFun::IsQnGj(ent) != 0; })
               ? 1
               : 0;
}

// Takes over the filter: the chain is released and the caller's pointer set to null whether or not
// the selection succeeds, so the caller must not release it again. `out` is replaced only on
// success; with 0 it keeps its old content.
int GetCurDWGEntsBy(resbuf*& filter, AcDbObjectIdArray& out)
{
    if (!filter) return 0;
    int result = 0;
    {
        QnFun::cad::ArxDbgSelSet set;
        if (set.allSelect(filter) == QnFun::cad::ArxDbgSelSet::kSelected) {
            out.clear();
            set.asArray(out);
            result = 1;
        }
    }
    acutRelRb(filter);
    filter = nullptr;
    return result;
}

int GetCurDWGEntsBy(std::string typeName, AcDbObjectIdArray& out)
{
    if (typeName.empty()) return 0;
    // Group code 0 holds the entity type, so the name "LINE" selects line entities. The final 0
    // ends the argument list. The overload called next releases the chain.
    resbuf* filter = acutBuildList(RTDXF0, typeName.c_str(), 0);
    return GetCurDWGEntsBy(filter, out);
}

}  // namespace SLPubFun
