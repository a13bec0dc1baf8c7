#pragma once
// The model view of bay windows; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewOutWin : public CModelView {
    DECLARE_DYNCREATE(CModelViewOutWin)
public:
    CModelViewOutWin();
    ~CModelViewOutWin() override = default;
};
