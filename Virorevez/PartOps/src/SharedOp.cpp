/*
 * Routes the calls of one operation kind to a list of member operations. Calls about one object go
 * through Owner, and calls about an array go through Split, which uses Owner too, so an object
 * reaches a single member. Creation asks the members from Makers in turn until one gives a
 * non-zero result. The order of m_members is therefore part of the behaviour: it settles ties, and
 * the first member is the fallback. The list must not become empty, because the fallback reads its
 * front without a test.
 */
#include "SharedOp.h"

#include <algorithm>
#include <utility>

#include "Host/AdsDef.h"
#include "PartOps/PartOpsConst.h"
#include "PartOps/SLPubFun.h"

// The pointers are stored as given, without the tests in Add, so both must be non-null and
// different from each other.
CSharedOp::CSharedOp(CGjOp* first, CGjOp* second) : m_members{first, second} {}

bool CSharedOp::Has(const CGjOp* op) const
{
    return std::find(m_members.begin(), m_members.end(), op) != m_members.end();
}

// Members stay unique because Split matches shares by pointer: an operation listed twice would get
// its objects twice. New members go to the end, so the fallback member does not change.
void CSharedOp::Add(CGjOp* op)
{
    if (op && !Has(op)) m_members.push_back(op);
}

// Removing the first member makes the next one the fallback. At least one member has to remain
// while the object is in use.
void CSharedOp::Remove(const CGjOp* op) { std::erase(m_members, op); }

// When several members accept an object, the earliest in the list wins. The result is never null
// as long as the members are not, so the forwarding methods below use it unchecked.
CGjOp* CSharedOp::Owner(const AcDbObjectId& id) const
{
    for (CGjOp* op : m_members)
        if (op->CheckId(id) == 1) return op;
    return m_members.front();
}

// With members A and B, and objects 1 and 3 accepted by B, 2 by A and 4 by neither, the shares are
// A with 2, 4 and B with 1, 3.
std::vector<CSharedOp::Share> CSharedOp::Split(const AcDbObjectIdArray& ids) const
{
    std::vector<Share> shares;
    // Each member gets a share up front, even if it stays empty, which fixes the member order
    // whatever object comes first.
    for (CGjOp* op : m_members) shares.push_back({op, {}});
    for (const AcDbObjectId& id : ids) {
        CGjOp* owner = Owner(id);
        for (Share& s : shares)
            if (s.op == owner) s.ids.push_back(id);
    }
    // No member is called with an empty array; for empty input there are no shares at all, and the
    // calls over several objects then report success without asking a member.
    std::erase_if(shares, [](const Share& s) { return s.ids.empty(); });
    return shares;
}

// If A and B both take the component and the source object belongs to B, the answer is B, A;
// without a source object it is A, B. The answer can be empty, and creation then returns 0.
std::vector<CGjOp*> CSharedOp::Makers(int comId, const CPropVariants* props) const
{
    std::vector<CGjOp*> makers;
    AcDbObjectId source;
    if (props && VF::GetValueFromVariants(*props, GjConst::PARM_OBJECTID, source))
        for (CGjOp* op : m_members)
            if (op->CheckId(source) == 1) {
                // The holder of the source object is added without a CheckComId test, so it is
                // asked first even if it would not take the component by its id.
                makers.push_back(op);
                break;
            }
    for (CGjOp* op : m_members)
        if (op->CheckComId(comId) == 1 && std::find(makers.begin(), makers.end(), op) == makers.end())
            makers.push_back(op);
    return makers;
}

// --- one object -----------------------------------------------------------------------

int CSharedOp::GetComId(const AcDbObjectId& id, int& comId) { return Owner(id)->GetComId(id, comId); }
int CSharedOp::SetComId(const AcDbObjectId& id, int comId) { return Owner(id)->SetComId(id, comId); }
int CSharedOp::CheckMainId(const AcDbObjectId& id) { return Owner(id)->CheckMainId(id); }
int CSharedOp::GetSubId(const AcDbObjectId& id, int bits, AcDbObjectIdArray& out)
{
    return Owner(id)->GetSubId(id, bits, out);
}
int CSharedOp::GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return Owner(id)->GetBoundary(id, points, bulges);
}
int CSharedOp::UpdateByGjFlex(const AcDbObjectId& id, const AcGePoint2d& point, double bulge, int atStart)
{
    return Owner(id)->UpdateByGjFlex(id, point, bulge, atStart);
}
int CSharedOp::SetUseDefaultBG(const AcDbObjectId& id) { return Owner(id)->SetUseDefaultBG(id); }
double CSharedOp::GetDefaultHeight(const AcDbObjectId& id) { return Owner(id)->GetDefaultHeight(id); }
// The owner of the first object decides, even when the second belongs to another member.
int CSharedOp::IsSameBG(const AcDbObjectId& a, const AcDbObjectId& b) { return Owner(a)->IsSameBG(a, b); }
int CSharedOp::UpdateXDataToEnt(const AcDbObjectId& id) { return Owner(id)->UpdateXDataToEnt(id); }
int CSharedOp::CreateGjDataOf(const AcDbObjectId& id, CGjDataBase*& data)
{
    return Owner(id)->CreateGjDataOf(id, data);
}
int CSharedOp::GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props)
{
    return Owner(id)->GetVariantFromEntImp(id, props);
}
int CSharedOp::UpDateFromDbImp(const AcDbObjectId& id, int mode) { return Owner(id)->UpDateFromDbImp(id, mode); }
int CSharedOp::GetTipInfoImp(const AcDbObjectId& id, std::string& title, std::string& attributes,
                             std::string& description, std::string& quota)
{
    return Owner(id)->GetTipInfoImp(id, title, attributes, description, quota);
}
int CSharedOp::GetSizeInfoImp(const AcDbObjectId& id, std::string& size) { return Owner(id)->GetSizeInfoImp(id, size); }
int CSharedOp::GetGjNameByComId(const AcDbObjectId& id, int comId, int flag, std::string& name)
{
    return Owner(id)->GetGjNameByComId(id, comId, flag, name);
}
// The targets are not split: the source's owner handles them all, including those another member
// accepts.
int CSharedOp::CopyFormatImp(const AcDbObjectIdArray& targets, const AcDbObjectId& source)
{
    return Owner(source)->CopyFormatImp(targets, source);
}
int CSharedOp::MoveEntImp(const AcDbObjectId& id, const AcGeVector3d& offset)
{
    return Owner(id)->MoveEntImp(id, offset);
}
int CSharedOp::MirrorEntImp(const AcDbObjectId& id, AcGeMatrix3d matrix) { return Owner(id)->MirrorEntImp(id, matrix); }
int CSharedOp::GetAttachObjsImp(const AcDbObjectId& id, AcDbObjectIdArray& out)
{
    return Owner(id)->GetAttachObjsImp(id, out);
}
int CSharedOp::GetVariantImp(const AcDbObjectId& id, std::string name, CPropVariants& props)
{
    return Owner(id)->GetVariantImp(id, std::move(name), props);
}
int CSharedOp::HighLightImp(const AcDbObjectId& id) { return Owner(id)->HighLightImp(id); }
int CSharedOp::UnHighLightImp(const AcDbObjectId& id) { return Owner(id)->UnHighLightImp(id); }
int CSharedOp::UpDataForName(const AcDbObjectId& id, int mode) { return Owner(id)->UpDataForName(id, mode); }
int CSharedOp::UpdateXDataToEntImp(const AcDbObjectId& id) { return Owner(id)->UpdateXDataToEntImp(id); }

// --- several objects: each member its own, 1 when every member succeeded ------------------

int CSharedOp::UniqueArrImp(AcDbObjectIdArray& ids)
{
    // The array is rebuilt share by share, so the objects come back grouped by member: 1 (B), 2
    // (A), 3 (B) becomes 2, 1, 3. A member's objects are kept even when it reports failure.
    int ok = 1;
    AcDbObjectIdArray kept;
    for (Share& s : Split(ids)) {
        // Members of custom entities take the objects as they are, as
        // UniqueArr does for such a kind alone.
        if (s.op->IsCustomEntity() != 1 && !s.op->UniqueArrImp(s.ids)) ok = 0;
        kept.insert(kept.end(), s.ids.begin(), s.ids.end());
    }
    ids.swap(kept);
    return ok;
}

// A failing member lowers the result to 0 but does not stop the others, so 0 can still mean that
// part of the objects were erased.
int CSharedOp::EraseImp(const AcDbObjectIdArray& ids)
{
    int ok = 1;
    for (const Share& s : Split(ids))
        if (!s.op->EraseImp(s.ids)) ok = 0;
    return ok;
}

int CSharedOp::UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode)
{
    int ok = 1;
    for (const Share& s : Split(ids))
        if (!s.op->UpDateFromDbImp(s.ids, mode)) ok = 0;
    return ok;
}

// The members write to the same output array, one after another, so each has to add to it and not
// replace what earlier members put there.
int CSharedOp::ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
    int ok = 1;
    for (const Share& s : Split(ids))
        if (!s.op->ValideOperateImp(s.ids, valid)) ok = 0;
    return ok;
}

int CSharedOp::MoveEntImp(const AcDbObjectIdArray& ids, const AcGeVector3d& offset)
{
    int ok = 1;
    for (const Share& s : Split(ids))
        if (!s.op->MoveEntImp(s.ids, offset)) ok = 0;
    return ok;
}

// Only ids is split; each member with a share sees the whole attached list.
void CSharedOp::UpdateAttachImp(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& attached)
{
    for (const Share& s : Split(ids)) s.op->UpdateAttachImp(s.ids, attached);
}

// --- the kind as a whole ---------------------------------------------------------------------

int CSharedOp::CheckId(const AcDbObjectId& id)
{
    // There is no fallback here, unlike in Owner: an object that no member accepts gives 0,
    // although calls about it are still answered by the first member.
    return std::any_of(m_members.begin(), m_members.end(), [&](CGjOp* op) { return op->CheckId(id) == 1; }) ? 1 : 0;
}

int CSharedOp::CheckComType(int comType)
{
    return std::any_of(m_members.begin(), m_members.end(), [&](CGjOp* op) { return op->CheckComType(comType) == 1; })
               ? 1
               : 0;
}

// One member has to accept both types; a pair known only to two different members gives 0.
int CSharedOp::IsSameRealizeType(int typeA, int typeB)
{
    return std::any_of(m_members.begin(), m_members.end(),
                       [&](CGjOp* op) { return op->IsSameRealizeType(typeA, typeB) == 1; })
               ? 1
               : 0;
}

// A mixed kind answers 0, because a yes would treat plain entities as custom ones; UniqueArrImp
// therefore asks the members one by one.
int CSharedOp::IsCustomEntity()
{
    return std::all_of(m_members.begin(), m_members.end(), [](CGjOp* op) { return op->IsCustomEntity() == 1; }) ? 1
                                                                                                              : 0;
}

// For two members the chain reads <OR, <AND, first filter, AND>, <AND, second filter, AND>, OR>.
// The inner AND is needed because a member's filter may hold several conditions, which the OR
// alone would treat as alternatives.
int CSharedOp::GetFilter(resbuf*& filter)
{
    filter = nullptr;
    resbuf* head = acutBuildList(-4, "<OR", 0);
    resbuf* tail = head;
    // Moves tail to the last node of the added chain, since a member's filter can be longer than
    // one node.
    auto append = [&](resbuf* chain) {
        tail->rbnext = chain;
        while (tail->rbnext) tail = tail->rbnext;
    };
    for (CGjOp* op : m_members) {
        resbuf* own = nullptr;
        if (op->GetFilter(own) != 1 || !own) {
            // Without a filter a member's objects are every object: so are
            // the kind's.
            acutRelRb(own);
            acutRelRb(head);
            return 0;
        }
        append(acutBuildList(-4, "<AND", 0));
        // From here the member's chain is part of head, so releasing head on a later refusal frees
        // it as well.
        append(own);
        append(acutBuildList(-4, "AND>", 0));
    }
    append(acutBuildList(-4, "OR>", 0));
    filter = head;
    return 1;
}

int CSharedOp::CreateGjData(CGjDataBase*& data) { return m_members.front()->CreateGjData(data); }

AcDbEntity* CSharedOp::CreateEntImp(int kind) const { return m_members.front()->CreateEntImp(kind); }

int CSharedOp::NeedZoomForHightLight() { return m_members.front()->NeedZoomForHightLight(); }

// The first non-zero result is returned unchanged and ends the search. The same props object is
// handed to each attempt.
int CSharedOp::CreateComImp(int comId, CPropVariants& props, AcDbObjectId& created)
{
    for (CGjOp* op : Makers(comId, &props))
        if (int r = op->CreateComImp(comId, props, created)) return r;
    return 0;
}

// The first property set alone chooses the order of the members, and the whole batch goes to one
// member at a time. An empty batch passes null, as there is no front to read.
int CSharedOp::CreateComImpForMulte(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray& created)
{
    for (CGjOp* op : Makers(comId, props.empty() ? nullptr : &props.front()))
        if (int r = op->CreateComImpForMulte(comId, props, created)) return r;
    return 0;
}

// The first member that reports an edge wins, by list order; distances between members' hits are
// not compared.
int CSharedOp::GetClickEdgeImp(const AcGePoint3d& point, AcDbObjectId& id, CGeBorder& border)
{
    for (CGjOp* op : m_members)
        if (int r = op->GetClickEdgeImp(point, id, border)) return r;
    return 0;
}

// Each member is called, with no early exit, because each may have its own objects to bring up to
// date after the copy; one success is enough for 1.
int CSharedOp::AfterCopyFloorImp(const AcDbIdMapping& mapping)
{
    int any = 0;
    for (CGjOp* op : m_members)
        if (op->AfterCopyFloorImp(mapping)) any = 1;
    return any;
}

// Only members that take the component id are asked, and they share the ids array.
int CSharedOp::UpdateInnerImp(AcDbDatabase* db, int comId, AcDbObjectIdArray& ids)
{
    int any = 0;
    for (CGjOp* op : m_members)
        if (op->CheckComId(comId) == 1 && op->UpdateInnerImp(db, comId, ids)) any = 1;
    return any;
}

// The loop goes on after a success, so the remaining members get their turn to clone too.
int CSharedOp::CloneImp(int a, AcDbDatabase* from, int b, AcDbDatabase* to)
{
    int any = 0;
    for (CGjOp* op : m_members)
        if (op->CloneImp(a, from, b, to)) any = 1;
    return any;
}
