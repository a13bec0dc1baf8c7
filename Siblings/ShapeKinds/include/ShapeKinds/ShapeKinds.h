#pragma once
// The component entities of the drawing: elevation data, the polyline-based
// and other component classes, and the functions on any of them.
#include "ShapeKinds/BGData.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnComEntity.h"
#include "ShapeKinds/QnDbEntBase.h"

// Registers the classes (parents first). Runs when the library is loaded;
// calling it again does nothing.
void QnShapeKindsRegisterClasses();
