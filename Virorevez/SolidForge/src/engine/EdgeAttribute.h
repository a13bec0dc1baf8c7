#pragma once
// The section edge text of a component (its "截面边" attribute), which the
// formwork rules of beams and foundations split into edge flags.
#include <string>

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"

namespace sfedge {

// The component's edge text; false, with "模板边信息获取出错!" (1000) sent,
// when it is empty.
inline bool ReadEdgeText(int comId, std::string& text)
{
    text.clear();
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, CComParmsSet_ParmName::JMBian,
                                          text);
    if (!text.empty()) return true;
    SL_UIFunction::sendErrorMsg("模板边信息获取出错!", 1000);
    return false;
}

}  // namespace sfedge
