#pragma once
// Shared machinery of the shape parameter records: the component's shape
// parameter rows are read once, each row's name is matched exactly against a
// record's table of fields and its value text converted into the field.

#include <cstddef>
#include <functional>
#include <string>

namespace shaperows {

// The leading decimal number of a text ("12.5mm" -> 12.5), 0 when it has none
// or when it is out of the range of a double.
double LeadingReal(const std::string& text);
// The leading integer of a text ("8.5" -> 8), 0 when it has none or when it
// does not fit an int.
int LeadingInt(const std::string& text);

// The component's shape id attribute as an integer; 0 without one.
int ReadVectorID(int comId);

// Calls `row` with each shape parameter row's name and value, in row order;
// false, with no call, when the component has no parameter set.
bool ForEachRow(int comId, const std::function<void(const std::string&, const std::string&)>& row);

// Value conversions of the fields.
double Degrees(double value);    // degrees to radians
double Percent(double value);    // percent to fraction, multiplied by 0.01
double Hundredth(double value);  // percent to fraction, divided by 100

// One field of a record: the parameter name and either a real member (with
// an optional conversion) or an int member.
template <class T>
struct Field {
    const char* name;
    double T::*real = nullptr;
    int T::*integer = nullptr;
    double (*convert)(double) = nullptr;
};

// Fills the record from the component's rows; a name given in several rows
// leaves the value of the last one. 1, or 0 when the component has no
// parameter set (nothing read).
template <class T, std::size_t N>
int Fill(int comId, T& record, const Field<T> (&fields)[N])
{
    return ForEachRow(comId, [&](const std::string& name, const std::string& value) {
        for (const Field<T>& f : fields) {
            if (name != f.name) continue;
            if (f.real) {
                const double v = LeadingReal(value);
                record.*f.real = f.convert ? f.convert(v) : v;
            } else {
                record.*f.integer = LeadingInt(value);
            }
        }
    }) ? 1 : 0;
}

}  // namespace shaperows

// Table entries for a record type named Rec in the including source.
#define SHAPE_REAL(f) \
    shaperows::Field<Rec> { #f, &Rec::f, nullptr, nullptr }
#define SHAPE_REAL_AS(name, f, conv) \
    shaperows::Field<Rec> { name, &Rec::f, nullptr, conv }
#define SHAPE_INT(f) \
    shaperows::Field<Rec> { #f, nullptr, &Rec::f, nullptr }
