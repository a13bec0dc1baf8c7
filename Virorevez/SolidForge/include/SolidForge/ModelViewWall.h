#pragma once
// The model view of walls; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewWall : public CModelView {
    DECLARE_DYNCREATE(CModelViewWall)
public:
    CModelViewWall();
    ~CModelViewWall() override = default;
};
