#pragma once
// The model view of columns; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewPole : public CModelView {
    DECLARE_DYNCREATE(CModelViewPole)
public:
    CModelViewPole();
    ~CModelViewPole() override = default;
};
