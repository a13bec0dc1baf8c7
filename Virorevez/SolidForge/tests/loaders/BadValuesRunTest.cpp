// A floor whose components hold bad sizes or elevations (negative, not a
// number, not finite, an unknown variable, a top below the bottom; a
// column's or wall's size, top and bottom, and the top or bottom of a beam,
// a slab or a floor finish): the run names each such component, the
// parameter and its value in an error line and writes no row for it; the
// sound column beside them keeps its rows.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace badvalues_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

// The column of calrun::Column with one parameter's value replaced.
samplewriter::Component ColumnWith(const char* name, const std::string& key, const std::string& value)
{
    samplewriter::Component c = calrun::Column(name, {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;")});
    for (auto& parm : c.parms)
        if (parm.name == key) parm.value = value;
    return c;
}

samplewriter::Component WallWith(const char* name, const char* thickness, const char* top)
{
    return {302, name, 1, "",
            {{Q, "qh", "墙厚(mm)", thickness}, {Q, "dingbg", "顶标高(mm)", top}, {Q, "dibg", "底标高(mm)", "0"}},
            0, {}, {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\;")}};
}

// A beam (calrun::Beam) whose top is `top`.
samplewriter::Component BeamWith(const char* name, const char* top)
{
    samplewriter::Component c = calrun::Beam(name, "2|2|0|2", {BillLine("01", "m3", "1010101\\1012;1010102\\;1010103\\;")});
    for (auto& parm : c.parms)
        if (parm.name == "dingbg") parm.value = top;
    return c;
}

// A slab 120 thick whose top is `top`.
samplewriter::Component SlabWith(const char* name, const char* top)
{
    return {401, name, 1, "", {{Q, "Width", "板厚(mm)", "120"}, {Q, "dingbg", "顶标高(mm)", top}}, 0, {},
            {BillLine("01", "m3", "4010101\\1033;4010102\\;4010103\\;")}};
}

// A floor finish whose bottom and top ("jdbg") are given.
samplewriter::Component FloorWith(const char* name, const char* bottom, const char* top)
{
    return {702, name, 1, "", {{Q, "dibg", "底标高(mm)", bottom}, {Q, "jdbg", "顶标高(mm)", top}}, 0, {},
            {BillLine("01", "m2", "7020101\\1087;7020102\\;7020103\\;")}};
}

TEST(BadValuesRunTest, AComponentWithABadSizeOrElevationIsNamedAndWritesNoRow)
{
    const struct {
        samplewriter::Component component;
        std::string bad;  // what the error line says after the component's name
    } cases[] = {
        {ColumnWith("KZ-W", "Width", "-400"), "参数值无效:Width(截面宽)=-400"},
        {ColumnWith("KZ-D", "dingbg", "1/0"), "参数值无效:dingbg(顶标高)=1/0"},
        {ColumnWith("KZ-H", "dingbg", "-3300"), "参数值无效:dingbg(顶标高)=-3300不高于dibg(底标高)=0"},
        {ColumnWith("KZ-I", "dingbg", "$cg*1e308*1e308"), "参数值无效:dingbg(顶标高)=3000*1e308*1e308"},
        {ColumnWith("KZ-V", "dingbg", "$nope"), "参数值无效:dingbg(顶标高)=$nope"},
        {WallWith("Q-N", "nan", "3000"), "参数值无效:qh(墙厚)=nan"},
        {WallWith("Q-F", "inf", "3000"), "参数值无效:qh(墙厚)=inf"},
        {WallWith("Q-A", "abc", "3000"), "参数值无效:qh(墙厚)=abc"},
        {WallWith("Q-Z", "0", "3000"), "参数值无效:qh(墙厚)=0"},
        {WallWith("Q-E", "", "3000"), "缺少参数:qh(墙厚)"},
        // The top, bottom and sill of any kind, which the transport reads.
        {BeamWith("KL-D", "3000abc"), "参数值无效:dingbg(顶标高)=3000abc"},
        {SlabWith("B-D", "1e308"), "参数值无效:dingbg(顶标高)=1e308"},
        {FloorWith("DM-J", "0", "50abc"), "参数值无效:jdbg(顶标高)=50abc"},
        {FloorWith("DM-B", "nan", "0"), "参数值无效:dibg(底标高)=nan"},
    };
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape(), calrun::RectBeamShape()};
    for (const auto& c : cases) p.components.push_back(c.component);
    p.components.push_back(calrun::Column("KZ-1", {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;")}));
    const std::vector<samplewriter::Component> components = p.components;
    p.draw = [components](samplewriter::Drawing& d, const std::vector<int>& ids) {
        // Each component on a spot of its own, apart from the others.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const double x = 3000.0 * static_cast<double>(i);
            const std::string& name = components[i].name;
            const int type = components[i].type;
            if (type == 302)
                d.CentreLine<CQnDbWall>(ids[i], name.c_str(), AcGePoint3d(x, 0, 0), AcGePoint3d(x + 2000, 0, 0), 200);
            else if (type == 101)
                d.Append(d.Outlined<CQnDbLiang>(ids[i], name.c_str(), samplewriter::Rect(x, -125, x + 2000, 125)));
            else if (type == 401)
                d.Append(d.Outlined<CQnDbBan>(ids[i], name.c_str(), samplewriter::Rect(x, -1000, x + 2000, 1000)));
            else if (type == 702)
                d.Polyline<QnAcDbFloor>(ids[i], name.c_str(), samplewriter::Rect(x, -1000, x + 2000, 1000));
            else
                d.Polyline<QnAcDbPole>(ids[i], name.c_str(), samplewriter::Rect(x - 200, -200, x + 200, 200));
        }
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("badvalues", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].component.name);
        EXPECT_NE(r.out.find("构件名称:" + cases[i].component.name + " " + cases[i].bad), std::string::npos)
            << r.out;
        EXPECT_TRUE(calrun::Results(folder, ids[i]).empty());
    }
    // The sound column: 0.4 x 0.4 x 3 = 0.48 m3.
    calrun::ExpectRows(calrun::Results(folder, ids.back()), {{"20101", "m3", 0.48, "(0.16*3)"}}, r.out);
}

// A floor height below 0 would reach a column and a wall through "$cg" and
// put their tops below their bottoms: the floor is not calculated, its line
// names the height, and no component of it writes a row.
TEST(BadValuesRunTest, ANegativeFloorHeightIsNamedAndTheFloorWritesNoRow)
{
    calrun::Project p;
    p.height = "-3300";
    p.shapes = {calrun::RectColumnShape()};
    p.components = {ColumnWith("KZ-CG", "dingbg", "$cg"), WallWith("Q-CG", "200", "$cg")};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<QnAcDbPole>(ids[0], "KZ-CG", samplewriter::Rect(-200, -200, 200, 200));
        d.CentreLine<CQnDbWall>(ids[1], "Q-CG", AcGePoint3d(3000, 0, 0), AcGePoint3d(5000, 0, 0), 200);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("badheight", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    EXPECT_NE(r.out.find("层高\"-3300\"不是有效的数值，本层未计算!"), std::string::npos) << r.out << r.err;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(p.components[i].name);
        EXPECT_TRUE(calrun::Results(folder, ids[i]).empty());
    }
}

}  // namespace badvalues_test
