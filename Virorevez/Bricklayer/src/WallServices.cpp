// The wall module's services for other modules.
#include "Bricklayer/WallServices.h"

#include <cmath>
#include <vector>

#include "Bricklayer/AnZhuByWall.h"
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallObject.h"
#include "Bricklayer/WallTransport.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/GeLineOpr.h"
#include "Host/AdsDef.h"
#include "PartOps/SubCallBack.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace {
constexpr const char* kServicesUnit = "WallExport";
}  // namespace

// Appends to the caller's arrays. The guarded result is discarded and 0 is returned whether or not
// marks were found, so callers must look at the arrays.
int WallAngleMarks(const AcGePoint3d& first, const AcGePoint3d& second, AcGeDoubleArray& angles,
                   AcGePoint3dArray& pts, int kind)
{
  bricklayer::Guarded(kServicesUnit, [&] {
    resbuf* filter = acutBuildList(RTDXF0, kind == 1 ? "QNDBWALL" : "QNDBTIAOJI", 0);
    if (!filter) return 0;
    QnFun::cad::ArxDbgSelSet set;
    AcDbObjectIdArray ids;
    if (set.crossingSelect(first, second, filter) == QnFun::cad::ArxDbgSelSet::kSelected) set.asArray(ids);
    // The filter list is released right after the selection, ahead of the later early return, so
    // no path leaks it.
    acutRelRb(filter);
    std::vector<CGeBorder> borders;
    for (const AcDbObjectId& id : ids) {
      // A wall or strip footing entity stands for its centre line.
      CGeBorder b;
      {
        // The inner block closes the entity before CreateBorder is given the same id. Entities
        // that do not open as trimable leave b null and take that fallback.
        AcDbObjectPointer<CQnDbTrimable> trimable(id, AcDb::kForRead);
        if (trimable.openStatus() == Acad::eOk)
          b = CGeBorder(trimable->GetStartPoint(), trimable->GetEndPoint(), trimable->GetBulge());
      }
      if (b.IsNull()) b = CGeLineOpr::Instance()->CreateBorder(id);
      if (!b.IsNull()) borders.push_back(b);
    }
    if (borders.empty()) return 0;
    // Points the caller already had lie below this index; they are neither compared nor removed.
    const std::size_t before = pts.size();
    std::vector<AcGeVector3d> dirs;
    CGeLineOpr::Instance()->GetBorderInsectPt(borders, pts, dirs, 1, 0);
    // The points found here, each once, with the direction at each.
    std::vector<AcGeVector3d> found(dirs.begin(), dirs.end());
    // Walking from the back keeps the lower indexes valid after an erase. With before = 2 and five
    // points, k takes 4 and then 3: point 4 is compared with 2 and 3, point 3 with 2. The matching
    // direction sits at k - before, here 2 and 1, and is erased along with its point so that both
    // arrays stay in step.
    for (std::size_t i = pts.size(); i > before + 1; --i) {
      const std::size_t k = i - 1;
      for (std::size_t j = before; j < k; ++j)
        if (qncommon::Compare(pts[k], pts[j])) {
          pts.erase(pts.begin() + static_cast<long>(k));
          if (k - before < found.size()) found.erase(found.begin() + static_cast<long>(k - before));
          break;
        }
    }
    // The reference vector -Z makes this the anticlockwise angle from +Y to the direction, in
    // radians: -X gives pi/2 and +X gives 3*pi/2.
    for (const AcGeVector3d& v : found) angles.push_back(v.angleTo(AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, -1)));
    return 0;
  });
  return 0;
}

int WallAngleAtPt(const AcGePoint3d& pt, double& angle)
{
  return bricklayer::Guarded(kServicesUnit, [&] {
    BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance();
    if (cache) cache->Refresh();
    AcDbObjectIdArray ids;
    if (!WallFun::GetZxAtPt(pt, ids) || ids.empty()) return 0;
    // The angle goes into a local first, so the caller's value stays unchanged when no wall or no
    // angle is found.
    double found = 0;
    if (!WallFun::GetWallAngleAtPt(pt, ids, found)) return 0;
    angle = found;
    return 1;
  });
}

int AnZhuSectionFromWall(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint2dArray& section,
                         AcGeDoubleArray& bulges, AcGePoint3d& insert)
{
  return bricklayer::Guarded(kServicesUnit, [&] {
    section.clear();
    bulges.clear();
    BricklayerPubCls::CAnZhuByWall column(first, second);
    // The section must be prepared before it is drawn, and the short circuit skips drawing if
    // preparation fails. Both arrays are already empty by then.
    if (!column.PrepareSection() || !column.DrawSection()) return 0;
    return column.GetResult(section, bulges, insert);
  });
}

int RegisterWallServices()
{
  return bricklayer::Guarded(kServicesUnit, [&] {
    SubCallBack::SubPole::RegistQiangJdbz(&WallAngleMarks);
    SubCallBack::SubPole::RegistForGjDjbz(SubCallBack::SubPole::strQiang, &WallAngleAtPt);
    // Only this registration decides the return value; the results of the others are not reported.
    const int result = SubCallBack::SubPole::RegistForAnZhuByQiang(&AnZhuSectionFromWall);
    RegisterWallTransport();
    auto* wall = new WallFun::CWallSubT;
    // A refused object is deleted at once. An accepted one stays on the board until
    // UnregisterWallServices deletes it.
    if (!SubCallBack::CHoldMapPtr::Regest(SubCallBack::CHoldMapPtr::WALL, wall)) delete wall;
    return result;
  });
}

int UnregisterWallServices()
{
  return bricklayer::Guarded(kServicesUnit, [&] {
    // Only the callbacks this module registered are taken back.
    SubCallBack::PFQiangJdbz marks = nullptr;
    // Comparing the registered pointer with this module's own function leaves a callback that
    // another module has put in its place.
    if (SubCallBack::SubPole::GetQiangJdbz(marks) && marks == &WallAngleMarks)
      SubCallBack::SubPole::UnRegistQiangJdbz();
    SubCallBack::PFGjDjbz at = nullptr;
    if (SubCallBack::SubPole::GetRegistForGjDjbz(SubCallBack::SubPole::strQiang, at) && at == &WallAngleAtPt)
      SubCallBack::SubPole::UnRegistForGjDjbz(SubCallBack::SubPole::strQiang);
    SubCallBack::PFAnZhuByQiang column = nullptr;
    if (SubCallBack::SubPole::GetRegistForAnZhuByQiang(column) && column == &AnZhuSectionFromWall)
      SubCallBack::SubPole::UnRegistForAnZhuByQiang();
    BricklayerPubCls::CZxInfoCache::ReleaseAll();
    BricklayerPubCls::CBxHasBeCutDown::ReleaseAll();
    // The board does not delete what it gives back: the object's code goes
    // with this library, so it is deleted here.
    SubCallBack::CQnObject* held = nullptr;
    SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::WALL, held);
    auto* wall = dynamic_cast<WallFun::CWallSubT*>(held);
    // The cast gives null for an empty slot or an object of another type, which is then left
    // alone. Deletion waits until the board has let go, so the board never holds a dangling
    // pointer.
    if (wall && SubCallBack::CHoldMapPtr::UnRegest(SubCallBack::CHoldMapPtr::WALL)) delete wall;
    // CmdCore must not keep a transporter of an unloaded library.
    UnregisterWallTransport();
    return 1;
  });
}
