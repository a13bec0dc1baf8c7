// Side links of a wall (finishes and insulation) and the closed-area
// selection of centre lines.
#include "Bricklayer/WallReDe.h"

#include <vector>

#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/AreaOprFast.h"
#include "PartOps/CGjRelate.h"
#include "WallPrint.h"

namespace {
constexpr const char* kReDeUnit = "WallReDe";
}  // namespace

int CWallReDe::GetDataFrom(const AcDbObjectId& zx)
{
  // The object is reset before anything is read, so a centre line without a relation record leaves
  // its links null instead of keeping those of an earlier call. The result is 1 even when neither
  // record can be read.
  return bricklayer::Guarded(kReDeUnit, [&] {
    *this = CWallReDe();
    m_zx = zx;
    CGjRelate rel("WallOfRelation");
    if (rel.GetDataFrom(zx)) {
      // In the relation record, slots 0 and 1 hold the finishes of sides 1 and 2, and slots 2 and
      // 3 their insulation.
      rel.GetObjId(2, m_insulation1);
      rel.GetObjId(0, m_finish1);
      rel.GetObjId(3, m_insulation2);
      rel.GetObjId(1, m_finish2);
    }
    CZxData rec;
    if (rec.GetDataFrom(zx)) {
      rec.GetBxId1(m_bx1);
      rec.GetBxId2(m_bx2);
    }
    return 1;
  });
}

int CWallReDe::GetReIds(AcDbObjectIdArray& ids) const
{
  ids.clear();
  for (const AcDbObjectId* id : {&m_insulation1, &m_finish1, &m_insulation2, &m_finish2})
    if (!id->isNull() && id->isValid()) ids.push_back(*id);
  return 1;
}

int CWallReDe::EraseReEnts() const
{
  AcDbObjectIdArray ids;
  GetReIds(ids);
  if (!ids.empty()) QnFun::ent::Erase(ids);
  return 1;
}

int SelZxOfClosedArea(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kReDeUnit, [&] {
    AcDbObjectIdArray picked;
    const int status = UserSelZx("\n请选择墙体中线:", picked);
    if (status != 5100) return status;
    CAreaOprFast areas;
    std::vector<CGeArea> found;
    // The caller's list is replaced only once the analysis succeeds; the areas themselves are
    // dropped. An open outline and an exception both give -5001.
    if (areas.AnalyseAreas(picked, found, 0) == 1) {
      ids = picked;
      return status;
    }
    QnFun::oth::QnAcutPrintf("\n 注意:当前选择的墙体无法构成闭合区域!");
    return -5001;
  }, -5001);
}
