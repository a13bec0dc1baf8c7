/*
 * Defines the default constructor of CCalAlgMethodLine, outside its header.
 */
#include "SolidForge/CalAlgMethodLine.h"

CCalAlgMethodLine::CCalAlgMethodLine() = default;
