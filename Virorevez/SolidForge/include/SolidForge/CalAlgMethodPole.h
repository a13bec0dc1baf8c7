#pragma once
// The quantity rules of columns; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodPole : public CCalMethod {
public:
    CCalAlgMethodPole();
    ~CCalAlgMethodPole() override = default;
};
