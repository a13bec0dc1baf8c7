#pragma once
// Shared component functions that the operation framework uses: component
// identity and names through the project, the installation's folders, the
// height and parameters of a component, flags and texts on component
// entities, component layers and the slab under an area component.
//
// Every int result is 1 for success and 0 for failure unless said otherwise.

#include <map>
#include <string>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "PartOps/CMapA2BArray.h"
#include "PartRegistry/GjLayerParam.h"

class AcDbPolyline;
class CGjOp;

namespace SLPubFun {

// --- project data, paths (ProjectData.cpp) ---------------------------------
namespace Data {
// The current component id; 1 unless it is -1.
int GetCurComId(int& comId);
// The component's name (emptied first).
int GetGjName(int comId, std::string& name);
// A parameter's value for the component (translated); an empty name is
// refused with a message.
int GetDataFromDataServe(int comId, const std::string& parm, std::string& value);
int GetDataFromDataServe(int comId, const std::string& parm, int& value);
int GetDataFromDataServe(int comId, const std::string& parm, double& value);
// 1 when the parameter's stored value has to be translated.
int HasBeTrans(int comId, const std::string& parm);
// The name of a component type; 0 for an unknown type (ComponentIdentity.cpp).
int GetComTypeName(int comType, std::string& name);
}  // namespace Data

// --- which operation claims an entity (ComponentIdentity.cpp) ---------------
// The operation registered for the component id on the entity when it
// accepts the entity (and, with a list, belongs to it), else the first
// operation (of the list, in order) that accepts it; null for none.
CGjOp* GetGJOpSuitable(const AcDbObjectId& id);
CGjOp* GetGJOpSuitable(const AcDbObjectId& id, const std::vector<CGjOp*>& ops);
// The component id read by the claiming operation.
int GetComIdFromObjId(const AcDbObjectId& id, int& comId);
int GetComIdFromObjId(const AcDbObjectId& id, const std::vector<CGjOp*>& ops, int& comId);
// Groups the ids under every operation that accepts them (emptied first;
// null operations are passed over, ids nobody accepts are in no list); 1.
int SortByGjOp(std::vector<CGjOp*> ops, const AcDbObjectIdArray& ids, std::map<CGjOp*, AcDbObjectIdArray>& out);

// The installation folder, and its "\sysdata" folder.
int GetSoftPath(std::string& folder);
int GetSysDataPath(std::string& folder);

// --- colours, layers, types (ComponentLooks.cpp) -----------------------------
// The component type of the id (preset -1 by callers); 1 unless an exception
// was caught (it does not tell whether the id is known).
int TransComIdToComType(int comId, int& type);
// The height parameter of the component, chosen by its type; 0.0 for -1.
double GetHeight(int comId);
// Text colour of a polyline component entity.
int SetCusPlEntColor(const AcDbObjectId& id, int colorIndex);
// Resets the text colour to by-layer (256); the component id is not used.
int SetCusPlEntColorByComId(const AcDbObjectId& id, int comId);
int GetGjLayerParamFromDataBase(int comId, SLPubCls::GjLayerParam_T& param);
// Puts the entity on the record's layer, creating the layer when missing.
int ChangeGjLayer(const AcDbObjectId& id, SLPubCls::GjLayerParam_T& param);

// --- flags and texts on entities (ModelSpaceScans.cpp) ---------------------------
int Set3DModified(const AcDbObjectId& id, int flag);
// The last result (0 for an empty array).
int Set3DModified(const AcDbObjectIdArray& ids, int flag);
int SetComName(const AcDbObjectId& id, std::string name);
int GetComName(const AcDbObjectId& id, std::string& name);
int SetSizeInfo(const AcDbObjectId& id, std::string size);
int GetSizeInfo(const AcDbObjectId& id, std::string& size);
// Entities of the current drawing that the operation of the type selects
// (appended).
void GetObjsOfKey(int opType, AcDbObjectIdArray& out);

// --- identity, scans, flags and names of component entities ------------------
// (ComponentIdentity.cpp, ModelSpaceScans.cpp, ComponentFlags.cpp)
// Component ids are passed through as stored (-1 none; -2 on a polyline
// entity: asked of the finish kinds). Wall and strip-footing centre lines
// (lines and arcs) keep theirs as a 16-bit item of their tagged record.
// Operation types are those of CRegistOpSingle. Scans of a database alert
// "No database!", "Failed to get block table!" or "Failed to get block table
// record!" and close every table they open.
}  // namespace SLPubFun
#include "Host/AdsDef.h"
namespace SLPubFun {
// The first operation (of every kind 0..78, or of the list) that accepts
// the object; `op` untouched when none.
int GetGjOpFromObjId(const AcDbObjectId& id, CGjOp*& op);
int GetGjOpFromObjId(const AcDbObjectId& id, const std::vector<CGjOp*>& ops, CGjOp*& op);
// Appends the ids that the kind's operation accepts (none without one).
void GetObjsSuitGjOp(int opType, const AcDbObjectIdArray& in, AcDbObjectIdArray& out);
// As the two-argument form; the array is neither read nor written.
int GetComIdFromObjId(const AcDbObjectId& id, int& comId, std::vector<int>& unused);
// The stored value itself: no finish redirection, no operation asked.
int GetComIdActual(const AcDbObjectId& id, int& comId);
// The entity's own type, else the project's type of its component id.
int GetComTypeFromObjId(const AcDbObjectId& id, int& type);
// A stored -2 is never overwritten (still 1).
int SetComIdToObjId(const AcDbObjectId& id, const int& comId);
// A centre line needs its record; a value outside -32768..32767 is refused.
int SetComIdActual(const AcDbObjectId& id, int comId);

// Scans (appended): the kinds' selections of the current drawing, or the
// model space of a database by operation (CheckId and CheckMainId), by
// host class (kind-of), by claiming operation (GetGJOpSuitable).
void GetObjsOfKey(std::vector<int> opTypes, AcDbObjectIdArray& out);
void GetObjsOfKey(AcDbDatabase* db, int opType, AcDbObjectIdArray& out);
void GetObjsOfKey(AcDbDatabase* db, std::vector<int> opTypes, AcDbObjectIdArray& out);
void GetObjsOfKey(AcDbDatabase* db, AcRxClass* cls, AcDbObjectIdArray& out);
void GetObjsOfKey(AcDbDatabase* db, const std::vector<AcRxClass*>& classes, AcDbObjectIdArray& out);
void GetObjsOfKey(AcDbDatabase* db, std::vector<CGjOp*> ops, AcDbObjectIdArray& out);
// By component type: the kind's selection (out emptied), the ids given
// (appended), the component entities of a database (out emptied).
void GetObjsOfComtype(int opType, const std::vector<int>& comTypes, AcDbObjectIdArray& out);
void GetObjsOfComtype(const AcDbObjectIdArray& ids, const std::vector<int>& comTypes, AcDbObjectIdArray& out);
void GetObjsOfComtype(AcDbDatabase* db, const std::vector<int>& comTypes, AcDbObjectIdArray& out);
// Every component entity; 0 for a null database (no alert) or a failed walk.
int GetAllCustomEnt(AcDbDatabase* db, AcDbObjectIdArray& out);
// The current drawing's entities passing the filter (out emptied and
// filled when any; 1 then). The filter is released and the pointer nulled.
int GetCurDWGEntsBy(resbuf*& filter, AcDbObjectIdArray& out);
// The same for a DXF type name (group 0); 0 for an empty name.
int GetCurDWGEntsBy(std::string typeName, AcDbObjectIdArray& out);

// Every component of the working drawing marked 3D-modified; every
// component of the database without its 3D data.
void SetAllEnt3DModified();
void RemoveAllEnt3D(AcDbDatabase* db);
// The lock flag; a locked component is drawn in the project's lock colour,
// an unlocked one by layer (256).
int IsGJLocked(const AcDbObjectId& id);
int SetGJLocked(const AcDbObjectId& id, int flag);
void SetGJLocked(const AcDbObjectIdArray& ids, int flag);
// The component name kept on the entity.
int GetGjName(AcDbObjectId id, std::string& name);
// Through the first operation of every kind that accepts the object; 1
// when none does (MoveEnt: the wall, column and beam kinds; 0 when none).
int HighLightGJ(const AcDbObjectId& id);
int UnHighLightGJ(const AcDbObjectId& id);
int MoveEnt(const AcDbObjectId& id, AcGeVector3d offset);
// The slab-opening kind is never asked; texts untouched when none answers.
int GetTipInfo(const AcDbObjectId& id, std::string& title, std::string& attributes, std::string& description,
               std::string& quota);
// The ids and the ceilings, floors and wall finishes of their rooms, once.
void GetGJWithAttachZS(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out);
// 1 for a foundation (types 5xx) or a type 12xx.
int ISJCGJ(const AcDbObjectId& id);

// --- region queries (RegionQueries.cpp) -----------------------------------------
// The plan outline of a component entity (a closed polyline); 0 for other
// objects, also lines and arcs.
int GetBound(const AcDbObjectId& id, AcDbPolyline& bound);
// The box pass: the candidates whose outline box overlaps the polyline's box
// (the output emptied first).
int GetObjInPerhaps(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out);
// The same for the region's outline, appended; 0 when the region has none.
int GetObjInPerhaps(AcDbObjectId region, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out);
// The box pass, then the candidates whose outline meets the polyline or lies
// in it or around it (appended).
int GetObjIn(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out);
// The same for the region's outline; 0 when the region has none.
int GetObjIn(AcDbObjectId region, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out);

// --- outline relations (RegionPolygons.cpp) ----------------------------------------
// 1 when the outlines cross or touch, or one closed outline holds the other.
int IsObjIntersectWith(const AcDbPolyline& a, const AcDbPolyline& b);

// --- region maps, outline pairs, points and curves (RegionQueries.cpp, RegionPolygons.cpp) ---
// Region outlines by id (the polylines stay their owner's), and the ids found
// per region or component key. The map forms only append to the result map.
using ObjPolyMap = CMapA2BArray<AcDbObjectId, AcDbPolyline*>;
using ObjIdsMap = CMapA2BArray<AcDbObjectId, AcDbObjectIdArray>;

// How polyline A lies to polyline B; bit flags, so that a mask can ask for
// several relations.
enum EPlyRelation { ePlyApart = 0, ePlyIntersect = 1, ePlyContains = 2, ePlyInside = 4 };

// For each region of the map (null outlines left out), the objects whose
// outline meets or covers it; a region meeting none gets an empty list.
int GetObjIn(const ObjPolyMap& regions, const AcDbObjectIdArray& objs, ObjIdsMap& out);
// The same for the regions' outlines moved outward by `offset` (0: as they
// are); 0 at once for an empty region or object list.
int GetObjIn(AcDbObjectIdArray regions, const AcDbObjectIdArray& objs, ObjIdsMap& out, double offset);
// All pairs within one set (outlines moved by `offset`): for each id, the
// others whose outline meets or covers its own; an id meeting none gets no
// item. Each overlapping pair is tested once.
int GetObjIn(const AcDbObjectIdArray& ids, ObjIdsMap& out, double offset);
// The components near the object that any operation accepts: those whose
// outline crosses the object's outline in `crossing`, the rest appended to
// `others`; 0 when the object has no operation or no outline.
int GetObjIntersectWith(const AcDbObjectId& id, AcDbObjectIdArray& crossing, AcDbObjectIdArray& others);
// The entities near the polyline appended to `others`; no crossing test, 1.
int GetObjIntersectWith(const AcDbPolyline& poly, AcDbObjectIdArray& crossing, AcDbObjectIdArray& others);

// The entries of the map against each other: for each entry, the others
// whose outline meets or covers its own (an empty list when none does).
int GetObjIn(const ObjPolyMap& polys, ObjIdsMap& out);
// For each id of A, the ids of B whose outline meets or covers its own.
int GetPolyIn(AcDbObjectIdArray a, const AcDbObjectIdArray& b, ObjIdsMap& out);
// The candidate polylines whose relation to the polyline shares a bit with
// the mask, appended.
int GetPolysAccordWith(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& found,
                       int mask);
// The box pass alone: per id, the ids whose extents box overlaps its own.
int GetIntersectObjsPerhaps(const AcDbObjectIdArray& ids, ObjIdsMap& out);
// The same on outlines keyed by their index (null entries left out).
int GetIntersectObjsPerhaps(const std::vector<AcDbPolyline*>& polys, std::vector<_boundInItem>& out);
// The meet-or-contain test with an entity's curve, and between two
// entities of which the first is a polyline.
int IsObjIntersectWith(const AcDbPolyline& a, const AcDbObjectId& b);
int IsObjIntersectWith(const AcDbObjectId& a, const AcDbObjectId& b);
// 1 when they meet, else 2 when B lies in A, 4 when A lies in B, else 0.
EPlyRelation GetRelationWith(const AcDbPolyline& a, const AcDbPolyline& b);
// 1 when the closed A holds B's start point (inside or on it); meant for
// outlines already known not to cross.
int IsOnePolyInAnother(const AcDbPolyline& a, const AcDbPolyline& b);
// The ids whose outline meets the square of half size `h` around the point.
int GetObjInByPoint(AcGePoint3d pt, double h, const AcDbObjectIdArray& ids, AcDbObjectIdArray& found);
// The objects attached to the component, by the operation that handles it.
void GetAttachObjs(const AcDbObjectId& id, AcDbObjectIdArray& ids);
// Drops the vertices the mode names; the lists refilled on success, else
// left as they were.
int RemoveVertexNotNeed(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int mode);
// The curves of the drawing shorter than the length (emptied first).
int GetMinLenthCurve(double length, AcDbObjectIdArray& ids);

// --- elevations (ElevationQueries.cpp) -------------------------------------------
// The slab's plane points (lowered by its thickness unless `useTop`) appended.
int GetPtsOnBan(AcDbObjectId slab, AcGePoint3dArray& points, double& elevation, int& sloped, int useTop);
// The overlap area of two components (the command module's object answers).
int GetIntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, double& area);
// The candidate that overlaps the component most; 1 when `best` is valid.
int GetLargeIntersect(const AcDbObjectId& id, const AcDbObjectIdArray& candidates, AcDbObjectId& best);
// The slab elevation: mode 1 with its three plane points when sloped, else
// mode 0 and its elevation; `useTop` 1 takes the top surface.
int GetBanBg(const AcDbObjectId& slab, int& sloped, AcGePoint3d& p1, AcGePoint3d& p2,
             AcGePoint3d& p3, double& elevation, int useTop);
// Of the drawing's slabs that meet the component's outline, the one that
// overlaps it most gives its elevation; 0 when none overlaps by more than
// the smallest overlap that counts.
int TryGetBgFromBan(const AcDbObjectId& id, int& sloped, AcGePoint3d& p1, AcGePoint3d& p2,
                    AcGePoint3d& p3, double& elevation, int useTop);

// --- elevation prompts, floor data, foundation surfaces; looks and types ------
// (ElevationPrompts.cpp, ElevationQueries.cpp, ComponentLooks.cpp,
// ComponentTypes.cpp)
// Elevations are asked as floor elevations (keyword "F", from the current
// floor's base) or project elevations ("G", from the project's zero); the
// answers are host result codes: RTNORM, RTKWORD, RTCAN, RTERROR when the
// components service has no floor data.
// The prompt with a default text; `project` 1 when the answer was given as
// a project elevation. `markPoint` marks the point while asking.
int AskBG(AcGePoint3d point, double& value, int& project, const std::string& prompt, std::string defaultText,
          int startWithF, int markPoint);
// The same showing the floor and the project value of the current answer.
int AskBG(AcGePoint3d point, double& value, double floorValue, double projectValue, int& project,
          const std::string& prompt, std::string defaultText, int startWithF, int markPoint);
// The floor elevation of a component of the type; `reuse` takes the last
// choice of floor or project elevation instead of the type's mode.
int AskBG(int comType, AcGePoint3d point, int reuse, double& elevation, const std::string& prompt);
// The same, offering the current floor elevation `elevation` as default.
int AskBG_In(int comType, AcGePoint3d point, int reuse, double& elevation, const std::string& prompt);
// The current floor's ground elevation (ProjectDb's result).
int GetCurFloorBg(double& elevation);
// The elevation mode and base elevation of the type on the current or a
// given floor, or of the component on its floor (the service's result).
int GetBGMode(int comType, int& mode, double& baseElevation);
int GetBGMode(int comType, int floor, int& mode, double& baseElevation);
int GetBGModeFromComId(int comId, int& mode, double& baseElevation);

namespace Data {
// The elevation of a foundation or slab surface: flat (kind 1) at
// `m_elevation`, or sloped (kind 0) through three points.
struct CBgInfo {
    int m_kind = 1;
    double m_elevation = 0.0;
    AcGePoint3d m_pt1, m_pt2, m_pt3;

    // Of the surface points above or below `points`, the lowest (`lowest`
    // 1) or the highest; (0, 0, elevation) for a flat surface; 0 for an
    // empty list; `result` kept when no point is over a sloped surface.
    int GetMostLow(const AcGePoint3dArray& points, AcGePoint3d& result, int lowest) const;
    // The surface elevation at the point.
    int GetBgInPt(const AcGePoint3d& point, double& elevation) const;
};
// The foundation's thickness parameter.
int GetJcHd(int comId, double& thickness);
// The top and the bottom surface of a foundation (or of a beam as footing).
int GetJcDingBg(const AcDbObjectId& id, CBgInfo& info);
int GetJcDibg(const AcDbObjectId& id, CBgInfo& info);
}  // namespace Data

}  // namespace SLPubFun

// The family of a component type: the type divided by 100.
namespace Graphic_ComType {
enum eGjType_T : int {
    eGjLiang = 1,      // beams
    eGjZhu = 2,        // columns
    eGjQiang = 3,      // walls
    eGjBan = 4,        // slabs and stairs
    eGjJiChu = 5,      // foundations
    eGjMenChuang = 6,  // doors and windows
    eGjZhuangShi = 7,  // finishes
    eGjLingXing = 8,   // sporadic components
    eGjXianMianTi = 9  // line, face and body items
};
}  // namespace Graphic_ComType

class AcCmColor;

namespace SLPubFun {

// Name text colour of a component entity (of any component class, or the
// name text of a wall or strip footing).
int SetTextColor(AcDbObjectId id, int colorIndex);
// Resets the text colour to by-layer; the component id is not used.
int SetColorByComId(const AcDbObjectId& id, int comId);
int SetCusPlEntFreedomDraw(const AcDbObjectId& id, int flag);
// The colour of the component's layer; `color` untouched on failure.
int GetColorByComId(int comId, AcCmColor& color);
int GetGjLayerParamFromDataBaseByComType(int comType, SLPubCls::GjLayerParam_T& param);
// Every id onto the layer, stopping at the first failure.
int ChangeGjLayer(const AcDbObjectIdArray& ids, SLPubCls::GjLayerParam_T& param);
// Family of a type or of a component; 0, family untouched, for -1.
int TransComTypeToGjType(int comType, Graphic_ComType::eGjType_T& family);
int TransComIdToGjType(int comId, Graphic_ComType::eGjType_T& family);
int IsThisTypeByComType(int comType, Graphic_ComType::eGjType_T family);
int IsThisTypeByComId(int comId, Graphic_ComType::eGjType_T family);
// The valid ids of the list that the operation (of the type) accepts,
// appended; 1 when `out` is not empty.
int FilterByGjType(const AcDbObjectIdArray& ids, int opType, AcDbObjectIdArray& out);
int FilterByGjType(const AcDbObjectIdArray& ids, CGjOp* op, AcDbObjectIdArray& out);
// The component types an entity of the object's class can carry, appended;
// 0, list untouched, for other classes.
int GetComtypeByClass(const AcDbObjectId& id, std::vector<int>& types);

}  // namespace SLPubFun
#include "PartOps/SLPubFunSel.h"
