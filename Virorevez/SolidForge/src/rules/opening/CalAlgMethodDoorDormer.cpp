// Dormer windows (type 606): the quantity of each item number, as closed
// formulas over the dormer's record or measured on its roof board and side
// walls, built here from the same record.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoolFailure.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "ToolChest/QnCommon.h"

#include "DoorSteps.h"
#include "EntityModeBag.h"

namespace sfdoordormer {

using namespace sfdoorsteps;

constexpr double kSkin = 0.03;
constexpr double kUpperSkinTol = 0.000001;
// The strip under the sloped front of an A-frame dormer.
constexpr double kAFrameStrip = 100.0;

// The derived sizes of a dormer; `k` only for a roof direction with a
// horizontal part that does not point down (the walls would reach back a
// negative depth), the arc sizes only for a radius over half the width.
struct Sizes {
    double e = 0, h = 0;
    std::optional<double> k;
    std::optional<double> q, arc;
};

Sizes Derive(const CWindowData& w, const AcGeVector3d& dir)
{
    Sizes s;
    s.e = w.a / 2 + w.cqh + w.tcc;
    s.h = w.cxqg + w.H;
    const double across = std::hypot(dir.x, dir.y);
    if (across > 0 && dir.z >= 0) s.k = dir.z / across;
    if (w.R > w.a / 2 && w.R > 0) {
        s.q = std::sqrt(w.R * w.R - w.a * w.a / 4);
        s.arc = std::asin(w.a / (2 * w.R)) * w.R;
    }
    return s;
}

bool Is(int id, std::initializer_list<int> ids)
{
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// Twice the circular segment over the window width of an arched dormer.
std::optional<double> SegmentTwice(const CWindowData& w, const Sizes& s)
{
    if (!s.q || !s.arc) return std::nullopt;
    return 2 * *s.arc * w.R - w.a * *s.q;
}

struct Quantity {
    std::optional<double> volume, area;
};

// The closed formulas of the item numbers; nothing for the solid items.
Quantity Formula(int n, const CWindowData& w, const Sizes& s)
{
    const int id = w.VectorID;
    const bool gable = Is(id, {60602, 60604});
    const bool arched = Is(id, {60607, 60608});
    const bool plain = Is(id, {60601, 60603, 60605});
    Quantity out;
    switch (n) {
    case 0:
    case 1:
        if (Is(id, {60601, 60602, 60604, 60607, 60608})) out.area = w.a * w.H * 2;
        if (Is(id, {60603, 60605})) out.area = (w.a * w.H + w.a * w.pg / 2) * 2;
        if (id == 60606) out.area = w.a * w.H;
        break;
    case 3:
    case 8:
        if (plain) {
            out.volume = w.a * w.ch * w.cxqg;
            out.area = w.a * w.cxqg * 2;
        } else if (gable) {
            out.volume = w.a * w.ch * (w.cxqg + w.pg / 2);
            out.area = w.a * (w.cxqg + w.pg / 2) * 2;
        } else if (arched) {
            if (const auto seg = SegmentTwice(w, s)) {
                out.volume = w.ch * (w.a * w.cxqg + *seg / 2);
                out.area = w.a * w.cxqg * 2 + *seg;
            }
        }
        break;
    case 4:
    case 9:
        if (id == 60606 || !s.k) break;
        out.volume = *s.k * s.h * s.h * w.cqh;
        if (Is(id, {60602, 60603})) {
            if (w.a == 0) break;
            const double lowered = s.h - w.cqh * 2 * w.pg / w.a;
            out.area = *s.k * lowered * lowered * 2;
        } else {
            out.area = *s.k * s.h * s.h * 2;
        }
        break;
    case 7: {
        const double sides = w.cqh * s.h * 4;
        if (plain) out.area = w.a * w.cxqg * 2 + sides;
        if (gable) out.area = w.a * (w.cxqg + w.pg / 2) * 2 + sides;
        if (arched)
            if (const auto seg = SegmentTwice(w, s)) out.area = w.a * w.cxqg * 2 + *seg + sides;
        break;
    }
    case 10: {
        if (id == 60606 || !s.k) break;
        const double f = *s.k * s.h - w.ch;
        if (f + w.ch == 0) break;
        const double g = f / (f + w.ch) * s.h;
        out.area = (f * g + w.ch / 4 * w.H * 2) * 2;
        break;
    }
    default:
        break;
    }
    // A divisor of 0 writes nothing rather than inf or NaN.
    if (out.volume && !std::isfinite(*out.volume)) out.volume.reset();
    if (out.area && !std::isfinite(*out.area)) out.area.reset();
    return out;
}

// The frame of the dormer on its roof: x across, y into the roof, z up.
std::optional<AcGeMatrix3d> RoofFrame(const AcGePoint3d& base, const AcGeVector3d& dir)
{
    const AcGeVector3d z(0, 0, 1);
    const AcGeVector3d side = dir.crossProduct(z);
    AcGeVector3d depth = side.crossProduct(dir);
    depth.z = 0;
    if (!(side.length() > 0) || !(depth.length() > 0)) return std::nullopt;
    AcGeMatrix3d m;
    m.setCoordSystem(base, -side.normal(), depth.normal(), z);
    return m;
}

// The roof board's section (x, z at y = -tck), its bulges and its length
// back to the roof plane; false for a kind without one.
bool RoofSection(const CWindowData& w, const Sizes& s, AcGePoint3dArray& pts, AcGeDoubleArray& bulges, double& L)
{
    const double a = w.a, e = s.e, h = s.h, dbh = w.dbh, pg = w.pg, H = w.H, y = -w.tck;
    const double k = s.k.value_or(0);
    pts.clear();
    bulges.clear();
    const auto P = [&](double x, double z) { pts.push_back(AcGePoint3d(x, y, z)); };
    switch (w.VectorID) {
    case 60601:
        P(-e, h), P(e, h), P(e, h + dbh), P(-e, h + dbh);
        L = (h + dbh) * k + w.tck;
        break;
    case 60602:
    case 60603: {
        if (a == 0) return false;
        const double d = e * pg * 2 / a, t = std::sqrt(a * a / 4 + pg * pg) * dbh * 2 / a;
        P(-e, h + pg - d), P(0, h + pg), P(e, h + pg - d), P(e, h + pg - d + t), P(0, h + pg + t), P(-e, h + pg - d + t);
        L = (h + pg + t) * k + w.tck;
        break;
    }
    case 60604:
    case 60605: {
        if (a == 0 || pg == 0) return false;
        const double t = std::sqrt(a * a / 4 + pg * pg) * dbh * 2 / a, m = (a / 2) * (pg - dbh + t) / pg;
        P(-e, h), P(-a / 2, h), P(0, h + pg), P(a / 2, h), P(e, h), P(e, h + dbh), P(m, h + dbh), P(0, h + pg + t),
            P(-m, h + dbh), P(-e, h + dbh);
        L = (h + pg + t) * k + w.tck;
        break;
    }
    case 60606: {
        if (a == 0 || H == 0) return false;
        const double t = std::sqrt(a * a / 4 + H * H) * dbh * 2 / a, m = (a / 2) * (H + t) / H;
        P(-m, 0), P(-a / 2, 0), P(0, H), P(a / 2, 0), P(m, 0), P(0, H + t);
        L = (H + t) * k + w.tck;
        break;
    }
    case 60607: {
        if (!s.q || e == 0) return false;
        const double c0 = h - *s.q;
        const double w2 = w.R * w.R - e * e;
        const double wv = w2 > 0 ? std::sqrt(w2) : 0.0;
        const AcGePoint3d C(0, y, c0);
        const AcGePoint3d p0(-e, y, c0 + wv), p1(e, y, c0 + wv);
        const auto Out = [&](const AcGePoint3d& p) { return p + (p - C).normal() * dbh; };
        pts = {p0, p1, Out(p1), Out(p0)};
        const double b = qncommon::CompareDbl(wv, 0.0) == 0 ? 1.0 : (1 - wv / w.R) / e * w.R;
        bulges = {b, 0.0, -b, 0.0};
        L = (c0 + w.R + dbh) * k + w.tck;
        return true;
    }
    case 60608: {
        if (!s.q || a == 0) return false;
        const double c0 = h - *s.q;
        const double u2 = (w.R + dbh) * (w.R + dbh) - (h + dbh - c0) * (h + dbh - c0);
        if (!(u2 > 0)) return false;
        const double u = std::sqrt(u2);
        P(-e, h), P(-a / 2, h), P(a / 2, h), P(e, h), P(e, h + dbh), P(u, h + dbh), P(-u, h + dbh), P(-e, h + dbh);
        bulges.assign(pts.size(), 0.0);
        bulges[1] = (1 - (h - c0) / w.R) / (a / 2) * w.R;
        bulges[5] = -((w.R + dbh) - (h + dbh - c0)) / u;
        L = (c0 + w.R + dbh) * k + w.tck;
        return true;
    }
    default:
        return false;
    }
    bulges.assign(pts.size(), 0.0);
    return true;
}

// The length back to the roof plane of the side walls: the roof board's.
double SideLength(const CWindowData& w, const Sizes& s)
{
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    double L = 0.0;
    return RoofSection(w, s, pts, bulges, L) ? L : 0.0;
}

AcDbEntity* Extrude(const AcGePoint3dArray& pts, const AcGeDoubleArray& bulges, double L)
{
    if (pts.empty() || !(L > 0)) return nullptr;
    return Factory()->extrude(pts, bulges, pts[0], AcGeVector3d(0, 1, 0), AcGeVector3d(0, L, 0), 1.0, 0.0);
}

// Keeps the part of the solid on the side the normal points to.
void Slice(AcDbEntity*& solid, const AcGePoint3d& at, const AcGeVector3d& normal)
{
    AcDbEntity* rest = nullptr;
    if (solid) Factory()->getSlice(at, normal, solid, 0, rest);
    delete rest;
}

// Subtracts a copy of the solid moved by the offset: the skin on the other
// side stays. A failure frees the solid and throws.
void KeepSkin(AcDbEntity*& solid, const AcGeVector3d& offset, double tol)
{
    AcDbEntity* copy = Factory()->clone(solid);
    if (copy) copy->transformBy(AcGeMatrix3d::translation(offset));
    if (!copy || !Factory()->booleanOper(CEntityFactory::kSubtract, solid, copy, 0, tol)) {
        delete copy;
        delete solid;
        solid = nullptr;
        sfbool::ThrowBoolFailed();
    }
}

// The length of the strip under the front wall's sloped top.
double StripLength(const CWindowData& w, const Sizes& s)
{
    switch (w.VectorID) {
    case 60602:
    case 60604: return 2 * std::sqrt(w.a * w.a / 4 + w.pg * w.pg);
    case 60606: return 2 * std::sqrt(w.a * w.a / 4 + w.H * w.H);
    case 60607:
    case 60608: return s.arc ? 2 * *s.arc : 0.0;
    default: return 0.0;
    }
}

}  // namespace sfdoordormer

AcDbEntity* CCalAlgMethodDoor::CreateTigerWinRoof(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                  CWindowData record)
{
    using namespace sfdoordormer;
    const Sizes s = Derive(record, direction);
    const std::optional<AcGeMatrix3d> frame = RoofFrame(base, direction);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    double L = 0.0;
    if (!s.k || !frame || !RoofSection(record, s, pts, bulges, L)) return nullptr;
    AcDbEntity* roof = Extrude(pts, bulges, L);
    if (!roof) return nullptr;
    roof->transformBy(*frame);
    Slice(roof, base, direction);
    return roof;
}

AcDbEntity* CCalAlgMethodDoor::CreateTigerWinSideWalls(const AcGePoint3d& base, const AcGeVector3d& direction,
                                                       CWindowData record)
{
    using namespace sfdoordormer;
    if (record.VectorID == 60606) return nullptr;
    const Sizes s = Derive(record, direction);
    const std::optional<AcGeMatrix3d> frame = RoofFrame(base, direction);
    if (!s.k || !frame) return nullptr;
    const double a = record.a, c = record.cqh, h = s.h;
    const AcGePoint3dArray pts = {{-a / 2 - c, 0, 0}, {-a / 2, 0, 0}, {-a / 2, 0, h}, {-a / 2 - c, 0, h}};
    Owned walls(Extrude(pts, AcGeDoubleArray(4, 0.0), SideLength(record, s)));
    if (!walls.body) return nullptr;
    AcDbEntity* right = Factory()->clone(walls.body);
    if (right) right->transformBy(AcGeMatrix3d::translation(AcGeVector3d(a + c, 0, 0)));
    // One wall left out would be deducted as none.
    if (!UniteInto(walls.body, right)) sfbool::ThrowBoolFailed();
    walls.body->transformBy(*frame);
    walls.body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, kSkin)));
    return walls.Release();
}

int CCalAlgMethodDoor::DoCal_TigerWin(CCalEntity* entity, CCalItem* item, int)
{
    using namespace sfdoordormer;
    CTiming timing("CCalAlgMethodDoor::DoCal_TigerWin", "CreateEntity");
    // The dormer's bodies, without the roof hole that ends the view's list,
    // are handed to the item once.
    if (item->GetCalSolid().empty()) {
        if (CModelView* view = entity->GetModelView()) {
            const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
            for (std::size_t i = 0; i + 1 < solids.size(); ++i)
                if (AcDbEntity* copy = solids[i] ? Factory()->clone(solids[i]) : nullptr) item->AddCalSolid(copy);
        }
    }
    CWindowData record;
    if (!record.GetWindowData(entity->GetComID())) return 0;
    CComProp* prop = entity->GetPropW();
    const AcGePoint3d base = sfbag::Point(prop, "PTBASE");
    const CPropVariant* dirValue = sfbag::Value(prop, "DIRECTION");
    const AcGeVector3d dir = dirValue ? dirValue->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    const Sizes s = Derive(record, dir);
    const int n = item->GetCalItemID() % 100;
    const bool m2 = item->GetUnit() == "m2";

    if (n == 2 || n == 5 || n == 6) {
        Owned roof(CreateTigerWinRoof(base, dir, record));
        if (!roof.body) return 0;
        double strip = 0.0;
        if (n != 6) {
            if (m2) KeepSkin(roof.body, AcGeVector3d(0, 0, -kSkin), kUpperSkinTol);
        } else {
            strip = StripLength(record, s) * (record.VectorID == 60606 ? kAFrameStrip : record.ch) * 2;
            if (m2) {
                KeepSkin(roof.body, AcGeVector3d(0, 0, kSkin), kTol);
                const AcGeVector3d normal = dir.normal();
                Slice(roof.body, base + normal * kSkin, normal);
                if (record.VectorID == 60606 || record.VectorID == 60607) {
                    const AcGeVector3d v = dir.crossProduct(AcGeVector3d(0, 0, 1)).normal();
                    Slice(roof.body, base + v * s.e, -v);
                    Slice(roof.body, base - v * s.e, v);
                }
                AcDbEntity* walls = CreateTigerWinSideWalls(base, dir, record);
                if (walls && !roof.body) delete walls;
                if (walls && roof.body && !Factory()->booleanOper(CEntityFactory::kSubtract, roof.body, walls, 0, kTol))
                    sfbool::ThrowBoolFailed();
            }
        }
        double volume = 0.0, area = 0.0;
        Measure(roof.body, volume, area);
        SetVolume(volume);
        SetArea(area - strip);
        return 1;
    }
    const Quantity qty = Formula(n, record, s);
    if (qty.volume) SetVolume(*qty.volume);
    if (qty.area) SetArea(*qty.area);
    return 1;
}
