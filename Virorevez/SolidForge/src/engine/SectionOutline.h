#pragma once
// The section outline of a component's shape description: the first simple
// body, which must be a section, turned into points and bulges in the
// section's own plane with its repetition count.
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGePoint3d.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ToolChest/QnCommon.h"

namespace sfsection {

// The repetition count of a simple body from its multiplier text, cut
// toward zero; 0 (no repetition) for a text that gives no number or one too
// large for a count.
inline int RepeatCount(const std::string& multiplier)
{
    const double times = qncommon::Calc(multiplier);
    return std::isfinite(times) && std::fabs(times) < 1e9 ? static_cast<int>(times) : 0;
}

// False without a shape, without simple bodies, when the first one is no
// section or its outline cannot be read.
inline bool FirstSection(int comId, AcGePoint3dArray& points, std::vector<double>& bulges)
{
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(comId);
    if (!shape || shape->GetVectorDrawInfo().empty()) return false;
    const auto* section = dynamic_cast<const CQNVectorEntityInfo_JM*>(shape->GetVectorDrawInfo().front());
    if (!section) return false;
    AcGeVector3d normal(0, 0, 1);
    if (!CreateEntityPubFun::GetSectionInfo(section->GetBianArr(), RepeatCount(section->GetDTBL()), points, bulges,
                                            normal))
        return false;
    return !points.empty();
}

}  // namespace sfsection
