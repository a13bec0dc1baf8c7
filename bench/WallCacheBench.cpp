// The centre-line cache and grouping, timed on grids of 22 x 22 and 70 x 70
// rooms 3000 apart (1,012 and 9,940 centre lines of the brick wall
// component Q1, current in the bench project, as when a user draws walls):
// Refresh, GetZxByEndPt at every junction, GetLinkedZxArr of one wall and
// GroupZx of all. Prints the CPU time per call and the 9,940 / 1,012 ratio
// of each (about 9.8 for work linear in the number of lines, about 96 for
// quadratic work); the module's messages, were there any, stay on.
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "Bricklayer/ZxInfo.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "ProjectDb/ProjectDb.h"
#include "WallBenchProject.h"

namespace {

struct Grid {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectIdArray lines;
  std::vector<AcGePoint3d> junctions;
};

// The grid's lines are centre lines of the component.
Grid MakeGrid(int n, int comId)
{
  Grid g;
  g.db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(g.db.get());
  const double s = 3000;
  g.lines = AddBenchGrid(g.db.get(), n, s);
  for (const AcDbObjectId& id : g.lines) {
    QNData_Im::CDataOP rec("ZxOfWallOfGjModel", g.db.get());
    rec.SetInt(-1, comId);
    rec.SetDataToObj(id);
  }
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) g.junctions.emplace_back(i * s, j * s, 0);
  return g;
}

// The process's CPU time: what a call costs, however busy the machine is.
double CpuNow()
{
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double Seconds(const std::function<void()>& f, int repeat)
{
  const double t0 = CpuNow();
  for (int i = 0; i < repeat; ++i) f();
  return (CpuNow() - t0) / repeat;
}

struct Times {
  double refresh, byEndPt, linked, group;
};

Times Run(int n, int comId)
{
  Grid g = MakeGrid(n, comId);
  using BricklayerPubCls::CZxInfoCache;
  CZxInfoCache* cache = CZxInfoCache::Instance();
  Times t{};
  t.refresh = Seconds([&] { cache->Refresh(); }, 3);
  AcDbObjectIdArray out;
  t.byEndPt = Seconds([&] {
                for (const AcGePoint3d& p : g.junctions) cache->GetZxByEndPt(p, out);
              }, 1) / static_cast<double>(g.junctions.size());
  const AcDbObjectId one = g.lines[g.lines.size() / 2];
  t.linked = Seconds([&] { cache->GetLinkedZxArr({one}, out); }, 5);
  BricklayerPubCls::CZxGroupArr groups;
  t.group = Seconds([&] { groups.GroupZx(g.lines); }, 1);
  std::printf("%d x %d rooms, %zu centre lines: Refresh %.3f ms, GetZxByEndPt %.3f ms per junction, "
              "GetLinkedZxArr %.3f ms, GroupZx %.3f ms\n",
              n, n, g.lines.size(), t.refresh * 1e3, t.byEndPt * 1e3, t.linked * 1e3, t.group * 1e3);
  EndWallBenchRun();
  return t;
}

}  // namespace

int main()
{
  int comId = -1;
  if (!MakeWallBenchProject("wallcache", comId)) return 1;
  const Times a = Run(22, comId), b = Run(70, comId);
  std::printf("ratios 9,940 / 1,012: Refresh %.1f, GetZxByEndPt %.1f, GetLinkedZxArr %.1f, GroupZx %.1f\n",
              b.refresh / a.refresh, b.byEndPt / a.byEndPt, b.linked / a.linked, b.group / a.group);
  CConnectManager::Release();
  return 0;
}
