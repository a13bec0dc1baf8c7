/*
 * Defines the default constructor of CCalAlgMethodWall, outside its header.
 */
#include "SolidForge/CalAlgMethodWall.h"

CCalAlgMethodWall::CCalAlgMethodWall() = default;
