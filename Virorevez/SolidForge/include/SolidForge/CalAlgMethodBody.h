#pragma once
// The quantity rules of body items; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodBody : public CCalMethod {
public:
    CCalAlgMethodBody();
    ~CCalAlgMethodBody() override = default;
};
