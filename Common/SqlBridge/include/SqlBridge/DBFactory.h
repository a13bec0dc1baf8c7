// CDBFactory: the single database service object of the process.
#pragma once

#include "SqlBridge/DataServiceAbsolute.h"

class CSqlBridge;

class CDBFactory {
public:
    CDBFactory() = default;
    CDBFactory(const CDBFactory&) = default;
    CDBFactory& operator=(const CDBFactory&) = default;
    virtual ~CDBFactory();

    // DATASERVICE_COMPONENT: the service, made (neither initialised nor
    // connected) on the first call. Any other kind: null, nothing made.
    static CDataServiceAbsolute* GetSingle(DATASERVICETYPE type);
    // The existing service or null; never makes one.
    static CDataServiceAbsolute* GetSingle();
    static DATASERVICETYPE GetDataServiceType();
    // Deletes the service; harmless when there is none.
    static void Release();

    static CSqlBridge* m_pSqlBridge;

private:
    int m_nValue = 0;
};
