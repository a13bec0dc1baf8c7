#pragma once
// The model view of beams; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewGrider : public CModelView {
    DECLARE_DYNCREATE(CModelViewGrider)
public:
    CModelViewGrider();
    ~CModelViewGrider() override = default;
};
