#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectBase : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectBase)
public:
    CZoomSelectBase();
    ~CZoomSelectBase() override = default;
};
