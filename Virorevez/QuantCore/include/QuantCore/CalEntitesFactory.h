#pragma once
// Creates calculation entities and items from the classes registered for a
// component type or an item id, falling back to CCalEntity and CCalItem.

#include <unordered_map>
#include <vector>

#include "ClassLib/Object.h"

class CCalEntity;
class CCalItem;

class CCalEntitesFactory {
public:
    static CCalEntitesFactory* Instance();
    static void Release();

    void RegisterCalEntity(int comType, CRuntimeClass* rc);
    void RegisterCalItem(int itemId, CRuntimeClass* rc);

    // A new entity (caller owns) with its component id set.
    CCalEntity* NewCalEntity(int comId, int comType);
    // A new item (caller owns) with its item id set.
    CCalItem* NewCalItem(int itemId);

    // The related component types of the model-view display of a type.
    int GetShowModelView_RelationComType(int comType, std::vector<unsigned>& types);

    CCalEntitesFactory(const CCalEntitesFactory&) = delete;
    CCalEntitesFactory& operator=(const CCalEntitesFactory&) = delete;

protected:
    CCalEntitesFactory() = default;
    virtual ~CCalEntitesFactory() = default;
    CRuntimeClass* GetCalEntityRuntime(int comType) const;
    CRuntimeClass* GetCalItemRuntime(int itemId) const;

private:
    std::unordered_map<int, CRuntimeClass*> m_entityClasses;
    std::unordered_map<int, CRuntimeClass*> m_itemClasses;
    static CCalEntitesFactory* m_instance;
};
