#pragma once
// The wall drawing engine of one command or operation: it takes groups of
// centre lines from an input object, gives new ones their component, splits
// them by component and connection, and per connected sub-group
// initialises the centre lines (degrade, extension, break of the linked
// existing walls and of the input, merge, junctions) and draws them (edge
// lines trimmed at every junction, repaired, closing lines at free ends and
// name texts). While it lives, the hidden layers of the current
// component's family of wall or strip-footing types are shown.
#include <memory>
#include <vector>

#include "Bricklayer/WqwbxInfoMap.h"
#include "Bricklayer/ZxInfo.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGeVector3d.h"

class CCallBack;
class CGeBorder;
class CPreShowLayer;

class CDrawWall {
 public:
  CDrawWall();
  ~CDrawWall();
  CDrawWall(const CDrawWall&) = delete;
  CDrawWall& operator=(const CDrawWall&) = delete;

  // --- the loop and operations on given centre lines --------------------------
  // 1 when the loop ended normally (also when the input gave nothing); 0
  // when the component id, the component of new curves or the split by
  // component failed, or the left-width dialog cannot be made.
  int DrawByCallBack(CCallBack& input);
  int DrawBySet(const AcDbObjectIdArray& ids, int comId);
  int Redraw(const AcDbObjectIdArray& ids);
  int RedrawAfterErase(const AcDbObjectIdArray& ids);
  // Moves the start (atStart not 0) or end of the centre line to the plan
  // point and redraws it with the walls it meets; the distance is unused.
  int UpdateByGjFlex(const AcDbObjectId& zx, const AcGePoint2d& pt, double dist, int atStart);
  int MoveWalls(const AcDbObjectIdArray& ids, const AcGeVector3d& offset);
  int BreakZxAtPts(const AcDbObjectId& zx, const AcGePoint3dArray& pts, AcDbObjectIdArray& zeroWalls,
                   AcDbObjectIdArray& pieces);
  // Walls of the given own widths without name texts; the last id is drawn
  // first. The new entities out.
  int DrawForOutline(const AcDbObjectIdArray& ids, const AcGeDoubleArray& widths, AcDbObjectIdArray& created);

  // --- runners of the drawing commands: one input of the kind, the loop's
  // result (1 also when the user ended the input), 0 after an exception ----
  int LxDraw();
  int ChangeLRToWall();
  int DrawBySelZw();
  int ChangeZdToWall();
  int DrawBySelPt();
  int OffSetWall();
  int CreateJcByWallZx();
  int ExtendWall();
  int MoveWall();
  int MoveWallForTycmd();
  int DrawByRec();
  int DrawByCircle();

  // --- engine state -------------------------------------------------------------------
  void Reset();
  // 0 when a skip point lies within the drawing tolerance of the point.
  int NeedDrawAtPt(const AcGePoint3d& pt) const;

  // --- initialisation ---------------------------------------------------------------
  int InitZxIdArr(const AcDbObjectIdArray& input);
  int UnionZx(const AcDbObjectIdArray& pieces, AcDbObjectIdArray& out);
  int UnionLineZx(const AcDbObjectIdArray& pieces, const AcDbObjectIdArray& lines, const AcDbObjectIdArray& arcs,
                  AcDbObjectIdArray& out);
  int InitJdArr();

  // --- break of linked existing centre lines -------------------------------------
  int BreakLinkedZx(const AcDbObjectIdArray& input, AcDbObjectIdArray& touched);
  int BreakLinkedZxImp(const AcDbObjectIdArray& input, AcDbObjectIdArray& touched);
  int BreakZxArrByInput(const AcDbObjectIdArray& input, const AcDbObjectIdArray& linked, AcDbObjectIdArray& touched);
  int CollectNoDrawPts(const AcDbObjectIdArray& broken, const AcDbObjectIdArray& linked);
  int BreakInputAndLinked(const AcDbObjectIdArray& touched, const AcDbObjectIdArray& input,
                          AcDbObjectIdArray& pieces);

  // --- drawing -------------------------------------------------------------------------
  int DrawByZxIdArr();
  int CheckJdArr() const;
  int DrawBxAtJd(const BricklayerPubCls::ZxJd_T& jd);
  int DrawBxAtCorner(const AcGePoint3d& pt, const AcDbObjectId& zx1, const AcDbObjectId& zx2);
  int DrawSingleZx(const AcDbObjectId& zx);
  int GetFreeEndPts(AcGePoint3dArray& pts) const;
  int DrawCloseAndName(const AcDbObjectId& zx, const AcGePoint3dArray& pts);

  int m_bDrawName = 1;
  BricklayerPubCls::CZxJdMap m_jdArr;
  AcDbObjectIdArray m_zxIdArr;
  AcGePoint3dArray m_noDrawPts;
  AcDbObjectIdArray m_linkZxArr;
  AcDbObjectIdArray m_brokenZxArr;
  BricklayerPubCls::CWqwbxInfoMap m_wqwbxInfoMap;

 private:
  int DrawByZxIdArrImp();
  // Last, so that it goes first: its layer manager hides again what it showed.
  std::unique_ptr<CPreShowLayer> m_preShowLayer;
};

// Connected sub-groups: end points closer than 0.01 join; ids that do not
// open as curves are dropped. A group of at most one id is passed as it is.
int SplitZxByLink(const AcDbObjectIdArray& ids, std::vector<AcDbObjectIdArray>& groups);

// The break of one existing centre line by the cutters (flag 0 inside
// initialisation: its linked centre lines collected and the cache kept
// current; 1 stand-alone). A centre line that nothing cuts is degraded and
// is its only piece.
int BreakZxByInput(const AcDbObjectId& zx, const AcDbObjectIdArray& cutters, AcDbObjectIdArray& pieces,
                   AcDbObjectIdArray& linked, int flag);
int CheckPtNeedDraw(const AcDbObjectIdArray& broken, const BricklayerPubCls::ZxJd_T& jd);
// Erases the wall's lines and name text and removes its record; 1.
int ClearZxInfo(const AcDbObjectId& id);
// Erases whole walls with their linked finishes, insulation and the
// components standing on them.
int EraseWalls(const AcDbObjectIdArray& ids);
int SplitLineAndArc(const AcDbObjectIdArray& ids, AcDbObjectIdArray& lines, AcDbObjectIdArray& arcs);
int UnionArcZx(const AcDbObjectIdArray& pieces, const AcDbObjectIdArray& arcs, AcDbObjectIdArray& out);

// Command bodies run with an engine (which they do not use). TJPIANX: the
// offset side of the picked type-501 strip footings toggled; 1 when done.
int SetTjPianXCmd(CDrawWall& engine);
// REPAIRWALL: on every wall layer, each name text naming a component of
// the layer's type on the current floor gives that component to the wall
// of the nearest parallel line or arc within 350; the text goes and the
// wall operation redraws the repaired walls.
void RepairWall(CDrawWall& engine);
int FindZxByText(CDrawWall& engine, const AcGePoint3d& pos, const AcGeVector3d& dir,
                 const std::vector<CGeBorder>& borders, AcDbObjectId& found);
