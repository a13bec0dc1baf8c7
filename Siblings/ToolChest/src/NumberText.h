// Number texts shared by QnMfc::Fun and qncommon.
#pragma once

#include <string>

namespace toolchest {

// The value rounded half away from zero at `decimals` decimals, on the
// shortest decimal text that reads back as the value; trailing zeros and a
// trailing point dropped; "0" for a value that is zero at that precision.
std::string RoundedDecimal(double value, int decimals);

}  // namespace toolchest
