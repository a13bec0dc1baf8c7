#pragma once
// The quantity rules of finishes; they answer as the rule base until their own rules come.
#include "QuantCore/CalAlgRule.h"

class CCalAlgMethodDecorate : public CCalMethod {
public:
    CCalAlgMethodDecorate();
    ~CCalAlgMethodDecorate() override = default;
};
