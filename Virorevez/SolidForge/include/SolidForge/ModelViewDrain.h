#pragma once
// The model view of drain ditches; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewDrain : public CModelView {
    DECLARE_DYNCREATE(CModelViewDrain)
public:
    CModelViewDrain();
    ~CModelViewDrain() override = default;
};
