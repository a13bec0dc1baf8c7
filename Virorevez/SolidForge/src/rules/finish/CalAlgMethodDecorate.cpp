#include "SolidForge/CalAlgMethodDecorate.h"

CCalAlgMethodDecorate::CCalAlgMethodDecorate() = default;
