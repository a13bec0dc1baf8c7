#include "QuantCore/CalEntitesFactory.h"

#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "PartRegistry/CComsService.h"

CCalEntitesFactory* CCalEntitesFactory::m_instance = nullptr;

CCalEntitesFactory* CCalEntitesFactory::Instance()
{
    if (!m_instance)
        m_instance = new CCalEntitesFactory;
    return m_instance;
}

void CCalEntitesFactory::Release()
{
    delete m_instance;
    m_instance = nullptr;
}

void CCalEntitesFactory::RegisterCalEntity(int comType, CRuntimeClass* rc) { m_entityClasses[comType] = rc; }

void CCalEntitesFactory::RegisterCalItem(int itemId, CRuntimeClass* rc) { m_itemClasses[itemId] = rc; }

CRuntimeClass* CCalEntitesFactory::GetCalEntityRuntime(int comType) const
{
    auto it = m_entityClasses.find(comType);
    if (it != m_entityClasses.end() && it->second && it->second->IsDerivedFrom(RUNTIME_CLASS(CCalEntity)) &&
        it->second->IsDynamicallyCreatable())
        return it->second;
    return RUNTIME_CLASS(CCalEntity);
}

CRuntimeClass* CCalEntitesFactory::GetCalItemRuntime(int itemId) const
{
    auto it = m_itemClasses.find(itemId);
    if (it != m_itemClasses.end() && it->second && it->second->IsDerivedFrom(RUNTIME_CLASS(CCalItem)) &&
        it->second->IsDynamicallyCreatable())
        return it->second;
    return RUNTIME_CLASS(CCalItem);
}

CCalEntity* CCalEntitesFactory::NewCalEntity(int comId, int comType)
{
    auto* entity = static_cast<CCalEntity*>(GetCalEntityRuntime(comType)->CreateObject());
    entity->SetComID(comId);
    return entity;
}

CCalItem* CCalEntitesFactory::NewCalItem(int itemId)
{
    auto* item = static_cast<CCalItem*>(GetCalItemRuntime(itemId)->CreateObject());
    item->SetCalItemID(itemId);
    return item;
}

int CCalEntitesFactory::GetShowModelView_RelationComType(int comType, std::vector<unsigned>& types)
{
    return CQNUI_Context::Instance()->GetShowModelView_RelationComType(comType, types);
}
