#pragma once
// Every built-in entity class of the drawing database.
#include "Host/AcDbCurve.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDb3dPolyline.h"
#include "Host/AcDbText.h"
#include "Host/AcDbPoint.h"
#include "Host/AcDb3dSolid.h"

// Registers the run-time classes of the entities above (AcDbCurve first,
// then each class); the database's built-in registration calls it after
// AcDbObject and AcDbEntity. Calling it again does nothing.
void acdbRegisterEntityClasses();
