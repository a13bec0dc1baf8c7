#pragma once
// The entity store of one floor: one list per component type of the type
// tree (plus 301), each owning its entities keyed by drawing object id.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbObjectId.h"

class AcDbEntity;
class CCalEntity;

class CCalEntityList {
public:
    CCalEntityList() = default;
    virtual ~CCalEntityList();
    CCalEntityList(const CCalEntityList&) = delete;
    CCalEntityList& operator=(const CCalEntityList&) = delete;

    // 1 when stored; 0 (entity untouched) when its object id is present.
    int AddCalEntity(CCalEntity* entity);
    CCalEntity* FindEntity(const AcDbObjectId& id) const;
    // 1 and the entity deleted when this very pointer is held.
    int RemoveEntity(CCalEntity* entity);
    // A new array (caller deletes it, not the entities).
    std::vector<CCalEntity*>* GetCalEntitys() const;
    std::string TraceListInfo() const;
    const std::map<AcDbObjectId, CCalEntity*>& Entities() const { return m_entities; }

private:
    std::map<AcDbObjectId, CCalEntity*> m_entities;
};

class CCalEntitesManager {
public:
    static CCalEntitesManager* Instance();
    static void Release();
    static int CheckInstance() { return m_instance ? 1 : 0; }

    void SetCurCalFloorID(int id) { m_nCurCalFloorID = id; }
    int GetCurCalFloorID() const { return m_nCurCalFloorID; }

    // Ownership passes in every case: 0 and the entity deleted when the type
    // has no list or the object id is already stored.
    int AddCalEntity(CCalEntity* entity, int comType);
    int RemoveEntity(CCalEntity* entity);

    CCalEntity* FindEntity(int comType, const AcDbObjectId& id) const;
    CCalEntity* FindEntity(int comType, std::uint64_t id) const;
    CCalEntity* FindEntity(const AcDbObjectId& id) const;
    int FindPromp(const AcDbObjectId& id, CPropVariants& props) const;

    // New arrays, owned by the caller (the entities stay the store's).
    std::vector<CCalEntity*>* GetCalEntitys() const;
    std::vector<CCalEntity*>* GetCalEntitys(CCalEntity* entity, int comType) const;
    int GetCalEntitys(CCalEntity* entity, int comType, std::vector<CCalEntity*>& out) const;
    // No per-type array is handed out: null.
    std::vector<CCalEntity*>* GetCalEntitys(int comType) const;
    int GetInitEntityComType(std::vector<unsigned>& types) const;
    int GetAllNeedShowIDArr(std::vector<AcDbEntity*>& out) const;
    int SetMultiFloorMode(int mode);

    // 1 when every entity's type matches its list and the project (code 110).
    int CheckCalEntites_Error() const;
    // Reports a type mismatch and unstored relations (code 2002); 1.
    int CheckCalEntity_Error(CCalEntity* entity) const;
    void TraceEntityManagerInfo() const;

    // The types in store order.
    std::vector<int> GetListTypes() const;
    CCalEntityList* GetList(int comType) const;

    CCalEntitesManager(const CCalEntitesManager&) = delete;
    CCalEntitesManager& operator=(const CCalEntitesManager&) = delete;

protected:
    CCalEntitesManager();
    virtual ~CCalEntitesManager();
    void InitList();

private:
    // A hash map's walk order is its own; this keeps the order lists were made.
    void AddList(int comType);
    int m_nCurCalFloorID = -1;
    std::unordered_map<int, CCalEntityList*> m_lists;
    std::vector<int> m_order;
    static CCalEntitesManager* m_instance;
};
