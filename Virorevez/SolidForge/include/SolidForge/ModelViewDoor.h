#pragma once
// The model view of doors and openings; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewDoor : public CModelView {
    DECLARE_DYNCREATE(CModelViewDoor)
public:
    CModelViewDoor();
    ~CModelViewDoor() override = default;
};
