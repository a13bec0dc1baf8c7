/*
 * Defines the default constructor of CCalAlgMethodPole, outside its header.
 */
#include "SolidForge/CalAlgMethodPole.h"

CCalAlgMethodPole::CCalAlgMethodPole() = default;
