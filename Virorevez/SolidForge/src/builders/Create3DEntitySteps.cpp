// Entrance steps and ramps: the solid of one step or ramp component from its
// shape parameters, with its railings, side walls and platforms.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Host/AcDbEntity.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/RampData.h"
#include "SolidForge/StepData.h"
#include "SolidMaker/EntityFactory.h"
#include "StairParts.h"
#include "ToolChest/QnCommon.h"

namespace sfsteps {

using stairparts::Solid;

// Offsets (dx, dy, dz) from the base point of the flight's working frame:
// approached from -Y, rising toward the line through the base point, +X
// across the flight.
struct Frame {
    AcGePoint3d p;

    AcGePoint3d At(double dx, double dy, double dz) const { return {p.x + dx, p.y + dy, p.z + dz}; }

    // The profile in the plane dx = x, given as (dy, dz), pushed L along +X.
    Solid AlongX(double x, double L, std::initializer_list<std::pair<double, double>> yz) const
    {
        AcGePoint3dArray pts;
        for (const auto& [dy, dz] : yz) pts.push_back(At(x, dy, dz));
        return Prism(pts, AcGeVector3d(1, 0, 0), AcGeVector3d(L, 0, 0));
    }
    // The profile in the plane dy = y, given as (dx, dz), pushed L along -Y.
    Solid AlongMinusY(double y, double L, std::initializer_list<std::pair<double, double>> xz) const
    {
        AcGePoint3dArray pts;
        for (const auto& [dx, dz] : xz) pts.push_back(At(dx, y, dz));
        return Prism(pts, AcGeVector3d(0, -1, 0), AcGeVector3d(0, -L, 0));
    }
    // A box from its lowest corner, built only with every size positive: a
    // rail or platform whose length runs out is absent, not laid backwards.
    Solid Box(double dx, double dy, double dz, double sx, double sy, double sz) const
    {
        return stairparts::Box(At(dx, dy, dz), sx, sy, sz);
    }
    // Keeps the part of the body on the side the normal points to.
    void Cut(Solid& body, double dx, double dy, double dz, const AcGeVector3d& normal) const
    {
        if (!body) return;
        AcDbEntity* e = body.release();
        AcDbEntity* rest = nullptr;
        CEntityFactory::Instance()->getSlice(At(dx, dy, dz), normal, e, 0, rest);
        body.reset(e);
    }

    static Solid Prism(const AcGePoint3dArray& pts, const AcGeVector3d& normal, const AcGeVector3d& vec)
    {
        if (!std::isfinite(vec.x) || !std::isfinite(vec.y) || !std::isfinite(vec.z)) return nullptr;
        return stairparts::FiniteExtrude(pts, normal, vec);
    }
};

// Unites the parts into the first, in order; the results are not examined
// (a missing part is left out, a missing first part is taken over by the next).
Solid United(std::initializer_list<Solid*> parts)
{
    Solid acc;
    for (Solid* part : parts) stairparts::UniteUntested(acc, std::move(*part));
    return acc;
}

// The part and a copy of it moved along +X, united.
Solid WithCopy(Solid part, double dx)
{
    Solid copy = stairparts::MovedClone(part.get(), dx, 0, 0);
    stairparts::UniteUntested(part, std::move(copy));
    return part;
}

// Turned about the vertical through the base point by the angle from
// (0, -1, 0) to the direction, counter-clockwise seen from above.
AcDbEntity* Placed(Solid body, const AcGePoint3d& base, const AcGeVector3d& direction)
{
    const double angle = AcGeVector3d(0, -1, 0).angleTo(direction, AcGeVector3d::kZAxis);
    return stairparts::Placed(std::move(body), angle, base);
}

bool Positive(double v) { return qncommon::CompareDbl(v, 0.0) == 1; }

// The step side wall: its foot W3 + W4 in front of the building line, H2
// high there, rising to H + H3 at W4 and level back to the line.
Solid StepWall(const Frame& f, const CStepData& d, double x)
{
    return f.AlongX(x, d.QB1,
                    {{0, 0}, {-d.W3 - d.W4, 0}, {-d.W3 - d.W4, d.H2}, {-d.W4, d.H + d.H3}, {0, d.H + d.H3}});
}

// The railing climbing the steps at dx = x (its 50 wide rail's side face):
// the sloped handrail with its balusters, the top rail of length `topRail`
// and the posts at (dx, dy).
Solid StepRailing(stairparts::Handrail handrail, const Frame& f, const CStepData& d, double x, double topRail,
                  std::initializer_list<std::pair<double, double>> posts)
{
    const AcGePoint3d corner = f.At(x, -d.W1 - d.W2 - d.B1 / 2, d.LGH - 100);
    Solid rail(handrail(d.H, d.W1, d.LGH, d.H1, d.B1, corner));
    Solid top = f.Box(x, -d.W2 + d.B1 / 2, d.H + d.LGH - 100, 50, topRail, 100);
    stairparts::UniteUntested(rail, std::move(top));
    for (const auto& [dx, dy] : posts) stairparts::UniteUntested(rail, f.Box(dx, dy, d.H, 25, 25, d.LGH - 100));
    return rail;
}

}  // namespace sfsteps

AcDbEntity* CCreate3DEntity::CreateStep(int comId, AcGePoint3d base, AcGeVector3d direction)
{
    using namespace sfsteps;
    CStepData d;
    if (d.GetStepData(comId) == 0) return nullptr;
    // Without a riser the profile bounds nothing.
    if (d.N < 1) return nullptr;
    const Frame f{base};
    const double s = d.VectorID == 80604 ? d.QB2 : 0.0;

    AcGePoint3dArray profile;
    const double front = -d.W1 - d.W2 - s;
    for (int i = 0; i < d.N; ++i) {
        profile.push_back(f.At(0, front + i * d.B1, i * d.H1));
        profile.push_back(f.At(0, front + i * d.B1, (i + 1) * d.H1));
    }
    profile.push_back(f.At(0, -s, d.H));
    profile.push_back(f.At(0, -s, 0));
    Solid body = Frame::Prism(profile, AcGeVector3d(1, 0, 0), AcGeVector3d(d.A, 0, 0));
    if (!body) return nullptr;

    Solid extra;
    const double postRun = (d.W2 - d.B1 / 2) / 3;  // spacing of the 80601 posts
    switch (d.VectorID) {
    case 80601:
        if (Positive(d.LGH)) {
            const double x = d.LGJ - 25;
            const double y = -d.W2 + d.B1 / 2;
            extra = WithCopy(StepRailing(&CreateFS, f, d, x, d.W2 - d.B1 / 2, {{x, y + postRun}, {x, y + 2 * postRun}}),
                             d.A - 2 * d.LGJ);
        }
        break;
    case 80602:
        extra = WithCopy(StepWall(f, d, 0), d.A - d.QB1);
        break;
    case 80603:
        if (Positive(d.LGH)) {
            const double x = d.A - d.LGJ - 25;
            const double back = -d.LGJ - 25;
            extra = StepRailing(&CreateFS, f, d, x, d.W2 - d.B1 / 2 - d.LGJ + 25,
                                {{x, -d.W2 + d.B1 / 2}, {x, back}, {d.LGJ, back}, {d.A - d.LGJ - 275, back}});
            stairparts::UniteUntested(extra, f.Box(0, back, d.H + d.LGH - 100, d.A - d.LGJ, 50, 100));
        }
        break;
    case 80604: {
        Solid wall = StepWall(f, d, d.A - d.QB1);
        Solid platform = f.Box(0, -d.QB2, 0, d.A - d.QB1, d.QB2, d.H + d.H3);
        extra = United({&wall, &platform});
        break;
    }
    default:
        break;
    }
    stairparts::UniteUntested(body, std::move(extra));
    return Placed(std::move(body), base, direction);
}

AcDbEntity* CCreate3DEntity::CreateRamp(int comId, AcGePoint3d base, AcGeVector3d direction)
{
    using namespace sfsteps;
    CRampData d;
    if (d.GetRampData(comId) == 0) return nullptr;
    const Frame f{base};
    const double rise = d.W * d.N;          // of the straight ramps' slope
    const double first = d.W3 * d.N;        // of the lower flight (80703, 80704)
    const double top = first + d.W2 * d.N2;  // of the upper flight

    Solid body;
    switch (d.VectorID) {
    case 80701:
    case 80702: {
        Solid platform = f.Box(d.QB, -d.W1, rise - d.h1, d.A, d.W1, d.h1);
        Solid slope = f.AlongX(d.QB, d.A,
                               {{-d.W1 - d.W, -d.h1}, {-d.W1 - d.W, 0}, {-d.W1, rise}, {-d.W1, rise - d.h1}});
        Solid foot = f.Box(d.QB, -d.W1 - d.W - d.W2, -d.h1, d.A, d.W2, d.h1);
        body = United({&platform, &slope, &foot});
        break;
    }
    case 80703: {
        const double x2 = d.W1 + d.W2;
        Solid upper = f.AlongMinusY(0, d.B2,
                                    {{x2 + d.A1, first - d.h1},
                                     {x2 + d.A1, first},
                                     {x2, first},
                                     {d.W1, top},
                                     {0, top},
                                     {0, top - d.h1},
                                     {d.W1, top - d.h1},
                                     {x2, first - d.h1}});
        const double y = -d.B2;
        Solid lower = f.AlongX(x2, d.A1,
                               {{y - d.W3 - d.W4, -d.h1},
                                {y - d.W3 - d.W4, 0},
                                {y - d.W3, 0},
                                {y, first},
                                {y, first - d.h1},
                                {y - d.W3, -d.h1}});
        body = United({&upper, &lower});
        break;
    }
    case 80704: {
        const double y = -d.B4;
        Solid upper = f.AlongX(0, d.B2,
                               {{y - d.W2 - d.W1, top},
                                {y - d.W2 - d.W1, top - d.h1},
                                {y - d.W2, top - d.h1},
                                {y, first - d.h1},
                                {y, first},
                                {y - d.W2, top}});
        Solid landing = f.Box(0, y, first - d.h1, d.B3, d.B4, d.h1);
        Solid lower = f.AlongX(d.B2 + d.A, d.A1,
                               {{y - d.W3 - d.W4, 0},
                                {y - d.W3 - d.W4, -d.h1},
                                {y - d.W3, -d.h1},
                                {y, first - d.h1},
                                {y, first},
                                {y - d.W3, 0}});
        body = United({&upper, &landing, &lower});
        break;
    }
    default:
        return nullptr;
    }

    if (d.VectorID == 80701) {
        // Side walls along both edges of the slope, with a railing on each.
        const double foot = -d.W4 - d.W5 - d.W6;
        Solid wall = f.AlongX(0, d.QB,
                              {{0, -d.h1 - d.h2},
                               {foot, -d.h1 - d.h2},
                               {foot, d.H},
                               {-d.W4 - d.W6, d.H},
                               {-d.W6, rise + d.H},
                               {0, rise + d.H}});
        if (Positive(d.LGH)) {
            const double lo = d.H + d.LGH - 50;
            const double hi = d.H + d.LGH;
            Solid rail = f.AlongX(d.QB / 2 - 15, 30,
                                  {{foot, lo},
                                   {-d.W4 - d.W6, lo},
                                   {-d.W6, rise + lo},
                                   {0, rise + lo},
                                   {0, rise + hi},
                                   {-d.W6, rise + hi},
                                   {-d.W4 - d.W6, hi},
                                   {foot, hi}});
            stairparts::UniteUntested(wall, std::move(rail));
            Solid post = f.Box(d.QB / 2 - 10, foot + 60, d.H, 20, 20, d.LGH - 50);
            const double moves[][2] = {{d.W5 - 80, 0}, {d.W5 + d.W4 - 60, rise}, {d.W5 + d.W4 + d.W6 - 80, rise}};
            for (const auto& m : moves) stairparts::UniteUntested(wall, stairparts::MovedClone(post.get(), 0, m[0], m[1]));
            stairparts::UniteUntested(wall, std::move(post));
        }
        Solid walls = WithCopy(std::move(wall), d.A + d.QB);
        stairparts::UniteUntested(body, std::move(walls));
    } else if (d.VectorID == 80702) {
        // Sloped sides: the side-slope body under the ramp's slope, then
        // the whole cut under both side slopes.
        Solid sides = f.AlongMinusY(0, d.W + d.W1,
                                    {{0, 0},
                                     {d.h1, 0},
                                     {d.A1, rise - d.h1},
                                     {d.A - d.A1, rise - d.h1},
                                     {d.A - d.h1, 0},
                                     {d.A, 0},
                                     {d.A - d.A1, rise},
                                     {d.A1, rise}});
        f.Cut(sides, 0, -d.W1, rise, AcGeVector3d(0, rise, -d.W));
        stairparts::UniteUntested(body, std::move(sides));
        f.Cut(body, 0, 0, 0, AcGeVector3d(rise, 0, -d.A1));
        f.Cut(body, d.A, 0, 0, AcGeVector3d(-rise, 0, -d.A1));
    }
    if (!body) return nullptr;
    return Placed(std::move(body), base, direction);
}
