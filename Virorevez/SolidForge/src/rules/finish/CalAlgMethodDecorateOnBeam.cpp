// Wall, column and insulation finishes: the finish added on a beam that
// runs along the finish line, from the beam's formwork templates kept below
// the finish's top line, above its bottom, in front of the line and between
// its ends.
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "Host/AcDb3dSolid.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewGrider.h"

#include "MetopeSteps.h"

namespace sfonbeam {

using namespace sfmetope;

// The bottom of the beam's band: the finish's "d_dDibg" for the finish's
// or the insulation layer's own-bottom label (as on a column), any other
// start elevation (none reads "0") as its number.
double BeamBandBottom(CCalItem* item, CComProp* props)
{
    std::string from = "0";
    ItemText(item, "起算标高(mm)", from);
    return IsOwnBottomLabel(from) ? sfbag::Number(props, "d_dDibg") : viewbag::TextNumber(from);
}

// The border of the beam's plan outline that faces the finish: its left
// side along the left of `u` (in plan); the last such border, or a null one.
CGeBorder FinishSideBorder(CCalEntity* beam, const AcGeVector3d& u)
{
    CGeBorder found;
    CGeArea outline;
    if (!outline.ResignFrom(beam->GetBoundPoly())) return found;
    const AcGeVector3d left(-u.y, u.x, 0.0);
    for (const CGeBorder& b : outline.Get())
        if (b.GetLeftVector().isEqualTo(left, AcGeTol(1e-6, 1e-6))) found = b;
    return found;
}

// Whether a border of the partner's plan outline meets, runs along or lies
// on the beam's finish-side border.
bool Touches(CCalEntity* partner, const CGeBorder& side)
{
    if (side.IsNull()) return false;
    CGeArea outline;
    if (!outline.ResignFrom(partner->GetBoundPoly())) return false;
    for (const CGeBorder& b : outline.Get()) {
        const int code = b.GetRelationWith(side, 1e-6);
        if (code == 2 || code == 3 || code == 4) return true;
    }
    return false;
}

}  // namespace sfonbeam

int CCalAlgMethodDecorate::CutByOtherGirders(CCalEntity* entity, AcDbEntity*& body, CCalEntity* beam)
{
    if (!body) return 0;
    for (CCalEntity* other : sfdeductsteps::Related(entity, {101, 102, 104, 105, 106})) {
        if (other == beam) continue;
        // Every solid of the other beam's view is taken out.
        for (AcDbEntity* kept : sfmetope::ViewSolids(other))
            if (body)
                sfdeductsteps::Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, body, kept, 1,
                                                                       sfdeductsteps::kTol);
    }
    acdbAcisDeleteModelerBulletins();
    return 1;
}

int CCalAlgMethodDecorate::ADD_SubPole(CCalEntity* entity, CCalItem* item, CCalEntity* beam, AcDbEntity*& solid,
                                       const std::vector<CCalEntity*>& partners, double& volume, double& area)
{
    using namespace sfonbeam;
    const std::vector<AcDbEntity*> beamSolids = ViewSolids(beam);
    if (beamSolids.empty()) return 0;
    AcDbEntity* sideTemplate = nullptr;
    AcDbEntity* bottomTemplate = nullptr;
    if (auto* view = dynamic_cast<CModelViewGrider*>(beam->GetModelView()))
        view->GetMoBanSolids(beam, sideTemplate, bottomTemplate);
    if (!sideTemplate) return 1;
    Owned body(sfdeductsteps::Factory()->clone(sideTemplate));
    if (!body) return 1;
    if (bottomTemplate) {
        AcDbEntity* raw = body.release();
        AcDbEntity* kept = bottomTemplate;
        if (!sfdeductsteps::Factory()->booleanOper(CEntityFactory::kUnion, raw, kept, 1, sfdeductsteps::kTol)) {
            delete raw;
            ThrowBoolFailed();
        }
        body.reset(raw);
    }

    CComProp* props = entity->GetPropW();
    const FaceLine f = ReadFaceLine(props);
    const double bottom = BeamBandBottom(item, props);
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", dir);
    const AcGePoint3d a(f.start.x, f.start.y, f.start.z + f.startTop);
    const AcGePoint3d c(f.end.x, f.end.y, f.end.z + f.endTop);

    // The beam within the finish's band and extent.
    AcDbEntity* k = sfdeductsteps::Factory()->clone(beamSolids.front());
    viewbag::SliceSloped(k, a, c, false);
    viewbag::Slice(k, AcGePoint3d(f.start.x, f.start.y, bottom), AcGeVector3d(0, 0, 1));
    if (CCalAlg_Common::CompareWithPrecision(f.bulge, 0.0, 6) == 0) {
        viewbag::Slice(k, f.start - UnitOrZero(dir) * 0.01, dir);
        viewbag::Slice(k, f.start, f.end - f.start);
        viewbag::Slice(k, f.end, f.start - f.end);
    } else if (k && !CCreate3DEntity::InciseEntity(f.start, f.end, f.bulge, k, dir)) {
        delete k;
        return 0;
    }
    AcDbEntity* raw = body.release();
    if (!k) {
        delete raw;
        raw = nullptr;
    } else {
        try {
            Intersect(raw, k, 0);
        } catch (...) {
            delete raw;
            throw;
        }
    }
    body.reset(raw);
    // An empty body adds nothing; the other beams are cut from one that is left.
    if (body) {
        raw = body.release();
        const int ok = CutByOtherGirders(entity, raw, beam);
        body.reset(raw);
        if (!ok) return 0;
    }

    // The finish's side of the beam, with the line's direction in plan.
    AcGeVector3d u = a - c;
    u.z = 0.0;
    const CGeBorder side = FinishSideBorder(beam, UnitOrZero(u));
    CTiming timing("CCalAlgMethodDecorate::ADD_SubPole", "CreateEntity");

    raw = body.release();
    try {
        for (CCalEntity* partner : partners) {
            const bool touches = Touches(partner, side);
            for (AcDbEntity* s : ViewOrBody(partner, partner->GetComType() == 202)) {
                if (!raw) break;
                if (!touches) {
                    sfdeductsteps::SubtractKeeping(raw, s, sfdeductsteps::kTol);
                    continue;
                }
                // A partner at the beam's side loses only what lies under
                // the beam.
                AcDbEntity* under = bottomTemplate ? sfdeductsteps::Factory()->clone(bottomTemplate) : nullptr;
                if (!under) continue;
                Intersect(under, s, 1);
                if (under) Subtract(raw, under, 0);
            }
        }
    } catch (...) {
        delete raw;
        throw;
    }
    body.reset(raw);
    if (body) {
        const Mass added = Measure(body.get());
        volume += added.volume;
        area += added.area;
        body->setVisibility(AcDb::kVisible, true);
        item->AddCalSolid(body.release());
    }

    // The beam leaves the finish's own face.
    double lostArea = 0.0;
    return LeaveHost(solid, beamSolids, volume, area, lostArea) ? 1 : 0;
}
