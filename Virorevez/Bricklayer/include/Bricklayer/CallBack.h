#pragma once
// The input objects of the wall drawing engine: one pass of a command hands
// over curves (GetInputZx), which GetZxGroups joins and shifts when the
// input asks it (JoinInputCurves), cleans of curves without length and
// splits into connected groups of centre lines.
#include <vector>

#include "Bricklayer/WallConfigGuard.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class CCallBack {
 public:
  CCallBack() = default;
  // Resets the object to the base.
  virtual ~CCallBack();
  CCallBack(const CCallBack&) = delete;
  CCallBack& operator=(const CCallBack&) = delete;

  // The curves of one pass: 1, or 0 when cancelled or nothing was had.
  virtual int GetInputZx(AcDbObjectIdArray& ids) = 0;
  // The input's component id, or the current component's when it holds -1.
  int GetComId(int& comId);
  // Runs the input step, erases the curves not longer than the drawing
  // tolerance and groups the rest by connection; 1 when any group results.
  int GetZxGroups(std::vector<AcDbObjectIdArray>& groups);

  unsigned char m_bOffset = 0;      // 1: the curves are offset by the left width
  unsigned char m_bOnce = 0;        // 1: the engine runs one pass only
  unsigned char m_bHasStartPt = 0;  // 1: the input recorded the start of its run
  AcGePoint3d m_startPt;
  int m_nComId = -1;
};

// Given curves drawn as walls of one component, one pass.
class CCallBackCreateBySet : public CCallBack {
 public:
  explicit CCallBackCreateBySet(const AcDbObjectIdArray& ids) : m_ids(ids) {}
  ~CCallBackCreateBySet() override = default;
  // 0 when empty; else the output becomes a copy of the ids.
  int GetInputZx(AcDbObjectIdArray& ids) override;
  // -1 is refused (0) and leaves -1.
  int SetComId(int comId);

 private:
  AcDbObjectIdArray m_ids;
};

// Given centre lines redrawn, one pass.
class CCallBackRedraw : public CCallBack {
 public:
  explicit CCallBackRedraw(const AcDbObjectIdArray& ids) : m_ids(ids) {}
  ~CCallBackRedraw() override = default;
  // Appends the ids; 1.
  int GetInputZx(AcDbObjectIdArray& ids) override;

 private:
  AcDbObjectIdArray m_ids;
};

// The curves of one pass joined and shifted: with `offset` 1 they are
// joined into one run (turned to start at `startPt` when `hasStartPt` is 1)
// and offset by the left width, else left as they are; several runs are
// broken into their lines and arcs unshifted. 1 on success.
int JoinInputCurves(AcDbObjectIdArray& ids, int offset, int hasStartPt, const AcGePoint3d& startPt);
// The run offset by the left width of the dialog, as lines and arcs appended
// to `ids`; the run itself is left to the caller.
int OffsetPathByLeftWidth(const AcDbObjectId& path, AcDbObjectIdArray& ids);
// Erases the curves not longer than the drawing tolerance, drops those
// without a length and duplicates.
void RemoveShortCurves(AcDbObjectIdArray& ids);

// --- the inputs of the drawing commands -------------------------------------------------

// LXCREATEWALL, LXDRAWTJ: a run of picked points; records its start.
class CCallBackLxDraw : public CCallBack {
 public:
  ~CCallBackLxDraw() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// DRAWBYSELZW, CREATETJBYZHOU: clicked axis lines made centre lines, some of
// which the user may drop again. In a drawing of fewer than 10 centre lines
// it switches off centre-line initialisation, the outer edge-line records
// and automatic extension while it lives (when bOptimizeInZwbx is on).
class CCallBackSelZw : public CCallBack {
 public:
  CCallBackSelZw();
  ~CCallBackSelZw() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;

 private:
  CWallConfigGuard m_guard;
};

// CHANGEZDTOWALL, CHANGEZDTOTJ: selected axis lines.
class CCallBackSelZd : public CCallBack {
 public:
  ~CCallBackSelZd() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// DRAWWALLBYSELPT: the four axis lines around a picked point.
class CCallBackSelPt : public CCallBack {
 public:
  ~CCallBackSelPt() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// CHANGELRTOWALL, CHANGELRTOTJ: copies of the picked lines, arcs, circles,
// ellipses and polylines (as lines and arcs); the user's curves stay.
class CCallBackChangeLRToWall : public CCallBack {
 public:
  ~CCallBackChangeLRToWall() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// OFFSETWALL: offset copies of the picked walls' centre lines, with their
// records, at the asked distance toward a picked side.
class CCallBackOffSetWall : public CCallBack {
 public:
  ~CCallBackOffSetWall() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// CREATETJBYWALLZX: copies of the picked walls' centre lines, made strip
// footings of the current component by the engine.
class CCallBackCreateJcByWallZx : public CCallBack {
 public:
  ~CCallBackCreateJcByWallZx() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// EXTENDWALL: one wall lengthened or shortened at a picked end by a signed
// length; a shortened wall hands on the walls that met it too.
class CCallBackExtendWall : public CCallBack {
 public:
  ~CCallBackExtendWall() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// DRAWWALLBYRECT: the four sides of a rectangle drawn by the user.
class CCallBackDrawByRec : public CCallBack {
 public:
  ~CCallBackDrawByRec() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// DRAWWALLBYCIRCLE: a circle drawn by the user, as two half arcs.
class CCallBackDrawByCircle : public CCallBack {
 public:
  ~CCallBackDrawByCircle() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// MOVEWALL: the picked walls moved sideways by the asked distance toward a
// picked side; hands on every wall touched. Made, it refreshes the
// drawing's centre-line cache.
class CCallBackMoveWall : public CCallBack {
 public:
  CCallBackMoveWall();
  ~CCallBackMoveWall() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};

// MOVEWALLFORTYCMD: the picked walls moved from a base point to a target
// point.
class CCallBackMoveWallForTycmd : public CCallBack {
 public:
  // Refreshes the drawing's centre-line cache, which finds the walls
  // joined at the moved ends.
  CCallBackMoveWallForTycmd();
  ~CCallBackMoveWallForTycmd() override = default;
  int GetInputZx(AcDbObjectIdArray& ids) override;
};
