// Outer-edge memory of centre lines across a redraw.
#include "Bricklayer/WqwbxInfoMap.h"

#include "Bricklayer/ChangeBx.h"

#include "Bricklayer/WallRecords.h"
#include "PartOps/QnConfig.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {
constexpr const char* kWqwbxUnit = "BricklayerPubCls";
}  // namespace

// Remembers the slot types (1 to 4) of the edge lines marked m_nWbx == 1, not their ids, so
// Restore can find whatever lines fill those slots later. Answers 0 when no such line exists, and
// m_zxId then keeps its earlier value.
int CWqwbxInfo::Init(const AcDbObjectId& zx)
{
  return bricklayer::Guarded(kWqwbxUnit, [&] {
    m_slots.clear();
    CZxData rec;
    if (!bricklayer::Usable(zx) || !rec.GetDataFrom(zx)) return 0;
    AcDbObjectIdArray lines;
    rec.GetBxIds(lines);
    for (const AcDbObjectId& line : lines) {
      CBxData bx;
      AcDbObjectId owner;
      // A line that names another centre line as its owner does not count here, even if this
      // record still lists it.
      if (!bx.GetDataFrom(line) || bx.m_nWbx != 1 || !bx.GetOwnerId(owner) || owner != zx) continue;
      if (const int type = rec.GetBxType(line)) m_slots.push_back(type);
    }
    if (m_slots.empty()) return 0;
    m_zxId = zx;
    return 1;
  });
}

int CWqwbxInfo::Restore(const AcDbObjectId& zx) const
{
  return bricklayer::Guarded(kWqwbxUnit, [&] {
    CZxData rec;
    if (zx != m_zxId || !rec.GetDataFrom(zx)) return 0;
    for (int type : m_slots) {
      AcDbObjectId line;
      // The record was read afresh above, so this is the line now in the slot.
      if (rec.GetBxId(type, line) && bricklayer::Usable(line)) CChangeBx::ChangeOneToWbx(line, 1);
    }
    return 1;
  });
}

int CWqwbxInfoMap::Save(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWqwbxUnit, [&] {
    if (ids.empty()) return 0;
    if (!QnConfig::Instance()->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bSaveWqwbxInfo, true)) return 1;
    for (const AcDbObjectId& id : ids) {
      CWqwbxInfo info;
      // A centre line without outer edges loses its entry from an earlier Save, so Restore cannot
      // bring back an outdated mark.
      if (info.Init(id))
        m_map[id] = info;
      else
        m_map.erase(id);
    }
    return 1;
  });
}

int CWqwbxInfoMap::Restore(const AcDbObjectId& zx)
{
  return bricklayer::Guarded(kWqwbxUnit, [&] {
    if (!bricklayer::Usable(zx)) return 0;
    auto it = m_map.find(zx);
    // The answer stays 1 when nothing was saved for zx.
    if (it != m_map.end()) it->second.Restore(zx);
    return 1;
  });
}

int CWqwbxInfoMap::Clear()
{
  m_map.clear();
  return 1;
}

}  // namespace BricklayerPubCls
