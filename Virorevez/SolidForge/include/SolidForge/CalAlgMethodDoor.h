#pragma once
// The quantity rules of doors and windows; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodDoor : public CCalMethod {
public:
    CCalAlgMethodDoor();
    ~CCalAlgMethodDoor() override = default;
};
