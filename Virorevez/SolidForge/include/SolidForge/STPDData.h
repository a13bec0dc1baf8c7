#pragma once
// The shape parameter record of a solid ramp (no shape id): the values its
// builders and views draw from, filled from the component's shape parameter
// rows.

struct CSTPDData {
    double W1 = 0.0;
    double W2 = 0.0;
    double W3 = 0.0;
    double W = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    double N = 0.0;
    double LGH = 0.0;

    // Fills the record from the component's rows; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetSTPDData(int comId);
};
