// Transforming the entities of a selection set in place.
#include <cmath>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AcGeMatrix3d.h"

namespace qnxformss {

// The matrix as the host takes it: a uniform scale with a turn and a move,
// not singular, no projection row and finite entries.
bool IsAcceptable(const AcGeMatrix3d& m) {
  for (const auto& row : m.entry) {
    for (double v : row) {
      if (!std::isfinite(v)) return false;
    }
  }
  if (m.entry[3][0] != 0.0 || m.entry[3][1] != 0.0 || m.entry[3][2] != 0.0 || m.entry[3][3] != 1.0) return false;
  return !m.isSingular() && m.isUniScaledOrtho();
}

}  // namespace qnxformss

int acedXformSS(const ads_name ssname, const ads_matrix genmat) {
  if (!ssname || !genmat) return RTERROR;
  Adesk::Int32 length = 0;
  if (acedSSLength(ssname, &length) != RTNORM) return RTERROR;
  AcGeMatrix3d m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m.entry[i][j] = genmat[i][j];
  }
  if (!qnxformss::IsAcceptable(m)) return RTERROR;

  // Every entity is opened first: a set holding one that cannot be written
  // is refused before anything moves.
  std::vector<AcDbEntity*> opened;
  bool ok = true;
  for (const AcDbObjectId& id : qned::SelectionSetIds(ssname)) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk || !ent) {
      ok = false;
      break;
    }
    opened.push_back(ent);
  }
  for (AcDbEntity* ent : opened) {
    if (ok && ent->transformBy(m) != Acad::eOk) ok = false;
    ent->close();
  }
  return ok ? RTNORM : RTERROR;
}
