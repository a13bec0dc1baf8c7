// qncommon: formulas, tolerant comparison, number texts, splitting, files,
// stopwatches and point/vector tests.
//
// The one working tolerance of the comparisons is kDblTolerance = 1e-4,
// absolute: CompareDbl and Compare use it, and so should every caller that
// means "the library's tolerance". It suits the suite's magnitudes: lengths in
// millimetres (0.1 micrometre), bulges (an arc of 0.02 degrees), areas in
// square millimetres and values in metres (0.1 millimetre).
#pragma once

#include <cmath>
#include <concepts>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace qncommon {

inline constexpr double kDblTolerance = 1e-4;

// --- formulas -------------------------------------------------------------------
// Arithmetic only: decimal numbers (an exponent such as 1e3 belongs to the
// number), brackets, the binary operators + - * / with the usual precedence,
// unary minus and plus, blanks. Evaluated by muparser after a check that the
// text holds nothing else. Refused, as a failure: an empty or blank text,
// letters (variables, functions, constants), any other character (",", "^",
// "（"), a malformed expression ("1+", "(2", "2(3)"), and a result that is not
// finite ("1/0").
//
// CalcString: true with the value, or false with `value` untouched.
bool CalcString(std::string_view formula, double& value);
// Calc: the value, or NaN when CalcString fails. A caller that truncates the
// result to an integer must test it first (std::isfinite): converting NaN to
// an int is undefined.
double Calc(std::string_view formula);

// --- numbers ----------------------------------------------------------------------
// Three-way comparison within kDblTolerance: 1 when a - b > tol, -1 when
// b - a > tol, 0 otherwise (a difference of exactly the tolerance is equal).
// A NaN operand compares equal to everything (0).
int CompareDbl(double a, double b);

inline double GetAbs(double value) { return std::fabs(value); }

// The value rounded to `decimals` decimals (half away from zero on the value
// as written, like QnMfc::Fun::DoubleToString): GetNear(29.96, 1) is 30.0 and
// GetNear(0.1249, 1) is 0.1.
double GetNear(double value, int decimals);

// True for a decimal number, blanks around it allowed: optional sign, digits
// with an optional point (at least one digit), optional exponent. "12",
// "-0.5", ".5", "3." and "1e3" are numbers; "", "1,5", "0x1A", "1e", "inf"
// are not.
bool IsNumeric(std::string_view text);

// The value with at most `digits` decimals, trailing zeros dropped, zero
// written "0": the same text as QnMfc::Fun::DoubleToString(value, digits).
std::string SimpleStr(double value, int digits);

// The default number text: a double with at most 6 decimals (trailing zeros
// dropped, "0" for zero), an integer in decimal.
std::string CStr(double value);
template <std::integral T>
std::string CStr(T value)
{
    return std::to_string(value);
}

// --- splitting -----------------------------------------------------------------------
// The fields between separators, as QnMfc::Fun::SplitCString gives them
// (empty fields kept, a trailing separator adds none, "" gives none);
// `parts` is replaced. Answers the count.
int Split(std::string_view text, std::string_view separator, std::vector<std::string>& parts);

// Splits a well-formed list such as "1|2|3": 1 with the fields, or 0 (and
// `parts` emptied) when the text is empty or blank, the separator is empty,
// or a field is empty or blank ("1||2", "|1"). One trailing separator is
// allowed ("1|2|"). A text without the separator is a list of one field.
int SplitRegularFormat(std::string_view text, std::string_view separator,
                       std::vector<std::string>& parts);

// The index of the first entry equal to `text` (exact, case-sensitive), or -1.
int LookUpStringArray(const std::vector<std::string>& array, std::string_view text);

// --- files ----------------------------------------------------------------------------
// The whole file as text (a byte-order mark decides the encoding; other text
// is read as ANSI: UTF-8 when valid, else GBK). False, with `text` emptied,
// when the file cannot be read.
bool GetFileContent(std::string_view path, std::string& text);
// The text becomes the whole content of the file (as QnMfc::Fun::SaveFileContent).
bool SaveFileContent(std::string_view path, std::string_view text);

// --- stopwatches -------------------------------------------------------------------------
// Numbered stopwatches, process-wide and thread-safe. BeginClock (re)starts
// one; EndClock stops it and answers the seconds since its BeginClock (0 when
// it was not running), also adding them to the watch's total.
void BeginClock(int id);
double EndClock(int id);
double GetClockTotal(int id);
void ResetClocks();

// --- points and vectors --------------------------------------------------------------------
// For any point or vector type with public x and y (and z) members, such as
// AcGePoint2d/3d and AcGeVector2d/3d. A 2D value has z = 0.
namespace detail {
template <class T>
concept HasXY = requires(const T& p) {
    { p.x } -> std::convertible_to<double>;
    { p.y } -> std::convertible_to<double>;
};
template <class T>
concept HasXYZ = HasXY<T> && requires(const T& p) {
    { p.z } -> std::convertible_to<double>;
};
template <HasXY T>
double Z(const T& p)
{
    if constexpr (HasXYZ<T>)
        return static_cast<double>(p.z);
    else
        return 0.0;
}
// The angle between two vectors in [0, pi], or -1 when one has no length.
template <HasXY V>
double AngleBetween(const V& a, const V& b)
{
    const double ax = a.x, ay = a.y, az = Z(a), bx = b.x, by = b.y, bz = Z(b);
    if ((ax == 0 && ay == 0 && az == 0) || (bx == 0 && by == 0 && bz == 0)) return -1.0;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz);
}
}  // namespace detail

// 1 when the two points lie within `tolerance` of each other (distance).
template <detail::HasXY P>
int IsSamePt(const P& a, const P& b, double tolerance)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = detail::Z(a) - detail::Z(b);
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance ? 1 : 0;
}

// 1 when the two points coincide within kDblTolerance (or the tolerance given).
template <detail::HasXY P>
int Compare(const P& a, const P& b, double tolerance = kDblTolerance)
{
    return IsSamePt(a, b, tolerance);
}

// 1 when the vectors are parallel, in the same or the opposite sense, within
// the angle tolerance (radians); 0 when not, or when one has no length.
template <detail::HasXY V>
int IsParallel(const V& a, const V& b, double angleTolerance)
{
    const double angle = detail::AngleBetween(a, b);
    if (angle < 0) return 0;
    return (angle <= angleTolerance || angle >= std::numbers::pi - angleTolerance) ? 1 : 0;
}

// 1 when the vectors are perpendicular within the angle tolerance (radians);
// 0 when not, or when one has no length.
template <detail::HasXY V>
int IsPerpendicular(const V& a, const V& b, double angleTolerance)
{
    const double angle = detail::AngleBetween(a, b);
    if (angle < 0) return 0;
    return std::fabs(angle - std::numbers::pi / 2) <= angleTolerance ? 1 : 0;
}

}  // namespace qncommon
