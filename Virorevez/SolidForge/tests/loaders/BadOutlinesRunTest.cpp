// A floor whose components are drawn with degenerate outlines (a slab of one
// or two vertices, a bow-tie slab), a wall end far beyond any building, or
// bad shape parameters: the run names each such component, the outline or
// parameter and its value in an error line and writes no row for it; the
// sound slab, beam and wall beside the degenerate ones get the rows they get
// on a floor without them.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace badoutlines_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

samplewriter::Component Slab(const char* name)
{
    using P = CComParmsSet_ParmName;
    return {401, name, 1, "", {{Q, P::Width, "板厚(mm)", "120"}, {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}}, 0,
            {}, {BillLine("01", "m3", "4010101\\1033;4010102\\;4010103\\;")}};
}

// The column of calrun::Column with one shape parameter's value replaced.
samplewriter::Component ColumnShaped(const char* name, const char* parm, const char* value)
{
    samplewriter::Component c = calrun::Column(name, {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;")});
    for (auto& s : c.shape)
        if (s.name == parm) s.value = value;
    return c;
}

// The sound components: a slab 6 x 4 m, a beam along its far edge and a
// wall along its near one, all crossing the line y = 0 of the far wall.
void AddSound(calrun::Project& p)
{
    p.components.push_back(Slab("B-1"));
    p.components.push_back(calrun::Beam("KL-1", "2|2|0|2", {BillLine("01", "m3", "1010101\\1012;1010102\\;1010103\\;")}));
    p.components.push_back(calrun::Wall("Q-1", "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\;")}));
}

void DrawSound(samplewriter::Drawing& d, const int* ids)
{
    d.Append(d.Outlined<CQnDbBan>(ids[0], "B-1", samplewriter::Rect(30000, -2000, 36000, 2000)));
    d.Append(d.Outlined<CQnDbLiang>(ids[1], "KL-1", samplewriter::Rect(35875, -2000, 36125, 2000)));
    d.CentreLine<CQnDbWall>(ids[2], "Q-1", AcGePoint3d(30000, -2000, 0), AcGePoint3d(30000, 2000, 0), 200);
}

// The degenerate components of the floor (see Cases) beside sound ones.
struct BadCase {
    samplewriter::Component component;
    std::vector<AcGePoint2d> outline;  // a slab's; none for the columns
    std::string bad;                   // what the error line says after "参数值无效:"
};

std::vector<BadCase> Cases()
{
    return {
        {Slab("B-P"), {{0, 10000}}, "POLY(轮廓)=1个顶点"},
        {Slab("B-L"), {{0, 20000}, {4000, 20000}}, "POLY(轮廓)=2个顶点"},
        {Slab("B-X"), {{0, 30000}, {4000, 34000}, {4000, 30000}, {0, 34000}}, "POLY(轮廓)=自相交"},
        {ColumnShaped("KZ-B", "B", "-400"), {}, "B(截面宽B)=-400"},
        {ColumnShaped("KZ-N", "H", "nan"), {}, "H(截面高H)=nan"},
    };
}

// The project of the cases and the sound components, or (control) of the
// sound components alone.
calrun::Project CasesProject(bool control)
{
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape(), calrun::RectBeamShape()};
    std::vector<std::vector<AcGePoint2d>> outlines;
    if (!control)
        for (const BadCase& c : Cases()) {
            p.components.push_back(c.component);
            outlines.push_back(c.outline);
        }
    AddSound(p);
    p.draw = [outlines, control](samplewriter::Drawing& d, const std::vector<int>& ids) {
        if (control) return DrawSound(d, ids.data());
        for (std::size_t i = 0; i < 3; ++i)
            d.Append(d.Outlined<CQnDbBan>(ids[i], i == 0 ? "B-P" : i == 1 ? "B-L" : "B-X", outlines[i]));
        d.Polyline<QnAcDbPole>(ids[3], "KZ-B", samplewriter::Rect(-200, -10200, 200, -9800));
        d.Polyline<QnAcDbPole>(ids[4], "KZ-N", samplewriter::Rect(-200, -20200, 200, -19800));
        DrawSound(d, &ids[outlines.size()]);
    };
    return p;
}

TEST(BadOutlinesRunTest, ADegenerateOutlineOrShapeIsNamedAndWritesNoRow)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("badoutlines", CasesProject(false), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<BadCase> cases = Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].component.name);
        EXPECT_NE(r.out.find("构件名称:" + cases[i].component.name + " 参数值无效:" + cases[i].bad), std::string::npos)
            << r.out;
        EXPECT_TRUE(calrun::Results(folder, ids[i]).empty());
    }
}

// Beside the refused components the sound slab, beam and wall get the rows
// they get on a floor of their own.
TEST(BadOutlinesRunTest, TheSoundComponentsBesideThemAreCalculatedAsBefore)
{
    std::vector<int> ids, controlIds;
    const auto folder = calrun::Make("badoutlines", CasesProject(false), ids);
    const auto controlFolder = calrun::Make("badoutlines-control", CasesProject(true), controlIds);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const qntest::RunResult rc = calrun::RunCalculation(controlFolder);
    ASSERT_EQ(rc.code, 0) << rc.out << rc.err;
    const std::size_t bad = Cases().size();
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<calrun::ResultRow> expected = calrun::Results(controlFolder, controlIds[k]);
        ASSERT_EQ(expected.size(), 1u) << rc.out;
        EXPECT_GT(expected[0].quantity, 0.0);
        calrun::ExpectRows(calrun::Results(folder, ids[bad + k]), expected, r.out);
    }
}

TEST(BadOutlinesRunTest, AWallEndFarBeyondAnyBuildingIsNamedAndWritesNoRow)
{
    calrun::Project p;
    p.components = {calrun::Wall("Q-E", "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\;")})};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "Q-E", AcGePoint3d(33000, 0, 0), AcGePoint3d(1e300, 0, 0), 200);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("faroutline", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("构件名称:Q-E 参数值无效:Pt_EndPtOfZx(终点)=(1e+300,0,3000)"), std::string::npos) << r.out;
    EXPECT_TRUE(calrun::Results(folder, ids[0]).empty());
}

// A door drawn in a wall that is refused has no wall to be placed in: it
// is named and writes no row, not a 0 row.
TEST(BadOutlinesRunTest, ADoorInARefusedWallIsNamedAndWritesNoRow)
{
    calrun::Project p;
    p.shapes = {samplewriter::RectDoorShape()};
    p.components = {
        calrun::Wall("Q-E", "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\37;")}),
        calrun::Opening(601, "M1", "900", "2100", "0", {BillLine("01", "m2", "6010101\\1062;6010102\\;6010103\\;", "附件高度(mm)\\0")}),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "Q-E", AcGePoint3d(33000, 0, 0), AcGePoint3d(1e300, 0, 0), 200);
        auto* door = d.Outlined<CQnDbDoor>(ids[1], "M1", samplewriter::Rect(34000, -100, 34900, 100));
        door->SetHostEnt(1);
        d.Append(door);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("doorinfarwall", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(calrun::Results(folder, ids[0]).empty());
    EXPECT_NE(r.out.find("构件名称:M1 构件句柄:"), std::string::npos) << r.out;
    EXPECT_TRUE(calrun::Results(folder, ids[1]).empty()) << r.out;
}

// A slab 6 x 4 m, a column at its south-west corner and a wall along its
// south edge, each cut with the others; unless `control`, two more walls run
// from the slab's corners to far beyond any building, one to 1e300 along
// its north edge, one to 1e20 along its west edge through the column.
calrun::Project FarWallsProject(bool control)
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    p.components = {
        {401, "B-1", 1, "", {{Q, P::Width, "板厚(mm)", "120"}, {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}}, 0, {},
         {BillLine("01", "m3", "4010101\\1033;4010102\\;4010103\\1,3,11;")}},
        calrun::Column("KZ-1", {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;")}),
        calrun::Wall("Q-1", "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\1,10,20;")}),
    };
    if (!control)
        for (const char* name : {"Q-E", "Q-F"})
            p.components.push_back(
                calrun::Wall(name, "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\1,10,20;")}));
    p.draw = [control](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Append(d.Outlined<CQnDbBan>(ids[0], "B-1", samplewriter::Rect(0, 0, 6000, 4000)));
        d.Polyline<QnAcDbPole>(ids[1], "KZ-1", samplewriter::Rect(-200, -200, 200, 200));
        d.CentreLine<CQnDbWall>(ids[2], "Q-1", AcGePoint3d(200, 0, 0), AcGePoint3d(6000, 0, 0), 200);
        if (control) return;
        d.CentreLine<CQnDbWall>(ids[3], "Q-E", AcGePoint3d(0, 4000, 0), AcGePoint3d(1e300, 4000, 0), 200);
        d.CentreLine<CQnDbWall>(ids[4], "Q-F", AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1e20, 0), 200);
    };
    return p;
}

// The far walls are named and write no row; the slab, the column and the
// wall beside them get the rows they get without them, and the run ends in
// the usual time (far ends once made it cut every solid of the floor far
// from its place, writing 0 for each, or run on for ever).
TEST(BadOutlinesRunTest, WallsRunningFarOutLeaveTheirNeighboursAsWithoutThem)
{
    constexpr int kUsualTime = 120;  // seconds; the run takes a few
    std::vector<int> ids, controlIds;
    const auto folder = calrun::Make("farwalls", FarWallsProject(false), ids);
    const auto controlFolder = calrun::Make("farwalls-control", FarWallsProject(true), controlIds);
    const qntest::RunResult r = calrun::RunCalculation(folder, true, kUsualTime);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const qntest::RunResult rc = calrun::RunCalculation(controlFolder);
    ASSERT_EQ(rc.code, 0) << rc.out << rc.err;
    EXPECT_NE(r.out.find("构件名称:Q-E 参数值无效:Pt_EndPtOfZx(终点)=(1e+300,4000,3000)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("构件名称:Q-F 参数值无效:Pt_EndPtOfZx(终点)=(0,1e+20,3000)"), std::string::npos) << r.out;
    EXPECT_TRUE(calrun::Results(folder, ids[3]).empty());
    EXPECT_TRUE(calrun::Results(folder, ids[4]).empty());
    for (std::size_t k = 0; k < controlIds.size(); ++k) {
        SCOPED_TRACE(FarWallsProject(true).components[k].name);
        const std::vector<calrun::ResultRow> expected = calrun::Results(controlFolder, controlIds[k]);
        ASSERT_EQ(expected.size(), 1u) << rc.out;
        EXPECT_GT(expected[0].quantity, 0.0);
        calrun::ExpectRows(calrun::Results(folder, ids[k]), expected, r.out);
    }
}

}  // namespace badoutlines_test
