#pragma once
// The model view of columns: the column body, and the two companion solids
// the rules ask for, each kept per solid service mode.
#include <memory>
#include <string>

#include "Host/AcGePoint3d.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewPole : public CModelView {
    DECLARE_DYNCREATE(CModelViewPole)
public:
    CModelViewPole();
    ~CModelViewPole() override;

    // The column solid of the current mode, built on first use; the view
    // owns it. Null when it cannot be built (the next call tries again).
    AcDbEntity* GetPoleSolid();
    // The solid that other components deduct for the column, kept the same way.
    AcDbEntity* GetPoleSubtractSolid();

    // The column body from the column builder (with its growth into the
    // walls and strip foundations for kind 20201); 1 when it was handed over.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // Like the base's, but every solid is shown, invisible ones included.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;

    // The column's body as CCreate3DEntity::CreatePole builds it for these
    // values, new for the caller. The view's own body and the column's
    // measures ask for the same values: the last body built is kept, and
    // a second call with the same values in the same solid service mode
    // gets a copy of it. A body with shoulders (they follow the neighbours)
    // is built each time.
    AcDbEntity* PoleBody(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top, double bottom,
                         int kind, const std::string& unit);

    // Frees the companion solids and the kept body, then the base's solids.
    void ReleaseSolids() override;

protected:
    // New solids for the current mode, or null. The column solid stands on
    // the outdoor design ground on floor 1; the deduction solid is the body
    // with, for kind 20201, its flanges where walls and strip foundations
    // adjoin.
    virtual AcDbEntity* CreatePoleSolid();
    virtual AcDbEntity* CreatePoleSubtractSolid();

private:
    struct KeptBody {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        double top = 0, bottom = 0;
        int kind = 0;
        int mode = 0;
        std::unique_ptr<AcDbEntity> body;
    };

    CModeSolidSlot m_poleSolid;
    CModeSolidSlot m_subtractSolid;
    KeptBody m_kept;
};
