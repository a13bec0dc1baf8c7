/*
 * Finds what was added to model space since a mark: Start remembers the working database and its
 * next free handle, and GetNewEnt later scans that same database for handles from the mark on.
 */
#include <algorithm>

#include "CadGlue/QnCls.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

namespace QnCls::cad {

CNewEntByCmd::CNewEntByCmd(bool start)
{
    if (start) Start();
}

void CNewEntByCmd::Start()
{
    m_db = acdbHostApplicationServices()->workingDatabase();
    m_seed = m_db ? m_db->handseed().value() : 0;
}

int CNewEntByCmd::GetNewEnt(AcDbObjectIdArray& ids) const
{
    ids.clear();
    if (!m_db) return 0;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, m_db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it) == Acad::eOk && it) {
        for (it->start(); !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) != Acad::eOk || id.isErased()) continue;
            // New objects take handles from the seed upward: with a seed of 0x2A0, handle 0x29F is
            // old and 0x2A0 is new.
            if (id.handle().value() >= m_seed) ids.push_back(id);
        }
        delete it;
    }
    ms->close();
    // Ascending handles give the order of creation, whatever order the block holds the entities
    // in.
    std::sort(ids.begin(), ids.end(),
              [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.handle().value() < b.handle().value(); });
    return ids.empty() ? 0 : 1;
}

}  // namespace QnCls::cad
