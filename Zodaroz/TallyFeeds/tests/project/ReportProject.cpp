#include "ReportProject.h"

#include "ProjectDb/CProjectComponentsOpr.h"
#include "ProjectDb/CQnComParamsOpr.h"

// Floors: 1 "1" (display 2), 2 "2" (display 1).
// Component method: 201 "KZ1" type 201 on floor 1, 2 pieces; 202 "KL1" type
// 101 on floor 2, 1 piece; 203 "JL1" type 135 on floor 1, 1 piece.
// Graphics method: 301 "Q1" type 302 on floor 1, drawn as object "1A2" at
// "A-1"; 302 "ZJ1" type 505 on floor 2, object "1B0" at "B-2".
// Parameter method: 401 "QTJJ" type 312, 3 pieces.
// Joints: KZ1's C20 1 per bar, code 4 (电渣压力焊), 4 x 2 pieces = 8; ZJ1's
// C18 1 per bar, code 6 (直螺纹连接), 6. Anchor heads: Q1's C12 4, form
// "锚固板" of 35*d (420 mm), C12 0.888 kg/m: 1.492 kg. Bar weights per
// metre (C): 12 0.888, 20 2.47, 25 3.85.
// Building area (components 900, 901 of type 812): floor 1 120.5, floor 2
// 80. Loss coefficient 3 %. Project information: 工程名称 "报表工程",
// 结构类型 "剪力墙" (value 2 of its list), 檐高(m) 18.
void WriteReportFixture()
{
    using namespace samplewriter;
    WriteRows(CAccessProject_FloorTable(),
              {{{"id", "1"}, {"lcmc", "1"}, {"sortid", "1"}, {"showid", "2"}},
               {{"id", "2"}, {"lcmc", "2"}, {"sortid", "2"}, {"showid", "1"}}},
              "floors");
    WriteRows(CAccessProject_Components_GJTable(),
              {{{"id", "201"}, {"comtype", "201"}, {"comname", "KZ1"}, {"floorid", "1"}, {"folderid", "1"},
                {"sumvolume", "2"}, {"showid", "1"}},
               {{"id", "202"}, {"comtype", "101"}, {"comname", "KL1"}, {"floorid", "2"}, {"folderid", "2"},
                {"sumvolume", "1"}, {"showid", "2"}},
               {{"id", "203"}, {"comtype", "135"}, {"comname", "JL1"}, {"floorid", "1"}, {"folderid", "3"},
                {"sumvolume", "1"}, {"showid", "3"}}},
              "component-method components");
    WriteRows(CAccessProject_ComponentsTable(),
              {{{"id", "301"}, {"comtype", "302"}, {"comname", "Q1"}, {"floorid", "1"}, {"showid", "1"}, {"volume", "1"}},
               {{"id", "302"}, {"comtype", "505"}, {"comname", "ZJ1"}, {"floorid", "2"}, {"showid", "2"}, {"volume", "1"}}},
              "graphics-method components");
    WriteRows(CAccessProject_CustomSteelComponents(),
              {{{"id", "401"}, {"comtype", "312"}, {"comname", "QTJJ"}, {"sumvolume", "3"}}}, "parameter-method components");
    // Component method, weights per piece: KZ1 4 C20 of 3000 mm, 29.6 kg,
    // and 20 A8 stirrups of 1200 mm, 9.48 kg; KL1 2 C16 of 6000 mm, 18.96 kg;
    // JL1 2 C12 of 2000 mm, 3.552 kg.
    WriteRows(CAccessProject_ComponentResultTable(),
              {Bar(1, 201, 1, 1, "纵筋", "C", 20, 4, 3000, 29.6, {{"jtgs", "1"}, {"djxs", "4"}}),
               Bar(2, 201, 1, 1, "箍筋", "A", 8, 20, 1200, 9.48),
               Bar(3, 202, 2, 2, "上部钢筋", "C", 16, 2, 6000, 18.96),
               Bar(4, 203, 1, 1, "底筋", "C", 12, 2, 2000, 3.552)},
              "component-method results");
    // Graphics method: Q1 10 C12 of 5000 mm, 44.4 kg, and 6 A6 tie bars of
    // 500 mm, 0.666 kg, a drawn shape (99999) with its figure; ZJ1 6 C18 of
    // 9000 mm, 107.892 kg.
    const Cells q1 = {{"cadhandle", "1A2"}, {"positions", "A-1"}, {"ccamount", "1"}};
    Cells heads = q1;
    heads.push_back({"mtgs", "4"});
    Cells tie = q1;
    tie.push_back({"jt", "99999"});
    tie.push_back({"jtdrawbuffer", "LINE 0,0 500,0"});
    WriteRows(CAccessProject_GraphicsResultTable(),
              {Bar(1, 301, 1, 1, "水平钢筋", "C", 12, 10, 5000, 44.4, heads),
               Bar(2, 301, 1, 1, "拉筋", "A", 6, 6, 500, 0.666, tie),
               Bar(3, 302, 2, 2, "纵筋", "C", 18, 6, 9000, 107.892,
                   {{"cadhandle", "1B0"}, {"positions", "B-2"}, {"ccamount", "1"}, {"jtgs", "1"}, {"djxs", "6"}})},
              "graphics-method results");
    // Parameter method: QTJJ 8 A6 of 1000 mm, 1.776 kg.
    WriteRows(CAccessProject_CustomSteelResultTable(), {Bar(1, 401, 1, 1, "砌体加筋", "A", 6, 8, 1000, 1.776)},
              "parameter-method results");
    WriteRows(CAccessProject_ComponentsTable(),
              {{{"id", "900"}, {"comtype", "812"}, {"comname", "JZMJ"}, {"floorid", "1"}},
               {{"id", "901"}, {"comtype", "812"}, {"comname", "JZMJ"}, {"floorid", "2"}}},
              "building-area components");
    WriteRows(CAccessProject_ResultTable(),
              {{{"id", "1"}, {"comid", "900"}, {"mainmode", "1"}, {"quantity", "120.5"}},
               {{"id", "2"}, {"comid", "901"}, {"mainmode", "1"}, {"quantity", "80"}}},
              "building-area results");
    WriteRows(CAccessProject_ComParmsTable(),
              {{{"id", "1"}, {"comid", "301"}, {"parmtype", "3"}, {"parmname", CProjectComponentsOpr::JxmgXs}, {"parmvalue", "锚固板"}},
               {{"id", "2"}, {"comid", "301"}, {"parmtype", "3"}, {"parmname", CProjectComponentsOpr::JxmgLen}, {"parmvalue", "35*d"}}},
              "anchorage parameters");
    WriteRows(CAccessProject_SpecificGravityTable(),
              {{{"id", "1"}, {"gjjb", "C"}, {"zj", "12"}, {"bz", "0.888"}},
               {{"id", "2"}, {"gjjb", "C"}, {"zj", "20"}, {"bz", "2.47"}},
               {{"id", "3"}, {"gjjb", "C"}, {"zj", "25"}, {"bz", "3.85"}}},
              "bar weights per metre");
    CAccessProject_ProjectInfoTable info;
    info.SetProjectInfo_ParmValue("ProjectName", "报表工程", "工程名称");
    info.SetProjectInfo_ParmValue("StructType", "2", "结构类型", "框架\\1;剪力墙\\2");
    info.SetProjectInfo_ParmValue("EaveHeight", "18", "檐高(m)");
    CQnComParamsOpr::SetComParms_TotalTable_ParmValue(CComParmsSet_ParmName::loss_coefficient, "3");
}
