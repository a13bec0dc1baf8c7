/*
 * Defines the shared tolerance object that code without a tolerance argument, such as
 * AcGePoint3d::project, reads.
 */
#include "Host/AcGeTol.h"

AcGeTol AcGeContext::gTol;
