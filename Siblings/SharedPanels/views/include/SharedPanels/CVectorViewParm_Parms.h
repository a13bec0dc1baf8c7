// The shape view of the diagram dialogs: a shape view that also shows a
// parameter text (the diagram's id) in its top left corner.
#pragma once

#include "ShapePreview/CVectorView.h"

#include <string>

class CVectorViewParm_Parms : public CVectorView {
public:
    CVectorViewParm_Parms() = default;

    // The text shown; an empty text shows none. The window is repainted.
    void SetValue(const std::string& text);
    const std::string& GetValue() const { return m_value; }

    void Draw(cairo_t* cr, int width, int height) const override;

private:
    std::string m_value;
};
