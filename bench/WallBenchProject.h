#pragma once
// The one-floor project of the wall benches: floor 1, the layer of brick
// inner walls and one such wall component Q1 (240 thick, 0 to 3000), made
// in a fresh temporary folder, opened, with floor 1 and Q1 current; and the
// lines and clean-up of a run on one drawing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/ZxInfo.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/ProjectDb.h"
#include "SampleWriter.h"

// 1 with Q1's component id; 0 (and a line naming `name`) on failure.
inline int MakeWallBenchProject(const char* name, int& comId)
{
  const auto dir = std::filesystem::temp_directory_path() / (std::string("qn_bench_") + name);
  std::filesystem::remove_all(dir);
  std::vector<int> ids;
  const auto write = [&] {
    samplewriter::WriteFloors({{1, "1", "3000", 3000, "1层.dwg"}});
    samplewriter::WriteLayers({{305, "QN_砖内墙", "", 0x00AA00, ""}});
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    ids = samplewriter::WriteComponents({{305, "Q1", 1, "",
                                          {{Q, GjParam::WallParam::strQh, "墙厚(mm)", "240"},
                                           {Q, GjParam::WallParam::strDibg, "底标高(mm)", "0"},
                                           {Q, GjParam::WallParam::strDbg, "顶标高(mm)", "3000"}},
                                          0, {}, {}}});
  };
  std::string error;
  if (samplewriter::MakeProject(dir.string(), write, [](std::string&) { return true; }, error) != 1 || ids.empty() ||
      CConnectManager::Instance()->OpenProject(dir.string()) != 1) {
    std::printf("bench_%s: the project could not be made: %s\n", name, error.c_str());
    return 0;
  }
  CSLComponentManager::Instance()->SetCurFloorID(1);
  CSLComponentManager::Instance()->SetCurComID(ids[0]);
  comId = ids[0];
  return 1;
}

// A line from (x0, y0) to (x1, y1) appended to the model space of `db`.
inline AcDbObjectId AddBenchLine(AcDbDatabase* db, double x0, double y0, double x1, double y1)
{
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
  AcDbObjectId id;
  ms->appendAcDbEntity(id, line);
  line->close();
  ms->close();
  return id;
}

// The grid of n x n rooms `s` apart in `db`: n + 1 rows of n lines along x
// and as many columns along y, each row's and column's line of one step
// made together. 2 n (n + 1) lines.
inline AcDbObjectIdArray AddBenchGrid(AcDbDatabase* db, int n, double s)
{
  AcDbObjectIdArray lines;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      lines.push_back(AddBenchLine(db, j * s, i * s, (j + 1) * s, i * s));
      lines.push_back(AddBenchLine(db, i * s, j * s, i * s, (j + 1) * s));
    }
  return lines;
}

// The end of a run on one drawing: the wall module's caches of it freed
// and no working drawing left behind.
inline void EndWallBenchRun()
{
  BricklayerPubCls::CZxInfoCache::ReleaseAll();
  BricklayerPubCls::CBxHasBeCutDown::ReleaseAll();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
