#pragma once
// The model view of drain ditches. Its companion solids have one slot each
// whatever the solid service mode, and they outlive ReleaseSolids: only the
// destructor deletes them.
#include "QuantCore/ModelView.h"

class CModelViewDrain : public CModelView {
    DECLARE_DYNCREATE(CModelViewDrain)
public:
    CModelViewDrain();
    ~CModelViewDrain() override;

    // The ditch body, built on first call and kept; the view owns it. Null
    // when the drain's section data are missing (the next call tries again).
    AcDbEntity* GetDrainBodySolid();

protected:
    // A new ditch body, or null; the base builds none.
    virtual AcDbEntity* CreateDrainBodySolid();

    AcDbEntity* m_pWTFSolid = nullptr;         // excavation
    AcDbEntity* m_pDrainSolid = nullptr;       // ditch body
    AcDbEntity* m_pDrainSolidInset = nullptr;  // ditch body drawn in by 0.03 a side
    AcDbEntity* m_pCushionSolid = nullptr;     // cushion
};
