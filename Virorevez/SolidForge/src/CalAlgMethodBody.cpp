/*
 * Defines the default constructor of CCalAlgMethodBody, outside its header.
 */
#include "SolidForge/CalAlgMethodBody.h"

CCalAlgMethodBody::CCalAlgMethodBody() = default;
