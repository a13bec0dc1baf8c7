// Temporary bodies of the wall body and end formwork rules, so that the rule
// dispatch links and runs before those rules come.
#include "SolidForge/CalAlgMethodWall.h"

int CCalAlgMethodWall::AlgRuleBody(CCalEntity*, CComProp*, CCalItem*, int) { return 0; }

