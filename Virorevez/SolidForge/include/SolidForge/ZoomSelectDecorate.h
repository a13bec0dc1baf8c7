#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectDecorate : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectDecorate)
public:
    CZoomSelectDecorate();
    ~CZoomSelectDecorate() override = default;
};
