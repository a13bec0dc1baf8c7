#pragma once
// Wall queries and services over the wall records: appearance and layers,
// identification and kind tests, parameter accessors by type, selections
// and filters, curves made centre lines, and the size text.
//
// Component types: walls 301 zero, 302 / 303 concrete outer / inner, 304 /
// 305 brick outer / inner, 307 partition, 308 lift shaft, 309 curtain wall
// (306 is no wall type); strip footings 501, 502. Kind 0 is a wall (type /
// 100 = 3), kind 1 a strip footing (type / 100 = 5).
//
// Results: 1 yes or success, 0 no or failure, unless said otherwise;
// selections answer the host's statuses where said (5100, -5001, -5002).
#include <set>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "PartRegistry/GjLayerParam.h"

namespace BricklayerPubCls {
class CGjWallBase;
}

namespace WallFun {

// --- appearance -----------------------------------------------------------------
// The component's layer (created when missing with its colour and linetype)
// and colour 256 (by layer).
int SetWallAppearance(const AcDbObjectId& id, int comId);
int SetCurWallAppearance(const AcDbObjectId& id);
int SetEntLayer(const AcDbObjectId& id, const std::string& layer);
int GetComLayerParam(int comId, SLPubCls::GjLayerParam_T& param);
// The component's layer name followed by "边线": its edge-line layer.
int GetBxLayerParam(int comId, SLPubCls::GjLayerParam_T& param);
int GetCurComLayerParam(SLPubCls::GjLayerParam_T& param);

// --- identification and kinds -------------------------------------------------
int IsZx(const AcDbObjectId& id);
int IsBx(const AcDbObjectId& id);
int IsWallEnt(const AcDbObjectId& id);
int GetOwnerZx(const AcDbObjectId& id, AcDbObjectId& owner);
int GetZxOfEnt(AcDbObjectId& id);
int GetZxOfEnts(AcDbObjectIdArray& ids);
int IsSameWall(const AcDbObjectId& a, const AcDbObjectId& b);
// The entity's own record (-1 without one) and the project's type of it.
int GetComIdAndType(const AcDbObjectId& id, int& comId, int& comType);
int IsKindOfWall(const AcDbObjectId& id, int kind);
int GetWallKind(const AcDbObjectId& id, int& kind);
int IsWallComType(int comType);
int IsTjComType(int comType);
int IsWbx(const AcDbObjectId& id);
// A new parameter accessor the caller deletes: a wall's for 301-309 (306
// too), a strip footing's for 501 and 502.
int GetGjWallBaseByComId(int comId, BricklayerPubCls::CGjWallBase*& accessor);
int GetGjWallBaseByComtype(int comType, BricklayerPubCls::CGjWallBase*& accessor);

// --- centre lines of new curves ------------------------------------------------
// Each entity that is no centre line yet gets a record of the current (or
// the given; -1 the current) component and its appearance; the first
// failure ends with 0.
int InitZxArr(const AcDbObjectIdArray& ids);
int InitZxArrByComId(int comId, const AcDbObjectIdArray& ids);

// --- selections and filters --------------------------------------------------------
int SelCurvesExceptWall(AcDbObjectIdArray& ids, AcDbObjectIdArray& created);
int SelOneWall(AcDbObjectId& id);
// The selection status itself (5100 on a pick); walls of types 302-305,
// 307, 308 only.
int SelOneWallForTcq(AcDbObjectId& id);
int SelWalls(AcDbObjectIdArray& ids);
int SelWallsOfComTypes(const std::vector<int>& types, AcDbObjectIdArray& ids, int kind);
int GetAllZxOfKind(AcDbObjectIdArray& ids, int kind);
int SelGjByComTypes(AcDbObjectIdArray& ids, int kind, const std::vector<int>& types);
// The walls crossing or inside the strip footing's outline.
int GetWallsOnTj(const AcDbObjectId& tj, AcDbObjectIdArray& ids);
int FilterZxByGJDeal(const AcDbObjectId& zx, AcDbObjectIdArray& ids);
int FilterZxByComId(int comId, AcDbObjectIdArray& ids);
// The components service's pairing of two components (PartRegistry).
int CheckGJDeal(int comIdA, int comIdB);
int FilterByKind(int kind, AcDbObjectIdArray& ids);

// --- size text -------------------------------------------------------------------------
// Wall: "width;bottom;top", strip footing: "bottom"; an elevation is
// "start" or "start~end" (3 decimals, trailing zeros dropped). 0, text
// untouched, when sizes are off for the type or a value cannot be read.
int GetSizeText(const AcDbObjectId& id, std::string& text);

}  // namespace WallFun

namespace WallFun {
// --- outline ---------------------------------------------------------------------------
// The wall's plan outline appended: side-1 start, side-1 end, side-2 end,
// side-2 start at half the wall width (the component's, else the current
// component's); bulges 0, 0, 0, 0 for a line, b, 0, -b, 0 for an arc of
// bulge b.
int GetWallBoundary(const AcDbObjectId& zx, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// The segment's end points offset to the side (1 left, 2 right): as an arc
// when the bulge exceeds the tolerance, else as a line.
int OffsetEndPts(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double dist, int side,
                 AcGePoint3d& outStart, AcGePoint3d& outEnd);
// The outline of the one closed area the centre lines enclose; 0 for none
// or several ("严重错误:发现多个闭合区域!", the lines shown).
int GetClosedAreaOfZx(const AcDbObjectIdArray& ids, AcGePoint3dArray& points, AcGeDoubleArray& bulges);

// --- centre lines at a point and linked centre lines (from the cache) -------------
int GetZxAtPt(const AcGePoint3d& pt, AcDbObjectIdArray& ids);
int GetLinkedZxOfZx(const AcDbObjectId& zx, AcDbObjectIdArray& ids);
// Appended: the centre lines with an end at either end of the centre line.
int GetLinkedZxAtEnds(const AcDbObjectId& zx, AcDbObjectIdArray& ids);
int GetLinkedZxOfArr(const AcDbObjectIdArray& zxs, AcDbObjectIdArray& ids);
int GetLinkedZxFromCache(const AcDbObjectIdArray& zxs, AcDbObjectIdArray& ids);
}  // namespace WallFun

namespace WallFun {
// --- highlight, component split, edge checks and line getters -------------------
int HighLightWall(const AcDbObjectId& id);
int UnHighLightWall(const AcDbObjectId& id);
// Keeps the wall highlighted for its lifetime.
class CHighLightWall {
 public:
  explicit CHighLightWall(const AcDbObjectId& id) : m_id(id) { HighLightWall(m_id); }
  ~CHighLightWall() { UnHighLightWall(m_id); }
  CHighLightWall(const CHighLightWall&) = delete;
  CHighLightWall& operator=(const CHighLightWall&) = delete;

 private:
  AcDbObjectId m_id;
};
int IsSameComId(const AcDbObjectId& a, const AcDbObjectId& b);
// Arrays of centre lines that pair with one component each; a centre line
// that pairs with nothing, not even its own component, still gets an array
// of its own.
int SplitZxByComId(const AcDbObjectIdArray& ids, std::vector<AcDbObjectIdArray>& out);
// Tells the lines and name texts of walls among given entities from the rest.
class CBxOperateCheck {
 public:
  int Init(const AcDbObjectIdArray& ids);
  int Split(AcDbObjectIdArray& parts, AcDbObjectIdArray& others) const;

 private:
  AcDbObjectIdArray m_ids;
  std::set<AcDbObjectId> m_walls, m_parts, m_nonWall;
};
int GetWbxOfWall(const AcDbObjectId& zx, AcDbObjectId& line);
int GetBxIdArrOfWall(const AcDbObjectId& zx, AcDbObjectIdArray& ids);
// The ends where another wall joins (no closing line): 0 to 2.
int GetNoCloseLineEndCount(const AcDbObjectId& zx, int& count);
// Length times the height from the bottom to the mean of the two tops; 0
// when the length cannot be read.
int GetWallFaceArea(const AcDbObjectId& zx, double bottom, double topStart, double topEnd, double& area);

// --- offsets and the wall angle at a point ---------------------------------------
// A copy of the centre line offset by |dist| to the side (1 left, 2 right);
// a copy on the centre line itself for a distance below the tolerance.
int OffsetZx(const AcDbObjectId& zx, double dist, int side, AcDbObjectIdArray& out);
// Copies carrying the source's component, offset towards the point,
// appended; on failure the copies of this call are erased again.
int OffsetZxArr(const AcDbObjectIdArray& ids, double dist, const AcGePoint3d& towards, AcDbObjectIdArray& out);
// The first arc's tangent at the point, else the first line's direction.
int GetWallAngleAtPt(const AcGePoint3d& pt, const AcDbObjectIdArray& ids, double& angle);
}  // namespace WallFun

namespace WallFun {
// --- free-end extension and zero walls ----------------------------------------------
// One free end that lies inside or on other walls' outlines.
struct CZxExtendTarget {
  AcDbObjectIdArray targets;
  AcDbObjectId owner;
  AcGePoint3d end;
};
// A centre line with free ends (no other input or cached centre line ends
// there) and the targets found for them.
struct CZxFreeEnd {
  AcDbObjectId id;
  AcGePoint3dArray ends;
  std::vector<CZxExtendTarget> targets;
};
// Free ends inside another wall move onto its centre line; a centre line
// with one free end left too short is deleted with its wall. The survivors
// are appended. With the extension off, or when the links of the input
// cannot be made, the input is passed through.
int AutoExtendZxArr(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out);
// 0 when the centre line is the only cached one ending at the point.
int IsPtOnOtherZx(const AcDbObjectId& zx, const AcGePoint3d& pt);
int CheckZxMinLength(const AcDbObjectId& zx);
// Crossings with the polylines among the entities, away from the ends and
// from each other by dSbtgBreak, appended.
int GetSbtgBreakPts(const AcDbObjectId& zx, const AcDbObjectIdArray& ents, AcGePoint3dArray& pts);
// A zero wall from the left edge of the wall to its centre line at the
// point; 0, and no line left behind, when the zero wall's component cannot
// be had.
int CreateZeroWallAtPt(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGePoint3d& pt,
                       double width, AcDbObjectIdArray& out);
int CreateZeroWallsAtPts(const AcDbObjectId& wallEnt, const AcGePoint3dArray& pts, AcDbObjectIdArray& out);
int IsZeroWall(const AcDbObjectId& id);
}  // namespace WallFun

namespace WallFun {
// --- edge lines of a centre line -----------------------------------------------------
// Edge-line types: 1 the left, 2 the right edge line seen from the centre
// line's start. Sides at a junction: 0 the left, 1 the right seen from the
// junction looking along the centre line.
//
// The type facing the side at the point, an end of the centre line; 0 (and
// type 0) for a point that is no end or a side other than 0 and 1.
int GetBxTypeAtPt(const AcGePoint3d& pt, int side, const AcDbObjectId& zx, int& type);
// Half the wall's width: its component's or its own, else the current
// component's (1 when either was read).
int GetHalfWidthOfWall(const AcDbObjectId& zx, double& half);
int GetLeftWidthOfWall(const AcDbObjectId& zx, double& width);
int GetRightWidthOfWall(const AcDbObjectId& zx, double& width);
// The edge line facing the side at the junction point: the recorded one
// while it is owned by the centre line, else a new offset at half the width
// on the component's edge-line layer, recorded on the centre line. Either
// is registered with the cut-down registry.
int GetOrCreateBxOfZx(const AcGePoint3d& pt, const AcDbObjectId& zx, int side, AcDbObjectId& bx);
// Both edge lines of a centre line that stands alone.
int CreateBothBx(const AcDbObjectId& zx);
// Each wall's width; an empty list leaves the widths alone. At a wall
// without width "严重错误:不能取得墙体宽度!" and 0, the widths so far kept.
int GetWallWidthArr(const AcDbObjectIdArray& ids, AcGeDoubleArray& widths);
// The end of the edge line at the centre line's end `pt`, and its other end.
int GetBxNearFarPt(const AcGePoint3d& pt, const AcDbObjectId& zx, const AcDbObjectId& bx, AcGePoint3d& nearEnd,
                   AcGePoint3d& farEnd);
// Moves the end of a line or arc (along its circle) at `from` to `to`.
int ModBxEndPt(const AcDbObjectId& bx, const AcGePoint3d& from, const AcGePoint3d& to);

// --- openings on walls and degrading ------------------------------------------------------
// The components standing on the walls of the entities (doors, windows,
// openings and the rest deleted with walls) whose outline crosses one of
// the entities and that are attached to them (or to nothing); strip-footing
// entities are passed over. 0 for no entities or no operation list.
int GetMcdOnWall(const AcDbObjectIdArray& walls, AcDbObjectIdArray& out);
// Erases the wall's lines and name text and forgets them; the centre line
// keeps its record.
int ClearEntIdsOfWall(const AcDbObjectId& id);
// ClearEntIdsOfWall for each; the first failure prints "批量蜕化墙体出现失败!"
// and stops with 0.
int DegradeWalls(const AcDbObjectIdArray& ids);

// --- draw order and the wall-entity collector ---------------------------------------------
// The four lines of each centre line, then the centre lines, moved to the
// bottom of the draw order; name texts stay where they are. Always 1.
int MoveWallToBottom(const AcDbObjectIdArray& zxs);

// Gathers kinds of wall entities from every centre line of the drawing.
class CWallEntFilter {
 public:
  enum : int {
    kWalls = 0x10,         // only centre lines of wall types; nothing without it
    kZx = 0x100,           // the centre line
    kBx = 0x1000,          // the edge lines (record index 1, then 0)
    kCloseLine = 0x10000,  // the closing lines (record indexes 2, 3)
    kNameText = 0x100000,  // the name text
  };
  CWallEntFilter() {}
  ~CWallEntFilter() {}
  // Appends what it gathers; 1 when anything was gathered.
  int GetAllEnts(AcDbObjectIdArray& ids) const;

  int m_nMask = 0;
};

// --- strip-footing sections and offset side -------------------------------------
// The directions of a footing's centre line at its start and end: P2 - P1
// for a line (|bulge| below the tolerance); for an arc the radii at the
// ends turned by +90 degrees. 0 (and "条基的截面向量计算错误!") when one is
// shorter than the tolerance.
int GetTjSectionVectors(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGeVector3d& startVec,
                        AcGeVector3d& endVec);
// The points half the footing's width to the left and right of the point
// across the section vector.
int GetTjSectionPts(const AcDbObjectId& zx, AcGePoint3d& left, AcGePoint3d& right, const AcGeVector3d& vec,
                    const AcGePoint3d& pt);
// The offset-side flag (record tag 10); SetTjPianX gives 0 without a record.
int GetTjPianX(const AcDbObjectId& zx, int& flag);
int SetTjPianX(const AcDbObjectId& zx, int flag);
// Every footing's flag toggled (0 becomes 1, anything else 0); prints
// "条基偏向设置成功!" and gives 1 when all were written, else reports how
// many were not and gives 0.
int ToggleTjPianX(const AcDbObjectIdArray& ids);

}  // namespace WallFun
