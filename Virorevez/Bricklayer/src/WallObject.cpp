// The wall module's named object, the move of walls to the bottom of the
// draw order, and the collector of wall entities.
#include "Bricklayer/WallObject.h"

#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace WallFun {

namespace {
constexpr const char* kObjectUnit = "WallFun";

AcDbObjectId LineOf(const CZxData& rec, int type)
{
  AcDbObjectId id;
  rec.GetBxId(type, id);
  return id;
}
}  // namespace

int MoveWallToBottom(const AcDbObjectIdArray& zxs)
{
  return bricklayer::Guarded(kObjectUnit, [&] {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& zx : zxs) {
      CZxData rec;
      if (!IsZx(zx) || !rec.GetDataFrom(zx)) continue;
      AcDbObjectIdArray lines;
      rec.GetBxIds(lines);
      for (const AcDbObjectId& l : lines)
        if (bricklayer::Usable(l)) ids.push_back(l);
    }
    QnFun::oth::UniqueArr(ids);
    ids.insert(ids.end(), zxs.begin(), zxs.end());
    QnCls::ent::CChangeEntDrawOrder::moveToBottom(ids);
    return 1;
  });
}

int CWallSubT::PushWallBack(const AcDbObjectIdArray& walls) { return MoveWallToBottom(walls); }

int CWallEntFilter::GetAllEnts(AcDbObjectIdArray& ids) const
{
  return bricklayer::Guarded(kObjectUnit, [&] {
    if (!(m_nMask & kWalls)) return 0;
    const std::size_t before = ids.size();
    AcDbObjectIdArray zxs;
    SelAllZx(zxs);
    auto add = [&](const AcDbObjectId& id) {
      if (bricklayer::Usable(id)) ids.push_back(id);
    };
    for (const AcDbObjectId& zx : zxs) {
      CZxData rec;
      int comId = -1, type = 0;
      if (!rec.GetDataFrom(zx) || !rec.GetComId(comId) || !SLPubFun::TransComIdToComType(comId, type)) continue;
      if (!IsWallComType(type)) continue;
      if (m_nMask & kZx) add(zx);
      // Record indexes 1, 0 (types 1, 2), then 2, 3 (types 3, 4).
      if (m_nMask & kBx)
        for (int t : {1, 2}) add(LineOf(rec, t));
      if (m_nMask & kCloseLine)
        for (int t : {3, 4}) add(LineOf(rec, t));
      if (m_nMask & kNameText) {
        AcDbObjectId text;
        rec.GetNameTextId(text);
        add(text);
      }
    }
    // What the caller's array held already is no find of this call.
    return ids.size() > before ? 1 : 0;
  });
}

}  // namespace WallFun
