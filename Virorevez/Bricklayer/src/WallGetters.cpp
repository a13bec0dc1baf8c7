// Highlight, component split, edge checks, line getters, offsets and the
// wall angle at a point.
#include <cmath>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

constexpr const char* kGetUnit = "WallFun";

// The whole wall changes together, whichever of its entities is given. An invalid id gives 0, but
// an entity that cannot be read as part of a wall gives 1, so a mixed selection does not fail on
// it. The loop stops at the first entity that refuses, and those before it stay changed.
int Highlight(const AcDbObjectId& id, int (*each)(AcDbObjectId))
{
  return bricklayer::Guarded(kGetUnit, [&] {
    if (!id.isValid()) return 0;
    CWallData data;
    if (!data.ReadFromEnt(id)) return 1;
    AcDbObjectIdArray ids;
    data.GetAllEntIds(ids);
    for (const AcDbObjectId& e : ids)
      if (!each(e)) return 0;
    return 1;
  });
}

}  // namespace

int HighLightWall(const AcDbObjectId& id) { return Highlight(id, &QnFun::ent::HighLight); }
int UnHighLightWall(const AcDbObjectId& id) { return Highlight(id, &QnFun::ent::UnHighLight); }

int IsSameComId(const AcDbObjectId& a, const AcDbObjectId& b)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    if (!a.isValid() || !b.isValid()) return 0;
    AcDbObjectId za = a, zb = b;
    // GetZxOfEnt writes the id only on success, so its result can be ignored: an entity without a
    // centre line keeps its own id, and the record read below decides.
    GetZxOfEnt(za);
    GetZxOfEnt(zb);
    CZxData ra, rb;
    if (!ra.GetDataFrom(za) || !rb.GetDataFrom(zb)) return 0;
    int ca = -1, cb = -1;
    ra.GetComId(ca);
    rb.GetComId(cb);
    return ca == cb ? 1 : 0;
  });
}

int SplitZxByComId(const AcDbObjectIdArray& ids, std::vector<AcDbObjectIdArray>& out)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    if (ids.empty()) return 0;
    AcDbObjectIdArray rest = ids;
    // Each pass takes out the component of the first line still left, so the groups follow the
    // order in which their components first appear. For components 7, 9, 7 the result is two
    // groups, the first and third line, then the second.
    while (!rest.empty()) {
      CZxData rec;
      // An unreadable record ends the split with 0, while the groups found before it are already
      // in the caller's array.
      if (!rec.GetDataFrom(rest.front())) return 0;
      int comId = -1;
      rec.GetComId(comId);
      AcDbObjectIdArray taken = rest;
      FilterZxByComId(comId, taken);
      // A line that pairs with no component (not even its own) is split off
      // alone, so that the lines after it are split too.
      if (taken.empty()) taken = {rest.front()};
      QnFun::oth::SubArr(rest, taken);
      out.push_back(taken);
    }
    return 1;
  });
}

int CBxOperateCheck::Init(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    m_ids = ids;
    for (const AcDbObjectId& id : ids) {
      CWallData data;
      AcDbObjectId zx;
      if (data.GetDataFrom(id) && data.GetZxId(zx) && !zx.isNull()) {
        // Several picked entities may lead to the same wall; its parts are gathered on the first
        // one.
        if (m_walls.insert(zx).second) {
          AcDbObjectIdArray parts;
          data.GetRelatedIds(parts);
          m_parts.insert(parts.begin(), parts.end());
        }
      } else {
        m_nonWall.insert(id);
      }
    }
    return 1;
  });
}

// An entity counts as a part when it leads to a centre line and a gathered wall lists it among its
// related ids. A line whose data leads to a wall that does not list it goes to the others. Both
// arrays keep the order given to Init, which has to run first.
int CBxOperateCheck::Split(AcDbObjectIdArray& parts, AcDbObjectIdArray& others) const
{
  return bricklayer::Guarded(kGetUnit, [&] {
    parts.clear();
    others.clear();
    for (const AcDbObjectId& id : m_ids)
      (!m_nonWall.count(id) && m_parts.count(id) ? parts : others).push_back(id);
    return 1;
  });
}

int GetWbxOfWall(const AcDbObjectId& zx, AcDbObjectId& line)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    CZxData rec;
    rec.GetDataFrom(zx);
    AcDbObjectId left, right;
    rec.GetBxId1(left);
    rec.GetBxId2(right);
    // The first edge line is the default, and the second replaces it when it is usable and
    // flagged. With neither flagged the first is returned.
    line = left;
    CBxData bx;
    if (bricklayer::Usable(right) && bx.GetDataFrom(right) && bx.m_nWbx == 1) line = right;
    return bricklayer::Usable(line) ? 1 : 0;
  });
}

int GetBxIdArrOfWall(const AcDbObjectId& zx, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    CZxData rec;
    if (!bricklayer::Usable(zx) || !rec.GetDataFrom(zx)) return 0;
    // Cleared after the record has been read, so a failed call leaves the caller's array as it
    // was.
    ids.clear();
    AcDbObjectIdArray all;
    rec.GetBxIds(all);
    AcDbObjectId text;
    rec.GetNameTextId(text);
    for (const AcDbObjectId& id : all)
      if (id != text || text.isNull()) ids.push_back(id);
    return 1;
  });
}

int GetNoCloseLineEndCount(const AcDbObjectId& zx, int& count)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    if (!zx.isValid()) return 0;
    CZxData rec;
    rec.GetDataFrom(zx);
    // Starts from two open ends and takes one off for each usable line of type 3 or 4. With just
    // the type 3 line present the count is 1.
    count = 2;
    for (int type : {3, 4}) {
      AcDbObjectId l;
      if (rec.GetBxId(type, l) && bricklayer::Usable(l)) --count;
    }
    return 1;
  });
}

int GetWallFaceArea(const AcDbObjectId& zx, double bottom, double topStart, double topEnd, double& area)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    double len = 0;
    // A sloping top counts by its mean; an entity without a length has no
    // face area.
    area = 0.0;
    if (!QnFun::geo::GetLenth(zx, len)) return 0;
    // With length 4000, bottom 0 and tops 3000 and 3400 the mean is 3200 and the area 12800000.
    // The absolute value keeps the area positive when the top lies below the bottom.
    area = len * std::fabs((topStart + topEnd) / 2 - bottom);
    return 1;
  });
}

int OffsetZx(const AcDbObjectId& zx, double dist, int side, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    if (!zx.isValid()) return 0;
    // The direction comes from side alone, so a negative distance does not turn it round.
    dist = std::fabs(dist);
    out.clear();
    AcDbObjectId made;
    // A distance below the tolerance gives a plain copy in place, so the caller still receives one
    // new entity.
    if (dist < QnFun::geo::CalTol()) {
      if (!QnFun::ent::CopyGeo(zx, made)) {
        PrintMsg("0距离偏移失败!");
        return 0;
      }
      out.push_back(made);
      return 1;
    }
    if (!QnFun::ent::OffSetCurve(zx, dist, side, made)) return 0;
    out.push_back(made);
    return 1;
  });
}

int OffsetZxArr(const AcDbObjectIdArray& ids, double dist, const AcGePoint3d& towards, AcDbObjectIdArray& out)
{
  // Kept outside the guarded body so that the rollback after it can still reach the copies.
  AcDbObjectIdArray made;
  const int ok = bricklayer::Guarded(kGetUnit, [&] {
    if (ids.empty()) return 0;
    for (const AcDbObjectId& id : ids) {
      AcDbObjectIdArray offset;
      // Towards the point whatever the sign of the distance.
      // A centre line that cannot be offset (an arc toward its centre by
      // more than its radius, a point on the line itself) is named; the
      // others are still offset.
      if (!QnFun::ent::OffSetCurve(id, std::fabs(dist), towards, offset) || offset.empty()) {
        PrintMsg("中线偏移失败!");
        continue;
      }
      QnCls::ent::CEraseWhenQuit temp(offset.front());
      if (offset.size() > 1) {
        PrintMsg("中线偏移出不止一个实体!");
        return 0;
      }
      AcDbObjectId copy;
      if (!QnFun::ent::CopyGeo(offset.front(), copy)) {
        PrintMsg("拷贝失败!");
        return 0;
      }
      // Listed before the record is pasted, so that a failing paste has this copy erased with the
      // rest.
      made.push_back(copy);
      CZxData data;
      if (!data.CopyDataFrom(id) || !data.PasteDataTo(copy)) return 0;
    }
    // A skipped line does not fail the call: of three lines with one skipped, two copies are added
    // to the caller's array and the result is 1.
    return made.empty() ? 0 : 1;
  });
  // A failed call takes back every copy it made.
  if (!ok) QnFun::ent::Erase(made);
  else out.insert(out.end(), made.begin(), made.end());
  return ok;
}

int GetWallAngleAtPt(const AcGePoint3d& pt, const AcDbObjectIdArray& ids, double& angle)
{
  return bricklayer::Guarded(kGetUnit, [&] {
    if (ids.empty()) return 0;
    // The first arc in the list wins over the lines, and without an arc the first entity is used.
    // For a line the point plays no part, since its direction is the same all along.
    AcDbObjectId chosen = ids.front();
    for (const AcDbObjectId& id : ids)
      if (QnFun::ent::IsArc(id)) {
        chosen = id;
        break;
      }
    if (QnFun::ent::IsLine(chosen)) return QnFun::geo::GetLineAngle(chosen, 1, angle);
    if (QnFun::ent::IsArc(chosen)) return QnFun::geo::CalTangentOfArc(chosen, pt, angle);
    PrintMsg("未知类型!");
    return 0;
  });
}

}  // namespace WallFun
