// qncommon::Calc and CalcString: arithmetic formulas over muparser.
#include "ToolChest/QnCommon.h"

#include <cctype>
#include <cmath>
#include <limits>

#include <muParser.h>

namespace qncommon {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the text holds only numbers, + - * /, brackets and blanks, and
// at least one number. muparser then sees nothing it could read as a name,
// a function or another operator.
bool IsArithmeticText(std::string_view s)
{
    bool anyNumber = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '+' || c == '-' || c == '*' ||
            c == '/' || c == '(' || c == ')') {
            ++i;
            continue;
        }
        if (!IsDigit(c) && c != '.') return false;
        // A number: digits, an optional point and digits, an optional exponent.
        std::size_t digits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
        }
        if (digits == 0) return false;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            std::size_t expDigits = 0;
            while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
            if (expDigits == 0) return false;
        }
        // A number runs straight into another one or a name ("1.2.3", "2x").
        if (i < s.size() &&
            (IsDigit(s[i]) || s[i] == '.' || std::isalpha(static_cast<unsigned char>(s[i]))))
            return false;
        anyNumber = true;
    }
    return anyNumber;
}

// One parser per thread. Names cannot pass the text check anyway; without
// them the parser knows nothing but numbers and operators.
struct ArithmeticParser {
    mu::Parser parser;
    ArithmeticParser()
    {
        parser.ClearFun();
        parser.ClearConst();
        parser.ClearPostfixOprt();
    }
};

mu::Parser& ThreadParser()
{
    thread_local ArithmeticParser instance;
    return instance.parser;
}

}  // namespace

bool CalcString(std::string_view formula, double& value)
{
    if (!IsArithmeticText(formula)) return false;
    try {
        mu::Parser& p = ThreadParser();
        p.SetExpr(std::string(formula));
        const double result = p.Eval();
        if (!std::isfinite(result)) return false;
        value = result;
        return true;
    } catch (const mu::Parser::exception_type&) {
        return false;
    }
}

double Calc(std::string_view formula)
{
    double value = 0.0;
    if (!CalcString(formula, value)) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

}  // namespace qncommon
