// QnFun::cad: handles, module folders, picks, selection sets and zooming.
#include <cmath>
#include <numbers>
#include <string>

#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdInput.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/HostView.h"
#include "ModuleFile.h"

namespace QnFun::cad {

// Returns 1 or 0, and handle is written on success alone; the three conversions that follow keep
// to the same rule.
int Id2Handle(AcDbObjectId id, AcDbHandle& handle)
{
    if (!id.isValid()) return 0;
    AcDbHandle h = id.handle();
    if (h.isNull()) return 0;
    handle = h;
    return 1;
}

int Handle2Id(const AcDbHandle& handle, AcDbObjectId& id, AcDbDatabase* db)
{
    if (!db) db = acdbCurDwg();
    if (!db || handle.isNull()) return 0;
    AcDbObjectId found;
    // The false asks the database not to create an id for a handle it does not know.
    if (db->getAcDbObjectId(found, false, handle) != Acad::eOk || !found.isValid()) return 0;
    id = found;
    return 1;
}

int Handle2Str(const AcDbHandle& handle, std::string& text)
{
    if (handle.isNull()) return 0;
    text = handle.text();
    return 1;
}

int Str2Handle(const std::string& text, AcDbHandle& handle)
{
    AcDbHandle h(text.c_str());
    if (h.isNull()) return 0;
    handle = h;
    return 1;
}

// Gives the folder with backslashes and a trailing one: a module file "C:/App/bin/x.arx" gives
// "C:\App\bin\". A path without a forward slash fails with 0.
int GetModelPath(const void* module, std::string& folder)
{
    std::string file = QnFun::oth::ModuleFile(module);
    const std::size_t slash = file.rfind('/');
    if (file.empty() || slash == std::string::npos) return 0;
    std::string dir = file.substr(0, slash + 1);
    for (char& c : dir)
        if (c == '/') c = '\\';
    folder = dir;
    return 1;
}

int ChangeSS2ID(const ads_name ss, AcDbObjectIdArray& ids)
{
    Adesk::Int32 n = 0;
    if (acedSSLength(ss, &n) != RTNORM) return 0;
    const std::vector<AcDbObjectId> found = qned::SelectionSetIds(ss);
    // Appends, so ids already in the array stay; clear it first if only this set is wanted.
    ids.insert(ids.end(), found.begin(), found.end());
    return 1;
}

// All or nothing: one invalid, erased or unnamed id frees the set built so far, returns RTERROR
// and leaves ss as it was. On RTNORM the caller owns ss and has to free it with acedSSFree. An
// empty array is an error too, and the results are host codes, not the 1 and 0 of ChangeSS2ID.
int ChangeID2SS(const AcDbObjectIdArray& ids, ads_name ss)
{
    if (ids.empty()) return RTERROR;
    ads_name set = {0, 0};
    bool made = false;
    for (const AcDbObjectId& id : ids) {
        ads_name en = {0, 0};
        const bool usable = id.isValid() && !id.isErased() && acdbGetAdsName(en, id) == Acad::eOk;
        // The null set of the first call makes the host create a new one; later calls add to that
        // set.
        if (!usable || acedSSAdd(en, made ? set : nullptr, set) != RTNORM) {
            if (made) acedSSFree(set);
            return RTERROR;
        }
        made = true;
    }
    // An ads_name is an array and cannot be assigned whole.
    ss[0] = set[0];
    ss[1] = set[1];
    return RTNORM;
}

int ChangeID2SS(AcDbObjectId id, ads_name ss) { return ChangeID2SS(AcDbObjectIdArray{id}, ss); }

namespace {

// ERRNO after an entity pick that was ended with Enter.
constexpr int kErrnoNullInput = 52;

bool EnterAtPick()
{
    resbuf rb;
    return acedGetVar("ERRNO", &rb) == RTNORM && rb.restype == RTSHORT && rb.resval.rint == kErrnoNullInput;
}

}  // namespace

// Asks until something other than a keyword comes back. Returns RTNORM with id and point set,
// RTNONE for Enter, and otherwise the host's code with id unchanged.
int SingleSel(const char* prompt, AcDbObjectId& id, AcGePoint3d& point, QnCls::cad::CSelStatus* status)
{
    for (;;) {
        std::string text = prompt ? prompt : "";
        if (status) {
            text = status->GetPrompt(text);
            // The keywords hold for just the next input call, so they are set again on each pass.
            acedInitGet(0, QnCls::cad::CSelStatus::Keywords());
        }
        ads_name en = {0, 0};
        ads_point pt = {0, 0, 0};
        const int rc = acedEntSel(text.empty() ? nullptr : text.c_str(), en, pt);
        if (rc == RTKWORD && status) {
            std::string kw;
            acedGetInput(kw);
            status->ApplyKeyword(kw);
            // The keyword has changed the status, so the next pass builds the prompt anew from it.
            continue;
        }
        // The host answers Enter at an entity pick as an error with ERRNO 52;
        // the callers of a pick take Enter as the null answer.
        if (rc == RTERROR && EnterAtPick()) return RTNONE;
        // A pick that hit nothing still reports where it was made, a point the caller can hand to
        // WOrCSel as the first corner.
        if (rc == RTERROR) point.set(pt[0], pt[1], pt[2]);
        if (rc != RTNORM) return rc;
        AcDbObjectId picked;
        if (acdbGetObjectId(picked, en) != Acad::eOk) return RTERROR;
        id = picked;
        point.set(pt[0], pt[1], pt[2]);
        return RTNORM;
    }
}

// Appends what the box encloses to ids. A cancelled corner or a selection that fails or finds
// nothing returns the host's code and leaves ids alone.
int WOrCSel(const AcGePoint3d& first, AcDbObjectIdArray& ids, const resbuf* filter)
{
    const ads_point p1 = {first.x, first.y, first.z};
    ads_point p2 = {0, 0, 0};
    const int rc = acedGetCorner(p1, "\n指定对角点: ", p2);
    if (rc != RTNORM) return rc;
    // Left to right a window, right to left a crossing, as the host does.
    const char* mode = p2[0] >= p1[0] ? "W" : "C";
    ads_name ss = {0, 0};
    const int sel = acedSSGet(mode, p1, p2, filter, ss);
    if (sel != RTNORM) return sel;
    ChangeSS2ID(ss, ids);
    // The ids have been copied out, and the host has only a limited number of selection sets, so
    // this one is given back.
    acedSSFree(ss);
    return RTNORM;
}

int ZoomW(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint)
{
    qned::ViewState* vs = qned::CurrentViewState();
    if (!vs) return 0;
    qned::HostView v = vs->view;
    // Both corners are taken into view coordinates, as the width and height of a view are measured
    // there and not along the world axes.
    const AcGePoint2d a = v.toView(minPoint), b = v.toView(maxPoint);
    const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    // Refuses a box that is a single point in the view. Written as a negated test so that NaN
    // sizes are refused as well.
    if (!(w > 1e-12 || h > 1e-12)) return 0;
    const double size = std::max(w, h);
    // Keeps a flat box from giving a view without height or width: 100 by 0 becomes 100 by 0.1.
    v.width = std::max(w, size * 1e-3);
    v.height = std::max(h, size * 1e-3);
    v.target = v.fromView(AcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
    vs->setView(v);
    return 1;
}

// ---------------------------------------------------------------------------

namespace {

// A point chain (RTPOINT nodes) for the polygon modes; the caller frees it.
resbuf* PointChain(const AcGePoint3dArray& points)
{
    resbuf* head = nullptr;
    // tail addresses the link to be filled next, first head and then the rbnext of the last node,
    // so the first node needs no special case.
    resbuf** tail = &head;
    for (const AcGePoint3d& p : points) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        if (!rb) {
            // Frees the nodes linked so far, since the caller gets null and could not do it.
            acutRelRb(head);
            return nullptr;
        }
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}

// The polygon with each bulged edge replaced by chords of at most 1 degree.
AcGePoint3dArray WithArcs(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    AcGePoint3dArray out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint3d& a = points[i];
        out.push_back(a);
        // Missing bulges count as 0, so the bulge array may be shorter than the points.
        const double bulge = i < bulges.size() ? bulges[i] : 0.0;
        if (bulge == 0.0 || n < 2) continue;
        // The index wraps round, so the last bulge belongs to the edge that closes the polygon.
        const AcGePoint3d& b = points[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
        // Coincident ends have no direction, and the chord is divided by below.
        if (chord == 0.0) continue;
        // A bulge is the tangent of a quarter of the arc's angle: 1 gives pi, a half circle. With
        // a chord of 2 the radius is then 1 and h is practically 0, which puts the centre on the
        // chord's midpoint.
        const double sweep = 4.0 * std::atan(bulge);               // signed
        const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
        // Centre: from the chord's midpoint along its left normal (for a
        // counter-clockwise arc) by the distance to the centre.
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        const double h = radius * std::cos(std::fabs(sweep) / 2.0);  // < 0 past a half turn
        const double nx = -dy / chord, ny = dx / chord, side = sweep > 0 ? 1.0 : -1.0;
        const double cx = mx + side * nx * h, cy = my + side * ny * h;
        const double start = std::atan2(a.y - cy, a.x - cx);
        // A bulge of 0.1 sweeps about 22.8 degrees and gives 23 steps, so 22 points are added
        // between the ends.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 180.0))));
        // Starts at 1 and stops before steps because both ends are vertices of the polygon, which
        // the outer loop adds itself.
        for (int k = 1; k < steps; ++k) {
            const double t = start + sweep * k / steps;
            out.emplace_back(cx + radius * std::cos(t), cy + radius * std::sin(t), a.z + (b.z - a.z) * k / steps);
        }
    }
    return out;
}

// Runs `select` on the polygon's point chain, then frees the chain; a polygon
// of fewer than three points goes to `reject` instead.
template <class Select, class Reject>
ArxDbgSelSet::SelSetStatus PolygonSelect(const AcGePoint3dArray& polygon, Select select, Reject reject)
{
    if (polygon.size() < 3) return reject();
    resbuf* chain = PointChain(polygon);
    const ArxDbgSelSet::SelSetStatus st = select(chain);
    acutRelRb(chain);
    return st;
}

}  // namespace

ArxDbgSelSet::~ArxDbgSelSet() { clear(); }

// Frees the held set and resets the status. It can be called repeatedly, as m_has guards against
// freeing the same set twice.
void ArxDbgSelSet::clear()
{
    if (m_has) acedSSFree(m_ss);
    m_has = false;
    m_ss[0] = m_ss[1] = 0;
    m_status = kNone;
}

// The other selections end here. The former set is freed first, so it is gone even when the new
// selection fails. RTCAN becomes kCanceled, and every other failure kNone, the same as finding
// nothing.
ArxDbgSelSet::SelSetStatus ArxDbgSelSet::Select(const char* mode, const void* pt1, const void* pt2,
                                                const resbuf* filter)
{
    clear();
    const int rc = acedSSGet(mode, pt1, pt2, filter, m_ss);
    if (rc == RTNORM) {
        m_has = true;
        m_status = kSelected;
    } else {
        m_status = rc == RTCAN ? kCanceled : kNone;
    }
    return m_status;
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::allSelect(const resbuf* filter)
{
    // Mode "X" searches the whole drawing, including what is off screen, without asking the user.
    return Select("X", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::windowPolygonSelect(const AcGePoint3dArray& points,
                                                             const resbuf* filter)
{
    return PolygonSelect(points, [&](const resbuf* chain) { return Select("WP", chain, nullptr, filter); },
                         [this] { clear(); return m_status = kRejected; });
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingPolygonSelect(const AcGePoint3dArray& points,
                                                               const AcGeDoubleArray& bulges,
                                                               const resbuf* filter)
{
    // Arcs are expanded before the points are counted, so two vertices joined by bulged edges,
    // such as a circle, pass the test for three points.
    return PolygonSelect(WithArcs(points, bulges),
                         [&](const resbuf* chain) { return Select("CP", chain, nullptr, filter); },
                         [this] { clear(); return m_status = kRejected; });
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::windowSelect(const AcGePoint3d& a, const AcGePoint3d& b,
                                                      const resbuf* filter)
{
    const ads_point p1 = {a.x, a.y, a.z}, p2 = {b.x, b.y, b.z};
    return Select("W", p1, p2, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingSelect(const AcGePoint3d& a, const AcGePoint3d& b,
                                                        const resbuf* filter)
{
    const ads_point p1 = {a.x, a.y, a.z}, p2 = {b.x, b.y, b.z};
    return Select("C", p1, p2, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::userSelect(const resbuf* filter)
{
    // Without a mode or points the host lets the user select on screen.
    return Select(nullptr, nullptr, nullptr, filter);
}

// Gives 0 both without a set and when the host cannot tell the length.
long ArxDbgSelSet::length() const
{
    if (!m_has) return 0;
    Adesk::Int32 n = 0;
    return acedSSLength(m_ss, &n) == RTNORM ? n : 0;
}

void ArxDbgSelSet::asArray(AcDbObjectIdArray& ids) const
{
    // Appends to ids; without a set the array stays as it is.
    if (m_has) ChangeSS2ID(m_ss, ids);
}

}  // namespace QnFun::cad
