#pragma once
// The floor drawings of the sample project House (see README.md for the plan).
#include <string>

// Draws 基础层.dwg, 1层.dwg and 2层.dwg into `folder` with the component
// entities of the project's components; an existing drawing is replaced.
// 1 when all three are saved, else 0 with `error` telling which failed.
int DrawHouse(const std::string& folder, std::string& error);
