/*
 * Keeps id pairs under their key: assign replaces an earlier pair with the same key, and compute
 * changes the caller's pair only when its key is found.
 */
#include "Host/AcDbIdMapping.h"

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  if (pair.key().isNull()) return Acad::eNullObjectId;
  m_pairs[pair.key()] = pair;
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  auto it = m_pairs.find(pair.key());
  if (it == m_pairs.end()) return false;
  pair = it->second;
  return true;
}

bool AcDbIdMapping::del(AcDbObjectId key) { return m_pairs.erase(key) > 0; }
