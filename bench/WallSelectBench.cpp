// The whole-drawing selection of the calculation (CmdCore's SelectAll,
// which takes the wall module's automatic selection by its class name) on
// the grids of the wall drawing bench: 22 x 22 and 70 x 70 rooms 3000
// apart, 1,012 and 9,940 wall centre lines of one component. Prints the
// records per second and the 9,940 / 1,012 ratio of the times beside the
// linear (9.8) and the n log n (13.1) ratio; quadratic work would give
// about 96. Each run also prints a
// digest of the records (their lines' places in the grid, in output order,
// and every value of their bags) and the sum of the link counts, to compare
// the results of two builds.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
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

// FNV-1a over the text.
void Mix(std::uint64_t& h, const std::string& text)
{
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
}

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
  std::unordered_map<std::int64_t, std::size_t> place;
  for (std::size_t i = 0; i < lines.size(); ++i) place.emplace(lines[i].asOldId(), i);
  std::uint64_t digest = 1469598103934665603ull;
  long links = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto it = place.find(ids[i].asOldId());
    Mix(digest, it == place.end() ? std::string("?") : std::to_string(it->second));
    bags[i].ForEach([&](const std::string& name, CPropVariant& value) {
      Mix(digest, name + "=" + value.GetAsString() + ";");
      if (name == "n_InStartCount" || name == "n_InEndCount") links += value.GetAsInteger();
    });
  }
  std::printf("  digest %016llx, links %ld\n", static_cast<unsigned long long>(digest), links);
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
  std::printf("ratio 9,940 / 1,012: SelectAll %.1f (linear %.1f, n log n %.1f)\n", b / a, 9940.0 / 1012,
              9940.0 * std::log(9940.0) / (1012 * std::log(1012.0)));
  ReleaseGjWallOp();
  ReleaseGjTjOp();
  ReleaseBxWzOp();
  CRegistOpSingle::DeleteAllInstance();
  CDataTransportManager::Release();
  CConnectManager::Release();
  return 0;
}
