#pragma once
// The model view of window sills; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewWindowsill : public CModelView {
    DECLARE_DYNCREATE(CModelViewWindowsill)
public:
    CModelViewWindowsill();
    ~CModelViewWindowsill() override = default;
};
