#include "Bricklayer/ZxSelection.h"

#include <string>

#include "Bricklayer/WallKeys.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AdsDef.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CSLComponentManager.h"
#include "WallPrint.h"

namespace {

using QnFun::cad::ArxDbgSelSet;

// Every entity of the working drawing passing the filter; the filter is
// released here.
int SelectAll(resbuf* filter, AcDbObjectIdArray& ids)
{
  ids.clear();
  if (!filter) return 0;
  ArxDbgSelSet set;
  const int ok = set.allSelect(filter) == ArxDbgSelSet::kSelected ? 1 : 0;
  if (ok) set.asArray(ids);
  acutRelRb(filter);
  return ok;
}

resbuf* ZxOfKind(const char* dxfType)
{
  return acutBuildList(-3, 1001, WallKeys::ZxOfWallOfGjModel, RTDXF0, dxfType, 0);
}

}  // namespace

resbuf* BuildZxFilter() { return acutBuildList(-3, 1001, WallKeys::ZxOfWallOfGjModel, 0); }

resbuf* BuildBxFilter() { return acutBuildList(-3, 1001, WallKeys::AssOfWallOfGjModel, RTDXF0, "line,arc", 0); }

resbuf* BuildLayerFilterOfComTypes(const std::vector<int>& types)
{
  std::string layers;
  for (std::size_t i = 0; i < types.size(); ++i) {
    SLPubCls::GjLayerParam_T param;
    if (!SLPubFun::GetGjLayerParamFromDataBaseByComType(types[i], param)) return nullptr;
    if (i) layers += ",";
    // Layer names may hold wildcard characters ("1#楼"): match them literally.
    layers += QnFun::oth::WcLiteral(param.m_strLayerName);
  }
  return acutBuildList(-3, 1001, WallKeys::ZxOfWallOfGjModel, 8, layers.c_str(), 0);
}

resbuf* BuildWallSelFilter() { return BuildLayerFilterOfComTypes({302, 303, 304, 305, 307, 308, 309, 301}); }

resbuf* BuildTjSelFilter() { return BuildLayerFilterOfComTypes({501, 502}); }

int SelAllZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("ZxSel", [&] { return SelectAll(BuildZxFilter(), ids); });
}

int SelAllLineZx(AcDbObjectIdArray& ids) { return SelectAll(ZxOfKind("line"), ids); }

int SelAllArcZx(AcDbObjectIdArray& ids) { return SelectAll(ZxOfKind("arc"), ids); }

int SelAllZxOfComTypes(const std::vector<int>& types, AcDbObjectIdArray& ids)
{
  return SelectAll(BuildLayerFilterOfComTypes(types), ids);
}

int UserSelZx(const std::string& prompt, AcDbObjectIdArray& ids)
{
  ids.clear();
  resbuf* filter = BuildZxFilter();
  if (!filter) return RTERROR;
  AcDbObjectIdArray picked;
  const int status = QnFun::cad::UserSelect(prompt.c_str(), "\n 删除中线", filter, false, picked);
  acutRelRb(filter);
  if (status == ArxDbgSelSet::kSelected) {
    ids.swap(picked);
    return RTNORM;
  }
  return status == ArxDbgSelSet::kCanceled ? RTCAN : RTERROR;
}

int SelZxByCrossing(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& ids)
{
  ids.clear();
  resbuf* filter = BuildZxFilter();
  if (!filter) return 0;
  ArxDbgSelSet set;
  const int ok = set.crossingSelect(a, b, filter) == ArxDbgSelSet::kSelected ? 1 : 0;
  if (ok) set.asArray(ids);
  acutRelRb(filter);
  return ok;
}

int IsCurComSet() { return CSLComponentManager::Instance()->GetCurComID() != -1 ? 1 : 0; }
