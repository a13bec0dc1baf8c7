#pragma once
// The axis position of drawing objects: the axes that enclose their extents.
//
// RegetAllAxis reads the axes of the current drawing (CAxisExport.h says
// what an axis is), sorted by position: the X axes left to right, the Y axes
// bottom to top. For an object the left axis is the last X axis at or left
// of its extents, the right axis the first at or right of them (the bottom
// and top axes likewise on Y); where there is none, the nearest axis is
// taken. The text is "<left>-<right>/<bottom>-<top>" of the axis numbers,
// one number where both are the same axis ("1-2/A", "2/B-C"); "" when the
// drawing has no axes or the objects have no extents. PosInfo holds the
// axes' 1-based places in the sorted lists (0 where there is none).
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

class CAxisPosition {
public:
    struct PosInfo {
        int top = 0, bottom = 0, left = 0, right = 0;
    };

    static CAxisPosition* Instance();
    static void Release();

    // Reads the axes of the current drawing again; their number.
    int RegetAllAxis();

    std::string GetGJAxisPos(const AcDbObjectId& id, PosInfo& info) const;
    std::string GetGJAxisPos(const std::vector<AcDbObjectId>& ids, PosInfo& info) const;

private:
    CAxisPosition() = default;
    struct Axis {
        double at;  // x of an X axis, y of a Y axis
        std::string number;
    };
    std::vector<Axis> m_x, m_y;
};
