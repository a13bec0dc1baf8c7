#pragma once
// The model view of path-drawn sporadic components: types 805, 811, 813 and
// 814 (the component's section along the path: swept, or extruded segment by
// segment where the bottom elevations vary), 816 solid steps and 817 solid
// ramps (their own stepped or sloped section swept along the path).
#include "Host/AcGePoint3d.h"
#include "QuantCore/ModelView.h"

class CModelViewLinetypeCom : public CModelView {
    DECLARE_DYNCREATE(CModelViewLinetypeCom)
public:
    CModelViewLinetypeCom();
    ~CModelViewLinetypeCom() override = default;

    // 1 with the solid handed over, else 0.
    int DoGenModelView(AcDbObjectId objectId, int comId, int comType) override;

private:
    int BuildAlongPath(int comId);
    // The section (y, z pairs in the plane x = 0 of the start) swept along
    // the path: solid steps and ramps.
    int BuildSolidSection(const AcGePoint3dArray& yz);
};
