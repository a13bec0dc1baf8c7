// Edge lines of a centre line: which edge line faces a side at a junction,
// the half width, the edge line found again or made by an offset, and the
// ends of edge lines.
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

constexpr const char* kBxUnit = "Wall";

void RegisterCut(const AcDbObjectId& bx)
{
  if (BricklayerPubCls::CBxHasBeCutDown* reg = BricklayerPubCls::CBxHasBeCutDown::Instance()) reg->CopyBxInfo(bx);
}

// The recorded edge line of the type when it still belongs to the centre line.
bool OwnBx(const CZxData& rec, int type, const AcDbObjectId& zx, AcDbObjectId& bx)
{
  AcDbObjectId id;
  if (!rec.GetBxId(type, id) || !bricklayer::Usable(id)) return false;
  CAssData ass;
  AcDbObjectId owner;
  if (!ass.GetDataFrom(id) || !ass.GetOwnerId(owner) || !owner.isValid() || owner != zx) return false;
  bx = id;
  return true;
}

}  // namespace

int GetBxTypeAtPt(const AcGePoint3d& pt, int side, const AcDbObjectId& zx, int& type)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    type = 0;
    if (!bricklayer::Usable(zx) || (side != 0 && side != 1)) return 0;
    const int end = QnFun::ent::GetPtOfCurve(pt, zx);
    if (end == QNE::ePtStart)
      type = side == 0 ? 1 : 2;
    else if (end == QNE::ePtEnd)
      type = side == 0 ? 2 : 1;
    return type ? 1 : 0;
  });
}

int GetHalfWidthOfWall(const AcDbObjectId& zx, double& half)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    half = 0;
    if (!bricklayer::Usable(zx)) return 0;
    CWallData data(zx);
    double width = 0;
    // The wall's own width only: the current component's would draw (and
    // hand on) another wall's width.
    const int read = data.GetWidth(width);
    half = width / 2;
    return read ? 1 : 0;
  });
}

int GetLeftWidthOfWall(const AcDbObjectId& zx, double& width) { return GetHalfWidthOfWall(zx, width); }
int GetRightWidthOfWall(const AcDbObjectId& zx, double& width) { return GetHalfWidthOfWall(zx, width); }

int GetOrCreateBxOfZx(const AcGePoint3d& pt, const AcDbObjectId& zx, int side, AcDbObjectId& bx)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    int type = 0;
    if (!GetBxTypeAtPt(pt, side, zx, type)) return 0;
    CZxData rec;
    if (!rec.GetDataFrom(zx)) return 0;
    if (OwnBx(rec, type, zx, bx)) {
      RegisterCut(bx);
      return 1;
    }
    double half = 0;
    if (!GetHalfWidthOfWall(zx, half)) return 0;
    AcDbObjectIdArray made;
    if (!OffsetZx(zx, half, type, made)) return 0;
    if (made.size() != 1) {
      PrintMsg("偏移出不止1个实体!");
      QnFun::ent::Erase(made);
      return 0;
    }
    const AcDbObjectId line = made.front();
    rec.SetBxId(type, line);
    if (!rec.SetDataTo(zx)) {
      QnFun::ent::Erase(line);  // an edge line no record names would stay behind for good
      return 0;
    }
    bx = line;
    CAssData ass;
    ass.SetOwnerId(zx);
    ass.SetDataTo(line);
    RegisterCut(line);
    int comId = -1;
    // A centre line drawn at its own width without a component (a piece of a
    // hidden-column section) keeps its edge line where the offset made it.
    if ((!rec.GetComId(comId) || comId == -1) && rec.GetUseOwnWidth() == 1) return 1;
    if (!rec.GetComId(comId) || comId == -1) {
      bricklayer::Located("严重错误!取得中线comId失败", kBxUnit, __LINE__);
      return 0;
    }
    SLPubCls::GjLayerParam_T layer;
    if (GetBxLayerParam(comId, layer)) SLPubFun::ChangeGjLayer(line, layer);
    return 1;
  });
}

int CreateBothBx(const AcDbObjectId& zx)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    AcGePoint3d s, e;
    if (!bricklayer::Usable(zx) || !QnFun::geo::GetEndPt(zx, s, e)) return 0;
    AcDbObjectId left, right;
    const int a = GetOrCreateBxOfZx(s, zx, 0, left);
    const int b = GetOrCreateBxOfZx(s, zx, 1, right);
    return a && b ? 1 : 0;
  });
}

int GetWallWidthArr(const AcDbObjectIdArray& ids, AcGeDoubleArray& widths)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    if (ids.empty()) return 1;
    widths.clear();
    for (const AcDbObjectId& id : ids) {
      // The wall's own width: these widths are measured, and the current
      // component's width (the drawing fallback) would be another wall's.
      double width = 0;
      if (!bricklayer::Usable(id) || !CWallData(id).GetWidth(width)) {
        bricklayer::Located("严重错误:不能取得墙体宽度!", kBxUnit, __LINE__);
        return 0;
      }
      widths.push_back(width);
    }
    return 1;
  });
}

int GetBxNearFarPt(const AcGePoint3d& pt, const AcDbObjectId& zx, const AcDbObjectId& bx, AcGePoint3d& nearEnd,
                   AcGePoint3d& farEnd)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    AcGePoint3d b0, b1, z0, z1;
    if (!QnFun::geo::GetEndPt(bx, b0, b1) || !QnFun::geo::GetEndPt(zx, z0, z1)) return 0;
    if (z0.distanceTo(pt) < QnFun::geo::CalTol()) {
      nearEnd = b0;
      farEnd = b1;
    } else if (z1.distanceTo(pt) < QnFun::geo::CalTol()) {
      nearEnd = b1;
      farEnd = b0;
    } else {
      bricklayer::Located("交点不是中线的顶点!", kBxUnit, __LINE__);
      return 0;
    }
    return 1;
  });
}

int ModBxEndPt(const AcDbObjectId& bx, const AcGePoint3d& from, const AcGePoint3d& to)
{
  return bricklayer::Guarded(kBxUnit, [&] {
    if (QnFun::ent::IsArc(bx)) return QnFun::ent::ModArc(bx, from, to);
    if (QnFun::ent::IsLine(bx)) return QnFun::ent::ModLine(bx, from, to);
    bricklayer::Located("未支持类型!", kBxUnit, __LINE__);
    return 0;
  });
}

}  // namespace WallFun
