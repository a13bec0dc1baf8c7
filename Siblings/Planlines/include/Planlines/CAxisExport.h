#pragma once
// The axis grid of the current drawing. An axis is a line on the layer
// "AXIS"; its marker is the text on the layer "AXIS_TEXT" nearest to one of
// the line's ends, and that text is the axis's number ("1", "A", ...).
// Axes parallel to the Y axis (within 45 degrees) run across the X
// direction and are the left/right axes; the others are bottom/top axes.
#include <string>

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

}  // namespace CAxisExport
