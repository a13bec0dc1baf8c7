#include "Planlines/CAxisExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnLayer.h"
#include "ClassLib/StrUtil.h"
#include "Host/AcDbLine.h"
#include "Host/AcEdInput.h"

namespace CAxisExport {

int HideAM(int hide)
{
    if (!QnLayer::HasLayer(MarkerLayer)) return 0;
    return QnLayer::HideLayer(MarkerLayer, hide ? 1 : 0) ? 1 : 0;
}

CQnAmHide::CQnAmHide() : m_wasHidden(QnLayer::HasLayer(MarkerLayer) ? QnLayer::IsLayerHide(MarkerLayer) : 0)
{
    HideAM(1);
}

CQnAmHide::~CQnAmHide() { HideAM(m_wasHidden); }

}  // namespace CAxisExport

namespace {

struct AxisSeg {
    AcDbObjectId id;
    AcGePoint3d a, b;
};

// The axis lines of the working drawing.
std::vector<AxisSeg> ReadAxisLines()
{
    std::vector<AxisSeg> out;
    AcDbObjectIdArray ids;
    QnLayer::GetObjectsOnLayer(CAxisExport::AxisLayer, ids);
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) continue;
        if (line->startPoint().distanceTo(line->endPoint()) < QnFun::geo::CalTol()) continue;
        out.push_back({id, line->startPoint(), line->endPoint()});
    }
    return out;
}

// Where the segment t crosses the line of s, as the parameter along s
// (0 at its start, 1 at its end); 0 when they do not cross.
int CrossParam(const AxisSeg& s, const AxisSeg& t, double& k)
{
    const double dx1 = s.b.x - s.a.x, dy1 = s.b.y - s.a.y, dx2 = t.b.x - t.a.x, dy2 = t.b.y - t.a.y;
    const double cross = dx1 * dy2 - dy1 * dx2;
    if (std::fabs(cross) <= 1e-9 * std::hypot(dx1, dy1) * std::hypot(dx2, dy2)) return 0;
    k = ((t.a.x - s.a.x) * dy2 - (t.a.y - s.a.y) * dx2) / cross;
    const double u = ((t.a.x - s.a.x) * dy1 - (t.a.y - s.a.y) * dx1) / cross;
    const double tol = 1e-9;
    return k >= -tol && k <= 1 + tol && u >= -tol && u <= 1 + tol ? 1 : 0;
}

AcGePoint3d At(const AxisSeg& s, double k)
{
    return AcGePoint3d(s.a.x + k * (s.b.x - s.a.x), s.a.y + k * (s.b.y - s.a.y), s.a.z);
}

// The axis line from its first to its last crossing with the others.
AxisSeg Trimmed(const AxisSeg& s, const std::vector<AxisSeg>& all)
{
    double lo = 2, hi = -1;
    for (const AxisSeg& t : all) {
        double k = 0;
        if (t.id == s.id || !CrossParam(s, t, k)) continue;
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    if (hi - lo <= 0) return s;
    return {s.id, At(s, lo), At(s, hi)};
}

int AppendLine(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& made)
{
    AcDbObjectId id;
    if (!QnFun::ent::CreateLine(a, b, id)) return 0;
    made.push_back(id);
    return 1;
}

// New lines along the chosen axis lines.
int AxisCopies(const AcDbObjectIdArray& chosen, int trim, AcDbObjectIdArray& ids)
{
    const std::vector<AxisSeg> all = ReadAxisLines();
    AcDbObjectIdArray made;
    for (const AcDbObjectId& id : chosen)
        for (const AxisSeg& s : all) {
            if (s.id != id) continue;
            const AxisSeg t = trim ? Trimmed(s, all) : s;
            if (!AppendLine(t.a, t.b, made)) {
                QnFun::ent::Erase(made);
                return RTERROR;
            }
        }
    if (made.empty()) return RTNONE;
    ids.insert(ids.end(), made.begin(), made.end());
    return RTNORM;
}

bool IsAxisLine(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    return line.openStatus() == Acad::eOk && qnstr::EqualNoCase(line->layer(), CAxisExport::AxisLayer);
}

}  // namespace

namespace CAxisExport {

int GetLine_Axis(const char* prompt, int copy, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray chosen;
    for (;;) {
        AcDbObjectId id;
        AcGePoint3d pt;
        const int rc = QnFun::cad::SingleSel(prompt, id, pt);
        if (rc == RTNONE) break;
        if (rc == RTCAN) return RTCAN;
        if (rc != RTNORM || !IsAxisLine(id)) continue;
        if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
    }
    return chosen.empty() ? RTNONE : AxisCopies(chosen, copy, ids);
}

int GetLine_Select(const char* prompt, int copy, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray picked, chosen;
    const int status = QnFun::cad::UserSelect(prompt, "\n删除对象:", nullptr, false, picked);
    if (status == QnFun::cad::ArxDbgSelSet::kCanceled) return RTCAN;
    if (status != QnFun::cad::ArxDbgSelSet::kSelected) return RTNONE;
    for (const AcDbObjectId& id : picked)
        if (IsAxisLine(id)) chosen.push_back(id);
    return chosen.empty() ? RTNONE : AxisCopies(chosen, copy, ids);
}

int GetLine_Around(const char* prompt, AcDbObjectIdArray& ids)
{
    ads_point p;
    const int rc = acedGetPoint(nullptr, prompt, p);
    if (rc != RTNORM) return rc;
    const std::vector<AxisSeg> all = ReadAxisLines();
    std::vector<AxisSeg> trimmed;
    for (const AxisSeg& s : all) trimmed.push_back(Trimmed(s, all));
    // The nearest axis line crossed on each side, along x and along y.
    const double far = 1e12;
    const AxisSeg rays[4] = {{{}, {p[0], p[1], 0}, {p[0] - far, p[1], 0}},
                             {{}, {p[0], p[1], 0}, {p[0] + far, p[1], 0}},
                             {{}, {p[0], p[1], 0}, {p[0], p[1] - far, 0}},
                             {{}, {p[0], p[1], 0}, {p[0], p[1] + far, 0}}};
    const AxisSeg* side[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int r = 0; r < 4; ++r) {
        double best = 2;
        for (const AxisSeg& s : trimmed) {
            double k = 0;
            if (CrossParam(rays[r], s, k) && k > 0 && k < best) {
                best = k;
                side[r] = &s;
            }
        }
        if (!side[r]) return RTNONE;
    }
    // Corners: left-bottom, right-bottom, right-top, left-top.
    const int pairs[4][2] = {{0, 2}, {1, 2}, {1, 3}, {0, 3}};
    AcGePoint3d corner[4];
    for (int c = 0; c < 4; ++c) {
        const AxisSeg& s = *side[pairs[c][0]];
        const AxisSeg& t = *side[pairs[c][1]];
        const double dx1 = s.b.x - s.a.x, dy1 = s.b.y - s.a.y, dx2 = t.b.x - t.a.x, dy2 = t.b.y - t.a.y;
        const double cross = dx1 * dy2 - dy1 * dx2;
        if (std::fabs(cross) < 1e-12) return RTNONE;
        const double k = ((t.a.x - s.a.x) * dy2 - (t.a.y - s.a.y) * dx2) / cross;
        corner[c] = At(s, k);
    }
    AcDbObjectIdArray made;
    for (int c = 0; c < 4; ++c)
        if (!AppendLine(corner[c], corner[(c + 1) % 4], made)) {
            QnFun::ent::Erase(made);
            return RTERROR;
        }
    ids.insert(ids.end(), made.begin(), made.end());
    return RTNORM;
}

}  // namespace CAxisExport
