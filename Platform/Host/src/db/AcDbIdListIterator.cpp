/*
 * Walks the id list given by ids() with one signed position, m_pos, which may rest just outside
 * either end; both places count as done. start sets the position, step moves it, and skipErased
 * carries it past ids without a live object, in the direction of travel.
 */
#include "Host/AcDbSymbolTable.h"

#include "DbInternal.h"

void AcDbIdListIterator::skipErased(bool forward) {
  const auto* e = ids();
  if (!e) return;
  while (m_pos >= 0 && m_pos < static_cast<long>(e->size()) &&
         !qndb::liveObjectOf((*e)[static_cast<std::size_t>(m_pos)]))
    m_pos += forward ? 1 : -1;
}

void AcDbIdListIterator::start(bool atBeginning, bool skipDeleted) {
  const auto* e = ids();
  // Backwards over an empty list this gives -1, which done() accepts as the end.
  m_pos = (!e || atBeginning) ? 0 : static_cast<long>(e->size()) - 1;
  if (skipDeleted) skipErased(atBeginning);
}

bool AcDbIdListIterator::done() const {
  const auto* e = ids();
  return !e || m_pos < 0 || m_pos >= static_cast<long>(e->size());
}

void AcDbIdListIterator::step(bool forward, bool skipDeleted) {
  if (done()) return;
  m_pos += forward ? 1 : -1;
  if (skipDeleted) skipErased(forward);
}

Acad::ErrorStatus AcDbIdListIterator::currentId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = (*ids())[static_cast<std::size_t>(m_pos)];
  return Acad::eOk;
}

// Erased entries are found too, and a miss leaves the position alone.
Acad::ErrorStatus AcDbIdListIterator::seek(AcDbObjectId id) {
  const auto* e = ids();
  if (!e) return Acad::eKeyNotFound;
  for (std::size_t i = 0; i < e->size(); ++i) {
    if ((*e)[i] == id) {
      m_pos = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}
