#pragma once
// Property loader of walls (301-309): the component's parameters, the wall
// module's properties and, for every wall but 301, the counter "TSWNUMBER"
// = 0 and, where the wall's top or bottom slopes along its centre line, the
// unit normal of that sloped edge: "TopVector" (pointing down into the
// wall) and "DownVector" (pointing up into it), which the wall solids and
// rules cut the wall with.
#include "QuantCore/ComProp.h"

class CComPropWall : public CComProp {
    DECLARE_DYNCREATE(CComPropWall)
public:
    CComPropWall() = default;
    ~CComPropWall() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
