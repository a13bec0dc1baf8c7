#pragma once
// The quantity rule of body items (type 904): the solids of the model view.
#include "QuantCore/CalAlgRule.h"

class CCalEntity;
class CCalItem;

class CCalAlgMethodBody : public CCalMethod {
public:
    CCalAlgMethodBody();
    ~CCalAlgMethodBody() override = default;

    // Copies of the view's solids (colour 1) go to the item; volume the
    // summed volume V, area twice the summed second values, no length (a
    // body has no path); the view releases its solids afterwards. Always 1;
    // the rule id is not looked at.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
};
