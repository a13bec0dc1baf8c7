#pragma once
// The model view of drain ditches; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewDrain : public CModelView {
    DECLARE_DYNCREATE(CModelViewDrain)
public:
    CModelViewDrain();
    ~CModelViewDrain() override;

    // The drain body solid, built on first call and kept; the view owns it.
    // Null when the drain's section data are missing.
    AcDbEntity* GetDrainBodySolid();

    // Frees the kept solid too.
    void ReleaseSolids() override;

protected:
    // A new drain body solid, or null; the base builds none.
    virtual AcDbEntity* CreateDrainBodySolid();

private:
    void FreeKept();
    AcDbEntity* m_pDrainBody = nullptr;
};
