/*
 * Finds the highest top and lowest bottom of the calculation entities and passes them, with a
 * floor id, to the 3D entity service. A mode object created for the entity's type reports its two
 * heights; the base version answers 0, and such an entity is left out. ReSetValueInfo has to run
 * before an independent pass, because the kept range is only ever widened.
 */
#include "QuantCore/EntityMode.h"
#include "RegisteredClass.h"

#include <memory>

#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/QNTran3DEntityService.h"

IMPLEMENT_DYNCREATE(CEntityMode, CObject)

int CEntityMode::GetEntityTop_BottomBG(CCalEntity*, double&, double&) { return 0; }

CEntityModeManager* CEntityModeManager::m_instance = nullptr;

CEntityModeManager* CEntityModeManager::Instance()
{
    if (!m_instance) m_instance = new CEntityModeManager();
    return m_instance;
}

void CEntityModeManager::Release()
{
    delete m_instance;
    m_instance = nullptr;
}

void CEntityModeManager::RegisterEntityMode(int comType, CRuntimeClass* rc) { m_map[comType] = rc; }

CEntityMode* CEntityModeManager::GetEntityMode_Control(int comType)
{
    return QcNewRegistered<CEntityMode>(m_map, comType);
}

void CEntityModeManager::ReSetValueInfo()
{
    m_dMaxTop = 0.0;
    m_dMinBottom = 0.0;
}

int CEntityModeManager::CalEntityTop_BottomBG()
{
    // Marks that no floor has been found yet. It is also the floor id passed on when there is no
    // entity to take one from.
    int floorId = -1000;
    std::unique_ptr<std::vector<CCalEntity*>> all(CCalEntitesManager::Instance()->GetCalEntitys());
    if (all) {
        for (CCalEntity* entity : *all) {
            if (!entity || entity->IsUnionEntity()) continue;
            // The floor comes from the first entity that is not a union, even when the mode check
            // below then skips that entity.
            if (floorId == -1000) floorId = entity->GetFloorID();
            if (entity->GetCalEntityMode() != 1) continue;
            std::unique_ptr<CEntityMode> mode(GetEntityMode_Control(entity->GetComType()));
            double top = 0.0, bottom = 0.0;
            if (mode->GetEntityTop_BottomBG(entity, top, bottom)) {
                // After a reset both limits start at 0, so the range includes 0: tops of 3.0 and
                // 5.5 give 5.5, while a lowest bottom of 0.2 leaves 0.0.
                if (top > m_dMaxTop) m_dMaxTop = top;
                if (bottom < m_dMinBottom) m_dMinBottom = bottom;
            }
        }
    }
    CQNTran3DEntityService::Instance()->SetMax_MinHeight(floorId, m_dMaxTop, m_dMinBottom);
    return 1;
}

void CEntityModeManager::GetEntityMostBG(double& top, double& bottom) const
{
    top = m_dMaxTop;
    bottom = m_dMinBottom;
}
