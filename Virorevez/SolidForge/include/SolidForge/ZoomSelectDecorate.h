#pragma once
// Neighbour margin of wall and column finishes and insulation layers: the
// related wall's width and the finish's move.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectDecorate : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectDecorate)
public:
    CZoomSelectDecorate() = default;
    ~CZoomSelectDecorate() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
