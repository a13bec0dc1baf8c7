#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectGirder : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectGirder)
public:
    CZoomSelectGirder();
    ~CZoomSelectGirder() override = default;
};
