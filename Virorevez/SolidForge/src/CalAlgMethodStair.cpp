/*
 * Defines the default constructor of CCalAlgMethodStair, outside its header.
 */
#include "SolidForge/CalAlgMethodStair.h"

CCalAlgMethodStair::CCalAlgMethodStair() = default;
