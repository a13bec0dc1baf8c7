#pragma once
// Stand-in neighbour margin: answers as the base.
#include "QuantCore/ZoomSelect.h"

class CZoomSelectPole : public CZoomSelect {
    DECLARE_DYNCREATE(CZoomSelectPole)
public:
    CZoomSelectPole();
    ~CZoomSelectPole() override = default;
};
