// The calls of the calculation kernel and its helpers, answered on the sample
// project House (see Samples/House/README.md for its content).
#include <algorithm>

#include "ProjectFixture.h"

namespace {

using SampleProjectTest = ProjectTest;
// The kind is part of an attribute's key: the column's "Width" is found under Q and not under kind
// 1, while 砼标号 is found under kind 1.
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

}  // namespace

// Each lookup is asked in two forms over one table. The returning form answers an unknown id with
// -1, an empty name or -1000; the out form returns 0 instead, so only there can a caller tell an
// unknown component from a known one without a floor.
TEST_F(SampleProjectTest, RegistryAnswers)
{
    // The project has to be open before the registry is asked, because the current floor and
    // component come from it.
    OpenHouse();
    CSLComponentManager* r = Registry();
    EXPECT_EQ(r->GetCurFloorID(), 1);
    EXPECT_EQ(r->GetCurComID(), kColumn);
    std::string name;
    EXPECT_EQ(r->GetCurComName(name), 1);
    EXPECT_EQ(name, "KZ-1");

    // A type of -1 marks an id that is not a component. A floor of -1000 means no floor, and 0 is
    // the foundation level, so a floor of 0 must not be read as missing.
    struct Case {
        int id;
        int type;
        const char* name;
        int floor;
    };
    const Case cases[] = {
        {kConcreteWall, 302, "Q-1", 1}, {kBrickWall, 304, "ZQ-1", 1}, {kColumn, 201, "KZ-1", 1},
        {kBeam, 101, "KL-1", 1},        {kSlab, 401, "B-1", 1},       {kDoor, 601, "M-1", 1},
        {kWindow, 602, "C-1", 1},       {kStrip, 501, "TJ-1", 0},     {kFinish, 702, "DM-1", 1},
        {kColumn2, 201, "KZ-1", 2},     {kZeroWall, 301, "0墙", -1000}, {kStairRun, 408, "LT-1", 1},
        {kApron, 804, "SS-1", 1},       {kStep, 806, "ST-1", 1},       {kWallFace, 704, "NQM-1", 1},
        {kBayWindow, 604, "P-1", 1},    {kCeiling, 710, "TP-1", 1},    {kInsulation, 712, "BW-1", 1},
        {kRoof, 711, "WM-1", 2},
        {kDrain, 808, "PSG-1", 1},
        {kBalcony, 801, "YT-1", 1},
        {kBuildingArea, 812, "JZMJ-1", 1},
        // Not components: below 102, unused, beyond the 16-bit range.
        {101, -1, "", -1000},           {123, -1, "", -1000},         {40000, -1, "", -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(r->GetComType(c.id), c.type);
        EXPECT_EQ(r->GetComName(c.id), c.name);
        EXPECT_EQ(r->GetFloorId(c.id), c.floor);
        // The out forms: 1 and the value, or 0 with the preset kept.
        int type = -7, floor = -7;
        // None of the rows below holds -7 or "preset", so an output left alone can be told from
        // one that was written.
        std::string n = "preset";
        // Known is derived from the type and not from the floor. The zero wall has type 301 and
        // floor -1000: it counts as known, so the out form must return 1 and write the -1000. Id
        // 101 has type -1, so all three calls must return 0.
        const int known = c.type > 0 ? 1 : 0;
        EXPECT_EQ(r->GetComType(c.id, type), known);
        EXPECT_EQ(r->GetComName(c.id, n), known);
        EXPECT_EQ(r->GetFloorId(c.id, floor), known);
        EXPECT_EQ(type, known ? c.type : -7);
        EXPECT_EQ(n, known ? c.name : "preset");
        EXPECT_EQ(floor, known ? c.floor : -7);
    }
    int zeroWall = 0;
    EXPECT_EQ(CComponentsContainer::GetOQComID(zeroWall), 1);
    EXPECT_EQ(zeroWall, kZeroWall);
    std::vector<int> ids;
    ASSERT_EQ(CAccessProject_ComponentsTable().GetAllComIDArr(ids), 1);
    // The house's 21 components from 102 to 122.
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int id) { return id <= 122; }), 21);
    // --- foundation beam FL-1 ---
    EXPECT_NE(std::find(ids.begin(), ids.end(), 125), ids.end());
    // --- end of foundation beam FL-1 ---
    // --- pit PK-1 ---
    EXPECT_NE(std::find(ids.begin(), ids.end(), 133), ids.end());
    // --- end of pit PK-1 ---
    // --- drain PSG-1 and balcony YT-1 ---
    EXPECT_NE(std::find(ids.begin(), ids.end(), 140), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 141), ids.end());
    // --- end of drain PSG-1 and balcony YT-1 ---
    // --- building area JZMJ-1 ---
    EXPECT_NE(std::find(ids.begin(), ids.end(), 150), ids.end());
    // --- end of building area JZMJ-1 ---
    EXPECT_EQ(ids.front(), 102);
    // Name and type do not single out a component: a KZ-1 of type 201 stands on floor 1 and
    // another on floor 2. The last argument picks the floor, and 2 must lead to kColumn2.
    int found = 0;
    EXPECT_EQ(CAccessProject_ComponentsTable().FindComponent_ComName("KZ-1", 201, found, 2), 1);
    EXPECT_EQ(found, kColumn2);
    std::string bz;
    EXPECT_EQ(CAccessProject_ComponentsTable().GetComponentBz(kColumn, bz), 1);
    EXPECT_EQ(bz, "KZ-1 400*400");
}

// Ownership depends on the form of the call. A set that is returned belongs to the caller and goes
// into a unique_ptr; a set given through an out pointer stays with the registry and must not be
// deleted here.
TEST_F(SampleProjectTest, ParameterSets)
{
    OpenHouse();
    using P = CSysComParamsSetTable::CFieldInfo;
    // A new set: the caller's alone.
    std::unique_ptr<CSysComParamsSetTable> set(Registry()->GetComParmDataSet(kColumn));
    ASSERT_NE(set, nullptr);
    // Rows count from 1, so 1 to 7 are valid here. The count is asserted because the checks below
    // address rows by fixed numbers.
    ASSERT_EQ(set->GetRowCount(), 7);
    EXPECT_EQ(set->GetAsString(P::parmname, 1), "Width");
    EXPECT_EQ(set->GetAsString(P::parmvalue, 1), "400");
    EXPECT_EQ(set->GetAsInteger(P::parmtype, 1), Q);
    EXPECT_EQ(set->GetAsString(P::parmvalue, 3), "$cg");  // stored, not translated
    EXPECT_EQ(set->GetAsInteger(P::parmtype, 5), 1);      // a general attribute
    EXPECT_EQ(set->GetAsString(P::parmname, 6), "dingbg");  // the top and bottom elevations
    EXPECT_EQ(set->GetAsString(P::parmvalue, 6), "$cg");
    EXPECT_EQ(set->GetAsString(P::parmname, 7), "dibg");
    EXPECT_EQ(set->GetAsString(P::parmvalue, 7), "0");
    // The VectorID row describes the shape's parameters.
    EXPECT_EQ(set->GetAsString(P::parmname, 4), CComParmsSet_ParmName::VectorID);
    // The text packs a title before '#' and then one entry for each parameter, with '|' between
    // the entries. In 截面宽B&B&400& the label, the parameter name and its value each end with '&'.
    EXPECT_EQ(set->GetAsString(P::InvalidMsg, 4), "形状参数#截面宽B&B&400&|截面高H&H&400&");
    EXPECT_EQ(Registry()->GetComParmDataSet(101), nullptr);

    // The registry's set: the same object on every call.
    CSysComParamsSetTable* own = nullptr;
    ASSERT_EQ(Registry()->GetComParmDataSet(kColumn, own), 1);
    // The set is asked for again through a pointer of another type and must still be the same
    // object. Holders of either pointer share one set, so a change made through one is seen
    // through the other.
    NDataModelDataSet* again = nullptr;
    ASSERT_EQ(Registry()->GetComParmDataSet(kColumn, again), 1);
    EXPECT_EQ(own, again);
    EXPECT_EQ(own->GetRowCount(), 7);
    // An unknown id resets the pointer to null. This differs from the number and text outputs in
    // RegistryAnswers, which keep their preset, so a set fetched earlier through this variable
    // must be kept elsewhere if it is still needed.
    EXPECT_EQ(Registry()->GetComParmDataSet(101, own), 0);
    EXPECT_EQ(own, nullptr);

    // Shape parameters: a new set each time.
    std::unique_ptr<CProject_VectorParmsTable> shape(Registry()->GetVectorParmDataSet(kStrip));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetRowCount(), 4);
    EXPECT_EQ(shape->GetAsString(CProject_VectorParmsTable::CFieldInfo::parmname, 3), "B2");
    // The rows carry the id of the shape they belong to, the same 50101 that GetComParms_VectorID
    // gives for the strip in ShapesAndVectorModes.
    EXPECT_EQ(shape->GetAsInteger(CProject_VectorParmsTable::CFieldInfo::vectorid, 1), 50101);
    // The slab exists but has no shape parameters, so the answer is a set without rows. Null is
    // what the component parameters give for the unknown id 101, so a caller has to tell the two
    // answers apart.
    std::unique_ptr<CProject_VectorParmsTable> none(Registry()->GetVectorParmDataSet(kSlab));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetRowCount(), 0);
    std::string value = "0";
    EXPECT_EQ(CAccessProject_ComponentsTable().GetVectorParmValue(kStrip, "H2", value), 1);
    EXPECT_EQ(value, "300");
    EXPECT_EQ(CAccessProject_ComponentsTable().GetVectorParmValue(kStrip, "h2", value), 0);  // exact names
}

// A stored attribute may be a text with $ variables. GetComAttribute works them out for the
// component, GetComAttribute_NotTrans gives the text as stored, and ComParmNeedTranslate tells
// whether there is something to work out.
TEST_F(SampleProjectTest, AttributesWithAndWithoutTranslation)
{
    OpenHouse();
    struct Case {
        int id;
        const char* name;
        const char* translated;
        const char* stored;
        int needsTranslation;
    };
    // The floor that counts is the component's own and not the current one. The current floor is 1
    // throughout, yet the same $cg gives 3300 for kColumn and 3000 for kColumn2, which stands on
    // floor 2.
    const Case cases[] = {
        {kColumn, "Width", "400", "400", 0},
        {kColumn, "Height", "3300", "$cg", 1},  // floor 1 is 3300 high
        {kColumn2, "Height", "3000", "$cg", 1},  // floor 2 is 3000 high
        {kConcreteWall, GjParam::WallParam::strQh, "200", "200", 0},
        {kConcreteWall, GjParam::WallParam::strDbg, "3300", "$cg", 1},
        {kFinish, GjParam::Zs::strJdbg, "50", "$ldmbg+50", 1},  // floor 1 lies at 0
        {kStrip, GjParam::Jc::strJdbg, "0", "0", 0},
        {kDoor, CComParmsSet_ParmName::Length, "900", "900", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.name);
        std::string v = "preset";
        EXPECT_EQ(CComponentsContainer::GetComAttribute(c.id, Q, c.name, v), 1);
        EXPECT_EQ(v, c.translated);
        // Without this reset the answer of the first form would still be in v, and the form
        // without a kind could pass without writing anything.
        v = "preset";
        EXPECT_EQ(CComponentsContainer::GetComAttribute(c.id, c.name, v), 1);
        EXPECT_EQ(v, c.translated);
        EXPECT_EQ(CComponentsContainer::GetComAttribute_NotTrans(c.id, Q, c.name, v), 1);
        EXPECT_EQ(v, c.stored);
        // The flag is neither 0 nor 1 beforehand, so both answers have to be written by the call.
        // Its return value only tells that the attribute was found; the need for translation is in
        // the flag.
        int flag = -1;
        EXPECT_EQ(CComponentsContainer::ComParmNeedTranslate(c.id, c.name, flag), 1);
        EXPECT_EQ(flag, c.needsTranslation);
    }
    // Absent: the output stays as preset.
    std::string v = "preset";
    // The three failing calls run one after the other before v is compared, so the single check
    // after them shows that none of them wrote to it.
    EXPECT_EQ(CComponentsContainer::GetComAttribute(kColumn, Q, "Nothing", v), 0);
    EXPECT_EQ(CComponentsContainer::GetComAttribute(kColumn, 1, "Width", v), 0);  // another kind
    EXPECT_EQ(CComponentsContainer::GetComAttribute(101, Q, "Width", v), 0);
    EXPECT_EQ(v, "preset");
    EXPECT_EQ(CComponentsContainer::GetComAttribute(kColumn, 1, "砼标号", v), 1);
    EXPECT_EQ(v, "C30");
    // This gives the label shown for the attribute and not its value: "Width" leads to 截面宽(mm),
    // where GetComAttribute gives 400.
    EXPECT_EQ(CComponentsContainer::GetComAttrDisParmName(kColumn, "Width", v), 1);
    EXPECT_EQ(v, "截面宽(mm)");

    // Translating a text for a component.
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kColumn, "$cg-120"), "3180");
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kStrip, "$ldmbg"), "-1500");
    // The strip stands on floor 0, whose ground level is -1500 and whose height is 1500, so the
    // sum is -1500+1500 = 0. The expression is worked out after both variables are replaced.
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kStrip, "$ldmbg+$cg"), "0");
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kColumn, "$qzbwdingbg"), "3300");
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kColumn, "$qzbwdibg"), "0");
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kColumn, "C30"), "C30");
    // A variable that cannot be resolved leaves the text as it is, and this form has no return
    // code to tell of it. A caller recognises the case by the $ that is still there.
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kColumn, "$unknown"), "$unknown");
    // The zero wall has no floor: its variables cannot be given.
    EXPECT_EQ(CComponentsContainer::TransComParms_ParmValue(kZeroWall, "$cg"), "$cg");
}

TEST_F(SampleProjectTest, ShapesAndVectorModes)
{
    OpenHouse();
    struct Case {
        int id;
        int vectorId;
        int mode;
    };
    // In these rows the shape id is the component type followed by 01, as 201 gives 20101. The
    // slab and the brick wall have no shape, which shows as id 0 and mode 0.
    const Case cases[] = {{kColumn, 20101, 2}, {kBeam, 10101, 2}, {kStrip, 50101, 2}, {kDoor, 60101, 2},
                          {kSlab, 0, 0},       {kBrickWall, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CComponentsContainer::GetComParms_VectorID(c.id), c.vectorId);
        // The preset 1 is not among the expected modes 2 and 0, so a call that wrote nothing would
        // be noticed, also for the components without a shape.
        int mode = 1;
        // The return value and the mode answer different questions: the slab returns 1 because it
        // is a known component, and its mode 0 tells that it has no shape. Only an unknown id such
        // as 101 returns 0.
        EXPECT_EQ(CComponentsContainer::CheckVectorMode(c.id, mode), 1);
        EXPECT_EQ(mode, c.mode);
        // A component without a shape id gives a null description, so the pointer has to be tested
        // before use even when the component is known.
        EXPECT_EQ(Registry()->GetVectorEntityInfo(c.id) != nullptr, c.vectorId != 0);
    }
    int mode = 1;
    EXPECT_EQ(CComponentsContainer::CheckVectorMode(101, mode), 0);
    EXPECT_EQ(mode, 1);
    mode = 2;
    EXPECT_EQ(CComponentsContainer::CheckVectorMode_Zhu(kColumn, mode), 1);
    EXPECT_EQ(mode, 2);

    // The strip foundation's stepped section with its parameters put in.
    const CQNVectorEntityInfo* info = Registry()->GetVectorEntityInfo(kStrip);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetVectorDrawInfo().size(), 1u);
    // DYNAMIC_DOWNCAST gives null for an object of another class, so the assertion after it also
    // proves that the body is a JM before its edges are read.
    const auto* jm = DYNAMIC_DOWNCAST(CQNVectorEntityInfo_JM, info->GetVectorDrawInfo()[0]);
    ASSERT_NE(jm, nullptr);
    const CQNVectorBianArray& edges = jm->GetBianArr();
    ASSERT_EQ(edges.size(), 8u);
    // The begin points run counter-clockwise from the lower left and are centred on x = 0. The
    // base is 1200 wide from y 0 to 300, and the step on it is 600 wide from y 300 to 600.
    const double expected[8][2] = {{-600, 0},   {600, 0},   {600, 300},  {300, 300},
                                   {300, 600},  {-300, 600}, {-300, 300}, {-600, 300}};
    for (int i = 0; i < 8; ++i) {
        // Coordinates are held as formula texts, so they are evaluated before the comparison. A
        // parameter name left in one of them would give NaN, which equals nothing, and the check
        // would fail.
        EXPECT_DOUBLE_EQ(CQNVectorEntityInfo::EvalFormula(edges[i].GetBeginPt().GetPtX()), expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(CQNVectorEntityInfo::EvalFormula(edges[i].GetBeginPt().GetPtY()), expected[i][1]) << i;
        EXPECT_EQ(edges[i].GetBianType(), CQNVectorEntityInfo_Bian::Line);
    }
    EXPECT_DOUBLE_EQ(CQNVectorEntityInfo::EvalFormula(info->GetWidth()), 600);
    EXPECT_EQ(info->GetNameX(), "B1");  // the labels stay
    EXPECT_DOUBLE_EQ(CQNVectorEntityInfo::EvalFormula(jm->GetDTBL()), 1);
    // Asked again: the same description.
    EXPECT_EQ(Registry()->GetVectorEntityInfo(kStrip), info);
}

TEST_F(SampleProjectTest, FloorsInSortOrder)
{
    OpenHouse();
    using F = CProject_FloorTable::CFieldInfo;
    // The sorted set is handed to the caller, who deletes it; the same holds for the one
    // CProjectFloorOpr gives below.
    std::unique_ptr<CSQLDataSet> floors(CAccessProject_FloorTable().GetSortDataSet());
    ASSERT_NE(floors, nullptr);
    ASSERT_EQ(floors->GetRowCount(), 3);
    // The ground levels build on one another: the foundation level lies at -1500 and is 1500 high,
    // which puts floor 1 at 0, and its height of 3300 puts floor 2 at 3300. A changed height in
    // the sample therefore moves the levels above it.
    const struct {
        int id;
        const char* name;
        const char* height;
        double ground;
    } rows[] = {{0, "基础层", "1500", -1500}, {1, "1", "3300", 0}, {2, "2", "3000", 3300}};
    // Row numbers and floor ids are different things: rows count from 1, so floor 0 is in row 1
    // and floor 2 in row 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(floors->GetAsInteger(F::id, i + 1), rows[i].id);
        EXPECT_EQ(floors->GetAsString(F::lcmc, i + 1), rows[i].name);
        EXPECT_EQ(floors->GetAsString(F::cg, i + 1), rows[i].height);
        EXPECT_DOUBLE_EQ(floors->GetAsFloat(F::ldmbg, i + 1), rows[i].ground);
    }
    std::unique_ptr<CSQLDataSet> same(CProjectFloorOpr::GetSortDataSet());
    EXPECT_EQ(same->GetRowCount(), 3);

    CAccessProject_FloorTable t;
    std::string text;
    double value = 0;
    int height = 0;
    EXPECT_EQ(t.GetFloorLCMC(0, text), 1);
    EXPECT_EQ(text, "基础层");
    EXPECT_EQ(t.GetFloorLDMBG(2, value), 1);
    EXPECT_DOUBLE_EQ(value, 3300);
    // The variable still holds the 3300 of floor 2, so the 0 compared next must have been written
    // by this call. Callers have to go by the return value, since 0 is a valid level.
    EXPECT_EQ(t.GetFloorLDMBG(1, value), 1);  // known, although 0
    EXPECT_DOUBLE_EQ(value, 0);
    EXPECT_EQ(CProjectFloorOpr::GetFloorLDMBG(0, value), 1);
    EXPECT_DOUBLE_EQ(value, -1500);
    EXPECT_EQ(t.GetFloorCg(1, height), 1);
    EXPECT_EQ(height, 3300);
    EXPECT_EQ(CProjectFloorOpr::GetFloorCg(2, text), 1);
    EXPECT_EQ(text, "3000");
    EXPECT_EQ(t.GetFloorDwgName(1, text), 1);
    // The drawing comes back as a path under the project's folder and not as a bare file name.
    EXPECT_EQ(text, (folder / "1层.dwg").string());
    // An unknown floor leaves the outputs alone.
    value = 99;
    text = "preset";
    EXPECT_EQ(t.GetFloorLDMBG(7, value), 0);
    EXPECT_EQ(t.GetFloorLCMC(7, text), 0);
    EXPECT_EQ(t.GetFloorDwgName(7, text), 0);
    EXPECT_DOUBLE_EQ(value, 99);
    EXPECT_EQ(text, "preset");

    EXPECT_EQ(t.CheckUnderBaseFloor(), 0);  // the current floor is 1
    EXPECT_EQ(t.CheckUnderBaseFloor(0), 1);
    // The value -1000 stands for no floor, so it does not count as a base floor although it is
    // below 0.
    EXPECT_EQ(t.CheckUnderBaseFloor(-1000), 0);
    EXPECT_EQ(t.IsTopFloor(2), 1);
    // Without an argument the current floor is taken. That is floor 1, with floor 2 above it, so
    // the answer is 0.
    EXPECT_EQ(t.IsTopFloor(), 0);
}

// Rows are looked up by type and floor, and the project's own row, asked for with floor -1000,
// stands in where a floor has none. Type 304 shows both ways: floor 0 gives 0x804000 from its own
// row, floor 1 gives the project's 0xFF8000.
TEST_F(SampleProjectTest, LayersAndColours)
{
    OpenHouse();
    CAccessProject_LayerInfoTable t;
    struct Case {
        int type;
        int floor;
        const char* layer;
        const char* list;
        int colour;
        const char* layer3d;  // "" none
    };
    // A list holds several layer names with '|' between them, and the one given here begins with
    // the layer itself. It is empty for the types that name no further layers.
    const Case cases[] = {
        {201, -1000, "框架柱", "", 0xFF0000, "QN_3D_柱"},
        {304, -1000, "砖墙", "", 0xFF8000, "QN_3D_墙"},
        {304, 0, "砖墙", "", 0x804000, "QN_3D_墙"},  // the foundation level's own row
        {304, 1, "砖墙", "", 0xFF8000, "QN_3D_墙"},  // no row of floor 1: the project's
        {501, -1000, "条形基础", "条形基础|条基边线|条基名称|条基中心线", 0xFF00FF, "QN_3D_基础"},
        {301, -1000, "0墙", "", 0x808080, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.floor));
        std::string layer, list, lineType;
        int colour = 0;
        EXPECT_EQ(t.GetLayerInfo(c.type, layer, list, c.floor), 1);
        EXPECT_EQ(layer, c.layer);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(t.GetShowColor(c.type, colour, c.floor), 1);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(t.GetLayerInfo(c.type, layer, list, colour, lineType, c.floor), 1);
        EXPECT_EQ(lineType, "Continuous");
        // The preset serves as the caller's default layer. Type 301 has no 3D layer, so the call
        // returns 0 and QN_3DENT stays; for the other types it is overwritten.
        std::string layer3d = "QN_3DENT";
        EXPECT_EQ(t.Get3DLayerName(c.type, layer3d, c.floor), *c.layer3d ? 1 : 0);
        EXPECT_EQ(layer3d, *c.layer3d ? c.layer3d : "QN_3DENT");
    }
    int colour = 0;
    std::string layer = "preset", list;
    // For type 999 there is no project row to fall back on either, so the calls return 0 and leave
    // the colour and the layer as they were.
    EXPECT_EQ(t.GetShowColor(999, colour), 0);
    EXPECT_EQ(t.GetLayerInfo(999, layer, list), 0);
    EXPECT_EQ(colour, 0);
    EXPECT_EQ(layer, "preset");
}

TEST_F(SampleProjectTest, ProjectValuesRulesAndLines)
{
    OpenHouse();
    double v = 0;
    std::string text;
    int mode = 0;
    EXPECT_EQ(CProjectInfoOpr::GetProjectZRDPG(v), 1);
    EXPECT_DOUBLE_EQ(v, -450);
    EXPECT_EQ(CProjectInfoOpr::GetProjectDXSW(v), 1);
    EXPECT_DOUBLE_EQ(v, -3.5);
    EXPECT_EQ(CProjectInfoOpr::GetProjectSWSJDPBG(text), 1);
    EXPECT_EQ(text, "-0.45");
    EXPECT_EQ(CProjectInfoOpr::GetColorOfLockGj(text), 1);
    EXPECT_EQ(text, "8");
    CAccessProject_ProjectInfoTable info;
    EXPECT_EQ(info.GetProjectQDMode(mode), 1);
    EXPECT_EQ(mode, 1);
    text = "0";
    EXPECT_EQ(info.GetProjectInfo_ParmValue("DXSWMode", text), 1);
    EXPECT_EQ(text, "0");
    text = "preset";
    EXPECT_EQ(info.GetProjectInfo_ParmValue("NoSuchValue", text), 0);
    EXPECT_EQ(text, "preset");

    // Rule rows in the loaders' layout, addressed by index as the rule
    // tables address them.
    std::unique_ptr<CSQLDataSet> rules(CAccessProject_TableOf<CQDDE_JSGZ_Com>().GetAllDataSet());
    ASSERT_EQ(rules->GetRowCount(), 8);
    EXPECT_EQ(rules->GetAsInteger(CQDDE_JSGZ_Com::id_Index, 1), 20101);
    EXPECT_EQ(rules->GetAsString(CQDDE_JSGZ_Com::ParmID_Index, 4), "2010103");
    EXPECT_EQ(rules->GetAsString(CQDDE_JSGZ_Com::DefValue_Index, 4), "2");
    // In the data there is one backslash between the two units, m3\10m3; it is doubled only
    // because of the C++ literal.
    EXPECT_EQ(rules->GetAsString(CQDDE_JSGZ_Com::IniType, 3), "m3\\10m3");
    // The class given to CAccessProject_TableOf decides which table is read, and the same class
    // supplies the field indexes. Indexes of one class must not be used on the set of another.
    std::unique_ptr<CSQLDataSet> swl(CAccessProject_TableOf<CDE_SWL_Com>().GetAllDataSet());
    EXPECT_EQ(swl->GetAsString(CDE_SWL_Com::Output_Index, 2), "1");
    std::unique_ptr<CSQLDataSet> sizes(CAccessProject_TableOf<CQDDE_FJCC_Com>().GetAllDataSet());
    EXPECT_EQ(sizes->GetAsString(CQDDE_FJCC_Com::ParmDisplayName_Index, 3), "垫层厚度(mm)");

    // The column's bill and quota lines, in order: the quota line in 10m3 takes the
    // volume as it is (its unit's value divides it when the results are summed).
    using L = CProject_QDDE_Table::CFieldInfo;
    CAccessProject_QDDETable lines;
    std::unique_ptr<CSQLDataSet> all(lines.GetAllDataSet());
    std::vector<int> types;
    std::vector<std::string> formulas;
    for (int row = 1; row <= all->GetRowCount(); ++row) {
        // The set holds the lines of every component, so the others are skipped. The rows are not
        // sorted here, because their order in the table is part of what is checked.
        if (all->GetAsInteger(L::comid_Index, row) != kColumn) continue;
        types.push_back(all->GetAsInteger(L::RowType, row));
        formulas.push_back(all->GetAsString(L::Formulas_Index, row));
    }
    // Both vectors grow by one for each line, so equal positions belong together: the line of type
    // 3 has no formula, and those of types 2 and 4 take "A".
    EXPECT_EQ(types, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(formulas, (std::vector<std::string>{"", "A", "A"}));

    // Every result table starts empty.
    for (const char* table : {"Result", "Room", "GJJMInfo", "SwlResult", "SwlRoom", "SwlGJJMInfo"})
        EXPECT_EQ(Count(table), 0) << table;
}

// With nothing current the answers are the ones an unknown id gets: -1000 for the floor, -1 for
// the component, and 0 with the output kept for the name.
TEST_F(SampleProjectTest, AFreshProjectHasNothingCurrent)
{
    OpenFreshProject();
    EXPECT_EQ(Registry()->GetCurFloorID(), -1000);
    EXPECT_EQ(Registry()->GetCurComID(), -1);
    std::string name = "preset";
    EXPECT_EQ(Registry()->GetCurComName(name), 0);
    EXPECT_EQ(name, "preset");
    // Opening the sample afterwards gives its current floor and component.
    CloseAll();
    // Registry() is called anew after the change of project, so no pointer is carried over
    // CloseAll. The answers must now be the sample's, with nothing left of the empty state before.
    OpenHouse();
    EXPECT_EQ(Registry()->GetCurFloorID(), 1);
    EXPECT_EQ(Registry()->GetCurComID(), kColumn);
}
