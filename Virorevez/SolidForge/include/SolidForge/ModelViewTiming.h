#pragma once
// The timing scope a model view opens around its whole build:
// "<class>::DoGenModelView" in the category "DoModelView", recorded and not
// printed. It closes on every way out, a thrown exception included.
#include <string>

#include "ConvKit/Timing.h"

class CModelViewTiming : public CTiming {
public:
    explicit CModelViewTiming(const std::string& className)
        : CTiming(className + "::DoGenModelView", true, "DoModelView", false)
    {
    }
};
