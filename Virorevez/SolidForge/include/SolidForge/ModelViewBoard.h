#pragma once
// The model view of slabs; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewBoard : public CModelView {
    DECLARE_DYNCREATE(CModelViewBoard)
public:
    CModelViewBoard();
    ~CModelViewBoard() override = default;
};
