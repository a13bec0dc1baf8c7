/*
 * Keeps one registry per drawing of edge lines as they were before cutting, and uses it to mend
 * the corner where an edge line has shrunk to nothing. CopyBxInfo must run first for an id,
 * because the calls that count cuts or store directions and cutters fail without its entry. Links
 * between pieces and edge lines are held apart from those entries. A repair runs Init and then
 * Repair, which may call RemoveLjx, and that reads the links back from the current drawing's
 * registry.
 */
#include "Bricklayer/BxCutDown.h"

#include <algorithm>
#include <cmath>

#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeLineSeg3d.h"
#include "PerDrawing.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {

constexpr const char* kCutUnit = "BxCutDown";

bricklayer::PerDrawing<CBxHasBeCutDown>& Registries()
{
  static bricklayer::PerDrawing<CBxHasBeCutDown> registries;
  return registries;
}

bool Fail(const char* what)
{
  QnFun::oth::QnAcutPrintf("\n CBxHasBeCutDown::%s 失败!", what);
  return false;
}

double Tol() { return QnFun::geo::CalTol(); }

// p0 -> p1 against d: the same or the opposite way (along), or square.
bool Along(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGeVector3d& d)
{
  // A vector without length has no direction to normalise, so such input counts as not aligned.
  if (p0.distanceTo(p1) < Tol() || d.length() < Tol()) return false;
  // Two unit vectors add up to length 2 when they point the same way and 0 when opposite. Square
  // ones give about 1.414, so they fail both tests.
  const double len = ((p1 - p0).normal() + d.normal()).length();
  return QnFun::oth::IsQual(len, 0) || QnFun::oth::IsQual(len, 2);
}

bool Across(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGeVector3d& d)
{
  if (p0.distanceTo(p1) < Tol() || d.length() < Tol()) return false;
  // With both vectors at unit length the dot product is the cosine of the angle, so the tolerance
  // limits the angle whatever the lengths are.
  return std::fabs((p1 - p0).normal().dotProduct(d.normal())) < Tol();
}

}  // namespace

// Takes ownership of the copy, which the destructor deletes.
CBxOriInfo::CBxOriInfo(const AcDbObjectId& bx, AcDbEntity* copy) : id(bx), original(copy) {}
CBxOriInfo::~CBxOriInfo() { delete original; }

CBxHasBeCutDown::~CBxHasBeCutDown() { ClearAll(); }

CBxHasBeCutDown* CBxHasBeCutDown::Instance() { return Registries().Instance(); }

void CBxHasBeCutDown::ReleaseAll()
{
  Registries().ForEach([](CBxHasBeCutDown& r) { r.ClearAll(); });
  Registries().ReleaseAll();
}

int CBxHasBeCutDown::Purge() { return Registries().Purge(); }

CBxOriInfo* CBxHasBeCutDown::Find(const AcDbObjectId& id) const
{
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : it->second.get();
}

bool CBxHasBeCutDown::CopyBxInfo(const AcDbObjectId& id)
{
  AcDbEntity* copy = nullptr;
  {
    // The inner block closes the entity as soon as the clone is made. The clone is not in the
    // database, so this code has to delete it or hand it to an entry.
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() == Acad::eOk) copy = AcDbEntity::cast(ent->clone());
  }
  if (!copy) {
    bricklayer::Located("拷贝边线信息失败!", kCutUnit, __LINE__);
    return false;
  }
  if (Find(id)) {
    delete copy;  // the first copy stays
    return true;
  }
  m_entries[id] = std::make_unique<CBxOriInfo>(id, copy);
  return true;
}

// The pointer handed out still belongs to the entry: the caller must not delete it, and it dangles
// after ClearAll. An unknown id returns false without a message and leaves the argument untouched.
bool CBxHasBeCutDown::GetBxOriGeoData(const AcDbObjectId& id, AcDbEntity*& original) const
{
  const CBxOriInfo* e = Find(id);
  if (!e) return false;
  original = e->original;
  if (original) return true;
  QnFun::oth::QnAcutPrintf("\n CBxHasBeCutDown::GetBxOriGeoData 无法取得原始信息!");
  return false;
}

bool CBxHasBeCutDown::SetBeCutDown(const AcDbObjectId& id)
{
  CBxOriInfo* e = Find(id);
  if (!e) return Fail("SetBeCutDown");
  ++e->cutCount;
  return true;
}

bool CBxHasBeCutDown::IsBeCutDown(const AcDbObjectId& id) const
{
  const CBxOriInfo* e = Find(id);
  // An id that was never copied reads as not cut.
  return e && e->cutCount > 0;
}

bool CBxHasBeCutDown::SetDirctForFirstTz(const AcDbObjectId& id, const AcGeVector3d& dir)
{
  CBxOriInfo* e = Find(id);
  if (!e) return Fail("SetDirctForFirstTz");
  e->firstDirection = dir;
  return true;
}

bool CBxHasBeCutDown::GetDirctOfFirstTz(const AcDbObjectId& id, AcGeVector3d& dir) const
{
  const CBxOriInfo* e = Find(id);
  if (!e) return Fail("GetDirctOfFirstTz");
  dir = e->firstDirection;
  return true;
}

bool CBxHasBeCutDown::AppendCutBx(const AcDbObjectId& id, const AcDbObjectId& cutter)
{
  CBxOriInfo* e = Find(id);
  if (!e) return Fail("AppendCutBx");
  e->cutBy.push_back(cutter);
  return true;
}

// False means either an unknown id or a line with no cutters yet; only the unknown id prints a
// message.
bool CBxHasBeCutDown::GetIdsOfCutBx(const AcDbObjectId& id, AcDbObjectIdArray& ids) const
{
  ids.clear();
  const CBxOriInfo* e = Find(id);
  if (!e) return Fail("GetIdsOfCutBx");
  ids = e->cutBy;
  return !ids.empty();
}

bool CBxHasBeCutDown::GetZeroLenBx(AcDbObjectIdArray& ids) const
{
  ids.clear();
  for (const auto& [id, e] : m_entries) {
    double len = 0;
    // A line whose length cannot be read is left out, not taken as zero.
    if (QnFun::geo::GetLenth(id, len) && len < Tol()) ids.push_back(id);
  }
  return !ids.empty();
}

bool CBxHasBeCutDown::AppendLjxLink(const AcDbObjectId& piece, const AcDbObjectId& bx)
{
  // The list is made on first use, so no CopyBxInfo is needed here. Duplicates are kept and count
  // towards the two links RemoveLjx requires.
  m_links[piece].push_back(bx);
  return true;
}

bool CBxHasBeCutDown::GetLjxLinks(const AcDbObjectId& piece, AcDbObjectIdArray& ids) const
{
  auto it = m_links.find(piece);
  if (it == m_links.end()) return false;
  ids = it->second;
  return true;
}

bool CBxHasBeCutDown::IsPiece(const AcDbObjectId& id) const
{
  return std::find(m_pieces.begin(), m_pieces.end(), id) != m_pieces.end();
}

void CBxHasBeCutDown::ClearAll()
{
  m_entries.clear();
  m_links.clear();
  m_pieces.clear();
}

// --- repair -------------------------------------------------------------------------

int CBxEndPts::Init(const AcDbObjectId& bx)
{
  id = bx;
  if (!QnFun::geo::GetEndPt(bx, start, end)) return 0;
  return start.distanceTo(end) < Tol() ? 0 : 1;
}

// The first pass looks for an end lying on pos, which Along would reject for lack of distance.
// Only then is an end accepted that is in line with pos along dir. The start is tried before the
// end in both passes.
int CBxEndPts::PickEndAlong(const AcGePoint3d& pos, const AcGeVector3d& dir, AcGePoint3d& out) const
{
  for (const AcGePoint3d* p : {&start, &end})
    if (p->distanceTo(pos) < Tol()) {
      out = *p;
      return 1;
    }
  for (const AcGePoint3d* p : {&start, &end})
    if (Along(*p, pos, dir)) {
      out = *p;
      return 1;
    }
  return 0;
}

int CBxEndPts::PickEndAcross(const AcGePoint3d& pos, const AcGeVector3d& dir, AcGePoint3d& out) const
{
  for (const AcGePoint3d* p : {&start, &end})
    if (p->distanceTo(pos) < Tol()) {
      out = *p;
      return 1;
    }
  for (const AcGePoint3d* p : {&start, &end})
    if (Across(*p, pos, dir)) {
      out = *p;
      return 1;
    }
  return 0;
}

bool CBxEndPts::IsParallelTo(const AcGeVector3d& dir) const { return Along(start, end, dir); }

int CZeroBxRepair::Init(const AcDbObjectId& vanished, const AcDbObjectIdArray& cutters)
{
  return bricklayer::Guarded(kCutUnit, [&] {
    // The repair joins exactly two cutters, so any other number is refused before anything is
    // changed.
    if (cutters.size() != 2) return 0;
    const bool first = m_first.Init(cutters[0]) == 1;
    if (!first) QnFun::ent::SetEntVisible(cutters[0], 0);
    // The second cutter is examined even when the first has failed, so that both are hidden if
    // both have no length.
    const bool second = m_second.Init(cutters[1]) == 1;
    if (!second) QnFun::ent::SetEntVisible(cutters[1], 0);
    if (!first || !second) return 0;
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(vanished, s, e)) return 0;
    if (s.distanceTo(e) > Tol()) {
      bricklayer::Located("异常:边线长度不为0!", kCutUnit, __LINE__);
      return 0;
    }
    m_position = s;
    m_vanished = vanished;
    QnFun::ent::SetEntVisible(vanished, 0);
    CBxData data;
    // Without a record Init still succeeds, but the owner and direction are not set here.
    if (!data.GetDataFrom(vanished)) return 1;
    data.GetOwnerId(m_owner);
    AcGePoint3d zs, ze;
    if (QnFun::geo::GetEndPt(m_owner, zs, ze)) m_direction = ze - zs;
    return 1;
  });
}

int CZeroBxRepair::Repair()
{
  return bricklayer::Guarded(kCutUnit, [&] {
    const AcGeLineSeg3d a(m_first.start, m_first.end), b(m_second.start, m_second.end);
    AcGePoint3d x;
    // The crossing must lie on both segments, not just on their extensions; otherwise neither line
    // is touched.
    if (!a.intersectWith(b, x, AcGeContext::gTol)) return 0;
    for (const CBxEndPts* bx : {&m_first, &m_second}) {
      AcGePoint3d end;
      if (bx->PickEndAlong(m_position, m_direction, end)) {
        QnFun::ent::ModLine(bx->id, end, x);
      } else if (bx->IsParallelTo(m_direction) && bx->PickEndAcross(m_position, m_direction, end)) {
        QnFun::ent::ModLine(bx->id, end, x);
        RemoveLjx();
      }
    }
    return 1;
  });
}

int CZeroBxRepair::RemoveLjx()
{
  return bricklayer::Guarded(kCutUnit, [&] {
    CZxData rec;
    if (!bricklayer::Usable(m_owner) || !rec.GetDataFrom(m_owner)) return 0;
    CBxHasBeCutDown* reg = CBxHasBeCutDown::Instance();
    for (int type : {3, 4}) {
      AcDbObjectId l;
      if (!rec.GetBxId(type, l) || !bricklayer::Usable(l)) continue;
      AcDbObjectIdArray links;
      if (!reg || !reg->GetLjxLinks(l, links)) continue;
      // Both links are read by index below, so the count has to be settled first.
      if (links.size() != 2) {
        bricklayer::Located("连接线连接个数不等于2!", kCutUnit, __LINE__);
        continue;
      }
      const auto has = [&](const AcDbObjectId& id) { return links[0] == id || links[1] == id; };
      // A piece goes only if it ties the vanished line to one of the two cutters; pieces linked
      // elsewhere stay.
      if ((has(m_first.id) || has(m_second.id)) && has(m_vanished)) rec.DeleteBx(l);
    }
    // The deletions reach the owner's stored record only here, after both types have been handled.
    rec.SetDataTo(m_owner);
    return 1;
  });
}

}  // namespace BricklayerPubCls
