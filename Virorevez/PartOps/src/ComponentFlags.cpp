// The lock, 3D and name state of component entities, what the operation
// objects do with one component (highlight, move, tip text), the finishes
// that go with rooms, and the foundation test.
#include <cerrno>
#include <cstdlib>

#include "AreaGeom/IdArrayFun.h"
#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnFun.h"
#include "ComponentClass.h"
#include "Host/AcDbHostApplicationServices.h"
#include "PartOps/CFjReDe.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {

using partops::ComponentOf;

// Colour index 256 is the host's ByLayer, so an unlocked component takes its layer's colour again.
// It is also the upper limit in LockColour.
constexpr int kUnlockedColour = 256;

// Calls `change` with every model-space entity of the database that opens
// for write.
template <class Change>
void ChangeEachEntity(AcDbDatabase* db, Change change)
{
    partops::WalkModelSpace(db, [&](const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
        if (ent) change(ent.object());
        // Always goes on, so one entity that does not open for write does not end the walk.
        return true;
    });
}

// The colour index of locked components from the project (a decimal
// number; 0 when the text is none or no colour index, 0 to 256, so that a
// large value neither overflows nor wraps onto another colour).
int LockColour()
{
    std::string text;
    CProjectInfoOpr::GetColorOfLockGj(text);
    // strtol sets errno on overflow but never resets it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // 256 still passes, while 300 and -1 give 0. Text such as "12abc" gives 12, because strtol
    // stops at the first character that is no digit.
    if (errno != 0 || value < 0 || value > kUnlockedColour) return 0;
    return static_cast<int>(value);
}

// The first operation of the list other than `skip` that accepts the id.
CGjOp* FlagsFirstAccepting(const std::vector<CGjOp*>& ops, const AcDbObjectId& id, const CGjOp* skip = nullptr)
{
    // The order of the list decides when several operations accept the same id.
    for (CGjOp* op : ops)
        if (op && op != skip && op->CheckId(id) != 0) return op;
    return nullptr;
}

// Highlights or unhighlights through the first accepting operation; 1 when
// none accepts.
template <class Call>
int ThroughClaimingOp(const AcDbObjectId& id, Call call)
{
    if (!id.isValid()) return 0;
    std::vector<CGjOp*> ops;
    if (CRegisterForCmd::GetAllSingleForCmd(ops) == 0) return 0;
    CGjOp* op = FlagsFirstAccepting(ops, id);
    // The operation's own result is passed on. An id that no operation claims is not an error,
    // unlike an invalid id or an empty operation list, which give 0.
    return op ? call(op) : 1;
}

}  // namespace

namespace SLPubFun {

void SetAllEnt3DModified()
{
    // Works on the current drawing only, while RemoveAllEnt3D takes the database from its caller.
    ChangeEachEntity(acdbHostApplicationServices()->workingDatabase(),
                     [](AcDbEntity* ent) { CustomEntPubFun::SetModified(ent, 1); });
}

void RemoveAllEnt3D(AcDbDatabase* db)
{
    ChangeEachEntity(db, [](AcDbEntity* ent) { CustomEntPubFun::Remove3D(ent); });
}

int IsGJLocked(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    ComponentOf<AcDbEntity> c(ent.object());
    if (c.pl) return c.pl->IsLocked();
    if (c.com) return c.com->IsLocked();
    // 0 stands for unlocked as well as for an object that is no component or cannot be opened, so
    // callers cannot tell these apart.
    return 0;
}

int SetGJLocked(const AcDbObjectId& id, int flag)
{
    // Read before the entity is opened, so the project query does not run while the entity is held
    // for write.
    const int colour = flag ? LockColour() : kUnlockedColour;
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    if (!ent) return 0;
    ComponentOf<AcDbEntity> c(ent.object());
    if (c.pl)
        c.pl->SetLocked(flag);
    else if (c.com)
        c.com->SetLocked(flag);
    else
        return 0;
    // Unlocking sets 256 rather than bringing back a colour the component had before it was
    // locked.
    ent->setColorIndex(static_cast<std::int16_t>(colour), true);
    return 1;
}

void SetGJLocked(const AcDbObjectIdArray& ids, int flag)
{
    // Results are dropped, so an id that cannot be locked does not stop the rest.
    for (const AcDbObjectId& id : ids) SetGJLocked(id, flag);
}

int GetGjName(AcDbObjectId id, std::string& name)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    CQnAcDbOpenAction action;
    AcDbEntity* ent = nullptr;
    if (action.OpenEntity(ent, id, AcDb::kForRead, false, ".\\SLPubFun", 3187) != Acad::eOk || !ent) return 0;
    int found = 1;
    // The families name themselves through different members, hence the chain of casts. When none
    // matches, the name is left as it came and the result is 0.
    if (auto* p = QnAcDbPLEntBase::cast(ent)) p->GetGjName(name);
    else if (auto* p = CQnDbEntBase::cast(ent)) name = p->GetComName();
    else if (auto* p = CQnDbTrimable::cast(ent)) name = p->GetComName();
    else if (auto* p = CQnDbLiang::cast(ent)) name = p->GetName();
    else if (auto* p = CQnDbBan::cast(ent)) name = p->GetName();
    else if (auto* p = CQnDbMTJC::cast(ent)) name = p->GetName();
    else if (auto* p = CQnDbLiangZZ::cast(ent)) name = p->GetComName();
    else found = 0;
    action.CloseAction();
    return found;
}

int HighLightGJ(const AcDbObjectId& id)
{
    return ThroughClaimingOp(id, [&](CGjOp* op) { return op->HighLight(id); });
}

int UnHighLightGJ(const AcDbObjectId& id)
{
    return ThroughClaimingOp(id, [&](CGjOp* op) { return op->UnHighLight(id); });
}

int MoveEnt(const AcDbObjectId& id, AcGeVector3d offset)
{
    if (!id.isValid()) return 0;
    std::vector<CGjOp*> ops;
    // Uses the short edge-selection list, so components outside its three types give 0 and stay
    // where they are.
    CRegisterForCmd::GetEdgeSelOpArr(ops);
    int result = 0;
    for (CGjOp* op : ops) {
        if (!op || op->CheckId(id) == 0) continue;
        // A fresh copy for each try, so an operation that changes the id and then fails does not
        // affect the next one.
        AcDbObjectId moved = id;
        result = op->MoveEnt(moved, offset);
        // Only 1 ends the search; after any other result the next accepting operation is tried,
        // and the last result is returned if none gives 1.
        if (result == 1) break;
    }
    return result;
}

int GetTipInfo(const AcDbObjectId& id, std::string& title, std::string& attributes, std::string& description,
               std::string& quota)
{
    if (!id.isValid()) return 0;
    std::vector<CGjOp*> ops;
    if (CRegisterForCmd::GetAllSingleForCmd(ops) == 0) return 0;
    CGjOp* slabOpening = nullptr;
    CRegistOpSingle::GetMe(CRegistOpSingle::eOpSlabOpening, slabOpening);
    // The slab opening operation is passed over so that another one that accepts the id supplies
    // the text. If it is not registered the pointer stays null and nothing is skipped. With no
    // taker the result is 1 and the four texts are unchanged.
    CGjOp* op = FlagsFirstAccepting(ops, id, slabOpening);
    return op ? op->GetTipInfo(id, title, attributes, description, quota) : 1;
}

void GetGJWithAttachZS(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out)
{
    AcDbObjectIdArray attached;
    for (const AcDbObjectId& id : ids) {
        // Only rooms bring finishes with them; other ids are still copied to the output below.
        if (!QnFun::ent::IsKindOf(id, QnAcDbRoom::desc())) continue;
        AcDbObjectId ceiling, floor;
        AcDbObjectIdArray wallFinishes;
        CFjReDe::GetReToJf(id, ceiling, floor, wallFinishes);
        if (QnFun::ent::IsObjectValid(ceiling)) attached.push_back(ceiling);
        if (QnFun::ent::IsObjectValid(floor)) attached.push_back(floor);
        QnFun::ent::GetObjectValid(wallFinishes, attached);
    }
    out.insert(out.end(), ids.begin(), ids.end());
    out.insert(out.end(), attached.begin(), attached.end());
    // Works on the whole output, so repeats of ids that the caller already had there go too, as
    // does a finish that was also in the input.
    QnFun::ent::RemoveSameObjs(out);
}

int ISJCGJ(const AcDbObjectId& id)
{
    int type = 0;
    GetComTypeFromObjId(id, type);
    // Integer division leaves the hundreds: 512 gives 5 and 1203 gives 12, both accepted, while
    // 1300 gives 13 and is not. A type that stays 0 gives 0.
    const int family = type / 100;
    return family == 5 || family == 12 ? 1 : 0;
}

}  // namespace SLPubFun
