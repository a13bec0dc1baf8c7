/*
 * Matches a whole name against an expression compiled anew on each call, turning regex errors into
 * 0.
 */
#include "SharedPanels/Globel_Function.h"

#include <regex>

namespace Globel_Function {

int CheckRegex_RegName(const std::string& name, const std::string& expression)
{
    try {
        return std::regex_match(name, std::regex(expression)) ? 1 : 0;
    } catch (const std::regex_error&) {
        return 0;
    }
}

}  // namespace Globel_Function
