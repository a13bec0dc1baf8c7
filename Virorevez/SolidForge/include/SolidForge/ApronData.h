#pragma once
// The shape parameter record of an apron: the values its builders and views
// draw from, filled from the component's shape parameter rows.

struct CApronData {
    double H = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    double B = 0.0;
    double b1 = 0.0;
    double b = 0.0;
    double pd = 0.0;
    int VectorID = 0;

    // Fills the record from the component's rows and its shape id; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetApronData(int comId);
};
