#pragma once
// Neighbour margin of walls: the lean of a slanted wall.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectWall : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectWall)
public:
    CZoomSelectWall() = default;
    ~CZoomSelectWall() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
