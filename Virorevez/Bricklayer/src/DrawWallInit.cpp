// The engine's initialisation of one sub-group: degrade, extension, the
// break of the linked existing centre lines and of the input, the merges
// and the junction list.
#include <algorithm>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxEdit.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "WallPrint.h"

namespace {

constexpr const char* kInitUnit = "Wall";

BricklayerPubCls::CZxInfoCache* InitCache() { return BricklayerPubCls::CZxInfoCache::Instance(); }

bool Contains(const AcDbObjectIdArray& ids, const AcDbObjectId& id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

int ClearZxInfo(const AcDbObjectId& id)
{
  CWallData data(id);
  data.EraseRelated();
  return 1;
}

// Breaks zx at the cutters. On success pieces holds the new lines, or zx itself where nothing was
// cut, so a caller can go on with pieces in either case. Flag 0 also collects the neighbours at
// the ends of zx and keeps the cache in step; any other flag does neither.
int BreakZxByInput(const AcDbObjectId& zx, const AcDbObjectIdArray& cutters, AcDbObjectIdArray& pieces,
                   AcDbObjectIdArray& linked, int flag)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    if (!bricklayer::Usable(zx) || cutters.empty()) return 0;
    pieces.clear();
    linked.clear();
    // The record is copied first because the break erases zx, and the pieces are given their data
    // from this copy.
    CZxData copy;
    if (!copy.CopyDataFrom(zx)) {
      PrintMsg("拷贝中线信息失败!");
      return 0;
    }
    // Asked before the break, while zx still has its ends.
    if (flag == 0) WallFun::GetLinkedZxAtEnds(zx, linked);
    // Read before the break: the broken centre line is erased by it.
    CWallData wall(zx);
    if (QnFun::ent::BreakLineOrArcByOther(zx, cutters, pieces) == 1) {
      wall.EraseRelated();
      // The pieces carry a copy of the record: its line ids named the old
      // wall's lines, which are gone.
      for (const AcDbObjectId& piece : pieces) WallFun::ClearEntIdsOfWall(piece);
      if (!copy.PasteBgTo(pieces)) {
        PrintMsg("粘贴墙线信息失败!");
        return 0;
      }
      if (flag == 0)
        if (BricklayerPubCls::CZxInfoCache* cache = InitCache()) {
          // The old line leaves the cache before its pieces enter, so that a later search for
          // neighbours does not return an erased id.
          if (!zx.isValid() || zx.isErased()) cache->RemoveById(zx);
          cache->UpdateByIds(pieces);
        }
    } else {
      // Not cut: the line remains, but its edge lines will be drawn anew, so its record must stop
      // naming the present ones.
      pieces.clear();
      WallFun::ClearEntIdsOfWall(zx);
      pieces.push_back(zx);
    }
    return 1;
  });
}

// Answers 1 only if each line found at the junction is one of the broken pieces or one the
// junction already lists. If a junction lists L1 and L2 and an L3 from neither list ends there
// too, the answer is 0 and the corner is left alone.
int CheckPtNeedDraw(const AcDbObjectIdArray& broken, const BricklayerPubCls::ZxJd_T& jd)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    if (broken.empty()) return 0;
    char text[160];
    std::snprintf(text, sizeof text, "\n %.3f,%.3f,CheckPtNeedDraw调用失败,未知错误!", jd.pt.x, jd.pt.y);
    AcDbObjectIdArray at;
    if (!WallFun::GetZxAtPt(jd.pt, at)) {
      bricklayer::Located(text, kInitUnit, __LINE__);
      return 0;
    }
    WallFun::FilterZxByGJDeal(broken.front(), at);
    // Fewer lines at the point than the junction lists means that the search and the junction
    // disagree, which is reported and answered with 0.
    if (at.size() < jd.zxIds.size()) {
      bricklayer::Located(text, kInitUnit, __LINE__);
      return 0;
    }
    for (const AcDbObjectId& id : at)
      if (!Contains(broken, id) && !Contains(jd.zxIds, id)) return 0;
    return 1;
  });
}

// Stores the junctions of the untouched neighbours that are not to be drawn again. It returns 1 on
// every path: having no junctions there is no failure.
int CDrawWall::CollectNoDrawPts(const AcDbObjectIdArray& broken, const AcDbObjectIdArray& linked)
{
  if (broken.empty() || linked.empty()) return 1;
  BricklayerPubCls::CZxJdMap jds;
  AcDbObjectIdArray copy = linked;
  if (!BricklayerPubFun::GetJdArrOfZx(copy, jds)) return 1;
  for (const BricklayerPubCls::ZxJd_T& jd : jds.Jds())
    if (!CheckPtNeedDraw(broken, jd)) m_noDrawPts.push_back(jd.pt);
  return 1;
}

// Breaks each linked line by the whole input. touched receives the pieces and their neighbours,
// while the two members keep them apart; one failed break ends the step with 0.
int CDrawWall::BreakZxArrByInput(const AcDbObjectIdArray& input, const AcDbObjectIdArray& linked,
                                 AcDbObjectIdArray& touched)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    if (linked.empty() || input.empty()) return 0;
    touched.clear();
    for (const AcDbObjectId& zx : linked) {
      AcDbObjectIdArray pieces, itsLinked;
      if (!BreakZxByInput(zx, input, pieces, itsLinked, 0)) return 0;
      touched.insert(touched.end(), pieces.begin(), pieces.end());
      touched.insert(touched.end(), itsLinked.begin(), itsLinked.end());
      m_brokenZxArr.insert(m_brokenZxArr.end(), pieces.begin(), pieces.end());
      m_linkZxArr.insert(m_linkZxArr.end(), itsLinked.begin(), itsLinked.end());
    }
    QnFun::oth::UniqueArr(m_linkZxArr);
    QnFun::oth::UniqueArr(m_brokenZxArr);
    // What remains are neighbours that were neither broken nor part of the input: a line that is
    // both a neighbour and a piece counts as a piece.
    QnFun::oth::SubArr(m_linkZxArr, m_brokenZxArr);
    QnFun::oth::SubArr(m_linkZxArr, input);
    CollectNoDrawPts(m_brokenZxArr, m_linkZxArr);
    return touched.empty() ? 0 : 1;
  });
}

int CDrawWall::BreakLinkedZxImp(const AcDbObjectIdArray& input, AcDbObjectIdArray& touched)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    AcDbObjectIdArray linked;
    WallFun::GetLinkedZxFromCache(input, linked);
    QnFun::oth::SubArr(linked, input);
    if (linked.empty()) return 1;
    // Saved before the break erases the lines; the drawing restores these flags on the new edge
    // lines.
    m_wqwbxInfoMap.Save(linked);
    if (!BreakZxArrByInput(input, linked, touched)) return 0;
    QnFun::oth::UniqueArr(touched);
    AcDbObjectIdArray extended;
    // touched can name erased lines: a neighbour noted while one line was broken may itself be
    // broken later in the same loop.
    WallFun::AutoExtendZxArr(bricklayer::UsableOf(touched), extended);
    touched = extended;
    return 1;
  });
}

// With the initialisation check off, existing lines are not broken; that is a success with an
// empty touched.
int CDrawWall::BreakLinkedZx(const AcDbObjectIdArray& input, AcDbObjectIdArray& touched)
{
  touched.clear();
  if (input.empty()) return 0;
  if (!CheckInitZx()) return 1;
  return BreakLinkedZxImp(input, touched);
}

// Breaks the input lines among themselves and against the touched ones. With the check off, the
// input passes through unbroken.
int CDrawWall::BreakInputAndLinked(const AcDbObjectIdArray& touched, const AcDbObjectIdArray& input,
                                   AcDbObjectIdArray& pieces)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    if (input.empty()) return 0;
    pieces.clear();
    if (!CheckInitZx()) {
      pieces = input;
      return 1;
    }
    BricklayerPubCls::CBreakInputZx breaker;
    if (!breaker.Init(input, touched) || !breaker.Break()) return 0;
    return breaker.GetResult(pieces);
  });
}

// Appends to both lists without clearing them. The first id that is neither line nor arc ends the
// split with 0, leaving the lists partly filled.
int SplitLineAndArc(const AcDbObjectIdArray& ids, AcDbObjectIdArray& lines, AcDbObjectIdArray& arcs)
{
  for (const AcDbObjectId& id : ids) {
    if (QnFun::ent::IsLine(id))
      lines.push_back(id);
    else if (QnFun::ent::IsArc(id))
      arcs.push_back(id);
    else
      return 0;
  }
  return 1;
}

int CDrawWall::UnionLineZx(const AcDbObjectIdArray& pieces, const AcDbObjectIdArray& lines,
                           const AcDbObjectIdArray& arcs, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    out.clear();
    if (lines.empty()) return 1;
    BricklayerPubCls::CMergeLineZx merge;
    return merge.Init(pieces, lines, arcs) && merge.Run() && merge.GetResult(out) ? 1 : 0;
  });
}

// Appends to out, unlike UnionLineZx, which clears it. A group of one arc has nothing to merge
// with and passes straight through.
int UnionArcZx(const AcDbObjectIdArray& pieces, const AcDbObjectIdArray& arcs, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    if (arcs.empty()) return 1;
    BricklayerPubCls::CArcZxGroups byCircle;
    std::list<AcDbObjectIdArray> groups;
    if (!byCircle.AddArcs(arcs) || !byCircle.GetGroups(groups) || groups.empty()) return 0;
    for (const AcDbObjectIdArray& group : groups) {
      if (group.size() == 1) {
        out.push_back(group.front());
        continue;
      }
      BricklayerPubCls::CArcZxMerge merge(pieces, group);
      if (!merge.Merge()) return 0;
      AcDbObjectIdArray merged;
      merge.GetResult(merged);
      out.insert(out.end(), merged.begin(), merged.end());
    }
    return 1;
  });
}

// Merges the new pieces with each other and with the broken pieces of existing walls, lines and
// arcs separately. With the check off, the pieces come back as they are.
int CDrawWall::UnionZx(const AcDbObjectIdArray& pieces, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    out.clear();
    if (!CheckInitZx()) {
      out = pieces;
      return 1;
    }
    AcDbObjectIdArray broken;
    for (const AcDbObjectId& id : m_brokenZxArr) {
      double length = 0;
      if (!QnFun::geo::GetLenth(id, length)) continue;
      // A break at the very end of a line can leave a piece of no length; it is erased here, so
      // that it takes no part in the merge or the junctions.
      if (length <= QnFun::geo::CalTol()) {
        QnFun::ent::Erase(id);
        continue;
      }
      broken.push_back(id);
    }
    QnFun::oth::UniqueArr(broken);
    m_brokenZxArr = broken;
    AcDbObjectIdArray all = pieces, lines, arcs;
    all.insert(all.end(), m_brokenZxArr.begin(), m_brokenZxArr.end());
    if (!SplitLineAndArc(all, lines, arcs)) {
      PrintMsg("发现未知中线类型");
      return 0;
    }
    AcDbObjectIdArray l, a;
    if (!UnionLineZx(pieces, lines, arcs, l)) {
      PrintMsg("直线中线合并失败");
      return 0;
    }
    if (!UnionArcZx(pieces, arcs, a)) {
      PrintMsg("弧线中线合并失败");
      return 0;
    }
    out = l;
    out.insert(out.end(), a.begin(), a.end());
    // The broken pieces reach the engine's list through touched, so only the remaining lines are
    // returned here.
    QnFun::oth::SubArr(out, m_brokenZxArr);
    if (BricklayerPubCls::CZxInfoCache* cache = InitCache()) cache->UpdateByIds(out);
    return 1;
  });
}

// A single line has no junction and is drawn without the list, so it succeeds at once; an empty
// list is a failure.
int CDrawWall::InitJdArr()
{
  return bricklayer::Guarded(kInitUnit, [&] {
    if (m_zxIdArr.empty()) return 0;
    if (m_zxIdArr.size() == 1) return 1;
    m_jdArr.Clear();
    return BricklayerPubFun::GetJdArrOfZx(m_zxIdArr, m_jdArr);
  });
}

// Prepares one sub-group for DrawByZxIdArr. The order matters: flags are saved, old drawing is
// removed, lines are extended, existing neighbours are broken by the input, the input is broken in
// turn, pieces are merged, and only then are junctions computed from the final lines.
int CDrawWall::InitZxIdArr(const AcDbObjectIdArray& input)
{
  return bricklayer::Guarded(kInitUnit, [&] {
    CTiming timing("初始化中线函数->InitZxIdArr");
    Reset();
    BricklayerPubCls::CZxInfoCache* cache = InitCache();
    if (cache) cache->UpdateByIds(input);
    // Comes before the degrade, which removes the edge lines that these flags belong to.
    m_wqwbxInfoMap.Save(input);
    WallFun::DegradeWalls(input);
    AcDbObjectIdArray extended;
    if (CheckAutoExternd())
      WallFun::AutoExtendZxArr(input, extended);
    else
      extended = input;
    // After the degrade a failure must not leave the input bare: it is
    // drawn as it stands and the step reports the failure.
    const auto drawAsItStands = [&](const char* message) {
      bricklayer::Located(message, kInitUnit, __LINE__);
      Reset();
      m_zxIdArr = bricklayer::UsableOf(extended);
      // Falls back to the input if none of the extended lines can still be used.
      if (m_zxIdArr.empty()) m_zxIdArr = bricklayer::UsableOf(input);
      if (InitJdArr()) DrawByZxIdArr();
      // The drawing is already done at this point; returning 0 also keeps DrawByCallBack from
      // drawing the sub-group again.
      return 0;
    };
    if (extended.empty()) return InitJdArr();
    AcDbObjectIdArray touched;
    if (!BreakLinkedZx(extended, touched)) return drawAsItStands("打断相连中线失败!");
    m_zxIdArr.insert(m_zxIdArr.end(), touched.begin(), touched.end());
    AcDbObjectIdArray pieces, merged;
    if (!BreakInputAndLinked(touched, extended, pieces)) return drawAsItStands("打断中线失败!");
    if (!UnionZx(pieces, merged)) return drawAsItStands("中线合并失败!");
    m_zxIdArr.insert(m_zxIdArr.end(), merged.begin(), merged.end());
    QnFun::oth::UniqueArr(m_zxIdArr);
    // Merging and the removal of pieces without length may have erased lines that touched had
    // already added, so the list is filtered before the junctions are built.
    m_zxIdArr = bricklayer::UsableOf(m_zxIdArr);
    return InitJdArr();
  });
}
