#pragma once
// The model view of drain ditches (type 808): the ditch body it displays,
// and the companion solids the rules take from it: the ditch body from the
// shape parameters and its drawn-in twin, the cushion and the excavation.
// The companions have one slot each whatever the solid service mode, and
// they outlive ReleaseSolids: only a display run (excavation and cushion)
// or the destructor lets them go.
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/ModelView.h"

class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;
struct CDrainData;

class CModelViewDrain : public CModelView {
    DECLARE_DYNCREATE(CModelViewDrain)
public:
    CModelViewDrain();
    ~CModelViewDrain() override;

    // The ditch body along the drawn path: the component's own section swept
    // at the first elevation on a level or arced path, else built segment by
    // segment along the slopes. 1 when it was handed over, else 0.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // The base's solids, then (with a show mode set) the cached excavation
    // and cushion, by block on the type's 3D layer; invisible ones are
    // deleted. Both slots end empty. Always 1.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;

    // The ditch body from the shape parameters, built on first call and
    // kept; the view owns it. Null when the drain's data are missing (the
    // next call tries again).
    AcDbEntity* GetDrainBodySolid();
    // The same body with its sides drawn in by 0.03, kept in its own slot.
    AcDbEntity* GetDrainBodySolidInset();

    // The ditch section of the shape in the plane frame (x across, positive
    // to the right of the path; z up, 0 at the ditch's top), the side points
    // drawn in by `inset`; no points for a shape the table does not know.
    static void GetDrainSection(std::vector<AcGePoint3d>& points, const CDrainData& data, double inset);

    // The closed path swept as an open one from three fifths along its
    // closing segment, the gap of one fifth filled by a second piece. The
    // points are placed at the path's start by `frame` (about `origin`).
    // A new solid for the caller, or null; a failed union throws
    // CPropException.
    static AcDbEntity* SweepAlongClosedPath(const AcDbPolyline* path, const std::vector<AcGePoint3d>& points,
                                            const std::vector<double>& bulges, const AcGeVector3d& direction,
                                            const AcGePoint3d& origin, const AcGeMatrix3d& frame);

    // The cushion under the ditch from the last item 80803, kept; null
    // without one (the next call tries again).
    AcDbEntity* GetCushionSolid(CCalEntity* entity);
    // The excavation from the last item 80807 by its first rule (1040 or
    // 1044), kept; null when nothing was built.
    AcDbEntity* GetWTFModelView(CCalEntity* entity);
    // Excavation down to the ditch's (or the dug cushion's) bottom with the
    // working space and slope (1040), or to the cushion's bottom with
    // vertical sides (1044). New solids for the caller, or null.
    AcDbEntity* CreateSlopedWTFSolid(CCalEntity* entity, CCalItem* wtfItem, CCalItem* cushionItem, CComProp* prop,
                                     int comId);
    AcDbEntity* CreateCushionWTFSolid(CCalEntity* entity, CCalItem* wtfItem, CCalItem* cushionItem, CComProp* prop,
                                      int comId);
    // 1 when the excavation goes down to the cushion's bottom: the first of
    // the rules 1026 (no) and 1027 (yes) decides, yes without either.
    int IsWTFWithCushion(CCalEntity* entity, CCalItem* wtfItem);
    // Keeps the part above the ground water (soil kind 0) or below it (any
    // other kind; nothing when the bottom lies above it). 0, with the solid
    // untouched, when the ground water or the floor's ground is unknown.
    int CutByWaterLevel(CCalItem* wtfItem, AcDbEntity*& solid, double bottom, int floorId);

protected:
    // A new full ditch body, or null.
    virtual AcDbEntity* CreateDrainBodySolid();

    AcDbEntity* m_pWTFSolid = nullptr;         // excavation
    AcDbEntity* m_pDrainSolid = nullptr;       // ditch body
    AcDbEntity* m_pDrainSolidInset = nullptr;  // ditch body drawn in by 0.03 a side
    AcDbEntity* m_pCushionSolid = nullptr;     // cushion

private:
    AcDbEntity* BuildDrainBody(double inset);
    // The excavation of either method: `withSlope` reads the working space
    // and slope and asks whether the cushion is dug.
    AcDbEntity* CreateWTFSolid(CCalEntity* entity, CCalItem* wtfItem, CCalItem* cushionItem, CComProp* prop,
                               int comId, bool withSlope);
};
