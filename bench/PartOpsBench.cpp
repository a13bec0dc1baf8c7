// The outline cache and the component registers of one floor, timed over
// about 1,000 and 4,000 outlines: a grid of 1100 x 1100 floor finishes
// spaced 1000, so that each meets its eight neighbours.
//   outline cache  CAccForIntersect::FlashData in mode 2 (outlines, then
//                  the pairs whose boxes overlap tested exactly: near
//                  n log n)
//   register       CQNDWG_GJInfo_Control building the floor through the
//                  register manager, and CQNReactorManager's own build
//                  (box index: near n log n)
// Prints each time per component (the best of three runs) and t(4n)/t(n)
// beside the n log n ratio (4.8 from 1,000 to 4,000) and the n squared one
// (16).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "PartOps/CAccForIntersect.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CQNDWG_GJInfo_Control.h"
#include "PartOps/CQNReactorManager.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

constexpr int kFloorFinish = 702;

struct FloorFinishKind : CCusAreatypeOpBase {
  int CheckComType(int type) override { return type == kFloorFinish ? 1 : 0; }
  int GetFilter(resbuf*& filter) override {
    filter = nullptr;
    return 0;
  }
};

// cols x rows squares of side 1100 at spacing 1000, all of one component.
AcDbObjectIdArray DrawGrid(AcDbDatabase& db, int cols, int rows, int comId) {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      const double x = 1000.0 * i, y = 1000.0 * j;
      auto* ent = new QnAcDbFloor;
      const AcGePoint2d c[] = {{x, y}, {x + 1100, y}, {x + 1100, y + 1100}, {x, y + 1100}};
      for (unsigned k = 0; k < 4; ++k) ent->addVertexAt(k, c[k]);
      ent->setClosed(true);
      ent->SetComId(comId);
      AcDbObjectId id;
      ms->appendAcDbEntity(id, ent);
      ent->close();
      ids.push_back(id);
    }
  ms->close();
  return ids;
}

// The best of `reps` runs of `run`, in seconds.
double Best(int reps, const std::function<void()>& run) {
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

// Related pairs of the register's current floor, each counted from both ends.
std::size_t RegisterPairs() {
  CQNDWGData_FloorInfo* floor = CQNDWG_GJInfoManager::Instance()->GetCurFloor();
  if (!floor) return 0;
  std::vector<CQNDWGData_GJInfo*> records;
  floor->GetData_AllGJInfo(records);
  std::size_t pairs = 0;
  for (const CQNDWGData_GJInfo* r : records) {
    std::vector<CQNDWGData_GJInfo*> related;
    r->GetRelationGjInfoArr(related);
    pairs += related.size();
  }
  return pairs;
}

struct Row {
  const char* name;
  double seconds[2];
};

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "qn_bench_partops";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (CConnectManager::Instance()->OpenProject(folder.string()) != 1) {
    std::printf("bench_partops: the project could not be opened\n");
    return 1;
  }
  int comId = 0;
  if (CSLComponentManager::Instance()->CreateComponent(kFloorFinish, "DM1", -1000, comId) != 1) {
    std::printf("bench_partops: the component could not be made\n");
    return 1;
  }
  FloorFinishKind kind;
  CRegistOpSingle::RegistMe(CRegistOpSingle::eOpFloorFinish, &kind);
  CQNDWG_GJInfoManager* manager = CQNDWG_GJInfoManager::Instance();
  if (!manager->GetGJInfo_Control()) manager->SetGJInfo_Control(new CQNDWG_GJInfo_Control);

  const int grids[2][2] = {{40, 25}, {80, 50}};  // 1,000 and 4,000 outlines
  Row rows[] = {{"outline cache, mode 2", {}}, {"register (manager)", {}}, {"register (library)", {}}};
  std::size_t counts[2] = {};
  for (int k = 0; k < 2; ++k) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const AcDbObjectIdArray drawn = DrawGrid(db, grids[k][0], grids[k][1], comId);
    const std::size_t n = drawn.size();
    counts[k] = n;
    const std::string path = (folder / ("F" + std::to_string(k) + ".dwg")).string();

    std::size_t met = 0;
    rows[0].seconds[k] = Best(3, [&] {
      CAccForIntersect cache;
      cache.SetGjOpArr({&kind});
      cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
      cache.FlashData();
      met = 0;
      AcDbObjectIdArray ids;
      for (const AcDbObjectId& id : drawn)
        if (cache.GetIntersectId(id, ids)) met += ids.size();
    });
    rows[1].seconds[k] = Best(3, [&] { manager->NotifyActiveCurDataBase(&db, path, 1); });
    const std::size_t pairs = RegisterPairs();
    std::size_t libraryPairs = 0;
    rows[2].seconds[k] = Best(3, [&] {
      CQNReactorManager reg;
      reg.NotifyActiveCurDataBase(&db, path, 1);
      libraryPairs = 0;
      std::vector<CQNReactorData_GJInfo*> records, related;
      if (reg.GetCurFloor()) reg.GetCurFloor()->GetData_AllGJInfo(records);
      for (const CQNReactorData_GJInfo* r : records) {
        r->GetRelationGjInfoArr(related);
        libraryPairs += related.size();
      }
    });
    manager->GetQNDWG_GJData()->DelFloorInfo(CQNDWG_GJInfoManager::FloorKeyOf(path));
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // Every outline meets its eight neighbours: all three count the same.
    std::printf("n = %zu: outlines met %zu, register relations %zu (manager), %zu (library)\n", n, met, pairs,
                libraryPairs);
  }
  const double n0 = static_cast<double>(counts[0]), n1 = static_cast<double>(counts[1]);
  const double nlogn = (n1 * std::log(n1)) / (n0 * std::log(n0)), nsq = (n1 / n0) * (n1 / n0);
  for (const Row& row : rows) {
    std::printf("%-22s n = %zu: %9.3f ms (%7.2f us per component)   n = %zu: %9.3f ms (%7.2f us per component)\n",
                row.name, counts[0], row.seconds[0] * 1e3, row.seconds[0] * 1e6 / n0, counts[1], row.seconds[1] * 1e3,
                row.seconds[1] * 1e6 / n1);
    std::printf("%-22s t(%zu)/t(%zu) = %.1f   (n log n: %.1f, n^2: %.0f)\n", "", counts[1], counts[0],
                row.seconds[1] / row.seconds[0], nlogn, nsq);
  }
  manager->SetGJInfo_Control(nullptr);
  CRegistOpSingle::DeleteAllInstance();
  CSLComponentManager::Release();
  CConnectManager::Release();
  std::filesystem::remove_all(folder);
  return 0;
}
