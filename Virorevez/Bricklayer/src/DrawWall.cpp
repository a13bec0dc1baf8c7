// The wall drawing engine: the object, its loop over the groups an input
// hands over, the split into connected sub-groups, and the operations on
// given and existing walls.
#include "Bricklayer/DrawWall.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Bricklayer/CallBack.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallReDe.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbCurve.h"
#include "PartOps/CQnLayerManager.h"
#include "WallPrint.h"

namespace {

constexpr const char* kEngineUnit = "Wall";

// A centre line with its two end points, read once so that the grouping need not open the curve
// again.
struct ZxEnd_T {
  AcDbObjectId id;
  AcGePoint3d start, end;
};

// Two ends closer than this count as joined.
constexpr double kLink = 0.01;

// Only ends are compared: a line whose end meets the middle of another does not touch it here.
bool Touch(const ZxEnd_T& a, const ZxEnd_T& b)
{
  return a.start.distanceTo(b.start) < kLink || a.start.distanceTo(b.end) < kLink ||
         a.end.distanceTo(b.start) < kLink || a.end.distanceTo(b.end) < kLink;
}

// The lines' ends by grid cell: two ends within kLink of each other lie in
// the same cell or in neighbouring ones, so the lines an end may touch are
// found without walking every line.
class EndCells {
public:
  // The cells hold indices into ends, not ids, so they fit only the vector they were built from.
  // An end with a coordinate that is not finite has no cell and is left out.
  explicit EndCells(const std::vector<ZxEnd_T>& ends)
  {
    for (std::size_t i = 0; i < ends.size(); ++i)
      for (const AcGePoint3d& p : {ends[i].start, ends[i].end})
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) m_cells[CellOf(p)].push_back(i);
  }
  // Calls found(i) for each line with an end in the cells around p (a line
  // may come more than once).
  template <class Found>
  void Around(const AcGePoint3d& p, Found&& found) const
  {
    if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) return;
    const Cell c = CellOf(p);
    // The neighbours are needed because a cell border can run between two joined ends: x = 0.996
    // and x = 1.004 are 0.008 apart but lie in cells 0 and 1. The caller still has to test the
    // distance, as a cell is far wider than kLink.
    for (double dx : {-1.0, 0.0, 1.0})
      for (double dy : {-1.0, 0.0, 1.0})
        for (double dz : {-1.0, 0.0, 1.0}) {
          const auto it = m_cells.find(Cell{c.x + dx, c.y + dy, c.z + dz});
          if (it != m_cells.end())
            for (std::size_t i : it->second) found(i);
        }
  }

private:
  static constexpr double kCell = 1.0;  // mm, well above kLink
  struct Cell {
    // Whole numbers kept as doubles, so a very large coordinate is never converted to an integer
    // type that could not hold it.
    double x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const
    {
      const std::hash<double> h;
      return h(c.x) * 73856093u ^ h(c.y) * 19349663u ^ h(c.z) * 83492791u;
    }
  };
  static Cell CellOf(const AcGePoint3d& p)
  {
    return Cell{std::floor(p.x / kCell), std::floor(p.y / kCell), std::floor(p.z / kCell)};
  }
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> m_cells;
};

BricklayerPubCls::CZxInfoCache* Cache() { return BricklayerPubCls::CZxInfoCache::Instance(); }

void Unique(AcDbObjectIdArray& ids) { QnFun::oth::UniqueArr(ids); }

}  // namespace

CDrawWall::CDrawWall() : m_preShowLayer(std::make_unique<CPreShowLayer>())
{
  m_bDrawName = 1;
  for (int type : {301, 302, 303, 304, 305, 306, 307, 308, 309, 501, 502}) m_preShowLayer->AppendComType(type);
  m_preShowLayer->ApplySet(CPreShowLayer::eSameFamily);
}

CDrawWall::~CDrawWall() { m_preShowLayer.reset(); }

// Clears what belongs to one sub-group, so that no junctions, skipped points or saved flags reach
// the next one. Name texts are switched on again too, so a caller that wants none must say so
// after this call.
void CDrawWall::Reset()
{
  m_zxIdArr.clear();
  m_jdArr.Clear();
  m_noDrawPts.clear();
  m_brokenZxArr.clear();
  m_linkZxArr.clear();
  m_wqwbxInfoMap.Clear();
  m_bDrawName = 1;
}

// Answers 0 for a junction within tolerance of a point that CollectNoDrawPts put aside while the
// linked lines were broken; the drawing then leaves that corner as it is.
int CDrawWall::NeedDrawAtPt(const AcGePoint3d& pt) const
{
  for (const AcGePoint3d& p : m_noDrawPts)
    if (p.distanceTo(pt) < QnFun::geo::CalTol()) return 0;
  return 1;
}

// Splits the lines into groups joined end to end, directly or through others: if A touches B and B
// touches C, all three form one group although A and C do not meet. An input of one id or none
// comes back unchanged as a single group; in a longer one, an id that does not open as a curve is
// dropped.
int SplitZxByLink(const AcDbObjectIdArray& ids, std::vector<AcDbObjectIdArray>& groups)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    groups.clear();
    if (ids.size() <= 1) {
      groups.push_back(ids);
      return 1;
    }
    std::vector<ZxEnd_T> ends;
    for (const AcDbObjectId& id : ids) {
      AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
      if (!curve) continue;
      ZxEnd_T e{id, {}, {}};
      curve->getStartPoint(e.start);
      curve->getEndPoint(e.end);
      ends.push_back(e);
    }
    // A group starts at the first line not yet grouped and grows by rounds:
    // each line of a round takes the lines touching it that are not yet
    // grouped, in their given order.
    const EndCells cells(ends);
    // A mark is never taken back, which is why head can move forward only and each line ends up in
    // exactly one group.
    std::vector<char> grouped(ends.size(), 0);
    std::size_t head = 0;
    for (;;) {
      while (head < ends.size() && grouped[head]) ++head;
      if (head == ends.size()) break;
      grouped[head] = 1;
      AcDbObjectIdArray group{ends[head].id};
      std::vector<std::size_t> frontier{head};
      while (!frontier.empty()) {
        std::vector<std::size_t> next;
        for (std::size_t f : frontier) {
          std::vector<std::size_t> found;
          for (const AcGePoint3d& p : {ends[f].start, ends[f].end})
            cells.Around(p, [&](std::size_t i) {
              if (!grouped[i] && Touch(ends[f], ends[i])) found.push_back(i);
            });
          // The cells yield the lines in cell order and some of them twice; sorting the indices
          // restores the given order and lets unique remove the repeats.
          std::sort(found.begin(), found.end());
          found.erase(std::unique(found.begin(), found.end()), found.end());
          // Marked before the next line of the round is looked at, otherwise a line touching two
          // lines of the round would be taken twice.
          for (std::size_t i : found) grouped[i] = 1;
          next.insert(next.end(), found.begin(), found.end());
        }
        for (std::size_t n : next) group.push_back(ends[n].id);
        frontier.swap(next);
      }
      groups.push_back(group);
    }
    return 1;
  });
}

// Takes groups from the input until it has no more or m_bOnce is set. Each group gets its
// component id, is split by component and then by joined ends, and each sub-group is initialised
// and drawn before the next one, since its breaks can change the lines that follow.
int CDrawWall::DrawByCallBack(CCallBack& input)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    // Without the dialog nothing can be drawn: a failure, not a success.
    if (!ShowDlgWall(0)) return 0;
    for (;;) {
      std::vector<AcDbObjectIdArray> groups;
      // An input with nothing more to hand over is the normal end of the command, so the dialog is
      // hidden and the result is 1.
      if (input.GetZxGroups(groups) != 1) {
        ShowDlgWallIfExists(0);
        return 1;
      }
      CTiming timing("墙体中线初始化和绘制函数", "交互后到绘制结束的总时间");
      // Callers that have just refreshed the cache themselves ask with SkipNextRefresh for this
      // one to be passed over.
      if (BricklayerPubCls::CZxInfoCache* cache = Cache()) cache->Refresh();
      for (const AcDbObjectIdArray& handed : groups) {
        // A centre line that an earlier group's break took apart is gone;
        // its pieces were drawn with that group.
        const AcDbObjectIdArray group = bricklayer::UsableOf(handed);
        if (group.empty()) continue;
        int comId = -1;
        if (!input.GetComId(comId)) {
          bricklayer::Located("取得comid失败!", kEngineUnit, __LINE__);
          return 0;
        }
        if (!WallFun::InitZxArrByComId(comId, group)) return 0;
        std::vector<AcDbObjectIdArray> byCom;
        if (!WallFun::SplitZxByComId(group, byCom)) {
          bricklayer::Located("严重错误!构件分组出错!", kEngineUnit, __LINE__);
          return 0;
        }
        for (const AcDbObjectIdArray& com : byCom) {
          std::vector<AcDbObjectIdArray> subs;
          SplitZxByLink(com, subs);
          // Drawn only after a full initialisation. Where a break or merge failed, InitZxIdArr has
          // already drawn the lines as they stand, and a second drawing here would repeat that.
          for (const AcDbObjectIdArray& sub : subs)
            if (InitZxIdArr(sub) == 1) DrawByZxIdArr();
        }
      }
      if (input.m_bOnce) return 1;
    }
  });
}

// The component id is handed to the input because DrawByCallBack asks the input for it; m_bOnce
// ends the loop after this one set.
int CDrawWall::DrawBySet(const AcDbObjectIdArray& ids, int comId)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    CCallBackCreateBySet input(ids);
    input.m_bOnce = 1;
    input.SetComId(comId);
    return DrawByCallBack(input);
  });
}

int CDrawWall::Redraw(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    CCallBackRedraw input(ids);
    input.m_bOnce = 1;
    return DrawByCallBack(input);
  });
}

// --- operations on existing walls ---------------------------------------------------------

int EraseWalls(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    if (ids.empty()) return 0;
    AcDbObjectIdArray erase;
    for (const AcDbObjectId& id : ids) {
      CWallData data(id);
      AcDbObjectId zx;
      if (!data.GetZxId(zx)) continue;
      // Each wall's entities join the list (the getter replaces its output).
      AcDbObjectIdArray own;
      data.GetAllEntIds(own);
      erase.insert(erase.end(), own.begin(), own.end());
      CWallReDe links;
      links.GetDataFrom(zx);
      links.EraseReEnts();
    }
    // Two ids of one wall bring the same entities, so the list is made unique before anything is
    // erased.
    Unique(erase);
    AcDbObjectIdArray standing;
    if (WallFun::GetMcdOnWall(erase, standing) && !standing.empty()) QnFun::ent::Erase(standing);
    // Some of the collected entities may be gone after the steps above, so only those still usable
    // are erased.
    AcDbObjectIdArray live;
    for (const AcDbObjectId& id : erase)
      if (bricklayer::Usable(id)) live.push_back(id);
    if (!live.empty()) QnFun::ent::Erase(live);
    return 1;
  });
}

// Erases the walls and redraws the neighbours that remain, so that their edge lines close where
// the erased walls met them.
int CDrawWall::RedrawAfterErase(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    if (ids.empty()) return 0;
    CWallConfigGuard guard;
    // Automatic extension is off while the guard lives, so the neighbours are redrawn at their
    // present length.
    guard.SetAutoExternd(false);
    if (BricklayerPubCls::CZxInfoCache* cache = Cache()) {
      cache->Refresh();
      cache->SkipNextRefresh();
    }
    AcDbObjectIdArray linked;
    // Must come before the erase: afterwards the erased lines no longer have ends from which
    // neighbours could be found. The list may also name walls that are themselves erased, hence
    // the check below.
    WallFun::GetLinkedZxOfArr(ids, linked);
    EraseWalls(ids);
    AcDbObjectIdArray live;
    for (const AcDbObjectId& id : linked)
      if (bricklayer::Usable(id)) live.push_back(id);
    return Redraw(live);
  });
}

// Moves one end of a centre line to pt and redraws it with its old and new neighbours. atStart
// chooses the end, and the unnamed number is not used.
int CDrawWall::UpdateByGjFlex(const AcDbObjectId& zx, const AcGePoint2d& pt, double, int atStart)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    BricklayerPubCls::CZxInfoCache* cache = Cache();
    if (!cache || !bricklayer::Usable(zx)) return 0;
    cache->Refresh();
    cache->SkipNextRefresh();
    AcDbObjectIdArray linked;
    // The neighbours before the move. If the end is pulled from wall A to wall B, A is found here
    // and B by the query after the move; both need new corners.
    WallFun::GetLinkedZxOfArr({zx}, linked);
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
    const AcGePoint3d from = atStart ? s : e, to(pt.x, pt.y, 0);
    const int moved = QnFun::ent::IsArc(zx) ? QnFun::ent::ModArc(zx, from, to) : QnFun::ent::ModLine(zx, from, to);
    // A centre line that did not move is not redrawn as if it had.
    if (!moved) return 0;
    // The refresh in Redraw is skipped, so the moved line has to be brought up to date in the
    // cache here, before its new neighbours are asked for.
    cache->UpdateByIds({zx});
    AcDbObjectIdArray met;
    cache->GetLinkedZxArr({zx}, met);
    AcDbObjectIdArray all = linked;
    all.push_back(zx);
    all.insert(all.end(), met.begin(), met.end());
    Unique(all);
    return Redraw(all);
  });
}

// Takes ids of wall entities and replaces them by their centre lines, so several entities of one
// wall move it just once.
int CDrawWall::MoveWalls(const AcDbObjectIdArray& ids, const AcGeVector3d& offset)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    if (ids.empty()) return 0;
    AcDbObjectIdArray zxs = ids;
    WallFun::GetZxOfEnts(zxs);
    Unique(zxs);
    if (zxs.empty()) return 0;
    if (BricklayerPubCls::CZxInfoCache* cache = Cache()) cache->Refresh();
    AcDbObjectIdArray all;
    // Collected before the move, while the lines still meet the neighbours they are about to
    // leave; those have to be redrawn as well.
    WallFun::GetLinkedZxOfArr(zxs, all);
    all.insert(all.end(), zxs.begin(), zxs.end());
    Unique(all);
    // Centre lines lie in the plan (their heights are in the records): a
    // displacement with height would lift the walls off the others' ends.
    QnFun::ent::Move(zxs, AcGeVector3d(offset.x, offset.y, 0));
    WallFun::DegradeWalls(zxs);
    return Redraw(all);
  });
}

// Breaks a centre line by placing zero walls at the points and using them as cutters, then redraws
// both. The outputs are left untouched when pts is empty.
int CDrawWall::BreakZxAtPts(const AcDbObjectId& zx, const AcGePoint3dArray& pts, AcDbObjectIdArray& zeroWalls,
                            AcDbObjectIdArray& pieces)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    if (pts.empty()) return 0;
    zeroWalls.clear();
    pieces.clear();
    if (!WallFun::CreateZeroWallsAtPts(zx, pts, zeroWalls)) return 0;
    AcDbObjectIdArray linked;
    // Flag 1 leaves linked empty and the cache alone; Redraw goes through the refresh in
    // DrawByCallBack instead.
    if (!BreakZxByInput(zx, zeroWalls, pieces, linked, 1)) return 0;
    AcDbObjectIdArray all = zeroWalls;
    all.insert(all.end(), pieces.begin(), pieces.end());
    return Redraw(all);
  });
}

// Draws the lines without names and returns the entities this created. InitZxIdArr is not used, so
// nothing is extended, broken or merged; each line needs its own width at the same index.
int CDrawWall::DrawForOutline(const AcDbObjectIdArray& ids, const AcGeDoubleArray& widths,
                              AcDbObjectIdArray& created)
{
  return bricklayer::Guarded(kEngineUnit, [&] {
    if (ids.empty() || widths.size() != ids.size()) return 0;
    created.clear();
    Reset();
    // The last line is put first, and the widths are turned the same way to stay paired: lines A,
    // B, C with widths 100, 200, 300 become C, A, B with 300, 100, 200.
    m_zxIdArr.push_back(ids.back());
    m_zxIdArr.insert(m_zxIdArr.end(), ids.begin(), ids.end() - 1);
    AcGeDoubleArray w{widths.back()};
    w.insert(w.end(), widths.begin(), widths.end() - 1);
    for (std::size_t i = 0; i < m_zxIdArr.size(); ++i) CZxData::SetOwnWidth(m_zxIdArr[i], w[i]);
    if (!InitJdArr()) return 0;
    // Has to follow Reset, which switches the names on.
    m_bDrawName = 0;
    // Set up before the drawing, so that the new edge and closing lines fall into its watch.
    QnCls::cad::CNewEntByCmd watch(true);
    if (DrawByZxIdArr() != 1) return 0;
    return watch.GetNewEnt(created);
  });
}
