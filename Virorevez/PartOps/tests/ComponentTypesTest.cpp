// Component types by entity class, type families, the height parameter,
// name text colours, layers and filtering by operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbText.h"
#include "OpsFixture.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

using Family = Graphic_ComType::eGjType_T;

// The helpers read one property and let go of the entity at once, so that the calls under test can
// open it for writing afterwards.
class ComponentTypesTest : public OpsTest {
 protected:
  // The id has to be one that opens: EXPECT_EQ records a failure but does not stop the function
  // before ent is used.
  int ColourOf(AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    const int c = ent->colorIndex();
    ent->close();
    return c;
  }
  // Ent is the class through which the colour is read. An id that does not open as Ent gives -1, a
  // value that no check here expects, so it shows up as a failure.
  template <class Ent>
  int TextColourOf(AcDbObjectId id) {
    AcDbObjectPointer<Ent> ent(id, AcDb::kForRead);
    return ent ? ent->GetTextColor() : -1;
  }
  std::string LayerOf(AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    std::string name = ent->layer();
    ent->close();
    return name;
  }
};

// Draws one entity for each row and compares the codes it yields with the table. An empty list
// stands for a class without types, for which the call has to return 0.
TEST_F(ComponentTypesTest, TypesOfEveryComponentClass) {
  struct Row {
    std::function<AcDbEntity*()> make;
    std::vector<int> types;
  };
  const std::vector<int> centreLine = {301, 302, 303, 304, 305, 307, 308, 309, 501, 502};
  // The lists are compared as vectors, so the order of the codes counts as well as their presence.
  const Row rows[] = {
      {[] { return new CQnDbQuanLiang; }, {105}},
      {[] { return new CQnDbGuoLiang; }, {106}},
      {[] { return new CQnDbDJ; }, {109}},
      {[] { return new CQnDbZJGJ; }, {110}},
      {[] { return new CQnDbLianLiang; }, {111}},
      {[] { return new CQnDbAnLiang; }, {112}},
      {[] { return new CQnDbLiang; }, {101, 102, 103, 104, 107, 108}},
      {[] { return new CQnDbYZBan; }, {402}},
      {[] { return new CQnDbLT; }, {403}},
      {[] { return new CQnDbGBan; }, {404}},
      {[] { return new CQnDbQBan; }, {405}},
      {[] { return new CQnDbLXBan; }, {406}},
      {[] { return new CQnDbBD; }, {407}},
      {[] { return new CQnDbBan; }, {401}},
      {[] { return new CQnDbMTJC; }, {507}},
      {[] { return new CQnDbSingleJSJ; }, {508}},
      {[] { return new CQnDbPitOfWell; }, {510}},
      {[] { return new CQnDbSTJSJ; }, {511}},
      {[] { return new CQnDbDoor; }, {601}},
      {[] { return new CQnDbWindow; }, {602}},
      {[] { return new CQnDbQHole; }, {603}},
      {[] { return new CQnDbPC; }, {604}},
      {[] { return new CQnDbPC_Diff; }, {605}},
      {[] { return new CQnDbTWindow; }, {606}},
      {[] { return new CQnDbHabitacle; }, {607}},
      {[] { return new CQnDbWinBan_Diff; }, {608}},
      {[] { return new QnAcDbRoom; }, {701}},
      {[] { return new QnAcDbFloor; }, {702}},
      {[] { return new QnAcDbWallDerocate; }, {704, 705}},
      {[] { return new QnAcDbPoleDerocate; }, {707}},
      {[] { return new QnAcDbCeiling; }, {710}},
      {[] { return new QnAcDbRoof; }, {711}},
      {[] { return new QnAcDbBwc; }, {712}},
      {[] { return new CQnDbOuterCom; }, {801, 802}},
      {[] { return new CQnDbRailing; }, {803}},
      {[] { return new CQnDbSS; }, {804}},
      {[] { return new CQnDbTY; }, {805}},
      {[] { return new CQnDbStep; }, {806}},
      {[] { return new CQnDbPD; }, {807}},
      {[] { return new CQnDbPSG; }, {808}},
      {[] { return new CQnDbHJD_Modify; }, {809}},
      {[] { return new CQnDbWell; }, {810}},
      {[] { return new CQnDbOuterWallNode; }, {811}},
      {[] { return new CQnDbBuildArea; }, {812}},
      {[] { return new CQnDbPointCom; }, {901}},
      {[] { return new CQnDbLineCom; }, {902}},
      {[] { return new CQnDbAreaCom; }, {903}},
      {[] { return new CQnDbCubeCom; }, {904}},
      {[] { return new CQnDbBanJin; }, {1101, 1102, 1104, 1106, 1201, 1202, 1204}},
      {[] { return new CQnDbBanKBFJ; }, {1103, 1203}},
      {[] { return new CQnDbZZSteelBar; }, {1105, 1205}},
      {[] { return new CQnDbFloorBoard; }, {1107, 1207}},
      {[] { return new CQnDbCJ; }, {1108}},
      {[] { return new CQnDbBanJinArea; }, {1109, 1209}},
      {[] { return new CQnDbUXFBJ; }, {1206}},
      {[] { return new CQnDbCJ_FB; }, {1208}},
      {[] { return new QnAcDbTcq; }, {306}},
      {[] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }, centreLine},
      {[] { return new AcDbArc(AcGePoint3d(0, 0, 0), 5.0, 0.0, 1.0); }, centreLine},
      {[] { return new CQnDbQTJJ; }, {312}},
      {[] { return new QnAcDbPole; }, {201, 202, 203, 204, 503, 504, 505, 506, 509}},
      // Classes without component types.
      {[] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0); }, {}},
      {[] { return new CQnDbWall; }, {}},
      {[] { return new CQnDbLiangZZ; }, {}},
  };
  int index = 0;
  for (const Row& row : rows) {
    // Names the failing row, counted from 0; a trace of 6 is the CQnDbLiang row.
    SCOPED_TRACE(index++);
    const AcDbObjectId id = Append(row.make());
    // The -7 shows that the codes are appended and the caller's content is kept: CQnDbDJ has to
    // give {-7, 109}, and a circle has to leave {-7}.
    std::vector<int> types = {-7};
    EXPECT_EQ(SLPubFun::GetComtypeByClass(id, types), row.types.empty() ? 0 : 1);
    std::vector<int> expected = {-7};
    expected.insert(expected.end(), row.types.begin(), row.types.end());
    EXPECT_EQ(types, expected);
  }

  // Asked twice, a beam leaves both lists.
  const AcDbObjectId beam = Append(new CQnDbLiang);
  std::vector<int> types;
  SLPubFun::GetComtypeByClass(beam, types);
  SLPubFun::GetComtypeByClass(beam, types);
  // CQnDbLiang has six codes and the second call neither clears the list nor drops duplicates, so
  // 2 x 6 = 12.
  EXPECT_EQ(types.size(), 12u);
  AcDbObjectId erased = Append(new CQnDbBan);
  ASSERT_EQ(QnFun::ent::Erase(erased), 1);
  // An erased entity and a null id are refused and add nothing, which is why the size is still 12
  // at the end.
  EXPECT_EQ(SLPubFun::GetComtypeByClass(erased, types), 0);
  EXPECT_EQ(SLPubFun::GetComtypeByClass(AcDbObjectId(), types), 0);
  EXPECT_EQ(types.size(), 12u);
}

// Checks the step from type code to family, first by code and then by component id. The accepted
// codes show the family as the hundreds of the code: 507 gives 5, 1101 gives 11 and 99 gives 0.
TEST_F(ComponentTypesTest, Families) {
  struct Case {
    int type, result;
    int family;  // after the call, from 77
  } cases[] = {{507, 1, 5}, {1002, 1, 10}, {1101, 1, 11}, {99, 1, 0}, {302, 1, 3}, {-1, 0, 77}};
  for (const Case& c : cases) {
    // 77 is a family that no accepted code here yields, so finding it afterwards proves that a
    // refused call, as for -1, wrote nothing.
    Family family = static_cast<Family>(77);
    EXPECT_EQ(SLPubFun::TransComTypeToGjType(c.type, family), c.result) << c.type;
    EXPECT_EQ(family, c.family) << c.type;
  }
  // Family 0 is a real answer for 99. For -1 the translation fails, and that failure must not pass
  // for a match with family 0.
  EXPECT_EQ(SLPubFun::IsThisTypeByComType(99, static_cast<Family>(0)), 1);
  EXPECT_EQ(SLPubFun::IsThisTypeByComType(-1, static_cast<Family>(0)), 0);
  EXPECT_EQ(SLPubFun::IsThisTypeByComType(507, Graphic_ComType::eGjJiChu), 1);
  EXPECT_EQ(SLPubFun::IsThisTypeByComType(507, Graphic_ComType::eGjBan), 0);

  // The functions that take a component id look its type up in the project, so one has to be open
  // from here on.
  OpenFreshProject();
  const int wall = NewComponent(302, "Q-1");
  Family family = static_cast<Family>(77);
  EXPECT_EQ(SLPubFun::TransComIdToGjType(wall, family), 1);
  EXPECT_EQ(family, Graphic_ComType::eGjQiang);
  // Set back to 77 ahead of the two refused calls; the check on family further down covers both of
  // them.
  family = static_cast<Family>(77);
  EXPECT_EQ(SLPubFun::TransComIdToGjType(-1, family), 0);
  EXPECT_EQ(SLPubFun::TransComIdToGjType(9999, family), 0);  // no type
  // The type of a component id the project does not know is no answer.
  int type = 77;
  EXPECT_EQ(SLPubFun::TransComIdToComType(wall, type), 1);
  EXPECT_EQ(type, 302);
  type = 77;
  EXPECT_EQ(SLPubFun::TransComIdToComType(9999, type), 0);
  EXPECT_EQ(type, 77);
  EXPECT_EQ(family, 77);
  EXPECT_EQ(SLPubFun::IsThisTypeByComId(wall, Graphic_ComType::eGjQiang), 1);
  EXPECT_EQ(SLPubFun::IsThisTypeByComId(wall, Graphic_ComType::eGjLiang), 0);
  // An invalid id matches no family, not even 0.
  EXPECT_EQ(SLPubFun::IsThisTypeByComId(-1, static_cast<Family>(0)), 0);
}

TEST_F(ComponentTypesTest, HeightParameterByType) {
  OpenFreshProject();
  // Each parameter a value of its own; the type decides which one is read.
  const std::pair<const char*, const char*> parms[] = {{"Length", "11"}, {"Width", "22"}, {"Height", "33"},
                                                       {"hd", "44"},     {"lbhd", "55"},  {"lggd", "66"}};
  // The expected height names the parameter that was read: 401 expects 22 and so reads Width, 815
  // expects 44 and so reads hd, and 803 expects 66 and so reads lggd. A new type needs only a row
  // here.
  struct Case {
    int type;
    double height;
  } cases[] = {{101, 11}, {104, 11}, {108, 11}, {113, 11}, {103, 33}, {109, 33}, {110, 33}, {401, 22},
               {404, 22}, {405, 22}, {402, 33}, {507, 44}, {815, 44}, {601, 22}, {603, 22}, {607, 22},
               {608, 22}, {805, 22}, {813, 22}, {604, 33}, {801, 55}, {803, 66}, {808, 11}, {811, 11},
               {814, 11}, {812, 33}, {201, 33}};
  for (const Case& c : cases) {
    const int comId = NewComponent(c.type, "C" + std::to_string(c.type));
    // Every component gets all six parameters, so reading the wrong one gives a wrong number and
    // not just a 0.
    for (const auto& [name, value] : parms) AddParm(comId, name, value);
    EXPECT_DOUBLE_EQ(SLPubFun::GetHeight(comId), c.height) << c.type;
  }
  // Nothing to read: 0.
  EXPECT_DOUBLE_EQ(SLPubFun::GetHeight(NewComponent(801, "bare")), 0.0);
  // Texts that parse to no finite number count as nothing to read; 1e999 is beyond the range of a
  // double. Type 201 reads Height, as the table above shows, so the text does reach the
  // conversion.
  for (const char* endless : {"inf", "nan", "1e999"}) {
    const int comId = NewComponent(201, std::string("Z") + endless);
    AddParm(comId, "Height", endless);
    EXPECT_DOUBLE_EQ(SLPubFun::GetHeight(comId), 0.0) << endless;
  }
  // An id the project does not know and a negative id both give 0 and no error value, so a caller
  // cannot tell them from a component without a height.
  EXPECT_DOUBLE_EQ(SLPubFun::GetHeight(9999), 0.0);
  EXPECT_DOUBLE_EQ(SLPubFun::GetHeight(-1), 0.0);
}

TEST_F(ComponentTypesTest, NameTextColours) {
  const AcDbObjectId floor = Append(new QnAcDbFloor);
  const AcDbObjectId slab = Append(new CQnDbGBan);
  const AcDbObjectId ringBeam = Append(new CQnDbQuanLiang);
  const AcDbObjectId raft = Append(new CQnDbMTJC);
  const AcDbObjectId line = AddLine();

  // By component id: back to by-layer whatever the id.
  for (int comId : {5, 0}) {
    // A colour other than 256 is set before each call, so that the 256 read afterwards, the host's
    // index for by-layer, must come from the call under test.
    ASSERT_EQ(SLPubFun::SetCusPlEntColor(floor, 160), 1);
    EXPECT_EQ(TextColourOf<QnAcDbPLEntBase>(floor), 160);
    EXPECT_EQ(SLPubFun::SetCusPlEntColorByComId(floor, comId), 1);
    EXPECT_EQ(TextColourOf<QnAcDbPLEntBase>(floor), 256) << comId;
    ASSERT_EQ(SLPubFun::SetCusPlEntColor(floor, 160), 1);
    EXPECT_EQ(SLPubFun::SetColorByComId(floor, comId), 1);
    EXPECT_EQ(TextColourOf<QnAcDbPLEntBase>(floor), 256) << comId;
  }
  EXPECT_EQ(SLPubFun::SetCusPlEntColor(slab, 160), 0);  // not a polyline component
  EXPECT_EQ(SLPubFun::SetColorByComId(line, 5), 0);
  EXPECT_EQ(SLPubFun::SetCusPlEntColorByComId(AcDbObjectId(), 5), 0);
  EXPECT_EQ(SLPubFun::SetCusPlEntFreedomDraw(floor, 0), 1);
  EXPECT_EQ(SLPubFun::SetCusPlEntFreedomDraw(slab, 0), 0);

  // Any component class takes its text colour.
  EXPECT_EQ(SLPubFun::SetTextColor(floor, 3), 1);
  EXPECT_EQ(TextColourOf<QnAcDbPLEntBase>(floor), 3);
  // These three are of different classes, so the colour is read through QnAcDbComEnt, which each
  // of them opens as.
  for (AcDbObjectId id : {slab, ringBeam, raft}) {
    EXPECT_EQ(SLPubFun::SetTextColor(id, 4), 1);
    EXPECT_EQ(TextColourOf<QnAcDbComEnt>(id), 4);
  }

  // A centre line: the name text of the strip footing (no wall kind here).
  EXPECT_EQ(SLPubFun::SetTextColor(line, 5), 0);
  const AcDbObjectId name = Append(new AcDbText(AcGePoint3d(0, 0, 0), "TJ-1", AcDbObjectId(), 300, 0));
  // Hands out its text only if bit 4 is among the requested bits: a request of 4 or 6 gets the
  // text, one of 3 gets nothing. The checks below therefore pass only if the name text is asked
  // for with that bit.
  struct NamedKind : TestKindOp {
    AcDbObjectId text;
    int GetSubId(const AcDbObjectId&, int bits, AcDbObjectIdArray& out) override {
      if (bits & 4) out.push_back(text);
      return 1;
    }
  } strip;
  strip.text = name;
  strip.accepted.insert(line);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpStripFooting, &strip), 1);
  // The call that was refused above now succeeds, because a registered kind accepts the line. The
  // colour goes to the text it names, so the check reads name and not line.
  EXPECT_EQ(SLPubFun::SetTextColor(line, 5), 1);
  EXPECT_EQ(ColourOf(name), 5);
  // Both values, 65539 and -65533, become 3 when cut to 16 bits. A range check made after such a
  // cut would let them through and turn the text from 5 to 3.
  for (int wraps : {65536 + 3, -65536 + 3}) {  // no colour index: the text keeps its colour
    EXPECT_EQ(SLPubFun::SetTextColor(line, wraps), 0) << wraps;
    EXPECT_EQ(ColourOf(name), 5);
  }
  // This second line is not in the accepted set of strip, so the registered kind does not help it.
  EXPECT_EQ(SLPubFun::SetTextColor(AddLine(50), 6), 0);
  EXPECT_EQ(SLPubFun::SetTextColor(AcDbObjectId(), 6), 0);
}

TEST_F(ComponentTypesTest, LayersOfComponents) {
  OpenFreshProject();
  const int wall = NewComponent(302, "Q-1");
  auto* c = CConnectManager::Instance()->GetConnectCtrl();
  // The colour and the layer name expected below for type 302 come from this row; no row is added
  // for 999, which has to be refused.
  ASSERT_EQ(c->ExecuteSQL("INSERT INTO LayerInfo (comtype, floorid, layername, layerlist, showcolor, linetype) "
                          "VALUES (302, -1000, '砼墙', '', ?, 'DASHED')",
                          {CDbParam(static_cast<long long>(0x00FF00))}),
            1)
      << c->GetLastError();

  AcCmColor colour;
  // A preset index, so that the colour read afterwards must come from the database. In the refused
  // case below the same 9 has to survive.
  colour.setColorIndex(9);
  ASSERT_EQ(SLPubFun::GetColorByComId(wall, colour), 1);
  EXPECT_EQ(colour.rgb(), 0x00FF00u);
  AcCmColor kept;
  kept.setColorIndex(9);
  EXPECT_EQ(SLPubFun::GetColorByComId(9999, kept), 0);
  EXPECT_EQ(kept.colorIndex(), 9);

  SLPubCls::GjLayerParam_T param;
  ASSERT_EQ(SLPubFun::GetGjLayerParamFromDataBaseByComType(302, param), 1);
  EXPECT_EQ(param.m_strLayerName, "砼墙");
  EXPECT_EQ(SLPubFun::GetGjLayerParamFromDataBaseByComType(999, param), 0);

  // The list form stops at the first failure; the ids before it moved.
  const AcDbObjectId a = AddLine(0), b = AddLine(10);
  // The null id stands between the two lines on purpose: a, before it, is moved, while b, after
  // it, stays on layer 0.
  EXPECT_EQ(SLPubFun::ChangeGjLayer(AcDbObjectIdArray{a, AcDbObjectId(), b}, param), 0);
  EXPECT_EQ(LayerOf(a), "砼墙");
  EXPECT_EQ(LayerOf(b), "0");
  // a is already on the target layer by now, and moving it there again still counts as success.
  EXPECT_EQ(SLPubFun::ChangeGjLayer(AcDbObjectIdArray{a, b}, param), 1);
  EXPECT_EQ(LayerOf(b), "砼墙");
  // An empty list returns 0, so a caller must not take 0 to mean that some entity failed to move.
  EXPECT_EQ(SLPubFun::ChangeGjLayer(AcDbObjectIdArray{}, param), 0);
  // Default-built parameters are refused, and a stays on the layer it was moved to before.
  SLPubCls::GjLayerParam_T unnamed;
  EXPECT_EQ(SLPubFun::ChangeGjLayer(AcDbObjectIdArray{a}, unnamed), 0);
  EXPECT_EQ(LayerOf(a), "砼墙");
}

TEST_F(ComponentTypesTest, FilterByOperation) {
  TestKindOp beams;
  const AcDbObjectId a = AddLine(0), b = AddLine(10), other = AddLine(20), erased = AddLine(30);
  // The erased line is in the accepted set, so only its being erased can keep it out of the
  // result.
  beams.accepted = {a, b, erased};
  ASSERT_EQ(QnFun::ent::Erase(erased), 1);
  // b comes before a, the reverse of their creation, so the expected {b, a} shows that the order
  // of the input is kept.
  const AcDbObjectIdArray ids = {other, b, erased, AcDbObjectId(), a};

  // Starts with an entry that the operation does not accept: it has to stay in front, as matches
  // are appended and what is already in out is not filtered.
  AcDbObjectIdArray out = {other};
  EXPECT_EQ(SLPubFun::FilterByGjType(ids, &beams, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{other, b, a}));
  out.clear();
  // No match gives 0, the same result as a null operation.
  EXPECT_EQ(SLPubFun::FilterByGjType(AcDbObjectIdArray{other}, &beams, out), 0);
  EXPECT_EQ(SLPubFun::FilterByGjType(ids, static_cast<CGjOp*>(nullptr), out), 0);

  // By operation type: the registered operation, or a located error.
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beams), 1);
  EXPECT_EQ(SLPubFun::FilterByGjType(ids, CRegistOpSingle::eOpBeam, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{b, a}));
  // Drops the output collected so far, so that the next TakeOut returns only the message of the
  // failing call.
  TakeOut();
  EXPECT_EQ(SLPubFun::FilterByGjType(ids, CRegistOpSingle::eOpSlab, out), 0);
  // The whole text is compared, including the number 2980, so the message must keep that number
  // even when the code that prints it moves.
  EXPECT_EQ(TakeOut(), "\n 取得单件失败!,<file:.\\SLPubFun>,<Line:2980>");
  EXPECT_EQ(SLPubFun::FilterByGjType(AcDbObjectIdArray{}, CRegistOpSingle::eOpBeam, out), 0);
  // An empty list is refused without a message, unlike an operation type that is not registered.
  EXPECT_EQ(TakeOut(), "");
}

}  // namespace
