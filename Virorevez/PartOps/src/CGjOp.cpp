/*
 * Gives the operations common to all component kinds: create, retype, erase, move, highlight,
 * select, copy format and refresh. The public methods mostly check or filter their ids and then
 * call a matching Imp method, whose default here is often a plain 0 or 1. Data objects come from
 * CreateGjData, get filled from the drawing object and are written back after a change. A change
 * of component is followed by UpDateFromDb, which renews the name texts before the kind's own
 * update.
 */
#include "PartOps/CGjOp.h"

#include <algorithm>
#include <memory>

#include <fmt/printf.h>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeBorder.h"
#include "CadGlue/PointConv.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcadStatus.h"
#include "PartOps/CGjDataBase.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/PartOpsConst.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "ProjectDb/CSLComponentManager.h"

IMPLEMENT_DYNAMIC(CGjOp, CObject)

namespace {
constexpr const char* kGjUnit = ".\\Gj";
constexpr int kSlabOpeningOpType = 25;
constexpr int kSlabOpeningComType = 1002;

int IsValid(const AcDbObjectId& id) { return QnFun::ent::IsObjectValid(id); }
}  // namespace

// --- virtual defaults ---------------------------------------------------------

int CGjOp::CheckMainId(const AcDbObjectId&) { return 1; }

// Appends to the list without clearing it, so results for several ids can be gathered in one
// array.
int CGjOp::GetSubId(const AcDbObjectId& id, int, AcDbObjectIdArray& out)
{
    out.push_back(id);
    return 1;
}

int CGjOp::IsCustomEntity() { return 1; }

int CGjOp::GetBoundary(const AcDbObjectId&, AcGePoint3dArray&, AcGeDoubleArray&) { return 0; }

// The null pointer together with 0 marks a kind without a data class. CopyFormatImp takes that as
// nothing to copy, while GetData fails on it.
int CGjOp::CreateGjData(CGjDataBase*& data)
{
    data = nullptr;
    return 0;
}

// Drags one end of a polyline: moves its first or last vertex and sets the bulge of the segment
// there. Each path that opened the polyline closes it again, since an object left open for write
// blocks later opens.
int CGjOp::UpdateByGjFlex(const AcDbObjectId& id, const AcGePoint2d& point, double bulge, int atStart)
{
    if (!IsValid(id)) return 0;
    AcDbPolyline* pl = nullptr;
    if (acdbOpenObject(pl, id, AcDb::kForWrite) != Acad::eOk || !pl) return 0;
    const int n = static_cast<int>(pl->numVerts());
    // Without two vertices there is no end segment to drag.
    if (n < 2) {
        pl->close();
        return 0;
    }
    if (atStart) {
        pl->setPointAt(0, point);
        pl->setBulgeAt(0, bulge);
    } else {
        pl->setPointAt(n - 1, point);
        // A bulge is stored at the vertex where its segment starts, so the last segment's bulge
        // sits one before the last vertex. With 4 vertices the point goes to index 3 and the bulge
        // to index 2.
        pl->setBulgeAt(n - 2, bulge);
    }
    pl->close();
    return 1;
}

int CGjOp::SetUseDefaultBG(const AcDbObjectId&) { return 0; }

double CGjOp::GetDefaultHeight(const AcDbObjectId& id)
{
    int comId = -1;
    if (!GetComId(id, comId)) return 0.0;
    return SLPubFun::GetHeight(comId);
}

int CGjOp::IsSameBG(const AcDbObjectId&, const AcDbObjectId&) { return 1; }

int CGjOp::UpdateXDataToEnt(const AcDbObjectId& id) { return UpdateXDataToEntImp(id); }

AcDbEntity* CGjOp::CreateEntImp(int) const { return nullptr; }
// The hook GetData goes through. It receives the id so that the data class can depend on the
// object; the default ignores the id.
int CGjOp::CreateGjDataOf(const AcDbObjectId&, CGjDataBase*& data) { return CreateGjData(data); }
int CGjOp::UniqueArrImp(AcDbObjectIdArray&) { return 1; }
int CGjOp::EraseImp(const AcDbObjectIdArray& ids) { return QnFun::ent::Erase(ids); }
int CGjOp::AfterCopyFloorImp(const AcDbIdMapping&) { return 0; }

// Runs the single-id update on each object and drops the results, so one object that fails does
// not stop the others and the answer is 1 in any case.
int CGjOp::UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode)
{
    for (const AcDbObjectId& id : ids) UpDateFromDbImp(id, mode);
    return 1;
}

int CGjOp::UpDateFromDbImp(const AcDbObjectId&, int) { return 0; }
int CGjOp::UpdateInnerImp(AcDbDatabase*, int, AcDbObjectIdArray&) { return 0; }

// Sorts out polylines that have lost their shape. An id that does not open as a polyline is passed
// on as valid; a polyline is kept when at least one of its borders is not null, and erased
// otherwise. The valid list is appended to, not cleared.
int CGjOp::ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
    for (const AcDbObjectId& id : ids) {
        std::vector<CGeBorder> borders;
        bool isPolyline = false;
        {
            AcDbPolyline* pl = nullptr;
            if (acdbOpenObject(pl, id, AcDb::kForRead) == Acad::eOk && pl) {
                isPolyline = true;
                AreaOpr::GetBorderFrom(pl, borders);
                pl->close();
            }
        }
        if (!isPolyline) {
            valid.push_back(id);
            continue;
        }
        // Starts true, so a polyline that yields no borders at all is erased like one with null
        // borders only.
        bool allNull = true;
        for (const CGeBorder& b : borders)
            if (!b.IsNull()) allNull = false;
        if (allNull)
            QnFun::ent::Erase(id, true);
        else
            valid.push_back(id);
    }
    return 1;
}

int CGjOp::GetTipInfoImp(const AcDbObjectId&, std::string&, std::string&, std::string&, std::string&)
{
    return 1;
}

int CGjOp::GetSizeInfoImp(const AcDbObjectId&, std::string&) { return 1; }

int CGjOp::GetGjNameByComId(const AcDbObjectId&, int comId, int, std::string& name)
{
    return SLPubFun::Data::GetGjName(comId, name);
}

// Reads the source's data once and pastes it into each target, refreshing the target right after.
// A kind without a data class answers 1 with nothing done. The first failed paste ends the run
// with 0, and the targets before it keep the new data.
int CGjOp::CopyFormatImp(const AcDbObjectIdArray& targets, const AcDbObjectId& source)
{
    if (!IsValid(source) || targets.empty()) return 0;
    CGjDataBase* raw = nullptr;
    if (CreateGjData(raw) != 1) return 1;
    std::unique_ptr<CGjDataBase> data(raw);
    if (!data) return 1;
    if (!data->CopyDataFrom(source)) return 0;
    for (const AcDbObjectId& target : targets) {
        if (!data->PasteDataTo(target)) {
            partops::PrintLocated("覆盖数据出现失败!", kGjUnit, 910);
            return 0;
        }
        UpDateFromDb(target, eUpdateAll);
    }
    return 1;
}

int CGjOp::GetClickEdgeImp(const AcGePoint3d&, AcDbObjectId&, CGeBorder&) { return 0; }

int CGjOp::MoveEntImp(const AcDbObjectIdArray& ids, const AcGeVector3d& offset)
{
    return QnFun::ent::Move(ids, offset) == RTNORM ? 1 : 0;
}

// Unlike the array overload above, this one tests the id with CheckId first. Both turn RTNORM into
// 1 and any other status into 0.
int CGjOp::MoveEntImp(const AcDbObjectId& id, const AcGeVector3d& offset)
{
    if (!CheckId(id)) return 0;
    return QnFun::ent::Move(id, offset) == RTNORM ? 1 : 0;
}

int CGjOp::MirrorEntImp(const AcDbObjectId& id, AcGeMatrix3d) { return CheckId(id); }
void CGjOp::UpdateAttachImp(const AcDbObjectIdArray&, const AcDbObjectIdArray&) {}
int CGjOp::GetAttachObjsImp(const AcDbObjectId&, AcDbObjectIdArray&) { return 1; }
int CGjOp::GetVariantImp(const AcDbObjectId&, std::string, CPropVariants&) { return 0; }
int CGjOp::CloneImp(int, AcDbDatabase*, int, AcDbDatabase*) { return 0; }
int CGjOp::HighLightImp(const AcDbObjectId& id) { return QnFun::ent::HighLight(id); }
int CGjOp::UnHighLightImp(const AcDbObjectId& id) { return QnFun::ent::UnHighLight(id); }
int CGjOp::IsSameRealizeType(int typeA, int typeB) { return typeA == typeB ? 1 : 0; }
int CGjOp::UpdateXDataToEntImp(const AcDbObjectId&) { return 0; }
int CGjOp::NeedZoomForHightLight() { return 0; }

// Writes the two values that CreateComImp reads back when it retypes an object: its component id
// and its object id. An object without a component id still gets the entry, with -1 in it.
int CGjOp::GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props)
{
    int comId = -1;
    if (!GetComId(id, comId)) comId = -1;
    props.AddValue(GjConst::PARM_COMID, CPropVariant(comId));
    props.AddValue(GjConst::PARM_OBJECTID, CPropVariant(id));
    return 1;
}

// --- creation -------------------------------------------------------------------

namespace {

// "bRefBZ" present with an integer other than 1, and the source component.
int ReadRetypeSource(const CPropVariants& props, int& sourceComId)
{
    // A missing value, a non-integer and the integer 1 all give 0, which makes the retype methods
    // below give up. With "bRefBZ" at 0 the source component is read and the retype goes on.
    CPropVariant* v = nullptr;
    if (!props.GetValue("bRefBZ", v) || !v || v->GetValueType() != CPropVariant::kInteger ||
        v->GetAsInteger() == 1)
        return 0;
    return VF::GetValueFromVariants(props, GjConst::PARM_COMID, sourceComId);
}

}  // namespace

// Builds no new object: it gives the object named in the props another component id. This needs
// both components to be known and their types to pass IsSameRealizeType, by default equal types.
// The third parameter stays unwritten, and the answer 1 rather than 2 tells CreateCom that there
// is no new id to collect.
int CGjOp::CreateComImp(int comId, CPropVariants& props, AcDbObjectId&)
{
    int sourceComId = -1;
    if (!ReadRetypeSource(props, sourceComId)) return 0;
    int newType = -1, sourceType = -1;
    if (!SLPubFun::TransComIdToComType(comId, newType) ||
        !SLPubFun::TransComIdToComType(sourceComId, sourceType)) {
        partops::PrintLocated("数据库出错!", kGjUnit, 611);
        return 0;
    }
    if (IsSameRealizeType(newType, sourceType) != 1) return 0;
    AcDbObjectId object;
    if (!VF::GetValueFromVariants(props, GjConst::PARM_OBJECTID, object)) return 0;
    CGjDataBase* raw = nullptr;
    if (!GetData(object, raw)) return 0;
    if (!raw) return 1;
    std::unique_ptr<CGjDataBase> data(raw);
    data->SetComId(comId);
    data->SetDataTo(object);
    // The data object is released before the refresh, so what UpDateFromDb reads comes from the
    // drawing object and not from this copy. When the component stays the same, the refresh is
    // skipped.
    data.reset();
    if (comId != sourceComId) UpDateFromDb(object, eUpdateAll);
    return 1;
}

// Retypes many objects in one go. The switch and the source component are read from the first set
// alone, so the sets are expected to share one source component. A 0 sends CreateCom on to its
// set-by-set path.
int CGjOp::CreateComImpForMulte(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray&)
{
    if (props.empty()) return 0;
    int sourceComId = -1;
    if (!ReadRetypeSource(props.front(), sourceComId)) return 0;
    int newType = -1, sourceType = -1;
    if (!SLPubFun::TransComIdToComType(comId, newType) ||
        !SLPubFun::TransComIdToComType(sourceComId, sourceType)) {
        partops::PrintLocated("数据库出错!", kGjUnit, 715);
        return 0;
    }
    if (IsSameRealizeType(newType, sourceType) != 1) return 0;
    AcDbObjectIdArray collected;
    for (const CPropVariants& set : props) {
        AcDbObjectId object;
        // Each set must name its object. A set without one stops the loop, and objects handled
        // earlier keep their new component id without the refresh at the end.
        if (!VF::GetValueFromVariants(set, GjConst::PARM_OBJECTID, object)) {
            partops::PrintLocated("\n 取得来源id失败!中止转化!", kGjUnit, 735);
            return 0;
        }
        collected.push_back(object);
        CGjDataBase* raw = nullptr;
        if (!GetData(object, raw)) return 0;
        if (!raw) continue;
        std::unique_ptr<CGjDataBase> data(raw);
        data->SetComId(comId);
        data->SetDataTo(object);
    }
    if (collected.empty()) return 0;
    // Refreshes the whole batch after all ids are written, through the array overload, which also
    // marks the objects as changed for 3D.
    if (comId != sourceComId) UpDateFromDb(collected, eUpdateAll);
    return 1;
}

// --- public operations ------------------------------------------------------------

int CGjOp::UniqueArr(AcDbObjectIdArray& ids)
{
    return partops::Guard("\n 12/11/2007 10:19", [&] {
        if (ids.empty()) return 0;
        QnFun::oth::UniqueArr(ids);
        AcDbObjectIdArray kept;
        for (const AcDbObjectId& id : ids)
            if (CheckId(id) == 1) kept.push_back(id);
        ids.swap(kept);
        // Kinds that are not custom entities get a further pass over the kept ids, and its result
        // becomes the answer.
        if (IsCustomEntity() != 1) return UniqueArrImp(ids);
        return 1;
    });
}

int CGjOp::Fiter(AcDbObjectIdArray& ids)
{
    UniqueArr(ids);
    return ids.empty() ? 0 : 1;
}

// Keeps the objects of this kind whose component id equals comId. It filters a copy, so the
// caller's list stays as it is. An empty input returns before out is cleared and leaves its old
// content.
int CGjOp::FiterSameComId(const AcDbObjectIdArray& ids, int comId, AcDbObjectIdArray& out)
{
    return partops::Guard("\n 12/11/2007 14:30", [&] {
        if (ids.empty()) return 0;
        out.clear();
        AcDbObjectIdArray copy = ids;
        UniqueArr(copy);
        for (const AcDbObjectId& id : copy) {
            int c = -1;
            if (GetComId(id, c) == 1 && c == comId) out.push_back(id);
        }
        return out.empty() ? 0 : 1;
    });
}

int CGjOp::GetComType(const AcDbObjectId& id, int& type)
{
    return partops::Guard("\n FILE:Gj 29/1/2008 11:00", [&] {
        if (!IsValid(id)) return 0;
        int comId = -1;
        // A component id the project does not know gives no type.
        if (GetComId(id, comId) == 1) return CSLComponentManager::Instance()->GetComType(comId, type) == 1 ? 1 : 0;
        // A slab opening without a component id still tells its kind.
        CRegistOpSingle::EOpSingle_T opType = CRegistOpSingle::eOpError;
        if (CRegistOpSingle::GetOpType(this, opType) && opType == kSlabOpeningOpType)
            type = kSlabOpeningComType;
        return 0;
    });
}

// Decides whether this operation handles a component, by its type. Both CreateCom overloads ask
// this first, and an id without a type is refused.
int CGjOp::CheckComId(int comId)
{
    int type = -1;
    if (!SLPubFun::TransComIdToComType(comId, type)) return 0;
    return CheckComType(type);
}

// Filters a copy first, so EraseImp sees each id once and no object of another kind, whatever the
// caller passed in.
int CGjOp::Erase(const AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray copy = ids;
    if (UniqueArr(copy) != 1) return 0;
    return EraseImp(copy);
}

int CGjOp::CreateCom(int comId, CPropVariants& props, AcDbObjectId& created)
{
    if (!CheckComId(comId)) return 0;
    return CreateComImp(comId, props, created);
}

// Tries the kind's batch method first and takes any answer other than 0 as final. After a 0 the
// sets are created one at a time, and the first failure ends the loop with 0; ids already put in
// created stay there. Otherwise the answer is that of the last set, and 0 for an empty vector.
int CGjOp::CreateCom(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray& created)
{
    if (!CheckComId(comId)) return 0;
    if (int r = CreateComImpForMulte(comId, props, created)) return r;
    int result = 0;
    for (const CPropVariants& set : props) {
        // The single overload takes its props by non-const reference, so it works on a copy and
        // the caller's set cannot change.
        CPropVariants one = set;
        AcDbObjectId id;
        result = CreateCom(comId, one, id);
        if (result == 0) {
            const std::string text = fmt::sprintf("创建构件:<%d>失败出现!", comId);
            partops::PrintLocated(text.c_str(), kGjUnit, 204);
            return 0;
        }
        // Only the answer 2 stands for a newly made object with an id worth keeping. A retyped
        // object answers 1 and is not listed.
        if (result == 2) created.push_back(id);
    }
    return result;
}

int CGjOp::GetVariantFromEnt(const AcDbObjectId& id, CPropVariants& props)
{
    if (!CheckId(id)) return 0;
    return GetVariantFromEntImp(id, props);
}

int CGjOp::UpDateFromDb(const AcDbObjectId& id, int mode)
{
    return partops::Guard("\n FILE:Gj 29/4/2008 15:22", [&] {
        if (!IsValid(id)) return 0;
        // The result is ignored on purpose of the mode: without eUpdateName it is 0, and the
        // kind's own update must still run.
        UpDataForName(id, mode);
        return UpDateFromDbImp(id, mode);
    });
}

// Unlike the single-id overload, this one marks the objects through Set3DModified and hands the
// kind the whole list, so a kind can update the objects together.
int CGjOp::UpDateFromDb(const AcDbObjectIdArray& ids, int mode)
{
    SLPubFun::Set3DModified(ids, 1);
    // Without eUpdateName in the mode, UpDataForName answers 0 for the first id, and the loop ends
    // there instead of asking for each object.
    for (const AcDbObjectId& id : ids)
        if (UpDataForName(id, mode) == 0) break;
    return UpDateFromDbImp(ids, mode);
}

int CGjOp::UpdateInner(AcDbDatabase* db, int comId, AcDbObjectIdArray& ids)
{
    return UpdateInnerImp(db, comId, ids);
}

int CGjOp::ValideOperate(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
    return ValideOperateImp(ids, valid);
}

int CGjOp::GetSizeInfo(const AcDbObjectId& id, std::string& size) { return GetSizeInfoImp(id, size); }

int CGjOp::CopyFormat(const AcDbObjectIdArray& targets, const AcDbObjectId& source)
{
    return CopyFormatImp(targets, source);
}

int CGjOp::GetClickEdge(const AcGePoint3d& point, AcDbObjectId& id, CGeBorder& border)
{
    return GetClickEdgeImp(point, id, border);
}

int CGjOp::MoveEnt(AcDbObjectId& id, AcGeVector3d& offset) { return MoveEntImp(id, offset); }
int CGjOp::MoveEnt(const AcDbObjectIdArray& ids, const AcGeVector3d& offset) { return MoveEntImp(ids, offset); }
int CGjOp::MirrorEnt(const AcDbObjectId& id, const AcGeMatrix3d& matrix) { return MirrorEntImp(id, matrix); }

void CGjOp::UpdateAttach(const AcDbObjectId& id, const AcDbObjectIdArray& attached)
{
    UpdateAttachImp(AcDbObjectIdArray{id}, attached);
}

void CGjOp::UpdateAttach(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& attached)
{
    UpdateAttachImp(ids, attached);
}

int CGjOp::GetAttachObjs(const AcDbObjectId& id, AcDbObjectIdArray& out) { return GetAttachObjsImp(id, out); }

int CGjOp::GetVariant(const AcDbObjectId& id, const std::string& name, CPropVariants& props)
{
    return GetVariantImp(id, name, props);
}

int CGjOp::AfterCopyFloor(const AcDbIdMapping& mapping) { return AfterCopyFloorImp(mapping); }

int CGjOp::Clone(int a, AcDbDatabase* from, int b, AcDbDatabase* to) { return CloneImp(a, from, b, to); }

int CGjOp::HighLight(const AcDbObjectId& id) { return HighLightImp(id); }
int CGjOp::UnHighLight(const AcDbObjectId& id) { return UnHighLightImp(id); }

namespace {
// Runs one on each object that survives UniqueArr, working on a copy of the list. The first 0
// stops the loop and objects already done stay as they are. An empty input gives 0, but a list
// that the filter empties gives 1.
template <class F>
int EachFiltered(CGjOp& op, const AcDbObjectIdArray& ids, F&& one)
{
    if (ids.empty()) return 0;
    AcDbObjectIdArray copy = ids;
    op.UniqueArr(copy);
    for (const AcDbObjectId& id : copy)
        if (!one(id)) return 0;
    return 1;
}
}  // namespace

int CGjOp::HighLight(const AcDbObjectIdArray& ids)
{
    return partops::Guard("\n 12/11/2007 9:02", [&] {
        return EachFiltered(*this, ids, [&](const AcDbObjectId& id) { return HighLight(id); });
    });
}

int CGjOp::UnHighLight(const AcDbObjectIdArray& ids)
{
    return partops::Guard("\n 12/11/2007 9:47", [&] {
        return EachFiltered(*this, ids, [&](const AcDbObjectId& id) { return UnHighLight(id); });
    });
}

// Goes through the virtual array overload, so a kind that supplies points and bulges gets the
// polyline form as well. The polyline is left alone when there is no boundary.
int CGjOp::GetBoundary(const AcDbObjectId& id, AcDbPolyline& pl)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetBoundary(id, points, bulges)) return 0;
    AcGePoint2dArray plane;
    qncommon::Change3DptsTo2D(points, plane);
    QnPoly::AssignPoly(plane, bulges, pl);
    return 1;
}

// Selects the drawing objects by this object's outline. With window at 1 the points alone form a
// window polygon, so arcs count as straight edges; any other value makes a crossing selection that
// takes the bulges too. Finding nothing gives 0, like a failure.
int CGjOp::SelEntInMyBoundary(const AcDbObjectId& id, AcDbObjectIdArray& out, int window)
{
    return partops::Guard("\n FILE:Gj 6/3/2008 15:37", [&] {
        out.clear();
        if (!CheckId(id)) return 0;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        if (GetBoundary(id, points, bulges) != 1) return 0;
        QnFun::cad::ArxDbgSelSet set;
        if (window == 1)
            set.windowPolygonSelect(points);
        else
            set.crossingPolygonSelect(points, bulges);
        set.asArray(out);
        return out.empty() ? 0 : 1;
    });
}

// Uses the crossing selection, so an object that merely cuts the outline counts as being in it.
int CGjOp::InMyBoundary(const AcDbObjectId& id, const AcDbObjectId& other)
{
    return partops::Guard("\n FILE:Gj 30/1/2008 16:05", [&] {
        AcDbObjectIdArray list;
        if (SelEntInMyBoundary(id, list, 0) != 1) return 0;
        return std::find(list.begin(), list.end(), other) != list.end() ? 1 : 0;
    });
}

// On a result other than 0 the caller owns the data object and must delete it; the methods here
// put it in a unique_ptr. When reading from the drawing object fails, the object is deleted and
// the pointer set to null, so nothing is left for the caller to free.
int CGjOp::GetData(const AcDbObjectId& id, CGjDataBase*& data)
{
    return partops::Guard("\n FILE:Gj 15/2/2008 10:22", [&] {
        if (CreateGjDataOf(id, data) != 1) return 0;
        if (!data) return 0;
        if (int r = data->GetDataFrom(id)) return r;
        delete data;
        data = nullptr;
        return 0;
    });
}
