#pragma once
// Neighbour margin of beams: cushion projections and the excavation slope of
// foundation beams, at least 100.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectGirder : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectGirder)
public:
    CZoomSelectGirder() = default;
    ~CZoomSelectGirder() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
