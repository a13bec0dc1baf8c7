#pragma once
// The quantity rules of line items; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodLine : public CCalMethod {
public:
    CCalAlgMethodLine();
    ~CCalAlgMethodLine() override = default;
};
