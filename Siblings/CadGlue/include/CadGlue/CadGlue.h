#pragma once
// Everything of CadGlue.
#include "CadGlue/GUtilDb.h"
#include "CadGlue/PointConv.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnLayer.h"
#include "CadGlue/QnPoly.h"
