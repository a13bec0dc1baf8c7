#pragma once
// The model view of stairs; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewStair : public CModelView {
    DECLARE_DYNCREATE(CModelViewStair)
public:
    CModelViewStair();
    ~CModelViewStair() override = default;
};
