/*
 * Adds no fields of its own and reports the current field count.
 */
#include "TableCache/NDbDataSet.h"

NDbDataSet::~NDbDataSet() = default;

int NDbDataSet::InitFieldStr()
{
    return GetFieldCount();
}
