#pragma once
// The model view of free bodies (type 904): one standard solid chosen by its
// shape id, built axis-aligned on its base point and turned to the
// component's direction.
#include "Host/AcGePoint3d.h"
#include "QuantCore/ModelView.h"

class AcDbEntity;
struct CBodyData;

class CModelViewBody : public CModelView {
    DECLARE_DYNCREATE(CModelViewBody)
public:
    CModelViewBody();
    ~CModelViewBody() override = default;

    // 1 with the body handed over; 0 when "PTBASE" or "VectorID" is absent,
    // the shape record cannot be read or the shape id is unknown.
    int DoGenModelView(AcDbObjectId objectId, int comId, int comType) override;

    // The body of the shape id (90401 to 90414), axis-aligned with its plan
    // centred on `base`; a new solid for the caller, or null.
    static AcDbEntity* CreateBodySolid(int shapeId, const CBodyData& data, const AcGePoint3d& base);
};
