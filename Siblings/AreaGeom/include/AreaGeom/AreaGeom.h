// The area and border geometry library, all of it.
#pragma once

#include "AreaGeom/AreaGeomDefs.h"
#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/BoundIntersect.h"
#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/GroupFun.h"
#include "AreaGeom/IdArrayFun.h"
#include "AreaGeom/QNGeoOpr.h"
#include "AreaGeom/Qn3DOpr.h"
#include "AreaGeom/QnSizeShowCtrl.h"
#include "AreaGeom/VertexManager.h"
#include "AreaGeom/CreateEntityPubFun.h"
