// Conversions and ordering of cell values, shared by the set, the cursor and
// the stored forms.
#pragma once

#include "TableCache/NDataRecord.h"

#include <string>
#include <string_view>

namespace qntc {

std::string DoubleText(double value);
std::string ValueText(const NDataValue& value);
int ValueInt(const NDataValue& value);
double ValueDouble(const NDataValue& value);

// The value in the kind of a field of `fieldType`.
NDataValue ToFieldKind(int fieldType, const NDataValue& value);
// Whether a value already has the kind of a field of `fieldType`.
bool HasFieldKind(int fieldType, const NDataValue& value);

// Three-way order of two cells of one field (both of its kind).
int CompareCells(const NDataValue& a, const NDataValue& b, bool textField);

// Whole-text parses, for the stored forms.
bool ParseInt(std::string_view text, int& value);
bool ParseDouble(std::string_view text, double& value);

}  // namespace qntc
