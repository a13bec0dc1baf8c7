#pragma once
// The quantity rules of beams; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodGirder : public CCalMethod {
public:
    CCalAlgMethodGirder();
    ~CCalAlgMethodGirder() override = default;
};
