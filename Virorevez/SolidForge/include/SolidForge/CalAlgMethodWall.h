#pragma once
// The quantity rules of walls; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodWall : public CCalMethod {
public:
    CCalAlgMethodWall();
    ~CCalAlgMethodWall() override = default;
};
