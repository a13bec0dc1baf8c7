#pragma once
// The handrail record, exported with the other shape records. Nothing fills
// or reads it; its two values keep their defaults.

struct CHandrail {
    double Value1 = 50.0;
    double Value2 = 20.0;
};
