#include "QuantCore/QNTran3DEntityService.h"

#include <cmath>
#include <memory>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix2d.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"

namespace {
// A move vector this short (mm) is not applied.
constexpr double kMinMove = 100.0;
}  // namespace

CQNTran3DEntityService* CQNTran3DEntityService::m_pInstance = nullptr;

CQNTran3DEntityService* CQNTran3DEntityService::Instance()
{
    if (!m_pInstance) m_pInstance = new CQNTran3DEntityService();
    return m_pInstance;
}

void CQNTran3DEntityService::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CQNTran3DEntityService::~CQNTran3DEntityService()
{
    for (auto& [floor, info] : m_Map) delete info;
    m_Map.clear();
}

CQNTran3DEntityService::CTransInfo* CQNTran3DEntityService::Find(int floorId) const
{
    auto it = m_Map.find(floorId);
    return it == m_Map.end() ? nullptr : it->second;
}

int CQNTran3DEntityService::AddExtents(int floorId, const AcDbExtents* extents)
{
    if (!extents) return 1;
    if (CTransInfo* info = Find(floorId)) {
        info->m_Extents.addExt(*extents);
    } else {
        auto* fresh = new CTransInfo();
        fresh->m_Extents = *extents;
        m_Map[floorId] = fresh;
    }
    return 1;
}

int CQNTran3DEntityService::SetMax_MinHeight(int, double, double) { return 1; }

int CQNTran3DEntityService::BuildTranInfo(int floorId)
{
    CTransInfo* info = Find(floorId);
    if (!info) return 0;
    const AcGePoint3d lo = info->m_Extents.minPoint();
    const AcGePoint3d hi = info->m_Extents.maxPoint();
    info->m_dX = -(lo.x + hi.x) / 2.0;
    info->m_dY = -(lo.y + hi.y) / 2.0;
    info->m_dZ = -(lo.z + hi.z) / 2.0;
    return 1;
}

int CQNTran3DEntityService::MoveEntityParm2Zero(int floorId)
{
    CTransInfo* info = Find(floorId);
    if (!info) return 0;
    const AcGeVector3d v(info->m_dX, info->m_dY, info->m_dZ);
    if (v.length() <= kMinMove) return 1;
    std::unique_ptr<std::vector<CCalEntity*>> all(CCalEntitesManager::Instance()->GetCalEntitys());
    if (all)
        for (CCalEntity* entity : *all) MoveEntityParm_Entity(entity, v);
    return 1;
}

int CQNTran3DEntityService::MoveSolidEntity2Back(int floorId, const std::vector<AcDbEntity*>& solids)
{
    CTransInfo* info = Find(floorId);
    if (!info) return 0;
    const AcGeVector3d back(-info->m_dX, -info->m_dY, -info->m_dZ);
    if (back.length() <= kMinMove) return 1;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(back);
    for (AcDbEntity* solid : solids)
        if (solid) solid->transformBy(move);
    return 1;
}

int CQNTran3DEntityService::GetFloorMoveVer(int floorId, AcGeVector3d& v)
{
    CTransInfo* info = Find(floorId);
    if (!info) return 0;
    // Outlines read from the drawing must follow the bags: a vector that was
    // not applied to them reads as no move.
    const AcGeVector3d move(info->m_dX, info->m_dY, info->m_dZ);
    v = move.length() <= kMinMove ? AcGeVector3d(0, 0, 0) : move;
    return 1;
}

bool CQNTran3DEntityService::IsMirrorMatrix(const AcGeMatrix3d& m)
{
    AcGeVector3d x(1, 0, 0), y(0, 1, 0);
    x.transformBy(m);
    y.transformBy(m);
    const double angle = x.angleTo(y, AcGeVector3d(0, 0, 1));
    return std::fabs(angle - 4.71238898038469) < 0.001;
}

int CQNTran3DEntityService::MoveEntityParm_Entity(CCalEntity* entity, const AcGeVector3d& v)
{
    if (!entity) return 0;
    CComProp* prop = entity->GetPropW();
    if (!prop) return 0;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(v);
    const AcGeVector2d v2(v.x, v.y);
    const int type = entity->GetComType();
    const bool aboutItself = type == 403 || type == 806 || type == 807;
    prop->GetProps()->ForEach([&](const std::string&, CPropVariant& value) {
        switch (value.GetValueType()) {
        case CPropVariant::kPoint2d:
            value.SetAsPoint2d(value.GetAsPoint2d() + v2);
            break;
        case CPropVariant::kPoint3d:
            value.SetAsPoint3d(value.GetAsPoint3d() + v);
            break;
        case CPropVariant::kPolyline:
            if (AcDbPolyline* poly = value.GetAsPolyline()) poly->transformBy(move);
            break;
        case CPropVariant::kPoint3dArray: {
            AcGePoint3dArray pts = value.GetAsPoint3dArray();
            for (auto& p : pts) p += v;
            value.SetAsPoint3dArray(pts);
            break;
        }
        case CPropVariant::kMatrix3d: {
            AcGeMatrix3d m = value.GetAsMatrix3d();
            if (aboutItself) {
                if (m.translation().length() > 0.0001)
                    value.SetAsMatrix3d(move * m * AcGeMatrix3d::translation(-v));
            } else {
                m.setTranslation(m.translation() + v);
                value.SetAsMatrix3d(m);
            }
            break;
        }
        default:
            break;
        }
    });
    return 1;
}
