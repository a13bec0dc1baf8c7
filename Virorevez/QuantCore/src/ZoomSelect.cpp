#include "QuantCore/ZoomSelect.h"
#include "RegisteredClass.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "AreaGeom/BoundIntersect.h"
#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnFun.h"
#include "ClassLib/StrUtil.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/QNTran3DEntityService.h"

IMPLEMENT_DYNCREATE(CZoomSelect, CObject)

namespace {
// The widening of every extent in the first search (mm).
constexpr double kFirstMargin = 10.0;
const char* const kZoomCategory = "CZoomSelectManager";

// The plan outline extents of a component through its kind's operation
// object: false when the kind or the outline is missing.
bool ZoomOutlineExtents(int comType, AcDbObjectId id, AcDbExtents& ext)
{
    CGjOp* op = nullptr;
    if (!CRegistOpSingle::GetMeByComType(comType, op) || !op) return false;
    AcDbPolyline poly;
    if (!op->GetBoundary(id, poly)) return false;
    return poly.getGeomExtents(ext) == Acad::eOk;
}

// Whether plan extents lie where a building can (kFarCoordinate). A
// component drawn farther out gets no record: it neither moves the floor's
// centre, which every bag is moved by, nor becomes anyone's neighbour, nor
// is it calculated; its loader has refused it by name.
bool SoundExtents(const AcDbExtents& ext) { return IsSoundPoint(ext.minPoint()) && IsSoundPoint(ext.maxPoint()); }

bool ZoomIdOf(std::int64_t raw, AcDbObjectId& id)
{
    id.setFromOldId(raw);
    return QnFun::ent::IsObjectValid(id) != 0;
}
}  // namespace

void CZoomSelect::GetZoomInfo(CCalEntity*, double& margin) { margin = kFirstMargin; }

CZoomSelectManager* CZoomSelectManager::m_instance = nullptr;

CZoomSelectManager* CZoomSelectManager::Instance()
{
    if (!m_instance) m_instance = new CZoomSelectManager();
    return m_instance;
}

void CZoomSelectManager::Release()
{
    delete m_instance;
    m_instance = nullptr;
}

CZoomSelectManager::CZoomSelectManager() = default;

CZoomSelectManager::~CZoomSelectManager() { ReleaseGJZoomSelect(); }

void CZoomSelectManager::RegisterZoomSelect(int comType, CRuntimeClass* rc) { m_map[comType] = rc; }

CZoomSelect* CZoomSelectManager::GetZoomSelect(int comType)
{
    return QcNewRegistered<CZoomSelect>(m_map, comType);
}

const CZoomSelectManager::CZoomSelectInfo* CZoomSelectManager::GetZoomSelectInfo(AcDbObjectId objId) const
{
    auto it = m_InfoMap.find(objId);
    return it == m_InfoMap.end() ? nullptr : it->second;
}

int CZoomSelectManager::GetFloorExtents(AcGePoint3d& lo, AcGePoint3d& hi) const
{
    if (!m_hasFloor) return 0;
    lo = m_floorLo;
    hi = m_floorHi;
    return 1;
}

int CZoomSelectManager::InitGJZoomSelect(const std::vector<SComIndi>& components)
{
    CTiming timing("CZoomSelectManager::InitGJZoomSelect", kZoomCategory);
    ReleaseGJZoomSelect();
    m_pBound = new CBoundIntersect();

    int floorId = -1000;
    for (const SComIndi& com : components) {
        CGjOp* op = nullptr;
        if (!CRegistOpSingle::GetMeByComType(com.m_nComType, op) || !op) continue;
        if (floorId == -1000) floorId = CSLComponentManager::Instance()->GetFloorId(com.m_nComID);
        AcDbObjectId id = com.m_ObjId;
        AcDbExtents ext;
        {
            AcDbPolyline poly;
            if (!op->GetBoundary(id, poly)) continue;
            if (poly.getGeomExtents(ext) != Acad::eOk || !SoundExtents(ext)) continue;
        }
        CQNTran3DEntityService::Instance()->AddExtents(floorId, &ext);
        const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
        if (!m_hasFloor) {
            m_floorLo = lo;
            m_floorHi = hi;
            m_hasFloor = true;
        } else {
            m_floorLo.set(std::min(m_floorLo.x, lo.x), std::min(m_floorLo.y, lo.y), std::min(m_floorLo.z, lo.z));
            m_floorHi.set(std::max(m_floorHi.x, hi.x), std::max(m_floorHi.y, hi.y), std::max(m_floorHi.z, hi.z));
        }
        if (m_InfoMap.count(com.m_ObjId)) continue;  // the first record of an object wins
        auto* info = new CZoomSelectInfo();
        info->m_nComID = com.m_nComID;
        info->m_nComType = com.m_nComType;
        info->m_ObjId = com.m_ObjId;
        info->m_ptMin = ext.minPoint();
        info->m_ptMax = ext.maxPoint();
        m_InfoMap[com.m_ObjId] = info;
        m_pBound->AddRegion(com.m_ObjId.asOldId(), info->m_ptMin.x - kFirstMargin, info->m_ptMin.y - kFirstMargin,
                            info->m_ptMax.x + kFirstMargin, info->m_ptMax.y + kFirstMargin);
    }

    std::vector<CZoomSelectInfo*> special;
    // The current document's drawing; without a document (a batch run) the
    // working drawing.
    AcApDocument* doc = curDoc();
    GetSpecZoomInfoArr(doc ? doc->database() : acdbHostApplicationServices()->workingDatabase(), special);
    for (CZoomSelectInfo* info : special) {
        m_pBound->AddRegion(info->m_ObjId.asOldId(), info->m_ptMin.x - kFirstMargin, info->m_ptMin.y - kFirstMargin,
                            info->m_ptMax.x + kFirstMargin, info->m_ptMax.y + kFirstMargin);
        delete info;
    }

    std::vector<_boundInItem> items;
    m_pBound->GetInBound(items);
    for (const _boundInItem& item : items) {
        AcDbObjectId id;
        if (!ZoomIdOf(item.id, id)) continue;
        auto it = m_InfoMap.find(id);
        if (it == m_InfoMap.end()) continue;
        for (std::int64_t raw : item.ids) it->second->m_RelIdArr.push_back(AcDbObjectId().setFromOldId(raw));
    }
    return 1;
}

void CZoomSelectManager::GetSpecZoomInfoArr(AcDbDatabase* db, std::vector<CZoomSelectInfo*>& out)
{
    if (!db) return;
    const int specTypes[] = {301, 315, 316};
    std::string layers[3];
    CAccessProject_LayerInfoTable table;
    for (int i = 0; i < 3; ++i) {
        std::string list;
        table.GetLayerInfo(specTypes[i], layers[i], list, -1000);
    }

    AcDbBlockTable* blockTable = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(blockTable, AcDb::kForWrite);
    if (es != Acad::eOk) {
        SL_UIFunction::sendErrorMsg(fmt::format("{} {}", "Error getting BlockTable of DWG", static_cast<int>(es)), 1000);
        return;
    }
    AcDbBlockTableRecord* modelSpace = nullptr;
    es = blockTable->getAt("*Model_Space", modelSpace, AcDb::kForWrite);
    blockTable->close();
    if (es != Acad::eOk) {
        SL_UIFunction::sendErrorMsg("Error getting model space of DWG", 1000);
        return;
    }
    AcDbBlockTableRecordIterator* iter = nullptr;
    if (modelSpace->newIterator(iter, true, true) != Acad::eOk || !iter) {
        SL_UIFunction::sendErrorMsg("Error iterating model space of DWG", 1000);
        modelSpace->close();
        return;
    }
    for (; !iter->done(); iter->step(true, true)) {
        AcDbObjectId id;
        if (iter->getEntityId(id) != Acad::eOk || !id.isValid() || id.isErased()) continue;
        TQnAcDbOpenAcTion<AcDbEntity> open;
        AcDbEntity* ent = nullptr;
        if (open.Open(ent, id, AcDb::kForRead, false, __FILE__, __LINE__) != Acad::eOk || !ent) continue;
        const std::string layer = ent->layer();
        if (layer.empty()) continue;
        for (int i = 0; i < 3; ++i) {
            if (layers[i].empty() || !qnstr::EqualNoCase(layer, layers[i])) continue;
            auto* info = new CZoomSelectInfo();
            info->m_nComType = specTypes[i];
            info->m_ObjId = id;
            out.push_back(info);
        }
    }
    delete iter;
    modelSpace->close();

    for (auto it = out.begin(); it != out.end();) {
        AcDbExtents ext;
        if (!ZoomOutlineExtents((*it)->m_nComType, (*it)->m_ObjId, ext) || !SoundExtents(ext)) {
            delete *it;
            it = out.erase(it);
            continue;
        }
        (*it)->m_ptMin = ext.minPoint();
        (*it)->m_ptMax = ext.maxPoint();
        ++it;
    }
}

int CZoomSelectManager::GetGJZoomSelect_Normal(AcDbObjectId objId, std::vector<AcDbObjectId>& ids)
{
    auto it = m_InfoMap.find(objId);
    if (it == m_InfoMap.end()) return 0;
    ids = it->second->m_RelIdArr;
    return 1;
}

int CZoomSelectManager::ReSetZoomSelect(CCalEntity* entity)
{
    CTiming timing("CZoomSelectManager::ReSetZoomSelect", kZoomCategory);
    if (!entity) return 0;
    auto it = m_InfoMap.find(entity->GetAcdbID());
    if (it == m_InfoMap.end()) return 0;
    std::unique_ptr<CZoomSelect> zoom(GetZoomSelect(entity->GetComType()));
    double margin = 0.0;
    zoom->GetZoomInfo(entity, margin);
    CZoomSelectInfo* info = it->second;
    info->m_ptMin.x -= margin;
    info->m_ptMin.y -= margin;
    info->m_ptMax.x += margin;
    info->m_ptMax.y += margin;
    return 1;
}

void CZoomSelectManager::ReSetGJRelation()
{
    CTiming timing("CZoomSelectManager::ReSetGJRelation", kZoomCategory);
    if (!m_pBound) m_pBound = new CBoundIntersect();
    m_pBound->Clear();
    for (const auto& [id, info] : m_InfoMap)
        m_pBound->AddRegion(id.asOldId(), info->m_ptMin.x, info->m_ptMin.y, info->m_ptMax.x, info->m_ptMax.y);
    std::vector<_boundInItem> items;
    m_pBound->GetInBound(items);

    CTiming sortTiming("CZoomSelectManager::ReSetGJRelation::Sort", kZoomCategory);
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (const _boundInItem& item : items) {
        AcDbObjectId id;
        if (!ZoomIdOf(item.id, id)) continue;
        auto own = m_InfoMap.find(id);
        if (own == m_InfoMap.end()) continue;
        CCalEntity* entity = store->FindEntity(own->second->m_nComType, id);
        if (!entity) continue;
        std::vector<SComIndi> neighbours;
        for (std::int64_t raw : item.ids) {
            AcDbObjectId rel;
            if (!ZoomIdOf(raw, rel)) continue;
            auto found = m_InfoMap.find(rel);
            if (found == m_InfoMap.end()) continue;
            neighbours.push_back({found->second->m_nComID, found->second->m_nComType, found->second->m_ObjId});
        }
        const SComIndi self{own->second->m_nComID, own->second->m_nComType, own->second->m_ObjId};
        entity->SetGJRelation(&self, neighbours);
    }
}

int CZoomSelectManager::GetXAxisEntites(std::vector<CCalEntity*>& out)
{
    if (!m_pBound) return 0;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (const _intersectIndexItem& item : m_pBound->GetIntersectIndex()) {
        if (item.kind != 1 || !item.region) continue;
        AcDbObjectId id;
        if (!ZoomIdOf(item.region->id, id)) continue;
        auto it = m_InfoMap.find(id);
        if (it == m_InfoMap.end()) continue;
        if (CCalEntity* entity = store->FindEntity(it->second->m_nComType, id)) out.push_back(entity);
    }
    return 1;
}

void CZoomSelectManager::ReleaseGJZoomSelect()
{
    delete m_pBound;
    m_pBound = nullptr;
    for (auto& [id, info] : m_InfoMap) {
        info->m_RelIdArr.clear();
        delete info;
    }
    m_InfoMap.clear();
    m_hasFloor = false;
}
