#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectSTJSJ : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectSTJSJ)
public:
    CZoomSelectSTJSJ();
    ~CZoomSelectSTJSJ() override = default;
};
