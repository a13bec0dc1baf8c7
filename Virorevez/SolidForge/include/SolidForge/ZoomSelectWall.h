#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectWall : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectWall)
public:
    CZoomSelectWall();
    ~CZoomSelectWall() override = default;
};
