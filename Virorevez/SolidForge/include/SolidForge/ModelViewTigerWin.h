#pragma once
// The model view of dormer windows; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewTigerWin : public CModelView {
    DECLARE_DYNCREATE(CModelViewTigerWin)
public:
    CModelViewTigerWin();
    ~CModelViewTigerWin() override = default;
};
