#pragma once
// The quantity rule of line items (type 902): the length of the drawn
// "POLY", with the volume and area that show it in m3 and m2 alike.
#include "QuantCore/CalAlgRule.h"

class CCalEntity;
class CCalItem;

class CCalAlgMethodLine : public CCalMethod {
public:
    CCalAlgMethodLine();
    ~CCalAlgMethodLine() override = default;

    // Volume L * 1,000,000, area L * 2,000 and length L of the "POLY"
    // polyline of length L; 1. 0 with nothing set when "POLY" is missing or
    // has no length. The rule id is not looked at.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
};
