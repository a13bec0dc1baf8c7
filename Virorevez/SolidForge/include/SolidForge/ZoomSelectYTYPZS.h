#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectYTYPZS : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectYTYPZS)
public:
    CZoomSelectYTYPZS();
    ~CZoomSelectYTYPZS() override = default;
};
