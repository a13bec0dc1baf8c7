#pragma once
// Undo recording of the working database is off for the scope's lifetime and
// on again however the scope ends (also after an early return or a fault);
// it outlives any CadGlue undo scope opened inside it, which puts back "off".
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"

namespace quantcore {

class UndoRecordingOff {
public:
    UndoRecordingOff() : m_db(acdbHostApplicationServices()->workingDatabase())
    {
        if (m_db) m_db->disableUndoRecording(true);
    }
    ~UndoRecordingOff()
    {
        if (m_db) m_db->disableUndoRecording(false);
    }
    UndoRecordingOff(const UndoRecordingOff&) = delete;
    UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
    AcDbDatabase* m_db;
};

}  // namespace quantcore
