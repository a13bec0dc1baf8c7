#pragma once
// The model view of columns; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewPole : public CModelView {
    DECLARE_DYNCREATE(CModelViewPole)
public:
    CModelViewPole();
    ~CModelViewPole() override;

    // The solid that other components deduct for the column, built on first
    // use and kept per solid service mode (mode 1 apart from every other
    // mode); the view owns it. Null when it cannot be built.
    AcDbEntity* GetPoleSubtractSolid();

    // Frees the kept solid too.
    void ReleaseSolids() override;

protected:
    // A new deduction solid for the current mode, or null; the base builds none.
    virtual AcDbEntity* CreatePoleSubtractSolid();

private:
    void FreeKept();
    AcDbEntity* m_pSubtractSolid_Mode1 = nullptr;
    AcDbEntity* m_pSubtractSolid = nullptr;
};
