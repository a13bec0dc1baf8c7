// Stair runs (type 408): the run's frame, its base quantities measured on
// the section rebuilt from its run record, and the stair-well strip beside
// it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodStair.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "RuleErrorLine.h"
#include "RuleSolidGuards.h"

namespace sfstairruns {

constexpr double kTol = 0.01;
// Runs whose directions differ by more than this are antiparallel.
constexpr double kAntiparallel = 3.0543261909900767;  // 175 degrees
// A well gap of this width or more is no stair well.
constexpr double kWidestWell = 1000.0;

const AcGeVector3d kAcross(1, 0, 0);

AcGeDoubleArray Zeros(std::size_t n) { return AcGeDoubleArray(n, 0.0); }

// The section face in the run's plane x = base.x.
AcDbEntity* SectionFace(const AcGePoint3dArray& p)
{
    if (p.size() < 3) return nullptr;
    return CEntityFactory::Instance()->CreateFaceBody(p, Zeros(p.size()), kAcross);
}

// The open polyline over the points swept across the run's width.
AcDbEntity* Strip(const AcGePoint3dArray& p, double width)
{
    if (p.size() < 2) return nullptr;
    return CEntityFactory::Instance()->CreateFaceBody_extrude(p, Zeros(p.size() - 1), kAcross, width);
}

// Unites the face into the body (a union into no body gives the face); the
// face is consumed.
void Unite(AcDbEntity*& body, AcDbEntity* face)
{
    if (!face) return;
    CEntityFactory::Instance()->booleanOper(0, body, face, 0, kTol);
}

// The side faces by the side setting: one for 1, both for 3, else none.
AcDbEntity* SideFaces(const AcGePoint3dArray& p, const CTBData& d)
{
    if (d.kqsz != 1 && d.kqsz != 3) return nullptr;
    AcDbEntity* body = SectionFace(p);
    if (body && d.kqsz == 3) {
        AcDbEntity* other = CEntityFactory::Instance()->clone(body);
        if (other) other->transformBy(AcGeMatrix3d::translation(AcGeVector3d(d.ltk, 0, 0)));
        Unite(body, other);
    }
    return body;
}

// The soffit's points: the section's first point and its last one, two or
// three by kind; none for a kind without a soffit or too few points.
AcGePoint3dArray SoffitPoints(const AcGePoint3dArray& p, int kind)
{
    const std::size_t n = p.size();
    switch (kind) {
    case 40801:
        if (n >= 2) return {p[0], p[n - 1]};
        break;
    case 40802:
    case 40803:
        if (n >= 4) return {p[0], p[n - 1], p[n - 2]};
        break;
    case 40804:
    case 40805:
        if (n >= 4) return {p[0], p[n - 1], p[n - 2], p[n - 3]};
        break;
    default: break;
    }
    return {};
}

bool HasSoffit(std::size_t n, int kind)
{
    return kind == 40801 || (kind >= 40802 && kind <= 40805 && n >= 4);
}

// The low end face and the risers, as strips between consecutive points.
void UniteRisers(AcDbEntity*& body, const AcGePoint3dArray& p, const CTBData& d)
{
    int risers = 0;
    switch (d.VectorID) {
    case 40801: risers = d.m - 1; break;
    case 40802:
    case 40803:
    case 40805: risers = d.m; break;
    case 40804: risers = d.m + 1; break;
    default: break;
    }
    const auto strip = [&](std::size_t i) {
        if (i + 1 < p.size()) Unite(body, Strip({p[i], p[i + 1]}, d.ltk));
    };
    for (int i = 0; i < risers; ++i) strip(2 * static_cast<std::size_t>(i));
    if (d.VectorID == 40805)
        for (int i = std::max(risers, 0); i < risers + d.mh; ++i) strip(2 * static_cast<std::size_t>(i) + 1);
}

// The run's upper outline: the section less its soffit points (the first
// point too where the low end is flat). False for a kind without one.
bool UpperOutline(const AcGePoint3dArray& p, int kind, AcGePoint3dArray& out)
{
    std::size_t front = 0, back = 0;
    switch (kind) {
    case 40801: back = 1; break;
    case 40802: front = 1, back = 2; break;
    case 40803: back = 2; break;
    case 40804: front = 1, back = 3; break;
    case 40805: back = 3; break;
    default: return false;
    }
    out.clear();
    if (p.size() > front + back) out.assign(p.begin() + static_cast<std::ptrdiff_t>(front), p.end() - static_cast<std::ptrdiff_t>(back));
    return true;
}

// u^2 * bs / (2 * hs): the triangle a skirting of height H gains or loses at
// a step's nose.
double Nose(double u, const CTBData& d) { return u * u * d.bs / (2.0 * d.hs); }

enum class SkirtingResult { Measured, NoSkirting, DividesByZero };

// The note of a run whose skirting formula would divide by zero.
constexpr const char* kSkirtingDividesByZero = "梯段的Ln、m、hs或Lhsn为0，踢脚线无法计算";

// The skirting length and area (area only for "m2") of one side; nothing
// for a kind without skirting or a run whose formula would divide by zero.
SkirtingResult Skirting(const CTBData& d, bool squareMetres, double H, double& length, double& area)
{
    const int kind = d.VectorID;
    if (kind < 40801 || kind > 40805) return SkirtingResult::NoSkirting;
    // The lengths of kinds 40803 to 40805 take (m - 1) / m; the areas of
    // 40802 to 40805 divide by Ln and hs, and of 40805 by Lhsn too.
    if ((kind >= 40803 && d.m == 0) || (squareMetres && kind >= 40802 && (d.Ln == 0.0 || d.hs == 0.0)) ||
        (squareMetres && kind == 40805 && d.Lhsn == 0.0))
        return SkirtingResult::DividesByZero;

    const double K = std::hypot(d.Ln, (d.m - 1) * d.hs);
    const double part = static_cast<double>(d.m - 1) / (d.m == 0 ? 1 : d.m);
    switch (kind) {
    case 40801:
    case 40802: length = K + d.Lln; break;
    case 40803:
    case 40804: length = std::hypot(d.Ln, d.TBGD) * part + d.Lhn + d.Lln; break;
    default:
        length = std::hypot(d.Ln, d.m * d.hs) * part + d.Lmn + std::hypot(d.Lhsn, (d.mh - 1) * d.hs);
        break;
    }
    area = 0.0;
    if (!squareMetres) return SkirtingResult::Measured;
    const double base = K * H + d.Ln * d.hs / 2.0;
    if (kind == 40801) {
        area = base * 2.0;
        return SkirtingResult::Measured;
    }
    const double X = K / d.Ln * H;
    switch (kind) {
    case 40802: area = (base + Nose(X + d.hs - H, d) + d.Lln * H) * 2.0; break;
    case 40803: area = (base - Nose(X - H, d) + d.Lhn * H) * 2.0; break;
    case 40804: area = (base + Nose(X + d.hs - H, d) - Nose(X - H, d) + d.Lln * H + d.Lhn * H) * 2.0; break;
    default: {
        const double K2 = std::hypot(d.Lhsn, (d.mh - 1) * d.hs);
        const double X2 = K2 / d.Lhsn * H;
        area = (base - Nose(X - H, d) + d.Lmn * H) * 2.0 + (K2 * H + d.Lhsn * d.hs / 2.0 + Nose(X2 + d.hs - H, d)) * 2.0;
        break;
    }
    }
    return SkirtingResult::Measured;
}

// The railing's length along the run; false for a kind without one.
bool RailingLength(const CTBData& d, double& L)
{
    const double flight = std::hypot(d.Ln + d.bs, d.TBGD);
    switch (d.VectorID) {
    case 40801: L = flight; return true;
    case 40802: L = flight + d.Lln - d.bs / 2.0; return true;
    case 40803: L = flight + d.Lhn - d.bs / 2.0; return true;
    case 40804: L = flight + d.Lln + d.Lhn - d.bs; return true;
    case 40805:
        L = std::hypot(d.Ln + d.bs, d.m * d.hs) + d.Lmn - d.bs + std::hypot(d.Lhsn + d.bs, d.mh * d.hs);
        return true;
    default: return false;
    }
}

// What a well side keeps: the narrowest gap found and the runs' overlap.
struct WellSide {
    bool found = false;
    double gap = 0.0;
    double overlap = 0.0;
    void Take(double g, double j)
    {
        if (found && qncommon::CompareDbl(gap, g) != 1) return;
        found = true;
        gap = g;
        overlap = j;
    }
    double Area() const
    {
        if (!found || qncommon::CompareDbl(gap, kWidestWell) != -1) return 0.0;
        return gap * overlap;
    }
};

}  // namespace sfstairruns

double CCalAlgMethodStair::RunFrame::PlanLength() const
{
    return data.Ln + data.Lhsn + data.Lmn + data.Lln + data.Lhn;
}

int CCalAlgMethodStair::GetRunFrame(CCalEntity* entity, RunFrame& frame)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    const CPropVariant* base = sfbag::Value(prop, "BASEPT");
    const CPropVariant* angle = sfbag::Value(prop, "rotateAngle");
    if (!base || !angle) return 0;
    frame.base = base->GetAsPoint3d();
    frame.angle = angle->GetAsDouble();
    frame.mirror = sfbag::Integer(prop, "bMirror");
    const CPropVariant* perp = sfbag::Value(prop, "vctPerpY");
    frame.perp = perp ? perp->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    frame.data.GetTBData(prop);

    const CTBData& d = frame.data;
    frame.place = AcGeMatrix3d::rotation(frame.angle, AcGeVector3d(0, 0, 1), frame.base);
    frame.down = AcGeVector3d(0, -1, 0);
    frame.down.transformBy(frame.place);
    frame.high = frame.base + AcGeVector3d(d.ltk / 2.0, d.Lhn, 0);
    frame.high.transformBy(frame.place);
    frame.low = frame.base + AcGeVector3d(d.ltk / 2.0, -(d.Ln + d.Lhsn + d.Lln + d.Lmn), 0);
    frame.low.transformBy(frame.place);
    AcGeMatrix3d mirror;
    if (frame.mirror == 1 && QnFun::geo::GetMirrorMatrix(frame.base, frame.perp, mirror)) {
        frame.high.transformBy(mirror);
        frame.low.transformBy(mirror);
    }
    return 1;
}

void CCalAlgMethodStair::PlaceBody(const RunFrame& frame, AcDbEntity*& body)
{
    if (!body) return;
    body->transformBy(frame.place);
    CCalAlg_Common::MirrorEntity(frame.base, frame.perp, frame.mirror, &body);
}

int CCalAlgMethodStair::DoCal_TBItem(CCalEntity* entity, CCalItem* item)
{
    using namespace sfstairruns;
    if (!entity || !item) return 0;
    RunFrame frame;
    if (!GetRunFrame(entity, frame)) return 0;
    const CTBData& d = frame.data;
    const int kind = d.VectorID;
    AcGePoint3dArray P;
    CCreate3DEntity::GetTBJM_Points(d, frame.base - AcGeVector3d(0, d.Ln + d.Lhsn + d.Lln + d.Lmn, 0), P);
    const std::size_t n = P.size();
    CEntityFactory* factory = CEntityFactory::Instance();

    sfguards::HeldBody owned;
    AcDbEntity*& body = owned.body;
    const auto measureBody = [&] {
        double volume = 0.0, area = 0.0;
        if (body) factory->getMassProp(body, volume, area);
        SetVolume(volume);
        SetArea(area);
    };

    switch (item->GetCalItemID() % 10) {
    case 0:
    case 1: {
        const double area = d.ltk * frame.PlanLength() * 2.0;
        SetArea(area);
        if (n >= 3) body = factory->extrude(P, Zeros(n), P[0], kAcross, AcGeVector3d(d.ltk, 0, 0), 1.0, 0.0);
        if (body) {
            double volume = 0.0, second = 0.0;
            factory->getMassProp(body, volume, second);
            SetVolume(volume);
            // The run solid's second mass value stands as the length, but
            // an item measured in metres takes the run's plan length: its
            // value is that length, never a surface.
            SetLength(item->GetUnit() == "m" ? frame.PlanLength() : second);
        }
        const CPropVariant* well = sfbag::ItemValue(item, "计算梯井投影面积");
        if (item->GetUnit() == "m2" && well && well->GetAsString() == "1") {
            const double w = GetWellProjectArea(entity);
            if (qncommon::CompareDbl(w, 0.0) == 1) {
                SetCalFormula(qncommon::SimpleStr(area / 2e6, 3) + "+梯井投影面积" + qncommon::SimpleStr(w / 2e6, 3));
                SetArea(area + w);
            }
        }
        break;
    }
    case 2:
        body = SideFaces(P, d);
        Unite(body, Strip(SoffitPoints(P, kind), d.ltk));
        UniteRisers(body, P, d);
        measureBody();
        break;
    case 3: {
        AcGePoint3dArray upper;
        if (!UpperOutline(P, kind, upper)) return 0;
        body = Strip(upper, d.ltk);
        measureBody();
        AddNoBeamFinishWidth(entity, item);
        break;
    }
    case 4: {
        const int sides = d.kqsz == 1 ? 1 : d.kqsz == 2 ? 2 : 0;
        if (sides == 0) return 1;
        double length = 0.0, area = 0.0;
        const SkirtingResult skirting =
            Skirting(d, item->GetUnit() == "m2", sfbag::ItemNumber(item, "踢脚高度(mm)"), length, area);
        if (skirting == SkirtingResult::DividesByZero) sferrline::Report(entity, item, kSkirtingDividesByZero);
        if (skirting != SkirtingResult::Measured) return 0;
        SetLength(length * sides);
        SetArea(area * sides);
        break;
    }
    case 5:
        if (!HasSoffit(n, kind)) return 0;
        body = Strip(SoffitPoints(P, kind), d.ltk);
        measureBody();
        break;
    case 6:
        if (d.kqsz != 1 && d.kqsz != 3) return 1;
        body = SideFaces(P, d);
        measureBody();
        break;
    case 7:
    case 8: {
        const int railings = d.kqsz == 1 ? 1 : d.kqsz == 3 ? 2 : 0;
        if (railings == 0) return 1;
        double L = 0.0;
        if (!RailingLength(d, L)) return 0;
        SetArea(L * d.lhg * railings * 2.0);
        SetLength((L + sfbag::ItemNumber(item, "扶手弯头附加长度(mm)")) * railings);
        break;
    }
    case 9: {
        const CPropVariant* strips = sfbag::ItemValue(item, "防滑条设置道数");
        SetLength(d.ltk * (d.m + d.mh) * (strips ? strips->GetAsInteger() : 0));
        break;
    }
    default: break;
    }

    if (body) {
        PlaceBody(frame, body);
        body->setColorIndex(1, true);
        item->AddCalSolid(owned.Release());
        return 1;
    }
    CopyViewSolids(entity, item, false);
    return 1;
}

double CCalAlgMethodStair::GetWellProjectArea(CCalEntity* entity)
{
    using namespace sfstairruns;
    std::vector<CCalEntity*> others;
    {
        std::unique_ptr<std::vector<CCalEntity*>> all(CCalEntitesManager::Instance()->GetCalEntitys());
        if (all)
            for (CCalEntity* e : *all)
                if (e && e != entity && e->GetComType() == 408) others.push_back(e);
    }
    if (others.empty()) return 0.0;

    RunFrame frame;
    if (!GetRunFrame(entity, frame)) return 0.0;
    const CTBData& d = frame.data;
    AcGeVector3d down = frame.mirror == 1 ? frame.perp : frame.down;
    if (down.isZeroLength()) return 0.0;
    const AcGeVector3d unit = down.normal();
    const AcGePoint3d high = frame.high;
    const double length = frame.PlanLength();
    const AcGePoint3d start(high.x, high.y, 0);
    const CGeBorder centre(start, start + unit * d.Ln, 0.0);

    WellSide left, right;
    for (CCalEntity* other : others) {
        RunFrame run;
        if (!GetRunFrame(other, run)) continue;
        // A mirrored run runs along its "vctPerpY", as this one does.
        const AcGeVector3d direction = run.mirror == 1 ? run.perp : run.down;
        if (direction.isZeroLength()) continue;
        if (qncommon::CompareDbl(down.angleTo(direction), kAntiparallel) != 1) continue;
        // It continues this run one level up or down.
        if (qncommon::CompareDbl(run.base.z, frame.base.z + d.TBGD) != 0 &&
            qncommon::CompareDbl(run.base.z + run.data.TBGD, frame.base.z) != 0)
            continue;
        AcGePoint3d top = run.high;
        top.z = 0;
        const double dist = (top - high).dotProduct(unit);
        if (!(dist > 5.0)) continue;
        const double overlap = std::max(0.0, run.PlanLength() + length - dist);
        if (!(overlap > 5.0)) continue;
        const double gap = std::max(0.0, centre.GetClosestDist(top, 1) - run.data.ltk / 2.0 - d.ltk / 2.0);
        (centre.IsLeft(top) == 1 ? left : right).Take(gap, overlap);
    }
    return left.Area() + right.Area();
}
