#pragma once
// Curve edits of the drawing commands: kinds and end points of lines and
// arcs, moving an end, offsets to a side, copies, texts, circles and
// polylines broken into lines and arcs, entities of a layer, and the
// elevation mapper that spreads two end elevations over the pieces of a
// curve by length.
//
// Sides (QNE::ETrend_T): 1 the left, 2 the right of a curve seen from its
// start towards its end. Ends (QNE::EPointType_T): 1 start, 2 end. Points
// coincide when closer than QnFun::geo::CalTol(). Results are 1 for
// success and 0 for failure unless said otherwise; new entities go to the
// model space of the source entity's database (or of `db`, the working
// database when null).
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector2d.h"
#include "Host/AcGeVector3d.h"

class AcDbArc;
class AcDbExtents;
class AcDbCurve;
class AcDbDatabase;

namespace QNE {
enum EPointType_T { ePtNone = 0, ePtStart = 1, ePtEnd = 2 };
enum ETrend_T { eTrendLeft = 1, eTrendRight = 2 };
}  // namespace QNE

namespace QnFun {

namespace oth {
// 1 when the two values differ by less than geo::CalTol().
int IsQual(double a, double b);
// A name as a literal of the host's wildcard match (selection filters of
// layers): each wildcard or separator character is quoted with '`'.
std::string WcLiteral(const std::string& name);
// Removes the points closer than `tol` to `pt`; answers how many went.
int RemovePt(AcGePoint3dArray& points, const AcGePoint3d& pt, double tol);
// Removes every point closer than `tol` to an earlier kept one (the first
// of each group stays, order kept); answers how many went.
int RemovePtSamePt(AcGePoint3dArray& points, double tol);
}  // namespace oth

namespace geo {
// The position vector of a point.
AcGeVector3d C_Pt2Verctor(const AcGePoint3d& pt);
AcGeVector2d C_Pt2Verctor(const AcGePoint2d& pt);
// The bulge of an arc from its start to its end point: tan(sweep / 4),
// positive when it turns counter-clockwise seen from +Z (an arc whose
// normal points down turns the other way). 0 for no arc.
int GetArcBugle(const AcDbArc* arc, double& bulge);
int GetArcBugle(AcDbObjectId id, double& bulge);
// The vertices of a line, arc or polyline in its own direction, with one
// bulge per vertex (a line's and the last vertex's 0); both arrays emptied
// first. 1, or 0 for any other entity.
int GetCurPtAndBulge(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// The plan direction in which the line or arc leaves `pt`, one of its ends,
// as an angle from +X counter-clockwise in [0, 2 pi). 0 when the point is
// no end of it or it is no line or arc.
int GetAngle(const AcGePoint3d& pt, AcDbObjectId id, double& angle);
// 1 when the two boxes lie apart in plan by more than `margin`.
int IsExclude(const AcDbExtents& a, const AcDbExtents& b, double margin);
// The plan direction of a line from its start to its end from +X: mode 1 in
// [0, 2 pi), mode 0 folded into [0, pi). 0 for no line.
int GetLineAngle(AcDbObjectId id, int mode, double& angle);
// The plan direction of the arc's tangent at the point, in its running
// sense, in [0, 2 pi). 0 for no arc or a point off its circle's centre.
int CalTangentOfArc(AcDbObjectId id, const AcGePoint3d& pt, double& angle);
// The point of the curve closest to `pt` (with `extend`, of the curve
// extended beyond its ends). 0 for no curve.
int GetClosePt(const AcDbCurve* curve, const AcGePoint3d& pt, AcGePoint3d& closest, bool extend = false);
int GetClosePt(AcDbObjectId id, const AcGePoint3d& pt, AcGePoint3d& closest, bool extend = false);
// The point of `points` nearest to `pt` (the first of equals). 0 for none.
int GetMinDisPt(const AcGePoint3dArray& points, const AcGePoint3d& pt, AcGePoint3d& nearest);
// The unit plan direction at `pt` of the segment from `start` to `end`:
// its chord for a bulge of 0, else the tangent of its arc in its running
// sense (a positive bulge turns counter-clockwise). 0 for a segment without
// length or a point on the arc's centre.
int GetDirectOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGePoint3d& pt,
                     AcGeVector2d& direction);
// The point moved by the vector.
AcGePoint3d TransPt(const AcGePoint3d& pt, const AcGeVector3d& v);
// The mid point of a line, of an arc (half way along it). 0 for another kind.
int GetMidPtOfLine(AcDbObjectId id, AcGePoint3d& mid);
int GetMidPtOfArc(AcDbObjectId id, AcGePoint3d& mid);
// 1 when the point lies in plan on the line through `a` and `b` (`infinite`
// 1) or on the segment between them (0), within CalTol(). A line without
// length has no direction: only its point lies on it.
int IsOnLine(const AcGePoint3d& pt, const AcGePoint3d& a, const AcGePoint3d& b, int infinite);
// 1 when the point lies in plan on the ray from `base` in the direction
// (the base itself included); a null direction gives only the base.
int IsOnRay(const AcGePoint3d& pt, const AcGePoint3d& base, const AcGeVector3d& direction);
}  // namespace geo

namespace ent {

int IsLine(AcDbObjectId id);
int IsArc(AcDbObjectId id);
// 1 when both objects open and are of the same class.
int IsSameClass(AcDbObjectId a, AcDbObjectId b);

// Which end of the curve the point is: QNE::ePtStart, QNE::ePtEnd, or
// QNE::ePtNone when it is neither (or the id is no curve).
int GetPtOfCurve(const AcGePoint3d& pt, AcDbObjectId curve);

// Moves the end of the curve that lies at `oldEnd` to `newPt`. A line takes
// the point as it is; an arc keeps its circle: its end goes to the point of
// the circle in the direction of `newPt` from the centre. 0 when `oldEnd`
// is no end of the curve, for other curves, or when the curve cannot be
// opened for write.
int ModLine(AcDbObjectId id, const AcGePoint3d& oldEnd, const AcGePoint3d& newPt);
int ModArc(AcDbObjectId id, const AcGePoint3d& oldEnd, const AcGePoint3d& newPt);
int ModCurveEndPt(AcDbObjectId id, const AcGePoint3d& oldEnd, const AcGePoint3d& newPt);

// The end points of the segment from `start` to `end` (straight, or with
// `bulge` an arc) moved by `dist` to the side. 0 for coincident end points
// or a side other than 1 or 2; an arc also fails when the offset would pass
// through its centre.
int OffSetLine(const AcGePoint3d& start, const AcGePoint3d& end, double dist, int side, AcGePoint3d& outStart,
               AcGePoint3d& outEnd);
int OffSetArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double dist, int side,
              AcGePoint3d& outStart, AcGePoint3d& outEnd);
// A new line or arc offset from the line or arc by `dist` to the side, with
// the source's layer and colour; its id.
int OffSetCurve(AcDbObjectId id, double dist, int side, AcDbObjectId& newId);
// The same for a polyline too: a new polyline of the segments offset to the
// side, each corner where the offsets meet again (AreaGeom's CQNGeoOpr::
// MovePoly); appended to `made`.
int OffSetCurve(AcDbObjectId id, double dist, int side, AcDbObjectIdArray& made);
// The same to the side on which `towards` lies (plan); the new curve is
// appended to `made`. 0 for a point on the curve's own line.
int OffSetCurve(AcDbObjectId id, double dist, const AcGePoint3d& towards, AcDbObjectIdArray& made);

// A copy of the entity in the same model space: Copy with its extended
// data, CopyGeo without.
int Copy(AcDbObjectId id, AcDbObjectId& newId);
int CopyGeo(AcDbObjectId id, AcDbObjectId& newId);

// The line (or arc) cut at those of the points that lie on it away from
// its ends (closer than geo::CalTol() along it counts as at an end; repeats
// count once): new pieces from its start to its end, with its layer,
// colour and extended data, replace it (it is erased). 0, nothing changed,
// when it is no line (no arc) or no point cuts it.
int BreakLineByPtArr(const AcGePoint3dArray& points, AcDbObjectId id, AcDbObjectIdArray& pieces);
int BreakArcByPtArr(const AcGePoint3dArray& points, AcDbObjectId id, AcDbObjectIdArray& pieces);
// The line or arc cut where the other curves cross it or end on it (as
// BreakLineByPtArr and BreakArcByPtArr); other curves that cannot be
// opened are passed over. 0, nothing changed, when nothing cuts it.
int BreakLineOrArcByOther(AcDbObjectId id, const AcDbObjectIdArray& others, AcDbObjectIdArray& pieces);

// A new line from `start` to `end` (bulge 0) or arc of the bulge in the
// model space of `db` (the working database when null); 0 for coincident
// ends.
int CreateLineOrArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcDbObjectId& id,
                    AcDbDatabase* db = nullptr);

// A new text at the point.
int CreateText(const AcGePoint3d& position, const std::string& text, double height, double rotation,
               AcDbObjectId& id, AcDbDatabase* db = nullptr);

// Replaces the circle by two half arcs (from angle 0 to pi and from pi to
// 2 pi) with its layer and colour; the circle is erased. Their ids.
int ChangeCircleTo2Arc(AcDbObjectId circle, AcDbObjectIdArray& arcs);

}  // namespace ent
}  // namespace QnFun

namespace QnFun::cad {
// The user selects on the command line with the prompts for adding and for
// removing; with `single` the selection ends after the first answer that
// selects something. The status of ArxDbgSelSet (kSelected with the ids
// appended, kCanceled, kNone).
int UserSelect(const char* addPrompt, const char* removePrompt, const resbuf* filter, bool single,
               AcDbObjectIdArray& ids);
}  // namespace QnFun::cad

namespace QnPoly {
// One new line or arc per segment of the lightweight polyline (segments
// without length are passed over), with its layer and colour, appended to
// `pieces`; with `eraseSource` 1 the polyline is erased. 1 when any piece
// was made.
int BreakPlToLineAndArc(AcDbObjectId pl, AcDbObjectIdArray& pieces, int eraseSource);
}  // namespace QnPoly

namespace QnLayer {
// The entities of model space on the layer (name without regard to ASCII
// case), not erased, appended; 1 when any.
int GetObjectsOnLayer(const std::string& layer, AcDbObjectIdArray& ids, AcDbDatabase* db = nullptr);
}  // namespace QnLayer

namespace QnCls::ent {
// Erases the entity when the scope ends (unless released).
class CEraseWhenQuit {
 public:
  explicit CEraseWhenQuit(AcDbObjectId id) : m_id(id) {}
  ~CEraseWhenQuit();
  CEraseWhenQuit(const CEraseWhenQuit&) = delete;
  CEraseWhenQuit& operator=(const CEraseWhenQuit&) = delete;
  void Release() { m_id = AcDbObjectId::kNull; }

 private:
  AcDbObjectId m_id;
};
}  // namespace QnCls::ent

namespace QnCls::ent {
// Changes of the draw order of the entities' drawings.
class CChangeEntDrawOrder {
 public:
  // Puts the entities under all others of their drawing, the first of them
  // bottom-most; ids that name no entity, or an erased one, are passed
  // over. 1 when every id was moved (also for none).
  static int moveToBottom(const AcDbObjectIdArray& ids);
};
}  // namespace QnCls::ent

namespace QnCls::oth {
// Brings entities to the user's eye: there is no screen to zoom, so it
// highlights them. One per process.
class CGoTo {
 public:
  static CGoTo* Instance();
  int ShowMe(const AcDbObjectIdArray& ids);
  int ShowMe(AcDbObjectId id) { return ShowMe(AcDbObjectIdArray{id}); }
};
}  // namespace QnCls::oth

namespace QnCls::geo {

// Two elevations given at the start and the end of a curve, spread linearly
// by length along it, read at the ends of pieces that lie on the curve.
class CCurveBg {
 public:
  // The start and end point of a piece with its elevations as z: the
  // values in order x, y, z of the start, then x, y, z of the end.
  struct CBgInfo {
    double m_values[6] = {0, 0, 0, 0, 0, 0};
  };

  CCurveBg() = default;
  ~CCurveBg();
  CCurveBg(const CCurveBg&) = delete;
  CCurveBg& operator=(const CCurveBg&) = delete;

  // Keeps a copy of the curve, the two elevations and the pieces. 0 for no
  // curve or a curve without length.
  int Init(const AcDbCurve* curve, double startBg, double endBg, const AcDbObjectIdArray& pieces);
  // The elevation at a point of the curve (its closest point).
  int GetBgAtPt(const AcGePoint3d& pt, double& bg) const;
  // The elevations at the piece's ends; 0 for a piece that is no curve.
  int GetBgInfo(AcDbObjectId piece, CBgInfo& info) const;

 private:
  AcDbCurve* m_curve = nullptr;
  double m_startBg = 0.0, m_endBg = 0.0, m_length = 0.0;
  AcDbObjectIdArray m_pieces;
};

}  // namespace QnCls::geo
