// The component entities: their classes and kind-of order, what they keep
// through a save and a reopen, and what they refuse.
#include <cmath>

#include <nlohmann/json.hpp>

#include "Host/AcDbLine.h"
#include "Host/AcDbMemFiler.h"
#include "Host/AcDbPolyline.h"
#include "ShapeFixture.h"

using namespace shapetest;

namespace {

// The family may be any ancestor, not just the direct parent, since it is checked with isKindOf. A
// firstType of 0 also means that GetComtype must return 0 for a new entity.
struct ClassCase {
  const char* name;
  const char* family;  // the class it must be a kind of
  int firstType;       // its own component type (0: none)
};

// Every creatable class, with the family it belongs to and its type.
const ClassCase kClasses[] = {
    {"CQnDbQuanLiang", "CQnDbLiang", 105},     {"CQnDbGuoLiang", "CQnDbLiang", 106},
    {"CQnDbDJ", "CQnDbLiang", 109},            {"CQnDbZJGJ", "CQnDbLiang", 110},
    {"CQnDbLianLiang", "CQnDbLiang", 111},     {"CQnDbAnLiang", "CQnDbLiang", 112},
    {"CQnDbLiang", "QnAcDbComEnt", 101},       {"CQnDbYZBan", "CQnDbBan", 402},
    {"CQnDbLT", "CQnDbBan", 403},              {"CQnDbGBan", "CQnDbBan", 404},
    {"CQnDbQBan", "CQnDbBan", 405},            {"CQnDbLXBan", "CQnDbBan", 406},
    {"CQnDbBD", "CQnDbBan", 407},              {"CQnDbBan", "QnAcDbComEnt", 401},
    {"CQnDbMTJC", "QnAcDbComEnt", 507},        {"CQnDbSingleJSJ", "QnAcDbDotTypeEntBase", 508},
    {"CQnDbPitOfWell", "QnAcDbAreaTypeEntBase", 510}, {"CQnDbSTJSJ", "QnAcDbLineTypeEntBase", 511},
    {"CQnDbDoor", "CQnDbDWH", 601},            {"CQnDbWindow", "CQnDbDWH", 602},
    {"CQnDbQHole", "CQnDbDWH", 603},           {"CQnDbPC", "CQnDbDWH", 604},
    {"CQnDbPC_Diff", "CQnDbDWH_Diff", 605},    {"CQnDbTWindow", "CQnDbDWH", 606},
    {"CQnDbHabitacle", "CQnDbDWH", 607},       {"CQnDbWinBan_Diff", "CQnDbDWH_Diff", 608},
    {"QnAcDbRoom", "QnAcDbAreaTypeEntBase", 701}, {"QnAcDbFloor", "QnAcDbAreaTypeEntBase", 702},
    {"QnAcDbWallDerocate", "QnAcDbLineTypeEntBase", 704}, {"QnAcDbPoleDerocate", "QnAcDbLineTypeEntBase", 707},
    {"QnAcDbCeiling", "QnAcDbAreaTypeEntBase", 710}, {"QnAcDbRoof", "QnAcDbAreaTypeEntBase", 711},
    {"QnAcDbBwc", "QnAcDbLineTypeEntBase", 712}, {"CQnDbOuterCom", "QnAcDbLineTypeEntBase", 801},
    {"CQnDbRailing", "QnAcDbLineTypeEntBase", 803}, {"CQnDbSS", "QnAcDbLineTypeEntBase", 804},
    {"CQnDbTY", "QnAcDbAreaTypeEntBase", 805},  {"CQnDbStep", "QnAcDbAreaTypeEntBase", 806},
    {"CQnDbPD", "QnAcDbAreaTypeEntBase", 807},  {"CQnDbPSG", "QnAcDbLineTypeEntBase", 808},
    {"CQnDbHJD_Modify", "QnAcDbAreaTypeEntBase", 809}, {"CQnDbWell", "QnAcDbAreaTypeEntBase", 810},
    {"CQnDbOuterWallNode", "QnAcDbDotTypeEntBase", 811}, {"CQnDbBuildArea", "QnAcDbAreaTypeEntBase", 812},
    {"CQnDbPointCom", "QnAcDbDotTypeEntBase", 901}, {"CQnDbLineCom", "QnAcDbLineTypeEntBase", 902},
    {"CQnDbAreaCom", "QnAcDbAreaTypeEntBase", 903}, {"CQnDbCubeCom", "QnAcDbAreaTypeEntBase", 904},
    {"CQnDbBanJin", "CQnDbSteelBar", 1101},    {"CQnDbBanKBFJ", "CQnDbSteelBar", 1103},
    {"CQnDbZZSteelBar", "CQnDbSteelBar", 1105}, {"CQnDbFloorBoard", "CQnDbSteelBar", 1107},
    {"CQnDbCJ", "CQnDbSteelBar", 1108},        {"CQnDbBanJinArea", "CQnDbSteelBar", 1109},
    {"CQnDbUXFBJ", "CQnDbSteelBar", 1206},     {"CQnDbCJ_FB", "CQnDbSteelBar", 1208},
    {"QnAcDbTcq", "QnAcDbLineTypeEntBase", 306}, {"CQnDbQTJJ", "CQnDbTrimable", 312},
    {"QnAcDbPole", "QnAcDbDotTypeEntBase", 201}, {"CQnDbWall", "CQnDbTrimable", 301},
    {"CQnDbTiaoJi", "CQnDbTrimable", 501},     {"CQnDbLiangZZ", "CQnDbEntBase", 0},
    {"CQnDbSteelBar", "CQnDbEntBase", 0},      {"CQnDbDWH", "CQnDbEntBase", 0},
    {"CQnDbDWH_Diff", "CQnDbEntBase", 0},      {"CQnDbEntBase", "QnAcDbComEnt", 0},
    {"CQnDbTrimable", "QnAcDbComEnt", 0},      {"QnAcDbPLEntBase", "AcDbPolyline", 0},
    {"QnAcDbLineTypeEntBase", "QnAcDbPLEntBase", 0}, {"QnAcDbDotTypeEntBase", "QnAcDbPLEntBase", 0},
    {"QnAcDbAreaTypeEntBase", "QnAcDbPLEntBase", 0},
};

// A square outline of side 1000 at (x, 0).
void SquareOutline(AcDbPolyline& pl, double x) {
  pl.addVertexAt(0, AcGePoint2d(x, 0));
  pl.addVertexAt(1, AcGePoint2d(x + 1000, 0));
  // The only arc of the outline, on the edge from vertex 2 to vertex 3. The reopen check reads
  // index 2, so it proves that position and bulge both survive.
  pl.addVertexAt(2, AcGePoint2d(x + 1000, 1000), 0.5);
  pl.addVertexAt(3, AcGePoint2d(x, 1000));
  pl.setClosed(true);
}

}  // namespace

// Each class is made by name, given its component data and outline, and
// comes back from the drawing file as itself with all of it.
TEST_F(ShapeTest, EveryClassSavesAndReopensAsItself) {
  // Names are gathered in the order of appending, so that each reopened entity can be matched with
  // its row by index.
  std::vector<std::string> names;
  int n = 0;
  for (const ClassCase& c : kClasses) {
    AcRxClass* cls = acrxFindClass(c.name);
    ASSERT_NE(cls, nullptr) << c.name;
    ASSERT_NE(acrxFindClass(c.family), nullptr) << c.family;
    // The class object creates a plain runtime object, and the cast confirms that it is an entity.
    auto* ent = AcDbEntity::cast(cls->create());
    ASSERT_NE(ent, nullptr) << c.name;
    EXPECT_TRUE(ent->isKindOf(acrxFindClass(c.family))) << c.name;
    QnComEntity* com = QnComEntity::Of(ent);
    ASSERT_NE(com, nullptr) << c.name;
    int type = -1;
    EXPECT_EQ(com->GetComtype(type), c.firstType ? 1 : 0) << c.name;
    if (c.firstType) {
      EXPECT_EQ(type, c.firstType) << c.name;
    }

    AcDbPolyline outline;
    // Each outline is shifted by 2000, twice its side, so no two entities share coordinates.
    // Vertex 2 of entity 3 lies at x = 2000 * 3 + 1000 = 7000, and data swapped between entities
    // would show up.
    SquareOutline(outline, 2000.0 * n);
    // Polyline-based components are their own outline, so they take the vertices directly. The
    // others hold a separate polyline and take it through SetOutline.
    if (auto* pl = QnAcDbPLEntBase::cast(ent)) {
      for (unsigned int i = 0; i < outline.numVerts(); ++i) {
        AcGePoint2d p;
        double b;
        outline.getPointAt(i, p);
        outline.getBulgeAt(i, b);
        pl->addVertexAt(i, p, b);
      }
      pl->setClosed(true);
    } else {
      // The static cast relies on the table: each class in it that is not a QnAcDbPLEntBase
      // derives from QnAcDbComEnt. A new row from a third base would break this.
      ASSERT_EQ(static_cast<QnAcDbComEnt*>(ent)->SetOutline(outline), 1) << c.name;
    }
    // -2 (to be translated) is kept like any id.
    EXPECT_EQ(com->SetComIdValue(n % 2 ? -2 : 200 + n), 1);
    EXPECT_EQ(com->SetComNameValue("名称-" + std::to_string(n)), 1);
    EXPECT_EQ(com->SetSizeInfoValue("300*600"), 1);
    // Entity 1 gets 160 and entity 2 gets 256. As 256 is also what a new room reports, the odd
    // entities are the ones that prove the colour is really filed.
    EXPECT_EQ(com->SetTextColorValue(n % 2 ? 160 : 256), 1);
    EXPECT_EQ(com->SetFreedomDrawValue(1), 1);
    EXPECT_EQ(com->Set3DModifiedValue(1), 1);
    // The setters above run before this, while the entity is not yet in the database and needs no
    // opening for write.
    Append(ent);
    names.push_back(c.name);
    ++n;
  }

  // The checks below depend on the ids coming back in the order of appending: ids[i] has to belong
  // to names[i].
  std::vector<AcDbObjectId> ids = SaveAndReopen();
  ASSERT_EQ(ids.size(), names.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Opened<AcDbEntity> ent(ids[i], AcDb::kForRead);
    ASSERT_TRUE(ent) << names[i];
    // isA gives the exact class. An isKindOf test would also pass if, say, a special beam came
    // back as something derived from it.
    EXPECT_STREQ(ent->isA()->name(), names[i].c_str());
    const QnComEntity* com = QnComEntity::Of(ent.p);
    ASSERT_NE(com, nullptr);
    const QnComEntData& d = com->ComData();
    int k = static_cast<int>(i);
    EXPECT_EQ(d.comId, k % 2 ? -2 : 200 + k) << names[i];
    EXPECT_EQ(d.name, "名称-" + std::to_string(k));
    EXPECT_EQ(d.sizeInfo, "300*600");
    EXPECT_EQ(d.textColor, k % 2 ? 160 : 256);
    EXPECT_EQ(d.freedomDraw, 1);
    EXPECT_EQ(d.modified3D, 1);
    AcDbPolyline back;
    // One call serves both kinds of component, whether the outline is the entity itself or a
    // polyline it holds.
    ASSERT_EQ(com->GetPlanOutline(back), 1) << names[i];
    ASSERT_EQ(back.numVerts(), 4u);
    AcGePoint2d p;
    double bulge = 0;
    back.getPointAt(2, p);
    back.getBulgeAt(2, bulge);
    EXPECT_DOUBLE_EQ(p.x, 2000.0 * k + 1000);
    EXPECT_DOUBLE_EQ(bulge, 0.5);
    EXPECT_TRUE(back.isClosed());
  }
}

// The kind-of order the type lookup relies on: special beams and slabs are
// beams and slabs, and no family root is a kind of another.
TEST_F(ShapeTest, FamiliesAreSeparate) {
  // All 36 ordered pairs are tried. A class counts as derived from itself, so the expected answer
  // is true just where the two names are equal.
  const char* roots[] = {"QnAcDbPLEntBase", "CQnDbEntBase", "CQnDbTrimable", "CQnDbLiang", "CQnDbBan", "CQnDbMTJC"};
  for (const char* a : roots)
    for (const char* b : roots)
      EXPECT_EQ(acrxFindClass(a)->isDerivedFrom(acrxFindClass(b)), std::string(a) == b) << a << " " << b;
  EXPECT_TRUE(CQnDbBD::desc()->isDerivedFrom(CQnDbBan::desc()));
  EXPECT_TRUE(CQnDbAnLiang::desc()->isDerivedFrom(CQnDbLiang::desc()));
  // A beam contains a polyline but is not one, while QnAcDbTcq really derives from it. Code that
  // casts to AcDbPolyline therefore finds only the second sort.
  EXPECT_FALSE(CQnDbLiang::desc()->isDerivedFrom(AcDbPolyline::desc()));
  EXPECT_TRUE(QnAcDbTcq::desc()->isDerivedFrom(AcDbPolyline::desc()));
}

// Own elevations of each shaped kind survive the drawing file.
TEST_F(ShapeTest, ElevationDataReopens) {
  auto* line = new QnAcDbWallDerocate();
  line->addVertexAt(0, AcGePoint2d(0, 0));
  line->addVertexAt(1, AcGePoint2d(1000, 0));
  line->dWidth = 300;
  line->dLeftWidth = 100;
  // The elevation object comes back through a base pointer. The cast checks that this kind of
  // entity made the line version, which has separate start and end tops.
  auto* lineBg = dynamic_cast<CBGLine*>(line->GetBGData());
  ASSERT_NE(lineBg, nullptr);
  lineBg->AppendBGMode(CBGData::kOwnTop);
  // Different values for start and end, so that a mix-up of the two in filing would be noticed.
  lineBg->SetDingBG(2900.0, 3100.0);

  auto* pole = new QnAcDbPole();
  auto* poleBg = dynamic_cast<CBGLine_JD*>(pole->GetBGData());
  ASSERT_NE(poleBg, nullptr);
  poleBg->AppendBGMode(CBGData::kOwnTop);
  poleBg->SetDingBG(4500.0);

  auto* roof = new QnAcDbRoof();
  auto* areaBg = dynamic_cast<CBGArea*>(roof->GetBGData());
  ASSERT_NE(areaBg, nullptr);
  // Three points fix the plane of the roof. The third is 500 higher than the other two, which
  // makes the plane slope.
  areaBg->SetPtOn(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000), AcGePoint3d(0, 1000, 3500));
  areaBg->ChangeBGMode(3);
  EXPECT_EQ(roof->IsSetXb(), 1);
  EXPECT_EQ(roof->IsBGWithProp(), 1);
  EXPECT_EQ(roof->IsGDTZ(), 0);

  auto* floor = new QnAcDbFloor();
  auto* flatBg = dynamic_cast<CBGArea*>(floor->GetBGData());
  // The roof's counterpart: all three points lie at -50, so the surface is flat and a single
  // elevation describes it. After reopening GetDingBG must give that -50.
  flatBg->SetBGMode(floor->GetBGModeProject());
  flatBg->SetPtOn(AcGePoint3d(0, 0, -50), AcGePoint3d(1, 0, -50), AcGePoint3d(0, 1, -50));
  Append(line);
  Append(pole);
  Append(roof);
  Append(floor);

  // The ids follow the order of the four Append calls: line, pole, roof, floor. The index used in
  // each block below depends on it.
  std::vector<AcDbObjectId> ids = SaveAndReopen();
  ASSERT_EQ(ids.size(), 4u);
  {
    Opened<QnAcDbLineTypeEntBase> e(ids[0], AcDb::kForRead);
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->dWidth, 300);
    EXPECT_DOUBLE_EQ(e->dLeftWidth, 100);
    auto* bg = dynamic_cast<const CBGLine*>(e->GetBGData());
    ASSERT_NE(bg, nullptr);
    // The mode is compared for equality, so an additional mode bit picked up on loading would fail
    // as well.
    EXPECT_EQ(bg->GetBGMode(), CBGData::kOwnTop);
    EXPECT_DOUBLE_EQ(bg->GetStartDingBG(), 2900.0);
    EXPECT_DOUBLE_EQ(bg->GetEndDingBG(), 3100.0);
  }
  {
    Opened<QnAcDbDotTypeEntBase> e(ids[1], AcDb::kForRead);
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->GetBGData()->GetDingBG(), 4500.0);
    EXPECT_TRUE(e->GetBGData()->HasBGMode(CBGData::kOwnTop));
  }
  {
    Opened<QnAcDbAreaTypeEntBase> e(ids[2], AcDb::kForRead);
    ASSERT_TRUE(e);
    AcGePoint3d p1, p2, p3;
    EXPECT_EQ(e->GetBg(p1, p2, p3), 1);
    EXPECT_DOUBLE_EQ(p3.z, 3500.0);
    EXPECT_EQ(e->IsSetXb(), 1);
    EXPECT_EQ(e->IsGDTZ(), 0);
  }
  {
    Opened<QnAcDbAreaTypeEntBase> e(ids[3], AcDb::kForRead);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->IsSetXb(), 0);
    EXPECT_EQ(e->IsBGWithProp(), 0);
    EXPECT_EQ(e->IsGDTZ(), 1);
    EXPECT_DOUBLE_EQ(e->GetBGData()->GetDingBG(), -50.0);
  }
}

// The mode operation: on line data it removes own tops, back to the
// type's default; on area data 3 switches a flat elevation to the plane.
TEST(BGDataTest, ModeOperation) {
  CBGLine line;
  line.AppendBGMode(CBGData::kOwnTop);
  line.ChangeBGMode(2);
  EXPECT_EQ(line.GetBGMode(), 0);
  CBGArea area;
  area.SetBGMode(CBGData::kOwnFlat);
  area.ChangeBGMode(3);
  EXPECT_EQ(area.GetBGMode(), CBGData::kOwnSloped);
  // Giving the mode that is already set clears it, so a second call with the same mode does not
  // simply leave it in place.
  area.ChangeBGMode(CBGData::kOwnSloped);
  EXPECT_EQ(area.GetBGMode(), 0);
}

// Setters need the entity open for write; an empty name and an out-of-range
// colour are refused and change nothing.
TEST_F(ShapeTest, SettersRefuseReadOpenAndBadValues) {
  // The name is set before the room enters the database. It is the value that the refused calls
  // below must leave alone.
  auto* room = new QnAcDbRoom();
  room->SetGjName("房间1");
  AcDbObjectId id = Append(room);
  {
    Opened<QnAcDbPLEntBase> e(id, AcDb::kForRead);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->SetComId(300), 0);
    EXPECT_EQ(e->SetGjName("其他"), 0);
    EXPECT_EQ(e->SetTextColor(160), 0);
  }
  // The read opening ended with the block above. While it lasted, this opening for write would
  // have been refused.
  Opened<QnAcDbPLEntBase> e(id, AcDb::kForWrite);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->SetGjName(""), 0);
  // 256 is the highest colour accepted, so 257 and -1 lie just outside the two ends of the range.
  EXPECT_EQ(e->SetTextColor(257), 0);
  EXPECT_EQ(e->SetTextColor(-1), 0);
  std::string name;
  e->GetGjName(name);
  EXPECT_EQ(name, "房间1");
  // No call in this test has set a colour successfully, so 256 is the value a new room starts
  // with.
  EXPECT_EQ(e->GetTextColor(), 256);
  int comId = 0;
  // The return value tells whether there is an id at all. It turns to 1 once -2 is stored, so -2
  // counts as an id and not as a missing one.
  EXPECT_EQ(e->GetComId(comId), 0);  // none yet
  EXPECT_EQ(e->SetComId(-2), 1);
  EXPECT_EQ(e->GetComId(comId), 1);
  EXPECT_EQ(comId, -2);
}

// The component type follows the project's component; the class's own
// type stands in without one. Refreshing takes the project's name.
TEST_F(ShapeTest, TypeAndNameFromTheProject) {
  // Type 705 differs from the class's own 704, so the result shows which of the two sources
  // answered.
  int comId = NewComponent(705, "墙面-1");
  auto* finish = new QnAcDbWallDerocate();
  finish->SetComId(comId);
  AcDbObjectId id = Append(finish);
  Opened<QnAcDbPLEntBase> e(id, AcDb::kForWrite);
  ASSERT_TRUE(e);
  int type = 0;
  EXPECT_EQ(e->GetComtype(type), 1);
  EXPECT_EQ(type, 705);
  EXPECT_EQ(e->UpDataFromDb(0), 1);
  std::string name;
  e->GetGjName(name);
  EXPECT_EQ(name, "墙面-1");
  // No project component stands behind -2. The type falls back to 704, and the refresh returns 0
  // because it has nothing to take a name from.
  e->SetComId(-2);
  EXPECT_EQ(e->GetComtype(type), 1);
  EXPECT_EQ(type, 704);
  EXPECT_EQ(e->UpDataFromDb(0), 0);
}

// A damaged record is refused by the reader, never read half.
TEST_F(ShapeTest, TruncatedRecordIsRefused) {
  auto* room = new QnAcDbRoom();
  room->addVertexAt(0, AcGePoint2d(0, 0));
  room->SetGjName("房间1");
  Append(room);
  std::string path = (folder / "cut.dwg").string();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  // The saved drawing is parsed as JSON here: a list of objects, each with its class name and its
  // filed values in order. That makes it possible to damage a single field.
  nlohmann::json doc = nlohmann::json::parse(qntest::ReadFile(path));
  // Drop the last field of the room's record (its area data).
  bool cut = false;
  for (auto& obj : doc["objects"])
    if (obj["class"] == "QnAcDbRoom") {
      obj["fields"].erase(obj["fields"].size() - 1);
      cut = true;
    }
  // Makes sure that a room was found and cut. Otherwise an intact drawing would be read back and
  // the failure below would point at the reader.
  ASSERT_TRUE(cut);
  std::string text = doc.dump();
  qntest::WriteFile(path, text);
  // A database meant for readDwgFile is built without default contents, which is what the first
  // argument false asks for.
  AcDbDatabase other(false, true);
  EXPECT_NE(other.readDwgFile(path.c_str()), Acad::eOk);
}

// A stored name colour outside the index range is refused, not wrapped to
// another colour when drawn.
TEST_F(ShapeTest, TextColourOutOfRangeIsRefused) {
  auto* room = new QnAcDbRoom();
  room->addVertexAt(0, AcGePoint2d(0, 0));
  room->SetGjName("房间2");
  room->SetTextColor(160);
  Append(room);
  std::string path = (folder / "colour.dwg").string();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  nlohmann::json doc = nlohmann::json::parse(qntest::ReadFile(path));
  // 257 is the first value past the top and -1 the first below the bottom. 65537 would turn into 1
  // if it were cut to 16 bits, so it catches a range check made after narrowing.
  for (int bad : {257, 65537, -1}) {
    // Each value starts from a fresh copy, so every file written has just one wrong field.
    nlohmann::json changed = doc;
    bool set = false;
    for (auto& obj : changed["objects"]) {
      if (obj["class"] != "QnAcDbRoom") continue;
      auto& fields = obj["fields"];
      // A field is a pair with its value at index 1. Writing the bound as i + 2 < size keeps
      // fields[i + 2] valid and avoids an unsigned underflow on short records.
      for (std::size_t i = 0; i + 2 < fields.size(); ++i)
        if (fields[i][1] == "房间2") {
          // Confirms that the field two places after the name is the colour before overwriting it,
          // so a changed layout fails here and not by damaging some other field.
          ASSERT_EQ(fields[i + 2][1], 160);  // name, size, colour
          fields[i + 2][1] = bad;
          set = true;
          break;
        }
    }
    ASSERT_TRUE(set);
    qntest::WriteFile(path, changed.dump());
    AcDbDatabase other(false, true);
    EXPECT_NE(other.readDwgFile(path.c_str()), Acad::eOk) << bad;
  }
}

// Non-finite coordinates and a negative width in a line component's record
// are refused; the entity keeps what it had.
TEST_F(ShapeTest, LineComponentRecordOutOfRangeIsRefused) {
  using Kind = AcDbMemFiler::Kind;
  // The wall stays outside any database. It can be changed and filed in memory without being
  // opened.
  CQnDbWall source;
  ASSERT_EQ(source.SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0.0, 240.0, 120.0), 1);
  AcDbMemFiler filed;
  ASSERT_EQ(source.dwgOutFields(&filed), Acad::eOk);
  std::vector<AcDbMemFiler::Item>& items = filed.items();
  // Starting at items.size() marks "not found". The assertion below then fails, as normal + 1 is
  // not less than the size.
  std::size_t normal = items.size();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == Kind::kVector3d) normal = i;
  ASSERT_LT(normal + 1, items.size());
  ASSERT_EQ(items[normal + 1].kind, Kind::kDouble);  // the outline's elevation
  // From the end: the wall's own flag, the left width, the width, the bulge,
  // the end and the start point.
  const std::size_t n = items.size();
  // Checks the count from the end against a known value: the wall files one flag after the left
  // width, which puts the width at n - 3. A field added later would show here.
  ASSERT_EQ(items[n - 3].d[0], 240.0);
  struct Case {
    const char* what;
    std::size_t item;
    double value;
  };
  // The width needs both of its cases: -1 fails the sign test, whereas NAN passes that test,
  // because comparing it with 0 is false, and is caught only by the finite test.
  const Case cases[] = {
      {"elevation", normal + 1, NAN},  {"normal", normal, INFINITY},   {"width", n - 3, -1.0},
      {"width", n - 3, NAN},           {"left width", n - 2, INFINITY}, {"bulge", n - 4, NAN},
      {"start", n - 6, NAN},
  };
  for (const Case& c : cases) {
    AcDbMemFiler f;
    f.items() = items;
    // For points and vectors this replaces just the first component, x, which is enough to make
    // the whole record refused.
    f.items()[c.item].d[0] = c.value;
    CQnDbWall target;
    // The target begins with width 5 and the record holds 240, so reading 5 afterwards shows that
    // the refused record did not reach the member.
    ASSERT_EQ(target.SetCenterLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0.0, 5.0, 0.0), 1);
    EXPECT_NE(target.dwgInFields(&f), Acad::eOk) << c.what;
    EXPECT_EQ(target.GetWidth(), 5.0) << c.what;
  }
  // The same items without a change must load. This shows that the refusals above come from the
  // altered value and not from the way the record is replayed.
  AcDbMemFiler good;
  good.items() = items;
  CQnDbWall copy;
  ASSERT_EQ(copy.dwgInFields(&good), Acad::eOk);
  EXPECT_EQ(copy.GetWidth(), 240.0);
}
