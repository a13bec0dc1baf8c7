#pragma once
// The wall module's automatic selection: every wall, strip footing and
// infill wall of the working drawing with its component id, straight wall
// centre lines optionally merged into one record per collinear run, and the
// connection properties the calculation reads ("n_InStartCount",
// "n_InEndCount", "n_TJMode"). CmdCore creates it by its run-time name.
#include <vector>

#include "CmdCore/CSelect.h"
#include "PartOps/CUnionLine.h"
#include "PartOps/CUnionLineInfo.h"

namespace BricklayerPubCls {

// A straight wall centre line in the line-union engine: its plan segment,
// its component id and the elevations of its wall.
class CUnionLineInfoForLineZx : public GJCls::CUnionLineInfo {
 public:
  ~CUnionLineInfoForLineZx() override = default;
  int CanUnion(GJCls::CUnionLineInfo* other) override;
  int GetLineGeo(AcDbObjectId id, AcGeLineSeg2d& seg, int& comId, double& topStart, double& topEnd,
                 double& bottomStart, double& bottomEnd) override;

 protected:
  int UnionImp(GJCls::CUnionLineInfo* other) override;

 private:
  // 0 when the wall's top or bottom elevations could not be read: it is
  // listed on its own, never joined on elevations it does not have.
  int m_bgRead = 1;
};

class CUnionLineForLineZx : public GJCls::CUnionLine {
 public:
  ~CUnionLineForLineZx() override = default;
  int CreateLineInfo(AcDbObjectId id, GJCls::CUnionLineInfo*& info) override;
};

}  // namespace BricklayerPubCls

namespace MeasureWall {

class CAutoSelWall : public CSelect {
  DECLARE_DYNCREATE(CAutoSelWall)

 public:
  CAutoSelWall() = default;
  ~CAutoSelWall() override = default;

  // Appends every centre line and infill wall, with its component id at the
  // same position (-1 when its data cannot be read): 1; 0 when there is no
  // centre line or an infill wall has no component id ("无法取得comid").
  int GetAllGjIds(AcDbObjectIdArray& ids, std::vector<int>& comIds) override;
  // Appends one record per centre line (bit 0 of `flags`: per merged run of
  // straight centre lines) and per infill wall, with the connection
  // properties: 1.
  int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int flags) override;
};

}  // namespace MeasureWall
