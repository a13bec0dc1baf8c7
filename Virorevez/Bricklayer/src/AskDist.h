#pragma once
// The distance the wall edit commands ask, the last one as default.
#include <cmath>
#include <string>

#include "CadGlue/QnFun.h"
#include "Host/AcEdInput.h"

namespace bricklayer {

// Asks the distance with the prompt (from `base` when given); Enter keeps
// `remembered`, and the answer becomes the new `remembered`. False when the
// input is cancelled or the distance is zero.
inline bool AskRememberedDist(const ads_point base, const std::string& prompt, double& remembered, double& dist)
{
    ads_real typed = remembered;
    const int rc = acedGetDist(base, prompt.c_str(), &typed);
    if (rc == RTNONE)
        typed = remembered;
    else if (rc != RTNORM)
        return false;
    remembered = dist = typed;
    return std::fabs(dist) > QnFun::geo::CalTol();
}

}  // namespace bricklayer
