// Registration of the built-in entity classes.
#include "Host/AcDbEntities.h"

// Each class is registered by its own rxInit call; one without a line here stays unregistered by
// this function.
void acdbRegisterEntityClasses() {
  AcDbCurve::rxInit();
  AcDbLine::rxInit();
  AcDbArc::rxInit();
  AcDbCircle::rxInit();
  AcDbEllipse::rxInit();
  AcDbPolyline::rxInit();
  AcDb3dPolyline::rxInit();
  AcDbText::rxInit();
  AcDbPoint::rxInit();
  AcDb3dSolid::rxInit();
}
