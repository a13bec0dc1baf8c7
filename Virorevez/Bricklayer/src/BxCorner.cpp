// The corner of two neighbouring centre lines at a junction: the two edge
// lines bounding the sector between them meet in one point, or are joined
// by connecting pieces where they cannot.
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/BxCorner.h"

#include <cmath>
#include <memory>

#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxFreeEnd.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbLine.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace {

constexpr const char* kCornerUnit = "Wall";
// Equality of candidate points (the geometry's own tolerance).
constexpr double kSamePt = 1e-9;

BricklayerPubCls::CBxHasBeCutDown* Registry() { return BricklayerPubCls::CBxHasBeCutDown::Instance(); }

bool OnCurve(const AcDbEntity* e, const AcGePoint3d& p)
{
  const auto* c = dynamic_cast<const AcDbCurve*>(e);
  double param = 0;
  return c && c->getParamAtPoint(p, param) == Acad::eOk;
}

bool IsLineEnt(const AcDbEntity* e) { return dynamic_cast<const AcDbLine*>(e) != nullptr; }
const AcDbArc* AsArc(const AcDbEntity* e) { return dynamic_cast<const AcDbArc*>(e); }

bool ParallelLines(const AcDbEntity* a, const AcDbEntity* b)
{
  const auto* la = dynamic_cast<const AcDbLine*>(a);
  const auto* lb = dynamic_cast<const AcDbLine*>(b);
  if (!la || !lb) return false;
  AcGeVector3d u = la->endPoint() - la->startPoint(), v = lb->endPoint() - lb->startPoint();
  u.z = v.z = 0;
  if (u.length() < 1e-12 || v.length() < 1e-12) return true;
  u.normalize();
  v.normalize();
  return std::fabs(u.x * v.y - u.y * v.x) < 0.01;
}

// Two arcs of one circle that together close it.
bool CircleArcPair(const AcDbEntity* a, const AcDbEntity* b)
{
  const AcDbArc* x = AsArc(a);
  const AcDbArc* y = AsArc(b);
  if (!x || !y || !QnFun::oth::IsQual(x->radius(), y->radius())) return false;
  if (x->center().distanceTo(y->center()) >= QnFun::geo::CalTol()) return false;
  AcGePoint3d xs, xe, ys, ye;
  x->getStartPoint(xs);
  x->getEndPoint(xe);
  y->getStartPoint(ys);
  y->getEndPoint(ye);
  const double t = QnFun::geo::CalTol();
  return xs.distanceTo(ye) < t && xe.distanceTo(ys) < t;
}

void RemoveFirstEqual(AcGePoint3dArray& pts, const AcGePoint3d& p)
{
  for (auto it = pts.begin(); it != pts.end(); ++it)
    if (it->distanceTo(p) < kSamePt) {
      pts.erase(it);
      return;
    }
}

}  // namespace

namespace WallFun {

int IsLineBx(const AcDbObjectId& bx) { return QnFun::ent::IsLine(bx); }

int IsZeroLengthBx(const AcDbObjectId& bx)
{
  double length = 0;
  return QnFun::geo::GetLenth(bx, length) && length < QnFun::geo::CalTol() ? 1 : 0;
}

int IsParallelLineBx(const AcDbObjectId& a, const AcDbObjectId& b)
{
  AcDbObjectPointer<AcDbLine> la(a, AcDb::kForRead), lb(b, AcDb::kForRead);
  return la && lb && ParallelLines(la.object(), lb.object()) ? 1 : 0;
}

int IsSameWallWidth(const AcDbObjectId& a, const AcDbObjectId& b)
{
  CWallData da(a), db(b);
  double wa = 0, wb = 0;
  return da.GetWidth(wa) && db.GetWidth(wb) && QnFun::oth::IsQual(wa, wb) ? 1 : 0;
}

int IsSameCircleZx(const AcDbObjectId& a, const AcDbObjectId& b)
{
  AcDbObjectPointer<AcDbArc> x(a, AcDb::kForRead), y(b, AcDb::kForRead);
  if (!x || !y) return 0;
  return x->center().distanceTo(y->center()) < QnFun::geo::CalTol() && QnFun::oth::IsQual(x->radius(), y->radius())
             ? 1
             : 0;
}

int IntersectOriBx(const CBxEndInfo& first, const CBxEndInfo& second, AcGePoint3dArray& pts)
{
  return bricklayer::Guarded(kCornerUnit, [&] {
    pts.clear();
    BricklayerPubCls::CBxHasBeCutDown* reg = Registry();
    AcDbEntity *e1 = nullptr, *e2 = nullptr;
    if (!reg || !reg->GetBxOriGeoData(first.bxId, e1) || !reg->GetBxOriGeoData(second.bxId, e2) || !e1 || !e2)
      return 0;
    if (CircleArcPair(e1, e2)) return 0;
    for (const AcGePoint3d& p : {first.nearPt, first.farPt})
      if (OnCurve(e2, p)) pts.push_back(p);
    for (const AcGePoint3d& p : {second.nearPt, second.farPt})
      if (OnCurve(e1, p)) pts.push_back(p);
    QnFun::oth::RemovePtSamePt(pts, kSamePt);
    RemoveFirstEqual(pts, first.nearPt);
    RemoveFirstEqual(pts, second.nearPt);
    const bool lines = IsLineEnt(e1) && IsLineEnt(e2);
    const bool arcs = AsArc(e1) && AsArc(e2);
    if (!lines && !arcs && !pts.empty()) return QnFun::geo::GetIntersectPts(e1, e2, pts, AcDb::kExtendBoth);
    if (pts.empty()) {
      if (ParallelLines(e1, e2)) return 0;
      return QnFun::geo::GetIntersectPts(e1, e2, pts, AcDb::kExtendBoth);
    }
    if (arcs) return QnFun::geo::GetIntersectPts(e1, e2, pts, AcDb::kExtendBoth);
    return 1;
  });
}

int GetTzDistance(const CBxEndInfo& side, const AcGePoint3d& pt, double& dist)
{
  return bricklayer::Guarded(kCornerUnit, [&] {
    AcDbObjectId copy;
    if (!QnFun::ent::Copy(side.bxId, copy)) {
      PrintMsg("拷贝失败!");
      return 0;
    }
    QnCls::ent::CEraseWhenQuit erase(copy);
    double before = 0, after = 0;
    if (!QnFun::geo::GetLenth(side.bxId, before) || !QnFun::ent::ModCurveEndPt(copy, side.nearPt, pt) ||
        !QnFun::geo::GetLenth(copy, after)) {
      PrintMsg("计算最优点失败!");
      return 0;
    }
    dist = std::fabs(after - before);
    return 1;
  });
}

int GetOptimalPt(const CBxEndInfo& first, const CBxEndInfo& second, const AcGePoint3dArray& pts, AcGePoint3d& best)
{
  if (pts.empty()) return 0;
  best = pts[0];
  if (pts.size() == 1) return 1;
  double least = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    double d1 = 0, d2 = 0;
    if (!GetTzDistance(first, pts[i], d1) || !GetTzDistance(second, pts[i], d2)) {
      PrintMsg("求调整距离失败");
      return 0;
    }
    if (i == 0 || d1 + d2 < least) {
      least = d1 + d2;
      best = pts[i];
    }
  }
  return 1;
}

int IsBxSameDirWithZx(const CBxEndInfo& side)
{
  AcGePoint3d zs, ze, bs, be;
  if (!QnFun::geo::GetEndPt(side.zxId, zs, ze) || !QnFun::geo::GetEndPt(side.bxId, bs, be)) return 0;
  AcGeVector3d u1 = ze - zs, u2 = be - bs;
  u1.z = u2.z = 0;
  if (u1.length() < 1e-12) return 0;
  u1.normalize();
  if (u2.length() > QnFun::geo::CalTol()) u2.normalize();
  const double s = (u1 + u2).length();
  return s >= QnFun::geo::CalTol() && QnFun::oth::IsQual(s, 2) ? 1 : 0;
}

int FilterPtsForBx(const AcGePoint3d& pt, const CBxEndInfo& side)
{
  if (!IsLineBx(side.bxId)) return 0;
  BricklayerPubCls::CBxHasBeCutDown* reg = Registry();
  if (!reg || !reg->IsBeCutDown(side.bxId)) return QnFun::geo::IsOnLine(pt, side.farPt, side.nearPt, 1);
  if (IsBxSameDirWithZx(side)) return QnFun::geo::IsOnRay(pt, side.farPt, side.nearPt - side.farPt);
  AcGeVector3d dir;
  if (!reg->GetDirctOfFirstTz(side.bxId, dir)) {
    bricklayer::Located("无法取得第一次调整的方向!", kCornerUnit, __LINE__);
    return 0;
  }
  const AcGePoint3d base = QnFun::geo::IsOnRay(side.farPt, side.nearPt, dir) ? side.nearPt : side.farPt;
  return QnFun::geo::IsOnRay(pt, base, dir);
}

int CreateBxPiece(const AcGePoint3d& from, const AcGePoint3d& to, const AcGePoint3d& pt, const CBxEndInfo& side,
                  AcDbObjectId& piece)
{
  return bricklayer::Guarded(kCornerUnit, [&] {
    piece = AcDbObjectId::kNull;
    AcDbObjectId line;
    if (!QnFun::ent::CreateLine(from, to, line, side.zxId.database())) return 0;
    CZxData rec;
    int comId = -1;
    SLPubCls::GjLayerParam_T param;
    if (rec.GetDataFrom(side.zxId) && rec.GetComId(comId) && GetBxLayerParam(comId, param))
      SLPubFun::ChangeGjLayer(line, param);
    int type = 0;
    if (!GetCloseLineType(pt, side.zxId, type)) {
      QnFun::ent::Erase(line);
      return 0;
    }
    BricklayerPubCls::CBxHasBeCutDown* reg = Registry();
    AcDbObjectId old;
    if (rec.GetBxId(type, old) && bricklayer::Usable(old)) {
      AcGePoint3d os, oe;
      // The slot already holds a piece of this drawing step (both corners
      // of the centre line add one at a junction where a line meets an
      // arc): the two lie on one line through the junction and become one
      // piece, from the far end of the first to the far end of the second.
      if (reg && reg->IsPiece(old) && IsLineBx(old) && QnFun::geo::GetEndPt(old, os, oe)) {
        const AcGePoint3d oldFar = os.distanceTo(pt) < QnFun::geo::CalTol() ? oe : os;
        const AcGePoint3d newFar = from.distanceTo(pt) < QnFun::geo::CalTol() ? to : from;
        if (QnFun::geo::IsOnLine(newFar, oldFar, pt, 1) && QnFun::geo::IsOnLine(oldFar, newFar, pt, 1)) {
          QnFun::ent::Erase(line);
          AcDbObjectPointer<AcDbLine> joined(old, AcDb::kForWrite);
          if (!joined) return 0;
          joined->setStartPoint(oldFar);
          joined->setEndPoint(newFar);
          piece = old;
          return 1;
        }
        // Not on one line: both stay; the slot keeps the first, the second
        // is owned by the centre line through its association record.
        CAssData ass;
        ass.SetOwnerId(side.zxId);
        ass.SetDataTo(line);
        reg->AppendPiece(line);
        piece = line;
        return 1;
      }
    }
    rec.SetBxId(type, line);
    // A record that refuses the piece still names the old one: keep that,
    // and drop the piece no slot holds.
    if (!rec.SetDataTo(side.zxId)) {
      QnFun::ent::Erase(line);
      return 0;
    }
    if (bricklayer::Usable(old)) QnFun::ent::Erase(old);
    CAssData ass;
    ass.SetOwnerId(side.zxId);
    ass.SetDataTo(line);
    if (reg) reg->AppendPiece(line);
    piece = line;
    return 1;
  });
}

int ConnectBxEnds(const CBxEndInfo& first, const AcGePoint3d& pt, const CBxEndInfo& second)
{
  return bricklayer::Guarded(kCornerUnit, [&] {
    const bool lines = IsLineBx(first.bxId) && IsLineBx(second.bxId);
    const bool oneCircle = QnFun::ent::IsArc(first.bxId) && QnFun::ent::IsArc(second.bxId) &&
                           IsSameCircleZx(first.zxId, second.zxId);
    AcDbObjectId piece;
    if (lines || oneCircle) {
      if (IsSameWallWidth(first.zxId, second.zxId)) return 1;
      if (!CreateBxPiece(first.nearPt, second.nearPt, pt, first, piece)) return 0;
      if (BricklayerPubCls::CBxHasBeCutDown* reg = Registry()) {
        reg->AppendLjxLink(piece, first.bxId);
        reg->AppendLjxLink(piece, second.bxId);
      }
      return 1;
    }
    const int a = CreateBxPiece(first.nearPt, pt, pt, first, piece);
    const int b = CreateBxPiece(second.nearPt, pt, pt, second, piece);
    return a && b ? 1 : 0;
  });
}

}  // namespace WallFun

int CBxCorner::Prepare()
{
  return bricklayer::Guarded(kCornerUnit, [&] {
    if (!bricklayer::Usable(zx1) || !bricklayer::Usable(zx2)) return 0;
    // Both edge lines are made even when one cannot be: the other wall
    // keeps its edge line on this side, untrimmed.
    const int made1 = WallFun::GetOrCreateBxOfZx(pt, zx1, 0, first.bxId);
    const int made2 = WallFun::GetOrCreateBxOfZx(pt, zx2, 1, second.bxId);
    if (!made1 || !made2) return 0;
    if (!WallFun::GetBxNearFarPt(pt, zx1, first.bxId, first.nearPt, first.farPt) ||
        !WallFun::GetBxNearFarPt(pt, zx2, second.bxId, second.nearPt, second.farPt))
      return 0;
    first.zxId = zx1;
    second.zxId = zx2;
    return 1;
  });
}

int CBxCorner::HasLineBx() const { return WallFun::IsLineBx(first.bxId) || WallFun::IsLineBx(second.bxId); }

int CBxCorner::CalcByIntersectPts(const AcGePoint3dArray& candidates)
{
  AcGePoint3d best;
  if (!WallFun::GetOptimalPt(first, second, candidates, best)) return 0;
  tzPt1 = tzPt2 = best;
  if (HasLineBx()) {
    if (!WallFun::FilterPtsForBx(best, first) && WallFun::IsLineBx(first.bxId)) tzPt1 = first.farPt;
    if (!WallFun::FilterPtsForBx(best, second) && WallFun::IsLineBx(second.bxId)) tzPt2 = second.farPt;
  }
  return 1;
}

int CBxCorner::Calc()
{
  AcGePoint3dArray candidates;
  m_nConnect = 1;
  if (WallFun::IntersectOriBx(first, second, candidates)) return CalcByIntersectPts(candidates);
  tzPt1 = first.nearPt;
  tzPt2 = second.nearPt;
  const bool zero1 = WallFun::IsZeroLengthBx(first.bxId), zero2 = WallFun::IsZeroLengthBx(second.bxId);
  if (zero1) tzPt1 = first.farPt;
  if (zero2) tzPt2 = second.farPt;
  if (!zero1 && !zero2) m_nConnect = WallFun::ConnectBxEnds(first, pt, second);
  return 1;
}

int CBxCorner::MoveSide(const CBxEndInfo& side, const AcGePoint3d& to, const AcDbObjectId& cutter)
{
  if (!WallFun::ModBxEndPt(side.bxId, side.nearPt, to)) return 0;
  if (BricklayerPubCls::CBxHasBeCutDown* reg = Registry()) {
    reg->SetBeCutDown(side.bxId);
    reg->SetDirctForFirstTz(side.bxId, to - side.nearPt);
    reg->AppendCutBx(side.bxId, cutter);
  }
  return 1;
}

int CBxCorner::Adjust()
{
  if (!Calc()) return 0;
  if (!MoveSide(first, tzPt1, second.bxId)) return 0;
  if (!MoveSide(second, tzPt2, first.bxId)) return 0;
  return m_nConnect;
}

int CBxCorner::Run()
{
  return bricklayer::Guarded(kCornerUnit, [&] { return Adjust(); });
}
