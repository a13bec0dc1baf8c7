// The wall drawing engine on the grids of the centre-line cache bench (22 x
// 22 and 70 x 70 rooms 3000 apart: 1,012 and 9,940 centre lines of one
// brick wall component): DrawBySet of the whole grid, then of nine new
// walls, one at a time, each crossing a grid line (the median of their
// times); and, on the grid alone, the steps of the engine that see every
// centre line at once: the split into connected groups, the grouping
// through shared end points, the junction list and the merge of collinear
// lines. Prints walls per second, each step's CPU time with a digest of its
// result (equal digests, equal results), a digest of the drawing after the
// crossing walls, the time of the cache refresh each of them starts with
// and of its selection of every centre line (the median of five),
// and the 9,940 / 1,012 ratio of the times (about 9.8 for work linear in the
// number of lines, about 96 for quadratic work).
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Bricklayer/DlgWall.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/ZxEdit.h"
#include "Bricklayer/ZxInfo.h"
#include "Bricklayer/ZxSelection.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcutPrint.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ShapeKinds.h"
#include "WallBenchProject.h"

namespace {

// The process's CPU time: what a step costs, however busy the machine is.
double CpuNow()
{
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double Seconds(double t0) { return CpuNow() - t0; }

struct Times {
  double split, grid, crossing, refresh, select, group, junctions, merge;
  std::size_t selected;
};

// FNV-1a over the words of a result, in order.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v)
  {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  void Add(double d)
  {
    std::uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    Add(v);
  }
  void Add(const AcDbObjectIdArray& ids)
  {
    Add(static_cast<std::uint64_t>(ids.size()));
    for (const AcDbObjectId& id : ids) Add(static_cast<std::uint64_t>(id.asOldId()));
  }
};

// The entities of the model space, counted, and a digest of each one's id,
// layer and, for a curve, its end points, in drawing order.
int ModelSpaceCount(AcDbDatabase* db, Digest& d)
{
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  int n = 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; it && !it->done(); it->step())
    if (AcDbEntity* e = nullptr; it->getEntity(e, AcDb::kForRead) == Acad::eOk) {
      ++n;
      d.Add(static_cast<std::uint64_t>(e->objectId().asOldId()));
      d.Add(static_cast<std::uint64_t>(std::hash<std::string>()(e->layer())));
      if (const AcDbCurve* c = AcDbCurve::cast(e)) {
        AcGePoint3d a, b;
        c->getStartPoint(a);
        c->getEndPoint(b);
        for (double v : {a.x, a.y, a.z, b.x, b.y, b.z}) d.Add(v);
      }
      e->close();
    }
  delete it;
  ms->close();
  return n;
}

Times Run(int n, int comId)
{
  auto db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  const double s = 3000;
  const AcDbObjectIdArray lines = AddBenchGrid(db.get(), n, s);
  Times t{};
  {
    // The split into connected sub-groups alone, as the loop runs it.
    std::vector<AcDbObjectIdArray> groups;
    const double t0 = CpuNow();
    SplitZxByLink(lines, groups);
    t.split = Seconds(t0);
    Digest d;
    for (const AcDbObjectIdArray& g : groups) d.Add(g);
    std::printf("  split into connected groups %.3f s: %zu groups, digest %016llx\n", t.split, groups.size(),
                static_cast<unsigned long long>(d.h));
  }
  {
    // The grouping through shared end points (CZxGroupArr::GroupZx).
    BricklayerPubCls::CZxGroupArr groups;
    const double t0 = CpuNow();
    groups.GroupZx(lines);
    t.group = Seconds(t0);
    Digest d;
    for (int i = 0; i < groups.Count(); ++i) {
      AcDbObjectIdArray g;
      groups.GetGroup(i, g);
      d.Add(g);
    }
    std::printf("  grouping through end points %.3f s: %d groups, digest %016llx\n", t.group, groups.Count(),
                static_cast<unsigned long long>(d.h));
  }
  {
    // The junction list of the grid: every end of every line offered
    // (CZxLinkMap::CollectJunctions into CZxJdMap::AddJd), the links made
    // beforehand.
    AcDbObjectIdArray copy = lines;
    BricklayerPubCls::CZxLinkMap links;
    links.Init(copy);
    links.Link();
    BricklayerPubCls::CZxJdMap jds;
    const double t0 = CpuNow();
    links.CollectJunctions(jds);
    t.junctions = Seconds(t0);
    Digest d;
    for (const BricklayerPubCls::ZxJd_T& jd : jds.Jds()) {
      d.Add(jd.pt.x);
      d.Add(jd.pt.y);
      d.Add(jd.pt.z);
      d.Add(jd.zxIds);
    }
    std::printf("  junction list %.3f s: %zu junctions, digest %016llx\n", t.junctions, jds.Jds().size(),
                static_cast<unsigned long long>(d.h));
  }
  {
    // The merge of collinear lines (CMergeLineZx: classes of parallel
    // lines, duplicates, then the joins with the junction list of all).
    BricklayerPubCls::CMergeLineZx merge;
    merge.Init({}, lines, {});
    const double t0 = CpuNow();
    merge.Run();
    t.merge = Seconds(t0);
    AcDbObjectIdArray out;
    merge.GetResult(out);
    Digest d;
    d.Add(out);
    std::printf("  merge of collinear lines %.3f s: %zu lines left, digest %016llx\n", t.merge, out.size(),
                static_cast<unsigned long long>(d.h));
  }
  {
    CDrawWall engine;
    const double t0 = CpuNow();
    const int drawn = engine.DrawBySet(lines, comId);
    t.grid = Seconds(t0);
    if (drawn != 1) std::printf("  the grid was not drawn\n");
  }
  // New walls, each from the middle of one room to the middle of the next
  // (crossing the grid line between them), in nine rows of rooms, drawn one
  // at a time: the median of their times is that of one crossing wall (the
  // first one also pays for what is done once in a drawing).
  const double m = (n / 2) * s + s / 2;
  std::vector<double> crossings;
  for (int row = -4; row <= 4; ++row) {
    const double y = m + row * s;
    const AcDbObjectId cross = AddBenchLine(db.get(), m, y, m + s, y);
    CDrawWall engine;
    const double t0 = CpuNow();
    const int drawn = engine.DrawBySet({cross}, comId);
    crossings.push_back(Seconds(t0));
    if (drawn != 1) std::printf("  the crossing wall of row %d was not drawn\n", row);
  }
  const double first = crossings.front();
  std::sort(crossings.begin(), crossings.end());
  t.crossing = crossings[crossings.size() / 2];
  {
    // The centre-line cache refresh every pass of the engine starts with
    // (every centre line of the drawing read again).
    const double t0 = CpuNow();
    BricklayerPubCls::CZxInfoCache::Instance()->Refresh();
    t.refresh = Seconds(t0);
    // Its first step: the selection of every centre line in the drawing.
    AcDbObjectIdArray zxs;
    std::vector<double> selections;
    for (int i = 0; i < 5; ++i) {
      const double t1 = CpuNow();
      SelAllZx(zxs);
      selections.push_back(Seconds(t1));
    }
    std::sort(selections.begin(), selections.end());
    t.select = selections[selections.size() / 2];
    t.selected = zxs.size();
  }
  Digest drawing;
  const int entities = ModelSpaceCount(db.get(), drawing);
  std::printf("  entities in the drawing after all: %d, digest %016llx\n", entities,
              static_cast<unsigned long long>(drawing.h));
  std::printf("%d x %d rooms, %zu centre lines: DrawBySet %.3f s (%.0f walls/s), of which the split into "
              "connected groups %.3f s; a crossing wall %.3f s (median of %zu, the first %.3f s); the cache "
              "refresh that starts each %.3f s (its selection of the %zu centre lines %.4f s)\n",
              n, n, lines.size(), t.grid, lines.size() / t.grid, t.split, t.crossing, crossings.size(), first,
              t.refresh, t.selected, t.select);
  EndWallBenchRun();
  return t;
}

}  // namespace

// Room counts as arguments run those grids alone (for a profile of one
// size); none runs both grids and prints the ratios.
int main(int argc, char** argv)
{
  QnShapeKindsRegisterClasses();
  int comId = -1;
  if (!MakeWallBenchProject("walldraw", comId)) return 1;
  // The engine's messages are not what is measured.
  const AcutPrintSink previous = acutSetPrintSink([](const std::string&) {});
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) Run(std::max(2, std::atoi(argv[i])), comId);
  } else {
    const Times a = Run(22, comId), b = Run(70, comId);
    std::printf("ratios 9,940 / 1,012: DrawBySet %.1f, split %.1f, crossing wall %.1f (cache refresh %.1f, its "
                "selection %.1f), "
                "grouping %.1f, junction list %.1f, collinear merge %.1f\n",
                b.grid / a.grid, b.split / a.split, b.crossing / a.crossing, b.refresh / a.refresh, b.select / a.select,
                b.group / a.group,
                b.junctions / a.junctions, b.merge / a.merge);
  }
  acutSetPrintSink(previous);
  DestroyDlgWall();
  CConnectManager::Release();
  return 0;
}
