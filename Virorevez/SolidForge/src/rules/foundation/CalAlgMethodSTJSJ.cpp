/*
 * Works out how a well sits on its raft and keeps the answer in the well's own property bag. DoCal
 * ignores the item and rule and runs InitSTJSJ_MTJInfo, which reads the well records, finds a raft
 * and derives its base level, reference point and normal. These are written together with the
 * i_IsInit key, which makes later calls return 0 at once. GetCushionInfo stands apart from that
 * path and reads the entity's cushion item.
 */
#include "SolidForge/CalAlgMethodSTJSJ.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/printf.h>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ComPropSTJSJ.h"

#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace sfsumpwell {

constexpr int kRaftType = 507;
constexpr int kCushionItem = 51105;
// A raft normal whose z is below this is turned over.
constexpr double kUpright = 0.03;

using Records = std::vector<std::unique_ptr<CComPropSTJSJ::CSTJSJInfo>>;

// One record per well whose outline, pitches and depth are all present. The
// wells are numbered from 0, as the loader, the view, the margin and the
// elevation read them.
Records ReadWells(CComProp* prop)
{
    Records wells;
    const int count = sfbag::Integer(prop, "i_SingleJSJNum");
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        CPropVariant* outline = viewbag::Find(prop, "Polyline" + n);
        const CPropVariant* pitches = viewbag::Find(prop, "Pitches" + n);
        const CPropVariant* depth = viewbag::Find(prop, "d_Depth" + n);
        // A skipped well leaves no gap, so a record's position can differ from its number: with
        // wells 0, 1 and 2 and no d_Depth1, the result holds 0 and 2.
        if (!outline || !pitches || !depth) continue;
        auto well = std::make_unique<CComPropSTJSJ::CSTJSJInfo>();
        well->m_pPoly = outline->GetAsPolyline();
        const AcGeDoubleArray values = pitches->GetAsDoubleArray();
        well->m_arrPitches.assign(values.begin(), values.end());
        well->m_dDepth = depth->GetAsDouble();
        wells.push_back(std::move(well));
    }
    return wells;
}

CCalEntity* FirstRaft(CCalEntity* well)
{
    // The unique_ptr frees the manager's vector on return; the entities in it are only pointed to.
    std::unique_ptr<std::vector<CCalEntity*>> rafts(CCalEntitesManager::Instance()->GetCalEntitys(well, kRaftType));
    return rafts && !rafts->empty() ? rafts->front() : nullptr;
}

void ReportNoRaft(CCalEntity* well)
{
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(well->GetAcdbID(), handle);
    SL_UIFunction::sendErrorMsg(
        fmt::sprintf("在实体集水井ComID:%d Handle:%s的范围 没有找到满堂基础", well->GetComID(), handle), 1001);
}

}  // namespace sfsumpwell

CCalAlgMethodSTJSJ::CCalAlgMethodSTJSJ() = default;

int CCalAlgMethodSTJSJ::DoCal(CCalEntity* entity, CCalItem*, int) { return InitSTJSJ_MTJInfo(entity); }

int CCalAlgMethodSTJSJ::InitSTJSJ_MTJInfo(CCalEntity* entity)
{
    using namespace sfsumpwell;
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    // The key's presence counts, not its value. Without this test a second call would push the
    // same wells into the loader's list again.
    if (!prop || viewbag::Find(prop, "i_IsInit")) return 0;
    // The records join the loader's list only once the raft is placed, so a
    // call that fails leaves no records that a later call would repeat.
    Records wells = ReadWells(prop);

    CCalEntity* raft = FirstRaft(entity);
    if (!raft) {
        ReportNoRaft(entity);
        return 0;
    }
    double floor = 0.0;
    if (!GetFloorElevation(raft, floor)) return 0;

    CComProp* raftProp = raft->GetPropW();
    AcDbPolyline* outline = viewbag::Polyline(raftProp, "JMPOLY");
    const int mode = sfbag::Integer(raftProp, "i_MTJMode");
    const CPropVariant* baseValue = viewbag::Find(raftProp, "d_jdbg");
    // The stored level is taken relative to the floor: -4500 with the floor at -3000 gives -1500.
    // With no stored level the base is simply 0.
    double base = baseValue ? baseValue->GetAsDouble() - floor : 0.0;
    double thickness = sfbag::Number(raftProp, "hd");

    AcGeVector3d normal(0, 0, 1);
    AcGePoint3d p1(0, 0, base), p2(0, 1000, base), p3(1000, 0, base);
    AcGePoint3d reference(0, 0, 0);
    if (outline && outline->numVerts() > 0) outline->getPointAt(0, reference);

    if (mode == 1) {
        viewbag::Point(raftProp, "Pt_Plane1", p1);
        viewbag::Point(raftProp, "Pt_Plane2", p2);
        viewbag::Point(raftProp, "Pt_Plane3", p3);
        normal = AcGePlane(p1, p2, p3).normal();
        if (normal.z < kUpright) normal = -normal;
        // In mode 1 the base is the height of Pt_top as stored, with no floor elevation taken off.
        base = sfbag::Point(raftProp, "Pt_top").z;
        viewbag::Point(raftProp, "Pt_Bottom", reference);
        // A plane standing upright has no tilt to thicken by: the division
        // would be by 0.
        const double tilt = std::cos(normal.angleTo(AcGeVector3d::kZAxis));
        // The thickness is square to the plane, and the cosine turns it into a vertical drop: 500
        // on a plane tilted by 60 degrees becomes 1000.
        if (CCalAlg_Common::CompareWithPrecision(tilt, 0.0, 6) != 0) thickness /= tilt;
    }
    reference.z -= thickness;

    std::vector<CComPropSTJSJ::CSTJSJInfo*>* list = nullptr;
    if (auto* loader = dynamic_cast<CComPropSTJSJ*>(prop)) list = &loader->GetSTJSJInfos();
    // Ownership passes to the loader's list here. When prop is of another class the list stays
    // null and the records are freed on return.
    if (list)
        for (auto& well : wells) list->push_back(well.release());

    CPropVariants* bag = prop->GetProps();
    bag->AddValue("d_MTJdbg", CPropVariant(base));
    bag->AddValue("pt_MTJdi", CPropVariant(reference));
    bag->AddValue("vt_MTJVer", CPropVariant(normal));
    if (outline) bag->AddValue("pl_MTJPolyLine", CPropVariant(static_cast<const AcDbPolyline*>(outline)));
    bag->AddValue("id_MTJ", CPropVariant(raft->GetAcdbID()));
    bag->AddValue("i_IsInit", CPropVariant(1));
    return 1;
}

int CCalAlgMethodSTJSJ::GetFloorElevation(CCalEntity* entity, double& elevation)
{
    elevation = 0.0;
    return entity ? sfbag::FloorElevation(entity, elevation) : 0;
}

int CCalAlgMethodSTJSJ::GetCushionInfo(CCalEntity* entity, double& extension, double& depth)
{
    // Cleared first, so a null entity or a missing cushion item leaves both results at 0.
    extension = 0.0;
    depth = 0.0;
    if (!entity) return 0;
    CCalItem* cushion = nullptr;
    for (CCalItem* item : *entity->GetCalItems())
        if (item && item->GetCalItemID() == sfsumpwell::kCushionItem) {
            cushion = item;
            break;
        }
    if (!cushion) return 0;
    double offset = 0.0, thickness = 0.0;
    if (!CCalAlg_Common::GetCushionParams(entity, cushion, offset, extension, thickness)) return 0;
    // The depth is a signed offset: a cushion 100 thick gives -100.
    depth = -thickness;
    return 1;
}
