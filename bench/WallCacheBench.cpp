// The centre-line cache and grouping, timed on grids of 22 x 22 and 70 x 70
// rooms 3000 apart (1,012 and 9,940 centre lines): Refresh, GetZxByEndPt at
// every junction, GetLinkedZxArr of one wall and GroupZx of all. Prints the
// time per call and the 9,940 / 1,012 ratio of each (about 9.8 for work
// linear in the number of lines, about 96 for quadratic work).
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Bricklayer/ZxInfo.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"

namespace {

struct Grid {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectIdArray lines;
  std::vector<AcGePoint3d> junctions;
};

Grid MakeGrid(int n)
{
  Grid g;
  g.db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(g.db.get());
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, g.db->modelSpaceId(), AcDb::kForWrite);
  const double s = 3000;
  auto add = [&](double x0, double y0, double x1, double y1) {
    auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    g.lines.push_back(id);
  };
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      add(j * s, i * s, (j + 1) * s, i * s);
      add(i * s, j * s, i * s, (j + 1) * s);
    }
  ms->close();
  for (const AcDbObjectId& id : g.lines) {
    QNData_Im::CDataOP rec("ZxOfWallOfGjModel", g.db.get());
    rec.SetInt(-1, 1);
    rec.SetDataToObj(id);
  }
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) g.junctions.emplace_back(i * s, j * s, 0);
  return g;
}

double Seconds(const std::function<void()>& f, int repeat)
{
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < repeat; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeat;
}

struct Times {
  double refresh, byEndPt, linked, group;
};

Times Run(int n)
{
  Grid g = MakeGrid(n);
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
  CZxInfoCache::ReleaseAll();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return t;
}

}  // namespace

int main()
{
  const Times a = Run(22), b = Run(70);
  std::printf("ratios 9,940 / 1,012: Refresh %.1f, GetZxByEndPt %.1f, GetLinkedZxArr %.1f, GroupZx %.1f\n",
              b.refresh / a.refresh, b.byEndPt / a.byEndPt, b.linked / a.linked, b.group / a.group);
  return 0;
}
