// Closing lines across the free ends of a wall and the wall's name text.
#include "Bricklayer/ZxFreeEnd.h"

#include <cmath>

#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

constexpr const char* kFreeEndUnit = "Wall";
constexpr double kNamePi = 3.14159265358979323846;
constexpr double kNameTextHeight = 150;
constexpr double kNameTextGap = 250;

bool NearPt(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }

// Plan angle in [0, 2 pi).
double PlanAngle(const AcGeVector3d& v)
{
  double a = std::atan2(v.y, v.x);
  if (a < 0) a += 2 * kNamePi;
  return a;
}

AcGeVector3d Turn(const AcGeVector3d& v, double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  return AcGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, 0);
}

// The entity recorded under its slot with the centre line as its owner.
int RecordInSlot(const AcDbObjectId& zx, int type, const AcDbObjectId& line)
{
  CZxData rec;
  if (!rec.GetDataFrom(zx)) return 0;
  if (type == 5)
    rec.SetNameTextId(line);
  else
    rec.SetBxId(type, line);
  if (!rec.SetDataTo(zx)) return 0;
  CAssData ass;
  ass.SetOwnerId(zx);
  return ass.SetDataTo(line);
}

int PutOnLayer(const AcDbObjectId& id, int comId, bool edge)
{
  SLPubCls::GjLayerParam_T param;
  if (!(edge ? GetBxLayerParam(comId, param) : GetComLayerParam(comId, param))) return 0;
  return SLPubFun::ChangeGjLayer(id, param);
}

}  // namespace

int InitZxFreeEnd(CZxFreeEnd_T& rec, const AcDbObjectId& zx, const AcGePoint3dArray& pts)
{
  rec = CZxFreeEnd_T();
  rec.zxId = zx;
  rec.pts = pts;
  CZxData data;
  int comId = -1;
  if (bricklayer::Usable(zx) && data.GetDataFrom(zx) && data.GetComId(comId)) rec.comId = comId;
  return 1;
}

int GetCloseLineType(const AcGePoint3d& pt, const AcDbObjectId& zx, int& type)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    type = 0;
    if (!bricklayer::Usable(zx)) return 0;
    const int end = QnFun::ent::GetPtOfCurve(pt, zx);
    if (end == QNE::ePtStart) type = 4;
    if (end == QNE::ePtEnd) type = 3;
    return type ? 1 : 0;
  });
}

int HasCloseLineAtPt(const AcDbObjectId& zx, const AcGePoint3d& pt)
{
  int type = 0;
  CZxData rec;
  AcDbObjectId line;
  if (!GetCloseLineType(pt, zx, type) || !rec.GetDataFrom(zx)) return 0;
  return rec.GetBxId(type, line) && bricklayer::Usable(line) ? 1 : 0;
}

int CreateCloseLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcDbObjectId& id)
{
  AcGeVector3d v = QnFun::geo::C_Pt2Verctor(p2) - QnFun::geo::C_Pt2Verctor(p1);
  v.z = 0;
  return QnFun::ent::CreateLine(p1, QnFun::geo::TransPt(p1, v * 2), id);
}

int ResetBxEndsAtPt(const AcDbObjectId& zx, const AcGePoint3d& pt)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
    double bulge = 0;
    if (QnFun::ent::IsArc(zx)) {
      if (!QnFun::geo::GetArcBugle(zx, bulge)) return 0;
    } else if (!QnFun::ent::IsLine(zx)) {
      bricklayer::Located("发现未知类型!", kFreeEndUnit, __LINE__);
      return 0;
    }
    CWallData data(zx);
    double width = 0;
    if (!data.GetWidth(width)) return 0;
    const double dist = width / 2;
    const bool atStart = NearPt(pt, s);
    if (!atStart && !NearPt(pt, e)) return 0;
    static const char* const kOffsetFailed[2] = {"左偏移失败!", "右偏移失败!"};
    for (int side = 0; side < 2; ++side) {
      AcDbObjectId bx;
      int type = 0;
      if (!GetOrCreateBxOfZx(pt, zx, side, bx) || !GetBxTypeAtPt(pt, side, zx, type)) return 0;
      AcGePoint3d os, oe, bs, be;
      // A failed offset leaves this side's ends where they are.
      if (!OffsetEndPts(s, e, bulge, dist, type, os, oe)) {
        bricklayer::Located(kOffsetFailed[side], kFreeEndUnit, __LINE__);
        continue;
      }
      if (!QnFun::geo::GetEndPt(bx, bs, be)) return 0;
      ModBxEndPt(bx, atStart ? bs : be, atStart ? os : oe);
    }
    return 1;
  });
}

int DrawCloseLineAtPt(CZxFreeEnd_T& rec, const AcGePoint3d& pt)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    if (HasCloseLineAtPt(rec.zxId, pt)) return 1;
    ResetBxEndsAtPt(rec.zxId, pt);
    if (!bricklayer::Usable(rec.longestBx)) return 0;
    AcGePoint3d nearEnd, farEnd;
    if (!GetBxNearFarPt(pt, rec.zxId, rec.longestBx, nearEnd, farEnd)) return 0;
    AcDbObjectId line;
    if (!CreateCloseLine(nearEnd, pt, line)) return 0;
    PutOnLayer(line, rec.comId, true);
    int type = 0;
    if (GetCloseLineType(pt, rec.zxId, type) && RecordInSlot(rec.zxId, type, line)) return 1;
    // A closing line no slot holds would outlive every redraw.
    QnFun::ent::Erase(line);
    return 0;
  });
}

int DrawCloseLines(CZxFreeEnd_T& rec)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    double half = 0;
    if (!GetHalfWidthOfWall(rec.zxId, half) || half <= QnFun::geo::CalTol()) return 1;
    CZxData data;
    AcDbObjectId b1, b2;
    if (!data.GetDataFrom(rec.zxId) || !data.GetBxId1(b1) || !data.GetBxId2(b2) || !bricklayer::Usable(b1) ||
        !bricklayer::Usable(b2))
      return 0;
    double l1 = 0, l2 = 0;
    const bool has1 = QnFun::geo::GetLenth(b1, l1) && l1 > QnFun::geo::CalTol();
    const bool has2 = QnFun::geo::GetLenth(b2, l2) && l2 > QnFun::geo::CalTol();
    rec.longestBx = AcDbObjectId::kNull;
    if (has1 && (!has2 || l1 >= l2))
      rec.longestBx = b1;
    else if (has2)
      rec.longestBx = b2;
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(rec.zxId, s, e)) return 0;
    for (const AcGePoint3d& end : {s, e}) {
      bool candidate = false;
      for (const AcGePoint3d& p : rec.pts) candidate = candidate || NearPt(p, end);
      if (!candidate) continue;
      AcDbObjectIdArray at;
      GetZxAtPt(end, at);
      // A centre line without a component pairs with none; drawn at its own
      // width (a hidden-column piece) it is still closed where it stands alone.
      if (rec.comId != -1 || data.GetUseOwnWidth() != 1) FilterZxByComId(rec.comId, at);
      if (at.size() != 1 || at[0] != rec.zxId) continue;
      if (!DrawCloseLineAtPt(rec, end)) return 0;
    }
    return 1;
  });
}

int HasNameText(const AcDbObjectId& zx)
{
  CZxData rec;
  AcDbObjectId text;
  return rec.GetDataFrom(zx) && rec.GetNameTextId(text) && bricklayer::Usable(text) ? 1 : 0;
}

int GetNameTextPos(const AcDbObjectId& zx, AcGePoint3d& pos, AcGeVector3d& dir)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    AcGePoint3d m, s, e;
    if (QnFun::ent::IsLine(zx)) {
      if (!QnFun::geo::GetMidPtOfLine(zx, m) || !QnFun::geo::GetEndPt(zx, s, e)) return 0;
      const AcGeVector3d v(e.x - m.x, e.y - m.y, 0);
      const double limit = QnFun::geo::CalTol() + kNamePi;
      const AcGeVector3d a = Turn(v, kNamePi / 2), b = Turn(v, -kNamePi / 2);
      const auto fits = [&](const AcGeVector3d& d) { return PlanAngle(d) > 0 && PlanAngle(d) < limit; };
      if (fits(a))
        dir = a;
      else if (fits(b))
        dir = b;
      else
        return 0;
    } else if (QnFun::ent::IsArc(zx)) {
      AcGePoint3d c;
      double bulge = 0;
      if (!QnFun::geo::GetMidPtOfArc(zx, m) || !QnFun::geo::GetEndPt(zx, s, e) ||
          !QnFun::geo::GetArcBugle(zx, bulge) || !QnFun::geo::GetOrigin(s, e, bulge, c))
        return 0;
      dir = AcGeVector3d(m.x - c.x, m.y - c.y, 0);
    } else {
      return 0;
    }
    if (dir.length() < 1e-12) return 0;
    double half = 0;
    const double dist = GetHalfWidthOfWall(zx, half) ? half + kNameTextGap : 0;
    pos = QnFun::geo::TransPt(m, dir.normal() * dist);
    return 1;
  });
}

int GetNameTextAngle(const AcDbObjectId& zx, const AcGeVector3d& dir, double& angle)
{
  AcGeVector3d v = Turn(dir, kNamePi);
  if (QnFun::ent::IsLine(zx)) {
    v = Turn(v, kNamePi / 2);
  } else {
    const double a = PlanAngle(dir);
    v = Turn(v, a > 0 && a < kNamePi ? kNamePi / 2 : -kNamePi / 2);
  }
  angle = PlanAngle(v);
  if (std::fabs(angle - 2 * kNamePi) < 1e-9) angle = 0;
  return 1;
}

int CreateNameText(const CZxFreeEnd_T& rec, const std::string& name, const AcGePoint3d& pos, double angle)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    if (name.empty()) return 0;
    std::string text = name, size;
    if (GetSizeText(rec.zxId, size) && !size.empty()) text += "(" + size + ")";
    AcDbObjectId id;
    if (!QnFun::ent::CreateText(pos, text, kNameTextHeight, angle, id, rec.zxId.database())) return 0;
    PutOnLayer(id, rec.comId, false);
    // A name text no record holds would be drawn again beside itself.
    if (RecordInSlot(rec.zxId, 5, id)) return 1;
    QnFun::ent::Erase(id);
    return 0;
  });
}

int DrawNameText(CZxFreeEnd_T& rec)
{
  return bricklayer::Guarded(kFreeEndUnit, [&] {
    if (HasNameText(rec.zxId)) return 1;
    AcGePoint3d pos;
    AcGeVector3d dir;
    double angle = 0;
    std::string name;
    if (!GetNameTextPos(rec.zxId, pos, dir) || !GetNameTextAngle(rec.zxId, dir, angle) ||
        !GetNameOfWall(rec.zxId, name))
      return 0;
    return CreateNameText(rec, name, pos, angle);
  });
}

}  // namespace WallFun
