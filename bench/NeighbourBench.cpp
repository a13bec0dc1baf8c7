// The neighbour search of one floor, timed from the first search to the
// calculation order (InitGJZoomSelect, ReSetZoomSelect per entity,
// ReSetGJRelation, GetXAxisEntites) on floors of about 1,000, 10,000 and
// 100,000 components: a square grid of columns joined by walls along x and
// y. Prints each time and the box-overlap tests the box index made, and
// t(10n)/t(n) and tests(10n)/tests(n) beside the n log n ratios (13.3 from
// 1,000 to 10,000, 12.5 from 10,000 to 100,000; n squared would give 100).
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "../Virorevez/QuantCore/tests/PlanBoxOp.h"

namespace {

struct Floor {
  std::vector<SComIndi> components;
};

// A g x g grid of 400 x 400 columns spaced 3000, walls 200 thick between
// neighbouring columns: 3g^2 - 2g components.
Floor MakeFloor(AcDbDatabase& db, PlanBoxOp& op, int g, int firstComId) {
  Floor f;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  auto add = [&](int type, double x1, double y1, double x2, double y2) {
    auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    op.boxes[id] = {x1, y1, x2, y2};
    const int comId = f.components.empty() ? firstComId : 1000 + static_cast<int>(f.components.size());
    f.components.push_back(SComIndi{comId, type, id});
  };
  const double s = 3000.0;
  for (int i = 0; i < g; ++i)
    for (int j = 0; j < g; ++j) {
      const double x = i * s, y = j * s;
      add(201, x - 200, y - 200, x + 200, y + 200);
      if (i + 1 < g) add(302, x + 200, y - 100, x + s - 200, y + 100);
      if (j + 1 < g) add(302, x - 100, y + 200, x + 100, y + s - 200);
    }
  ms->close();
  return f;
}

struct Search {
  double seconds;
  std::size_t boxTests;
};

Search TimeSearch(const Floor& floor) {
  CCalEntitesManager* store = CCalEntitesManager::Instance();
  std::vector<CCalEntity*> entities;
  for (const SComIndi& c : floor.components) {
    auto* e = new CCalEntity();
    e->SetComID(c.m_nComID);
    e->SetComType(c.m_nComType);
    e->SetAcdbID(c.m_ObjId);
    if (store->AddCalEntity(e, c.m_nComType)) entities.push_back(e);
  }
  CZoomSelectManager* mgr = CZoomSelectManager::Instance();
  const std::size_t tests0 = CBoundIntersect::BoxTestsMade();
  const auto t0 = std::chrono::steady_clock::now();
  mgr->InitGJZoomSelect(floor.components);
  for (CCalEntity* e : entities) mgr->ReSetZoomSelect(e);
  mgr->ReSetGJRelation();
  std::vector<CCalEntity*> order;
  mgr->GetXAxisEntites(order);
  const auto t1 = std::chrono::steady_clock::now();
  const std::size_t tests = CBoundIntersect::BoxTestsMade() - tests0;
  mgr->ReleaseGJZoomSelect();
  CCalEntitesManager::Release();
  CQNTran3DEntityService::Release();
  if (order.size() != entities.size()) std::printf("order holds %zu of %zu entities\n", order.size(), entities.size());
  return {std::chrono::duration<double>(t1 - t0).count(), tests};
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "qn_bench_neighbours";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (CConnectManager::Instance()->OpenProject(folder.string()) != 1) {
    std::printf("bench_neighbours: the project could not be opened\n");
    return 1;
  }
  // One real component on floor 1, so that the floor is found at once.
  int comId = 0;
  CSLComponentManager::Instance()->CreateComponent(201, "KZ1", 1, comId);

  PlanBoxOp op{{201, 302}};
  CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(70), &op);
  const int grids[] = {19, 58, 183};  // about 1,000, 10,000 and 100,000 components
  double times[3] = {};
  std::size_t counts[3] = {}, tests[3] = {};
  for (int k = 0; k < 3; ++k) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    op.boxes.clear();
    const Floor floor = MakeFloor(db, op, grids[k], comId);
    counts[k] = floor.components.size();
    double best = 1e30;
    for (int rep = 0; rep < (k < 2 ? 3 : 1); ++rep) {
      const Search search = TimeSearch(floor);
      best = std::min(best, search.seconds);
      tests[k] = search.boxTests;  // the same every run
    }
    times[k] = best;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    std::printf("neighbour search  n = %6zu  %9.3f ms  %11zu box tests\n", counts[k], best * 1000.0, tests[k]);
  }
  for (int k = 1; k < 3; ++k) {
    const double n0 = static_cast<double>(counts[k - 1]), n1 = static_cast<double>(counts[k]);
    const double nlogn = (n1 * std::log(n1)) / (n0 * std::log(n0));
    std::printf("t(%zu)/t(%zu) = %.1f, box tests %.1f   (n log n: %.1f, n^2: %.0f)\n", counts[k], counts[k - 1],
                times[k] / times[k - 1], static_cast<double>(tests[k]) / static_cast<double>(tests[k - 1]), nlogn,
                (n1 / n0) * (n1 / n0));
  }
  CRegistOpSingle::DeleteAllInstance();
  CSLComponentManager::Release();
  CConnectManager::Release();
  std::filesystem::remove_all(folder);
  return 0;
}
