// Project data and class questions, selection filters on component layers,
// refreshing a kind, the result display, error lists and the highlight
// guard read on the drawing's highlight state.
#include "Host/AcEdSelectionSet.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CDlgShowGj.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Win/Paths.h"

namespace {

// A kind that counts its inner updates and its unhighlighting.
struct CountingKind : TestKindOp {
  using TestKindOp::TestKindOp;
  int inner = 0;
  // Counts the calls per entity. An entity that was never unhighlighted has no entry, so comparing
  // whole maps also finds unwanted calls.
  std::map<AcDbObjectId, int> unlit;

 protected:
  // Logs the component id and the number of ids received, and leaves the list as it is.
  int UpdateInnerImp(AcDbDatabase*, int comId, AcDbObjectIdArray& ids) override {
    calls.push_back("UpdateInnerImp:" + std::to_string(comId) + ":" + std::to_string(ids.size()));
    return 1;
  }
  // Passes on to the base class after counting, so the highlight state in the drawing really
  // changes.
  int UnHighLightImp(const AcDbObjectId& id) override {
    ++unlit[id];
    return CGjOp::UnHighLightImp(id);
  }
};

class ProjectDataTest : public OpsTest {
 protected:
  // The layer list is left empty, so the row stands for the one layer name.
  void LayerRow(int comType, const std::string& name) {
    auto* c = CConnectManager::Instance()->GetConnectCtrl();
    ASSERT_EQ(c->ExecuteSQL("INSERT INTO LayerInfo (comtype, floorid, layername, layerlist) VALUES (?, -1000, ?, '')",
                            {CDbParam(static_cast<long long>(comType)), CDbParam(name)}),
              1)
        << c->GetLastError();
  }
  // The entities of model space that the filter selects.
  static AcDbObjectIdArray Filtered(const resbuf* filter) {
    ads_name ss = {0, 0};
    AcDbObjectIdArray ids;
    // "X" searches the whole drawing, without a user's pick. When nothing matches the call does
    // not give RTNORM, and the result is an empty list.
    if (acedSSGet("X", nullptr, nullptr, filter, ss) != RTNORM) return ids;
    // The ids are read out before the selection set is freed, as the set's name is of no use
    // afterwards.
    const auto found = qned::SelectionSetIds(ss);
    acedSSFree(ss);
    return AcDbObjectIdArray(found.begin(), found.end());
  }
  AcDbObjectId OnLayer(const std::string& layer) {
    auto* ent = new CQnDbSS;
    ent->addVertexAt(0, AcGePoint2d(0, 0));
    ent->addVertexAt(1, AcGePoint2d(100, 0));
    const AcDbObjectId id = Append(ent);
    SLPubCls::GjLayerParam_T param;
    param.m_strLayerName = layer;
    EXPECT_EQ(SLPubFun::ChangeGjLayer(id, param), 1);
    return id;
  }
  // An entity that cannot be opened reads as not lit, so a false result alone does not prove that
  // it exists. It is closed again, because an entity left open would block a later open for write.
  static bool Lit(AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool lit = ent->isHighlighted();
    ent->close();
    return lit;
  }
};

}  // namespace

TEST_F(ProjectDataTest, FilterForClassOnTheLayersOfTypes) {
  OpenFreshProject();
  LayerRow(301, "A");
  LayerRow(302, "B");
  LayerRow(303, "A#1");
  resbuf* filter = nullptr;
  // The filter is a chain of two entries: the class name, then one entry with the layers of both
  // types joined by a comma.
  ASSERT_EQ(SLPubFun::GetFilterForGj("QNDBSS", {301, 302}, filter), 1);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->restype, RTDXF0);
  EXPECT_STREQ(filter->resval.rstring, "QNDBSS");
  ASSERT_NE(filter->rbnext, nullptr);
  // Group code 8 is the layer name in DXF.
  EXPECT_EQ(filter->rbnext->restype, 8);
  EXPECT_STREQ(filter->rbnext->resval.rstring, "A,B");
  EXPECT_EQ(filter->rbnext->rbnext, nullptr);
  // The chain belongs to the caller and has to be released after each successful call.
  acutRelRb(filter);

  // Layer names are matched as they stand, not as wildcards.
  const AcDbObjectId own = OnLayer("A#1"), similar = OnLayer("A21");
  filter = nullptr;
  // In a selection filter # stands for any one digit, so "A#1" taken as a pattern would select the
  // entity on A21 as well.
  ASSERT_EQ(SLPubFun::GetFilterForGj("QNDBSS", {303}, filter), 1);
  EXPECT_EQ(Filtered(filter), AcDbObjectIdArray{own});
  acutRelRb(filter);
  filter = nullptr;
  // Without types there is no layer entry, and both entities are selected.
  ASSERT_EQ(SLPubFun::GetFilterForGj("QNDBSS", filter), 1);
  EXPECT_EQ(filter->rbnext, nullptr);
  EXPECT_EQ(Filtered(filter), (AcDbObjectIdArray{own, similar}));
  acutRelRb(filter);

  filter = nullptr;
  // One type without a layer row, here 999, refuses the whole request although 301 has one. The
  // filter stays null, so there is nothing to release.
  EXPECT_EQ(SLPubFun::GetFilterForGj("QNDBSS", {301, 999}, filter), 0);
  EXPECT_EQ(SLPubFun::GetFilterForGj("", {301}, filter), 0);
  EXPECT_EQ(filter, nullptr);
}

TEST_F(ProjectDataTest, TextsNamesAndFolders) {
  struct {
    std::vector<std::string> parts;
    int result;
    std::string text;
  } joins[] = {{{"a", "b", "c"}, 1, "a;b;c"}, {{"a"}, 1, "a"}, {{}, 0, "untouched"}};
  // Separators stand only between the parts. An empty list gives 0 and does not write the text.
  for (const auto& j : joins) {
    std::string text = "untouched";
    EXPECT_EQ(SLPubFun::ChangeToCcxsFormat(j.parts, text), j.result);
    EXPECT_EQ(text, j.text);
  }

  std::string family, type;
  ASSERT_EQ(SLPubFun::Data::GetComTypeName(305, family, type), 1);
  EXPECT_EQ(type, "砖内墙");
  EXPECT_EQ(family, "墙");
  EXPECT_EQ(SLPubFun::Data::GetComTypeName(399, family, type), 0);

  std::string soft, sys, sys16;
  ASSERT_EQ(SLPubFun::GetSoftPath(soft), 1);
  // The returned path uses backslashes, so both sides are resolved before they are compared.
  EXPECT_EQ(qnwin::ResolvePath(soft), qnwin::ResolvePath(qntest::DataHome().string()));
  ASSERT_EQ(SLPubFun::GetSysDataPath(sys), 1);
  EXPECT_EQ(sys, soft + "\\sysdata");
  EXPECT_TRUE(std::filesystem::is_directory(qnwin::ResolvePath(sys)));
  ASSERT_EQ(SLPubFun::GetSys16Path(sys16), 1);
  EXPECT_EQ(sys16, soft + "\\sys16");

  OpenFreshProject();
  const int comId = NewComponent(301, "Q1");
  AddParm(comId, "Hd", "240");
  std::string name = "old";
  // An empty field name is refused with a printed message, and the old content of name is cleared.
  EXPECT_EQ(SLPubFun::Data::GetParamNameFromDataServe(comId, "", name), 0);
  EXPECT_EQ(name, "");
  EXPECT_NE(TakeOut().find("严重错误:数据库索引字段为空!!"), std::string::npos);
  EXPECT_EQ(SLPubFun::Data::GetParamNameFromDataServe(comId, "Hd", name), 1);
  EXPECT_EQ(name, "Hd");
  // Numeric reads: a value that is no finite number or beyond the int range
  // is refused with 0, never handed on as infinity or a wrapped int.
  const struct {
    const char* text;
    int intResult, intValue, realResult;
    double realValue;
  } numbers[] = {{"240", 1, 240, 1, 240.0},      {"-12.5", 1, -12, 1, -12.5},  {"nan", 1, 0, 0, 0.0},
                 {"inf", 1, 0, 0, 0.0},         {"1e999", 1, 1, 0, 0.0},      {"99999999999", 0, 0, 1, 99999999999.0},
                 {"-99999999999", 0, 0, 1, -99999999999.0}};
  // The int form takes what it can read from the front: "-12.5" gives -12, "1e999" gives 1, and
  // "nan" gives 0 with result 1. The real form refuses "nan", "inf" and "1e999" but accepts
  // 99999999999, which is too large for an int.
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.text);
    const std::string parm = std::string("N") + n.text;
    AddParm(comId, parm, n.text);
    // Starting from 7 shows that a refused read also writes 0.
    int i = 7;
    double d = 7;
    EXPECT_EQ(SLPubFun::Data::GetDataFromDataServe(comId, parm, i), n.intResult);
    EXPECT_EQ(i, n.intValue);
    EXPECT_EQ(SLPubFun::Data::GetDataFromDataServe(comId, parm, d), n.realResult);
    EXPECT_EQ(d, n.realValue);
  }
  int floor = 7;
  EXPECT_EQ(SLPubFun::Data::GetCurFloorId(floor), 1);
  EXPECT_EQ(floor, CSLComponentManager::Instance()->GetCurFloorID());
}

TEST_F(ProjectDataTest, ClassQuestions) {
  const AcDbObjectId bwc = Append(new QnAcDbBwc), de = Append(new QnAcDbWallDerocate), line = AddLine();
  EXPECT_EQ(SLPubFun::IsBwc(bwc), 1);
  EXPECT_EQ(SLPubFun::IsBwc(de), 0);
  EXPECT_EQ(SLPubFun::IsWallDe(de), 1);
  EXPECT_EQ(SLPubFun::IsWallDe(line), 0);
  // A null id is answered with 0 like an entity of another class.
  EXPECT_EQ(SLPubFun::IsBwc(AcDbObjectId::kNull), 0);
}

TEST_F(ProjectDataTest, UpDateByComIdRunsTheInnerUpdateInEveryCase) {
  OpenFreshProject();
  const int comId = NewComponent(301, "Q1");
  CountingKind kind({301});
  // The kind exists but is not registered yet, so no operation is found for type 301 and only the
  // message is printed.
  EXPECT_EQ(SLPubFun::UpDateByComId(comId, CGjOp::eUpdateAll), 0);
  EXPECT_NE(TakeOut().find("无法通过comId:<" + std::to_string(comId) + ">取得对应的CGjOp指针,无法完成更新"),
            std::string::npos);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &kind), 1);
  // No entity belongs to the component yet: the result is 0, but the inner update still runs, with
  // an empty list.
  EXPECT_EQ(SLPubFun::UpDateByComId(comId, CGjOp::eUpdateAll), 0);
  EXPECT_EQ(kind.calls, std::vector<std::string>{"UpdateInnerImp:" + std::to_string(comId) + ":0"});

  const AcDbObjectId wall = AddLine();
  // Both entries are needed: accepted makes the kind take the line, and comIds ties it to the
  // component.
  kind.accepted.insert(wall);
  kind.comIds[wall] = comId;
  kind.calls.clear();
  EXPECT_EQ(SLPubFun::UpDateByComId(comId, CGjOp::eUpdateAll), 1);
  ASSERT_FALSE(kind.calls.empty());
  // The inner update comes last, after the entities themselves were updated.
  EXPECT_EQ(kind.calls.back(), "UpdateInnerImp:" + std::to_string(comId) + ":0");
  EXPECT_NE(std::find(kind.calls.begin(), kind.calls.end(), "UpDateFromDbImp[]:3"), kind.calls.end());
}

TEST_F(ProjectDataTest, ShowResultOpensTheDialogOnlyWithOperations) {
  CountingKind kind;
  // An entity without an operation is not enough: the call gives 0 and creates no dialog.
  EXPECT_EQ(SLPubFun::ShowResult({AddLine()}, {}, {}), 0);
  EXPECT_EQ(ShowShowGjDlg(1), 0);  // no dialog was made
  EXPECT_EQ(SLPubFun::ShowResult({AddLine(), AddLine()}, {}, {&kind}), 1);
  ASSERT_NE(GetShowGjDlg(), nullptr);
  EXPECT_EQ(GetShowGjDlg()->m_nCount, 2u);
  // Destroyed here, so the dialog does not outlive the kind, which is local to this test.
  EXPECT_EQ(DestroyShowGjDlg(), 1);
}

TEST_F(ProjectDataTest, HighlightGuard) {
  CountingKind a, b;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &a), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &b), 1);
  const AcDbObjectId x = AddLine(0), y = AddLine(10), z = AddLine(20), stray = AddLine(30);
  a.accepted = {x, y};
  b.accepted = {z};
  {
    // Given ids alone, the guard finds the operation for each one itself: a for x and y, b for z,
    // none for stray.
    SLPubFun::CHighlightOurGj guard({x, stray, y, z});
    EXPECT_TRUE(Lit(x) && Lit(y) && Lit(z));
    EXPECT_FALSE(Lit(stray));
    // 0 because x is already held; a second entry would unhighlight it twice.
    EXPECT_EQ(guard.AddId(x), 0);
    EXPECT_EQ(guard.AddId(stray), 1);  // not handled: neither lit nor held
    EXPECT_EQ(guard.RemoveId(stray), 0);
    // Unhighlights at once and gives up the pair, so the destructor leaves y alone. That is why y
    // is counted once below.
    EXPECT_EQ(guard.RemoveId(y), 1);
    EXPECT_FALSE(Lit(y));
    EXPECT_TRUE(Lit(x) && Lit(z));
    EXPECT_EQ(guard.RemoveId(y), 0);
  }
  EXPECT_FALSE(Lit(x) || Lit(z));
  EXPECT_EQ(a.unlit, (std::map<AcDbObjectId, int>{{x, 1}, {y, 1}}));
  EXPECT_EQ(b.unlit, (std::map<AcDbObjectId, int>{{z, 1}}));

  // A copy holds the same pairs: both remove the highlighting.
  a.unlit.clear();
  {
    SLPubFun::CHighlightOurGj guard(&a, x);
    SLPubFun::CHighlightOurGj copy = guard;
    SLPubFun::CHighlightOurGj none(nullptr, y);
    // Operations and ids are paired by position: x meets the null entry and is skipped, z is
    // paired with b.
    SLPubFun::CHighlightOurGj paired({nullptr, &b}, {x, z});
    SLPubFun::CHighlightOurGj shorter(std::vector<CGjOp*>{&b}, {z, y});  // y has no operation entry
    EXPECT_TRUE(Lit(x) && Lit(z));
    EXPECT_FALSE(Lit(y));
  }
  EXPECT_FALSE(Lit(x) || Lit(z));
  // Once by guard and once by its copy.
  EXPECT_EQ(a.unlit, (std::map<AcDbObjectId, int>{{x, 2}}));
  // The map of b was not cleared: one call from the first block, one from paired and one from
  // shorter make 3.
  EXPECT_EQ(b.unlit, (std::map<AcDbObjectId, int>{{z, 3}}));
  // Highlighting is on or off, not counted: the repeated removal leaves
  // nothing behind, and the next guard lights the component again.
  {
    SLPubFun::CHighlightOurGj again(&a, x);
    EXPECT_TRUE(Lit(x));
  }
  EXPECT_FALSE(Lit(x));

  std::vector<SLPubFun::ErrorInfo> target(1);
  target[0].m_strMsg = "first";
  SLPubFun::AppendErrorInfo(target, {});
  EXPECT_EQ(target.size(), 1u);
  SLPubFun::ErrorInfo more;
  more.m_strMsg = "second";
  more.m_ids = {x, y};
  // Entries are appended without merging equal ones: one old entry and two new ones give 3.
  SLPubFun::AppendErrorInfo(target, {more, more});
  ASSERT_EQ(target.size(), 3u);
  EXPECT_EQ(target[2].m_strMsg, "second");
  EXPECT_EQ(target[2].m_ids, (AcDbObjectIdArray{x, y}));
}
