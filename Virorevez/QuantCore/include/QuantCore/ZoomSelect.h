#pragma once
// Neighbour search of one floor: every component's plan extents, widened by
// a margin, go into an overlap index; each component records the drawing
// objects whose widened extents overlap its own, and the index's X-axis list
// gives the floor's calculation order.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class AcDbDatabase;
class CBoundIntersect;
class CCalEntity;
struct SComIndi;

// The margin of a component type; the base gives 10 (mm).
class CZoomSelect : public CObject {
    DECLARE_DYNCREATE(CZoomSelect)
public:
    CZoomSelect() = default;
    ~CZoomSelect() override = default;
    virtual void GetZoomInfo(CCalEntity* entity, double& margin);
};

class CZoomSelectManager {
public:
    // The search record of one drawing object.
    class CZoomSelectInfo {
    public:
        CZoomSelectInfo() = default;
        ~CZoomSelectInfo() { m_RelIdArr.clear(); }

        int m_nComID = 0;
        int m_nComType = 0;
        AcDbObjectId m_ObjId;
        std::vector<AcDbObjectId> m_RelIdArr;  // neighbours
        AcGePoint3d m_ptMin{0, 0, 0};          // lowest corner of the plan extents
        AcGePoint3d m_ptMax{0, 0, 0};          // highest corner
    };

    static CZoomSelectManager* Instance();
    static void Release();
    virtual ~CZoomSelectManager();
    CZoomSelectManager(const CZoomSelectManager&) = delete;
    CZoomSelectManager& operator=(const CZoomSelectManager&) = delete;

    void RegisterZoomSelect(int comType, CRuntimeClass* rc);
    // A new margin object of the type's class (CZoomSelect without one).
    CZoomSelect* GetZoomSelect(int comType);

    // Records and first overlap index of the floor's components (every
    // extent widened by 10); drops an earlier floor first. 1.
    int InitGJZoomSelect(const std::vector<SComIndi>& components);
    // The object's neighbours into `ids` (emptied first): 1; 0 with `ids`
    // untouched when the object has no record.
    int GetGJZoomSelect_Normal(AcDbObjectId objId, std::vector<AcDbObjectId>& ids);
    // Widens the record of the entity's object by its type's margin; 0
    // without a record.
    int ReSetZoomSelect(CCalEntity* entity);
    // Rebuilds the index from the widened records and hands every entity its
    // neighbours.
    void ReSetGJRelation();
    // Appends the entities in calculation order (the array is not emptied):
    // 1, or 0 without an index.
    int GetXAxisEntites(std::vector<CCalEntity*>& out);
    // Drops the index and every record.
    void ReleaseGJZoomSelect();

    // The record of a drawing object, or null.
    const CZoomSelectInfo* GetZoomSelectInfo(AcDbObjectId objId) const;
    // The plan extents of the floor's components as first recorded, before
    // any margin: 1, or 0 with the points untouched when there are none.
    int GetFloorExtents(AcGePoint3d& lo, AcGePoint3d& hi) const;

private:
    CZoomSelectManager();
    // The components on the layers of types 301, 315 and 316, with their
    // outline extents.
    void GetSpecZoomInfoArr(AcDbDatabase* db, std::vector<CZoomSelectInfo*>& out);

    static CZoomSelectManager* m_instance;
    std::unordered_map<int, CRuntimeClass*> m_map;
    CBoundIntersect* m_pBound = nullptr;
    std::map<AcDbObjectId, CZoomSelectInfo*> m_InfoMap;
    bool m_hasFloor = false;
    AcGePoint3d m_floorLo{0, 0, 0}, m_floorHi{0, 0, 0};
};
