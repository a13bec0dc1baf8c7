// The inputs on the axis grid: DRAWBYSELZW and CREATETJBYZHOU (clicked axis
// lines), CHANGEZDTOWALL and CHANGEZDTOTJ (selected axis lines),
// DRAWWALLBYSELPT (the cell around a picked point).
#include <algorithm>

#include "Bricklayer/CallBack.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "Host/AdsDef.h"
#include "PartOps/QnConfig.h"
#include "Planlines/CAxisExport.h"
#include "WallPrint.h"

namespace {
// Below this many centre lines a drawing made from the axis grid is drawn
// without the settings that only pay off on large drawings.
constexpr int kOptimizeBelow = 10;
}  // namespace

CCallBackSelZw::CCallBackSelZw()
{
  AcDbObjectIdArray all;
  SelAllZx(all);
  if (static_cast<int>(all.size()) >= kOptimizeBelow) return;
  if (!QnConfig::Instance()->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bOptimizeInZwbx, true)) return;
  QnFun::oth::QnAcutPrintf("\n 轴网变墙启用优化");
  m_guard.SetInitZx(false);
  m_guard.SetSaveWqwbxInfo(false);
  m_guard.SetAutoExternd(false);
}

int CCallBackSelZw::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackSelZw", [&] {
    ids.clear();
    if (CAxisExport::GetLine_Axis("\n单击所选轴网轴线:", 1, ids) != RTNORM) return 0;
    if (!WallFun::InitZxArr(ids)) {
      bricklayer::Located("写入中线信息失败!", "CallBackSelZw", __LINE__);
      return 0;
    }
    // The user may drop some of this pass's lines again.
    AcDbObjectIdArray drop;
    UserSelZx("\n 请选择需要<<删除>>的中线:", drop);
    for (const AcDbObjectId& id : drop) {
      auto it = std::find(ids.begin(), ids.end(), id);
      if (it == ids.end()) continue;
      QnFun::ent::Erase(id);
      ids.erase(it);
    }
    return ids.empty() ? 0 : 1;
  });
}

int CCallBackSelZd::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackSelZd", [&] {
    ids.clear();
    return CAxisExport::GetLine_Select("\n选择轴网线:", 1, ids) == RTNORM ? 1 : 0;
  });
}

int CCallBackSelPt::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackSelPt", [&] {
    ids.clear();
    return CAxisExport::GetLine_Around("\n输入点:", ids) == RTNORM ? 1 : 0;
  });
}
