#pragma once
// Neighbour margin of the type whose plan rectangle shrinks by 2 on every side.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectYTYPZS : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectYTYPZS)
public:
    CZoomSelectYTYPZS() = default;
    ~CZoomSelectYTYPZS() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
