#pragma once
// Neighbour margin of foundations: cushion projections and excavation slopes,
// at least 100.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectBase : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectBase)
public:
    CZoomSelectBase() = default;
    ~CZoomSelectBase() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
