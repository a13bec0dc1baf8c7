// Fuzzes the drawing reader with the component classes registered: any
// bytes are refused or read; every component read answers its queries and
// draws; a drawing that was read saves and reads again with its objects.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcGiWorldDraw.h"
#include "ShapeKinds/ShapeKinds.h"

namespace {

std::string g_shapeDir;

void ShapeFault(const char* what) {
  std::fprintf(stderr, "shape drawing fuzz: %s: %s\n", what, acdbLastDrawingError());
  std::abort();
}

// Takes every primitive and drops it.
class NullDraw : public AcGiWorldDraw, AcGiWorldGeometry, AcGiSubEntityTraits {
 public:
  AcGiWorldGeometry& geometry() const override { return const_cast<NullDraw&>(*this); }
  AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<NullDraw&>(*this); }
  void setColor(Adesk::UInt16 c) override { m_c = c; }
  Adesk::UInt16 color() const override { return m_c; }
  Adesk::Boolean polyline(Adesk::UInt32 n, const AcGePoint3d* p, const AcGeVector3d*, Adesk::LongPtr) const override {
    return n > 0 && p ? Adesk::kTrue : Adesk::kFalse;
  }
  Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, double, double,
                      const ACHAR* s) const override {
    return s ? Adesk::kTrue : Adesk::kFalse;
  }

 private:
  Adesk::UInt16 m_c = 0;
};

void TouchComponents(AcDbDatabase& db) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  std::vector<AcDbObjectId> ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (QnComEntity* com = QnComEntity::Of(ent)) {
      AcDbPolyline outline;
      com->GetPlanOutline(outline);
      int type = 0;
      com->GetComtype(type);
      NullDraw draw;
      ent->worldDraw(&draw);
    }
    ent->close();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qnfuzz-shape.XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  g_shapeDir = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_shapeDir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
  const std::string input = g_shapeDir + "/input.dwg", output = g_shapeDir + "/output.dwg";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  AcDbDatabase db(false);
  if (db.readDwgFile(input.c_str()) != Acad::eOk) return 0;
  TouchComponents(db);
  if (db.saveAs(output.c_str()) != Acad::eOk) ShapeFault("a drawing that was read does not save");
  AcDbDatabase again(false);
  if (again.readDwgFile(output.c_str()) != Acad::eOk) ShapeFault("a saved drawing does not read again");
  if (again.approxNumObjects() != db.approxNumObjects()) ShapeFault("the saved drawing lost objects");
  return 0;
}
