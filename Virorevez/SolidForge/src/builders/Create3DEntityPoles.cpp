// Column solids: the section's prism, upright or along a leaning axis, with
// toothed shoulders into the walls and foundations the column meets.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "PoleBuild.h"
#include "ToolChest/Parms.h"
#include "ToolChest/QnCommon.h"
#include "ViewBagValues.h"

namespace polebuild {

// The neighbour types a column's shoulders reach into, in search order.
constexpr int kShoulderTypes[] = {304, 305, 306, 307, 308, 502};

CPropVariant* Prop(const CCalEntity* entity, const std::string& key)
{
    return viewbag::Find(entity ? entity->GetPropW() : nullptr, key);
}

double Number(const CCalEntity* entity, const std::string& key)
{
    const CPropVariant* value = Prop(entity, key);
    return value ? value->GetAsDouble() : 0.0;
}

// False for a leaning axis that does not rise.
bool ReadAxis(const CCalEntity* entity, Axis& axis)
{
    const CPropVariant* lean = Prop(entity, "n_nIsXZhu");
    axis.lean = lean && lean->GetAsInteger() != 0;
    if (!axis.lean) return true;
    // A leaning column without an axis stands upright; a zero axis gives no
    // direction to lean in, and no column.
    if (const CPropVariant* dir = Prop(entity, "vctDir")) {
        const AcGeVector3d v = dir->GetAsVector3d();
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || v.isZeroLength()) return false;
        axis.dir = v.normal();
    }
    const double rise = std::sin(M_PI / 2 - axis.dir.angleTo(AcGeVector3d::kZAxis));
    if (rise < 1e-9) return false;
    axis.perHeight = 1 / rise;
    return true;
}

AcDbEntity* Extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& path)
{
    if (points.empty()) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, points[0], AcGeVector3d::kZAxis, path, 1.0, 0.0);
}

void Move(AcDbEntity* e, const AcGeVector3d& by)
{
    if (e) e->transformBy(AcGeMatrix3d::translation(by));
}

AcDbEntity* Body(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top, double bottom,
                 const Axis& axis)
{
    if (axis.lean) {
        AcDbEntity* body = Extrude(points, bulges, axis.dir * (std::fabs(top - bottom) * axis.perHeight));
        Move(body, AcGeVector3d(0, 0, bottom));
        return body;
    }
    std::unique_ptr<AcDbPolyline> outline(
        CQn3DOpr::Instance()->CreatePolyline(points, bulges, AcGeVector3d::kZAxis, 1));
    if (!outline) return nullptr;
    outline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom)));
    return CCreate3DEntity::EntityCreate(outline.get(), AcGeVector3d(0, 0, top - bottom));
}

// Appends the related entities of the type to `list` and lowers `lowest` to
// their bottoms; walls whose top is not more than 1 above their bottom are
// no neighbours. 0 when the floor holds no entity of the type at all.
int GetPoleLinkEntities(const CCalEntity* column, int type, std::vector<CCalEntity*>& list, double& lowest)
{
    std::vector<CCalEntity*> related;
    if (!CCalEntitesManager::Instance()->GetCalEntitys(const_cast<CCalEntity*>(column), type, related)) return 0;
    for (CCalEntity* e : related) {
        double bottom = 0;
        if (type / 100 == 3) {
            bottom = std::min(Number(e, "d_dStartDibg"), Number(e, "d_dEndDibg"));
            const double top = std::max(Number(e, "d_BgOfStartPt"), Number(e, "d_BgOfEndPt"));
            if (qncommon::CompareDbl(top - bottom, 1) != 1) continue;
        } else if (type == 502) {
            bottom = Number(e, "d_jdbg");
        }
        if (CModelView* view = e->GetModelView()) view->GetSolidEntity();
        lowest = std::min(lowest, bottom);
        list.push_back(e);
    }
    return 1;
}

// One solid of everything the neighbours' views hold (their solids stay
// theirs), walked from the last neighbour to the first; null when none.
AcDbEntity* NeighbourSolid(const std::vector<CCalEntity*>& list)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* all = nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CModelView* view = (*it)->GetModelView();
        if (!view) continue;
        for (AcDbEntity* solid : view->GetSolidEntity()) {
            if (!solid) continue;
            if (!all)
                all = factory->clone(solid);
            else
                factory->booleanOper(0, all, solid, 1, 0.01);
        }
    }
    return all;
}

// The section widened by `width` on every side, without the corner squares:
// at each corner P(j) the points P(j) + width along the incoming side, and
// that point moved along the outgoing side.
AcGePoint3dArray ShoulderOutline(const AcGePoint3dArray& p, double width)
{
    AcGePoint3dArray out;
    for (size_t j = 0; j < 4; ++j) {
        const AcGePoint3d& prev = p[(j + 3) % 4];
        const AcGePoint3d& next = p[(j + 1) % 4];
        const AcGePoint3d q = p[j] + (p[j] - prev).normal() * width;
        out.push_back(p[j]);
        out.push_back(q);
        out.push_back(q + (next - p[j]));
    }
    return out;
}

// More notches than any toothing has (a 300 tooth every 600 over 60 m is
// 100): a tooth height that fine counts as none, rather than asking for
// unions without number.
constexpr double kMostNotches = 200;

// The notches of height h that a shoulder of the height needs.
double NotchCount(double height, double h) { return std::ceil(height / (2 * h)); }

// 2 max(K, 1) copies of the tooth at intervals of 2 h (K = (count + 1) / 2,
// count the notches of height h that the shoulders' height needs).
void RepeatTeeth(AcDbEntity*& teeth, double height, double h, const Axis& axis)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const double count = std::min(NotchCount(height, h), kMostNotches);
    const long k = std::max(1L, static_cast<long>((count + 1) / 2));
    AcDbEntity* tooth = factory->clone(teeth);
    for (long j = 1; j < k; ++j) {
        AcDbEntity* copy = factory->clone(tooth);
        Move(copy, axis.Rise(2 * h * static_cast<double>(j)));
        factory->booleanOper(0, teeth, copy, 0, 0.01);
        delete copy;
    }
    delete tooth;
    AcDbEntity* upper = factory->clone(teeth);
    Move(upper, axis.Rise(2 * h * static_cast<double>(k)));
    factory->booleanOper(0, teeth, upper, 0, 0.01);
    delete upper;
}

double ParmValue(const CParms& parms, const char* name)
{
    const std::string text = parms.GetValue(name);
    if (!qncommon::IsNumeric(text)) return 0.0;
    // A number beyond the range of a double counts as none.
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

// The shoulders of the column: the parts of the widened section that lie in
// its neighbours, notched every 2 H1 from m + H1 on; null when there are none.
AcDbEntity* Shoulders(const CCalEntity* entity, int comId, const AcGePoint3dArray& points, double top, double bottom,
                      const Axis& axis)
{
    CParms parms;
    CreateEntityPubFun::GetGraphInfo(comId, parms);
    const double toothHeight = ParmValue(parms, "H1");
    const double width = ParmValue(parms, "B1");

    double lowest = 0;
    std::vector<CCalEntity*> list;
    for (int type : kShoulderTypes) GetPoleLinkEntities(entity, type, list, lowest);
    const double base = std::max(bottom, lowest);
    if (qncommon::CompareDbl(top - base, 5) != 1 || list.empty() || points.size() != 4) return nullptr;

    const AcGePoint3dArray outline = ShoulderOutline(points, width);
    const AcGeDoubleArray flat(outline.size(), 0.0);
    AcDbEntity* band = Extrude(outline, flat, axis.Rise(top - base));
    if (!band) return nullptr;
    // Band and teeth follow the column's axis from its foot, so that on a
    // leaning column they stay on its faces.
    auto place = [&](AcDbEntity* e, double z) { Move(e, AcGeVector3d(0, 0, bottom) + axis.Rise(z - bottom)); };
    place(band, base);
    AcDbEntity* neighbours = NeighbourSolid(list);
    CEntityFactory* factory = CEntityFactory::Instance();
    // Without anything to reach into there are no shoulders.
    if (!neighbours) {
        delete band;
        return nullptr;
    }
    // An intersection the modeller refuses leaves the band whole: the
    // widened section all round the column, not its parts in the
    // neighbours. Then there are no shoulders.
    const int kept = factory->booleanOper(2, band, neighbours, 0, 0.01);
    delete neighbours;
    if (!kept) {
        delete band;
        return nullptr;
    }
    if (qncommon::CompareDbl(toothHeight, 0) == 1 && band && NotchCount(top - base, toothHeight) <= kMostNotches) {
        AcDbEntity* teeth = Extrude(outline, flat, axis.Rise(toothHeight));
        place(teeth, base + toothHeight);
        if (teeth) RepeatTeeth(teeth, top - base, toothHeight, axis);
        factory->booleanOper(1, band, teeth, 0, 0.01);
        delete teeth;
    }
    return band;
}

}  // namespace polebuild

AcDbEntity* CCreate3DEntity::CreatePole(const CCalEntity* entity, int comId, const AcGePoint3dArray& points,
                                        const AcGeDoubleArray& bulges, double top, double bottom, int sectionKind,
                                        const std::string& unit)
{
    polebuild::Axis axis;
    if (!polebuild::ReadAxis(entity, axis)) return nullptr;
    AcDbEntity* body = polebuild::Body(points, bulges, top, bottom, axis);
    if (!body) return nullptr;
    if (sectionKind != 20201 || unit == "m") return body;
    AcDbEntity* shoulders = polebuild::Shoulders(entity, comId, points, top, bottom, axis);
    if (shoulders) {
        CEntityFactory::Instance()->booleanOper(0, body, shoulders, 0, 0.01);
        delete shoulders;
    }
    return body;
}
