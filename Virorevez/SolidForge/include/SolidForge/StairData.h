#pragma once
// The shape parameter record of a stair: the values its builders and views
// draw from, filled from the component's shape parameter rows.

struct CStairData {
    double D1 = 0.0;
    double D2 = 0.0;
    double D3 = 0.0;
    double K1 = 0.0;
    double K2 = 0.0;
    double K3 = 0.0;
    double lhg = 0.0;
    int N1 = 0;
    int N2 = 0;
    int N3 = 0;
    double fsjb = 0.0;
    double tjg = 0.0;
    double tl1b = 0.0;
    double tl1h = 0.0;
    double tl2b = 0.0;
    double tl2h = 0.0;
    double tl3b = 0.0;
    double tl3h = 0.0;
    double tl4b = 0.0;
    double tl4h = 0.0;
    double tl5b = 0.0;
    double tl5h = 0.0;
    double tl6b = 0.0;
    double tl6h = 0.0;
    double H1 = 0.0;
    double H2 = 0.0;
    double H3 = 0.0;
    double tbk1 = 0.0;
    double tbg1 = 0.0;
    double tbk2 = 0.0;
    double tbg2 = 0.0;
    double tbk3 = 0.0;
    double tbg3 = 0.0;
    double gzcd = 0.0;
    double gzcd1 = 0.0;
    double gzcd2 = 0.0;
    double tbh1 = 0.0;
    double tbh2 = 0.0;
    double tbh3 = 0.0;
    double ptbc1 = 0.0;
    double ptbh1 = 0.0;
    double ptbc2 = 0.0;
    double ptbh2 = 0.0;
    double ptbc3 = 0.0;
    double ptbh3 = 0.0;
    double bgzcd = 0.0;
    double tjk = 0.0;
    double R = 0.0;
    double JD = 0.0;
    double LH = 0.0;
    double LW = 0.0;
    int VectorID = 0;
    double W1 = 0.0;
    double W2 = 0.0;
    double CDK = 0.0;

    // Fills the record from the component's rows and its shape id; a parameter the component
    // lacks keeps its field's value. 1, or 0 when the
    // component has no parameter set (nothing read).
    int GetStairData(int comId);
};
