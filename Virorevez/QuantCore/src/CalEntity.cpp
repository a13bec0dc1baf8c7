#include "QuantCore/CalEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fmt/format.h>

#include "AreaGeom/GeArea.h"
#include "CadGlue/PropVariant.h"
#include "ClassLib/Exception.h"
#include "ClassLib/StructuredException.h"
#include "CmdCore/AreaOprFast.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "RuleBook/CGJType_ListArray.h"
#include "ToolChest/QnCommon.h"

IMPLEMENT_DYNCREATE(CCalEntity, CObject)

namespace {

// The integer property of the entity's bag; 0 when absent or without a bag.
int EntityIntProp(const CComProp* prop, const char* key, int& value)
{
    if (!prop)
        return 0;
    CPropVariant* v = nullptr;
    if (!const_cast<CComProp*>(prop)->GetPropW(key, v) || !v)
        return 0;
    value = v->GetAsInteger();
    return 1;
}

std::string TypeName(int comType)
{
    std::string name;
    CGJType_ListArray::Instance()->GetComTypeName(comType, name);
    return name;
}

}  // namespace

CCalEntity::CCalEntity() = default;

CCalEntity::~CCalEntity()
{
    delete m_pBoundPoly;
    delete m_pProp;
    delete m_pModelView;
    for (CCalItem* item : m_items)
        delete item;
    m_items.clear();
    m_children.clear();
    m_relations.clear();
    m_floorHeights.clear();
    m_overlapCache.clear();
}

void CCalEntity::SetFloorLDMBG(double elevation)
{
    // Beyond the int range the cast would be undefined: such values stop at its ends.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    m_nFloorLDMBG = std::isfinite(elevation) ? static_cast<int>(std::clamp(std::trunc(elevation), lo, hi)) : 0;
}

void CCalEntity::SetMFloorLDMBG(const std::vector<double>& heights)
{
    m_floorHeights.insert(m_floorHeights.end(), heights.begin(), heights.end());
}

void CCalEntity::SetComProp(CComProp* prop, int)
{
    if (prop != m_pProp)
        delete m_pProp;
    m_pProp = prop;
}

void CCalEntity::SetModelView(CModelView* view)
{
    if (view != m_pModelView)
        delete m_pModelView;
    m_pModelView = view;
}

void CCalEntity::AddCalItem(CCalItem* item, int)
{
    if (item) item->SetOwnerEntity(this);
    m_items.push_back(item);
}

CCalItem* CCalEntity::GetCalItem(int itemId) const
{
    for (CCalItem* item : m_items)
        if (item && item->GetCalItemID() == itemId)
            return item;
    return nullptr;
}

int CCalEntity::PreCalInit(CCalEntity*, CCalItem*, int) { return 1; }

void CCalEntity::SetFinishCal(int releaseFlag)
{
    m_nState = 3;
    if (releaseFlag == 0)
        return;
    bool stillNeeded = false;
    for (auto& [id, n] : m_relations) {
        if (!n || n == this)
            continue;
        if (n->m_nState == 1)
            stillNeeded = true;
        bool waiting = false;
        for (auto& [id2, nn] : n->m_relations)
            if (nn && nn->m_nState == 1) {
                waiting = true;
                break;
            }
        if (!waiting)
            n->ClearCalEntityInfo();
    }
    if (!stillNeeded)
        ClearCalEntityInfo();
}

int CCalEntity::IsUnionEntity() const { return (m_ObjId.isNull() || !m_children.empty()) ? 1 : 0; }

int CCalEntity::IsBrother(const CCalEntity* other) const
{
    return other && m_pParent && other->m_pParent && m_pParent == other->m_pParent ? 1 : 0;
}

int CCalEntity::CheckEntityObjId(const AcDbObjectId& id) const
{
    if (id == m_ObjId)
        return 1;
    if (IsUnionEntity())
        for (const CCalEntity* c : m_children)
            if (c && c->m_ObjId == id)
                return 1;
    return 0;
}

void CCalEntity::GetEntityObjecId_ChildArr(AcDbObjectIdArray& ids) const
{
    ids.clear();
    for (const CCalEntity* c : m_children)
        if (c && SL_UIFunction::CheckObjectId(c->m_ObjId))
            ids.push_back(c->m_ObjId);
    if (!IsUnionEntity())
        ids.push_back(m_ObjId);
}

std::string CCalEntity::GetEntityObjecId_ChildHandle() const
{
    AcDbObjectIdArray ids;
    GetEntityObjecId_ChildArr(ids);
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string h;
        if (!SL_UIFunction::ObjectID2sHandle(ids[i], h))
            continue;
        out += h;
        if (i + 1 != ids.size())
            out += "|";
    }
    return out;
}

AcDbPolyline* CCalEntity::GetBoundPoly()
{
    if (m_pBoundPoly)
        return m_pBoundPoly;
    CGjOp* op = nullptr;
    const int found = CRegistOpSingle::GetMeByComType(m_nComType, op);
    m_pBoundPoly = new AcDbPolyline;
    if (found && op)
        op->GetBoundary(m_ObjId, *m_pBoundPoly);
    AcGeVector3d move;
    if (CQNTran3DEntityService::Instance()->GetFloorMoveVer(m_nFloorID, move) == 1)
        m_pBoundPoly->transformBy(AcGeMatrix3d::translation(move));
    return m_pBoundPoly;
}

int CCalEntity::IsBigThan(CCalEntity* other, double area)
{
    CTiming timing("CCalEntity::IsBigThan", 1, "全局统计");
    if (!other)
        return 0;
    const AcDbObjectId otherId = other->GetAcdbID();
    for (const OverlapAnswer& cached : m_overlapCache)
        if (cached.other == otherId && cached.area == area)
            return cached.answer;
    AcDbPolyline* mine = GetBoundPoly();
    AcDbPolyline* theirs = other->GetBoundPoly();
    if (!mine || !theirs || mine->numVerts() == 0 || theirs->numVerts() == 0)
        return 0;
    std::vector<CGeArea> pieces;
    CAreaOprFast opr;
    if (!opr.IntersectArea(mine, theirs, pieces))
        return 0;
    double sum = 0.0;
    for (const CGeArea& piece : pieces)
        sum += piece.GetArea();
    const int answer = qncommon::CompareDbl(sum, area) == 1 ? 1 : 0;
    m_overlapCache.push_back({otherId, area, answer});
    return answer;
}

int CCalEntity::CheckIsCrossFloorGJ() const
{
    if (m_nComType / 100 * 100 == 100)
        return 0;
    int host = 1;
    if (!EntityIntProp(m_pProp, "ISHOST", host))
        return 0;
    return host == 0 ? 1 : 0;
}

int CCalEntity::GetSpecGJMode() const
{
    int mode = 0;
    EntityIntProp(m_pProp, "needCalLiangBan", mode);
    return mode;
}

int CCalEntity::GetEntityColor()
{
    if (m_nColor == -1) {
        m_nColor = 0;
        const int type = CSLComponentManager::Instance()->GetComType(m_nComID);
        CAccessProject_LayerInfoTable().GetShowColor(type, m_nColor, -1000);
    }
    return m_nColor;
}

int CCalEntity::SetGJRelation(const SComIndi*, const std::vector<SComIndi>& neighbours)
{
    CTiming timing("CCalEntity::SetGJRelation", 1, "全局统计");
    {
        CTiming inner("CCalEntity::SetGJRelation::SetRel", 1, "CCalEntity");
        CCalEntitesManager* store = CCalEntitesManager::Instance();
        for (const SComIndi& rec : neighbours)
            if (CCalEntity* e = store->FindEntity(rec.m_nComType, rec.m_ObjId))
                m_relations[rec.m_ObjId] = e;
    }
    m_relations[m_ObjId] = this;
    return 1;
}

int CCalEntity::SetGJRelation(CZoomSelectManager::CZoomSelectInfo*,
                              const std::vector<CZoomSelectManager::CZoomSelectInfo*>& neighbours)
{
    std::vector<SComIndi> recs;
    recs.reserve(neighbours.size());
    for (const auto* info : neighbours)
        if (info)
            recs.push_back(SComIndi{info->m_nComID, info->m_nComType, info->m_ObjId});
    return SetGJRelation(static_cast<const SComIndi*>(nullptr), recs);
}

int CCalEntity::ClearCalEntityInfo()
{
    if (m_pModelView)
        m_pModelView->ReleaseSolids();
    m_relations.clear();
    m_floorHeights.clear();
    return 1;
}

void CCalEntity::ClearCalItemResult(CCalItem* item)
{
    if (!item)
        return;
    for (CCalEntity* c : m_children) {
        if (!c)
            continue;
        for (CCalItem* ci : c->m_items)
            if (ci && ci->GetItemRuleID() == item->GetItemRuleID()) {
                ci->ClearCalItemResult();
                break;
            }
    }
    item->ClearCalItemResult();
}

void CCalEntity::ReleaseSolid_Result()
{
    if (m_nState == 2 || m_nState == 3)
        m_nState = 1;
    if (m_pModelView)
        m_pModelView->ReleaseSolids();
    for (CCalItem* item : m_items) {
        if (!item)
            continue;
        item->ReleaseSolid();
        item->ClearCalItemResult();
    }
    for (CCalEntity* c : m_children)
        if (c)
            c->ReleaseSolid_Result();
}

void CCalEntity::ReleaseItemSolid()
{
    if (m_pModelView)
        m_pModelView->ClearModelViewTrash();
    for (CCalItem* item : m_items)
        if (item)
            item->ReleaseSolid();
    for (CCalEntity* c : m_children)
        if (c)
            c->ReleaseItemSolid();
}

int CCalEntity::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    for (CCalEntity* c : m_children)
        if (c)
            c->GetNeedShowIDArr(out);
    for (CCalItem* item : m_items)
        if (item)
            item->GetNeedShowIDArr(this, out);
    if (m_pModelView)
        m_pModelView->GetNeedShowIDArr(out);
    return 1;
}

int CCalEntity::SetMultiFloorMode(int mode)
{
    if (mode == 0)
        return 0;
    if (m_nFloorLDMBG == 0) {
        int elevation = 0;
        if (!CComsService::Instance()->GetFloorLDMBG(m_nComID, elevation))
            return 0;
        m_nFloorLDMBG = elevation;
    }
    if (m_pModelView)
        m_pModelView->CloneModelView(m_floorHeights);
    for (CCalEntity* c : m_children)
        if (c)
            c->SetMultiFloorMode(mode);
    return 1;
}

std::string CCalEntity::TraceEntityInfo() const
{
    const std::string name = CSLComponentManager::Instance()->GetComName(m_nComID);
    std::string typeName;
    std::string handles;
    if (CGJType_ListArray::Instance()->GetComTypeName(m_nComType, typeName)) {
        try {
            if (IsUnionEntity()) {
                for (const CCalEntity* c : m_children) {
                    std::string h;
                    if (c && SL_UIFunction::ObjectID2sHandle(c->m_ObjId, h))
                        handles += h + "|";
                }
            } else {
                SL_UIFunction::ObjectID2sHandle(m_ObjId, handles);
            }
        } catch (const CStructuredException&) {
            throw;
        } catch (const CException&) {
        }
    }
    return fmt::format("CalEntity地址:<<0x{:x}>>, 构件ID:<<{}>>, 构件名称:<<{}>>, 构件类型:<<{}>>,构件句柄:<<{}>>\r\n",
                       reinterpret_cast<std::uintptr_t>(this), m_nComID, name, typeName, handles);
}

void CCalEntity::TraceRelEntityInfo() const
{
    acutPrintf("\n 相关构件");
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (const auto& [id, e] : m_relations) {
        if (!e)
            continue;
        std::string handle;
        SL_UIFunction::ObjectID2sHandle(e->m_ObjId, handle);
        const bool stored = store->FindEntity(e->m_nComType, e->m_ObjId) != nullptr;
        acutPrintf("\n 构件ID:<<%d>>, 构件类型:<<%s>>,构件句柄:<<%s>>,是否有CCalEntity<<%s>>", e->m_nComID,
                   TypeName(e->m_nComType).c_str(), handle.c_str(), stored ? "有" : "没有");
    }
}
