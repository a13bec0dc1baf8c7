// QIANGSJCDG: wall bottoms on the top of a foundation.
#include "Bricklayer/WallDibgByJc.h"

#include "AreaGeom/QNGeoOpr.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SLPubFunSel.h"
#include "ShapeKinds/QnComEntity.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace {

// The plan outline of the foundation; 0 when it has none.
int FoundationOutline(const AcDbObjectId& id, AcDbPolyline& outline)
{
  AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
  if (ent.openStatus() != Acad::eOk) return 0;
  const QnComEntity* com = QnComEntity::Of(ent.object());
  // Fewer than three vertices enclose no area, so such an outline counts as none and the walls are
  // then taken without the containment test.
  return com && com->GetPlanOutline(outline) && outline.numVerts() > 2 ? 1 : 0;
}

}  // namespace

// Sorts the walls into done and failed, appending to both lists. A null outline skips the test
// that both ends lie on the foundation.
void SetWallDibgToJc(const AcDbObjectIdArray& walls, const SLPubFun::Data::CBgInfo& top,
                     const AcDbPolyline* outline, AcDbObjectIdArray& done, AcDbObjectIdArray& failed)
{
  for (const AcDbObjectId& wall : walls) {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(wall, s, e)) {
      failed.push_back(wall);
      continue;
    }
    // An end off the foundation has no foundation top under it: its bottom
    // would become 0.
    if (outline && (!CQNGeoOpr::Instance()->IsPtIn(s, outline) || !CQNGeoOpr::Instance()->IsPtIn(e, outline))) {
      failed.push_back(wall);
      continue;
    }
    double jcStart = 0, jcEnd = 0;
    // The foundation top is taken at each end by itself, so a top that differs between the ends
    // gives the wall two different bottom levels.
    top.GetBgInPt(s, jcStart);
    top.GetBgInPt(e, jcEnd);
    double topStart = 0, topEnd = 0;
    int follow = 0;
    if (!WallFun::GetDingBg(wall, topStart, topEnd, follow)) {
      failed.push_back(wall);
      continue;
    }
    // Both ends must compare as 1 against the foundation top. A wall that does not pass is left
    // unchanged and enters neither list, so it is not reported as a failure.
    if (qncommon::CompareDbl(topStart, jcStart) != 1 || qncommon::CompareDbl(topEnd, jcEnd) != 1) continue;
    if (CZxData::SetDiBg(wall, jcStart, jcEnd))
      done.push_back(wall);
    else
      failed.push_back(wall);
  }
}

int SetWallDibgByJcCmd(CDrawWall&)
{
  bricklayer::Guarded("SetWallDibgByJcCmd", [] {
    AcDbObjectIdArray walls;
    // Walls are picked first, then the foundation; a selection that does not give 1 ends the
    // command before anything is changed.
    if (SLPubFun::Sel::MultiSelGj(walls, CRegistOpSingle::eOpCentreLineWall, "\n 请选择<<墙>>: ") != 1) return 0;
    AcDbObjectId jc;
    if (SLPubFun::Sel::SingleSelJc(jc) != 1) return 0;
    SLPubFun::Data::CBgInfo top;
    if (!SLPubFun::Data::GetJcDingBg(jc, top)) return 0;
    AcDbPolyline outline;
    const bool hasOutline = FoundationOutline(jc, outline) == 1;
    AcDbObjectIdArray done, failed;
    SetWallDibgToJc(walls, top, hasOutline ? &outline : nullptr, done, failed);
    // The result is shown only when at least one wall failed; a run without failures ends
    // silently.
    if (!failed.empty()) SLPubFun::ShowResult(done, failed, {GetGjWallOp()});
    return 0;
  });
  // The command returns 0 in every case, since the result of the guarded part is not used.
  return 0;
}
