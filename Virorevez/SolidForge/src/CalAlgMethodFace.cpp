/*
 * Defines the default constructor of CCalAlgMethodFace, outside its header.
 */
#include "SolidForge/CalAlgMethodFace.h"

CCalAlgMethodFace::CCalAlgMethodFace() = default;
