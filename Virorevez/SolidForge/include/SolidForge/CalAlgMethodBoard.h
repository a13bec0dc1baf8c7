#pragma once
// The quantity rules of slabs; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodBoard : public CCalMethod {
public:
    CCalAlgMethodBoard();
    ~CCalAlgMethodBoard() override = default;
};
