// The factory of the single database service.
#include "SqlBridge/DBFactory.h"

#include "SqlBridge/SqlBridge.h"

CSqlBridge* CDBFactory::m_pSqlBridge = nullptr;

CDBFactory::~CDBFactory() = default;

CDataServiceAbsolute* CDBFactory::GetSingle(DATASERVICETYPE type)
{
    if (type != DATASERVICE_COMPONENT) return nullptr;
    if (!m_pSqlBridge) m_pSqlBridge = new CSqlBridge();
    return m_pSqlBridge;
}

CDataServiceAbsolute* CDBFactory::GetSingle()
{
    return m_pSqlBridge;
}

DATASERVICETYPE CDBFactory::GetDataServiceType()
{
    return m_pSqlBridge ? DATASERVICE_COMPONENT : DATASERVICE_NONE;
}

void CDBFactory::Release()
{
    CDataServiceAbsolute* service = m_pSqlBridge;
    m_pSqlBridge = nullptr;
    delete service;
}
