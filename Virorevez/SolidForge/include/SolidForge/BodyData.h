#pragma once
// The shape parameter record of a free body (no shape id): the values its
// builders and views draw from, filled from the component's shape parameter
// rows.

struct CBodyData {
    double A = 0.0;
    double A1 = 0.0;
    double A2 = 0.0;
    double B = 0.0;
    double B1 = 0.0;
    double B2 = 0.0;
    double C = 0.0;
    double H = 0.0;
    double H1 = 0.0;
    double H2 = 0.0;

    // Fills the record from the component's rows; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetBodyData(int comId);
};
