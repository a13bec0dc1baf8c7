#pragma once
// The quantity rules of stairs; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodStair : public CCalMethod {
public:
    CCalAlgMethodStair();
    ~CCalAlgMethodStair() override = default;
};
