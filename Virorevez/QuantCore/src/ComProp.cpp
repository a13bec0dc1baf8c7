/*
 * Fills the property bag of a component from its stored parameters and creates property objects by
 * component type. InitProp loads the parameters, and the setters add the related objects, the
 * floor and the run mode to the same bag under fixed names. The manager maps a component type to a
 * runtime class, so a type must be registered before GetComProp can create its class.
 */
#include "QuantCore/ComProp.h"

#include <memory>

#include "ConvKit/Timing.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "RegisteredClass.h"

IMPLEMENT_DYNCREATE(CComProp, CObject)

CComProp::~CComProp() { m_props.Release(); }

void CComProp::InitProp(const AcDbObjectId&, int comId, int)
{
    CTiming timing("CComProp::InitProp", 1, "全局统计");
    std::unique_ptr<CSysComParamsSetTable> rows(CSLComponentManager::Instance()->GetComParmDataSet(comId));
    // Without a parameter set the bag stays as it was; values already in it are not cleared.
    if (!rows)
        return;
    using F = CSysComParamsSetTable::CFieldInfo;
    for (int row = 1; row <= rows->GetRowCount(); ++row) {
        const std::string name = rows->GetAsString(F::parmname, row);
        const std::string value = rows->GetAsString(F::parmvalue, row);
        const int type = rows->GetAsInteger(F::parmtype, row);
        // Parameters of another type do not enter the bag, so a lookup by name will not find them
        // through this load.
        if (type != CComParmsSet_ParmName::SL_ParmType)
            continue;
        // The stored text is first converted for this component, so the bag holds the converted
        // value and not the raw one.
        m_props.AddValue(name, CPropVariant(CComponentsContainer::TransComParms_ParmValue(comId, value)));
    }
}

int CComProp::GetPropW(const std::string& key, CPropVariant*& value) { return m_props.GetValue(key, value); }

int CComProp::GetProps(CPropVariants& out) const
{
    out = m_props;
    return 1;
}

int CComProp::SetPropW(const CPropVariants& props)
{
    m_props = props;
    return 1;
}

int CComProp::RemovePropW(const std::string& key)
{
    m_props.Remove(key);
    return 1;
}

void CComProp::SetGJRelation(int floorId, const AcDbObjectIdArray& ids)
{
    m_props.AddValue("GJRelation", CPropVariant(ids));
    m_props.AddValue("CalFloorID", CPropVariant(floorId));
}

void CComProp::SetCalEntityRunMode(int mode) { m_props.AddValue("iRunMode", CPropVariant(mode)); }

CComPropObjManager* CComPropObjManager::m_instance = nullptr;

CComPropObjManager* CComPropObjManager::Instance()
{
    if (!m_instance)
        m_instance = new CComPropObjManager;
    return m_instance;
}

void CComPropObjManager::Release()
{
    delete m_instance;
    // With the pointer reset, the next Instance call builds a new manager instead of using the
    // deleted one.
    m_instance = nullptr;
}

// Registering a type again replaces its earlier class.
void CComPropObjManager::RegisterComPropRuntimeClass(int comType, CRuntimeClass* rc) { m_classes[comType] = rc; }

CComProp* CComPropObjManager::GetComProp(int comType) { return QcNewRegistered<CComProp>(m_classes, comType); }
