// Free bodies: the solid of a component's shape description, made of simple
// bodies combined in drawing order.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace bodybuild {

struct Section {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    AcGeVector3d normal;
};

// The outline of an edge list; false for a list that gives fewer than two
// points.
bool ReadSection(const CQNVectorBianArray& edges, int n, Section& out)
{
    if (!CreateEntityPubFun::GetSectionInfo(edges, n, out.points, out.bulges, out.normal)) return false;
    return out.points.size() >= 2;
}

bool HasCircle(const CQNVectorBianArray& edges)
{
    for (const CQNVectorEntityInfo_Bian& e : edges)
        if (e.GetBianType() == CQNVectorEntityInfo_Bian::Circle) return true;
    return false;
}

AcGePoint3d Mid(const AcGePoint3d& a, const AcGePoint3d& b)
{
    AcGePoint3d mid;
    CCreate3DEntity::GetMidpoint(a, b, mid);
    return mid;
}

// From `p` to the point itself, leaving the plane through `origin` with the
// normal.
AcGeVector3d OffPlane(const AcGePoint3d& p, const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    const AcGeVector3d n = normal.normal();
    return n * (p - origin).dotProduct(n);
}

bool Finite(double v)
{
    return std::isfinite(v);
}

bool Finite(const AcGePoint3d& p)
{
    return Finite(p.x) && Finite(p.y) && Finite(p.z);
}

// The box of repetition `up` of `n` (down = n + 1 - up): every formula with
// the repetition marks put in; null when its height is not a number or
// below 0.0001 in size.
AcDbEntity* Box(const CQNVectorEntityInfo_CFT& box, int n, int up)
{
    const bool repeat = n > 1;
    auto eval = [&](const std::string& f) {
        return qncommon::Calc(CQNVectorEntityInfo::ReplaceRepeatMarks(f, repeat, up, n + 1 - up));
    };
    auto point = [&](const CQNVectorEntityInfo_Pt& p) {
        return AcGePoint3d(eval(p.GetPtX()), eval(p.GetPtY()), eval(p.GetPtZ()));
    };
    const double h = eval(box.GetGD());
    if (!Finite(h) || std::fabs(h) < 0.0001) return nullptr;
    const AcGePoint3d p1 = point(box.GetPt1()), p2 = point(box.GetPt2()), p3 = point(box.GetPt3());
    if (!Finite(p1) || !Finite(p2) || !Finite(p3)) return nullptr;
    AcDbEntity* s = CEntityFactory::Instance()->createBox(p2, p2.distanceTo(p3), p1.distanceTo(p2), h);
    // The box lies along its side P2P3: turned by the side's signed angle
    // from the x axis, so a side below the axis turns it clockwise.
    const AcGeVector3d side = p3 - p2;
    const double turn = std::atan2(side.y, side.x);
    if (s && CCalAlg_Common::CompareWithPrecision(turn, 0, 6) != 0)
        s->transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, p2));
    return s;
}

AcDbEntity* Frustum(const CQNVectorEntityInfo_TAI& body, int n)
{
    Section s, e;
    if (!ReadSection(body.GetStartBianArr(), n, s) || !ReadSection(body.GetEndBianArr(), n, e)) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    if (HasCircle(body.GetStartBianArr()))
        return factory->createCone(Mid(s.points[0], s.points[1]), Mid(e.points[0], e.points[1]),
                                   s.points[0].distanceTo(s.points[1]) / 2, e.points[0].distanceTo(e.points[1]) / 2);
    const AcGeVector3d off = OffPlane(e.points[0], s.points[0], s.normal);
    // An end section in the start plane makes no solid.
    if (!(off.length() > 0.03)) return nullptr;
    return factory->createPyramid(s.points, off.normal(), e.points);
}

// A tapered extrusion of the start section, up or down to the end
// section's level by h.
AcDbEntity* SpecialFrustum(const CQNVectorEntityInfo_SpecTAI& body, int n, double h)
{
    Section s, e;
    if (!ReadSection(body.GetStartBianArr(), n, s) || !ReadSection(body.GetEndBianArr(), n, e)) return nullptr;
    const double rise = e.points[0].z - s.points[0].z;
    if (rise == 0 || h == 0) return nullptr;
    const AcGeVector3d v(0, 0, rise > 0 ? h : -h);
    const double inset = (s.points[0].distanceTo(s.points[1]) - e.points[0].distanceTo(e.points[1])) / 2;
    const double taper = std::atan(inset / h);
    return CEntityFactory::Instance()->extrude(s.points, s.bulges, s.points[0], v.normal(), v, 1.0, taper);
}

AcDbEntity* Apex(const CQNVectorEntityInfo_ZUI& body, int n, double h)
{
    if (h < 0.03) return nullptr;
    Section s;
    AcGePoint3d apex;
    if (!ReadSection(body.GetBianArr(), n, s) || !CreateEntityPubFun::GetPoint3d_PtInfo(body.GetBeginPt(), apex))
        return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    if (HasCircle(body.GetBianArr()))
        return factory->createCone(Mid(s.points[0], s.points[1]), apex, s.points[0].distanceTo(s.points[1]) / 2, 0);
    const AcGeVector3d off = OffPlane(apex, s.points[0], s.normal);
    if (off.isZeroLength()) return nullptr;
    return factory->createPyramid(s.points, off.normal(), apex);
}

AcDbEntity* Prism(const CQNVectorEntityInfo_ZHU& body, int n, double h)
{
    Section s;
    if (!ReadSection(body.GetBianArr(), n, s)) return nullptr;
    return CEntityFactory::Instance()->extrude(s.points, s.bulges, s.points[0], AcGeVector3d::kZAxis,
                                               AcGeVector3d(0, 0, h), 1.0, 0.0);
}

// Repetition j (from 0) of a body repeated n times.
AcDbEntity* Repetition(const CQNVectorEntityInfo_SimEnt& body, int n, int j)
{
    // A box reads its height with the repetition marks put in.
    if (body.IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_CFT)))
        return Box(static_cast<const CQNVectorEntityInfo_CFT&>(body), n, j + 1);
    const double h = qncommon::Calc(body.GetGD());
    if (!Finite(h)) return nullptr;
    if (body.IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_QIU))) {
        AcGePoint3d centre;
        const auto& sphere = static_cast<const CQNVectorEntityInfo_QIU&>(body);
        if (!CreateEntityPubFun::GetPoint3d_PtInfo(sphere.GetPtCenter(), centre)) return nullptr;
        return CEntityFactory::Instance()->createSphere(centre, h);
    }
    if (body.IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_TAI)))
        return Frustum(static_cast<const CQNVectorEntityInfo_TAI&>(body), n);
    if (body.IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_SpecTAI)))
        return SpecialFrustum(static_cast<const CQNVectorEntityInfo_SpecTAI&>(body), n, h);
    if (body.IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_ZUI)))
        return Apex(static_cast<const CQNVectorEntityInfo_ZUI&>(body), n, h);
    if (body.IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_ZHU)))
        return Prism(static_cast<const CQNVectorEntityInfo_ZHU&>(body), n, h);
    return nullptr;
}

// The whole part of the multiplier; 1 for 0 or a formula that is no number.
int Multiplier(const std::string& formula)
{
    const double v = qncommon::Calc(formula);
    if (!Finite(v) || std::fabs(v) >= static_cast<double>(INT_MAX)) return 1;
    const int n = static_cast<int>(v);
    return n == 0 ? 1 : n;
}

// The repetitions of the body united; null when none yields a solid.
AcDbEntity* Repeated(const CQNVectorEntityInfo_SimEnt& body)
{
    const int n = Multiplier(body.GetDTBL());
    AcDbEntity* all = nullptr;
    for (int j = 0; j < n; ++j) {
        AcDbEntity* s = Repetition(body, n, j);
        if (!s) continue;
        if (!all) {
            all = s;
            continue;
        }
        CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, all, s, 0, 0.01);
        delete s;
    }
    return all;
}

int Operation(int relation)
{
    if (relation == 1) return CEntityFactory::kUnion;
    if (relation == 2) return CEntityFactory::kSubtract;
    return CEntityFactory::kIntersect;
}

}  // namespace bodybuild

AcDbEntity* CCreate3DEntity::CreateEntity_Body(int comId, AcGePoint3d insertPoint, double angle)
{
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(comId);
    if (!shape || shape->GetVectorDrawInfo().empty()) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* result = nullptr;
    for (const CQNVectorEntityInfo_SimEnt* body : shape->GetVectorDrawInfo()) {
        if (!body) continue;
        if (body->IsKindOf(RUNTIME_CLASS(CQNVectorEntityInfo_JM))) {
            delete result;
            return nullptr;
        }
        AcDbEntity* part = bodybuild::Repeated(*body);
        // A body that yields nothing leaves the shape as it is.
        if (!part) continue;
        if (!result) {
            result = part;
            continue;
        }
        factory->booleanOper(bodybuild::Operation(body->GetEntRelation()), result, part, 0, 0.01);
        delete part;
    }
    if (!result) return nullptr;
    if (CCalAlg_Common::CompareWithPrecision(angle, 0, 6) != 0)
        result->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    result->transformBy(AcGeMatrix3d::translation(insertPoint - AcGePoint3d::kOrigin));
    return result;
}
