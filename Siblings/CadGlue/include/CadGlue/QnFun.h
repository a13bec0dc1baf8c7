#pragma once
// Shared drawing helpers of the suite: geometry (geo), entities (ent),
// printing and arrays (oth), extended data (dat) and the editor (cad).
//
// Conventions: int results are 1 for success and 0 for failure unless said
// otherwise; the editor helpers answer the host's result codes (RTNORM 5100,
// RTNONE 5000, RTERROR -5001, RTCAN -5002). Ids name objects of their own
// database; "valid" means the id names an object that is not erased.
//
// The working length tolerance is geo::CalTol(): 0.001 drawing units
// (millimetres). Point coincidence, elevations and slopes compared "within
// the tolerance" use it; callers compare strictly (a difference counts as
// zero only when it is below it).
#include <algorithm>
#include <cstdarg>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Host/AcDbDefs.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "Host/AdsDef.h"

class AcDbArc;

class AcDbCurve;
class AcDbDatabase;
class CGeBorder;
class AcDbEntity;
class AcGePlane;
class AcRxClass;

namespace QnCls::cad {
class CSelStatus;
}

namespace QnFun {

namespace geo {

inline constexpr double kCalTol = 0.001;
inline double CalTol() { return kCalTol; }

// Length of a curve (also of a curve by id): 1 with the length, 0 when it is
// no curve or has no measurable length range.
int GetLenth(const AcDbCurve* curve, double& length);
int GetLenth(AcDbObjectId id, double& length);
// Length of the segment from a to b with the bulge: the chord for bulge 0,
// else the arc over the chord (sweep 4 atan(bulge)). Always 1.
int GetLenth(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double& length);
int GetLenth(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double& length);

// Area enclosed by a closed curve (an open one closed by its chord), always
// positive; 1 with the area, 0 for no curve.
int GetArea(const AcDbCurve* curve, double& area);
int GetArea(AcDbObjectId id, double& area);

// The reflection in the plane through `point` with `normal`: 1, or 0 (matrix
// untouched) for a normal without length.
int GetMirrorMatrix(const AcGePoint3d& point, const AcGeVector3d& normal, AcGeMatrix3d& matrix);

// The geometric extents of an entity: 1, or 0 when it has none.
int GetExtentOfEnt(const AcDbEntity* ent, AcDbExtents& extents);
int GetExtentOfEnt(AcDbObjectId id, AcDbExtents& extents);

// Points where two entities meet, appended to `points`: 1 when there is at
// least one, else 0. `mode` is the host's extend mode (0: neither extended).
int GetIntersectPts(const AcDbEntity* a, const AcDbEntity* b, AcGePoint3dArray& points,
                    AcDb::Intersect mode = AcDb::kOnBothOperands);
int GetIntersectPts(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points,
                    AcDb::Intersect mode = AcDb::kOnBothOperands);

// Centre of the arc from a to b with the bulge (tan of a quarter of its
// sweep, positive counter-clockwise seen from +Z), in plan at a's elevation:
// 1, or 0 (centre untouched) for a bulge of 0, a non-finite one or
// coincident end points.
int GetOrigin(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, AcGePoint3d& centre);

// 1 when the arc p0 -> p1 (bulge1) and the arc p1 -> p2 (bulge2) lie on one
// circle: their centres and radii agree within `tol` (in plan). 0 when
// either is straight or has no length.
int IsSameArc(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, double bulge1, double bulge2,
              double tol);

// Start and end point of a curve: 1, or 0 for no curve.
int GetEndPt(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end);
int GetEndPt(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end);
// The two corners of the box the points span: the smaller and the larger
// of each coordinate.
void GetMinAndMaxPt(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& min, AcGePoint3d& max);

// The fall direction of a plane: the unit vector in it along which z drops
// fastest. Its plan part (x, y) is zero for a level plane, and also for a
// vertical one, whose fall is straight down.
AcGeVector3d GetPlaneDirc(const AcGePlane& plane);

// The signed distance from p to q measured along the direction: the length
// of (q - p) projected on it, negative when q lies behind p. 0 for a
// direction without length.
double GetProjectionDist(const AcGePoint3d& p, const AcGeVector3d& direction, const AcGePoint3d& q);

// The point of the plane straight above or below the point (`vertical` 1),
// or the foot of the perpendicular from the point (`vertical` 0). A plane
// standing upright has no point above or below: it gives the foot as well.
AcGePoint3d GetProjectionPoint(const AcGePlane& plane, const AcGePoint3d& point, int vertical = 1);

}  // namespace geo

namespace ent {

// 1 when the id names an object that is not erased.
int IsObjectValid(AcDbObjectId id);
// The valid ids of `ids`, in order, appended to `valid`; answers how many.
int GetObjectValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid);
// Keeps only the valid ids; answers how many are left.
int GetObjectValid(AcDbObjectIdArray& ids);

// 1 when the object is of the class or derives from it.
int IsKindOf(AcDbObjectId id, const AcRxClass* cls);

// Erases (or with erase = false unerases) the object(s): 1 when every one
// was done (an object already in that state counts as done).
int Erase(AcDbObjectId id, bool erase = true);
int Erase(const AcDbObjectIdArray& ids, bool erase = true);

// Highlighting (there is no screen: only whether the entity opens).
int HighLight(AcDbObjectId id);
int HighLight(const AcDbObjectIdArray& ids);
int UnHighLight(AcDbObjectId id);
int UnHighLight(const AcDbObjectIdArray& ids);

// Moves entities by the displacement from `from` to `to` (or by `offset`):
// RTNORM when every entity moved, else RTERROR (those that could be moved
// are moved).
int Move(AcDbObjectId id, const AcGePoint3d& from, const AcGePoint3d& to);
int Move(const AcDbObjectIdArray& ids, const AcGePoint3d& from, const AcGePoint3d& to);
int Move(AcDbObjectId id, const AcGeVector3d& offset);
int Move(const AcDbObjectIdArray& ids, const AcGeVector3d& offset);

// A closed rectangular polyline with the two points as opposite corners,
// in the model space of `db` (the working database when null): 1 with its
// id; 0 for corners that span no area.
int CreateRecBy2Pt(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectId& id, AcDbDatabase* db = nullptr);
// The closed outlines that the curves (lines, arcs, polylines meeting end
// to end within CalTol()) enclose: one new closed polyline per loop of the
// curves, appended to `boundaries`; the curves stay. 1 when any was made.
int CreateBoundary(const AcDbObjectIdArray& curves, AcDbObjectIdArray& boundaries);

// A line in the model space of `db` (the working database when null): 1
// with its id.
int CreateLine(const AcGePoint3d& start, const AcGePoint3d& end, AcDbObjectId& id,
               AcDbDatabase* db = nullptr);

// A new arc about the centre from the start point to the end point,
// counter-clockwise when `ccw` is set (else clockwise), in the plane z of the
// centre; its radius is the start point's distance. The caller owns it; null
// when either point lies on the centre or a value is not finite.
AcDbArc* CreateArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end, bool ccw);

// Visibility (1 visible, 0 invisible) and colour index of an entity.
int SetEntVisible(AcDbObjectId id, int visible);
int ChangeEntColor(AcDbObjectId id, unsigned short colorIndex);

// Removes every point that lies within `tol` of an earlier kept point (the
// first of each group stays, order kept); answers how many were removed.
int MoveSamePoints(AcGePoint3dArray& points, double tol = geo::kCalTol);
int MoveSamePoints(AcGePoint2dArray& points, double tol = geo::kCalTol);

// Orders the points along the direction (by their projection on it; equal
// projections keep their order). 0 for a direction without length.
int SortPoints(AcGePoint3dArray& points, const AcGeVector3d& direction);
// Orders the points along the border, from its begin to its end, by their
// distance along it (CGeBorder::GetDistAtPoint; equal distances keep their
// order). 0, points untouched, for a border without length.
int SortPoints(AcGePoint3dArray& points, const CGeBorder& border);

}  // namespace ent

namespace oth {

// Prints on the command line (printf form, as acutPrintf); answers RTNORM.
int QnAcutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether T has a std::hash (ids, numbers, strings): their repeats are
// found through a set; others (points equal within a tolerance) by walking
// the entries kept.
template <class T, class = void>
struct Hashable : std::false_type {};
template <class T>
struct Hashable<T, std::void_t<decltype(std::hash<T>{}(std::declval<const T&>()))>> : std::true_type {};

// Drops repeated entries, the first of each staying, order kept; answers
// how many were dropped.
template <class T>
int UniqueArr(std::vector<T>& array)
{
    std::vector<T> kept;
    kept.reserve(array.size());
    if constexpr (Hashable<T>::value) {
        std::unordered_set<T> seen;
        for (const T& v : array)
            if (seen.insert(v).second) kept.push_back(v);
    } else {
        for (const T& v : array)
            if (std::find(kept.begin(), kept.end(), v) == kept.end()) kept.push_back(v);
    }
    const int dropped = static_cast<int>(array.size() - kept.size());
    array.swap(kept);
    return dropped;
}

// Removes from `array` every entry found in `sub`; answers how many went.
template <class T>
int SubArr(std::vector<T>& array, const std::vector<T>& sub)
{
    const std::size_t before = array.size();
    array.erase(std::remove_if(array.begin(), array.end(),
                               [&](const T& v) { return std::find(sub.begin(), sub.end(), v) != sub.end(); }),
                array.end());
    return static_cast<int>(before - array.size());
}

// A plug-in's load and unload with its build stamp ("Apr 22 2013",
// "16:31:26"): kept in the list of loaded modules (nothing is printed).
void QnArxVersion(const void* module, const char* buildDate, const char* buildTime);
// The go-to: asks for an entity's handle and zooms to and highlights it;
// 1 when it was found, 0 (with a message when the handle names none) else.
int ShowGoDlg();
void QnArxUnloadInfo(const void* module, const char* buildDate, const char* buildTime);
struct ModuleStamp {
    std::string path;  // the module's file ("" when it cannot be told)
    std::string date, time;
};
// The modules reported loaded and not unloaded since, in load order.
std::vector<ModuleStamp> LoadedModules();

}  // namespace oth

namespace dat {

// The object's xdata of the application: 1 with a new chain (the caller
// frees it with acutRelRb), or 0 with `data` null.
int GetXdata(AcDbObjectId id, const char* appName, resbuf*& data);
// Sets the object's xdata (the applications named in the chain); the
// application is registered in the object's database when missing. 1 or 0.
int SetXdata(AcDbObjectId id, const resbuf* data);

}  // namespace dat

namespace cad {

// Handle of an id: 1, or 0 for an id without an object.
int Id2Handle(AcDbObjectId id, AcDbHandle& handle);
// The id of a handle in `db` (the working database when null): 1, or 0.
int Handle2Id(const AcDbHandle& handle, AcDbObjectId& id, AcDbDatabase* db = nullptr);
// Handle text (upper-case hexadecimal): 1, or 0 for the null handle.
int Handle2Str(const AcDbHandle& handle, std::string& text);
// Handle from its text: 1, or 0 for text that is no handle.
int Str2Handle(const std::string& text, AcDbHandle& handle);

// The folder of a loaded module, written the Windows way with a trailing
// backslash ("\opt\qn\bin\"). `module` is the module's handle from dlopen
// or any address inside it. 1, or 0 when it cannot be told.
int GetModelPath(const void* module, std::string& folder);

// The entities of a selection set appended to `ids` as object ids; 1, or 0
// for an unknown set. The set stays the caller's to free.
int ChangeSS2ID(const ads_name ss, AcDbObjectIdArray& ids);
// A new selection set of the ids, in order (the caller frees it with
// acedSSFree): RTNORM, or RTERROR with no set made for an empty list, an id
// without an object or an erased one.
int ChangeID2SS(const AcDbObjectIdArray& ids, ads_name ss);
int ChangeID2SS(AcDbObjectId id, ads_name ss);

// One entity picked with the prompt: the host's code with the id and the
// pick point on RTNORM; Enter gives RTNONE, a pick that finds nothing
// RTERROR with the point picked. With a selection status its count and name go with
// the prompt and its mode keywords switch the modes (and ask again).
int SingleSel(const char* prompt, AcDbObjectId& id, AcGePoint3d& point,
              QnCls::cad::CSelStatus* status = nullptr);
// A window (other corner to the right) or crossing (to the left) selection
// from `first`, the other corner asked for: RTNORM with the ids appended,
// RTERROR when nothing was selected, RTCAN, RTNONE.
int WOrCSel(const AcGePoint3d& first, AcDbObjectIdArray& ids, const resbuf* filter = nullptr);

// Zooms the current view to the window: 1, or 0 without a document or for a
// window without size.
int ZoomW(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

// A selection set of the working drawing, freed with the object.
class ArxDbgSelSet {
 public:
    enum SelSetStatus { kSelected = 0, kNone = 1, kCanceled = 2, kRejected = 3 };

    ArxDbgSelSet() = default;
    ~ArxDbgSelSet();
    ArxDbgSelSet(const ArxDbgSelSet&) = delete;
    ArxDbgSelSet& operator=(const ArxDbgSelSet&) = delete;

    // Every entity of model space passing the filter (null: no filter).
    SelSetStatus allSelect(const resbuf* filter = nullptr);
    // Entities inside the polygon; bulges are ignored.
    SelSetStatus windowPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    // Entities inside or crossing the polygon; a bulge of a vertex makes the
    // edge from it an arc (followed by short chords of at most 1 degree).
    SelSetStatus crossingPolygonSelect(const AcGePoint3dArray& points,
                                       const AcGeDoubleArray& bulges = {},
                                       const resbuf* filter = nullptr);
    SelSetStatus windowSelect(const AcGePoint3d& a, const AcGePoint3d& b, const resbuf* filter = nullptr);
    SelSetStatus crossingSelect(const AcGePoint3d& a, const AcGePoint3d& b, const resbuf* filter = nullptr);
    // The user selects on the command line.
    SelSetStatus userSelect(const resbuf* filter = nullptr);

    SelSetStatus lastStatus() const { return m_status; }
    long length() const;
    // The selected ids appended to `ids` (nothing when nothing is selected).
    void asArray(AcDbObjectIdArray& ids) const;
    void clear();

 private:
    SelSetStatus Select(const char* mode, const void* pt1, const void* pt2, const resbuf* filter);

    ads_name m_ss = {0, 0};
    bool m_has = false;
    SelSetStatus m_status = kNone;
};

}  // namespace cad
}  // namespace QnFun

// Prints an error text on the command line (printf form); answers RTNORM.
int QnAcutPrintfErrMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
