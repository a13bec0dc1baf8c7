// The beam-slab conversion on a small project: one floor with a beam and two
// slabs drawn, their result rows, picks answered from the script queue.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BeamKit/CLiangExport.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AdsDef.h"
#include "PartOps/CRegistOpSingle.h"
#include "PlanBoxOp.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalLiangBanInfo.h"
#include "ShapeKinds/ComponentEntities.h"
#include "SlabKit/CBanExport.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "ViewsFixture.h"

namespace {

// Plan boxes for one entity class: the drawing scan finds only that class.
class KindBoxOp : public PlanBoxOp {
 public:
  KindBoxOp(std::set<int> types, const char* dxfName) : PlanBoxOp(std::move(types)), m_dxf(dxfName) {}
  int GetFilter(resbuf*& filter) override {
    filter = acutBuildList(RTDXF0, m_dxf, 0);
    return 1;
  }

 private:
  const char* m_dxf;
};

class CalLiangBanTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    qnui::ScriptInput::Instance().Clear();
    SL_UIFunction::ClearSentErrorMsgs();
    OpenFreshProject();
    Sql("DELETE FROM Floor");
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 0, '', 1)");
    auto* reg = CSLComponentManager::Instance();
    ASSERT_EQ(reg->CreateComponent(101, "KL1", 1, beamCom), 1);
    ASSERT_EQ(reg->CreateComponent(401, "B120", 1, slabCom), 1);
    ASSERT_EQ(reg->CreateComponent(401, "B0", 1, thinCom), 1);
    Sql("INSERT INTO ComParms (id, comid, parmname, parmdisname, parmvalue, parmtype) VALUES (1, ?, 'bh', 'bh', '120', 2)",
        {std::to_string(slabCom)});
    Sql("INSERT INTO ComParms (id, comid, parmname, parmdisname, parmvalue, parmtype) VALUES (2, ?, 'bh', 'bh', '0', 2)",
        {std::to_string(thinCom)});
    reg->ResetCache();
    ASSERT_EQ(reg->SetCurFloorID(1), 1);

    slab = Drawn(new CQnDbBan(), slabOp, {0, 0, 6000, 4000});
    thin = Drawn(new CQnDbBan(), slabOp, {10000, 0, 14000, 4000});
    beam = Drawn(new CQnDbLiang(), beamOp, {100, 1000, 5900, 1300});
    outside = Drawn(new CQnDbLiang(), beamOp, {20000, 0, 26000, 300});
    CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabOp);
    CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beamOp);

    // Beam rows: the solid row of a union listing another handle first, two
    // other rows of the beam, and the solid row of a beam not chosen.
    Row(1, beamCom, "FFF|" + H(beam), "实体", "0", "m3", "1001|2.5,10,0,0;3005|0.3,1.2,0,0;2003|0.1,0.4,0,0;");
    Row(2, beamCom, H(beam), "模板", "0", "m2", "1001|9,9,0,0;");
    Row(3, beamCom, H(beam), "实体", "1", "m3", "1001|9,9,0,0;");
    Row(4, beamCom, H(outside), "实体", "0", "m3", "1001|100,100,0,0;");
    // Slab rows: an area row (its volume is area x 0.12), a volume row of
    // the same slab (its area is volume / 0.12), and the slab of thickness 0.
    Row(5, slabCom, H(slab), "实体", "0", "m2", "1001|9,30,0,0;3005|1,2,0,0;");
    Row(6, slabCom, H(slab), "实体", "0", "m3", "1001|0.6,0,0,0;");
    Row(7, thinCom, H(thin), "实体", "0", "m3", "1001|1,5,0,0;");
  }
  void TearDown() override {
    CCalLiang_BanInfo::Release();
    CRegistOpSingle::DeleteAllInstance();
    qnui::ScriptInput::Instance().Clear();
    SL_UIFunction::ClearSentErrorMsgs();
    ViewsTest::TearDown();
  }

  void Row(int id, int comId, const std::string& handles, const char* item, const char* mainmode, const char* unit,
           const char* formula) {
    Sql("INSERT INTO Result (id, comid, cadhandle, calitemid, calitemname, mainmode, unit, formula, gjmode) "
        "VALUES (?, ?, ?, '01', ?, ?, ?, ?, 0)",
        {std::to_string(id), std::to_string(comId), handles, item, mainmode, unit, formula});
  }
  // The gjmode of the rows 1..7.
  std::string Marks() {
    std::string text;
    CConnectManager::Instance()->GetConnectCtrl()->QueryText(
        "SELECT group_concat(gjmode, '') FROM (SELECT gjmode FROM Result ORDER BY id)", {}, text);
    return text;
  }
  // The entity with a rectangular plan outline, accepted by the operation.
  AcDbObjectId Drawn(QnAcDbComEnt* ent, PlanBoxOp& op, std::array<double, 4> box) {
    EXPECT_EQ(ent->SetOutline({AcGePoint2d(box[0], box[1]), AcGePoint2d(box[2], box[1]), AcGePoint2d(box[2], box[3]),
                               AcGePoint2d(box[0], box[3])},
                              std::vector<double>(4, 0.0), true),
              1);
    const AcDbObjectId id = Append(ent);
    op.boxes[id] = box;
    return id;
  }
  static std::string H(AcDbObjectId id) { return id.handle().text(); }
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  static std::string Pick(AcDbObjectId id) { return "handle:" + H(id); }
  static CCalLiang_BanInfo* Info() { return CCalLiang_BanInfo::Instance(); }
  std::vector<double> Sums() {
    std::vector<double> s(4);
    Info()->GetCalResult(s[0], s[1], s[2], s[3]);
    return s;
  }
  int Flags() {
    return CBanExport::IsBanLiangZS(slab) * 1000 + CBanExport::IsBanLiangZS(thin) * 100 +
           CLiangExport::IsBanLiangZS(beam) * 10 + CLiangExport::IsBanLiangZS(outside);
  }

  int beamCom = 0, slabCom = 0, thinCom = 0;
  KindBoxOp slabOp{{401}, "QNDBBAN"};
  KindBoxOp beamOp{{101, 102}, "QNDBLIANG"};
  AcDbObjectId slab, thin, beam, outside;
};

// Beam volume, beam area, slab volume, slab area.
void ExpectSums(const std::vector<double>& sums, const std::vector<double>& expected) {
  ASSERT_EQ(sums.size(), expected.size());
  for (size_t i = 0; i < sums.size(); ++i) EXPECT_NEAR(sums[i], expected[i], 1e-9) << i;
}

TEST_F(CalLiangBanTest, ConvertsSumsAndMarksThenUndoesByHandles) {
  EXPECT_EQ(Sums(), (std::vector<double>{0, 0, 0, 0}));

  // Slabs picked, "Y": the beam inside the first slab is taken, not the one outside.
  Feed({Pick(slab), Pick(thin), "", "Y"});
  ASSERT_EQ(Info()->DoCalLiang_Ban(), 1);
  EXPECT_EQ(Flags(), 1110);
  // Beam: 2.5 - 0.3 + 0.1 and 10 - 1.2 + 0.4. Slab: area 30 - 2 + 0.6/0.12,
  // volume 28 x 0.12 + 0.6; the slab of thickness 0 is left out.
  ExpectSums(Sums(), {2.3, 9.2, 28 * 0.12 + 0.6, 33});
  EXPECT_EQ(Marks(), "1110111");
  const auto& errors = SL_UIFunction::GetSentErrorMsgs();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, "板[B0]的厚度为0或无法读取,不参与梁板折算");

  std::vector<std::string> beams{"x"}, slabs;
  EXPECT_EQ(Info()->GetLiang_BanChooseHandle(beams, slabs), 1);
  EXPECT_EQ(beams, std::vector<std::string>{H(beam)});
  EXPECT_EQ(slabs, (std::vector<std::string>{H(slab), H(thin)}));

  // Converting a converted slab again is refused and changes nothing.
  Feed({Pick(slab), "", "N", Pick(outside), ""});
  EXPECT_EQ(Info()->DoCalLiang_Ban(), 0);
  EXPECT_NE(qnui::CommandLine::Instance().Text().find("折算有重复选择!"), std::string::npos);
  EXPECT_EQ(Flags(), 1110);
  EXPECT_EQ(Marks(), "1110111");

  // Undo by handles (one unknown): flags cleared; every row the conversion
  // marked is reset, the beam's other rows too; the sums stay.
  EXPECT_EQ(Info()->UnSelectZSGJ(beams, std::vector<std::string>{H(slab), H(thin), "FFFF0"}), 1);
  EXPECT_EQ(Flags(), 0);
  EXPECT_EQ(Marks(), "0000000");
  ExpectSums(Sums(), {2.3, 9.2, 28 * 0.12 + 0.6, 33});
}

TEST_F(CalLiangBanTest, PickedBeamsAndUndoByPicking) {
  // Enter at the beam question means picking them; the beam outside is picked.
  Feed({Pick(slab), "", "", Pick(outside), ""});
  ASSERT_EQ(Info()->DoCalLiang_Ban(), 1);
  EXPECT_EQ(Flags(), 1001);
  EXPECT_EQ(Marks(), "0001110");
  ExpectSums(Sums(), {100, 100, 28 * 0.12 + 0.6, 33});
  EXPECT_TRUE(SL_UIFunction::GetSentErrorMsgs().empty());

  // Undo: the slab picked, "Y" takes the beams inside it (not the picked one).
  Feed({Pick(slab), "", "Y"});
  EXPECT_EQ(Info()->UnSelectZSGJ(), 1);
  EXPECT_EQ(Flags(), 1);
  EXPECT_EQ(Marks(), "0001000");

  // Cancelling the beam question keeps the slab: flagged and summed alone.
  Feed({Pick(slab), "", "^C"});
  ASSERT_EQ(Info()->DoCalLiang_Ban(), 1);
  EXPECT_EQ(Flags(), 1001);
  ExpectSums(Sums(), {0, 0, 28 * 0.12 + 0.6, 33});
}

TEST_F(CalLiangBanTest, LivesBetweenRunsUntilReleased) {
  CCalLiang_BanInfo* first = Info();
  Feed({Pick(slab), "", "^C"});
  ASSERT_EQ(first->DoCalLiang_Ban(), 1);
  EXPECT_EQ(Info(), first);
  ExpectSums(Sums(), {0, 0, 28 * 0.12 + 0.6, 33});
  CCalLiang_BanInfo::Release();
  EXPECT_EQ(Sums(), (std::vector<double>{0, 0, 0, 0}));
}

}  // namespace

namespace {

// A slab after a good one, whose thickness is unusable, is left out and
// reported; it never borrows the thickness of the slab before it.
TEST_F(CalLiangBanTest, SlabWithoutUsableThicknessIsLeftOut) {
  for (const char* value : std::initializer_list<const char*>{"-5", "abc", "", nullptr}) {
    SCOPED_TRACE(value ? value : "no thickness row");
    if (value)
      Sql("UPDATE ComParms SET parmvalue = ? WHERE comid = ?", {std::string(value), std::to_string(thinCom)});
    else
      Sql("DELETE FROM ComParms WHERE comid = ?", {std::to_string(thinCom)});
    CSLComponentManager::Instance()->ResetCache();
    SL_UIFunction::ClearSentErrorMsgs();
    Feed({Pick(slab), Pick(thin), "", "^C"});
    ASSERT_EQ(Info()->DoCalLiang_Ban(), 1);
    ExpectSums(Sums(), {0, 0, 28 * 0.12 + 0.6, 33});
    ASSERT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), 1u);
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].text, "板[B0]的厚度为0或无法读取,不参与梁板折算");
    Info()->UnSelectZSGJ({}, {H(slab), H(thin)});
  }
}

}  // namespace
