#pragma once
// Readers of a calculation entity's property bag and of its component's
// attributes, shared by the section values and the formula rewriting. An
// absent property (or an unset value) counts as 0, an empty text, the origin
// or an empty list.
#include <cstdlib>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcGePoint3d.h"

class AcDbPolyline;
class CCalEntity;

namespace qnprops {

// The value of the name in the entity's bag; null without bag or value.
CPropVariant* Find(const CCalEntity* entity, const std::string& name);
inline bool Has(const CCalEntity* e, const std::string& name) { return Find(e, name) != nullptr; }
double Double(const CCalEntity* e, const std::string& name);
int Integer(const CCalEntity* e, const std::string& name);
std::string Text(const CCalEntity* e, const std::string& name);
// A text property read as a number (its leading number).
inline double TextNumber(const CCalEntity* e, const std::string& name) { return std::atof(Text(e, name).c_str()); }
AcGePoint3d Point(const CCalEntity* e, const std::string& name);
AcGeDoubleArray Doubles(const CCalEntity* e, const std::string& name);
// The polyline of the bag (it stays the bag's); null when absent.
const AcDbPolyline* Polyline(const CCalEntity* e, const std::string& name);

// The component's quantity attribute as text: 1, or 0 with `value` empty.
int Attribute(int comId, const char* name, std::string& value);

// The calculation entities the store holds under the entity's own type for
// its drawing objects, in order.
std::vector<CCalEntity*> SameTypeEntities(const CCalEntity* e);

// "%f" of the value.
std::string F6(double value);

// True when the component type lies in [from, to].
inline bool TypeIn(int type, int from, int to) { return type >= from && type <= to; }

}  // namespace qnprops
