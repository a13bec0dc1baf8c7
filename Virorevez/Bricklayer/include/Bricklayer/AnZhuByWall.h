#pragma once
// A hidden column laid into the walls meeting under a picked window: short
// pieces cut out of the walls at their junction (or at a wall's end) are
// drawn by the wall engine, and the outline of what it draws is the
// column's section. Lives for one request: construct, PrepareSection,
// DrawSection, GetResult; the destructor erases every temporary entity.
#include <map>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

namespace BricklayerPubCls {

class CZxJdMap;

class CAnZhuByWall {
 public:
  CAnZhuByWall(const AcGePoint3d& first, const AcGePoint3d& second);
  ~CAnZhuByWall();
  CAnZhuByWall(const CAnZhuByWall&) = delete;
  CAnZhuByWall& operator=(const CAnZhuByWall&) = delete;

  // Finds the insertion point and cuts one piece per wall, asking for the
  // lengths (keyword W: the thickness): 1 on success.
  int PrepareSection();
  // Draws the pieces and reads the one outline they make: 1 on success.
  int DrawSection();
  // The section relative to the insertion point, its bulges (appended) and
  // the insertion point: 1 once the section is drawn.
  int GetResult(AcGePoint2dArray& pts, AcGeDoubleArray& bulges, AcGePoint3d& insert) const;

 private:
  struct Piece {
    AcDbObjectId id;
    double width = 0;
  };
  int CheckWalls() const;
  int FindInsertPoint(CZxJdMap& junctions);
  int MakePiece(const AcDbObjectId& zx, const AcGePoint3d& jd, Piece& piece);
  int AskThickness(const AcDbObjectId& zx, const AcGePoint3d& jd);
  int WidthOf(const AcDbObjectId& zx, double& width) const;
  bool InWindow(const AcGePoint3d& pt) const;
  bool WhollyInWindow(const AcDbObjectId& zx) const;

  AcGePoint3d m_min, m_max;
  AcDbObjectId m_rect;
  AcDbObjectIdArray m_zxs;
  std::map<AcDbObjectId, double> m_thickness;
  std::vector<Piece> m_pieces;
  int m_ready = 0;
  AcGePoint3dArray m_pts;
  AcGeDoubleArray m_bulges;
  AcGePoint3d m_insert;
};

}  // namespace BricklayerPubCls
