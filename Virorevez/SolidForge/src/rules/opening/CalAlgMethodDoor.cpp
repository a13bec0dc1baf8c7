#include "SolidForge/CalAlgMethodDoor.h"

CCalAlgMethodDoor::CCalAlgMethodDoor() = default;
