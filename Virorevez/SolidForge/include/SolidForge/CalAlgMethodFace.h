#pragma once
// The quantity rule of face items (type 903): the drawn "AREA" and "LENGTH".
#include "QuantCore/CalAlgRule.h"

class CCalEntity;
class CCalItem;

class CCalAlgMethodFace : public CCalMethod {
public:
    CCalAlgMethodFace();
    ~CCalAlgMethodFace() override = default;

    // Volume "AREA" * 1,000, area "AREA" * 2 and, when present, length
    // "LENGTH"; always 1. The rule id is not looked at.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
};
