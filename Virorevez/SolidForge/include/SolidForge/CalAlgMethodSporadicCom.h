#pragma once
// The quantity rules of sporadic components; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodSporadicCom : public CCalMethod {
public:
    CCalAlgMethodSporadicCom();
    ~CCalAlgMethodSporadicCom() override = default;
};
