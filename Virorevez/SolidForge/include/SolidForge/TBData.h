#pragma once
// The shape record of a stair flight, filled from the stair component's
// property bag (not from shape parameter rows).

class CComProp;

struct CTBData {
    double ltk = 0.0;
    double Ln = 0.0;
    double Lhsn = 0.0;
    double lhg = 0.0;
    int m = 0;
    int mh = 0;
    double TBGD = 0.0;
    double bs = 0.0;
    double hs = 0.0;
    double tbh = 0.0;
    double Lmn = 0.0;
    double Lln = 0.0;
    double Lhn = 0.0;
    int VectorID = 0;
    double fsjb = 0.0;
    int kqsz = 0;

    // Fills the record from the bag's properties of the fields' names (the
    // shape id from "VectorID", kqsz from its text); a property the bag lacks
    // keeps the field's value. 1, or 0 for a null bag (nothing read).
    int GetTBData(CComProp* prop);
};
