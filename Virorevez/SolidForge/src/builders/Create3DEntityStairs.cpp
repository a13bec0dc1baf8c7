// The stair dispatcher, the stair flight component and the parts every stair
// kind is built from: flights, handrails and posts.
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CPropException.h"
#include "BoolFailure.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidForge/TBData.h"
#include "SolidMaker/EntityFactory.h"
#include "StairParts.h"

namespace stairparts {

bool Greater(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6) == 1; }

bool StepsWithinReach(long long n, double tread, double riser)
{
    constexpr double kReach = 1e6;  // a kilometre, in mm
    const double steps = static_cast<double>(n);
    return steps <= kReach && steps * std::fabs(tread) <= kReach && steps * std::fabs(riser) <= kReach;
}

Solid Box(double x, double y, double z, double dx, double dy, double dz)
{
    return Solid(CEntityFactory::Instance()->createBox(AcGePoint3d(x, y, z), dx, dy, dz));
}

Solid Box(const AcGePoint3d& corner, double dx, double dy, double dz)
{
    for (double size : {dx, dy, dz})
        if (!std::isfinite(size) || !Greater(size, 0)) return nullptr;
    return Box(corner.x, corner.y, corner.z, dx, dy, dz);
}

bool HasBeam(double tlb, double tlh) { return Greater(tlh, 0) && Greater(tlb, 0); }

Solid Beam(double tlb, double tlh, double x, double y, double z, double length, double reach)
{
    if (!HasBeam(tlb, tlh)) return nullptr;
    return Box(x, y, z, length, tlb + reach, tlh);
}

Solid Beam(double tlb, double tlh, const AcGePoint3d& corner, double dx, double dy, double dz)
{
    if (!HasBeam(tlb, tlh)) return nullptr;
    return Box(corner, dx, dy, dz);
}

Solid Post(const AcGePoint3d& corner, double railingHeight) { return Box(corner, 25, 25, railingHeight - 100); }

AcDbEntity* Extrude(const AcGePoint3dArray& profile, const AcGeVector3d& normal, const AcGeVector3d& along)
{
    return CEntityFactory::Instance()->extrude(profile, AcGeDoubleArray(profile.size(), 0.0), profile.front(), normal,
                                               along, 1.0, 0.0);
}

Solid FiniteExtrude(const AcGePoint3dArray& profile, const AcGeVector3d& normal, const AcGeVector3d& along)
{
    if (profile.empty()) return nullptr;
    for (const AcGePoint3d& p : profile)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return nullptr;
    return Solid(Extrude(profile, normal, along));
}

double SlabDepth(double t, double h, double b) { return t * std::sqrt(h * h + b * b) / b; }

bool NeedsLevelBase(double t, double h, double b, double e) { return Greater(SlabDepth(t, h, b), e); }

Solid FlightOnLanding(int n, double t, double h, double b, double w, double e, const AcGePoint3d& q,
                      PlainFlight plain, LevelBaseFlight levelBase)
{
    if (NeedsLevelBase(t, h, b, e)) return Solid(levelBase(n, t, h, b, w, e, q));
    return Solid(plain(n, t, h, b, w, q));
}

FlightDims Flight(const CStairData& d, int j)
{
    if (j == 1) return {d.N1, d.tbh1, d.tbg1, d.tbk1, d.K1, d.H1};
    if (j == 2) return {d.N2, d.tbh2, d.tbg2, d.tbk2, d.K2, d.H2};
    return {d.N3, d.tbh3, d.tbg3, d.tbk3, d.K3, d.H3};
}

Solid TreadFlightOnLanding(const FlightDims& f, double w, double e, const AcGePoint3d& q, PlainFlight plain,
                           LevelBaseFlight levelBase)
{
    if (!Greater(f.b, 0)) return Solid(plain(f.n, f.t, f.h, f.b, w, q));
    return FlightOnLanding(f.n, f.t, f.h, f.b, w, e, q, plain, levelBase);
}

int UniteInto(AcDbEntity*& acc, AcDbEntity*& part)
{
    CTiming timing(kUnionTiming, "StairParts");
    return CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, acc, part, 0, 0.01);
}

namespace {

// Unites and answers the service's result; acc holds the union either way.
int UniteSolid(Solid& acc, Solid part)
{
    AcDbEntity* a = acc.release();
    AcDbEntity* b = part.release();
    const int done = UniteInto(a, b);
    acc.reset(a);
    delete b;  // consumed by the service; null by now
    return done;
}

}  // namespace

void Transform(AcDbEntity* e, const AcGeMatrix3d& m)
{
    if (e) e->transformBy(m);
}

void Unite(Solid& acc, Solid part)
{
    if (UniteSolid(acc, std::move(part))) return;
    acc.reset();
    sfbool::ThrowBoolFailed();
}

void UniteUntested(Solid& acc, Solid part) { UniteSolid(acc, std::move(part)); }

void Move(AcDbEntity* e, double dx, double dy, double dz)
{
    Transform(e, AcGeMatrix3d::translation(AcGeVector3d(dx, dy, dz)));
}

void Turn(AcDbEntity* e, double angle, const AcGePoint3d& through)
{
    Transform(e, AcGeMatrix3d::rotation(angle, AcGeVector3d(0, 0, 1), through));
}

void TurnClockwise(AcDbEntity* e, double angle, const AcGePoint3d& through)
{
    Transform(e, AcGeMatrix3d::rotation(angle, AcGeVector3d(0, 0, -1), through));
}

Solid Clone(const AcDbEntity* e) { return Solid(e ? CEntityFactory::Instance()->clone(e) : nullptr); }

Solid MovedClone(const AcDbEntity* e, double dx, double dy, double dz)
{
    Solid copy = Clone(e);
    Move(copy.get(), dx, dy, dz);
    return copy;
}

bool FlightsHaveRoom(double w, const CStairData& d)
{
    if (std::isfinite(w) && Greater(w, 0)) return true;
    constexpr const char* kNoRoom = "楼梯(VectorID:{})梯井过宽，梯段宽度{:g}不大于0(楼梯宽{:g}，梯井宽{:g})，未生成楼梯";
    SL_UIFunction::sendErrorMsg(fmt::format(kNoRoom, d.VectorID, w, d.D1, d.tjk), 1000);
    return false;
}

AcDbEntity* Placed(Solid stair, double angle, const AcGePoint3d& base)
{
    Turn(stair.get(), angle, base);
    return stair.release();
}

AcDbEntity* Finish(Solid stair, std::initializer_list<Solid*> parts, double angle, const AcGePoint3d& base)
{
    for (Solid* part : parts) Unite(stair, std::move(*part));
    return Placed(std::move(stair), angle, base);
}

}  // namespace stairparts

namespace stairs_dispatch {

using stairparts::Solid;

// The section in the plane x = q.x extruded w along +X.
AcDbEntity* Swept(const AcGePoint3dArray& points, double w)
{
    return stairparts::FiniteExtrude(points, AcGeVector3d(1, 0, 0), AcGeVector3d(w, 0, 0)).release();
}

// A flight's section in the plane x = q.x: its start startDepth below q,
// the front and back corner of each tread, and the top end's soffit s
// below the last tread.
AcGePoint3dArray FlightSection(int n, double s, double h, double b, const AcGePoint3d& q, double startDepth)
{
    AcGePoint3dArray points;
    points.emplace_back(q.x, q.y, q.z - startDepth);
    for (int i = 0; i < n; ++i) {
        points.emplace_back(q.x, q.y + i * b, q.z + (i + 1) * h);
        points.emplace_back(q.x, q.y + (i + 1) * b, q.z + (i + 1) * h);
    }
    points.emplace_back(q.x, q.y + n * b, q.z + n * h - s);
    return points;
}

}  // namespace stairs_dispatch

AcDbEntity* CCreate3DEntity::CreateStair(int componentId, AcGePoint3d base, double angle)
{
    CStairData data;
    if (data.GetStairData(componentId) == 0) return nullptr;
    if (!stairparts::StepsWithinReach(data.N1, data.tbk1, data.tbg1) ||
        !stairparts::StepsWithinReach(data.N2, data.tbk2, data.tbg2) ||
        !stairparts::StepsWithinReach(data.N3, data.tbk3, data.tbg3))
        return nullptr;
    switch (data.VectorID) {
    case 40301: case 40302: case 40303: return CreateZXDPStair(base, angle, data);
    case 40304: case 40305: case 40306: return CreateZXSPStair(base, angle, data);
    case 40307: case 40308: case 40309: return CreateZXSanPStair(base, angle, data);
    case 40310: case 40311: case 40312: return CreateBZSPStair(base, angle, data);
    case 40313: case 40314: case 40315: case 40316: return CreateZJSPStair(base, angle, data);
    case 40317: case 40318: case 40319: case 40320: return CreateZJSanPStair(base, angle, data);
    case 40321: return CreateSFZJStair(base, angle, data);
    case 40322: case 40323: return CreatePXStair(base, angle, data);
    case 40324:
        // The split kind reads the stored D2 as the width of its centre flights.
        std::swap(data.D1, data.D2);
        return CreateSPSFStair(base, angle, data);
    case 40325: return CreateYBStair(base, angle, data);
    case 40326: case 40328: return CreateHelixStair(base, angle, data);
    case 40327: return CreateArcStair(base, angle, data);
    default: return nullptr;
    }
}

AcDbEntity* CCreate3DEntity::CreateTB(const CTBData& data, AcGePoint3d base, double angle)
{
    using namespace stairparts;
    const double length = data.Ln + data.Lhsn + data.Lln + data.Lmn;
    AcGePoint3dArray points;
    GetTBJM_Points(data, AcGePoint3d(base.x, base.y - length, base.z), points);
    Solid flight(stairs_dispatch::Swept(points, data.ltk));
    // Without a flight there is nothing to rail (a rail alone is no flight).
    if (!flight) return nullptr;
    Solid rail;
    if (data.kqsz == 1 || data.kqsz == 3) rail.reset(CreateFS_TB(data, base));
    if (data.kqsz == 3) Unite(rail, MovedClone(rail.get(), 2 * data.fsjb - data.ltk, 0, 0));
    Unite(flight, std::move(rail));
    return Placed(std::move(flight), angle, base);
}

AcDbEntity* CCreate3DEntity::CreatePTTD(int n, double t, double h, double b, double w, const AcGePoint3d& q)
{
    if (n < 1 || !stairparts::StepsWithinReach(n, b, h)) return nullptr;
    const double s = stairparts::SlabDepth(t, h, b);
    return stairs_dispatch::Swept(stairs_dispatch::FlightSection(n, s, h, b, q, s), w);
}

AcDbEntity* CCreate3DEntity::CreateTSTD(int n, double t, double h, double b, double w, double e,
                                        const AcGePoint3d& q)
{
    if (n < 1 || !stairparts::StepsWithinReach(n, b, h)) return nullptr;
    const double s = stairparts::SlabDepth(t, h, b);
    AcGePoint3dArray points = stairs_dispatch::FlightSection(n, s, h, b, q, e);
    // Where the soffit comes down to the level q.z - e.
    points.emplace_back(q.x, q.y + (t * std::sqrt(h * h + b * b) - e * b) / h, q.z - e);
    return stairs_dispatch::Swept(points, w);
}

AcDbEntity* CCreate3DEntity::CreateFS(double H, double L, double g, double h, double b, const AcGePoint3d& q)
{
    using namespace stairparts;
    const AcGePoint3dArray band = {
        q, {q.x, q.y, q.z + 100}, {q.x, q.y + L + b, q.z + H + 100}, {q.x, q.y + L + b, q.z + H}};
    Solid rail(stairs_dispatch::Swept(band, 50));
    Solid first(CreateLG(g, h, b, AcGePoint3d(q.x, q.y + b, q.z - g + 100 + h)));
    Solid second = MovedClone(first.get(), 0, L - b, H - 2 * h);
    Unite(rail, std::move(first));
    Unite(rail, std::move(second));
    return rail.release();
}

AcDbEntity* CCreate3DEntity::CreateLG(double g, double h, double b, const AcGePoint3d& q)
{
    const AcGePoint3dArray post = {
        q, {q.x, q.y + 25, q.z}, {q.x, q.y + 25, q.z + g - 100 + (h / b) * 25}, {q.x, q.y, q.z + g - 100}};
    return stairs_dispatch::Swept(post, 25);
}
