#pragma once
// The layer record of a component: layer name and the parameters a new
// layer is made with (colour index 7 and "CONTINUOUS" unless set).
#include <string>

#include "CadGlue/QnCls.h"

namespace SLPubCls {

struct GjLayerParam_T {
  std::string m_strLayerName;
  QnCls::cad::LayerParam_T m_LayerParam;
};

}  // namespace SLPubCls
