#pragma once
// The operation objects of walls (CGjWallOp, types -7 and 0), strip footings
// (CGjTjOp, type -6), wall edge lines and name texts (CBxWzOp, type -2) and
// the plain wall-like line operation (CWallOp, not registered), with their
// getters. A wall is its centre line plus the lines and name text that
// point to it, so the identifying slots turn any of them into the wall.
//
// These objects identify walls and route every change (erase, create,
// update, move) through the wall drawing engine, which redraws the wall
// and the walls linked to it.
#include "PartOps/CLineTypeOpBase.h"

class CWallOp : public CLineTypeOpBase {
 public:
  CWallOp() = default;
  ~CWallOp() override = default;

  // A centre line or an entity with the association record.
  int CheckId(const AcDbObjectId& id) override;
  // The component id of the wall behind an entity this object handles.
  int GetComId(const AcDbObjectId& id, int& comId) override;
  // Writes the component id into the wall's centre-line record.
  int SetComId(const AcDbObjectId& id, int comId) override;
  // Bits: 1 the centre line, 2 the four lines (types 1, 3, 2, 4), 4 the name
  // text; only valid ids.
  int GetSubId(const AcDbObjectId& id, int bits, AcDbObjectIdArray& out) override;
  int CheckComType(int) override { return 0; }
  int IsCustomEntity() override { return 0; }
  // The centre-line record filter.
  int GetFilter(resbuf*& filter) override;
  int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override;
  using CGjOp::GetBoundary;
  int UpdateByGjFlex(const AcDbObjectId& id, const AcGePoint2d& point, double bulge, int atStart) override;

 protected:
  int UniqueArrImp(AcDbObjectIdArray& ids) override;
  int EraseImp(const AcDbObjectIdArray& ids) override;
  int CreateComImpForMulte(int comId, const std::vector<CPropVariants>& props, AcDbObjectIdArray& created) override;
  int CreateComImp(int comId, CPropVariants& props, AcDbObjectId& created) override;
  int GetVariantFromEntImp(const AcDbObjectId& id, CPropVariants& props) override;
  int UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode) override;
  int UpDateFromDbImp(const AcDbObjectId& id, int mode) override;
  int ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid) override;
  int MoveEntImp(const AcDbObjectIdArray& ids, const AcGeVector3d& offset) override;
  int MoveEntImp(const AcDbObjectId& id, const AcGeVector3d& offset) override;
  int HighLightImp(const AcDbObjectId& id) override;
  int UnHighLightImp(const AcDbObjectId& id) override;
  // 1 when both types are wall or strip-footing types.
  int IsSameRealizeType(int typeA, int typeB) override;
  // A new empty CWallData.
  int CreateLineTypeData(CGjLineTypeData*& data) override;
};

// The operation object of one kind of centre line: 0 walls, 1 strip
// footings.
class CWallKindOp : public CWallOp {
 public:
  explicit CWallKindOp(int kind) : m_nKind(kind) {}
  // The wall data can be read and its centre line is of the kind.
  int CheckId(const AcDbObjectId& id) override;
  // Only centre lines.
  int CheckMainId(const AcDbObjectId& id) override;
  // A wall type (kind 0) or a strip-footing type (kind 1).
  int CheckComType(int comType) override;
  // The centre-line filter on the layers of the kind's types.
  int GetFilter(resbuf*& filter) override;

 protected:
  int GetTipInfoImp(const AcDbObjectId& id, std::string& title, std::string& attributes, std::string& description,
                    std::string& quota) override;

 private:
  int m_nKind;
};

class CGjWallOp : public CWallKindOp {
 public:
  CGjWallOp() : CWallKindOp(0) {}
};

class CGjTjOp : public CWallKindOp {
 public:
  CGjTjOp() : CWallKindOp(1) {}
};

class CBxWzOp : public CGjOp {
 public:
  CBxWzOp() = default;
  ~CBxWzOp() override = default;
  // An entity with the association record; while texts are excluded, a
  // text is refused.
  int CheckId(const AcDbObjectId& id) override;
  // 100 for an outer edge line, 99 otherwise: pseudo ids, no component.
  int GetComId(const AcDbObjectId& id, int& comId) override;
  int SetComId(const AcDbObjectId&, int) override { return 0; }
  int CheckComType(int) override { return 0; }
  int GetFilter(resbuf*& filter) override;
  int SetExcludeText(int flag);

 protected:
  int ValideOperateImp(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid) override;

 private:
  int m_nExcludeText = 0;
};

// Created on first use; the wall and strip-footing objects are added to
// the delete command's list and registered under -7 / -6 on every call, the
// wall object also under the wall kind 0 (shared with another plug-in's
// object there), the edge-line object under -2 (the registry refuses the
// repeats).
CGjWallOp* GetGjWallOp();
CGjTjOp* GetGjTjOp();
CBxWzOp* GetBxWzOp();
CWallOp* GetWallOp();
void ReleaseGjWallOp();
void ReleaseGjTjOp();
void ReleaseBxWzOp();
void ReleaseWallOp();

// 1 when the object is an infill wall (QnAcDbTcq).
int IsTcq(const AcDbObjectId& id);
