// The singleton, its mode and counts, copies, measures and the hand-over
// of display solids to a drawing.
#include "SolidMaker/EntityFactory.h"

#include <atomic>
#include <mutex>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/KernelMemory.h"
#include "ShapeKit.h"
#include "SolidMaker/Custom3dEnt.h"

using namespace smk;

namespace {

CEntityFactory* g_instance = nullptr;
std::mutex g_instanceLock;
// Kept outside the instance, so the mode outlives Release and can be set before Instance is first
// called.
std::atomic<int> g_mode{0};

}  // namespace

CEntityFactory::CEntityFactory() = default;
CEntityFactory::~CEntityFactory() = default;

CEntityFactory* CEntityFactory::Instance() {
  std::lock_guard<std::mutex> lock(g_instanceLock);
  if (!g_instance) g_instance = new CEntityFactory();
  return g_instance;
}

// Pointers handed out by Instance dangle after this; the lock covers the pointer's exchange, not
// its use. The next Instance makes a new object.
void CEntityFactory::Release() {
  std::lock_guard<std::mutex> lock(g_instanceLock);
  delete g_instance;
  g_instance = nullptr;
}

int CEntityFactory::GetMode() { return g_mode.load(); }
void CEntityFactory::SetMode(int mode) { g_mode.store(mode); }

int CEntityFactory::GetEntNum() { return CCustom3dEnt::aliveCount(); }
int CEntityFactory::GetEntityMaxCount() { return CCustom3dEnt::aliveHighWater(); }

void CEntityFactory::ClearUpMemory() {
  Standard::Purge();
  kernelmemory::ReleaseFree();
}

AcDbEntity* CEntityFactory::clone(const AcDbEntity* entity) {
  if (!entity) return nullptr;
  AcRxObject* copy = entity->clone();
  AcDbEntity* e = AcDbEntity::cast(copy);
  // A copy that is not an entity would have no owner once null is returned, so it is deleted here.
  if (!e) delete copy;
  return e;
}

int CEntityFactory::GetExtents(const AcDbEntity* entity, AcDbExtents& extents) {
  if (!entity) return 0;
  // Read into a local first, so the caller's extents stay untouched when 0 is returned.
  AcDbExtents e;
  if (entity->getGeomExtents(e) != Acad::eOk || !e.isValidExtents()) return 0;
  extents = e;
  return 1;
}

int CEntityFactory::getMassProp(const AcDbEntity* body, double& volume, double& area) {
  volume = 0;
  area = 0;
  if (!hasShape(body)) return 0;
  try {
    Measures m = measure(bodyOf(body)->shape());
    volume = m.volume;
    area = m.area;
    return 1;
  } catch (const Standard_Failure&) {
    return 0;
  }
}

int CEntityFactory::getCentroid(const AcDbEntity* body, AcGePoint3d& centroid) {
  if (!hasShape(body)) return 0;
  try {
    Measures m = measure(bodyOf(body)->shape(), true);
    if (!m.hasCentroid) return 0;
    centroid = toPoint(m.centroid);
    return 1;
  } catch (const Standard_Failure&) {
    return 0;
  }
}

int CEntityFactory::GetEntity_AllFaces(AcDbEntity*& e) {
  if (!hasShape(e)) return 0;
  const TopoDS_Shape& s = bodyOf(e)->shape();
  // A body that is already a sheet counts as done and keeps its shape.
  if (dimension(s) == 2) return 1;
  BRep_Builder b;
  TopoDS_Compound faces;
  b.MakeCompound(faces);
  // A face shared by two solids is added once, in the orientation met first: two boxes joined by a
  // shared face give 11 faces, not 12.
  TopTools_IndexedMapOfShape seen;
  for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
    if (seen.Contains(ex.Current())) continue;
    seen.Add(ex.Current());
    b.Add(faces, ex.Current());
  }
  return replaceShape(e, faces) ? 1 : 0;
}

// Each entity appended passes to the database and its entry becomes null; entries skipped or
// refused stay with the caller. With one null, one refused and one good entry the result is 1.
// `ids` is added to, not cleared, and gets appended entities only, so its positions need not match
// those of `entities`.
int CEntityFactory::AddEntityToDbs(std::vector<AcDbEntity*>& entities, AcDbDatabase* db,
                                   std::vector<AcDbObjectId>* ids) {
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return 0;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
  // Closed before the status is tested, so the table does not stay open when the model space
  // cannot be had.
  table->close();
  if (es != Acad::eOk) return 0;
  int appended = 0;
  for (AcDbEntity*& ent : entities) {
    // An entity with an object id already belongs to a database and cannot be appended again.
    if (!ent || !ent->objectId().isNull()) continue;
    AcDbEntity* display = ent;
    const AcDb3dSolid* solid = bodyOf(ent);
    if (solid && !CCustom3dEnt::cast(ent)) {
      auto* replacement = new CCustom3dEnt(solid->shape());
      replacement->setPropertiesFrom(ent);
      if (resbuf* xdata = ent->xData()) {
        replacement->setXData(xdata);
        // The chain from xData belongs to the caller and must be freed here, after it has been set
        // on the replacement.
        acutRelRb(xdata);
      }
      display = replacement;
    }
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, display) != Acad::eOk) {
      // Only the replacement made here is deleted; the original stays in its entry for the caller.
      if (display != ent) delete display;
      continue;
    }
    // Appending leaves the entity open, so it is closed here. The original is deleted only now
    // that its replacement is in the drawing.
    display->close();
    if (display != ent) delete ent;
    ent = nullptr;
    if (ids) ids->push_back(id);
    ++appended;
  }
  space->close();
  return appended;
}
