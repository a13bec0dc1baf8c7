#pragma once
// Neighbour margin of columns: the lean of a slanted column.

#include "QuantCore/ZoomSelect.h"

class CZoomSelectPole : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectPole)
public:
    CZoomSelectPole() = default;
    ~CZoomSelectPole() override = default;
    void GetZoomInfo(CCalEntity* entity, double& margin) override;
};
