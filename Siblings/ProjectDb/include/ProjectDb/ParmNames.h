// Names of component parameters, written once. Callers pass them to
// CComponentsContainer::GetComAttribute and compare them with the parmname
// field of a parameter set.
#pragma once

struct CComParmsSet_ParmName {
    // parmtype of the quantity parameters (the attributes the calculation
    // reads); 1 marks general attributes, 3 rebar parameters.
    static constexpr int SL_ParmType = 2;

    static constexpr const char* Length = "Length";        // beams: section height; doors: width
    static constexpr const char* Width = "Width";          // section width; doors: height
    static constexpr const char* Height = "Height";        // height of the component
    static constexpr const char* VectorID = "VectorID";    // shape number; "0" or absent: none
    static constexpr const char* JMBian = "JMBian";        // section edge flags, "1|0|..."
    static constexpr const char* loss_coefficient = "loss_coefficient";  // loss coefficient, %
};

// Parameter names by component family.
namespace GjParam {

struct WallParam {
    static constexpr const char* strQh = "qh";        // wall thickness
    static constexpr const char* strDbg = "dingbg";   // top elevation
    static constexpr const char* strDibg = "dibg";    // bottom elevation
};

struct Ban {
    static constexpr const char* strBh = "bh";        // slab thickness
};

struct Jc {
    static constexpr const char* strJdbg = "jdbg";      // bottom elevation of the foundation
    static constexpr const char* strDingBg = "dingbg";  // top elevation
    static constexpr const char* strMTJHd = "mtjhd";    // thickness of a raft
    static constexpr const char* strCTHd = "cthd";      // thickness of a pile cap
};

// Finishes.
struct Zs {
    static constexpr const char* strJdbg = "jdbg";    // top elevation
    static constexpr const char* strDibg = "dibg";    // bottom elevation
};

// Line-type components (aprons, drains, ...).
struct Lxgj {
    static constexpr const char* strJdbg = "jdbg";    // top elevation
};

}  // namespace GjParam
