#include "SolidForge/CalAlgMethodBoard.h"

CCalAlgMethodBoard::CCalAlgMethodBoard() = default;
