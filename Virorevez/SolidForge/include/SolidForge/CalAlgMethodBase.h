#pragma once
// The quantity rules of foundations; they answer as the rule base until their own rules come.
// The helpers below read nothing from the object: views make one on the stack to call them.
#include <vector>

#include "Host/AcGePoint3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class CCalEntity;
class CCalItem;

class CCalAlgMethodBase : public CCalMethod {
public:
    CCalAlgMethodBase();
    ~CCalAlgMethodBase() override = default;

    // --- shared helpers ---

    // The ground-floor elevation of the entity's floor (0 first); 1 when the
    // project knows the floor.
    int GetFloorElevation(CCalEntity* entity, double& elevation);
    // The cushion of the entity's first cushion item: its largest outward
    // width and, negated, its total thickness (both 0 first); 0 without a
    // cushion item.
    int GetDCWidthDepth(CCalEntity* entity, double& width, double& depth);
    // One vertical face body (colour 1) per edge of the closed loop, of the
    // height, all united into `body` (left as it is for an empty loop); 0
    // as soon as a face cannot be made. The entity and item are not read.
    int CreateBottomFaceSolid(CCalEntity* entity, CCalItem* item, const AcGePoint3dArray& points,
                              const AcGeDoubleArray& bulges, double height, AcDbEntity*& body);

    // (end of shared helpers)

    // --- pits and sump wells ---

    // Once per pit: finds its raft and adds "pt_MTJTop", "vt_MTJVer" and
    // "i_IsInit". 1 when prepared (now or earlier), 0 when the raft's floor
    // elevation is unknown; throws CPropException when no raft holds it.
    int InitPit_MTJInfo(CCalEntity* pit);
    // Once per sump well: finds its raft, records it and one record per
    // well on the well's loader, and adds the raft data to the bag. 1 when
    // prepared, 0 when the raft's floor elevation is unknown; throws
    // CPropException when no raft holds it or a well reaches into the raft.
    int InitSTJSJ_MTJInfo(CCalEntity* well);

    // (end of pits and sump wells)
};
