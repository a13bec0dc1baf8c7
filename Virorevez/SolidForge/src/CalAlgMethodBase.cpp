/*
 * Defines the default constructor of CCalAlgMethodBase, outside its header.
 */
#include "SolidForge/CalAlgMethodBase.h"

CCalAlgMethodBase::CCalAlgMethodBase() = default;
