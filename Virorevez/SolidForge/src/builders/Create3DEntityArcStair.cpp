// The arc stair: a curved flight between two arcs of the plan, with lofted
// slab and handrails.
#include <cmath>
#include <initializer_list>
#include <memory>

#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidMaker/EntityFactory.h"
#include "StairParts.h"

namespace sfarcstair {

const AcGeVector3d kUp(0, 0, 1);

// N points along the arc from its start to its end, equally spaced.
bool Divide(const AcDbArc& arc, int n, AcGePoint3dArray& out)
{
    double length = 0;
    double end = 0;
    if (arc.getEndParam(end) != Acad::eOk || arc.getDistAtParam(end, length) != Acad::eOk) return false;
    for (int i = 0; i < n; ++i) {
        AcGePoint3d p;
        if (arc.getPointAtDist(i * length / (n - 1), p) != Acad::eOk) return false;
        out.push_back(p);
    }
    return true;
}

AcGeVector3d Lift(double z) { return AcGeVector3d(0, 0, z); }

}  // namespace sfarcstair

void CCreate3DEntity::CreateOtherEnt(AcGePoint3dArray& q, CStairData d, AcGePoint3dArray& s, AcGePoint3dArray& a,
                                     AcGePoint3dArray& b)
{
    using sfarcstair::Lift;
    const double L = std::sqrt(d.tbk1 * d.tbk1 + d.tbg1 * d.tbg1);
    if (q.size() < 4 || d.tbk1 == 0.0 || L == 0.0) return;
    const AcGePoint3d &Q0 = q[0], &Q1 = q[1], &Q2 = q[2], &Q3 = q[3];

    // The slab: square to the slope at the upper edge, vertical at the lower.
    const double t = d.tbh1 + d.tbk1 * d.tbg1 / L;
    const double vs = L * d.tbh1 / d.tbk1;
    const AcGeVector3d n = (Q0 + Lift(d.tbg1) - Q2).crossProduct(Q3 - Q2).normal();
    for (const AcGePoint3d& p : {Q0, Q1, Q1 - t * n, Q0 - t * n, Q3, Q2, Q2 - Lift(vs), Q3 - Lift(vs)})
        s.push_back(p);

    // A rail 50 by 50, fsjb in from the edge through `lower` and `upper`.
    auto rail = [&](const AcGePoint3d& lower, const AcGePoint3d& lowerOther, const AcGePoint3d& upper,
                    const AcGePoint3d& upperOther, bool inner, AcGePoint3dArray& out) {
        const AcGeVector3d ul = (lowerOther - lower).normal(), uu = (upperOther - upper).normal();
        const AcGePoint3d p4 = lower + d.fsjb * ul + Lift(d.tbg1 + d.lhg - 50), p5 = p4 - 50 * ul;
        const AcGePoint3d p0 = upper + d.fsjb * uu + Lift(2 * d.tbg1 + d.lhg - 50), p1 = p0 - 50 * uu;
        const AcGeVector3d m = (50 * uu).crossProduct(inner ? p1 - p5 : p5 - p1).normal() * 50;
        for (const AcGePoint3d& p : {p0, p1, p1 + m, p0 + m, p4, p5, p5 + m, p4 + m}) out.push_back(p);
    };
    rail(Q2, Q3, Q1, Q0, true, a);
    rail(Q3, Q2, Q0, Q1, false, b);
}

AcDbEntity* CCreate3DEntity::CreateArcStair(AcGePoint3d P, double angle, CStairData d)
{
    using namespace sfarcstair;
    using stairparts::UniteInto;
    if (d.N1 < 2 || d.tbk1 == 0.0) return nullptr;
    CEntityFactory* f = CEntityFactory::Instance();

    // The plan: the centre on the right of the chord O->E, R from both.
    const AcGePoint3d O(0, 0, 0), E(d.LW, d.LH, 0);
    const double chord = O.distanceTo(E);
    const double rise2 = d.R * d.R - chord * chord / 4;
    if (!(chord > 0) || !(rise2 >= 0) || !std::isfinite(rise2)) return nullptr;
    const AcGePoint3d M = O + (E - O) / 2;
    const AcGePoint3d Cc = M + (E - O).crossProduct(kUp).normal() * std::sqrt(rise2);

    // A and B: the outer circle's crossings on the -x side of O's horizontal
    // and on the +y side of E's vertical.
    const double Ro = d.R + d.D1;
    const double ax2 = Ro * Ro - (O.y - Cc.y) * (O.y - Cc.y);
    const double by2 = Ro * Ro - (E.x - Cc.x) * (E.x - Cc.x);
    if (!(ax2 >= 0) || !(by2 >= 0)) return nullptr;
    const double ax = CCalAlg_Common::CompareWithPrecision(Cc.x - std::sqrt(ax2), 0, 6) == -1
                          ? Cc.x - std::sqrt(ax2)
                          : Cc.x + std::sqrt(ax2);
    const double by = CCalAlg_Common::CompareWithPrecision(Cc.y + std::sqrt(by2), d.LH, 6) == 1
                          ? Cc.y + std::sqrt(by2)
                          : Cc.y - std::sqrt(by2);
    const AcGePoint3d A(ax, O.y, 0), B(E.x, by, 0);

    std::unique_ptr<AcDbArc> outerArc(QnFun::ent::CreateArc(Cc, B, A, true));
    std::unique_ptr<AcDbArc> innerArc(QnFun::ent::CreateArc(Cc, E, O, true));
    if (!outerArc || !innerArc) return nullptr;
    AcGePoint3dArray outer, inner;
    if (!Divide(*outerArc, d.N1, outer) || !Divide(*innerArc, d.N1, inner)) return nullptr;
    const double dEnd = outer[0].distanceTo(inner[0]);

    // The treads from the bottom up, with the loft sections of their edges.
    std::vector<AcGePoint3dArray> slabList, innerList, outerList;
    AcDbEntity* result = nullptr;
    for (int i = d.N1 - 2; i >= 0; --i) {
        AcGePoint3dArray q = {outer[i], inner[i], inner[i + 1], outer[i + 1]};
        AcDbEntity* tread = stairparts::Extrude(q, kUp, Lift(d.tbg1));
        AcGePoint3dArray s, a, b;
        CreateOtherEnt(q, d, s, a, b);

        if (i == 1 || i == d.N1 - 3) {
            const AcGeVector3d v = q[3] - q[2], u = v.normal();
            const AcGePoint3d F2 = q[2] + (d.fsjb - 25) * u;
            const AcGePoint3d F3 = q[2] + d.fsjb * u + Lift(d.tbg1);
            // Across the edge, on the side the baluster line's offset points
            // to (along the edge when that offset is 0).
            const AcGeVector3d along = d.fsjb < 25 ? -u : u;
            const AcGeVector3d w = kUp.crossProduct(along).normal() * 25;
            AcDbEntity* baluster = stairparts::Extrude({F3 - w, F2 - w, F2, F3}, kUp, Lift(d.lhg - 60));
            AcDbEntity* twin = f->clone(baluster);
            stairparts::Transform(twin, AcGeMatrix3d::translation(v - (2 * d.fsjb - 25) * u));
            if (baluster) UniteInto(baluster, twin);
            else delete twin;
            if (tread) UniteInto(tread, baluster);
            else delete baluster;
        }
        stairparts::Transform(tread, AcGeMatrix3d::translation(Lift((d.N1 - i - 2) * d.tbg1)));

        if (s.size() == 8) {
            auto section = [](const AcGePoint3dArray& from, int first, double z) {
                AcGePoint3dArray out;
                for (int k = first; k < first + 4; ++k) out.push_back(from[k] + Lift(z));
                return out;
            };
            if (i == d.N1 - 2) {
                slabList.push_back(section(s, 4, 0));
                innerList.push_back(section(a, 4, 0));
                outerList.push_back(section(b, 4, 0));
            }
            slabList.push_back(section(s, 0, (d.N1 - i - 1) * d.tbg1));
            innerList.push_back(section(a, 0, (d.N1 - i - 2) * d.tbg1));
            outerList.push_back(section(b, 0, (d.N1 - i - 2) * d.tbg1));
        }
        UniteInto(result, tread);
    }

    // Each list is lofted section to section with ruled faces: a smooth loft
    // through the stepped sections wanders below the slab and its union with
    // the treads loses whole treads. One loft through all the sections shares
    // each inner section between its two neighbours, as the union of the
    // lofts of each pair would, without a boolean for every pair.
    for (const auto* list : {&slabList, &innerList, &outerList}) {
        AcDbEntity* loft = list->size() >= 2 ? f->create_by_faces_to_skin(*list, 0, true) : nullptr;
        UniteInto(result, loft);
    }
    if (stairparts::HasBeam(d.tl1b, d.tl1h)) {
        AcDbEntity* landing = f->createBox(AcGePoint3d(d.LW, d.LH - d.gzcd2, d.H1 - d.tl1h), d.tl1b,
                                           dEnd + d.gzcd1 + d.gzcd2, d.tl1h);
        UniteInto(result, landing);
    }
    if (result) {
        result->transformBy(AcGeMatrix3d::rotation(angle, kUp, O));
        result->transformBy(AcGeMatrix3d::translation(P - O));
    }
    return result;
}
