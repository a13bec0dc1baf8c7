// Free checks of the shared panels.
#pragma once

#include <string>

namespace Globel_Function {

// 1 when the whole name matches the regular expression (ECMAScript syntax,
// UTF-8 bytes); 0 when it does not, or the expression is not valid.
int CheckRegex_RegName(const std::string& name, const std::string& expression);

}  // namespace Globel_Function
