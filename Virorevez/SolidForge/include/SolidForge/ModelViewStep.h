#pragma once
// The model view of entrance steps: the step solid from its shape
// parameters, placed at the component's base point and bottom elevation.
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/ModelView.h"

class CModelViewStep : public CModelView {
    DECLARE_DYNCREATE(CModelViewStep)
public:
    CModelViewStep();
    ~CModelViewStep() override = default;

    // Reads "BASEPT", "DIRC" and "BBG" (for a drawn step, which has none
    // of them, "PTBASE", "VECT" and the first of "DiBGARR"; 0 when one is
    // absent), builds the step, lifts it from the base point's level to the
    // bottom, applies "MATRIX" when present and holds it: 1, or 0 when
    // nothing was built.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};

namespace sfviewstep {

// A builder of a component's solid at a base point facing a plan direction.
using PlacedBuilder = AcDbEntity* (*)(int comId, AcGePoint3d base, AcGeVector3d direction);

// The build of the step and ramp views (they differ only in the builder):
// 1 when the view took the solid, 0 when a property is missing or the
// builder gave nothing.
int BuildAtBottom(CModelView& view, int comId, PlacedBuilder build);

}  // namespace sfviewstep
