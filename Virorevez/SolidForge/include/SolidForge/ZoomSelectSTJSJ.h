#pragma once
// Neighbour margin of pits and sump wells: the sloped sides reaching down from
// the raft's base.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectSTJSJ : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectSTJSJ)
public:
    CZoomSelectSTJSJ() = default;
    ~CZoomSelectSTJSJ() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
