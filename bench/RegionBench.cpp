// The region queries over one set of plan outlines, timed on about 1,000 and
// 10,000 components: a grid of overlapping squares and circles (arc
// outlines), spaced 1000. Runs the all-pairs GetObjIn and GetPolyIn (one
// half of the grid against the other) and prints each time with the number
// of exact outline tests beside the number of overlapping box pairs, which
// the box pass is to keep them near.
#include <chrono>
#include <cstdio>
#include <vector>

#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

struct Box {
  double x0, y0, x1, y1;
};

struct Grid {
  AcDbObjectIdArray ids;
  std::vector<Box> boxes;
};

// g x g outlines: squares of side 1100 and, on every other cell, circles of
// radius 560, so neighbours overlap and diagonal boxes meet at corners.
Grid MakeGrid(AcDbDatabase& db, int g) {
  Grid grid;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < g; ++i)
    for (int j = 0; j < g; ++j) {
      const double cx = i * 1000.0, cy = j * 1000.0;
      auto* ent = new QnAcDbFloor;
      if ((i + j) % 2) {
        ent->addVertexAt(0, AcGePoint2d(cx - 560, cy), 1.0);
        ent->addVertexAt(1, AcGePoint2d(cx + 560, cy), 1.0);
      } else {
        const AcGePoint2d c[] = {{cx - 550, cy - 550}, {cx + 550, cy - 550}, {cx + 550, cy + 550}, {cx - 550, cy + 550}};
        for (unsigned k = 0; k < 4; ++k) ent->addVertexAt(k, c[k]);
      }
      ent->setClosed(true);
      AcDbExtents ext;
      ent->getGeomExtents(ext);
      grid.boxes.push_back({ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y});
      AcDbObjectId id;
      ms->appendAcDbEntity(id, ent);
      ent->close();
      grid.ids.push_back(id);
    }
  ms->close();
  return grid;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// Overlapping box pairs counted one by one; `split` counts only pairs of an
// even and an odd index.
long long BoxPairs(const std::vector<Box>& boxes, bool split) {
  long long n = 0;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if ((!split || (i % 2) != (j % 2)) && Overlap(boxes[i], boxes[j])) ++n;
  return n;
}

template <class F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  for (int g : {32, 100}) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const Grid grid = MakeGrid(db, g);
    const size_t n = grid.ids.size();

    CQNGeoOpr::ResetIntersectOrCoverCount();
    SLPubFun::ObjIdsMap pairs;
    const double tAll = Seconds([&] { SLPubFun::GetObjIn(grid.ids, pairs, 0.0); });
    std::printf("GetObjIn (all pairs)  %6zu outlines: %8.3f s, %8lld exact tests, %8lld overlapping box pairs, "
                "%6d items\n",
                n, tAll, CQNGeoOpr::GetIntersectOrCoverCount(), BoxPairs(grid.boxes, false), pairs.GetSize());

    AcDbObjectIdArray even, odd;
    for (size_t i = 0; i < n; ++i) (i % 2 ? odd : even).push_back(grid.ids[i]);
    CQNGeoOpr::ResetIntersectOrCoverCount();
    SLPubFun::ObjIdsMap in;
    const double tPoly = Seconds([&] { SLPubFun::GetPolyIn(even, odd, in); });
    std::printf("GetPolyIn (even, odd) %6zu outlines: %8.3f s, %8lld exact tests, %8lld overlapping box pairs, "
                "%6d items\n",
                n, tPoly, CQNGeoOpr::GetIntersectOrCoverCount(), BoxPairs(grid.boxes, true), in.GetSize());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  return 0;
}
