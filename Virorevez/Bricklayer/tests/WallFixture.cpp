#include "WallFixture.h"

#include <filesystem>
#include <map>

#include "AreaGeom/QnSizeShowCtrl.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxInfo.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AdsDef.h"
#include "Host/AcDbText.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/QnConfig.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/ProjectDb.h"
#include "SampleWriter.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/ShapeKinds.h"
#include "TestKit/TestKit.h"
#include "TestKit/ModelSpace.h"
#include "Ui/ScriptInput.h"

namespace wallfix {

namespace {

const std::map<int, std::string> kLayers = {
    {301, "QN_0墙"},   {302, "QN_砼外墙"},   {303, "QN_砼内墙"}, {304, "QN_砖外墙"},
    {305, "QN_砖内墙"}, {306, "QN_填充墙"},   {307, "QN_间壁墙"}, {308, "QN_电梯井墙"},
    {309, "QN_幕墙"},  {501, "QN_砼条基"},   {502, "QN_砖条基"},
    // A layer name with wildcard characters of the host's filters.
    {601, "QN_1#楼.墙"}};

samplewriter::Component WallCom(int type, const char* name, const char* qh, const char* bottomKey,
                                const char* bottom, const char* top)
{
  constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
  return {type, name, 1, "",
          {{Q, GjParam::WallParam::strQh, "墙厚(mm)", qh},
           {Q, bottomKey, "底标高(mm)", bottom},
           {Q, GjParam::WallParam::strDbg, "顶标高(mm)", top}},
          0, {}, {}};
}

// W1: a concrete outer wall with the bill lines of its body (m3) and its
// form faces (m2).
samplewriter::Component BilledWall()
{
  samplewriter::Component w = WallCom(302, "W1", "200", GjParam::WallParam::strDibg, "0", "3000");
  w.lines = {{2, "01", "", "", "", "", "m3", "A", "3020101\\1001;3020102\\;3020103\\;", 0, ""},
             {2, "02", "", "", "", "", "m2", "A", "3020201\\1002;3020202\\20;3020203\\;", 0, ""}};
  return w;
}

// WM: a brick outer wall whose wire mesh covers its outer face in full and
// is measured on the outer outline only.
samplewriter::Component MeshWall()
{
  samplewriter::Component w = WallCom(304, "WM", "240", GjParam::WallParam::strDibg, "0", "3000");
  w.lines = {{2, "05", "", "", "", "", "m2", "A", "3040501\\1050;3040502\\;3040503\\;", 0,
              "钢丝网片宽度(mm)\\300;形成阴角短边宽度(mm)>\\50;计算阴角钢丝网片\\1;外墙满铺钢丝网片\\1;计算部位\\1;"}};
  return w;
}

void Associate(const AcDbObjectId& id, const AcDbObjectId& owner, bool edge)
{
  QNData_Im::CDataOP rec("AssOfWallOfGjModel", id.database());
  rec.SetObjId(0, owner);
  if (edge) rec.SetInt(1, 0);
  EXPECT_EQ(rec.SetDataToObj(id), 0);
}

}  // namespace

std::vector<AcDbObjectId> ModelSpaceIds()
{
  std::vector<AcDbObjectId> out;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead) !=
      Acad::eOk)
    return out;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (ms->newIterator(it) == Acad::eOk && it) {
    for (it->start(); !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      out.push_back(id);
    }
    delete it;
  }
  ms->close();
  return out;
}

std::size_t ModelSpaceCount() { return ModelSpaceIds().size(); }

void FillXdata(const AcDbObjectId& id)
{
  std::vector<std::string> texts;
  const auto fits = [&](const std::vector<std::string>& t) {
    resbuf* head = acutBuildList(1001, "ACAD", 0);
    resbuf* tail = head;
    for (const std::string& s : t) {
      tail->rbnext = acutBuildList(1000, s.c_str(), 0);
      tail = tail->rbnext;
    }
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
    const bool ok = ent && ent->setXData(head) == Acad::eOk;
    acutRelRb(head);
    return ok;
  };
  for (std::size_t len = 200;;) {
    texts.push_back(std::string(len, 'x'));
    if (fits(texts)) continue;
    texts.pop_back();
    if (len == 0) break;
    len /= 2;
  }
  ASSERT_TRUE(fits(texts));
}

std::string LayerOf(int comType)
{
  auto it = kLayers.find(comType);
  return it == kLayers.end() ? "" : it->second;
}

void WallTest::SetUp()
{
  QnShapeKindsRegisterClasses();
  qnui::ScriptInput::Instance().Clear();
  const std::filesystem::path dir = qntest::MakeDir("walls") / "project";
  projectDir = dir.string();
  std::vector<int> ids;
  const auto write = [&] {
    samplewriter::WriteFloors({{1, "1", "3000", 3000, "1层.dwg"}});
    std::vector<samplewriter::Layer> layers;
    int colour = 0x0000FF;
    for (const auto& [type, name] : kLayers) layers.push_back({type, name, "", colour += 0x001100, ""});
    samplewriter::WriteLayers(layers);
    const char* dibg = GjParam::WallParam::strDibg;
    ids = samplewriter::WriteComponents({WallCom(305, "Q1", "240", dibg, "0", "3000"),
                                         WallCom(302, "Q2", "370", dibg, "0", "3000"),
                                         WallCom(305, "Q3", "240", dibg, "0", "3000"),
                                         WallCom(501, "TJ1", "600", GjParam::Jc::strJdbg, "-1500", "-300"),
                                         WallCom(306, "TCQ1", "120", dibg, "0", "3000"),
                                         WallCom(301, "Z1", "0", dibg, "0", "3000"), BilledWall(),
                                         MeshWall()});
  };
  const auto draw = [](std::string&) { return true; };
  std::string error;
  ASSERT_EQ(samplewriter::MakeProject(dir.string(), write, draw, error), 1) << error;
  ASSERT_EQ(ids.size(), 8u);
  coms = {ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6], ids[7]};
  ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1) << CConnectManager::Instance()->GetLastError();
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(1), 1);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(coms.q1), 1);
  db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  previous = acutSetPrintSink([this](const std::string& t) { out += t; });
}

void WallTest::TearDown()
{
  BricklayerPubCls::CZxInfoCache::ReleaseAll();
  BricklayerPubCls::CBxHasBeCutDown::ReleaseAll();
  ReleaseGjWallOp();
  ReleaseGjTjOp();
  ReleaseBxWzOp();
  ReleaseWallOp();
  CRegistOpSingle::DeleteAllInstance();
  QnConfig::Release();
  CQnSizeShowCtrl::Release();
  CComsService::Release();
  qnui::ScriptInput::Instance().Clear();
  acutSetPrintSink(previous);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  db.reset();
  CSLComponentManager::Release();
  CConnectManager::Release();
}

AcDbObjectId WallTest::Append(AcDbEntity* ent)
{
  return qntest::AppendToModelSpace(db.get(), ent);
}

AcDbObjectId WallTest::Line(double x0, double y0, double x1, double y1)
{
  return Append(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
}

AcDbObjectId WallTest::Text(double x, double y, const char* text)
{
  return Append(new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId::kNull, 300, 0));
}

AcDbObjectId WallTest::InfillWall(int comId, double x0, double x1)
{
  auto* tcq = new QnAcDbTcq;
  tcq->dWidth = 120;
  tcq->addVertexAt(0, AcGePoint2d(x0, 0), 0.0);
  tcq->addVertexAt(1, AcGePoint2d(x1, 0), 0.0);
  const AcDbObjectId id = Append(tcq);
  CTcqData data;
  EXPECT_TRUE(data.GetDataFrom(id) && data.SetComId(comId) && data.SetDataTo(id));
  return id;
}

AcDbObjectId WallTest::CentreLine(int comId, double x0, double y0, double x1, double y1)
{
  return MakeCentreLine(Line(x0, y0, x1, y1), comId);
}

AcDbObjectId WallTest::MakeCentreLine(const AcDbObjectId& zx, int comId)
{
  QNData_Im::CDataOP rec("ZxOfWallOfGjModel", db.get());
  rec.SetInt(-1, comId);
  rec.SetInt(7, 1);
  rec.SetInt(12, 1);
  EXPECT_EQ(rec.SetDataToObj(zx), 0);
  return zx;
}

Wall WallTest::DrawWall(int comId, double x0, double y0, double x1, double y1, double half)
{
  Wall w;
  w.zx = Line(x0, y0, x1, y1);
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = -dy / len * half, ny = dx / len * half;  // the left normal
  w.bx1 = Line(x0 + nx, y0 + ny, x1 + nx, y1 + ny);
  w.bx2 = Line(x0 - nx, y0 - ny, x1 - nx, y1 - ny);
  w.bx3 = Line(x1 + nx, y1 + ny, x1 - nx, y1 - ny);
  w.bx4 = Line(x0 + nx, y0 + ny, x0 - nx, y0 - ny);
  std::string name;
  CSLComponentManager::Instance()->GetComName(comId, name);
  w.text = Text((x0 + x1) / 2, (y0 + y1) / 2, name.c_str());
  QNData_Im::CDataOP rec("ZxOfWallOfGjModel", db.get());
  rec.SetInt(-1, comId);
  rec.SetObjId(1, w.bx1);
  rec.SetObjId(0, w.bx2);
  rec.SetObjId(2, w.bx3);
  rec.SetObjId(3, w.bx4);
  rec.SetObjId(4, w.text);
  rec.SetInt(7, 1);
  rec.SetInt(12, 1);
  EXPECT_EQ(rec.SetDataToObj(w.zx), 0);
  for (const AcDbObjectId& id : {w.bx1, w.bx2}) Associate(id, w.zx, true);
  for (const AcDbObjectId& id : {w.bx3, w.bx4, w.text}) Associate(id, w.zx, false);
  return w;
}

void WallTest::SaveAndReopen(std::vector<AcDbObjectId*> ids)
{
  std::vector<AcDbHandle> handles;
  for (auto* id : ids) handles.push_back(id->handle());
  const std::string path = (qntest::MakeDir("dwg") / "W.dwg").string();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << acdbLastDrawingError();
  auto reopened = std::make_unique<AcDbDatabase>(false);
  ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk) << acdbLastDrawingError();
  acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
  db = std::move(reopened);
  for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(db->getAcDbObjectId(*ids[i], false, handles[i]), Acad::eOk);
}

std::string WallTest::TakeOut()
{
  std::string t;
  t.swap(out);
  return t;
}

AcDbObjectId WallTest::Slot(const AcDbObjectId& zx, int type)
{
  CZxData rec;
  AcDbObjectId id;
  if (!rec.GetDataFrom(zx)) return id;
  if (type == 5)
    rec.GetNameTextId(id);
  else
    rec.GetBxId(type, id);
  return id.isValid() && !id.isErased() ? id : AcDbObjectId::kNull;
}

}  // namespace wallfix
