// Bay windows: the dispatcher of the window components, the rectangular and
// the trapezoid bay, and the bay frame they share with the corner bay.
#include <cmath>
#include <utility>

#include "BayWindowParts.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "BoolFailure.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/WindowData.h"
#include "SolidMaker/EntityFactory.h"

namespace baywindow {

bool Glazed(double thickness) { return CCalAlg_Common::CompareWithPrecision(thickness, 0, 6) == -1; }

bool SolidSide(double thickness) { return CCalAlg_Common::CompareWithPrecision(thickness, 0, 6) == 1; }

double Overhang(double thickness, double b1) { return Glazed(thickness) ? b1 : thickness; }

bool Walled(double thickness) { return SolidSide(thickness); }

double SideExtension(double thickness, double b1) { return Walled(thickness) ? thickness : b1; }

BayFamily FamilyOf(int vectorId)
{
    if (vectorId >= 60401 && vectorId <= 60404) return BayFamily::kRectangular;
    if (vectorId >= 60405 && vectorId <= 60409) return BayFamily::kTrapezoid;
    if (vectorId >= 60501 && vectorId <= 60504) return BayFamily::kCorner;
    return BayFamily::kNone;
}

bool NamesLeftWall(int vectorId)
{
    switch (vectorId) {
    case 60402: case 60404: case 60406: case 60408: case 60502: case 60504: return true;
    default: return false;
    }
}

bool NamesRightWall(int vectorId)
{
    switch (vectorId) {
    case 60403: case 60404: case 60407: case 60408: case 60503: case 60504: return true;
    default: return false;
    }
}

bool BayTurn(const AcGePoint3d& base, const AcGeVector3d& outward, AcGeMatrix3d& turn)
{
    turn.setToIdentity();
    const bool finite = std::isfinite(outward.x) && std::isfinite(outward.y) && std::isfinite(outward.z);
    if (!finite || outward.isZeroLength()) return false;
    const double angle = AcGeVector3d(0, 1, 0).angleTo(outward, AcGeVector3d::kZAxis);
    if (!std::isfinite(angle)) return false;
    turn.setToRotation(angle, AcGeVector3d::kZAxis, base);
    return true;
}

CornerPlan::CornerPlan(double angle) : cosA(std::cos(angle)), sinA(std::sin(angle)) {}

bool CornerPlan::Valid() const
{
    return std::isfinite(sinA) && std::isfinite(cosA) && CCalAlg_Common::CompareWithPrecision(sinA, 0, 6) == 1;
}

// The builders are given the direction from the bay towards the wall.
CBayParts::CBayParts(const AcGePoint3d& base, const AcGeVector3d& direction) : m_base(base)
{
    m_placed = BayTurn(base, -direction, m_turn);
}

CBayParts::~CBayParts() { FreeAll(); }

void CBayParts::FreeAll()
{
    for (AcDbEntity* part : m_parts) delete part;
    m_parts.clear();
    delete m_glazing;
    m_glazing = nullptr;
}

AcDbEntity* CBayParts::Box(double x, double y, double z, double dx, double dy, double dz) const
{
    for (double v : {x, y, z, dx, dy, dz})
        if (!std::isfinite(v)) return nullptr;
    if (!(dx > 0 && dy > 0 && dz > 0)) return nullptr;
    return CEntityFactory::Instance()->createBox(m_base + AcGeVector3d(x, y, z), dx, dy, dz);
}

AcDbEntity* CBayParts::Prism(const std::vector<PlanPoint>& outline, double z, double h) const
{
    if (outline.empty() || !std::isfinite(z) || !std::isfinite(h) || !(h > 0)) return nullptr;
    AcGePoint3dArray points;
    for (const PlanPoint& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
        points.push_back(m_base + AcGeVector3d(p.x, p.y, z));
    }
    const AcGeDoubleArray bulges(points.size(), 0.0);
    return CEntityFactory::Instance()->extrude(points, bulges, points.front(), AcGeVector3d::kZAxis,
                                               AcGeVector3d(0, 0, h), 1.0, 0.0);
}

void CBayParts::Finish(AcDbEntity* solid, int colour)
{
    if (!solid) return;
    m_parts.push_back(solid);  // owned from here on, even if turning fails
    solid->transformBy(m_turn);
    solid->setColorIndex(static_cast<std::int16_t>(colour));
}

void CBayParts::Glaze(AcDbEntity* pane)
{
    if (!pane) return;
    if (!m_glazing) {
        m_glazing = pane;
        return;
    }
    if (!CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, m_glazing, pane, 0, 0.01)) {
        delete pane;  // consumed by the service already; null then
        FreeAll();
        sfbool::ThrowBoolFailed();
    }
}

std::vector<AcDbEntity*> CBayParts::Take()
{
    AcDbEntity* glazing = std::exchange(m_glazing, nullptr);
    Finish(glazing, kGlassColour);
    return std::exchange(m_parts, {});
}

}  // namespace baywindow

namespace baywindows_cpp {

using baywindow::CBayParts;
using baywindow::Glazed;
using baywindow::kBoardColour;
using baywindow::kHalfPane;
using baywindow::kPane;
using baywindow::Overhang;
using baywindow::SolidSide;

// The sines and tangents of the two sides of a trapezoid bay against the
// wall line; false when they cannot be formed.
bool TrapezoidSides(const CWindowData& d, double& sL, double& tL, double& sR, double& tR)
{
    if (d.VectorID == 60405) {
        // Symmetric trapezoid from its two widths; the formula needs a
        // front pane deeper than its half thickness and boards that reach
        // out.
        if (CCalAlg_Common::CompareWithPrecision(d.b, kHalfPane, 6) != 1 ||
            CCalAlg_Common::CompareWithPrecision(d.b1, 0, 6) == 0)
            return false;
        const double e = d.b1 + kHalfPane, n = d.b - kHalfPane, f = d.b + 2 * d.b1 + kHalfPane;
        const double da = d.a - d.a1, depth = d.b + d.b1;
        const double x = e * std::sqrt(e * e * da * da + 4 * n * f * (depth * depth + da * da / 4)) / (2 * n * f);
        sL = sR = d.b1 / x;
        tL = tR = d.b / (x + d.a / 2 - d.a1 / 2);
    } else {
        sL = std::sin(d.ang1);
        tL = std::tan(d.ang1);
        sR = std::sin(d.ang2);
        tR = std::tan(d.ang2);
    }
    // A side must lean into the bay (an angle strictly between 0 and pi).
    for (double s : {sL, sR})
        if (!std::isfinite(s) || CCalAlg_Common::CompareWithPrecision(s, 0, 6) != 1) return false;
    for (double t : {tL, tR})
        if (std::isnan(t) || t == 0) return false;
    return true;
}

}  // namespace baywindows_cpp

std::vector<AcDbEntity*> CCreate3DEntity::CreateWindowEnt(int comType, int comId, AcGePoint3d basePoint,
                                                          AcGeVector3d direction)
{
    CWindowData data;
    if (!data.GetWindowData(comId)) return {};
    if (comType == 604) {
        if (data.VectorID >= 60401 && data.VectorID <= 60404) return CreateJXPC(basePoint, direction, data);
        if (data.VectorID >= 60405 && data.VectorID <= 60409) return CreateTXPC(basePoint, direction, data);
        return {};
    }
    if (comType == 606) return CreateLHC(basePoint, direction, data);
    return {};
}

std::vector<AcDbEntity*> CCreate3DEntity::CreateJXPC(AcGePoint3d basePoint, AcGeVector3d direction,
                                                     CWindowData data)
{
    using namespace baywindows_cpp;
    CBayParts parts(basePoint, direction);
    if (!parts.Placed()) return {};
    const double a = data.a, b = data.b, b1 = data.b1, H = data.H;
    const double oL = Overhang(data.t1, b1), oR = Overhang(data.t2, b1);
    const double x0 = -a / 2 - oL, width = a + oL + oR, depth = b + b1;

    parts.Finish(parts.Box(x0, 0, -data.h1, width, depth, data.h1), kBoardColour);
    parts.Finish(parts.Box(x0, 0, H, width, depth, data.h2), kBoardColour);
    parts.Glaze(parts.Box(-a / 2, b - kHalfPane, 0, a, kPane, H));
    // A side within 0.000001 of 0 thick gets neither pane nor piece.
    if (Glazed(data.t1))
        parts.Glaze(parts.Box(-a / 2 - kHalfPane, 0, 0, kPane, b + kHalfPane, H));
    else if (SolidSide(data.t1))
        parts.Finish(parts.Box(-a / 2 - data.t1, 0, 0, data.t1, depth, H), kBoardColour);
    if (Glazed(data.t2))
        parts.Glaze(parts.Box(a / 2 - kHalfPane, 0, 0, kPane, b + kHalfPane, H));
    else if (SolidSide(data.t2))
        parts.Finish(parts.Box(a / 2, 0, 0, data.t2, depth, H), kBoardColour);
    return parts.Take();
}

std::vector<AcDbEntity*> CCreate3DEntity::CreateTXPC(AcGePoint3d basePoint, AcGeVector3d direction,
                                                     CWindowData data)
{
    using namespace baywindows_cpp;
    CBayParts parts(basePoint, direction);
    double sL = 0, tL = 0, sR = 0, tR = 0;
    if (!parts.Placed() || !TrapezoidSides(data, sL, tL, sR, tR)) return {};
    const double a = data.a, b = data.b, H = data.H, D = data.b + data.b1;
    const double oL = Overhang(data.t1, data.b1), oR = Overhang(data.t2, data.b1);
    const double left = -a / 2, right = a / 2, paneDepth = b + kHalfPane;

    const std::vector<baywindow::PlanPoint> board = {
        {left - oL / sL, 0}, {left - oL / sL + D / tL, D}, {right + oR / sR - D / tR, D}, {right + oR / sR, 0}};
    parts.Finish(parts.Prism(board, -data.h1, data.h1), kBoardColour);
    parts.Finish(parts.Prism(board, H, data.h2), kBoardColour);
    parts.Glaze(parts.Box(left + b / tL, b - kHalfPane, 0, a - b / tL - b / tR, kPane, H));

    // A side pane is 8 thick across its line all the way to the front pane.
    if (Glazed(data.t1))
        parts.Glaze(parts.Prism({{left - kHalfPane / sL, 0},
                                 {left - kHalfPane / sL + paneDepth / tL, paneDepth},
                                 {left + kHalfPane / sL + paneDepth / tL, paneDepth},
                                 {left + kHalfPane / sL, 0}},
                                0, H));
    else if (SolidSide(data.t1))
        parts.Finish(
            parts.Prism({{left - oL / sL, 0}, {left - oL / sL + D / tL, D}, {left + D / tL, D}, {left, 0}}, 0, H),
            kBoardColour);

    if (Glazed(data.t2))
        parts.Glaze(parts.Prism({{right + kHalfPane / sR, 0},
                                 {right + kHalfPane / sR - paneDepth / tR, paneDepth},
                                 {right - kHalfPane / sR - paneDepth / tR, paneDepth},
                                 {right - kHalfPane / sR, 0}},
                                0, H));
    else if (SolidSide(data.t2))
        parts.Finish(
            parts.Prism({{right + oR / sR, 0}, {right + oR / sR - D / tR, D}, {right - D / tR, D}, {right, 0}}, 0, H),
            kBoardColour);
    return parts.Take();
}
