/*
 * Defines the section record's default constructor and destructor out of line.
 */
#include "ShapeCalc/GeoTypeParam.h"

CGeoTypeParam::CGeoTypeParam() = default;
CGeoTypeParam::~CGeoTypeParam() = default;
