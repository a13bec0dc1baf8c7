#pragma once
// The shape parameter record of an entrance step: the values its builders and
// views draw from, filled from the component's shape parameter rows.

struct CStepData {
    double A = 0.0;
    double W1 = 0.0;
    double W2 = 0.0;
    double W3 = 0.0;
    double W4 = 0.0;
    double QB1 = 0.0;
    double QB2 = 0.0;
    double LGH = 0.0;
    int N = 0;
    double LGJ = 0.0;
    double H = 0.0;
    double H1 = 0.0;
    double B1 = 0.0;
    double H2 = 0.0;
    double H3 = 0.0;
    double DB = 0.0;
    int VectorID = 0;

    // Fills the record from the component's rows and its shape id; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetStepData(int comId);
};
