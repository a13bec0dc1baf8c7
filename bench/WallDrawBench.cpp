// The wall drawing engine on the grids of the centre-line cache bench (22 x
// 22 and 70 x 70 rooms 3000 apart: 1,012 and 9,940 centre lines of one
// brick wall component): DrawBySet of the whole grid, then of one new wall
// crossing one grid line; and the split of the grid into connected groups
// alone. Prints walls per second and the 9,940 / 1,012 ratio of the times
// (about 9.8 for work linear in the number of lines, about 96 for
// quadratic work).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bricklayer/DlgWall.h"
#include "Bricklayer/DrawWall.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcutPrint.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ShapeKinds.h"
#include "WallBenchProject.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& t0)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Times {
  double split, grid, crossing;
};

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
    const auto t0 = std::chrono::steady_clock::now();
    SplitZxByLink(lines, groups);
    t.split = Seconds(t0);
  }
  {
    CDrawWall engine;
    const auto t0 = std::chrono::steady_clock::now();
    const int drawn = engine.DrawBySet(lines, comId);
    t.grid = Seconds(t0);
    if (drawn != 1) std::printf("  the grid was not drawn\n");
  }
  // A new wall from the middle of one room to the middle of the next,
  // crossing the grid line between them.
  const double m = (n / 2) * s + s / 2;
  const AcDbObjectId cross = AddBenchLine(db.get(), m, m, m + s, m);
  {
    CDrawWall engine;
    const auto t0 = std::chrono::steady_clock::now();
    const int drawn = engine.DrawBySet({cross}, comId);
    t.crossing = Seconds(t0);
    if (drawn != 1) std::printf("  the crossing wall was not drawn\n");
  }
  std::printf("%d x %d rooms, %zu centre lines: DrawBySet %.3f s (%.0f walls/s), of which the split into "
              "connected groups %.3f s; one crossing wall %.3f s\n",
              n, n, lines.size(), t.grid, lines.size() / t.grid, t.split, t.crossing);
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
    std::printf("ratios 9,940 / 1,012: DrawBySet %.1f, split %.1f, crossing wall %.1f\n", b.grid / a.grid,
                b.split / a.split, b.crossing / a.crossing);
  }
  acutSetPrintSink(previous);
  DestroyDlgWall();
  CConnectManager::Release();
  return 0;
}
