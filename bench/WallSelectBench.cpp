// The whole-drawing selection of the calculation (CmdCore's SelectAll,
// which takes the wall module's automatic selection by its class name) on
// the grids of the wall drawing bench: 22 x 22 and 70 x 70 rooms 3000
// apart, 1,012 and 9,940 wall centre lines of one component. Prints the
// records per second and the 9,940 / 1,012 ratio of the times (about 9.8
// for work linear in the number of lines, about 96 for quadratic work: the
// link count pairs every wall with every other).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "CmdCore/CDataTransportManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcutPrint.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ShapeKinds.h"
#include "WallBenchProject.h"

namespace {

double Run(int n, int comId)
{
  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  // The grid's lines made centre lines of the component.
  const AcDbObjectIdArray lines = AddBenchGrid(db.get(), n, 3000);
  for (const AcDbObjectId& id : lines) {
    CZxData rec;
    rec.SetComId(comId);
    rec.SetDataTo(id);
  }
  const std::size_t count = lines.size();
  AcDbObjectIdArray ids;
  std::vector<CPropVariants> bags;
  const auto t0 = std::chrono::steady_clock::now();
  const int ok = CDataTransportManager::Instance()->SelectAll(ids, bags);
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%d x %d rooms, %zu centre lines: SelectAll %s %zu records in %.3f s (%.0f records/s)\n", n, n, count,
              ok ? "gave" : "failed after", ids.size(), t, ids.size() / t);
  EndWallBenchRun();
  return t;
}

}  // namespace

int main()
{
  QnShapeKindsRegisterClasses();
  int comId = -1;
  if (!MakeWallBenchProject("wallselect", comId)) return 1;
  // The wall module's operation objects, as its load registers them.
  GetGjWallOp();
  GetGjTjOp();
  GetBxWzOp();
  const AcutPrintSink previous = acutSetPrintSink([](const std::string&) {});
  const double a = Run(22, comId), b = Run(70, comId);
  acutSetPrintSink(previous);
  std::printf("ratio 9,940 / 1,012: SelectAll %.1f\n", b / a);
  ReleaseGjWallOp();
  ReleaseGjTjOp();
  ReleaseBxWzOp();
  CRegistOpSingle::DeleteAllInstance();
  CDataTransportManager::Release();
  CConnectManager::Release();
  return 0;
}
