// The splitting rule shared by QnMfc::Fun::SplitCString and qncommon::Split.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolchest {

// Every separator ends a field; the rest after the last separator is a
// field only when it is not empty.
std::vector<std::string> SplitFields(std::string_view text, std::string_view separator);

}  // namespace toolchest
