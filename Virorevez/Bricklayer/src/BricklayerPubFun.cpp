#include "Bricklayer/BricklayerPubFun.h"

#include <cstdio>
#include <map>
#include <optional>

#include "AreaGeom/QNGeoOpr.h"
#include "Bricklayer/WallOps.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "PanelCore/UIFunction.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "WallPrint.h"

namespace {

constexpr const char* kBricklayerPubFunUnit = "BricklayerPubFun";

template <class T>
int IsOfClass(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kBricklayerPubFunUnit, [&] {
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    return e.openStatus() == Acad::eOk && T::cast(e.object()) ? 1 : 0;
  });
}

int SelectCurves(AcDbObjectIdArray& ids, const char* types, const std::string& prompt, const char* defaultPrompt,
                 int single)
{
  ids.clear();
  resbuf* filter = acutBuildList(RTDXF0, types, 0);
  const bool selected = QnFun::cad::UserSelect(prompt.empty() ? defaultPrompt : prompt.c_str(), "删除对象..",
                                               filter, single != 0, ids) == QnFun::cad::ArxDbgSelSet::kSelected;
  acutRelRb(filter);
  return selected ? 1 : 0;
}

// The widths read while a CComWidthMemo lives, by component id (none for a
// component whose width could not be read); null while none lives.
std::map<int, std::optional<double>>* g_comWidthMemo = nullptr;

}  // namespace

void PrintMsg(const std::string& text) { QnFun::oth::QnAcutPrintf("\n %s", text.c_str()); }

void PrintMsgAtPt(const std::string&, const AcGePoint3d&) {}

int IsCircle(const AcDbObjectId& id) { return IsOfClass<AcDbCircle>(id); }
int IsEllipse(const AcDbObjectId& id) { return IsOfClass<AcDbEllipse>(id); }
int IsPolyline(const AcDbObjectId& id) { return IsOfClass<AcDbPolyline>(id); }

void SortByDistance(std::vector<double>& distances, AcDbObjectIdArray& ids)
{
  const std::size_t n = distances.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j + i + 1 < n; ++j)
      if (distances[j] > distances[j + 1]) {
        std::swap(distances[j], distances[j + 1]);
        if (j + 1 < ids.size()) std::swap(ids[j], ids[j + 1]);
      }
}

namespace BricklayerPubFun {

int GetCurComId(int& comId)
{
  return bricklayer::Guarded(kBricklayerPubFunUnit, [&] {
    comId = CSLComponentManager::Instance()->GetCurComID();
    return 1;
  });
}

int GetCurComName(std::string& name) { return CSLComponentManager::Instance()->GetCurComName(name); }

int GetComName(int comId, std::string& name) { return CSLComponentManager::Instance()->GetComName(comId, name); }

CComWidthMemo::CComWidthMemo() : m_owner(g_comWidthMemo == nullptr)
{
  if (m_owner) g_comWidthMemo = new std::map<int, std::optional<double>>();
}

CComWidthMemo::~CComWidthMemo()
{
  if (!m_owner) return;
  delete g_comWidthMemo;
  g_comWidthMemo = nullptr;
}

int GetWallWidthOfComId(int comId, double& width)
{
  if (g_comWidthMemo) {
    if (const auto it = g_comWidthMemo->find(comId); it != g_comWidthMemo->end()) {
      if (!it->second) return 0;
      width = *it->second;
      return 1;
    }
  }
  double value = 0;
  if (!SLPubFun::Data::GetDataFromDataServe(comId, GjParam::WallParam::strQh, value)) {
    bricklayer::Located("不能取当前墙宽度", kBricklayerPubFunUnit, __LINE__);
    if (g_comWidthMemo) (*g_comWidthMemo)[comId] = std::nullopt;
    return 0;
  }
  if (g_comWidthMemo) (*g_comWidthMemo)[comId] = value;
  width = value;
  return 1;
}

int GetCurWallWidth(double& width)
{
  width = 0;
  int comId = -1;
  GetCurComId(comId);
  return GetWallWidthOfComId(comId, width);
}

int SelLineArc(AcDbObjectIdArray& ids, const std::string& prompt, int single)
{
  return SelectCurves(ids, "line,arc", prompt, "请选择直线或者弧线..", single);
}

int SelCurves(AcDbObjectIdArray& ids, AcDbObjectIdArray& created, const std::string& prompt, int single)
{
  AcDbObjectIdArray selected;
  if (!SelectCurves(selected, "line,arc,circle,ellipse,lwPolyline", prompt,
                    "请选择线<<直线,弧线,圆或者椭圆,多义线>>..", single))
    return 0;
  return ChangeCurvesToLineArc(selected, ids, created);
}

int ChangeCurvesToLineArc(const AcDbObjectIdArray& selected, AcDbObjectIdArray& ids, AcDbObjectIdArray& created)
{
  ids.clear();
  for (const AcDbObjectId& id : selected) {
    AcDbObjectIdArray pieces;
    int isNew = 0;
    if (!ChangeCurveToLineArc(id, pieces, isNew)) continue;
    ids.insert(ids.end(), pieces.begin(), pieces.end());
    if (isNew) created.insert(created.end(), pieces.begin(), pieces.end());
  }
  return ids.empty() ? 0 : 1;
}

int ChangeCurveToLineArc(const AcDbObjectId& id, AcDbObjectIdArray& pieces, int& isNew)
{
  return bricklayer::Guarded(kBricklayerPubFunUnit, [&] {
    if (!id.isValid()) return 0;
    isNew = 0;
    pieces.clear();
    if (QnFun::ent::IsLine(id) || QnFun::ent::IsArc(id)) {
      pieces.push_back(id);
      return 1;
    }
    if (IsCircle(id)) {
      AcDbObjectId copy;
      if (!QnFun::ent::Copy(id, copy)) return 0;
      isNew = 1;
      if (QnFun::ent::ChangeCircleTo2Arc(copy, pieces)) return 1;
      // A copy that did not split is no piece: it leaves the drawing.
      QnFun::ent::Erase(copy);
      return 0;
    }
    if (IsEllipse(id)) {
      isNew = 1;
      const int arcs = QnConfig::Instance()->GetValueI(QnConfig::KN_Wall, QnConfig::VN_nDivisionNumForEllipseForWall, 10);
      if (CQNGeoOpr::Instance()->ExplodeEllipse(id, pieces, arcs)) return 1;
      char text[128];
      std::snprintf(text, sizeof text, "椭圆拟合成arc至少需要使用4段!\n当前设置为<<%d>>", arcs);
      UIFunction::QNMessageBox(text, "", 0);
      return 0;
    }
    if (IsPolyline(id)) {
      isNew = 1;
      return QnPoly::BreakPlToLineAndArc(id, pieces, 0);
    }
    bricklayer::Located("发现不支持的实体!", kBricklayerPubFunUnit, __LINE__);
    return 0;
  });
}

int SelBxByBxWzOp(AcDbObjectIdArray& ids)
{
  ids.clear();
  CBxWzOp* op = GetBxWzOp();
  op->SetExcludeText(1);
  int result = 0;
  try {
    CGjSelBase sel;
    sel.SetGjOp(op);
    sel.SetSameSelForFirstSel(1);
    if (sel.DoUserMultiSel() == RTNORM) result = sel.GetSelIdArr(ids);
  } catch (...) {
    op->SetExcludeText(0);
    throw;
  }
  op->SetExcludeText(0);
  return result;
}

}  // namespace BricklayerPubFun
