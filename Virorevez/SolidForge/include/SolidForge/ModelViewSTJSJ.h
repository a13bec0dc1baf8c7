#pragma once
// The model view of pits (510) and sump wells (511), sunk into a raft. A pit
// gets one vertical body under the raft's top; a sump well one sloped body per
// well record, from the well's bottom up to the raft's underside. The
// companion solids the foundation rules ask for (formwork, brick mould,
// cushions, excavation) are kept by name per solid service mode.
#include <string>
#include <vector>

#include "QuantCore/ModelView.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/CompanionSolids.h"

class AcDbEntity;
class CCalEntity;

class CModelViewSTJSJ : public CModelView {
    DECLARE_DYNCREATE(CModelViewSTJSJ)
public:
    CModelViewSTJSJ();
    ~CModelViewSTJSJ() override;

    // 510: the pit body; any other type: one body per well record. 1 when
    // a body was handed over, 0 when none could be built.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;

    // A new solid of one well: its outline widened by a, from its bottom
    // lowered by e up to the raft's underside, each side sloping by its
    // edge's angle; null when an outline offset or the prism fails. Sets the
    // view's show mode to 1.
    AcDbEntity* CreateOffsetPitSolid(CCalEntity* entity, double a, double e, CComPropSTJSJ::CSTJSJInfo* record);
    // Subtracts the host raft's box from the solid in place (the box stays
    // the raft view's; a solid emptied by it comes back null). 0 when the
    // well has no host raft, else 1.
    int SubtractRaftBox(CCalEntity* entity, AcDbEntity*& solid);

    // For a sump well, cuts the raft's box out of every mode-1 body first.
    int Show3DModelView_SpecCtrl() override;
    // A pit is never shown: its show mode stays 0.
    void SetModelViewShowMode(int mode) override;
    // A shown sump well hands over the visible companions (by block, on the
    // type's 3D layer) and then its bodies; a pit hands over nothing.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;
    // Frees the mode-1 companions, the other-mode companions, then the
    // base's solids.
    void ReleaseSolids() override;

    // Cached companion solids, owned by the view (null when none).
    AcDbEntity* GetSideMoBanSolid(CCalEntity* entity);
    AcDbEntity* GetBottomMoBanSolid(CCalEntity* entity);
    AcDbEntity* GetZTMSolid(CCalEntity* entity);
    AcDbEntity* GetBottomCushionSolid(CCalEntity* entity);
    AcDbEntity* GetSideCushionSolid(CCalEntity* entity);
    AcDbEntity* GetWTFSolid(CCalEntity* entity);

    // Builders the rules also call with sizes of their own; each gives a new
    // solid for the caller, or null.
    // A ring of thickness t and height h along the vertical edges of each
    // well of the view's own entity.
    AcDbEntity* CreateBrickMouldSolid(CCalEntity* entity, double h, double t);
    // A flat slab under each well, its outline widened by w, from the
    // bottom less o down by t.
    AcDbEntity* CreateBottomCushionSolid(CCalEntity* entity, double o, double w, double t);
    // The same layer with sides that follow the wells' slopes.
    AcDbEntity* CreateCushionSliceSolid(CCalEntity* entity, double o, double w, double t);
    // A shell of thickness t around the wells' sides, the bodies cut out.
    AcDbEntity* CreateSideCushionSolid(CCalEntity* entity, double t);

protected:
    AcDbEntity* CreatePitBody(CCalEntity* entity);
    AcDbEntity* CreateSideMoBan(CCalEntity* entity);
    AcDbEntity* CreateBottomMoBan(CCalEntity* entity);
    AcDbEntity* BuildZTM(CCalEntity* entity);
    AcDbEntity* BuildBottomCushion(CCalEntity* entity);
    AcDbEntity* BuildWTF(CCalEntity* entity);
    int ComType() const;

    CModeSolidMap m_companions;
};
