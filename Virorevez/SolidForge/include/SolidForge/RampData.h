#pragma once
// The shape parameter record of a ramp: the values its builders and views
// draw from, filled from the component's shape parameter rows.

struct CRampData {
    double A = 0.0;
    double A1 = 0.0;
    double W = 0.0;
    double W1 = 0.0;
    double W2 = 0.0;
    double W3 = 0.0;
    double W4 = 0.0;
    double W5 = 0.0;
    double W6 = 0.0;
    double QB = 0.0;
    double LGH = 0.0;
    double N = 0.0;
    double H = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    int VectorID = 0;
    double N2 = 0.0;
    double B2 = 0.0;
    double B3 = 0.0;
    double B4 = 0.0;

    // Fills the record from the component's rows and its shape id; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetRampData(int comId);
};
