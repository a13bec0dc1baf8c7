#pragma once
// The shape parameter record of a drain ditch: the values its builders and
// views draw from, filled from the component's shape parameter rows.

struct CDrainData {
    double H = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    double h3 = 0.0;
    double h4 = 0.0;
    double h5 = 0.0;
    double B = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double b3 = 0.0;
    double b4 = 0.0;
    double b5 = 0.0;
    double b6 = 0.0;
    double c = 0.0;
    int VectorID = 0;

    // Fills the record from the component's rows and its shape id; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetDrainData(int comId);
};
