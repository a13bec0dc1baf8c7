#pragma once
// The section outline of a component's shape description: the first simple
// body, which must be a section, turned into points and bulges in the
// section's own plane with its repetition count.
#include <cmath>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGePoint3d.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ToolChest/QnCommon.h"

namespace sfsection {

// False without a shape, without simple bodies, when the first one is no
// section or its outline cannot be read.
inline bool FirstSection(int comId, AcGePoint3dArray& points, std::vector<double>& bulges)
{
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(comId);
    if (!shape || shape->GetVectorDrawInfo().empty()) return false;
    const auto* section = dynamic_cast<const CQNVectorEntityInfo_JM*>(shape->GetVectorDrawInfo().front());
    if (!section) return false;
    const double times = qncommon::Calc(section->GetDTBL());
    const int n = std::isfinite(times) && std::fabs(times) < 1e9 ? static_cast<int>(times) : 0;
    AcGeVector3d normal(0, 0, 1);
    if (!CreateEntityPubFun::GetSectionInfo(section->GetBianArr(), n, points, bulges, normal)) return false;
    return !points.empty();
}

}  // namespace sfsection
