// Trimming, placement and neighbour-list operations of the common engine.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

namespace sftrim {

// Cuts the solid by the plane of the bag's vector under `key`, when present.
void SliceByKey(AcDbEntity*& solid, CComProp* prop, const char* key, const AcGePoint3d& through)
{
    CPropVariant* value = nullptr;
    if (!solid || !prop->GetPropW(key, value) || !value) return;
    AcDbEntity* rest = nullptr;
    CEntityFactory::Instance()->getSlice(through, value->GetAsVector3d(), solid, 0, rest);
}

}  // namespace sftrim

void CCalAlg_Common::SliceByTopDownVector(AcDbEntity*& solid, CComProp* prop, const AcGePoint3d& base,
                                          double bottom, double top)
{
    if (!solid || !prop) return;
    sftrim::SliceByKey(solid, prop, "TopVector", AcGePoint3d(base.x, base.y, top));
    sftrim::SliceByKey(solid, prop, "DownVector", AcGePoint3d(base.x, base.y, bottom));
}

AcDbEntity* CCalAlg_Common::ExtrudeDownFromPolygon(const std::vector<AcGePoint3d>& points, double depth)
{
    // A depth of 0 has no direction to sweep along.
    if (points.empty() || !std::isfinite(depth) || depth == 0.0) return nullptr;
    const auto lowest = std::min_element(points.begin(), points.end(),
                                         [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.z < b.z; });
    std::vector<AcGePoint3d> flat(points);
    for (AcGePoint3d& p : flat) p.z = lowest->z;
    const std::vector<double> bulges(flat.size(), 0.0);
    const AcGeVector3d sweep(0, 0, -depth);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* solid = factory->extrude(flat, bulges, flat.front(), sweep.normal(), sweep, 1.0, 0.0);
    if (!solid) return nullptr;

    // The plane of the polygon, its normal turned up.
    AcGeVector3d normal;
    if (points.size() >= 3) normal = (points[1] - points[0]).crossProduct(points[2] - points[0]);
    if (normal.z < 0) normal = -normal;
    AcDbEntity* rest = nullptr;
    if (normal.isZeroLength() || !factory->getSlice(points[0], normal.normal(), solid, 0, rest)) {
        delete solid;
        return nullptr;
    }
    return solid;
}

void CCalAlg_Common::MirrorEntity(const AcGePoint3d& point, const AcGeVector3d& normal, int flag,
                                  AcDbEntity** entity)
{
    if (flag == 0) return;
    AcGeMatrix3d mirror;
    if (!QnFun::geo::GetMirrorMatrix(AcGePoint3d(point.x, point.y, 0), normal, mirror)) return;
    if (entity && *entity) (*entity)->transformBy(mirror);
}

void CCalAlg_Common::MirrorEntities(const AcGePoint3d& point, const AcGeVector3d& normal, int flag,
                                    const std::vector<AcDbEntity*>& entities)
{
    if (flag == 0) return;
    AcGeMatrix3d mirror;
    if (!QnFun::geo::GetMirrorMatrix(point, normal, mirror)) return;
    for (AcDbEntity* e : entities)
        if (e) e->transformBy(mirror);
}

int CCalAlg_Common::GetRotationMatrix(const AcGePoint3d& base, const AcGeVector3d& dirFrom,
                                      const AcGePoint3d& target, const AcGeVector3d& dirTo, double axisValue,
                                      AcGeMatrix3d& move, AcGeMatrix3d& turn)
{
    // A direction without length gives no angle: no turn.
    double angle = 0.0;
    if (!dirFrom.isZeroLength() && !dirTo.isZeroLength()) angle = dirFrom.angleTo(dirTo);
    AcGeVector3d axis(0, 0, axisValue);
    if (std::fabs(std::fabs(axisValue) - 1.0) > 0.0001) axis = dirFrom.crossProduct(dirTo);
    // Opposite (or parallel) directions have no cross product; a plan turn is
    // meant, so turn about Z rather than not at all.
    if (axis.isZeroLength()) axis = AcGeVector3d::kZAxis;
    turn.setToIdentity();
    turn.setToRotation(angle, axis.normal(), base);
    move.setToIdentity();
    move.setToTranslation(target - base);
    return 1;
}

int CCalAlg_Common::GetRuleRelatedEntities(CCalEntity* entity, int ruleId, std::vector<CCalEntity*>& out)
{
    if (!entity) return 0;
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(entity->GetComType(), ruleId, types)) return 0;
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(
            CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
        if (related) out.insert(out.end(), related->begin(), related->end());
    }
    return 1;
}

int CCalAlg_Common::FilterByGJRelation(CCalEntity* entity, std::vector<CCalEntity*>& list)
{
    CPropVariant* value = nullptr;
    if (!entity || !entity->GetPropW() || !entity->GetPropW()->GetPropW("GJRelation", value) || !value) return 1;
    const AcDbObjectIdArray linked = value->GetAsObjectIdArray();
    std::erase_if(list, [&](CCalEntity* e) {
        return !e || std::find(linked.begin(), linked.end(), e->GetAcdbID()) == linked.end();
    });
    return 1;
}
