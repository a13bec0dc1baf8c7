/*
 * Makes a database the working one for this object's lifetime and puts the earlier one back at the
 * end.
 */
#include "CadGlue/MyHostAppServices.h"

#include "Host/AcApDocManager.h"
#include "Host/AcDbHostApplicationServices.h"

MyHostAppServices::MyHostAppServices(AcDbDatabase* working) : m_found(acdbCurDwg())
{
    if (working) acdbHostApplicationServices()->setWorkingDatabase(working);
}

MyHostAppServices::~MyHostAppServices()
{
    AcDbDatabase* now = acdbCurDwg();
    if (now == m_found) return;
    // An earlier database that no longer belongs to a document is not restored.
    if (!m_found || acDocManager->document(m_found) != nullptr)
        acdbHostApplicationServices()->setWorkingDatabase(m_found);
}
