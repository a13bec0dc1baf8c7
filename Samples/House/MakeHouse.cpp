// Makes the sample project "House": a two-storey house on strip
// foundations. Usage: MakeHouse FOLDER (writes FOLDER/project.qndb, which
// must not exist yet, and the three floor drawings). The database is written
// in one transaction; on failure nothing is kept and the program exits with 1.
#include "HouseDrawings.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "SampleWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace samplewriter;

// --- shapes of the section catalogue -----------------------------------------------

// A B x H rectangle centred on the insertion point under the shape number.
Shape OwnRect(int vectorId, const char* name)
{
    Shape s = RectColumnShape();
    s.vectorId = vectorId;
    s.name = name;
    return s;
}

std::vector<Shape> Shapes()
{
    return {
        RectColumnShape(),
        RectBeamShape(),
        RectDoorShape(),
        RectWindowShape(),
        // Two steps: the base B1 x H1, the upper step B2 x H2, symmetric.
        {50101, "阶梯形条基", {"B1", "H1+H2", "0", "B1", "H1+H2"},
         {Edge("-B1/2", "0"), Edge("B1/2", "0"), Edge("B1/2", "H1"), Edge("B2/2", "H1"), Edge("B2/2", "H1+H2"),
          Edge("-B2/2", "H1+H2"), Edge("-B2/2", "H1"), Edge("-B1/2", "H1")}},
        // --- footing, pile and raft sections ---
        // Own sections (from 100000 on): the footing's and the pile's B x H
        // rectangles, centred.
        OwnRect(100001, "独基截面"),
        OwnRect(100002, "桩截面"),
        // --- end of footing, pile and raft sections ---
        // The drain's channel B wide and h3 deep between walls b1 and b2,
        // H deep in all, hanging below its top line (the display sweeps it
        // along the drain's path).
        {80802, "矩形排水沟", {"B+b1+b2", "H", "0", "B+b1+b2", "H"},
         {Edge("-B/2-b1", "0"), Edge("-B/2", "0"), Edge("-B/2", "-h3"), Edge("B/2", "-h3"), Edge("B/2", "0"),
          Edge("B/2+b2", "0"), Edge("B/2+b2", "-H"), Edge("-B/2-b1", "-H")}},
    };
}

// --- floors, project and layers ------------------------------------------------------

void WriteHouseFloors()
{
    WriteFloors({
        {0, "基础层", "1500", -1500, "基础层.dwg"},
        {1, "1", "3300", 0, "1层.dwg"},
        {2, "2", "3000", 3300, "2层.dwg"},
    });
}

void WriteProjectInfo()
{
    using T = CAccessProject_ProjectInfoTable;
    T table;
    const char* rows[][3] = {
        {T::ProjectName, "工程名称", "House 示例住宅"},
        {T::QDMode, "清单模式", "1"},
        {T::SWSJDPBG, "设计室外地坪(m)", "-0.45"},
        {T::ZRDPG, "自然地坪标高(mm)", "-450"},
        {T::DXSW, "地下水位(m)", "-3.5"},
        {T::DXSWMode, "考虑地下水位", "0"},
        {T::LockGjColor, "锁定构件颜色", "8"},
    };
    for (const auto& r : rows) Check(table.SetProjectInfo_ParmValue(r[0], r[2], r[1]) == 1, r[0]);
}

void WriteHouseLayers()
{
    WriteLayers({
        {101, "框架梁", "", 0x00FF00, "QN_3D_梁"},
        {201, "框架柱", "", 0xFF0000, "QN_3D_柱"},
        {301, "0墙", "", 0x808080, ""},
        {302, "混凝土墙", "", 0x00FFFF, "QN_3D_墙"},
        {304, "砖墙", "", 0xFF8000, "QN_3D_墙"},
        {315, "虚墙", "", 0x808080, ""},
        {316, "辅助墙", "", 0x808080, ""},
        {401, "现浇板", "", 0xFFFF00, "QN_3D_板"},
        {501, "条形基础", "条形基础|条基边线|条基名称|条基中心线", 0xFF00FF, "QN_3D_基础"},
        {104, "基础梁", "", 0x00A000, "QN_3D_基础"},
        {510, "井坑", "", 0xA000A0, "QN_3D_基础"},
        // --- footing, pile and raft layers ---
        {503, "独立基础", "", 0xC000C0, "QN_3D_基础"},
        {506, "桩", "", 0x800080, "QN_3D_基础"},
        {507, "满堂基础", "", 0xE000E0, "QN_3D_基础"},
        // --- end of footing, pile and raft layers ---
        {601, "门", "", 0x0000FF, "QN_3D_门窗"},
        {602, "窗", "", 0x00C0FF, "QN_3D_门窗"},
        {604, "飘窗", "", 0x40A0FF, "QN_3D_门窗"},
        {408, "梯段", "", 0x80FF80, "QN_3D_楼梯"},
        {702, "楼地面", "", 0xC0C0C0, "QN_3D_装饰"},
        {704, "内墙面", "", 0xE0E0C0, "QN_3D_装饰"},
        {710, "天棚", "", 0xD0D0D0, "QN_3D_装饰"},
        {711, "屋面", "", 0xB0B0D0, "QN_3D_装饰"},
        {712, "保温层", "", 0xC0E0C0, "QN_3D_装饰"},
        {804, "散水", "", 0xA0A060, "QN_3D_零星"},
        {806, "台阶", "", 0xA0A060, "QN_3D_零星"},
        // --- drain and balcony layers ---
        {801, "阳台", "", 0xC0A080, "QN_3D_零星"},
        {808, "排水沟", "", 0x8080A0, "QN_3D_零星"},
        // --- end of drain and balcony layers ---
        // --- building area layer ---
        {812, "建筑面积", "", 0xFFC0C0, ""},
        // --- end of building area layer ---
        // The foundation level shows its walls in another colour.
        {304, "砖墙", "", 0x804000, "QN_3D_墙", 0},
    });
}

// --- components --------------------------------------------------------------------

constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

// The floor finish's area: the face over its outline, less the stairs and
// the slab holes it has.
const char* const kFloorFinishRules = "7020101\\1087;7020102\\;7020103\\35,36;";
// The wall face's plaster: the face between its bottom and top, less the
// door and window openings and the skirting band; the skirting's length
// less the openings it runs into.
const char* const kWallFaceRules = "7040101\\1087;7040102\\;7040103\\37,63;";
const char* const kSkirtingRules = "7040401\\1087;7040402\\;7040403\\37;";
// The ceiling's plaster: the face over its outline. The insulation's
// area: the layer between its bottom and top, less the openings.
const char* const kCeilingRules = "7100101\\1087;7100102\\;7100103\\;";
const char* const kInsulationRules = "7120101\\1087;7120102\\;7120103\\37;";
// The plaster with the reveals of the openings in its wall (rule 2004).
const char* const kRevealRules = "7040201\\1087;7040202\\4;7040203\\;";

// The rule choices of the volume items whose rules the installation lists
// as choices only, after the usual national measurement practice: a column
// runs the full height of its floor; a beam runs between the column faces
// and keeps its full depth; a slab gives way to the beams and columns it
// meets (measured to their sides, so the overlap is counted once, in the
// beam or the column); a concrete wall gives way to walls of its kind it
// meets, beams, columns and its openings. Numbers are deduction rules:
// 1 same type, 2 and 3 beams, 10 and 11 columns, 35 stairs, 36 slab holes,
// 37 door and window openings.
constexpr const char* kWallRules = "3020101\\1001;3020102\\;3020103\\1,2,10,20,37;";
constexpr const char* kColumnRules = "2010101\\1007;2010102\\;2010103\\;";
constexpr const char* kBeamRules = "1010101\\1012;1010102\\;1010103\\1,10;";
constexpr const char* kSlabRules = "4010101\\1033;4010102\\;4010103\\1,3,11,35,36;";
// The strip foundation along its own centre line between the axis
// crossings (1024); at a corner the overlap of two strips inside equals the
// corner left outside, so no deduction is chosen.
constexpr const char* kStripRules = "5010101\\1024;5010102\\;5010103\\;";
// The strip's other items along its own centre line (1024; the trench by
// 1041, from the cushion's bottom to the natural ground): the formwork of
// the four risers (the section's edges flagged 3), a cushion 100 out and
// 100 thick with its side formwork, the trench with a work face of 300 and
// no slope, and the tamping of its bottom (the work face counted from the
// strip's edge, as the trench's). The tamping has no bill code of its own
// (010103001 is backfill): it is a quota line of the trench's bill line.
std::vector<Line> StripLines()
{
    const char* const cushion = "垫层外伸宽度(mm)\\100;垫层厚度(mm)\\100;垫层相对位置\\0";
    std::vector<Line> lines =
        ConcreteLines("带形基础", "010501002001", "带形基础", "5-3", "现浇混凝土 带形基础 C25", kStripRules);
    lines.push_back({2, "02", "基础模板", "模板面积", "011702001001", "基础模板 带形基础", "m2", "A",
                     "5010201\\1024;5010202\\;5010203\\;", 0});
    lines.push_back({2, "03", "垫层", "体积", "010501001001", "垫层 带形基础", "m3", "A", "5010301\\1024;5010302\\;5010303\\;",
                     0, cushion});
    lines.push_back({2, "04", "垫层模板", "模板面积", "011702001002", "基础模板 带形基础垫层", "m2", "A",
                     "5010401\\1024;5010402\\;5010403\\;", 0, cushion});
    lines.push_back({2, "05", "挖沟槽土方", "体积", "010101003001", "挖沟槽土方", "m3", "A",
                     "5010501\\1041;5010502\\;5010503\\;", 0,
                     "土方工作面宽度(mm)\\300;土方放坡系数\\0;挖土深度(mm)\\至自然地坪标高"});
    lines.push_back({4, "08", "原土打夯", "面积", "1-127", "原土打夯", "m2", "A",
                     "5010801\\1024;5010802\\;5010803\\;", 1, "土方工作面宽度(mm)\\300;工作面计算方法\\0"});
    return lines;
}
// --- footing, pile and raft lines ---
// DJ-1: its body, the formwork of its sides and a cushion 100 out and 100
// thick; ZH-1: its body and its length, two lines of its one pile type; MJ-1:
// its body, less the pits in it (deduction 101), and its side faces.
std::vector<Line> FootingLines()
{
    return {{2, "01", "独立基础", "体积", "010501003001", "独立基础", "m3", "A", "5030101\\1051;5030102\\;5030103\\;", 0},
            {2, "02", "基础模板", "模板面积", "011702001003", "基础模板 独立基础", "m2", "A", "5030201\\1017;5030202\\;5030203\\;", 0},
            {2, "03", "垫层", "体积", "010501001003", "垫层 独立基础", "m3", "A", "5030301\\1058;5030302\\;5030303\\;", 0,
             "垫层外伸宽度(mm)\\100;垫层厚度(mm)\\100;垫层相对位置\\0"}};
}
std::vector<Line> PileLines()
{
    return {{2, "01", "灌注桩", "体积", "010302001001", "泥浆护壁成孔灌注桩 体积", "m3", "A",
             "5060101\\1051;5060102\\;5060103\\;", 0},
            {2, "03", "灌注桩", "桩长", "010302001002", "泥浆护壁成孔灌注桩 桩长", "m", "A",
             "5060301\\1051;5060302\\;5060303\\;", 0}};
}
std::vector<Line> RaftLines()
{
    return {{2, "01", "满堂基础", "体积", "010501004001", "满堂基础", "m3", "A", "5070101\\1056;5070102\\;5070103\\101;", 0},
            {2, "02", "基础模板", "模板面积", "011702001004", "基础模板 满堂基础", "m2", "A", "5070201\\1057;5070202\\;5070203\\;", 0}};
}
// --- end of footing, pile and raft lines ---
// The stair run: its plan area (the bill's measure) and its concrete volume
// (the quota's).
constexpr const char* kRunAreaRules = "4080101\\1037;4080102\\;4080103\\;";
constexpr const char* kRunVolumeRules = "4081001\\1037;4081002\\;4081003\\;";
// The apron's top face and the step's projected area, as the items measure
// them (the step's from the figures its definition stored).
constexpr const char* kApronRules = "8040101\\1029;8040102\\;8040103\\;";
constexpr const char* kStepRules = "8060101\\1029;8060102\\;8060103\\;";

// A column 400 x 400 (section 20101) from the floor's ground to its top.
Component Column(int floor)
{
    using P = CComParmsSet_ParmName;
    return {201, "KZ-1", floor, "KZ-1 400*400",
            {{Q, P::Width, "截面宽(mm)", "400"}, {Q, P::Length, "截面高(mm)", "400"}, {Q, P::Height, "柱高(mm)", "$cg"},
             {Q, P::VectorID, "截面形状", "20101"}, {1, "砼标号", "砼标号", "C30"},
             {Q, GjParam::WallParam::strDbg, "顶标高(mm)", "$cg"}, {Q, GjParam::WallParam::strDibg, "底标高(mm)", "0"}},
            20101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "400"}},
            ConcreteLines("矩形柱", "010502001001", "矩形柱", "5-17", "现浇混凝土 矩形柱 C30", kColumnRules)};
}

// A beam 250 x 500 (section 10101), its top at the floor's top.
Component Beam(int floor)
{
    using P = CComParmsSet_ParmName;
    return {101, "KL-1", floor, "KL-1 250*500",
            {{Q, P::Width, "截面宽(mm)", "250"}, {Q, P::Length, "截面高(mm)", "500"},
             {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "$cg"}, {Q, P::VectorID, "截面形状", "10101"},
             {1, "砼标号", "砼标号", "C30"}},
            10101, {{"B", "截面宽B", "250"}, {"H", "截面高H", "500"}},
            ConcreteLines("矩形梁", "010503002001", "矩形梁", "5-27", "现浇混凝土 矩形梁 C30", kBeamRules)};
}

// A flat slab `bh` thick, its top at the floor's top.
Component Slab(int floor, const char* bh)
{
    using P = CComParmsSet_ParmName;
    return {401, "B-1", floor, "",
            {{Q, GjParam::Ban::strBh, "板厚(mm)", bh}, {Q, P::Width, "板厚(mm)", bh},
             {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "$cg"}, {1, "砼标号", "砼标号", "C30"}},
            0, {}, ConcreteLines("平板", "010505003001", "平板", "5-38", "现浇混凝土 平板 C30", kSlabRules)};
}

// A straight stair run 1200 wide from the floor's ground: ten risers of 150
// (1500) and nine treads of 260 (2340 in plan), on a waist slab 100 thick.
Component StairRun()
{
    using P = CComParmsSet_ParmName;
    std::vector<ShapeParm> run;
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"ltk", "1200"}, {"Ln", "2340"}, {"Lln", "0"}, {"Lhn", "0"}, {"Lmn", "0"}, {"Lhsn", "0"}, {"m", "10"},
             {"bs", "260"}, {"hs", "150"}, {"TBGD", "1500"}, {"tbh", "100"}})
        run.push_back({name, name, value});
    return {408, "LT-1", 1, "", {{Q, P::VectorID, "梯段形状", "40801"}, {1, "砼标号", "砼标号", "C30"}}, 40801, run,
            {{3, "", "直形楼梯", "", "", "", "", "", "", 0},
             {2, "01", "直形楼梯", "水平投影面积", "010506001001", "直形楼梯", "m2", "A", kRunAreaRules, 0},
             {4, "10", "直形楼梯", "体积", "5-46", "现浇混凝土 直形楼梯 C30", "10m3", "A", kRunVolumeRules, 1}}};
}

std::vector<Component> Components()
{
    using namespace GjParam;
    const char* top = "$cg";  // components end at the top of their floor
    return {
        {302, "Q-1", 1, "", {{Q, WallParam::strQh, "墙厚(mm)", "200"}, {Q, WallParam::strDbg, "顶标高(mm)", top},
                             {Q, WallParam::strDibg, "底标高(mm)", "0"}, {1, "砼标号", "砼标号", "C30"}},
         0, {}, ConcreteLines("直形墙", "010504001001", "直形墙", "5-82", "现浇混凝土 直形墙 C30", kWallRules)},
        {304, "ZQ-1", 1, "", {{Q, WallParam::strQh, "墙厚(mm)", "240"}, {Q, WallParam::strDbg, "顶标高(mm)", top},
                              {Q, WallParam::strDibg, "底标高(mm)", "0"}, {1, "砂浆标号", "砂浆标号", "M5"},
                              {1, "砖类型", "砖类型", "灰砂砖"}},
         0, {},
         {{2, "01", "砖墙", "体积", "010401003001", "实心砖墙", "m3", "A", "", 0},
          {4, "01", "砖墙", "体积", "4-10", "混水砖墙 240", "10m3", "A", "", 1}}},
        Column(1),
        Beam(1),
        Slab(1, "120"),
        {601, "M-1", 1, "M-1 900*2100",
         {{Q, CComParmsSet_ParmName::Length, "洞口宽(mm)", "900"}, {Q, CComParmsSet_ParmName::Width, "洞口高(mm)", "2100"},
          {Q, "ldgd", "离地高度(mm)", "0"}, {Q, CComParmsSet_ParmName::VectorID, "洞口形状", "60101"},
          {Q, CComParmsSet_ParmName::JMBian, "截面边", "2|1|1|1"}, {1, "门类型", "门类型", "木门"}},
         60101, {{"W", "洞口宽W", "900"}, {"H", "洞口高H", "2100"}},
         {{2, "01", "木门", "洞口面积", "010801001001", "木质门", "m2", "A", "6010101\\1062;6010102\\;6010103\\;", 0,
           "附件高度(mm)\\0"}}},
        {602, "C-1", 1, "C-1 1500*1500",
         {{Q, CComParmsSet_ParmName::Length, "洞口宽(mm)", "1500"}, {Q, CComParmsSet_ParmName::Width, "洞口高(mm)", "1500"},
          {Q, "ldgd", "离地高度(mm)", "900"}, {Q, CComParmsSet_ParmName::VectorID, "洞口形状", "60201"},
          {1, "窗类型", "窗类型", "塑钢窗"}},
         60201, {{"W", "洞口宽W", "1500"}, {"H", "洞口高H", "1500"}},
         {{2, "01", "塑钢窗", "洞口面积", "010807001001", "金属(塑钢)窗", "m2", "A", "6020101\\1062;6020102\\;6020103\\;", 0,
           "附件高度(mm)\\0"}}},
        // Its bottom on the foundation floor's ground (the base level is
        // measured from it), its top 600 above.
        {501, "TJ-1", 0, "TJ-1 1200/600",
         {{Q, Jc::strJdbg, "基底标高(mm)", "0"}, {Q, CComParmsSet_ParmName::Width, "底宽(mm)", "1200"},
          {Q, CComParmsSet_ParmName::Height, "高度(mm)", "600"}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "50101"},
          {Q, CComParmsSet_ParmName::JMBian, "截面边", "1|3|1|3|1|3|1|3"}, {1, "砼标号", "砼标号", "C25"}},
         50101, {{"B1", "底阶宽B1", "1200"}, {"H1", "底阶高H1", "300"}, {"B2", "上阶宽B2", "600"}, {"H2", "上阶高H2", "300"}},
         StripLines()},
        {702, "DM-1", 1, "", {{Q, Zs::strDibg, "底标高(mm)", "0"}, {Q, Zs::strJdbg, "顶标高(mm)", "$ldmbg+50"},
                              {1, "做法", "面层做法", "水泥砂浆地面"}},
         0, {}, {{2, "01", "楼地面", "面积", "011101001001", "水泥砂浆楼地面 室内", "m2", "A", kFloorFinishRules, 0}}},
        Column(2),
        Beam(2),
        Slab(2, "100"),
        {301, "0墙", CSLComponentManager::NoFloor, "", {{Q, WallParam::strQh, "墙厚(mm)", "0"}}, 0, {}, {}},
        StairRun(),
        // An apron 800 wide (section 80402: 60 thick, its 100 wide toe 150
        // deep), drawn as its path.
        {804, "SS-1", 1, "", {{Q, CComParmsSet_ParmName::VectorID, "散水形状", "80402"}, {Q, "IsMIRROR", "镜像", "0"}},
         80402, {{"B", "宽B", "800"}, {"H", "高H", "150"}, {"h1", "厚h1", "60"}, {"b", "外沿宽b", "100"}},
         {{2, "01", "散水", "面积", "010507001001", "散水", "m2", "A", kApronRules, 0}}},
        // A step 1.1 x 1.0 in plan: its definition stored its projected
        // area 1.1 m2 and its volume, one riser 150 high whose top meets
        // the door's sill.
        {806, "ST-1", 1, "",
         {{Q, CComParmsSet_ParmName::VectorID, "台阶形状", "80699"}, {Q, "dibg", "底标高(mm)", "-150"}}, 80699,
         {{"TYM", "投影面积", "1.1"}, {"TJ", "体积", "0.165"}, {"A", "宽A", "1100"}, {"W1", "踏步段宽W1", "1000"},
          {"N", "踏步数N", "1"}, {"H1", "踏步高H1", "150"}, {"H", "高H", "150"}},
         {{2, "01", "台阶", "投影面积", "010507004001", "台阶", "m2", "A", kStepRules, 0}}},
        // The plaster on the south wall's room face, 20 thick, with a
        // skirting 150 high, and the plaster with the reveals of the door
        // M-1, 200 wide.
        {704, "NQM-1", 1, "",
         {{Q, Zs::strDibg, "底标高(mm)", "0"}, {Q, Zs::strJdbg, "顶标高(mm)", "2800"}, {Q, "hd", "厚度(mm)", "20"},
          {Q, "TJXHigh", "踢脚高度(mm)", "150"}, {1, "做法", "面层做法", "水泥砂浆墙面"}},
         0, {},
         {{2, "01", "墙面抹灰", "面积", "011201001001", "墙面一般抹灰", "m2", "A", kWallFaceRules, 0,
           "起算标高(mm)\\装饰底标高;计算高度(mm)\\装饰高度"},
          {2, "02", "墙面抹灰含门窗侧壁", "面积", "011201002001", "墙面装饰抹灰", "m2", "A", kRevealRules, 0,
           "起算标高(mm)\\装饰底标高;计算高度(mm)\\装饰高度;门.窗.洞侧壁粉刷宽度(mm)\\200"},
          {2, "04", "踢脚线", "长度", "011105001001", "水泥砂浆踢脚线", "m", "A", kSkirtingRules, 0}}},
        // --- bay window P-1 (119) ---
        // A rectangular bay 1500 wide and 500 deep, glazed on both sides,
        // 900 above the floor in the east wall: its glazing and its bottom
        // board inside the glass line (the piece in the wall is the wall's).
        {604, "P-1", 1, "P-1 1500*1500",
         {{Q, CComParmsSet_ParmName::VectorID, "飘窗形状", "60401"}, {Q, "ldgd", "离地高度(mm)", "900"}},
         60401,
         {{"a", "宽a", "1500"}, {"b", "深b", "500"}, {"b1", "板挑出b1", "100"}, {"h1", "底板厚h1", "100"},
          {"h2", "顶板厚h2", "100"}, {"H", "窗高H", "1500"}, {"W", "洞口宽W", "1500"}, {"H1", "洞口高H1", "1500"}},
         {{2, "01", "飘窗", "玻璃面积", "010807007001", "金属(塑钢、断桥)飘(凸)窗", "m2", "A",
           "6040101\\1029;6040102\\;6040103\\;", 0},
          {2, "03", "飘窗底板", "底板体积", "010505010001", "其他板", "m3", "A", "6040301\\1073;6040302\\;6040303\\;", 0}}},
        // --- end of bay window P-1 ---
        // The ceiling plaster over the room at 2800 (120), and the
        // insulation 40 thick on the south wall's outer face (121), less
        // the openings it covers.
        {710, "TP-1", 1, "", {{Q, Zs::strDibg, "底标高(mm)", "2800"}, {Q, Zs::strJdbg, "顶标高(mm)", "2800"}}, 0, {},
         {{2, "01", "天棚抹灰", "面积", "011301001001", "天棚抹灰", "m2", "A", kCeilingRules, 0}}},
        {712, "BW-1", 1, "",
         {{Q, Zs::strDibg, "底标高(mm)", "0"}, {Q, Zs::strJdbg, "顶标高(mm)", "2800"}, {Q, "hd", "厚度(mm)", "40"}},
         0, {},
         {{2, "01", "保温层", "面积", "011001003001", "保温隔热墙面", "m2", "A", kInsulationRules, 0,
           "起算标高(mm)\\保温层底标高;计算高度(mm)\\保温层高度"}}},
        // The roof finish on floor 2's slab, at the floor's top 3000 (122):
        // its area by the installed default rule.
        {711, "WM-1", 2, "", {{Q, Zs::strDibg, "底标高(mm)", "3000"}, {Q, Zs::strJdbg, "顶标高(mm)", "3000"}}, 0, {},
         {{2, "01", "屋面", "面积", "011001001001", "保温隔热屋面", "m2", "A", "", 0}}},
    };
}

// Creates the components with ids from `first` on: while the blocks before
// them leave ids below `first` free, a placeholder row just below it holds
// them apart, and goes again.
void WriteComponentsFrom(int first, const std::vector<Component>& components)
{
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl(CQnDataBase::ProjectDataBase);
    Check(c != nullptr, "the project connection");
    long long last = 0;
    Check(c->QueryInt("SELECT coalesce(max(\"id\"), 0) FROM \"Components\"", {}, last) == 1, "the last id");
    const bool hold = last < first - 1;
    const long long placeholder = first - 1;
    if (hold)
        Check(c->ExecuteSQL("INSERT INTO \"Components\" (\"id\", \"comtype\", \"comname\", \"floorid\", \"bz\") "
                            "VALUES (?, 301, '占位', ?, '')",
                            {placeholder, static_cast<long long>(CSLComponentManager::NoFloor)}) == 1,
              "the placeholder");
    const std::vector<int> ids = WriteComponents(components);
    if (hold)
        Check(c->ExecuteSQL("DELETE FROM \"Components\" WHERE \"id\" = ?", {placeholder}) == 1, "the placeholder");
    CSLComponentManager::Instance()->ResetCache();
    Check(!ids.empty() && ids.front() == first, "the ids from " + std::to_string(first));
}

// --- footing, pile and raft DJ-1 (130), ZH-1 (131), MJ-1 (132) ---
std::vector<Component> FootingPileRaft()
{
    return {
        // East of the house on the foundation floor: a footing 1000 x 1000,
        // 500 high, its bottom at -1500; a pile 400 x 400, 12 m, its top at
        // -1500; a raft 6 x 8 m, 500 thick, its top at -1000.
        {503, "DJ-1", 0, "DJ-1 1000*1000",
         {{Q, "d_jdbg", "基底标高(mm)", "-1500"}, {Q, CComParmsSet_ParmName::Height, "高度(mm)", "500"},
          {Q, "H", "高H", "500"}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "100001"}},
         100001, {{"B", "宽B", "1000"}, {"H", "高H", "1000"}},
         FootingLines()},
        {506, "ZH-1", 0, "ZH-1 400*400",
         {{Q, CComParmsSet_ParmName::Height, "高度(mm)", "12000"}, {Q, "H", "桩长(mm)", "12000"},
          {Q, "dingbg", "桩顶标高(mm)", "-1500"}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "100002"}},
         100002, {{"B", "宽B", "400"}, {"H", "高H", "400"}},
         PileLines()},
        {507, "MJ-1", 0, "MJ-1 500",
         {{Q, "d_jdbg", "基底标高(mm)", "-1000"}, {Q, "hd", "厚度(mm)", "500"}, {Q, "i_MTJMode", "变截面方式", "0"},
          {Q, "dArr_ALength", "", "0|0|0|0"}, {Q, "dArr_BLength", "", "0|0|0|0"}, {Q, "iArr_FPMode", "", "0|0|0|0"}},
         0, {},
         RaftLines()},
    };
}
// --- end of footing, pile and raft ---

// --- pit PK-1 (133) in the raft MJ-1 ---
// A pit 1000 x 1000, 400 deep below the raft's top (inside its 500), found by the raft it
// lies in (no "mtj_hdl" named): the formwork of its four sides.
std::vector<Component> PitInRaft()
{
    return {
        {510, "PK-1", 0, "", {{Q, "KS", "坑深(mm)", "400"}}, 0, {},
         {{2, "01", "井坑侧面模板", "模板面积", "011702001005", "基础模板 井坑", "m2", "A", "5100101\\1017;5100102\\;5100103\\;",
           0}}},
    };
}
// --- end of pit PK-1 ---

// --- drain PSG-1 (140) and balcony YT-1 (141) ---
// A drain along the south side 2000 out from the south axis, its top on the
// outdoor ground at -450 (section 80802:
// a channel 400 wide and 300 deep between walls 120, 420 deep), on a
// cushion 100 thick reaching 100 beyond its walls; its body, cushion and the
// trench dug from the natural ground to the cushion's bottom; its body in m3
// is billed as an other member (the drain's own code, 地沟, is billed in m).
// A balcony 3000 x 1200 against the north wall, 100 thick, with panels 100
// thick and 1000 high on its east and west edges, and its floor layer; the
// panels' length is a quota line of the balcony's bill line (the panels' own
// code, 栏板, is billed in m3).
std::vector<Component> DrainAndBalcony()
{
    using P = CComParmsSet_ParmName;
    const char* cushion = "垫层厚度(mm)\\100;垫层外伸宽度(mm)\\100;垫层相对位置\\0";
    return {
        {808, "PSG-1", 1, "", {{Q, P::VectorID, "排水沟形状", "80802"}, {Q, "IsMIRROR", "镜像", "0"}, {Q, "dibg", "顶标高(mm)", "-450"}}, 80802,
         {{"B", "沟宽B", "400"}, {"b1", "壁厚b1", "120"}, {"b2", "壁厚b2", "120"}, {"h3", "沟深h3", "300"},
          {"H", "沟高H", "420"}},
         {{2, "01", "排水沟", "体积", "010507007001", "其他构件 排水沟", "m3", "A", "8080101\\1029;8080102\\;8080103\\;", 0},
          {2, "03", "排水沟垫层", "体积", "010501001004", "垫层 排水沟", "m3", "A", "8080301\\1029;8080302\\;8080303\\;", 0,
           cushion},
          {2, "07", "排水沟挖土方", "体积", "010101007001", "管沟土方", "m3", "A",
           "8080701\\1044;8080702\\;8080703\\;", 0}}},
        {801, "YT-1", 1, "",
         {{Q, "ctbhd", "板厚(mm)", "100"},
          {Q, "STRINFO", "栏板边", "1|2|1|2"},
          {Q, "lbhd", "栏板厚度(mm)", "100"},
          {Q, "lbgd", "栏板高度(mm)", "1000"}},
         0, {},
         {{2, "01", "阳台板", "体积", "010505008001", "雨篷、悬挑板、阳台板", "m3", "A",
           "8010101\\1029;8010102\\;8010103\\;", 0},
          {4, "02", "阳台栏板", "长度", "5-52", "现浇混凝土 栏板 C30", "m", "A", "8010201\\1029;8010202\\;8010203\\;", 1},
          {2, "03", "阳台地面", "面积", "011101001002", "水泥砂浆楼地面 阳台", "m2", "A",
           "8010301\\1091;8010302\\;8010303\\;", 0, "楼地面底标高(mm)\\100"}}},
    };
}

// --- end of drain PSG-1 and balcony YT-1 ---

// --- building area JZMJ-1 (150) ---
// The ground floor's building area over the outer faces of its walls (the
// columns standing out of them are not counted): its area by the installed
// default rules, on the bill line of the scaffolding that is measured by it.
std::vector<Component> BuildingArea()
{
    return {{812, "JZMJ-1", 1, "", {}, 0, {}, {{2, "01", "建筑面积", "面积", "011701001001", "综合脚手架", "m2", "A", "", 0}}}};
}
// --- end of building area JZMJ-1 ---

// --- rule rows -----------------------------------------------------------------------

void WriteHouseRules()
{
    // The project's own rows of the default rules (the rule loaders' layout):
    // walls and columns measured by volume with their deductions. Deduction
    // parameters hold rule numbers n (the run makes them 3000 + n).
    WriteRules(WallAndColumnRules());
    WriteSizes({
        {30201, "3020101", "墙厚(mm)", "200", "1"},
        {20101, "2010101", "柱截面周长(mm)", "1600", "1"},
        {50101, "5010301", "垫层厚度(mm)", "100", "1"},
        {50102, "5010501", "土方工作面宽度(mm)", "300", "1"},
    });
}

// --- foundation beam FL-1 (125) ---
// A foundation beam 400 x 600 across the foundation floor, x 600..5400 on y
// 2000 between the strips' faces, standing on the floor's ground (its top
// 600): its concrete along its path and a cushion 100 out and 100 thick.
constexpr int kFoundationBeamId = 125;

Component FoundationBeam()
{
    using P = CComParmsSet_ParmName;
    std::vector<Line> lines = ConcreteLines("基础梁", "010503001001", "基础梁", "5-25", "现浇混凝土 基础梁 C30",
                                            "1040101\\1012;1040102\\;1040103\\;");
    lines.push_back({2, "03", "垫层", "体积", "010501001002", "垫层 基础梁", "m3", "A", "1040301\\1058;1040302\\;1040303\\;", 0,
                     "垫层外伸宽度(mm)\\100;垫层厚度(mm)\\100;垫层相对位置\\0"});
    return {104, "FL-1", 0, "FL-1 400*600",
            {{Q, P::Width, "截面宽(mm)", "400"}, {Q, P::Length, "截面高(mm)", "600"},
             {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "600"}, {Q, P::VectorID, "截面形状", "10101"},
             {Q, P::JMBian, "截面边", "2|2|0|2"}, {1, "砼标号", "砼标号", "C30"}},
            10101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "600"}},
            lines};
}

void WriteFoundationBeam()
{
    WriteComponentsFrom(kFoundationBeamId, {FoundationBeam()});
}
// --- end of foundation beam FL-1 ---

void WriteHouse()
{
    WriteHouseFloors();
    WriteProjectInfo();
    WriteHouseLayers();
    WriteCatalogue(Shapes());
    WriteComponents(Components());
    WriteFoundationBeam();
    WriteComponentsFrom(130, FootingPileRaft());
    WriteComponentsFrom(133, PitInRaft());
    WriteComponentsFrom(140, DrainAndBalcony());
    WriteComponentsFrom(150, BuildingArea());
    WriteHouseRules();
    CSLComponentManager* registry = CSLComponentManager::Instance();
    Check(registry->SetCurFloorID(1) == 1, "the current floor");
    int column = 0;
    Check(CAccessProject_ComponentsTable().FindComponent_ComName("KZ-1", 201, column, 1) == 1, "the column");
    Check(registry->SetCurComID(column) == 1, "the current component");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeHouse FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (std::filesystem::exists(std::filesystem::u8path(folder) / CConnectManager::ProjectFileName)) {
        std::fprintf(stderr, "MakeHouse: %s already holds a project\n", folder.c_str());
        return 1;
    }
    std::string error;
    const auto draw = [&folder](std::string& why) { return DrawHouse(folder, why) == 1; };
    if (!MakeProject(folder, WriteHouse, draw, error)) {
        std::fprintf(stderr, "MakeHouse: %s\n", error.c_str());
        std::error_code ec;
        for (const char* drawing : {"基础层.dwg", "1层.dwg", "2层.dwg"})
            std::filesystem::remove(std::filesystem::u8path(folder) / std::filesystem::u8path(drawing), ec);
        return 1;
    }
    return 0;
}
