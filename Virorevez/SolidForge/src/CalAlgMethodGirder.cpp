/*
 * Defines the default constructor of CCalAlgMethodGirder, outside its header.
 */
#include "SolidForge/CalAlgMethodGirder.h"

CCalAlgMethodGirder::CCalAlgMethodGirder() = default;
