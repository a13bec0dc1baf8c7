// Component attributes: the parameter rows of a component, read by name
// (exact comparison) and kind (parmtype).
//
// Translation. A stored value may name values of the project with variables,
// '$' followed by letters, digits and '_':
//   $cg           the height of the component's floor (mm)
//   $ldmbg        the ground elevation of the component's floor (mm)
//   $qzbwdingbg   the top of the wall or column the component follows, by
//                 default the top of its floor: the floor height (mm)
//   $qzbwdibg     the bottom of what the component follows: 0
// A translated value has its variables replaced by their numbers; when the
// result is arithmetic ("3300-120") it is evaluated and written with at most
// 6 decimals ("3180"). A value with a variable that cannot be given (an
// unknown name, a component without a floor) stays as stored. A value without
// '$' is never changed.
//
// Vector mode of a component: 0 when its section is the plain rectangle of
// its attributes (no shape number), 2 when it has a shape number (its section
// is the shape description of that number). 1 is not given.
#pragma once

#include <string>

class CComponentsContainer {
public:
    // 1 for the types the calculation measures: 101 to 1099 but the helper
    // wall types 301 (zero wall), 315 and 316.
    static int CheckComType_CanCalInSL(int comType);

    // The translated value of the first parameter of that name and kind. 1
    // when it exists; `value` unchanged otherwise. Without a kind: the
    // quantity parameters (CComParmsSet_ParmName::SL_ParmType).
    static int GetComAttribute(int comId, int parmType, const std::string& name, std::string& value);
    static int GetComAttribute(int comId, const std::string& name, std::string& value);
    // The value as stored, variables unexpanded.
    static int GetComAttribute_NotTrans(int comId, int parmType, const std::string& name, std::string& value);
    // The display name of the quantity parameter.
    static int GetComAttrDisParmName(int comId, const std::string& name, std::string& displayName);
    // `flag` 1 when the stored value of the quantity parameter holds a
    // variable (it is translated rather than used as stored), else 0.
    // 1 when the parameter exists.
    static int ComParmNeedTranslate(int comId, const std::string& name, int& flag);
    // A value text translated for the component (see above).
    static std::string TransComParms_ParmValue(int comId, const std::string& value);

    // The shape number of the component (CSLComponentManager::GetVectorID).
    static int GetComParms_VectorID(int comId);
    // The vector mode (see above). 1 when the component exists; `mode`
    // unchanged otherwise.
    static int CheckVectorMode(int comId, int& mode);
    // The same for a column.
    static int CheckVectorMode_Zhu(int comId, int& mode);
    // The zero wall: the component of type 301 with the lowest id. 1 when
    // the project has one.
    static int GetOQComID(int& comId);
};
