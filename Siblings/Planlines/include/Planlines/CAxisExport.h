#pragma once
// The axis grid of the current drawing. An axis is a line on the layer
// "AXIS"; its marker is the text on the layer "AXIS_TEXT" nearest to one of
// the line's ends, and that text is the axis's number ("1", "A", ...).
// Axes parallel to the Y axis (within 45 degrees) run across the X
// direction and are the left/right axes; the others are bottom/top axes.
#include <string>

#include "Host/AcDbObjectId.h"

namespace CAxisExport {

inline constexpr const char* AxisLayer = "AXIS";
inline constexpr const char* MarkerLayer = "AXIS_TEXT";

// 1 hides the axis markers (their layer), 0 shows them again. 1 when the
// drawing has the marker layer.
int HideAM(int hide);

// Hides the markers while it lives and puts back the state it found.
class CQnAmHide {
public:
    CQnAmHide();
    ~CQnAmHide();
    CQnAmHide(const CQnAmHide&) = delete;
    CQnAmHide& operator=(const CQnAmHide&) = delete;

private:
    int m_wasHidden;
};

// The axis lines the wall commands draw on. Each is handed back as a new
// line along an axis line of the working drawing, from its first to its
// last crossing with the other axis lines (the whole axis line when it
// crosses none), so that the parts leading to the markers stay out; the
// axis lines themselves are not changed. Results are host codes: RTNORM
// with the new lines appended, RTNONE when the user ended without one,
// RTCAN when cancelled (what was made is erased then).
//
// GetLine_Axis: axis lines clicked one by one with the prompt until Enter
// (a click beside every axis line is refused and asked again).
// GetLine_Select: axis lines selected with the prompt (other entities are
// passed over). With `copy` 0 the lines run the whole axis line.
int GetLine_Axis(const char* prompt, int copy, AcDbObjectIdArray& ids);
int GetLine_Select(const char* prompt, int copy, AcDbObjectIdArray& ids);
// The four lines of the cell of the grid around a picked point: the
// nearest axis lines crossed left and right of it on its horizontal, below
// and above it on its vertical, from corner to corner. RTNONE also for a
// point outside the grid.
int GetLine_Around(const char* prompt, AcDbObjectIdArray& ids);

}  // namespace CAxisExport
