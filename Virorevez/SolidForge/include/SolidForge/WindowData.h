#pragma once
// The shape parameter record of a window, bay window or dormer window: the
// values its builders and views draw from, filled from the component's shape
// parameter rows.

struct CWindowData {
    double a = 0.0;
    double b1 = 0.0;
    double h2 = 0.0;
    double H = 0.0;
    double h1 = 0.0;
    double b = 0.0;
    double t1 = -0.1;  // -0.1: not given
    double t2 = -0.1;  // -0.1: not given
    double a1 = 0.0;
    double ang1 = 0.0;
    double ang2 = 0.0;
    double W = 0.0;
    double x1 = 0.0;
    double H1 = 0.0;
    int VectorID = 0;
    double dbh = 0.0;
    double cxqg = 0.0;
    double cqh = 0.0;
    double tcc = 0.0;
    double tck = 0.0;
    double ch = 0.0;
    double pg = 0.0;
    double R = 0.0;

    // Fills the record from the component's rows and its shape id; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetWindowData(int comId);
};
