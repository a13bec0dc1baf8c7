#include "SolidForge/CalAlgMethodSporadicCom.h"

CCalAlgMethodSporadicCom::CCalAlgMethodSporadicCom() = default;
