// The formwork-edge deduction of beams (a face cut where a neighbour covers
// it on both sides) and the brick-mould band cut above a foundation beam's
// bottom plane.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "GirderDeductSteps.h"
#include "ViewBagValues.h"

int CCalAlgMethodGirder::DoCal_Kou_MoBanBian(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfgirderdeduct;
    std::vector<std::string> flags;
    if (!ReadEdgeFlags(entity, flags)) return 0;
    CComProp* prop = entity->GetPropW();
    const std::vector<AcGePoint3d> vertices = Vertices(viewbag::Polyline(prop, "JMPath"));
    const AcGeVector3d along = sfbag::Point(prop, "endpoint") - sfbag::Point(prop, "startpoint");
    if (vertices.size() != flags.size()) {
        SL_UIFunction::sendErrorMsg(fmt::format("截面PolyLine与数据库不同步{},{}", vertices.size(), flags.size()),
                                    1000);
        return 0;
    }
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(entity->GetComType(), rule, false, types)) return 0;
    const std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, types);
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    if (neighbours.empty() || slots.empty()) return 1;

    double volume = 0.0, area = 0.0;
    for (std::size_t j = 0; j < slots.size(); ++j) {
        AcDbEntity*& solid = slots[j];
        if (!solid) continue;
        const AcGeVector3d shift = j < flags.size() && flags[j] != "2"
                                       ? EdgeShift(flags.size(), vertices, j, along) * 1.03
                                       : AcGeVector3d(0, 0, 0);
        sfdeductsteps::Move(solid, shift);
        const sfdeductsteps::Loss loss(solid);
        double v0 = 0.0, a0 = 0.0;
        sfdeductsteps::Measure(solid, v0, a0);  // the Loss measured it too: only its area is tested
        if (a0 < 0.0001) {
            sfdeductsteps::Move(solid, -shift);
            continue;
        }
        // Neighbours apart from each other are cut in one call; one near a
        // waiting cut is tested after it.
        sfdeductsteps::CutBatch batch(entity, rule, 0.01, 2 * shift.length());
        for (CCalEntity* nb : neighbours) {
            CModelView* view = nb->GetModelView();
            if (!view) continue;
            for (AcDbEntity* x : view->GetSolidEntity()) {
                if (!x || !solid) continue;
                if (batch.Near(x)) batch.Flush(solid);
                if (!sfdeductsteps::Interferes(solid, x)) continue;
                // Covered on the other side of the face too.
                if (!sfdeductsteps::InterferesShifted(solid, x, shift * -2.0)) continue;
                batch.Add(nb, x);
            }
        }
        batch.Flush(solid);
        sfdeductsteps::Move(solid, -shift);
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodGirder::DoCal_AlgRuleSubtract_ZTM(CCalEntity* entity, CCalItem* item, int)
{
    if (!IsFoundationBeam(entity->GetComType())) return 1;
    CCalItem* mould = sfearth::FirstItem(entity, {10407, 10707, 11307});
    if (!mould) return 1;
    CComProp* prop = entity->GetPropW();
    const double h = sfearth::MouldHeight(mould, sfbag::Number(prop, "JMHeight"));

    const double zb = sfbag::Point(prop, "startpoint").z;
    AcGeVector3d d(0, 0, 0);
    viewbag::Vector(prop, "JMDir", d);
    const AcGePoint3d a = sfbag::PlanPoint(prop, "JMLeftPoint", zb);
    const AcGePoint3d b = sfbag::PlanPoint(prop, "JMRightPoint", zb);
    const AcGePoint3d c = a + d * 100.0;
    AcGeVector3d n = (b - a).crossProduct(c - a);
    const AcDbPolyline* path = viewbag::Polyline(prop, "path");
    AcDbExtents box;
    if (n.isZeroLength() || !path || path->getGeomExtents(box) != Acad::eOk) return 0;
    n = n.normal();
    if (n.z < 0) n.negate();
    // An upright plane holds no vertical line: there is no band.
    if (std::fabs(n.z) < 1e-9) return 0;

    const double w = a.distanceTo(b);
    const double x0 = box.minPoint().x - w, x1 = box.maxPoint().x + w;
    const double y0 = box.minPoint().y - w, y1 = box.maxPoint().y + w;
    // The corner's vertical line meets the bottom plane at this height.
    auto onPlane = [&](double x, double y) {
        return AcGePoint3d(x, y, a.z - (n.x * (x - a.x) + n.y * (y - a.y)) / n.z);
    };
    const AcGePoint3dArray outline{onPlane(x0, y0), onPlane(x1, y0), onPlane(x1, y1), onPlane(x0, y1)};
    CEntityFactory* factory = CEntityFactory::Instance();
    sfdeductsteps::OwnedSolid band(
        factory->extrude(outline, AcGeDoubleArray(4, 0.0), outline[0], n, n * h, 1.0, 0.0));
    if (!band.body) return 0;

    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        const sfdeductsteps::Loss loss(solid);
        sfdeductsteps::SubtractKeeping(solid, band.body, 0.01);
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}
