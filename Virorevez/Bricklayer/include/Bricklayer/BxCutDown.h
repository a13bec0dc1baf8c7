#pragma once
// The per-drawing registry of edge lines adjusted at junctions during one
// drawing pass (their geometry from before any adjustment, how often and in
// which direction they were adjusted, which edge lines cut them, and the
// edge lines each connecting piece joins), and the repair of an edge line
// cut down to nothing.
#include <map>
#include <memory>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;

namespace BricklayerPubCls {

class CBxOriInfo {
 public:
  CBxOriInfo(const AcDbObjectId& id, AcDbEntity* copy);
  ~CBxOriInfo();
  CBxOriInfo(const CBxOriInfo&) = delete;
  CBxOriInfo& operator=(const CBxOriInfo&) = delete;

  int cutCount = 0;
  AcDbObjectId id;
  AcGeVector3d firstDirection;
  AcDbObjectIdArray cutBy;
  AcDbEntity* original = nullptr;  // owned, in no database
};

class CBxHasBeCutDown {
 public:
  CBxHasBeCutDown() = default;
  ~CBxHasBeCutDown();
  CBxHasBeCutDown(const CBxHasBeCutDown&) = delete;
  CBxHasBeCutDown& operator=(const CBxHasBeCutDown&) = delete;

  // The registry of the working database; a drawing that has gone takes
  // its registry with it.
  static CBxHasBeCutDown* Instance();
  static void ReleaseAll();
  // Drops the registries of drawings that have gone; answers how many are left.
  static int Purge();

  // A second registration keeps the first copy.
  bool CopyBxInfo(const AcDbObjectId& id);
  bool GetBxOriGeoData(const AcDbObjectId& id, AcDbEntity*& original) const;
  bool SetBeCutDown(const AcDbObjectId& id);
  bool IsBeCutDown(const AcDbObjectId& id) const;
  bool SetDirctForFirstTz(const AcDbObjectId& id, const AcGeVector3d& dir);
  bool GetDirctOfFirstTz(const AcDbObjectId& id, AcGeVector3d& dir) const;
  bool AppendCutBx(const AcDbObjectId& id, const AcDbObjectId& cutter);
  bool GetIdsOfCutBx(const AcDbObjectId& id, AcDbObjectIdArray& ids) const;
  // Registered edge lines shorter than the drawing tolerance.
  bool GetZeroLenBx(AcDbObjectIdArray& ids) const;
  bool AppendLjxLink(const AcDbObjectId& piece, const AcDbObjectId& bx);
  bool GetLjxLinks(const AcDbObjectId& piece, AcDbObjectIdArray& ids) const;
  // The connecting pieces added since the registry was last cleared.
  void AppendPiece(const AcDbObjectId& piece) { m_pieces.push_back(piece); }
  bool IsPiece(const AcDbObjectId& id) const;
  void ClearAll();

 private:
  CBxOriInfo* Find(const AcDbObjectId& id) const;

  std::map<AcDbObjectId, std::unique_ptr<CBxOriInfo>> m_entries;
  std::map<AcDbObjectId, AcDbObjectIdArray> m_links;
  AcDbObjectIdArray m_pieces;
};

struct CBxEndPts {
  // 1 when the curve has a length.
  int Init(const AcDbObjectId& bx);
  // The end at `pos`, else the one from which `pos` lies along (across) `dir`.
  int PickEndAlong(const AcGePoint3d& pos, const AcGeVector3d& dir, AcGePoint3d& end) const;
  int PickEndAcross(const AcGePoint3d& pos, const AcGeVector3d& dir, AcGePoint3d& end) const;
  bool IsParallelTo(const AcGeVector3d& dir) const;

  AcDbObjectId id;
  AcGePoint3d start, end;
};

// Closes the two edge lines that cut an edge line down to nothing against
// each other.
class CZeroBxRepair {
 public:
  // Exactly two cutting edge lines; a cutting line that has itself no
  // length is hidden and the repair given up.
  int Init(const AcDbObjectId& vanished, const AcDbObjectIdArray& cutters);
  int Repair();

 private:
  int RemoveLjx();

  AcDbObjectId m_owner;
  AcDbObjectId m_vanished;
  CBxEndPts m_first, m_second;
  AcGeVector3d m_direction;
  AcGePoint3d m_position;
};

}  // namespace BricklayerPubCls
