// Makes the sample project "House": a two-storey house on strip
// foundations. Usage: MakeHouse FOLDER (writes FOLDER/project.qndb, which
// must not exist yet, and the three floor drawings). The database is written
// in one transaction; on failure nothing is kept and the program exits with 1.
#include "HouseDrawings.h"
#include "ProjectDb/ProjectDb.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void Check(bool ok, const std::string& what)
{
    if (!ok) throw std::runtime_error(what);
}

// --- shapes of the section catalogue -----------------------------------------------

CQNVectorEntityInfo_Bian Edge(const char* x, const char* y)
{
    return CQNVectorEntityInfo_Bian(CQNVectorEntityInfo_Bian::Line, CQNVectorEntityInfo_Pt(x, y, "0"));
}

struct Shape {
    int vectorId;
    const char* name;
    const char* sizes[5];  // length, width, height, name X, name Y
    std::vector<CQNVectorEntityInfo_Bian> section;
};

std::vector<Shape> Shapes()
{
    return {
        {20101, "矩形柱", {"B", "H", "0", "B", "H"},
         {Edge("-B/2", "-H/2"), Edge("B/2", "-H/2"), Edge("B/2", "H/2"), Edge("-B/2", "H/2")}},
        // The beam section hangs below its top line.
        {10101, "矩形梁", {"B", "H", "0", "B", "H"},
         {Edge("-B/2", "-H"), Edge("B/2", "-H"), Edge("B/2", "0"), Edge("-B/2", "0")}},
        {60101, "矩形门洞", {"W", "H", "0", "W", "H"},
         {Edge("0", "0"), Edge("W", "0"), Edge("W", "H"), Edge("0", "H")}},
        {60201, "矩形窗洞", {"W", "H", "0", "W", "H"},
         {Edge("0", "0"), Edge("W", "0"), Edge("W", "H"), Edge("0", "H")}},
        // Two steps: the base B1 x H1, the upper step B2 x H2, symmetric.
        {50101, "阶梯形条基", {"B1", "H1+H2", "0", "B1", "H1+H2"},
         {Edge("-B1/2", "0"), Edge("B1/2", "0"), Edge("B1/2", "H1"), Edge("B2/2", "H1"), Edge("B2/2", "H1+H2"),
          Edge("-B2/2", "H1+H2"), Edge("-B2/2", "H1"), Edge("-B1/2", "H1")}},
    };
}

void WriteCatalogue()
{
    CAccessProject_VectorGraphTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CSysVectorGraphTable::CFieldInfo;
    for (const Shape& s : Shapes()) {
        CQNVectorEntityInfo info;
        info.SetSizeItems(s.sizes[0], s.sizes[1], s.sizes[2], s.sizes[3], s.sizes[4], "");
        auto body = std::make_unique<CQNVectorEntityInfo_JM>(s.section);
        body->SetGD("0");
        body->SetDTBL("1");
        body->SetEntRelation(1);
        info.AddSimEnt(std::move(body));
        unsigned char* bytes = nullptr;
        int length = 0;
        Check(info.WriteToBuffer(bytes, length) == 1, std::string("shape ") + s.name);
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::VectorIndex, row, s.vectorId);
        set->SetAsString(F::name, row, s.name);
        set->SetBlob(F::VectorInfo, row, bytes, length);
        CQNVectorEntityInfo::FreeBuffer(bytes);
    }
    Check(table.SaveDataSet(set.get()) == 1, "the section catalogue");
}

// --- floors, project and layers ------------------------------------------------------

void WriteFloors()
{
    struct Floor {
        int id;
        const char* name;
        const char* height;
        double ground;
        const char* drawing;
    };
    const Floor floors[] = {
        {0, "基础层", "1500", -1500, "基础层.dwg"},
        {1, "1", "3300", 0, "1层.dwg"},
        {2, "2", "3000", 3300, "2层.dwg"},
    };
    CAccessProject_FloorTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CProject_FloorTable::CFieldInfo;
    int order = 1;
    for (const Floor& f : floors) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::id, row, f.id);
        set->SetAsString(F::lcmc, row, f.name);
        set->SetAsString(F::cg, row, f.height);
        set->SetAsFloat(F::ldmbg, row, f.ground);
        set->SetAsString(F::dwgname, row, f.drawing);
        set->SetAsInteger(F::sortid, row, order++);
    }
    Check(table.SaveDataSet(set.get()) == 1, "the floors");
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

void WriteLayers()
{
    struct Layer {
        int type;
        const char* name;
        const char* list;
        int colour;  // 0x00RRGGBB
        const char* layer3d;
    };
    const Layer layers[] = {
        {101, "框架梁", "", 0x00FF00, "QN_3D_梁"},
        {201, "框架柱", "", 0xFF0000, "QN_3D_柱"},
        {301, "0墙", "", 0x808080, ""},
        {302, "混凝土墙", "", 0x00FFFF, "QN_3D_墙"},
        {304, "砖墙", "", 0xFF8000, "QN_3D_墙"},
        {315, "虚墙", "", 0x808080, ""},
        {316, "辅助墙", "", 0x808080, ""},
        {401, "现浇板", "", 0xFFFF00, "QN_3D_板"},
        {501, "条形基础", "条形基础|条基边线|条基名称|条基中心线", 0xFF00FF, "QN_3D_基础"},
        {601, "门", "", 0x0000FF, "QN_3D_门窗"},
        {602, "窗", "", 0x00C0FF, "QN_3D_门窗"},
        {702, "楼地面", "", 0xC0C0C0, "QN_3D_装饰"},
    };
    CAccessProject_LayerInfoTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CProject_LayerInfoTable::CFieldInfo;
    for (const Layer& l : layers) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::comtype, row, l.type);
        set->SetAsInteger(F::floorid, row, CSLComponentManager::NoFloor);
        set->SetAsString(F::layername, row, l.name);
        set->SetAsString(F::layerlist, row, l.list);
        set->SetAsInteger(F::showcolor, row, l.colour);
        set->SetAsString(F::linetype, row, "Continuous");
        set->SetAsString(F::layer3d, row, l.layer3d);
    }
    // The foundation level shows its walls in another colour.
    const int row = set->InsertRow(0);
    set->SetAsInteger(F::comtype, row, 304);
    set->SetAsInteger(F::floorid, row, 0);
    set->SetAsString(F::layername, row, "砖墙");
    set->SetAsString(F::layerlist, row, "");
    set->SetAsInteger(F::showcolor, row, 0x804000);
    set->SetAsString(F::linetype, row, "Continuous");
    set->SetAsString(F::layer3d, row, "QN_3D_墙");
    Check(table.SaveDataSet(set.get()) == 1, "the layers");
}

// --- components --------------------------------------------------------------------

struct Parm {
    int type;  // parmtype
    const char* name;
    const char* display;
    const char* value;
};

struct ShapeParm {
    const char* name;
    const char* display;
    const char* value;
};

struct Line {
    int rowType;
    const char* name;
    const char* subname;
    const char* item;
    const char* code;
    const char* title;
    const char* unit;
    const char* formula;
    const char* quantity;
    int rationRow;
};

struct Component {
    int type;
    const char* name;
    int floor;
    const char* remark;
    std::vector<Parm> parms;
    int vectorId;
    std::vector<ShapeParm> shape;
    std::vector<Line> lines;
};

constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

std::vector<Line> ConcreteLines(const char* subname, const char* code, const char* title, const char* quota,
                                const char* quotaTitle)
{
    return {{3, "", subname, "", "", "", "", "", "", 0},
            {2, "01", subname, "体积", code, title, "m3", "A", "", 0},
            {4, "01", subname, "体积", quota, quotaTitle, "10m3", "A", "", 1}};
}

std::vector<Component> Components()
{
    using namespace GjParam;
    const char* top = "$cg";  // components end at the top of their floor
    return {
        {302, "Q-1", 1, "", {{Q, WallParam::strQh, "墙厚(mm)", "200"}, {Q, WallParam::strDbg, "顶标高(mm)", top},
                             {Q, WallParam::strDibg, "底标高(mm)", "0"}, {1, "砼标号", "砼标号", "C30"}},
         0, {}, ConcreteLines("直形墙", "010504001", "直形墙", "5-82", "现浇混凝土 直形墙 C30")},
        {304, "ZQ-1", 1, "", {{Q, WallParam::strQh, "墙厚(mm)", "240"}, {Q, WallParam::strDbg, "顶标高(mm)", top},
                              {Q, WallParam::strDibg, "底标高(mm)", "0"}, {1, "砂浆标号", "砂浆标号", "M5"},
                              {1, "砖类型", "砖类型", "灰砂砖"}},
         0, {},
         {{2, "01", "砖墙", "体积", "010401003", "实心砖墙", "m3", "A", "", 0},
          {4, "01", "砖墙", "体积", "4-10", "混水砖墙 240", "10m3", "A", "", 1}}},
        {201, "KZ-1", 1, "KZ-1 400*400",
         {{Q, CComParmsSet_ParmName::Width, "截面宽(mm)", "400"}, {Q, CComParmsSet_ParmName::Length, "截面高(mm)", "400"},
          {Q, CComParmsSet_ParmName::Height, "柱高(mm)", top}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "20101"},
          {1, "砼标号", "砼标号", "C30"}},
         20101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "400"}},
         ConcreteLines("矩形柱", "010502001", "矩形柱", "5-17", "现浇混凝土 矩形柱 C30")},
        {101, "KL-1", 1, "KL-1 250*500",
         {{Q, CComParmsSet_ParmName::Width, "截面宽(mm)", "250"}, {Q, CComParmsSet_ParmName::Length, "截面高(mm)", "500"},
          {Q, Jc::strDingBg, "顶标高(mm)", top}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "10101"},
          {1, "砼标号", "砼标号", "C30"}},
         10101, {{"B", "截面宽B", "250"}, {"H", "截面高H", "500"}},
         ConcreteLines("矩形梁", "010503002", "矩形梁", "5-27", "现浇混凝土 矩形梁 C30")},
        {401, "B-1", 1, "", {{Q, Ban::strBh, "板厚(mm)", "120"}, {Q, CComParmsSet_ParmName::Width, "板厚(mm)", "120"},
                             {Q, Jc::strDingBg, "顶标高(mm)", top}, {1, "砼标号", "砼标号", "C30"}},
         0, {}, ConcreteLines("平板", "010505003", "平板", "5-38", "现浇混凝土 平板 C30")},
        {601, "M-1", 1, "M-1 900*2100",
         {{Q, CComParmsSet_ParmName::Length, "洞口宽(mm)", "900"}, {Q, CComParmsSet_ParmName::Width, "洞口高(mm)", "2100"},
          {Q, "ldgd", "离地高度(mm)", "0"}, {Q, CComParmsSet_ParmName::VectorID, "洞口形状", "60101"},
          {1, "门类型", "门类型", "木门"}},
         60101, {{"W", "洞口宽W", "900"}, {"H", "洞口高H", "2100"}},
         {{2, "01", "木门", "洞口面积", "010801001", "木质门", "m2", "A", "", 0}}},
        {602, "C-1", 1, "C-1 1500*1500",
         {{Q, CComParmsSet_ParmName::Length, "洞口宽(mm)", "1500"}, {Q, CComParmsSet_ParmName::Width, "洞口高(mm)", "1500"},
          {Q, "ldgd", "离地高度(mm)", "900"}, {Q, CComParmsSet_ParmName::VectorID, "洞口形状", "60201"},
          {1, "窗类型", "窗类型", "塑钢窗"}},
         60201, {{"W", "洞口宽W", "1500"}, {"H", "洞口高H", "1500"}},
         {{2, "01", "塑钢窗", "洞口面积", "010807001", "金属(塑钢)窗", "m2", "A", "", 0}}},
        {501, "TJ-1", 0, "TJ-1 1200/600",
         {{Q, Jc::strJdbg, "基底标高(mm)", "-1500"}, {Q, CComParmsSet_ParmName::Width, "底宽(mm)", "1200"},
          {Q, CComParmsSet_ParmName::Height, "高度(mm)", "600"}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "50101"},
          {1, "砼标号", "砼标号", "C25"}},
         50101, {{"B1", "底阶宽B1", "1200"}, {"H1", "底阶高H1", "300"}, {"B2", "上阶宽B2", "600"}, {"H2", "上阶高H2", "300"}},
         ConcreteLines("带形基础", "010501002", "带形基础", "5-3", "现浇混凝土 带形基础 C25")},
        {702, "DM-1", 1, "", {{Q, Zs::strDibg, "底标高(mm)", "0"}, {Q, Zs::strJdbg, "顶标高(mm)", "$ldmbg+50"},
                              {1, "做法", "面层做法", "水泥砂浆地面"}},
         0, {}, {{2, "01", "楼地面", "面积", "011101001", "水泥砂浆楼地面", "m2", "A", "", 0}}},
        {201, "KZ-1", 2, "KZ-1 400*400",
         {{Q, CComParmsSet_ParmName::Width, "截面宽(mm)", "400"}, {Q, CComParmsSet_ParmName::Length, "截面高(mm)", "400"},
          {Q, CComParmsSet_ParmName::Height, "柱高(mm)", top}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "20101"},
          {1, "砼标号", "砼标号", "C30"}},
         20101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "400"}},
         ConcreteLines("矩形柱", "010502001", "矩形柱", "5-17", "现浇混凝土 矩形柱 C30")},
        {101, "KL-1", 2, "KL-1 250*500",
         {{Q, CComParmsSet_ParmName::Width, "截面宽(mm)", "250"}, {Q, CComParmsSet_ParmName::Length, "截面高(mm)", "500"},
          {Q, Jc::strDingBg, "顶标高(mm)", top}, {Q, CComParmsSet_ParmName::VectorID, "截面形状", "10101"},
          {1, "砼标号", "砼标号", "C30"}},
         10101, {{"B", "截面宽B", "250"}, {"H", "截面高H", "500"}},
         ConcreteLines("矩形梁", "010503002", "矩形梁", "5-27", "现浇混凝土 矩形梁 C30")},
        {401, "B-1", 2, "", {{Q, Ban::strBh, "板厚(mm)", "100"}, {Q, CComParmsSet_ParmName::Width, "板厚(mm)", "100"},
                             {Q, Jc::strDingBg, "顶标高(mm)", top}, {1, "砼标号", "砼标号", "C30"}},
         0, {}, ConcreteLines("平板", "010505003", "平板", "5-38", "现浇混凝土 平板 C30")},
        {301, "0墙", CSLComponentManager::NoFloor, "", {{Q, WallParam::strQh, "墙厚(mm)", "0"}}, 0, {}, {}},
    };
}

void WriteComponents()
{
    CSLComponentManager* registry = CSLComponentManager::Instance();
    CAccessProject_ComParmsTable parmTable;
    CAccessProject_VectorParmsTable shapeTable;
    CAccessProject_QDDETable lineTable;
    CAccessProject_ComponentsTable comTable;
    std::unique_ptr<CSQLDataSet> parms(parmTable.GetEmptyDataSet());
    std::unique_ptr<CSQLDataSet> shapes(shapeTable.GetEmptyDataSet());
    std::unique_ptr<CSQLDataSet> lines(lineTable.GetEmptyDataSet());
    using P = CSysComParamsSetTable::CFieldInfo;
    using V = CProject_VectorParmsTable::CFieldInfo;
    using L = CProject_QDDE_Table::CFieldInfo;
    for (const Component& c : Components()) {
        int id = 0;
        Check(registry->CreateComponent(c.type, c.name, c.floor, id) == 1, registry->GetLastErrorMsg());
        if (*c.remark) {
            std::unique_ptr<CSQLDataSet> row(comTable.GetRowOfID(id));
            row->SetAsString(CProject_ComponentsTable::CFieldInfo::bz, 1, c.remark);
            Check(comTable.SaveDataSet(row.get()) == 1, "a remark");
        }
        for (const Parm& p : c.parms) {
            const int row = parms->InsertRow(0);
            parms->SetAsInteger(P::comid, row, id);
            parms->SetAsString(P::parmname, row, p.name);
            parms->SetAsString(P::parmdisname, row, p.display);
            parms->SetAsString(P::parmvalue, row, p.value);
            parms->SetAsInteger(P::parmtype, row, p.type);
            parms->SetAsString(P::parmlist, row, "");
            parms->SetAsString(P::InvalidMsg, row, "");
        }
        for (const ShapeParm& s : c.shape) {
            const int row = shapes->InsertRow(0);
            shapes->SetAsInteger(V::comid, row, id);
            shapes->SetAsInteger(V::vectorid, row, c.vectorId);
            shapes->SetAsString(V::parmmode, row, "TextParm");
            shapes->SetAsString(V::parmname, row, s.name);
            shapes->SetAsString(V::parmdisname, row, s.display);
            shapes->SetAsString(V::parmvalue, row, s.value);
            shapes->SetAsString(V::parmlist, row, "");
        }
        for (const Line& l : c.lines) {
            const int row = lines->InsertRow(0);
            lines->SetAsInteger(L::comid, row, id);
            lines->SetAsInteger(L::RowType, row, l.rowType);
            lines->SetAsString(L::name, row, l.name);
            lines->SetAsString(L::subname, row, l.subname);
            lines->SetAsString(L::calitemname, row, l.item);
            lines->SetAsString(L::DEID, row, l.code);
            lines->SetAsString(L::DECode, row, l.code);
            lines->SetAsString(L::DEName, row, l.title);
            lines->SetAsString(L::Unit, row, l.unit);
            lines->SetAsString(L::Formulas, row, l.formula);
            lines->SetAsString(L::Quantity, row, l.quantity);
            lines->SetAsString(L::Sections, row, "");
            lines->SetAsString(L::NodeID, row, l.rowType == 2 ? std::to_string(row) : "");
            lines->SetAsInteger(L::RationRow, row, l.rationRow);
            lines->SetAsString(L::ItemCharacter, row, "");
            lines->SetAsString(L::EditMode, row, "0");
        }
    }
    Check(parmTable.SaveDataSet(parms.get()) == 1, "the parameters");
    Check(shapeTable.SaveDataSet(shapes.get()) == 1, "the shape parameters");
    Check(lineTable.SaveDataSet(lines.get()) == 1, "the bill and quota lines");
}

// --- rule rows -----------------------------------------------------------------------

void WriteRules()
{
    // The project's own rows of the default rules (the rule loaders' layout):
    // walls and columns measured by volume with their deductions. Deduction
    // parameters hold rule numbers n (the run makes them 3000 + n).
    struct Rule {
        int id;
        const char* parmid;
        const char* name;
        const char* defvalue;
        const char* listdata;
        const char* initype;
        const char* desc;
    };
    const Rule rules[] = {
        {30201, "302", "混凝土墙", "", "", "", ""},
        {30202, "30201", "体积", "", "", "m3", "墙体积"},
        {30203, "3020101", "计算单位", "", "m3", "m3\\10m3", "可选单位"},
        {30204, "3020103", "扣减规则", "1", "1,2,10,37", "", "扣同类墙、梁、柱、门窗洞口"},
        {20101, "201", "框架柱", "", "", "", ""},
        {20102, "20101", "体积", "", "", "m3", "柱体积"},
        {20103, "2010101", "计算单位", "", "m3", "m3\\10m3", "可选单位"},
        {20104, "2010103", "扣减规则", "2", "1,2", "", "扣梁"},
    };
    std::unique_ptr<CQDDE_JSGZ_Com> jsgz(CQDDE_JSGZ_Com::GetDataSet());
    std::unique_ptr<CDE_SWL_Com> swl(CDE_SWL_Com::GetDataSet());
    for (const Rule& r : rules) {
        const int row = jsgz->InsertRow(0);
        jsgz->SetAsInteger(CQDDE_JSGZ_Com::id, row, r.id);
        jsgz->SetAsString(CQDDE_JSGZ_Com::ParmID, row, r.parmid);
        jsgz->SetAsString(CQDDE_JSGZ_Com::ParmName, row, r.name);
        jsgz->SetAsString(CQDDE_JSGZ_Com::Value, row, "");
        jsgz->SetAsString(CQDDE_JSGZ_Com::DefValue, row, r.defvalue);
        jsgz->SetAsString(CQDDE_JSGZ_Com::ListData, row, r.listdata);
        jsgz->SetAsString(CQDDE_JSGZ_Com::IniType, row, r.initype);
        jsgz->SetAsString(CQDDE_JSGZ_Com::Desc, row, r.desc);
        const int srow = swl->InsertRow(0);
        swl->SetAsInteger(CDE_SWL_Com::id, srow, r.id);
        swl->SetAsString(CDE_SWL_Com::ParmID, srow, r.parmid);
        swl->SetAsString(CDE_SWL_Com::ParmName, srow, r.name);
        swl->SetAsString(CDE_SWL_Com::Value, srow, "");
        swl->SetAsString(CDE_SWL_Com::DefValue, srow, r.defvalue);
        swl->SetAsString(CDE_SWL_Com::ListData, srow, r.listdata);
        swl->SetAsString(CDE_SWL_Com::IniType, srow, r.initype);
        swl->SetAsString(CDE_SWL_Com::Desc, srow, r.desc);
        swl->SetAsString(CDE_SWL_Com::Output, srow, std::string(r.parmid).size() == 5 ? "1" : "");
    }
    CAccessProject_TableOf<CQDDE_JSGZ_Com> jsgzTable;
    CAccessProject_TableOf<CDE_SWL_Com> swlTable;
    Check(jsgzTable.SaveDataSet(jsgz.get()) == 1, "the calculation rules");
    Check(swlTable.SaveDataSet(swl.get()) == 1, "the physical-quantity rules");

    struct Size {
        int id;
        const char* comtype;
        const char* name;
        const char* value;
        const char* inputmode;
    };
    const Size sizes[] = {
        {30201, "3020101", "墙厚(mm)", "200", "1"},
        {20101, "2010101", "柱截面周长(mm)", "1600", "1"},
        {50101, "5010301", "垫层厚度(mm)", "100", "1"},
        {50102, "5010501", "土方工作面宽度(mm)", "300", "1"},
    };
    std::unique_ptr<CQDDE_FJCC_Com> fjcc(CQDDE_FJCC_Com::GetDataSet());
    for (const Size& s : sizes) {
        const int row = fjcc->InsertRow(0);
        fjcc->SetAsInteger(CQDDE_FJCC_Com::id, row, s.id);
        fjcc->SetAsString(CQDDE_FJCC_Com::ComType, row, s.comtype);
        fjcc->SetAsString(CQDDE_FJCC_Com::ParmDisplayName, row, s.name);
        fjcc->SetAsString(CQDDE_FJCC_Com::ParmValue, row, s.value);
        fjcc->SetAsString(CQDDE_FJCC_Com::ListData, row, "");
        fjcc->SetAsString(CQDDE_FJCC_Com::InputMode, row, s.inputmode);
        fjcc->SetAsString(CQDDE_FJCC_Com::CheckReg, row, "($shishu$)");
    }
    CAccessProject_TableOf<CQDDE_FJCC_Com> fjccTable;
    Check(fjccTable.SaveDataSet(fjcc.get()) == 1, "the attachment sizes");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeHouse FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::filesystem::exists(folder / CConnectManager::ProjectFileName)) {
        std::fprintf(stderr, "MakeHouse: %s already holds a project\n", folder.string().c_str());
        return 1;
    }
    CConnectManager* connections = CConnectManager::Instance();
    if (!connections->OpenProject(folder.string())) {
        std::fprintf(stderr, "MakeHouse: %s\n", connections->GetLastError().c_str());
        return 1;
    }
    try {
        CProjectConnectTransaction transaction;
        Check(transaction.IsActive() == 1, "no transaction");
        WriteFloors();
        WriteProjectInfo();
        WriteLayers();
        WriteCatalogue();
        WriteComponents();
        WriteRules();
        CSLComponentManager* registry = CSLComponentManager::Instance();
        Check(registry->SetCurFloorID(1) == 1, "the current floor");
        int column = 0;
        Check(CAccessProject_ComponentsTable().FindComponent_ComName("KZ-1", 201, column, 1) == 1, "the column");
        Check(registry->SetCurComID(column) == 1, "the current component");
        Check(transaction.Commit() == 1, "the commit");
        std::string error;
        Check(DrawHouse(folder.string(), error) == 1, error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MakeHouse: cannot write %s\n", e.what());
        CSLComponentManager::Release();
        CConnectManager::Release();
        std::filesystem::remove(folder / CConnectManager::ProjectFileName, ec);
        for (const char* drawing : {"基础层.dwg", "1层.dwg", "2层.dwg"})
            std::filesystem::remove(folder / std::filesystem::u8path(drawing), ec);
        return 1;
    }
    CSLComponentManager::Release();
    CConnectManager::Release();
    return 0;
}
