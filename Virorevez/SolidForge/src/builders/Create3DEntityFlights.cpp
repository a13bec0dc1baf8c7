// Stair flights: the side section of a flight of each kind, and the
// handrail of one side that follows the flight and its landings.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Host/AcDbEntity.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/TBData.h"
#include "StairParts.h"

namespace sfflights {

// Appends section points given as (y, z) from the base point.
struct Section {
    const AcGePoint3d& base;
    AcGePoint3dArray& out;
    void Add(double y, double z) const { out.emplace_back(base.x, base.y + y, base.z + z); }
    // Steps j from `from` to `to`, the flight starting at (y0, z0): the top
    // of each tread j + 1 from its front to its back. The indices are wide so
    // that a step count near the int range's end cannot wrap.
    void Steps(long long from, long long to, double y0, double z0, double tread, double riser) const
    {
        for (long long j = from; j <= to; ++j) {
            Add(y0 + j * tread, z0 + (j + 1) * riser);
            Add(y0 + (j + 1) * tread, z0 + (j + 1) * riser);
        }
    }
};

// Unites each part into the rail in turn, the results not examined;
// without a rail the parts are dropped and there is none.
AcDbEntity* UniteInto(AcDbEntity* rail, std::initializer_list<AcDbEntity*> parts)
{
    stairparts::Solid railed(rail);
    for (AcDbEntity* part : parts) {
        stairparts::Solid piece(part);
        if (railed) stairparts::UniteUntested(railed, std::move(piece));
    }
    return railed.release();
}

// Whether a run of `count` steps fits its plan length: its count - 1 treads
// lie within the run, with half a tread of slack for rounded figures. A
// count past that folds the section back over the run's end (and a count
// near the int range's end would ask for billions of points).
bool RunFits(long long count, double run, double tread)
{
    const double treads = std::fabs(run) / std::fabs(tread);
    return std::isfinite(treads) && static_cast<double>(count - 1) <= treads + 0.5;
}

}  // namespace sfflights

void CCreate3DEntity::GetTBJM_Points(const CTBData& d, AcGePoint3d base, AcGePoint3dArray& points)
{
    // The slope's length and the knee offset divide by the tread and riser.
    if (d.bs == 0.0 || d.hs == 0.0)
        return;
    // The steps of each run lie within its plan length: Ln, and Lhsn for the
    // upper run of 40805.
    if (!sfflights::RunFits(d.m, d.Ln, d.bs) || (d.VectorID == 40805 && !sfflights::RunFits(d.mh, d.Lhsn, d.bs)))
        return;
    const sfflights::Section s{base, points};
    const double L = std::sqrt(d.hs * d.hs + d.bs * d.bs);
    const double v = L * d.tbh / d.bs;            // slab thickness measured vertically
    const double k = d.tbh * (L - d.bs) / d.hs;   // knee beyond a landing's edge
    const double top = d.TBGD - d.hs - v;         // underside at the last riser
    switch (d.VectorID) {
    case 40801:
        s.Add(0, -v);
        s.Steps(0, d.m - 2LL, 0, 0, d.bs, d.hs);
        s.Add(d.Ln, top);
        break;
    case 40802:
        s.Add(0, -d.tbh);
        s.Add(0, 0);
        s.Add(d.Lln, 0);
        s.Steps(0, d.m - 2LL, d.Lln, 0, d.bs, d.hs);
        s.Add(d.Lln + d.Ln, top);
        s.Add(d.Lln + k, -d.tbh);
        break;
    case 40803:
        s.Add(0, -v);
        s.Steps(0, d.m - 1LL, 0, 0, d.bs, d.hs);
        s.Add(d.Ln + d.Lhn, d.TBGD);
        s.Add(d.Ln + d.Lhn, d.TBGD - d.tbh);
        s.Add(d.Ln + d.bs + k, d.TBGD - d.tbh);
        break;
    case 40804:
        s.Add(0, -d.tbh);
        s.Add(0, 0);
        s.Add(d.Lln, 0);
        s.Steps(0, d.m - 1LL, d.Lln, 0, d.bs, d.hs);
        s.Add(d.Lln + d.Ln + d.Lhn, d.TBGD);
        s.Add(d.Lln + d.Ln + d.Lhn, d.TBGD - d.tbh);
        s.Add(d.Lln + d.Ln + d.bs + k, d.TBGD - d.tbh);
        s.Add(d.Lln + k, -d.tbh);
        break;
    case 40805: {
        const double landing = d.m * d.hs;
        s.Add(0, -v);
        s.Steps(0, d.m - 1LL, 0, 0, d.bs, d.hs);
        s.Add(d.Ln + d.Lmn, landing);
        s.Steps(0, d.mh - 2LL, d.Ln + d.Lmn, landing, d.bs, d.hs);
        s.Add(d.Ln + d.Lmn + d.Lhsn, top);
        s.Add(d.Ln + d.Lmn + k, landing - d.tbh);
        s.Add(d.Ln + d.bs + k, landing - d.tbh);
        break;
    }
    default:
        break;
    }
}

AcDbEntity* CCreate3DEntity::CreateFS_TB(CTBData d, AcGePoint3d P)
{
    if (d.VectorID < 40801 || d.VectorID > 40805)
        return nullptr;
    const double X = P.x + d.ltk - d.fsjb - 25;                // the rail's side face
    const double Y0 = P.y - d.Ln - d.Lhsn - d.Lmn - d.bs / 2;  // its lower end
    const double Z0 = P.z + d.lhg - 100;                       // its bottom there
    if (d.VectorID == 40801)
        return CreateFS(d.TBGD, d.Ln, d.lhg, d.hs, d.bs, AcGePoint3d(X, Y0, Z0));

    auto rail = [&](std::initializer_list<std::pair<double, double>> yz) {
        AcGePoint3dArray pts;
        for (const auto& [y, z] : yz) pts.emplace_back(X, y, z);
        return stairparts::Extrude(pts, AcGeVector3d(1, 0, 0), AcGeVector3d(50, 0, 0));
    };
    auto post = [&](double y, double z) { return stairparts::Box(X, y, z, 25, 25, d.lhg).release(); };
    auto baluster = [&](double y, double z) { return CreateLG(d.lhg, d.hs, d.bs, AcGePoint3d(X, y, z)); };
    const double mh = d.m * d.hs;  // the middle landing's level (40805)

    switch (d.VectorID) {
    case 40802:
        return sfflights::UniteInto(rail({{Y0 - d.Lln + d.bs / 2, Z0},
                                          {Y0 - d.Lln + d.bs / 2, Z0 + 100},
                                          {Y0, Z0 + 100},
                                          {P.y + d.bs / 2, Z0 + d.TBGD + 100},
                                          {P.y + d.bs / 2, Z0 + d.TBGD},
                                          {Y0, Z0}}),
                                    {post(Y0 - d.Lln + d.bs, P.z), post(Y0 - 25, P.z),
                                     baluster(P.y - d.bs / 2, P.z + d.TBGD - d.hs)});
    case 40803:
        return sfflights::UniteInto(rail({{Y0, Z0},
                                          {Y0, Z0 + 100},
                                          {Y0 + d.Ln + d.bs, Z0 + d.TBGD + 100},
                                          {P.y + d.Lhn, Z0 + d.TBGD + 100},
                                          {P.y + d.Lhn, Z0 + d.TBGD},
                                          {Y0 + d.Ln + d.bs, Z0 + d.TBGD}}),
                                    {baluster(Y0 + d.bs, P.z + d.hs), post(P.y + d.bs / 2, P.z + d.TBGD),
                                     post(P.y + d.Lhn - d.bs / 2 - 25, P.z + d.TBGD)});
    case 40804:
        return sfflights::UniteInto(rail({{Y0 - d.Lln + d.bs / 2, Z0},
                                          {Y0 - d.Lln + d.bs / 2, Z0 + 100},
                                          {Y0, Z0 + 100},
                                          {Y0 + d.Ln + d.bs / 2, Z0 + d.TBGD + 100},
                                          {P.y + d.Lhn, Z0 + d.TBGD + 100},
                                          {P.y + d.Lhn, Z0 + d.TBGD},
                                          {Y0 + d.Ln + d.bs / 2, Z0 + d.TBGD},
                                          {Y0, Z0}}),
                                    {post(Y0 - d.Lln + d.bs, P.z), post(Y0 - 25, P.z),
                                     post(P.y + d.bs / 2 - 25, P.z + d.TBGD),
                                     post(P.y + d.Lhn - d.bs / 2 - 25, P.z + d.TBGD)});
    default:  // 40805
        return sfflights::UniteInto(rail({{Y0, Z0},
                                          {Y0, Z0 + 100},
                                          {Y0 + d.Ln + d.bs, Z0 + mh + 100},
                                          {Y0 + d.Ln + d.Lmn, Z0 + mh + 100},
                                          {Y0 + d.Ln + d.Lmn + d.Lhsn + d.bs, Z0 + d.TBGD + 100},
                                          {Y0 + d.Ln + d.Lmn + d.Lhsn + d.bs, Z0 + d.TBGD},
                                          {Y0 + d.Ln + d.Lmn, Z0 + mh},
                                          {Y0 + d.Ln + d.bs, Z0 + mh}}),
                                    {baluster(Y0 + d.bs, P.z + d.hs), post(Y0 + d.bs + d.Ln, P.z + mh),
                                     post(P.y - d.Lhsn - d.bs / 2 - 25, P.z + mh),
                                     baluster(P.y - d.bs / 2, P.z + d.TBGD - d.hs)});
    }
}
