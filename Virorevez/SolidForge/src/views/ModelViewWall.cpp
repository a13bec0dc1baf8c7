/*
 * Builds the solid of a wall and its companions (plain wall, centre-line wall, coping, attached
 * wall) from the view's property bag. DoGenModelView extrudes the outline over the full height,
 * upright or along the slant, sets it at its elevation, trims it by the top and bottom planes and
 * then subtracts the openings. The companions are made by their own Create methods and held in
 * slots, which ReleaseSolids empties. Inputs are checked before building, and a missing one gives
 * null or 0.
 */
#include "SolidForge/ModelViewWall.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewWall, CModelView)

namespace sfwallview {


// The four elevations of a wall: tops and bottoms at the centre line's ends.
struct Elevations {
    double topStart = 0, topEnd = 0, bottomStart = 0, bottomEnd = 0;
    // The body is built from the lowest bottom to the highest top, so that the sloped cuts have
    // material everywhere. Bottoms of 300 and 500 with tops of 3300 and 3600 give a height of 3300
    // set at 300.
    double Low() const { return std::min(bottomStart, bottomEnd); }
    double High() const { return std::max(topStart, topEnd); }
    double Height() const { return High() - Low(); }
};

bool Equal(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6) == 0; }

bool ReadElevations(CComProp* prop, Elevations& e)
{
    // Reading stops at the first missing name, so after false the struct may be partly filled and
    // must not be used.
    return viewbag::Real(prop, "d_BgOfStartPt", e.topStart) && viewbag::Real(prop, "d_BgOfEndPt", e.topEnd) &&
           viewbag::Real(prop, "d_dStartDibg", e.bottomStart) && viewbag::Real(prop, "d_dEndDibg", e.bottomEnd);
}

bool ReadCentreLine(CComProp* prop, AcGePoint3d& start, AcGePoint3d& end)
{
    return viewbag::Point(prop, "Pt_StartPtOfZx", start) && viewbag::Point(prop, "Pt_EndPtOfZx", end);
}

AcDbPolyline* Polyline(CComProp* prop, const char* key)
{
    CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsPolyline() : nullptr;
}

// Cuts the solid by the wall's top and bottom planes; null (the solid
// freed) when the start point is missing or nothing is left.
AcDbEntity* Trimmed(AcDbEntity* solid, CComProp* prop, const Elevations& e)
{
    AcGePoint3d start;
    if (!solid || !viewbag::Point(prop, "Pt_StartPtOfZx", start)) {
        // The solid belongs to this function from the call on, so callers must use the result
        // instead of their old pointer. A null solid is accepted, which lets them pass a failed
        // build straight in.
        delete solid;
        return nullptr;
    }
    // Only the start elevations are passed; whatever the cut needs to know about the slope has to
    // come from the bag.
    CCalAlg_Common::SliceByTopDownVector(solid, prop, start, e.bottomStart, e.topStart);
    return solid;
}

// The upright body: the outline extruded over the wall's height and set on
// its lowest bottom, trimmed.
AcDbEntity* PlainBody(CComProp* prop)
{
    Elevations e;
    AcDbPolyline* outline = Polyline(prop, "Poly");
    if (!ReadElevations(prop, e) || !outline || Equal(e.Height(), 0.0)) return nullptr;
    AcDbEntity* body = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, e.Height()));
    if (!body) return nullptr;
    viewbag::Move(body, AcGeVector3d(0, 0, e.Low()));
    return Trimmed(body, prop, e);
}

// A polyline's vertices at height 0 with their bulges.
void Profile(const AcDbPolyline& outline, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (unsigned int i = 0; i < outline.numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0;
        outline.getPointAt(i, p);
        outline.getBulgeAt(i, bulge);
        points.push_back(AcGePoint3d(p.x, p.y, 0));
        bulges.push_back(bulge);
    }
}

AcDbEntity* ExtrudeAlong(const AcDbPolyline& outline, const AcGeVector3d& path)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Profile(outline, points, bulges);
    // Needed before points.front(), which has no meaning on an empty array.
    if (points.empty()) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, points.front(), AcGeVector3d::kZAxis, path, 1.0, 0.0);
}

// A plane by a point and its normal.
struct Plane {
    AcGePoint3d point;
    AcGeVector3d normal;
};

// The two faces of a tapering slanted wall, their normals towards the centre
// line: the bottom faces T apart along the centre line, the top faces
// `topThickness` apart along the centre line moved by the slant.
bool SidePlanes(CComProp* prop, double T, double topThickness, const AcGeVector3d& slant, Plane& one, Plane& two)
{
    AcGePoint3d start, end;
    if (!ReadCentreLine(prop, start, end)) return false;
    const AcGeVector3d run = end - start;
    if (run.isZeroLength()) return false;
    const AcGeVector3d d = run.normal();
    const AcGeVector3d n(-d.y, d.x, 0);
    const AcGePoint3d mid = start + run * 0.5;
    const AcGePoint3d p1 = mid + n * (T / 2), p2 = mid - n * (T / 2);
    const AcGePoint3d p3 = mid + slant + n * (topThickness / 2), p4 = mid + slant - n * (topThickness / 2);
    // For a run along x, T 300, a top thickness of 200 and a slant of (0, 500, 3000), p3 - p1 is
    // (0, 450, 3000) and this normal (0, -3000, 450). The other face gets (0, 3000, -550), so the
    // two point at each other.
    one = {p1, d.crossProduct(p3 - p1)};
    two = {p2, (p4 - p2).crossProduct(d)};
    return !one.normal.isZeroLength() && !two.normal.isZeroLength();
}

// Cuts the solid by the plane, keeping the side the normal points to; the
// solid is null when nothing is left.
void Slice(AcDbEntity*& solid, const Plane& plane)
{
    AcDbEntity* rest = nullptr;
    if (solid) CEntityFactory::Instance()->getSlice(plane.point, plane.normal.normal(), solid, 0, rest);
}

// The body of a slanted wall swept along `vctDir` over the height, before it
// is placed; null without a usable slant (missing, zero, or level: such a
// wall would never reach its top).
AcDbEntity* SlantedBody(CComProp* prop, double H, double T, AcDbPolyline* outline, AcGeVector3d& unit, double& cosA)
{
    const CPropVariant* dir = sfbag::Value(prop, "vctDir");
    if (!dir) return nullptr;
    const AcGeVector3d slant = dir->GetAsVector3d();
    if (!(slant.length() > 0.0)) return nullptr;
    unit = slant.normal();
    // The cosine of the angle to the vertical. Dividing H by it makes the path rise by exactly H:
    // at 60 degrees a height of 3000 needs a path of 6000. For a slant pointing down the cosine is
    // negative, which turns the path upward again.
    cosA = std::sin(M_PI / 2 - slant.angleTo(AcGeVector3d::kZAxis));
    if (std::fabs(cosA) < 1e-9) return nullptr;
    const AcGeVector3d path = unit * (H / cosA);

    const double topThickness = sfbag::Number(prop, "d_dTopQH");
    if (qncommon::CompareDbl(topThickness, 0.0) == 0 || qncommon::CompareDbl(topThickness, T) == 0)
        return ExtrudeAlong(*outline, path);

    Plane one, two;
    // Takes the slant at its full length, not the unit vector: the top thickness is measured at
    // its tip, so the length sets the taper. The body still stands at height 0 here, and the
    // planes fit it when the centre line does too.
    if (!SidePlanes(prop, T, topThickness, slant, one, two)) return nullptr;
    const AcDbPolyline* profile = outline;
    // Cutting can only take material away, so a wall that widens upward has to start from the
    // wider top outline.
    if (topThickness > T) profile = Polyline(prop, "polyTop");
    if (!profile) return nullptr;
    AcDbEntity* body = ExtrudeAlong(*profile, path);
    Slice(body, one);
    Slice(body, two);
    return body;
}

// The wall's thickness from the project: its width parameter.
double ProjectThickness(int comId)
{
    std::string width;
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::Width, width);
    return viewbag::TextNumber(width);
}

// The first item of the entity whose id is listed.
CCalItem* FirstItem(CCalEntity* entity, std::initializer_list<int> ids)
{
    if (!entity) return nullptr;
    for (CCalItem* item : *entity->GetCalItems())
        if (item && sfbag::IsOneOf(item->GetCalItemID(), ids)) return item;
    return nullptr;
}

double ItemText(CCalItem* item, const char* key)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

}  // namespace sfwallview

CModelViewWall::CModelViewWall() = default;

// A virtual call from the base destructor would no longer reach this class, so the slots are
// released here.
CModelViewWall::~CModelViewWall() { CModelViewWall::ReleaseSolids(); }

int CModelViewWall::DoGenModelView(AcDbObjectId, int comId, int)
{
    using namespace sfwallview;
    CModelViewTiming timing("CModelViewWall");
    CComProp* prop = GetPropW();
    Elevations e;
    AcDbPolyline* outline = Polyline(prop, "Poly");
    if (!ReadElevations(prop, e) || !outline) return 0;
    const double H = e.Height();
    if (Equal(H, 0.0)) return 0;
    const CPropVariant* flag = sfbag::Value(prop, "n_nIsXQiang");
    const bool slanted = flag && flag->GetAsInteger() != 0;
    const double T = ProjectThickness(comId);

    AcDbEntity* body = nullptr;
    if (!slanted) {
        body = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, H));
        if (body) viewbag::Move(body, AcGeVector3d(0, 0, e.Low()));
    } else {
        AcGeVector3d unit;
        double cosA = 1.0;
        body = SlantedBody(prop, H, T, outline, unit, cosA);
        // Slides the body along its own slant, so that it rises by the lowest bottom and shifts
        // sideways to match. At 60 degrees from the vertical, a bottom of 300 means a move of 600.
        if (body) viewbag::Move(body, unit * (e.Low() / cosA));
    }
    // Comes after the move, because the cutting planes lie at the wall's real elevations.
    body = Trimmed(body, prop, e);
    if (!body) return 0;

    std::vector<int> openings{601, 602, 603, 604, 605, 606, 607};
    CCalAlg_Common::ModelViewSubtract_Common(body, openings, GetCalEntity());
    // The subtraction can leave no body, so this is tested again before the solid is added.
    if (!body) return 0;
    AddSolid(body);
    return 1;
}

AcDbEntity* CModelViewWall::GetWallSolid()
{
    return m_wallSolid.GetOrBuild([this] { return CreateWallSolid(); });
}

AcDbEntity* CModelViewWall::GetWallAxisSolid()
{
    return m_wallAxisSolid.GetOrBuild([this] { return CreateWallAxisSolid(); });
}

AcDbEntity* CModelViewWall::GetCopingSolid()
{
    return m_copingSolid.GetOrBuild([this] { return CreateCopingSolid(); });
}

AcDbEntity* CModelViewWall::GetAttachedWallSolid()
{
    return m_attachedWallSolid.GetOrBuild([this] { return CreateAttachedWallSolid(); });
}

// Upright even for a slanted wall, and without the openings cut out, unlike the body of
// DoGenModelView.
AcDbEntity* CModelViewWall::CreateWallSolid() { return sfwallview::PlainBody(GetPropW()); }

AcDbEntity* CModelViewWall::CreateWallAxisSolid()
{
    using namespace sfwallview;
    CComProp* prop = GetPropW();
    AcGePoint3d start, end;
    Elevations e;
    double bulge = 0;
    const CPropVariant* width = sfbag::Value(prop, "Width");
    if (!ReadCentreLine(prop, start, end) || !viewbag::Real(prop, "d_ZxBugle", bulge) || !width || !ReadElevations(prop, e))
        return nullptr;
    const double w = viewbag::TextNumber(width->GetAsString());
    // The width is tested before 0.12 is added, since a zero width would otherwise pass as a thin
    // wall.
    if (Equal(e.Height(), 0.0) || Equal(w, 0.0)) return nullptr;
    // Tops first, then bottoms, each from start to end; CreateAttachedWallSolid fills its array in
    // the same order.
    const AcGeDoubleArray heights{e.topStart, e.topEnd, e.bottomStart, e.bottomEnd};
    return CCreate3DEntity::CreateWall(bulge, start, end, heights, w + 0.12);
}

AcDbEntity* CModelViewWall::CreateCopingSolid()
{
    using namespace sfwallview;
    CCalItem* item = FirstItem(GetCalEntity(), {30206, 30306, 30806, 30404, 30504});
    if (!item) return nullptr;
    CComProp* prop = GetPropW();
    AcGePoint3d s, e;
    double topStart = 0, topEnd = 0, bulge = 0;
    if (!ReadCentreLine(prop, s, e) || !viewbag::Real(prop, "d_BgOfStartPt", topStart) || !viewbag::Real(prop, "d_BgOfEndPt", topEnd))
        return nullptr;
    const double w = ItemText(item, "压顶断面宽度(mm)");
    const double t = ItemText(item, "压顶断面厚度(mm)");
    if (!viewbag::Real(prop, "d_ZxBugle", bulge)) return nullptr;

    if (Equal(topStart, topEnd)) {
        s.z = topStart;
        e.z = topEnd;
        return CCreate3DEntity::CreateWall(bulge, s, e, t, t, w, t);
    }
    // A sloped top: the coping is t thick square to the slope, so t' high.
    const AcGeVector3d u = (e + AcGeVector3d(0, 0, topEnd)) - (s + AcGeVector3d(0, 0, topStart));
    // Square to the slope within its upright plane, and pointing down after the check below. For a
    // run of 4000 rising 3000 it is (0.6, 0, -0.8), so a thickness of 80 becomes 80 / 0.8 = 100
    // measured upright.
    AcGeVector3d n = u.crossProduct(u.crossProduct(AcGeVector3d::kZAxis));
    if (n.isZeroLength()) return nullptr;
    n = n.normal();
    if (CCalAlg_Common::CompareWithPrecision(n.angleTo(AcGeVector3d::kZAxis), M_PI / 2, 6) < 0) n = -n;
    const double tSlope = t / std::fabs(std::cos(n.angleTo(AcGeVector3d::kZAxis)));
    const double reach = std::max(topStart, topEnd) + tSlope;
    // A block tall enough for the higher end, from which the two parallel cuts keep the layer
    // between the wall's top and the coping's top.
    AcDbEntity* band = CCreate3DEntity::CreateWall(bulge, s, e, reach, reach, w, reach);
    Slice(band, {AcGePoint3d(s.x, s.y, topStart + tSlope), n});
    Slice(band, {AcGePoint3d(s.x, s.y, topStart), -n});
    return band;
}

AcDbEntity* CModelViewWall::CreateAttachedWallSolid()
{
    using namespace sfwallview;
    CCalItem* item = FirstItem(GetCalEntity(), {30205, 30305, 30805, 30403, 30503});
    if (!item) return nullptr;
    CComProp* prop = GetPropW();
    AcGePoint3d start, end;
    if (!ReadCentreLine(prop, start, end)) return nullptr;
    const double thickness = ItemText(item, "附墙厚度(mm)");
    Elevations e;
    double bulge = 0;
    if (!ReadElevations(prop, e) || !viewbag::Real(prop, "d_ZxBugle", bulge)) return nullptr;
    const double h = ItemText(item, "附墙高度(mm)");
    const double b = e.Low();
    // A level block from the lowest bottom, so a sloped bottom leaves no gap; the trim then
    // removes what lies outside the wall's planes. With bottoms of 0 and 300 and a height of 1200
    // the top stays at 1200, which leaves 900 at the higher end.
    const AcGeDoubleArray heights{b + h, b + h, b, b};
    return Trimmed(CCreate3DEntity::CreateWall(bulge, start, end, heights, thickness), prop, e);
}

void CModelViewWall::ReleaseSolids()
{
    // Every slot of the class has to be listed here, as the destructor relies on this list too.
    for (CModeSolidSlot* slot : {&m_wallSolid, &m_wallAxisSolid, &m_copingSolid, &m_attachedWallSolid})
        slot->Release();
    CModelView::ReleaseSolids();
}
