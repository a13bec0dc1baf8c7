#pragma once
// The quantity rules of face items; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodFace : public CCalMethod {
public:
    CCalAlgMethodFace();
    ~CCalAlgMethodFace() override = default;
};
