/*
 * Lets MFC create CModelViewStep by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewStep.h"

IMPLEMENT_DYNCREATE(CModelViewStep, CModelView)

CModelViewStep::CModelViewStep() = default;
