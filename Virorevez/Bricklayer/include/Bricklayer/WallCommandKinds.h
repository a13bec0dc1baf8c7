#pragma once
// The wall module's generic commands, created by CmdCore by their run-time
// names: selection, edge lines, deletion, retype, elevation adjustment and
// slab follow of walls, strip footings and infill walls. A wall command
// keeps the wall's centre line as its object; an infill wall is its own.
#include "CmdCore/CGenCommandKinds.h"

// 1 when the entity's wall is of a wall type (301-305, 307-309); with
// `refuseZero` 1 a zero wall (301) is refused too.
int CheckWallValid(const AcDbObjectId& id, int refuseZero);

class CCommandSelectQiang : public CGenCommandSelect {
  DECLARE_DYNCREATE(CCommandSelectQiang)
 public:
  int CanUndo(AcDbObjectId id) override;
  int InitCommand(AcDbObjectId id) override;
  int UnInitCommand() override;
  int CheckIsInclude(AcDbObjectId id) override;
  int CheckValid(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int HighLight() override;
  int UnHighLight() override;
  // Publishes the wall's component id and width: 1; 1 with nothing
  // published for a wall without component id; 0 without a width.
  int Execute() override;
};

class CCommandSelectForTcq : public CGenCommandSelect {
  DECLARE_DYNCREATE(CCommandSelectForTcq)
 public:
  int CheckValid(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int Execute() override;
};

class CGenCommandGetQiangEdge : public CGenCommandGetEdge {
  DECLARE_DYNCREATE(CGenCommandGetQiangEdge)
 public:
  int CheckValid(AcDbObjectId id) override;
  // Fills the boundary centre lines of the style and their widths, then the
  // base's work; 0 when the lists cannot be filled.
  int Execute() override;
};

class CGenCommandDeleteWall : public CGenCommandDelete {
  DECLARE_DYNCREATE(CGenCommandDeleteWall)
 public:
  int CanUndo(AcDbObjectId id) override;
  int InitCommand(AcDbObjectId id) override;
  int UnInitCommand() override;
  int CheckIsInclude(AcDbObjectId id) override;
  int CheckValid(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int HighLight() override;
  int UnHighLight() override;
  // Erases the wall and redraws the walls it met.
  int Execute() override;
};

class CGenCmdChangeTypeForWall : public CGenCommandChangeType {
  DECLARE_DYNCREATE(CGenCmdChangeTypeForWall)
 public:
  int CheckValid(AcDbObjectId id) override;
  int CheckIsInclude(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int HighLight() override;
  int UnHighLight() override;
  CGenCommand* Clone() override;
  int InitComId() override;
  int Execute() override;

  // Every entity of the wall being changed (filled by CheckValid).
  AcDbObjectIdArray m_EntIds;
};

class CGenCmdChangeTypeForTcq : public CGenCommandChangeType {
  DECLARE_DYNCREATE(CGenCmdChangeTypeForTcq)
 public:
  int CheckValid(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int InitComId() override;
  int Execute() override;
};

class CGenCommandGDTZForWall : public CGenCommandGDTZ {
  DECLARE_DYNCREATE(CGenCommandGDTZForWall)
 public:
  int CheckValid(AcDbObjectId id) override;
  int CheckIsInclude(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int HighLight() override;
  int UnHighLight() override;
  int InitGdtzValues() override;
  int Execute() override;
};

class CGenCommandGDTZForTcq : public CGenCommandGDTZ {
  DECLARE_DYNCREATE(CGenCommandGDTZForTcq)
 public:
  int CheckValid(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int InitGdtzValues() override;
  int Execute() override;
};

class CGenCommandSBTGForGjWall : public CGenCommandSBTG {
  DECLARE_DYNCREATE(CGenCommandSBTGForGjWall)
 public:
  int CheckValid(AcDbObjectId id) override;
  int CheckIsInclude(AcDbObjectId id) override;
  int IsSameName(AcDbObjectId id) override;
  int IsSameGJ(AcDbObjectId id) override;
  int HighLight() override;
  int UnHighLight() override;
  int InitOwnEnts() override;
  // Sets the wall's own tops from the slabs over it: under one slab from
  // that slab, under several broken into one piece per slab first. 1 with
  // no slab.
  int Execute() override;

  // The wall's tops from the slab's plane: 1 when written.
  static int AdjustToSlab(const AcDbObjectId& zx, const AcDbObjectId& slab);
  // The wall broken at the slabs' outlines, and the slab each piece lies in
  // (null for none): 1 when every piece has its entry.
  static int SplitBySlabs(const AcDbObjectId& zx, const AcDbObjectIdArray& slabs, AcDbObjectIdArray& pieces,
                          AcDbObjectIdArray& pieceSlabs);
};
