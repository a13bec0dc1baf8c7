#pragma once
// Floor translation: the centre of a floor's plan extents is moved to the
// origin before its entities are calculated, and display solids are moved
// back by the same vector. A vector of 100 mm or less is not applied.

#include <map>

#include "Host/AcDbExtents.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;
class CCalEntity;

class CQNTran3DEntityService {
public:
    class CTransInfo {
    public:
        virtual ~CTransInfo() = default;
        AcDbExtents m_Extents;
        double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0;  // move vector
    };

    static CQNTran3DEntityService* Instance();
    static void Release();
    virtual ~CQNTran3DEntityService();
    CQNTran3DEntityService(const CQNTran3DEntityService&) = delete;
    CQNTran3DEntityService& operator=(const CQNTran3DEntityService&) = delete;

    // The first call of a floor copies the extents, later calls add to them. 1.
    int AddExtents(int floorId, const AcDbExtents* extents);
    // Accepts the floor's elevation range; keeps nothing. 1.
    int SetMax_MinHeight(int floorId, double top, double bottom);
    // Move vector = minus the centre of the extents; 0 without an entry.
    int BuildTranInfo(int floorId);
    // Moves every stored entity's bag by the move vector (nothing for 100 or
    // less); 0 without an entry.
    int MoveEntityParm2Zero(int floorId);
    // Moves the solids back by the negated vector (nothing for 100 or less);
    // 0 without an entry.
    int MoveSolidEntity2Back(int floorId, const std::vector<AcDbEntity*>& solids);
    // The vector applied to the floor's bags ((0, 0, 0) when nothing was
    // moved): 1, or 0 with `v` untouched without an entry.
    int GetFloorMoveVer(int floorId, AcGeVector3d& v);
    // True when the transform mirrors the plan.
    static bool IsMirrorMatrix(const AcGeMatrix3d& m);

protected:
    CQNTran3DEntityService() = default;
    // Moves the geometric values of the entity's bag by v; 0 without a bag.
    int MoveEntityParm_Entity(CCalEntity* entity, const AcGeVector3d& v);

private:
    CTransInfo* Find(int floorId) const;
    static CQNTran3DEntityService* m_pInstance;
    std::map<int, CTransInfo*> m_Map;
};
