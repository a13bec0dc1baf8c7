#pragma once
// The quantity rules of foundations; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodBase : public CCalMethod {
public:
    CCalAlgMethodBase();
    ~CCalAlgMethodBase() override = default;
};
