/*
 * Evaluates the formula texts of a component's shape into section outlines (points with bulges)
 * and places them in space or in a polyline. Each formula has its repeat marks replaced and is
 * then evaluated; points, outlines and whole components build on that step, and a result that is
 * not finite fails the calls above it. The section functions evaluate into local lists first, so a
 * failed evaluation leaves the caller's output as it was.
 */
#include "AreaGeom/CreateEntityPubFun.h"

#include <cmath>
#include <memory>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectTables.h"

namespace CreateEntityPubFun {

// Keeps one entry per name: a known name has its value replaced in place, a new one goes to the
// end.
void CEntityinfo::SetValue(const std::string& name, double value)
{
    for (auto& [n, v] : m_values)
        if (n == name) {
            v = value;
            return;
        }
    m_values.emplace_back(name, value);
}

int CEntityinfo::GetValue(const std::string& name, double& value) const
{
    for (const auto& [n, v] : m_values)
        if (n == name) {
            value = v;
            return 1;
        }
    return 0;
}

// A missing name answers 0.0, just as a stored 0 does; the other overload tells them apart.
double CEntityinfo::GetValue(const std::string& name) const
{
    double v = 0.0;
    GetValue(name, v);
    return v;
}

namespace {

// `value` is overwritten even on failure, so callers pass a local.
bool Eval(const std::string& formula, bool repeat, int up, int down, double& value)
{
    value = CQNVectorEntityInfo::EvalFormula(CQNVectorEntityInfo::ReplaceRepeatMarks(formula, repeat, up, down));
    return std::isfinite(value);
}

bool EvalPt(const CQNVectorEntityInfo_Pt& pt, bool repeat, int up, int down, AcGePoint3d& out)
{
    double x, y, z;
    if (!Eval(pt.GetPtX(), repeat, up, down, x) || !Eval(pt.GetPtY(), repeat, up, down, y) ||
        !Eval(pt.GetPtZ(), repeat, up, down, z))
        return false;
    out.set(x, y, z);
    return true;
}

// Repetition j of n (j from 0).
bool Outline(const CQNVectorBianArray& edges, int n, int j, AcGePoint3dArray& pts, std::vector<double>& bulges)
{
    if (edges.size() < 2) return false;
    const bool repeat = n > 1;
    // The two counters run against each other: with n = 3, up goes 1, 2, 3 while down goes 3, 2,
    // 1.
    const int up = j + 1, down = n - j;
    AcGePoint3dArray p;
    std::vector<double> b;
    // For a circle the begin points of the first two edges are the ends of a diameter; bulge 1 on
    // both sides makes two half circles.
    if (edges.front().GetBianType() == CQNVectorEntityInfo_Bian::Circle) {
        AcGePoint3d a, c;
        if (!EvalPt(edges[0].GetBeginPt(), repeat, up, down, a) || !EvalPt(edges[1].GetBeginPt(), repeat, up, down, c))
            return false;
        p = {a, c};
        b = {1.0, 1.0};
    } else {
        for (const CQNVectorEntityInfo_Bian& e : edges) {
            AcGePoint3d q;
            double bulge = 0.0;
            if (!EvalPt(e.GetBeginPt(), repeat, up, down, q)) return false;
            // The bulge text of a line is not evaluated, so its bulge stays 0 whatever the text
            // holds.
            if (e.GetBianType() != CQNVectorEntityInfo_Bian::Line && !Eval(e.GetBulge(), repeat, up, down, bulge))
                return false;
            p.push_back(q);
            b.push_back(bulge);
        }
    }
    pts = std::move(p);
    bulges = std::move(b);
    return true;
}

AcGeVector3d PlaneNormal(const AcGePoint3dArray& pts)
{
    bool level = true;
    for (const AcGePoint3d& p : pts)
        if (std::fabs(p.z - pts.front().z) > 1e-9) level = false;
    // A level outline gets +Z whichever way it runs.
    if (level) return {0.0, 0.0, 1.0};
    // Newell's normal, turned to point up (or along +x, +y when upright).
    AcGeVector3d n;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const AcGePoint3d& a = pts[i];
        const AcGePoint3d& b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    if (n.length() == 0.0) return {0.0, 0.0, 1.0};
    n = n.normal();
    // Opposite running directions give opposite normals, so one is picked. The upright square
    // (0,0,0), (1,0,0), (1,0,1), (0,0,1) sums to (0,-2,0), becomes (0,-1,0) and is turned to
    // (0,1,0).
    if (n.z < -1e-12 || (std::fabs(n.z) <= 1e-12 && (n.x < -1e-12 || (std::fabs(n.x) <= 1e-12 && n.y < 0.0))))
        n.negate();
    return n;
}

bool Place(std::vector<CSectioninfo>& out, const std::vector<CSectioninfo>& local, const AcGePoint3d& origin,
           const AcGeVector3d& direction, const AcGeVector3d* up)
{
    if (direction.length() == 0.0) return false;
    const AcGeVector3d z = direction.normal();
    AcGeVector3d x, y;
    // `up` needs a part across the direction; a zero or parallel one falls back to the default
    // axes. Direction +X with up +Z gives y = +Z and x = +Y.
    if (up && up->length() > 0.0 && !up->normal().isParallelTo(z)) {
        y = (*up - z * up->dotProduct(z)).normal();
        x = y.crossProduct(z);
    } else {
        AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(z);
        x = AcGeVector3d::kXAxis;
        x.transformBy(m);
        y = z.crossProduct(x);
    }
    for (const CSectioninfo& s : local) {
        CSectioninfo placed;
        for (const AcGePoint3d& p : s.m_ptArr) placed.m_ptArr.push_back(origin + x * p.x + y * p.y + z * p.z);
        // The axes are right-handed unit vectors, so arcs keep their shape and turning sense and
        // the bulges carry over unchanged.
        placed.m_bulgeArr = s.m_bulgeArr;
        out.push_back(std::move(placed));
    }
    return true;
}

// The sections of a component in the shape's own coordinates.
bool LocalSections(int comId, std::vector<CSectioninfo>& out)
{
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(comId);
    if (!shape) return false;
    for (const CQNVectorEntityInfo_SimEnt* body : shape->GetVectorDrawInfo()) {
        const CQNVectorBianArray* edges = nullptr;
        if (const auto* jm = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_JM, body))
            edges = &jm->GetBianArr();
        else if (const auto* zhu = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_ZHU, body))
            edges = &zhu->GetBianArr();
        // Bodies of other kinds are passed over; a component made only of them ends with an empty
        // list and fails.
        if (!edges) continue;
        const double count = CQNVectorEntityInfo::EvalFormula(CQNVectorEntityInfo::ReplaceRepeatMarks(body->GetDTBL(), false, 0, 0));
        if (!std::isfinite(count)) return false;
        // The count is cut to a whole number of at least 1: 2.9 gives 2, and 0 still gives one
        // outline.
        const int n = std::max(1, static_cast<int>(count));
        for (int j = 0; j < n; ++j) {
            CSectioninfo s;
            // One failing outline gives up the whole component; `out` may already hold earlier
            // sections, so callers must drop it.
            if (!Outline(*edges, n, j, s.m_ptArr, s.m_bulgeArr)) return false;
            out.push_back(std::move(s));
        }
    }
    return !out.empty();
}

}  // namespace

int GetSectionInfo(const CQNVectorBianArray& edges, int n, AcGePoint3dArray& pts, std::vector<double>& bulges,
                   AcGeVector3d& normal)
{
    AcGePoint3dArray p;
    std::vector<double> b;
    // Only the first repetition is read, with up = 1 and down = n.
    if (!Outline(edges, n, 0, p, b)) return 0;
    normal = PlaneNormal(p);
    pts = std::move(p);
    bulges = std::move(b);
    return 1;
}

int GetPoint3d_PtInfo(const CQNVectorEntityInfo_Pt& pt, AcGePoint3d& out)
{
    AcGePoint3d p;
    if (!EvalPt(pt, false, 0, 0, p)) return 0;
    out = p;
    return 1;
}

int GetSectionPolyLine(int comId, const AcGePoint3d& origin, const AcGeVector3d& direction,
                       std::vector<CSectioninfo>& sections)
{
    std::vector<CSectioninfo> local;
    if (!LocalSections(comId, local)) return 0;
    return Place(sections, local, origin, direction, nullptr) ? 1 : 0;
}

int GetSectionPolyLine(int comId, const AcGePoint3d& origin, const AcGeVector3d& direction, const AcGeVector3d& up,
                       std::vector<CSectioninfo>& sections)
{
    std::vector<CSectioninfo> local;
    if (!LocalSections(comId, local)) return 0;
    return Place(sections, local, origin, direction, &up) ? 1 : 0;
}

int GetSectionPolyLine(int comId, AcDbPolyline* poly)
{
    if (!poly) return 0;
    std::vector<CSectioninfo> local;
    if (!LocalSections(comId, local)) return 0;
    const CSectioninfo& s = local.front();
    poly->reset(false, 0);
    poly->setNormal(AcGeVector3d::kZAxis);
    // The polyline lies flat: the first point gives the elevation and the z of the others is
    // dropped.
    poly->setElevation(s.m_ptArr.front().z);
    for (std::size_t i = 0; i < s.m_ptArr.size(); ++i)
        poly->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(s.m_ptArr[i].x, s.m_ptArr[i].y), s.m_bulgeArr[i]);
    // The last bulge belongs to the closing segment; left open, a circle would lose its second
    // half.
    poly->setClosed(true);
    return 1;
}

int GetGraphInfo(int comId, CParms& parms)
{
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));
    if (!set) return 0;
    using F = CProject_VectorParmsTable::CFieldInfo;
    // Rows count from 1. Values are passed on as text, unevaluated, and a set without rows still
    // answers 1.
    for (int row = 1; row <= set->GetRowCount(); ++row)
        parms.AddParm(set->GetAsString(F::parmname, row), set->GetAsString(F::parmvalue, row));
    return 1;
}

}  // namespace CreateEntityPubFun
