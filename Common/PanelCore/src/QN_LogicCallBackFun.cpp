#include "PanelCore/UIFunction.h"

namespace UIFunction {

BuildOwnGanJinVectorFun QN_LogicCallBackFun::s_pBuildOwnZodaRozVector = nullptr;

int QN_LogicCallBackFun::RegistBuildOwnGanJinVectorCallBack(BuildOwnGanJinVectorFun builder)
{
    if (!builder) return 0;
    if (!s_pBuildOwnZodaRozVector) s_pBuildOwnZodaRozVector = builder;
    return 1;
}

int QN_LogicCallBackFun::UnRegistBuildOwnGanJinVectorCallBack()
{
    if (!s_pBuildOwnZodaRozVector) return 0;
    s_pBuildOwnZodaRozVector = nullptr;
    return 1;
}

int QN_LogicCallBackFun::Do_BuildOwnGanJinVector(const std::vector<CQNGePoint2d*>& points,
                                                 const std::vector<double>& values, int kind,
                                                 const std::vector<std::string>& names,
                                                 const std::vector<std::string>& texts, CMemFile* file)
{
    if (!s_pBuildOwnZodaRozVector) return 0;
    return s_pBuildOwnZodaRozVector(points, values, kind, names, texts, file);
}

}  // namespace UIFunction
