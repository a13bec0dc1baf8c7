// The wall repair of REPAIRWALL: a wall layer's name texts give the walls
// beside them the component they name again.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallData.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/GeLineOpr.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbText.h"
#include "Host/AcGeTol.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "WallPrint.h"

namespace {

constexpr const char* kRepairUnit = "RepairWall";
// A text matches a curve of its layer at most this far away, parallel
// within this angle (radians).
constexpr double kTextReach = 350.0;
constexpr double kTextAngleTol = 0.087;

const std::pair<const char*, int> kWallLayers[] = {
    {"QN_砼外墙", 302}, {"QN_砼内墙", 303}, {"QN_砖外墙", 304}, {"QN_砖内墙", 305},
    {"QN_间壁墙", 307}, {"QN_电梯井墙", 308}, {"QN_幕墙", 309},   {"QN_0墙", 301},
};

}  // namespace

int FindZxByText(CDrawWall&, const AcGePoint3d& pos, const AcGeVector3d& dir, const std::vector<CGeBorder>& borders,
                 AcDbObjectId& found)
{
  return bricklayer::Guarded(kRepairUnit, [&] {
    AcGeTol tol;
    tol.setEqualVector(kTextAngleTol);
    std::vector<std::pair<double, AcDbObjectId>> candidates;
    for (const CGeBorder& border : borders) {
      const double dist = border.GetClosestPoint(pos).distanceTo(pos);
      if (dist <= kTextReach && border.GetVectorLCent().isParallelTo(dir, tol))
        candidates.emplace_back(dist, border.GetAttachObj());
    }
    if (candidates.empty()) return 0;
    // The nearest; of equal distances the earlier.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    found = candidates.front().second;
    return 1;
  });
}

void RepairWall(CDrawWall& engine)
{
  bricklayer::Guarded(kRepairUnit, [&] {
    const int floor = CSLComponentManager::Instance()->GetCurFloorID();
    CAccessProject_ComponentsTable components;
    AcDbObjectIdArray repaired;
    for (const auto& [layer, type] : kWallLayers) {
      AcDbObjectIdArray objects;
      QnLayer::GetObjectsOnLayer(layer, objects);
      AcDbObjectIdArray texts;
      std::vector<CGeBorder> borders;
      for (const AcDbObjectId& id : objects) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        if (!ent) continue;
        if (ent->isKindOf(AcDbText::desc()))
          texts.push_back(id);
        else if (ent->isKindOf(AcDbLine::desc()) || ent->isKindOf(AcDbArc::desc())) {
          CGeBorder border = CGeLineOpr::Instance()->CreateBorder(ent.object());
          border.SetAttachObj(id);
          borders.push_back(border);
        }
      }
      for (const AcDbObjectId& textId : texts) {
        std::string name;
        AcGePoint3d pos;
        double rotation = 0;
        {
          AcDbObjectPointer<AcDbText> text(textId, AcDb::kForRead);
          if (!text) continue;
          name = text->textString();
          pos = text->position();
          rotation = text->rotation();
        }
        int comId = -1;
        if (!components.FindComponent_ComName(name, type, comId, floor)) continue;
        AcDbObjectId ent;
        if (!FindZxByText(engine, pos, AcGeVector3d(std::cos(rotation), std::sin(rotation), 0), borders, ent)) continue;
        CWallData data;
        if (!data.ReadFromEnt(ent)) continue;
        data.SetComId(comId);
        // Only a wall whose record was written loses its old text.
        if (!data.SetDataTo(ent)) continue;
        repaired.push_back(ent);
        QnFun::ent::Erase(textId, true);
      }
    }
    CGjOp* op = nullptr;
    if (!repaired.empty() && CRegistOpSingle::GetMe(CRegistOpSingle::eOpCentreLineWall, op) && op)
      op->UpDateFromDb(repaired, 3);
    return 1;
  });
}
