/*
 * Reports a document's lock mode from its stack of locks, where the newest entry decides, and
 * passes undo recording on to the database, which may be absent.
 */
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/HostView.h"

AcApDocument::AcApDocument() : m_view(std::make_unique<qned::ViewState>()) {}

AcApDocument::~AcApDocument() = default;

AcAp::DocLockMode AcApDocument::myLockMode() const {
  return m_locks.empty() ? AcAp::kNotLocked : m_locks.back();
}

AcAp::DocLockMode AcApDocument::lockMode(bool /*bIncludeMyLocks*/) const {
  // One execution context: every lock is one of "my" locks.
  return myLockMode();
}

void AcApDocument::setUndoRecording(bool on) {
  if (m_db) m_db->disableUndoRecording(!on);
}

bool AcApDocument::undoRecording() const { return m_db && m_db->undoRecording(); }
