#pragma once
// The model view of column caps; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewZhuMao : public CModelView {
    DECLARE_DYNCREATE(CModelViewZhuMao)
public:
    CModelViewZhuMao();
    ~CModelViewZhuMao() override = default;
};
