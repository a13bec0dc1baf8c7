/*
 * Puts wall entities on the layer that belongs to their component. The parameters are looked up by
 * component id, the layer is created in the entity's own drawing, and then layer and colour are
 * set. The variants for the current component first fetch its id and stop when there is none; edge
 * lines use the component's layer name with a suffix.
 */
#include "AreaGeom/IdArrayFun.h"
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallKeys.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnLayer.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace WallFun {

namespace {
constexpr const char* kWallAppearanceUnit = "WallFun";
}

int SetEntLayer(const AcDbObjectId& id, const std::string& layer)
{
  return bricklayer::Guarded(kWallAppearanceUnit, [&] {
    if (!bricklayer::Usable(id) || layer.empty()) return 0;
    const int onLayer = QnLayer::SetLayer(id, layer);
    // The colour is set even if the layer change failed; success needs both.
    const int coloured = QnFun::ent::ChangeEntColor(id, 256);
    return onLayer && coloured ? 1 : 0;
  });
}

int GetComLayerParam(int comId, SLPubCls::GjLayerParam_T& param)
{
  return bricklayer::Guarded(kWallAppearanceUnit, [&] { return SLPubFun::GetGjLayerParamFromDataBase(comId, param); });
}

int GetBxLayerParam(int comId, SLPubCls::GjLayerParam_T& param)
{
  if (!GetComLayerParam(comId, param)) return 0;
  // Only the name differs from the component's layer; the other layer parameters are taken over
  // unchanged.
  param.m_strLayerName += WallKeys::EdgeLayerSuffix;
  return 1;
}

int GetCurComLayerParam(SLPubCls::GjLayerParam_T& param)
{
  int comId = -1;
  // An id of -1 means no component, even when the call itself succeeded.
  if (!BricklayerPubFun::GetCurComId(comId) || comId == -1) return 0;
  return GetComLayerParam(comId, param);
}

int SetWallAppearance(const AcDbObjectId& id, int comId)
{
  return bricklayer::Guarded(kWallAppearanceUnit, [&] {
    if (!bricklayer::Usable(id)) return 0;
    SLPubCls::GjLayerParam_T param;
    if (!GetComLayerParam(comId, param)) return 0;
    // The layer has to exist before SetEntLayer puts the entity on it.
    if (!QnLayer::CreateNewLayer(param.m_strLayerName, param.m_LayerParam, QnFun::ent::GetDbFromId(id))) {
      bricklayer::Located("创建图层失败!", kWallAppearanceUnit, __LINE__);
      return 0;
    }
    return SetEntLayer(id, param.m_strLayerName);
  });
}

int SetCurWallAppearance(const AcDbObjectId& id)
{
  int comId = -1;
  if (!BricklayerPubFun::GetCurComId(comId) || comId == -1) return 0;
  return SetWallAppearance(id, comId);
}

}  // namespace WallFun
