// The wall module's property transporter. Besides the wall module's own
// keys it gives walls the plan geometry the wall rules read: the thickness,
// the four edge lines as polylines and the footprint, drawn so that walls
// meeting at a junction share their boundary there.
#include "Bricklayer/WallTransport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "ClassLib/StructuredException.h"
#include "CmdCore/CDataTransportManager.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeDefs.h"
#include "PartOps/CPropException.h"
#include "WallPrint.h"

namespace walltransport {

[[noreturn]] void Fail(const char* message) { throw CPropException(message, 0); }
[[noreturn]] void Fail(const std::string& message) { Fail(message.c_str()); }

// The calculation writes no row for a refused wall; the error line that
// names it carries this reason.
constexpr const char* kNotCalculated = " 该构件不计算，不写结果";

// No elevation of a building reaches a kilometre (mm): a value past it, or
// one that is no finite number, is a damaged record's.
constexpr double kFarElevation = 1e6;

bool SoundElevation(double v) { return std::isfinite(v) && std::fabs(v) <= kFarElevation; }

// A curve of the wall as vertices with bulges, in its own direction.
struct Curve {
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  bool Read(const AcDbObjectId& id)
  {
    return !id.isNull() && QnFun::geo::GetCurPtAndBulge(id, pts, bulges) && pts.size() >= 2;
  }
  const AcGePoint3d& Start() const { return pts.front(); }
  const AcGePoint3d& End() const { return pts.back(); }
  // The same curve run the other way.
  void Reverse()
  {
    std::reverse(pts.begin(), pts.end());
    AcGeDoubleArray b(bulges.size(), 0.0);
    for (std::size_t i = 0; i + 1 < bulges.size(); ++i) b[bulges.size() - 2 - i] = -bulges[i];
    bulges = b;
  }
};

CPropVariant MakePolyline(const AcGePoint3dArray& pts, const AcGeDoubleArray& bulges, bool closed)
{
  AcDbPolyline pl;
  for (std::size_t i = 0; i < pts.size(); ++i)
    pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(pts[i].x, pts[i].y), i < bulges.size() ? bulges[i] : 0.0);
  pl.setClosed(closed);
  return CPropVariant(pl);
}

bool Near(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return AcGePoint3d(a.x, a.y, 0).distanceTo(AcGePoint3d(b.x, b.y, 0)) < QnFun::geo::CalTol();
}

// The closing line of the slot when it closes the wall between the ends of
// both edge lines (a free end), oriented from the left edge to the right;
// a connecting piece at a junction is none.
bool ClosingLine(const CZxData& rec, int type, const AcGePoint3d& left, const AcGePoint3d& right, Curve& out)
{
  AcDbObjectId id;
  if (!rec.GetBxId(type, id) || !id.isValid() || id.isErased() || !out.Read(id) || out.pts.size() != 2) return false;
  if (Near(out.Start(), right) && Near(out.End(), left)) out.Reverse();
  return Near(out.Start(), left) && Near(out.End(), right);
}

// The plan geometry of a wall: its edge lines in the centre line's
// direction, its closing lines at free ends and its footprint.
void AddWallGeometry(const AcDbObjectId& zx, const AcGePoint3d& start, const AcGePoint3d& end, CPropVariants& props)
{
  CPropVariant* have = nullptr;
  if (!props.GetValue("Width", have) || !have) {
    // The wall's own width only, never the current component's.
    double width = 0.0;
    if (CWallData(zx).GetWidth(width)) props.AddValue("Width", CPropVariant(fmt::format("{}", width)));
  }
  CZxData rec;
  rec.GetDataFrom(zx);
  Curve sides[2];
  for (int type = 1; type <= 2; ++type) {
    AcDbObjectId id;
    Curve& c = sides[type - 1];
    if (!rec.GetBxId(type, id) || !id.isValid() || id.isErased() || !c.Read(id)) return;
    if (c.Start().distanceTo(start) + c.End().distanceTo(end) > c.End().distanceTo(start) + c.Start().distanceTo(end))
      c.Reverse();
  }
  const Curve& left = sides[0];
  const Curve& right = sides[1];
  props.AddValue("LeftBxOfWall", MakePolyline(left.pts, left.bulges, false));
  props.AddValue("RightBxOfWall", MakePolyline(right.pts, right.bulges, false));
  Curve begin, finish;
  const bool freeStart = ClosingLine(rec, 4, left.Start(), right.Start(), begin);
  const bool freeEnd = ClosingLine(rec, 3, left.End(), right.End(), finish);
  if (freeStart) props.AddValue("BeginBxOfWall", MakePolyline(begin.pts, begin.bulges, false));
  if (freeEnd) props.AddValue("EndBxOfWall", MakePolyline(finish.pts, finish.bulges, false));

  // The footprint: the left edge, across the end, the right edge back and
  // across the start. An end that is no free end goes through the junction
  // point, so that the walls meeting there share their boundary.
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  auto add = [&](const AcGePoint3d& p, double b) {
    if (!pts.empty() && Near(pts.back(), p)) {
      bulges.back() = b;
      return;
    }
    pts.push_back(AcGePoint3d(p.x, p.y, 0));
    bulges.push_back(b);
  };
  auto across = [&](const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3d& junction, bool free) {
    add(from, 0.0);
    const AcGeVector3d d = to - from;
    const double len = d.length();
    const bool onChord = len > 0 && std::fabs(d.x * (junction.y - from.y) - d.y * (junction.x - from.x)) / len <
                                        QnFun::geo::CalTol();
    if (!free && !onChord) add(junction, 0.0);
  };
  Curve back = right;
  back.Reverse();
  for (std::size_t i = 0; i + 1 < left.pts.size(); ++i) add(left.pts[i], left.bulges[i]);
  across(left.End(), right.End(), end, freeEnd);
  for (std::size_t i = 0; i + 1 < back.pts.size(); ++i) add(back.pts[i], back.bulges[i]);
  across(right.Start(), left.Start(), start, freeStart);
  if (pts.size() > 1 && Near(pts.back(), pts.front())) {
    pts.pop_back();
    bulges.pop_back();
  }
  if (pts.size() < 3) return;
  const CPropVariant poly = MakePolyline(pts, bulges, true);
  props.AddValue("Poly", poly);
  props.AddValue("POLY", poly);
}

int InfillWallProps(const AcDbObjectId& id, CPropVariants& props)
{
  CTcqData data;
  if (!data.GetDataFrom(id)) return -1;
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  if (!data.GetPtArrAndBugleArr(pts, bulges) || pts.size() != 2) Fail("获取填充墙体 数据失败!");
  props.AddValue("Pt_StartPtOfZx", CPropVariant(pts[0]));
  props.AddValue("Pt_EndPtOfZx", CPropVariant(pts[1]));
  props.AddValue("d_ZxBugle", CPropVariant(bulges.empty() ? 0.0 : bulges[0]));
  double top0 = 0, top1 = 0;
  int useDefault = 1;
  if (!CCusGjLineTypeData::GetDingbg(id, top0, top1, useDefault)) Fail("获取填充墙体 顶标高失败!");
  props.AddValue("d_BgOfStartPt", CPropVariant(top0));
  props.AddValue("d_BgOfEndPt", CPropVariant(top1));
  double bottom = 0;
  int follow = 1;
  if (!GetTcqDibg(id, bottom, follow)) Fail("获取填充墙体 底标高失败!");
  props.AddValue("d_Dibg", CPropVariant(bottom));
  double area = 0;
  if (!WallFun::GetWallFaceArea(id, bottom, top0, top1, area)) Fail("获取填充墙体 <<面积>>失败!");
  props.AddValue("d_dArea", CPropVariant(area));
  props.AddValue("MostHighBG", CPropVariant(std::max(top0, top1)));
  props.AddValue("MostLowBG", CPropVariant(bottom));
  return 1;
}

void WallProps(const AcDbObjectId& zx, const AcGePoint3d& start, const AcGePoint3d& end, double top0, double top1,
               double bottom0, double bottom1, CPropVariants& props)
{
  props.AddValue("d_BgOfStartPt", CPropVariant(top0));
  props.AddValue("d_BgOfEndPt", CPropVariant(top1));
  props.AddValue("d_Dibg", CPropVariant(bottom0));
  props.AddValue("d_dStartDibg", CPropVariant(bottom0));
  props.AddValue("d_dEndDibg", CPropVariant(bottom1));
  AcDbObjectId outer;
  if (WallFun::GetWbxOfWall(zx, outer) && WallFun::IsWbx(outer)) {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(outer, s, e)) Fail("取标脚手架顶点信息失败!");
    props.AddValue("Pt_StartPtOfJsj", CPropVariant(s));
    props.AddValue("Pt_endPtOfJsj", CPropVariant(e));
    double bulge = 0;
    if (QnFun::ent::IsArc(outer) && !QnFun::geo::GetArcBugle(outer, bulge)) Fail("取bugle信息失败!");
    props.AddValue("d_dBugleOfJsj", CPropVariant(bulge));
  }
  int freeEnds = 0;
  if (!WallFun::GetNoCloseLineEndCount(zx, freeEnds)) Fail("取标脚手架顶点信息失败!");
  props.AddValue("n_statusOfJc", CPropVariant(freeEnds));
  AcDbObjectIdArray lines;
  WallFun::GetBxIdArrOfWall(zx, lines);
  props.AddValue("idArr_BxIdArrOfWall", CPropVariant(lines));
  CZxData rec;
  rec.GetDataFrom(zx);
  AcDbObjectIdArray outerLines;
  for (int type : {1, 2}) {
    AcDbObjectId id;
    if (rec.GetBxId(type, id) && id.isValid() && WallFun::IsWbx(id)) outerLines.push_back(id);
  }
  if (!outerLines.empty()) {
    props.AddValue("idArr_wqwbxIdArrOfWall", CPropVariant(outerLines));
    // The outer edge lines are the outer walls' outline and the faces their
    // full-cover wire mesh follows: the mesh rule reads both from them.
    props.AddValue("idArr_WQWBX", CPropVariant(outerLines));
    props.AddValue("idArr_MANPU", CPropVariant(outerLines));
  }
  AddWallGeometry(zx, start, end, props);
}

void FootingProps(const AcDbObjectId& zx, const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                  double bottom0, CPropVariants& props)
{
  int side = 0;
  if (!WallFun::GetTjPianX(zx, side)) Fail("取得条基偏向标志失败!!");
  props.AddValue("n_nPxSet", CPropVariant(side));
  props.AddValue("d_jdbg", CPropVariant(bottom0));
  AcDbObjectIdArray walls;
  WallFun::GetWallsOnTj(zx, walls);
  if (!walls.empty()) props.AddValue("idArr_WallOnMe", CPropVariant(walls));
  AcGeDoubleArray widths;
  if (!walls.empty() && !WallFun::GetWallWidthArr(walls, widths)) Fail("取得墙体宽度失败!");
  props.AddValue("dArr_WidthOfWallOnMe", CPropVariant(widths));
  AcDbPolyline path;
  path.addVertexAt(0, AcGePoint2d(start.x, start.y), bulge, -1, -1);
  path.addVertexAt(1, AcGePoint2d(end.x, end.y), 0.0, -1, -1);
  props.AddValue("Pl_Path", CPropVariant(path));
  AcGeVector3d startDir, endDir;
  WallFun::GetTjSectionVectors(start, end, bulge, startDir, endDir);
  props.AddValue("v_startDir", CPropVariant(startDir));
  props.AddValue("v_endDir", CPropVariant(endDir));
  AcGePoint3d left, right;
  if (!WallFun::GetTjSectionPts(zx, left, right, startDir, start)) Fail("取得条基的截面极<<左/右>> 点失败!");
  props.AddValue("Pt_JMLeftPoint", CPropVariant(left));
  props.AddValue("Pt_JMRightPoint", CPropVariant(right));
}

// The record's own elevations (those the component does not give, which
// its loader checks) must be sound numbers, and a wall's top must lie
// above its bottom at both ends: a wall refused here writes no row, where
// its solid would be empty or turned upside down.
void CheckElevations(const char* kind, bool wall, double top0, double top1, int topFollows, double bottom0,
                     double bottom1, int bottomFollows)
{
  if (!topFollows && !(SoundElevation(top0) && SoundElevation(top1)))
    Fail(fmt::format("{}<<顶标高>>无效:起点{},终点{}{}", kind, top0, top1, kNotCalculated));
  if (!bottomFollows && !(SoundElevation(bottom0) && SoundElevation(bottom1)))
    Fail(fmt::format("{}<<底标高>>无效:起点{},终点{}{}", kind, bottom0, bottom1, kNotCalculated));
  if (wall && !(topFollows && bottomFollows) && (top0 <= bottom0 || top1 <= bottom1))
    Fail(fmt::format("{}<<底标高>>不低于<<顶标高>>:起点{}/{},终点{}/{}{}", kind, bottom0, top0, bottom1, top1,
                     kNotCalculated));
}

// A wall's two edge lines: each a live curve of its own that names the
// wall's centre line as its owner. A missing one, or the centre line or
// the other edge line recorded in its place, refuses the wall: its body
// and faces are drawn between them.
void CheckEdgeLines(const AcDbObjectId& zx)
{
  CZxData rec;
  rec.GetDataFrom(zx);
  AcDbObjectId sides[2];
  for (int type : {1, 2}) {
    const char* label = type == 1 ? "左边线" : "右边线";
    AcDbObjectId& id = sides[type - 1];
    Curve curve;
    if (!rec.GetBxId(type, id) || !bricklayer::Usable(id) || !curve.Read(id))
      Fail(fmt::format("墙体<<{}>>缺失{}", label, kNotCalculated));
    CAssData ass;
    AcDbObjectId owner;
    if (id == zx || !WallFun::IsBx(id) || !ass.GetDataFrom(id) || !ass.GetOwnerId(owner) || owner != zx)
      Fail(fmt::format("墙体<<{}>>不是该墙的边线{}", label, kNotCalculated));
  }
  if (sides[0] == sides[1]) Fail(fmt::format("墙体<<左边线>>与<<右边线>>是同一条线{}", kNotCalculated));
}

int ComProps(const AcDbObjectId& id, CPropVariants& props)
{
  if (IsTcq(id)) {
    const int r = InfillWallProps(id, props);
    if (r >= 0) return r;
  }
  if (!WallFun::IsZx(id)) return 0;
  AcGePoint3d start, end;
  if (!QnFun::geo::GetEndPt(id, start, end)) Fail("取bugle信息失败!");
  double bulge = 0;
  if (QnFun::ent::IsArc(id) && !QnFun::geo::GetArcBugle(id, bulge)) Fail("取bugle信息失败!");
  props.AddValue("Pt_StartPtOfZx", CPropVariant(start));
  props.AddValue("Pt_EndPtOfZx", CPropVariant(end));
  props.AddValue("d_ZxBugle", CPropVariant(bulge));
  double top0 = 0, top1 = 0, bottom0 = 0, bottom1 = 0;
  int topFollows = 1, bottomFollows = 1;
  if (!WallFun::GetDingBg(id, top0, top1, topFollows)) Fail("取标高信息失败!");
  if (!CZxData::GetDiBg(id, bottom0, bottom1, bottomFollows)) Fail("取底标高信息失败!");
  props.AddValue("MostHighBG", CPropVariant(std::max(top0, top1)));
  props.AddValue("MostLowBG", CPropVariant(std::min(bottom0, bottom1)));
  const bool wall = WallFun::IsKindOfWall(id, 0) != 0;
  if (!wall && !WallFun::IsKindOfWall(id, 1)) Fail("严重错误:获取墙体参数发现未知类型!");
  CheckElevations(wall ? "墙体" : "条基", wall, top0, top1, topFollows, bottom0, bottom1, bottomFollows);
  if (wall) CheckEdgeLines(id);
  if (wall)
    WallProps(id, start, end, top0, top1, bottom0, bottom1, props);
  else
    FootingProps(id, start, end, bulge, bottom0, props);
  return 1;
}

MeasureWall::CTransportPropWall* g_transport = nullptr;

}  // namespace walltransport

using walltransport::g_transport;

namespace MeasureWall {

IMPLEMENT_DYNCREATE(CTransportPropWall, CTransportProp)

int CTransportPropWall::GetComProps(const AcDbObjectId& id, CPropVariants& props)
{
  try {
    return walltransport::ComProps(id, props);
  } catch (const CPropException&) {
    throw;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnAcutPrintfErrMsg("\n FILE:TransportPropWall 16/12/2026");
    return 0;
  }
}

}  // namespace MeasureWall

int RegisterWallTransport()
{
  if (g_transport) return 1;
  auto* prop = new MeasureWall::CTransportPropWall;
  if (!CDataTransportManager::Instance()->RegisterTreeProps(CDataTransportManager::MODULE_WALL, prop)) {
    delete prop;
    return 0;
  }
  g_transport = prop;
  return 1;
}

void UnregisterWallTransport()
{
  if (!g_transport) return;
  CDataTransportManager::Instance()->UnRegisterTreeProps(CDataTransportManager::MODULE_WALL, g_transport);
  delete g_transport;
  g_transport = nullptr;
}
