/*
 * Maps short keys to data files and returns a file's content as UTF-8 text. The constructor joins
 * the data folder, one of two subfolders and a file name for each row of the key table;
 * GetGridFace looks a key up in that map and reads the file anew at each call, so only the paths
 * are kept, not the contents. File2CString does the reading and tells UTF-16LE from ANSI by the
 * first two bytes. A new data file needs its key string and its row in the table.
 */
#include "RuleBook/CGridFaceManager.h"

#include <cstdio>
#include <memory>

#include "ClassLib/StrUtil.h"
#include "RuleBookModule.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/Paths.h"

CGridFaceManager* CGridFaceManager::m_pInstance = nullptr;
// Belongs to the class, not the instance, so the folder survives Release and the next instance
// uses it again. A folder already set before the first Instance() takes the place of the default
// one.
std::string CGridFaceManager::m_strFilePath;

// The keys are compared by their text, so the texts must differ from each other: of two equal ones
// the later table row would win. Callers should pass these members and not type the text, as a few
// texts differ from their member's name.
std::string CGridFaceManager::GJVactorGraphManager = "GJVactorGraphManager";
// One file feeds the three trees of CSL_GJComTypeTreeManager, so a change to it reaches all of
// them.
std::string CGridFaceManager::SL_AllComType = "SL_AllComType";
std::string CGridFaceManager::ParmSetup = "ParmSetup";
std::string CGridFaceManager::QDDE = "QDDE";
std::string CGridFaceManager::QDDE_m = "QDDE_m";
std::string CGridFaceManager::SwljsRules = "SwljsRules";
// Read by CGJType_ListArray, while the next key feeds CGJ_GJType_ListArray. The two files must
// have the same layout, because both go through CGJTypeLists.
std::string CGridFaceManager::GJTypeTree = "GJTypeTree";
std::string CGridFaceManager::GJ_GJTypeTree = "GJ_GJTypeTree";
std::string CGridFaceManager::GjfTypeTree = "GjfTypeTree";
std::string CGridFaceManager::ComponentInfo = "ComponentInfo";
std::string CGridFaceManager::ComponentInfoMainUI = "ComponentInfoMainUI";
std::string CGridFaceManager::axis = "axis";
std::string CGridFaceManager::axis_arc_yxj = "axis_arc_yxj";
std::string CGridFaceManager::axis_arc_radiusjs = "axis_arc_radiusjs";
std::string CGridFaceManager::GDTZ = "GDTZ";
// Spelled "Vactor" here and "Vector" in the next key. The file names follow the same spellings, so
// changing one in the table alone would leave the file unfound.
std::string CGridFaceManager::VactorGraphManager = "VactorGraphManager";
std::string CGridFaceManager::VectorInfo = "VectorInfo";
std::string CGridFaceManager::ShowGJ = "ShowGJ";
// The spelling "Darw" is also part of the file name on disk.
std::string CGridFaceManager::DarwBarControl = "DarwBarControl";
std::string CGridFaceManager::GJ_DarwBarControl = "GJ_DarwBarControl";
std::string CGridFaceManager::LiangInputInfo = "LiangInputInfo";
std::string CGridFaceManager::liangfaceXML = "liangfaceXML";
std::string CGridFaceManager::jcliangfaceXML = "jcliangfaceXML";
std::string CGridFaceManager::dkliangfaceXML = "dkliangfaceXML";
std::string CGridFaceManager::Result = "Result";
std::string CGridFaceManager::DGJKSHXJ = "DGJKSHXJ";
// CViroRevezMode reads this file anew at every call, so an edit on disk shows at the next lookup.
std::string CGridFaceManager::ViroRevezMode = "ViroRevezMode";
std::string CGridFaceManager::FloorGJXXInfo = "FloorGJXXInfo";
std::string CGridFaceManager::SearchInfo = "SearchInfo";
std::string CGridFaceManager::UniteResult = "UniteResult";
std::string CGridFaceManager::UniteProperty = "UniteProperty";
std::string CGridFaceManager::SearchResult = "SearchResult";
std::string CGridFaceManager::GJ_JSSZXML = "GJ_JSSZXML";
// "Eidt" in this key and the next, but "Edit" in EditOterItem_Detail further down; in each case
// the file name has the same spelling as the key.
std::string CGridFaceManager::EidtOtherItem_QD = "EidtOtherItem_QD";
std::string CGridFaceManager::EidtOtherItem_DE = "EidtOtherItem_DE";
std::string CGridFaceManager::CalItemNameListData = "CalItemNameListData";
std::string CGridFaceManager::UnitListData = "UnitListData";
std::string CGridFaceManager::FloorBGMode = "FloorBGMode";
std::string CGridFaceManager::MJBJSZ = "MJBJSZ";
std::string CGridFaceManager::Select_YZB_Gj = "Select_YZB_Gj";
std::string CGridFaceManager::QDDE_Control = "QDDE_Control";
std::string CGridFaceManager::CalMsgInfo = "CalMsgInfo";
std::string CGridFaceManager::CheckHFJCResult = "CheckHFJCResult";
std::string CGridFaceManager::Zfgcl = "Zfgcl";
std::string CGridFaceManager::ShowDlgData = "ShowDlgData";
std::string CGridFaceManager::FloorDJXSInfo = "FloorDJXSInfo";
std::string CGridFaceManager::Djmg = "Djmg";
std::string CGridFaceManager::GJJSGS = "GJJSGS";
std::string CGridFaceManager::GJSetup03g = "GJSetup03g";
std::string CGridFaceManager::GJSetupZS = "GJSetupZS";
std::string CGridFaceManager::ComponentDJXS = "ComponentDJXS";
std::string CGridFaceManager::GJFormula = "GJFormula";
std::string CGridFaceManager::CalResult_ZHU = "CalResult_ZHU";
std::string CGridFaceManager::CalResult = "CalResult";
std::string CGridFaceManager::CustomSteelResult = "CustomSteelResult";
std::string CGridFaceManager::CSFVectorInfoManager = "CSFVectorInfoManager";
std::string CGridFaceManager::Steeldiagram = "Steeldiagram";
// The text is all lower case, unlike the member's name, and so is the file name.
std::string CGridFaceManager::ZhuTable = "zhutable";
std::string CGridFaceManager::LianLiangTable = "LianLiangTable";
std::string CGridFaceManager::GJ_ShowGJ = "GJ_ShowGJ";
std::string CGridFaceManager::QiangTable = "QiangTable";
std::string CGridFaceManager::DuLiJiChuTable = "DuLiJiChuTable";
std::string CGridFaceManager::OwnCommandDlg = "OwnCommandDlg";
std::string CGridFaceManager::EditOterItem_Detail = "EditOterItem_Detail";
std::string CGridFaceManager::DEWH_Grid = "DEWH_Grid";
std::string CGridFaceManager::XMTZ = "XMTZ";
std::string CGridFaceManager::QDWH_Grid = "QDWH_Grid";
std::string CGridFaceManager::GJ_CalMsgInfo = "GJ_CalMsgInfo";
std::string CGridFaceManager::GjSelectTreeQiang = "GjSelectTreeQiang";
std::string CGridFaceManager::GjSelectTreeMCD = "GjSelectTreeMCD";
// The text begins with "GJ" where the member and its two neighbours have "Gj"; the file name
// follows the text.
std::string CGridFaceManager::GjSelectTreeYaDing = "GJSelectTreeYaDing";
// This key and the next three are the only ones whose files lie in the folder of default rules;
// the others with a file lie in the interface folder.
std::string CGridFaceManager::SysDefRule = "SysDefRule";
// CCalRule_CheckXML loads the sizes of a calculation item through this key.
std::string CGridFaceManager::QDDE_FJCC = "QDDE_FJCC";
std::string CGridFaceManager::Swl_SysDefRule = "Swl_SysDefRule";
std::string CGridFaceManager::Swl_QDDE_FJCC = "Swl_QDDE_FJCC";
// The key text has capitals, but the file is floormanager.xml; the next key differs from its file
// in the same way.
std::string CGridFaceManager::FloorManager = "FloorManager";
std::string CGridFaceManager::MidstVariable = "MidstVariable";
// The file names of these five keys hold the two numbers in brackets, as in
// "ParmValue(70,50).xml". That cannot be part of a C++ name, so the key joins the numbers with an
// underscore.
std::string CGridFaceManager::ParmValue70_50 = "ParmValue70_50";
std::string CGridFaceManager::ParmValue120_70 = "ParmValue120_70";
std::string CGridFaceManager::ParmValue120_120 = "ParmValue120_120";
std::string CGridFaceManager::ParmValue150_120 = "ParmValue150_120";
std::string CGridFaceManager::ParmValue150_200 = "ParmValue150_200";
// The file is "ComponentDJXS(SPSZ).xml", with brackets where the key has an underscore.
std::string CGridFaceManager::ComponentDJXS_SPSZ = "ComponentDJXS_SPSZ";
// Here the key text itself ends in ".xml". The path takes its file name from the table and not
// from the key, so the ending is not doubled.
std::string CGridFaceManager::SteelParmModify = "SteelParmModify.xml";
// In these keys two digits stand for a number with a dash in the file name: CT51 is CT5-1 and CT82
// is CT8-2. The files also carry "_F_Y", which the keys leave out, so a path cannot be derived
// from the key text.
std::string CGridFaceManager::CT1_Zhe = "CT1_Zhe";
std::string CGridFaceManager::CT2_Zhe = "CT2_Zhe";
std::string CGridFaceManager::CT3_Zhe = "CT3_Zhe";
std::string CGridFaceManager::CT4_Zhe = "CT4_Zhe";
std::string CGridFaceManager::CT51_Zhe = "CT51_Zhe";
std::string CGridFaceManager::CT52_Zhe = "CT52_Zhe";
std::string CGridFaceManager::CT6_Zhe = "CT6_Zhe";
std::string CGridFaceManager::CT71_Zhe = "CT71_Zhe";
std::string CGridFaceManager::CT72_Zhe = "CT72_Zhe";
std::string CGridFaceManager::CT81_Zhe = "CT81_Zhe";
std::string CGridFaceManager::CT82_Zhe = "CT82_Zhe";
std::string CGridFaceManager::CT9_Zhe = "CT9_Zhe";
// The same twelve numbers once more; both the key and the file name add "_Gj" at the end.
std::string CGridFaceManager::CT1_Zhe_Gj = "CT1_Zhe_Gj";
std::string CGridFaceManager::CT2_Zhe_Gj = "CT2_Zhe_Gj";
std::string CGridFaceManager::CT3_Zhe_Gj = "CT3_Zhe_Gj";
std::string CGridFaceManager::CT4_Zhe_Gj = "CT4_Zhe_Gj";
std::string CGridFaceManager::CT51_Zhe_Gj = "CT51_Zhe_Gj";
std::string CGridFaceManager::CT52_Zhe_Gj = "CT52_Zhe_Gj";
std::string CGridFaceManager::CT6_Zhe_Gj = "CT6_Zhe_Gj";
std::string CGridFaceManager::CT71_Zhe_Gj = "CT71_Zhe_Gj";
std::string CGridFaceManager::CT72_Zhe_Gj = "CT72_Zhe_Gj";
std::string CGridFaceManager::CT81_Zhe_Gj = "CT81_Zhe_Gj";
std::string CGridFaceManager::CT82_Zhe_Gj = "CT82_Zhe_Gj";
std::string CGridFaceManager::CT9_Zhe_Gj = "CT9_Zhe_Gj";
std::string CGridFaceManager::CT1_JiangSu = "CT1_JiangSu";
std::string CGridFaceManager::CT2_JiangSu = "CT2_JiangSu";
// Where the Zhe group has one CT3, this group has three keys: CT31Y and CT31F for the separate
// files CT3-1_JiangSu_Y.xml and CT3-1_JiangSu_F.xml, and CT32 for CT3-2_JiangSu_F_Y.xml.
std::string CGridFaceManager::CT31Y_JiangSu = "CT31Y_JiangSu";
std::string CGridFaceManager::CT31F_JiangSu = "CT31F_JiangSu";
std::string CGridFaceManager::CT32_JiangSu = "CT32_JiangSu";
std::string CGridFaceManager::CT4_JiangSu = "CT4_JiangSu";
std::string CGridFaceManager::CT51_JiangSu = "CT51_JiangSu";
std::string CGridFaceManager::CT52_JiangSu = "CT52_JiangSu";
std::string CGridFaceManager::CT6_JiangSu = "CT6_JiangSu";
std::string CGridFaceManager::CT71_JiangSu = "CT71_JiangSu";
std::string CGridFaceManager::CT72_JiangSu = "CT72_JiangSu";
std::string CGridFaceManager::CT81_JiangSu = "CT81_JiangSu";
std::string CGridFaceManager::CT82_JiangSu = "CT82_JiangSu";
std::string CGridFaceManager::CT9_JiangSu = "CT9_JiangSu";
// Repeats the fourteen JiangSu keys with "_Gj" added, the split CT31Y and CT31F included.
std::string CGridFaceManager::CT1_JiangSu_Gj = "CT1_JiangSu_Gj";
std::string CGridFaceManager::CT2_JiangSu_Gj = "CT2_JiangSu_Gj";
std::string CGridFaceManager::CT31Y_JiangSu_Gj = "CT31Y_JiangSu_Gj";
std::string CGridFaceManager::CT31F_JiangSu_Gj = "CT31F_JiangSu_Gj";
std::string CGridFaceManager::CT32_JiangSu_Gj = "CT32_JiangSu_Gj";
std::string CGridFaceManager::CT4_JiangSu_Gj = "CT4_JiangSu_Gj";
std::string CGridFaceManager::CT51_JiangSu_Gj = "CT51_JiangSu_Gj";
std::string CGridFaceManager::CT52_JiangSu_Gj = "CT52_JiangSu_Gj";
std::string CGridFaceManager::CT6_JiangSu_Gj = "CT6_JiangSu_Gj";
std::string CGridFaceManager::CT71_JiangSu_Gj = "CT71_JiangSu_Gj";
std::string CGridFaceManager::CT72_JiangSu_Gj = "CT72_JiangSu_Gj";
std::string CGridFaceManager::CT81_JiangSu_Gj = "CT81_JiangSu_Gj";
std::string CGridFaceManager::CT82_JiangSu_Gj = "CT82_JiangSu_Gj";
std::string CGridFaceManager::CT9_JiangSu_Gj = "CT9_JiangSu_Gj";
// Has no row in the table, so asking for it gives "" just as an unknown key does.
std::string CGridFaceManager::ParmValue = "ParmValue";

namespace {

// Subfolder names below the data folder, which must match the folders on disk exactly.
// CCalRule_CheckXML writes the first one out again in its own path, so renaming the folder touches
// both places.
const char* const UI = "界面数据";
const char* const RULE = "计算默认规则";

// Holds the address of the key string and not its text. The table can therefore be set up without
// reading the strings, and the constructor takes whatever text they hold when it runs.
struct KeyEntry {
    const std::string* key;
    const char* folder;
    const char* file;
};

// Every key with a file; ParmValue has none.
const KeyEntry kKeyTable[] = {
        {&CGridFaceManager::GJVactorGraphManager, UI, "GJVactorGraphManager.xml"},
        {&CGridFaceManager::SL_AllComType, UI, "SL_AllComType.xml"},
        {&CGridFaceManager::ParmSetup, UI, "ParmSetup.xml"},
        {&CGridFaceManager::QDDE, UI, "QDDE.xml"},
        {&CGridFaceManager::QDDE_m, UI, "QDDE_m.xml"},
        {&CGridFaceManager::SwljsRules, UI, "SwljsRules.xml"},
        {&CGridFaceManager::GJTypeTree, UI, "GJTypeTree.xml"},
        {&CGridFaceManager::GJ_GJTypeTree, UI, "GJ_GJTypeTree.xml"},
        {&CGridFaceManager::GjfTypeTree, UI, "GjfTypeTree.xml"},
        {&CGridFaceManager::ComponentInfo, UI, "ComponentInfo.xml"},
        {&CGridFaceManager::ComponentInfoMainUI, UI, "ComponentInfoMainUI.xml"},
        {&CGridFaceManager::axis, UI, "axis.xml"},
        {&CGridFaceManager::axis_arc_yxj, UI, "axis_arc_yxj.xml"},
        {&CGridFaceManager::axis_arc_radiusjs, UI, "axis_arc_radiusjs.xml"},
        {&CGridFaceManager::GDTZ, UI, "GDTZ.xml"},
        {&CGridFaceManager::VactorGraphManager, UI, "VactorGraphManager.xml"},
        {&CGridFaceManager::VectorInfo, UI, "VectorInfo.xml"},
        {&CGridFaceManager::ShowGJ, UI, "ShowGJ.xml"},
        {&CGridFaceManager::DarwBarControl, UI, "DarwBarControl.xml"},
        {&CGridFaceManager::GJ_DarwBarControl, UI, "GJ_DarwBarControl.xml"},
        {&CGridFaceManager::LiangInputInfo, UI, "LiangInputInfo.xml"},
        {&CGridFaceManager::liangfaceXML, UI, "liangfaceXML.xml"},
        {&CGridFaceManager::jcliangfaceXML, UI, "jcliangfaceXML.xml"},
        {&CGridFaceManager::dkliangfaceXML, UI, "dkliangfaceXML.xml"},
        {&CGridFaceManager::Result, UI, "Result.xml"},
        {&CGridFaceManager::DGJKSHXJ, UI, "DGJKSHXJ.xml"},
        {&CGridFaceManager::ViroRevezMode, UI, "ViroRevezMode.xml"},
        {&CGridFaceManager::FloorGJXXInfo, UI, "FloorGJXXInfo.xml"},
        {&CGridFaceManager::SearchInfo, UI, "SearchInfo.xml"},
        {&CGridFaceManager::UniteResult, UI, "UniteResult.xml"},
        {&CGridFaceManager::UniteProperty, UI, "UniteProperty.xml"},
        {&CGridFaceManager::SearchResult, UI, "SearchResult.xml"},
        {&CGridFaceManager::GJ_JSSZXML, UI, "GJ_JSSZXML.xml"},
        {&CGridFaceManager::EidtOtherItem_QD, UI, "EidtOtherItem_QD.xml"},
        {&CGridFaceManager::EidtOtherItem_DE, UI, "EidtOtherItem_DE.xml"},
        {&CGridFaceManager::CalItemNameListData, UI, "CalItemNameListData.xml"},
        {&CGridFaceManager::UnitListData, UI, "UnitListData.xml"},
        {&CGridFaceManager::FloorBGMode, UI, "FloorBGMode.xml"},
        {&CGridFaceManager::MJBJSZ, UI, "MJBJSZ.xml"},
        {&CGridFaceManager::Select_YZB_Gj, UI, "Select_YZB_Gj.xml"},
        {&CGridFaceManager::QDDE_Control, UI, "QDDE_Control.xml"},
        {&CGridFaceManager::CalMsgInfo, UI, "CalMsgInfo.xml"},
        {&CGridFaceManager::CheckHFJCResult, UI, "CheckHFJCResult.xml"},
        {&CGridFaceManager::Zfgcl, UI, "Zfgcl.xml"},
        {&CGridFaceManager::ShowDlgData, UI, "ShowDlgData.xml"},
        {&CGridFaceManager::FloorDJXSInfo, UI, "FloorDJXSInfo.xml"},
        {&CGridFaceManager::Djmg, UI, "Djmg.xml"},
        {&CGridFaceManager::GJJSGS, UI, "GJJSGS.xml"},
        {&CGridFaceManager::GJSetup03g, UI, "GJSetup03g.xml"},
        {&CGridFaceManager::GJSetupZS, UI, "GJSetupZS.xml"},
        {&CGridFaceManager::ComponentDJXS, UI, "ComponentDJXS.xml"},
        {&CGridFaceManager::GJFormula, UI, "GJFormula.xml"},
        {&CGridFaceManager::CalResult_ZHU, UI, "CalResult_ZHU.xml"},
        {&CGridFaceManager::CalResult, UI, "CalResult.xml"},
        {&CGridFaceManager::CustomSteelResult, UI, "CustomSteelResult.xml"},
        {&CGridFaceManager::CSFVectorInfoManager, UI, "CSFVectorInfoManager.xml"},
        {&CGridFaceManager::Steeldiagram, UI, "Steeldiagram.xml"},
        {&CGridFaceManager::ZhuTable, UI, "zhutable.xml"},
        {&CGridFaceManager::LianLiangTable, UI, "LianLiangTable.xml"},
        {&CGridFaceManager::GJ_ShowGJ, UI, "GJ_ShowGJ.xml"},
        {&CGridFaceManager::QiangTable, UI, "QiangTable.xml"},
        {&CGridFaceManager::DuLiJiChuTable, UI, "DuLiJiChuTable.xml"},
        {&CGridFaceManager::OwnCommandDlg, UI, "OwnCommandDlg.xml"},
        {&CGridFaceManager::EditOterItem_Detail, UI, "EditOterItem_Detail.xml"},
        {&CGridFaceManager::DEWH_Grid, UI, "DEWH_Grid.xml"},
        {&CGridFaceManager::XMTZ, UI, "XMTZ.xml"},
        {&CGridFaceManager::QDWH_Grid, UI, "QDWH_Grid.xml"},
        {&CGridFaceManager::GJ_CalMsgInfo, UI, "GJ_CalMsgInfo.xml"},
        {&CGridFaceManager::GjSelectTreeQiang, UI, "GjSelectTreeQiang.xml"},
        {&CGridFaceManager::GjSelectTreeMCD, UI, "GjSelectTreeMCD.xml"},
        {&CGridFaceManager::GjSelectTreeYaDing, UI, "GJSelectTreeYaDing.xml"},
        {&CGridFaceManager::SysDefRule, RULE, "SysDefRule.xml"},
        {&CGridFaceManager::QDDE_FJCC, RULE, "QDDE_FJCC.xml"},
        {&CGridFaceManager::Swl_SysDefRule, RULE, "Swl_SysDefRule.xml"},
        {&CGridFaceManager::Swl_QDDE_FJCC, RULE, "Swl_QDDE_FJCC.xml"},
        {&CGridFaceManager::FloorManager, UI, "floormanager.xml"},
        {&CGridFaceManager::MidstVariable, UI, "midstvariable.xml"},
        {&CGridFaceManager::ParmValue70_50, UI, "ParmValue(70,50).xml"},
        {&CGridFaceManager::ParmValue120_70, UI, "ParmValue(120,70).xml"},
        {&CGridFaceManager::ParmValue120_120, UI, "ParmValue(120,120).xml"},
        {&CGridFaceManager::ParmValue150_120, UI, "ParmValue(150,120).xml"},
        {&CGridFaceManager::ParmValue150_200, UI, "ParmValue(150,200).xml"},
        {&CGridFaceManager::ComponentDJXS_SPSZ, UI, "ComponentDJXS(SPSZ).xml"},
        {&CGridFaceManager::SteelParmModify, UI, "SteelParmModify.xml"},
        {&CGridFaceManager::CT1_Zhe, UI, "CT1_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT2_Zhe, UI, "CT2_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT3_Zhe, UI, "CT3_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT4_Zhe, UI, "CT4_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT51_Zhe, UI, "CT5-1_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT52_Zhe, UI, "CT5-2_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT6_Zhe, UI, "CT6_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT71_Zhe, UI, "CT7-1_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT72_Zhe, UI, "CT7-2_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT81_Zhe, UI, "CT8-1_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT82_Zhe, UI, "CT8-2_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT9_Zhe, UI, "CT9_Zhe_F_Y.xml"},
        {&CGridFaceManager::CT1_Zhe_Gj, UI, "CT1_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT2_Zhe_Gj, UI, "CT2_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT3_Zhe_Gj, UI, "CT3_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT4_Zhe_Gj, UI, "CT4_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT51_Zhe_Gj, UI, "CT5-1_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT52_Zhe_Gj, UI, "CT5-2_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT6_Zhe_Gj, UI, "CT6_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT71_Zhe_Gj, UI, "CT7-1_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT72_Zhe_Gj, UI, "CT7-2_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT81_Zhe_Gj, UI, "CT8-1_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT82_Zhe_Gj, UI, "CT8-2_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT9_Zhe_Gj, UI, "CT9_Zhe_F_Y_Gj.xml"},
        {&CGridFaceManager::CT1_JiangSu, UI, "CT1_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT2_JiangSu, UI, "CT2_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT31Y_JiangSu, UI, "CT3-1_JiangSu_Y.xml"},
        {&CGridFaceManager::CT31F_JiangSu, UI, "CT3-1_JiangSu_F.xml"},
        {&CGridFaceManager::CT32_JiangSu, UI, "CT3-2_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT4_JiangSu, UI, "CT4_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT51_JiangSu, UI, "CT5-1_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT52_JiangSu, UI, "CT5-2_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT6_JiangSu, UI, "CT6_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT71_JiangSu, UI, "CT7-1_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT72_JiangSu, UI, "CT7-2_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT81_JiangSu, UI, "CT8-1_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT82_JiangSu, UI, "CT8-2_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT9_JiangSu, UI, "CT9_JiangSu_F_Y.xml"},
        {&CGridFaceManager::CT1_JiangSu_Gj, UI, "CT1_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT2_JiangSu_Gj, UI, "CT2_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT31Y_JiangSu_Gj, UI, "CT3-1_JiangSu_Y_Gj.xml"},
        {&CGridFaceManager::CT31F_JiangSu_Gj, UI, "CT3-1_JiangSu_F_Gj.xml"},
        {&CGridFaceManager::CT32_JiangSu_Gj, UI, "CT3-2_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT4_JiangSu_Gj, UI, "CT4_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT51_JiangSu_Gj, UI, "CT5-1_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT52_JiangSu_Gj, UI, "CT5-2_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT6_JiangSu_Gj, UI, "CT6_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT71_JiangSu_Gj, UI, "CT7-1_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT72_JiangSu_Gj, UI, "CT7-2_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT81_JiangSu_Gj, UI, "CT8-1_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT82_JiangSu_Gj, UI, "CT8-2_JiangSu_F_Y_Gj.xml"},
        {&CGridFaceManager::CT9_JiangSu_Gj, UI, "CT9_JiangSu_F_Y_Gj.xml"},
};

// UTF-16LE bytes (after the mark) to UTF-8, ending at the first zero unit;
// an odd last byte is the low byte of one more unit.
std::string DecodeUtf16Le(std::string_view bytes)
{
    std::u16string units;
    // One unit more than half the size leaves room for an odd last byte.
    units.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Plain char may be signed; without the cast a byte from 0x80 up would be extended with
        // one bits and spoil the upper half of the unit.
        auto lo = static_cast<unsigned char>(bytes[i]);
        auto hi = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        // The low byte comes first: 2D 4E gives 0x4E2D, and a lone last byte 41 gives 0x0041.
        char16_t unit = static_cast<char16_t>(lo | (hi << 8));
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    // Converted as a whole and not unit by unit, so that the two halves of a surrogate pair are
    // still together.
    return qnstr::Utf16ToUtf8(units);
}

// ANSI bytes to UTF-8, ending at the first zero byte.
std::string DecodeAnsi(std::string_view bytes)
{
    auto zero = bytes.find('\0');
    // Text without a zero byte is taken in full.
    if (zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);
    return qnstr::AnsiToUtf8(bytes);
}

}  // namespace

CGridFaceManager::CGridFaceManager()
{
    // Asked for only when no folder has been set yet.
    if (m_strFilePath.empty())
        m_strFilePath = QnMfc::Fun::GetSysDataPath(rulebook::ModuleHandle());
    const std::string base = m_strFilePath;
    m_keyToPath.reserve(std::size(kKeyTable));
    // The paths are fixed at this point. Changing the folder or a key string afterwards has no
    // effect until Release and a new Instance(). A finished path reads "<data
    // folder>\界面数据\QDDE.xml".
    for (const KeyEntry& e : kKeyTable)
        m_keyToPath[*e.key] = base + "\\" + e.folder + "\\" + e.file;
}

CGridFaceManager::~CGridFaceManager()
{
    m_keyToPath.clear();
}

CGridFaceManager* CGridFaceManager::Instance()
{
    // Made at first use, when the key strings above must already be initialised, so Instance()
    // should not be called from the initialiser of a global in another source file.
    if (!m_pInstance)
        m_pInstance = new CGridFaceManager();
    return m_pInstance;
}

void CGridFaceManager::Release()
{
    // Deleting null does nothing, so a release without an instance is harmless. Resetting the
    // pointer lets the next Instance() build a new map.
    delete m_pInstance;
    m_pInstance = nullptr;
}

std::string CGridFaceManager::GetGridFace(std::string key)
{
    std::string text;
    auto it = m_keyToPath.find(key);
    // The result of the read is not passed on: an unknown key, an unreadable file and an empty
    // file all give "". A caller that must tell them apart has to use File2CString.
    if (it != m_keyToPath.end())
        File2CString(text, it->second);
    return text;
}

int CGridFaceManager::File2CString(std::string& text, std::string_view path)
{
    // Emptied first, so that every failure below leaves no old text behind.
    text.clear();
    const std::string resolved = qnwin::ResolvePath(path);
    // On some platforms fopen opens a folder without complaint and only the read fails, so folders
    // are turned away before that.
    if (qnwin::DirectoryExists(resolved))
        return 0;
    // Binary mode keeps the bytes as they are; text mode on Windows would change line ends and
    // could stop early inside UTF-16 data. The pointer closes the file on every return path and
    // does not call fclose for a null file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(resolved.c_str(), "rb"), &std::fclose);
    if (!file)
        return 0;

    std::string bytes;
    char buffer[65536];
    for (;;) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        // A short count means the end of the file or an error, and the check after the loop tells
        // which. A file of exactly 65536 bytes takes a second read that returns 0.
        if (got < sizeof buffer)
            break;
    }
    // A read that stops on an error leaves a cut text, which must not pass
    // for the whole file.
    if (std::ferror(file.get()))
        return 0;
    // An empty file is a success with empty text, unlike the 0 for a file that could not be read.
    if (bytes.empty())
        return 1;

    // The size is tested first so that a one-byte file is not read past its end. FF FE marks
    // UTF-16LE and is left out of the text; a file with nothing after the mark gives "".
    // Everything without the mark is decoded as ANSI, so a data file must be stored in one of
    // these two forms.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        text = DecodeUtf16Le(std::string_view(bytes).substr(2));
    else
        text = DecodeAnsi(bytes);
    return 1;
}
