/*
 * Builds a ramp solid by passing CreateRamp to the routine the step view also uses, which sets it
 * at the bottom elevation.
 */
#include "SolidForge/ModelViewRamp.h"

#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewStep.h"
#include "SolidForge/ModelViewTiming.h"

IMPLEMENT_DYNCREATE(CModelViewRamp, CModelView)

CModelViewRamp::CModelViewRamp() = default;

int CModelViewRamp::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewRamp");
    return sfviewstep::BuildAtBottom(*this, comId, &CCreate3DEntity::CreateRamp);
}
