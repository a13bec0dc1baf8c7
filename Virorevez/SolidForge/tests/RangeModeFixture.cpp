/*
 * Defines the runtime class record through which RangeMode objects are created.
 */
#include "RangeModeFixture.h"

namespace sftest {
IMPLEMENT_DYNCREATE(RangeMode, CEntityMode)
}  // namespace sftest
