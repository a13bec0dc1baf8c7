// Ceilings and roofs: where a beam's two side lines lie against a wall it
// runs along, seen from points of the wall's centre line, and the part of
// the beam that a flush or projecting finish counts along that wall.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcGeCircArc2d.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "ToolChest/QnCommon.h"

#include "AddModelSteps.h"
#include "DeductSteps.h"
#include "MetopeSteps.h"
#include "ViewBagValues.h"

namespace sfbeampiece {

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// The codes of the left and right side lines at distances x and y from a
// wall point, h half the wall's width and m the beam's width.
void SideCodes(double x, double y, double h, double m, int& left, int& right)
{
    if (Cmp(y, x + m) == 0) {
        // The wall point lies beyond the left line.
        left = 1;
        if (Cmp(y, h) == 0)
            right = 4;
        else if (Cmp(y, h) == 1)
            right = Cmp(x, h) == 0 ? 2 : (Cmp(x, h) == 1 ? 1 : 3);
        else
            right = 5;
        return;
    }
    if (Cmp(x, y + m) == 0) {
        // Beyond the right line.
        right = 5;
        if (Cmp(x, h) == 0)
            left = 2;
        else if (Cmp(x, h) == 1)
            left = Cmp(y, h) == 0 ? 4 : (Cmp(y, h) == 1 ? 5 : 3);
        else
            left = 1;
        return;
    }
    // Between the lines.
    left = Cmp(x, h) == -1 ? 1 : (Cmp(x, h) == 0 ? 2 : 3);
    right = Cmp(y, h) == -1 ? 5 : (Cmp(y, h) == 0 ? 4 : 3);
}

}  // namespace sfbeampiece

void CCalAlgMethodDecorate::GetLiangPosOnWall(double d1, double d2, double d3, double d4, double wallWidth,
                                              double beamWidth, int& c1, int& c2, int& c3, int& c4)
{
    const double h = wallWidth / 2.0;
    sfbeampiece::SideCodes(d1, d2, h, beamWidth, c1, c2);
    sfbeampiece::SideCodes(d3, d4, h, beamWidth, c3, c4);
}

namespace sfbeampiece {

constexpr double kAlongTol = 0.08726646259971647;  // 5 degrees
constexpr double kOverhang = 20.0;
constexpr double kCentreTol = 2.0;

// Plan distance from a point to the line through `on` along `dir`.
double PlanDistance(const AcGePoint3d& p, const AcGePoint3d& on, const AcGeVector3d& dir)
{
    const AcGeVector3d d(dir.x, dir.y, 0.0);
    if (d.isZeroLength()) return 0.0;
    const AcGeVector3d v(p.x - on.x, p.y - on.y, 0.0);
    return std::fabs(d.crossProduct(v).z) / d.length();
}

void Drop(AcDbEntity*& piece)
{
    delete piece;
    piece = nullptr;
}

// The piece less (or within) the band, the band consumed; false when the
// solid service fails.
bool Cut(int type, AcDbEntity*& piece, AcDbEntity* band)
{
    if (!band) return false;
    return sfdeductsteps::Factory()->booleanOper(type, piece, band, 0, sfdeductsteps::kTol) != 0;
}

enum class Act { Keep, Drop, Subtract, Intersect, CutLeft, CutRight };

// What the rule's family does with a beam parallel to the wall, from the
// side codes and the three overhangs.
Act ParallelAct(bool flush, int left, int right, bool eS, bool eL, bool eR)
{
    const int pair = left * 10 + right;
    switch (pair) {
    case 13:
        return flush ? (eS ? Act::Drop : Act::Subtract) : (eS ? Act::Subtract : Act::Drop);
    case 14:
    case 24:
    case 25:
        return flush ? Act::Keep : Act::Drop;
    case 15:
        return Act::Drop;
    case 23:
        return flush ? (eS ? Act::Intersect : Act::Keep) : (eS ? Act::Subtract : Act::Drop);
    case 33:
        if (eL && eR) return flush ? Act::Drop : Act::Keep;
        if (eL) return flush ? Act::CutLeft : Act::CutRight;
        if (eR) return flush ? Act::CutRight : Act::CutLeft;
        return flush ? Act::Keep : Act::Drop;
    case 34:
        return flush ? (eL ? Act::Drop : Act::Keep) : (eL ? Act::Subtract : Act::Drop);
    case 35:
        return flush ? (eL ? Act::Drop : Act::Subtract) : (eL ? Act::Subtract : Act::Drop);
    default:
        return Act::Keep;
    }
}

bool IsFlushRule(int rule) { return rule == 2010 || rule == 2013 || rule == 2049; }

}  // namespace sfbeampiece

int CCalAlgMethodDecorate::AddModel_HaveWall(double beamBulge, double wallBulge, int ruleId,
                                             const AcGeVector3d& beamDir, const AcGeVector3d& wallDir,
                                             CComProp* beam, CComProp* wall, AcDbEntity*& piece)
{
    CTiming timing("CCalAlgMethodDecorate::AddModel_HaveWall", "CreateEntity");
    return sfaddmodel::HaveWall(sfaddmodel::Copy::Finish, beamBulge, wallBulge, ruleId, beamDir, wallDir, beam, wall,
                                piece);
}

int sfaddmodel::HaveWall(Copy copy, double beamBulge, double wallBulge, int ruleId, const AcGeVector3d& beamDir,
                         const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece)
{
    using namespace sfbeampiece;
    if (!piece) return 1;
    const bool flush = IsFlushRule(ruleId);
    const double angle = beamDir.angleTo(wallDir);
    AcGePoint3d ws = sfbag::Point(wall, "Pt_StartPtOfZx"), we = sfbag::Point(wall, "Pt_EndPtOfZx");
    const AcGePoint3d bs = sfbag::Point(beam, "startpoint"), be = sfbag::Point(beam, "endpoint");
    const double beamWidth = sfbag::Number(beam, "JMWidth");
    const double wallWidth = sfmetope::WallWidth(wall);
    const double low = sfbag::Number(beam, "MostLowBG"), high = sfbag::Number(beam, "MostHighBG");
    const bool beamArc = Cmp(beamBulge, 0.0) != 0, wallArc = Cmp(wallBulge, 0.0) != 0;
    if (beamArc != wallArc) {
        Drop(piece);
        return 1;
    }
    if (!beamArc) {
        if (Cmp(angle, kAlongTol) == 1 && Cmp(M_PI - angle, kAlongTol) == 1) {
            Drop(piece);
            return 1;
        }
        // The part of the beam between the wall's ends.
        viewbag::Slice(piece, ws, wallDir);
        if (piece) viewbag::Slice(piece, we, -wallDir);
        if (!piece) return 1;
        std::vector<AcGePoint3d> band{bs, be};
        std::vector<double> bulges{beamBulge};
        if (!CCalAlg_Common::SegmentToBand(band, bulges, AcGeVector3d(0, 0, 1), beamWidth)) return 0;
        // Distances from the wall's end points to the left and right side lines.
        const double d1 = PlanDistance(we, band[0], beamDir), d2 = PlanDistance(we, band[1], beamDir);
        const double d3 = PlanDistance(ws, band[0], beamDir), d4 = PlanDistance(ws, band[1], beamDir);
        int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        SideCodes(d1, d2, wallWidth / 2.0, beamWidth, c1, c2);
        SideCodes(d3, d4, wallWidth / 2.0, beamWidth, c3, c4);
        // The wall's strip over the beam's height.
        ws.z = we.z = low;
        const double h = high - low;
        auto strip = [&] { return CCreate3DEntity::CreateWall(wallBulge, ws, we, h, h, wallWidth, h); };
        const bool parallel = CCalAlg_Common::CompareWithPrecision(angle, 0.0, 4) == 0 ||
                              CCalAlg_Common::CompareWithPrecision(angle, M_PI, 4) == 0;
        if (!parallel) return Cut(CEntityFactory::kSubtract, piece, strip()) ? 1 : 0;
        Act act = Act::Keep;
        if (c1 == c3 && c2 == c4) {
            const double half = wallWidth / 2.0;
            act = ParallelAct(flush, c1, c2, Cmp(d4 - half, kOverhang) == 1, Cmp(d1 - half, kOverhang) == 1,
                              Cmp(d2 - half, kOverhang) == 1);
        }
        AcGeVector3d n = beamDir.crossProduct(AcGeVector3d(0, 0, 1));
        n.z = 0.0;
        if (!n.isZeroLength()) n = n.normal() * (wallWidth / 2.0);
        switch (act) {
        case Act::Keep:
            return 1;
        case Act::Drop:
            Drop(piece);
            return 1;
        case Act::Subtract:
            return Cut(CEntityFactory::kSubtract, piece, strip()) ? 1 : 0;
        case Act::Intersect:
            return Cut(CEntityFactory::kIntersect, piece, strip()) ? 1 : 0;
        case Act::CutLeft:
            viewbag::Slice(piece, we - n, n);
            return 1;
        case Act::CutRight:
            viewbag::Slice(piece, we + n, -n);
            return 1;
        }
        return 1;
    }
    // Both arcs: concentric, the beam wider than the wall and its arc
    // reaching the wall arc's start.
    if (Cmp(wallWidth / 2.0, beamWidth / 2.0) == 1) {
        Drop(piece);
        return 1;
    }
    const AcGeCircArc2d beamArc2(AcGePoint2d(bs.x, bs.y), AcGePoint2d(be.x, be.y), beamBulge, Adesk::kFalse);
    const AcGeCircArc2d wallArc2(AcGePoint2d(ws.x, ws.y), AcGePoint2d(we.x, we.y), wallBulge, Adesk::kFalse);
    if (beamArc2.center().distanceTo(wallArc2.center()) > kCentreTol) {
        Drop(piece);
        return 1;
    }
    if (copy == Copy::Balcony) {
        // The copy asks whether the beam's circle holds one of its ends.
        if (!beamArc2.isInside(AcGePoint2d(bs.x, bs.y)) && !beamArc2.isInside(AcGePoint2d(be.x, be.y))) {
            Drop(piece);
            return 1;
        }
    } else {
        const double s1 = beamArc2.startAng(), e1 = beamArc2.endAng();
        // The beam arc's end angle may run past a full turn: the wall's
        // start angle is taken in the same turn.
        double s2 = wallArc2.startAng();
        if (qncommon::CompareDbl(std::min(s1, e1), s2) == 1) s2 += 2.0 * M_PI;
        if (qncommon::CompareDbl(std::max(s1, e1), s2) == -1 || qncommon::CompareDbl(std::min(s1, e1), s2) == 1) {
            Drop(piece);
            return 1;
        }
    }
    const bool large = Cmp(beamWidth / 2.0 - wallWidth / 2.0, kOverhang) == 1;
    if (flush == large) {
        Drop(piece);
        return 1;
    }
    // The half planes at the wall arc's ends that hold the arc's side.
    const AcGePoint3d c(wallArc2.center().x, wallArc2.center().y, ws.z);
    const AcGeVector3d z(0, 0, 1);
    AcGeVector3d nS = (ws - c).crossProduct(z), nE = z.crossProduct(we - c);
    // The copy keeps the half planes as they are on a wall of at most half
    // a circle, whichever way it turns.
    const bool halfOrLess = qncommon::CompareDbl(std::fabs(wallBulge), 1.0) != 1;
    if (qncommon::CompareDbl(wallBulge, 0.0) == 1 && !(copy == Copy::Balcony && halfOrLess)) {
        nS = -nS;
        nE = -nE;
    }
    if (qncommon::CompareDbl(std::fabs(wallBulge), 1.0) == 1) {
        // More than half a circle: the arc's side is the union of the two
        // half planes, so what lies outside both is taken away.
        AcDbEntity* outside = sfdeductsteps::Factory()->clone(piece);
        viewbag::Slice(outside, ws, -nS);
        if (outside) viewbag::Slice(outside, we, -nE);
        if (!outside) return 1;
        return Cut(CEntityFactory::kSubtract, piece, outside) ? 1 : 0;
    }
    viewbag::Slice(piece, ws, nS);
    if (piece) viewbag::Slice(piece, we, nE);
    return 1;
}
