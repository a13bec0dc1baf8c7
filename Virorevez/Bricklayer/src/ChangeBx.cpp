// The edge-line mark switched by hand.
#include "Bricklayer/ChangeBx.h"

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

namespace {
constexpr const char* kChangeBxUnit = "ChangeBx";
}  // namespace

// Asks again after each change. An empty selection, or one without edge lines, is the normal way
// out and returns 1; 0 means a mark could not be written.
int CChangeBx::ChangeNwbx(int flag)
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    for (;;) {
      AcDbObjectIdArray picked, bx;
      if (!BricklayerPubFun::SelLineArc(picked, "", 0)) return 1;
      if (!FilterBx(picked, bx)) return 1;
      if (!ChangeToWbx(bx, flag)) {
        QnFun::oth::QnAcutPrintf("\n 错误:CChangeBx::ChangeToWbx函数调用失败!");
        return 0;
      }
    }
  });
}

int CChangeBx::ReverseNwbx()
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    for (;;) {
      AcDbObjectIdArray picked, bx;
      if (!BricklayerPubFun::SelBxByBxWzOp(picked)) return 1;
      if (!FilterBx(picked, bx)) return 1;
      if (!ReverseNw(bx)) {
        QnFun::oth::QnAcutPrintf("\n 错误:CChangeBx::ReverseNw函数调用失败!");
        return 0;
      }
    }
  });
}

int CChangeBx::FilterBx(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    out.clear();
    for (const AcDbObjectId& id : ids)
      if (WallFun::IsBx(id)) out.push_back(id);
    // Both loops take this 0 as the end of the command, not as an error.
    return out.empty() ? 0 : 1;
  });
}

// Stops at the first failure, and lines already changed keep their new mark.
int CChangeBx::ChangeToWbx(const AcDbObjectIdArray& ids, int flag)
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    if (ids.empty()) return 0;
    for (const AcDbObjectId& id : ids)
      if (!ChangeOneToWbx(id, flag)) return 0;
    return 1;
  });
}

int CChangeBx::ChangeOneToWbx(const AcDbObjectId& id, int flag)
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    if (!id.isValid()) return 0;
    // A fresh record holds no owner, so the stored owner stays.
    CBxData data;
    // Every flag other than 1 clears the mark, so 2 is stored as 0.
    data.m_nWbx = flag == 1 ? 1 : 0;
    if (!data.SetDataTo(id)) return 0;
    AfterChange(id, data.m_nWbx);
    return 1;
  });
}

int CChangeBx::ReverseNw(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    if (ids.empty()) return 0;
    for (const AcDbObjectId& id : ids)
      if (!ReverseOneNw(id)) return 0;
    return 1;
  });
}

int CChangeBx::ReverseOneNw(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kChangeBxUnit, [&] {
    CBxData data;
    // The new mark depends on the old one, so a line without a readable record fails here, whereas
    // ChangeOneToWbx can write without reading.
    if (!data.GetDataFrom(id)) return 0;
    // A stored 1 becomes 0, and any other value becomes 1.
    data.m_nWbx = data.m_nWbx == 1 ? 0 : 1;
    if (!data.SetDataTo(id)) return 0;
    AfterChange(id, data.m_nWbx);
    return 1;
  });
}

// Called with the new mark once the record is stored, so a failed write never gets here. It does
// nothing at present.
void CChangeBx::AfterChange(const AcDbObjectId&, int) {}
