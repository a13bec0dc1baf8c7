// CGridFaceManager: turns the key of an interface or rule data file into the
// decoded text of that file.
//
// Every key is a public static text member; other modules pass these very
// texts. A key's text equals its member name except ZhuTable ("zhutable"),
// GjSelectTreeYaDing ("GJSelectTreeYaDing") and SteelParmModify
// ("SteelParmModify.xml"). ParmValue is exported but maps to no file.
//
// The files lie below m_strFilePath (the installation's data folder unless a
// caller set another one before the first Instance()), in the folders
// "界面数据" and "计算默认规则". Lookup is exact and case-sensitive; a key
// that is not in the table, or a file that cannot be read, gives "".
//
// Decoding: a file that starts with the UTF-16LE mark FF FE is UTF-16LE (a
// trailing odd byte becomes the low byte of one last character); any other
// file is ANSI text, which here means UTF-8 kept as it is (a UTF-8 mark
// included) or GBK when the bytes are not valid UTF-8. The text ends at the
// first zero character.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class CGridFaceManager {
public:
    CGridFaceManager();
    virtual ~CGridFaceManager();
    CGridFaceManager(const CGridFaceManager&) = delete;
    CGridFaceManager& operator=(const CGridFaceManager&) = delete;

    static CGridFaceManager* Instance();
    static void Release();

    // The decoded text of the key's file; "" for an unknown key or a file
    // that cannot be read. No cache: every call reads the file again.
    std::string GetGridFace(std::string key);

    // Reads the whole file at `path` into `text` (emptied first). 1 when the
    // file was read, even when it is empty; 0, with `text` empty, when it
    // could not be opened or not be read to its end.
    int File2CString(std::string& text, std::string_view path);

    // The data folder of the table, without a trailing separator; read once
    // at construction (empty: the installation's data folder is taken).
    static std::string m_strFilePath;

    // --- key constants ------------------------------------------------------
    static std::string GJVactorGraphManager;
    static std::string SL_AllComType;
    static std::string ParmSetup;
    static std::string QDDE;
    static std::string QDDE_m;
    static std::string SwljsRules;
    static std::string GJTypeTree;
    static std::string GJ_GJTypeTree;
    static std::string GjfTypeTree;
    static std::string ComponentInfo;
    static std::string ComponentInfoMainUI;
    static std::string axis;
    static std::string axis_arc_yxj;
    static std::string axis_arc_radiusjs;
    static std::string GDTZ;
    static std::string VactorGraphManager;
    static std::string VectorInfo;
    static std::string ShowGJ;
    static std::string DarwBarControl;
    static std::string GJ_DarwBarControl;
    static std::string LiangInputInfo;
    static std::string liangfaceXML;
    static std::string jcliangfaceXML;
    static std::string dkliangfaceXML;
    static std::string Result;
    static std::string DGJKSHXJ;
    static std::string ViroRevezMode;
    static std::string FloorGJXXInfo;
    static std::string SearchInfo;
    static std::string UniteResult;
    static std::string UniteProperty;
    static std::string SearchResult;
    static std::string GJ_JSSZXML;
    static std::string EidtOtherItem_QD;
    static std::string EidtOtherItem_DE;
    static std::string CalItemNameListData;
    static std::string UnitListData;
    static std::string FloorBGMode;
    static std::string MJBJSZ;
    static std::string Select_YZB_Gj;
    static std::string QDDE_Control;
    static std::string CalMsgInfo;
    static std::string CheckHFJCResult;
    static std::string Zfgcl;
    static std::string ShowDlgData;
    static std::string FloorDJXSInfo;
    static std::string Djmg;
    static std::string GJJSGS;
    static std::string GJSetup03g;
    static std::string GJSetupZS;
    static std::string ComponentDJXS;
    static std::string GJFormula;
    static std::string CalResult_ZHU;
    static std::string CalResult;
    static std::string CustomSteelResult;
    static std::string CSFVectorInfoManager;
    static std::string Steeldiagram;
    static std::string ZhuTable;
    static std::string LianLiangTable;
    static std::string GJ_ShowGJ;
    static std::string QiangTable;
    static std::string DuLiJiChuTable;
    static std::string OwnCommandDlg;
    static std::string EditOterItem_Detail;
    static std::string DEWH_Grid;
    static std::string XMTZ;
    static std::string QDWH_Grid;
    static std::string GJ_CalMsgInfo;
    static std::string GjSelectTreeQiang;
    static std::string GjSelectTreeMCD;
    static std::string GjSelectTreeYaDing;
    static std::string SysDefRule;
    static std::string QDDE_FJCC;
    static std::string Swl_SysDefRule;
    static std::string Swl_QDDE_FJCC;
    static std::string FloorManager;
    static std::string MidstVariable;
    static std::string ParmValue70_50;
    static std::string ParmValue120_70;
    static std::string ParmValue120_120;
    static std::string ParmValue150_120;
    static std::string ParmValue150_200;
    static std::string ComponentDJXS_SPSZ;
    static std::string SteelParmModify;
    static std::string CT1_Zhe;
    static std::string CT2_Zhe;
    static std::string CT3_Zhe;
    static std::string CT4_Zhe;
    static std::string CT51_Zhe;
    static std::string CT52_Zhe;
    static std::string CT6_Zhe;
    static std::string CT71_Zhe;
    static std::string CT72_Zhe;
    static std::string CT81_Zhe;
    static std::string CT82_Zhe;
    static std::string CT9_Zhe;
    static std::string CT1_Zhe_Gj;
    static std::string CT2_Zhe_Gj;
    static std::string CT3_Zhe_Gj;
    static std::string CT4_Zhe_Gj;
    static std::string CT51_Zhe_Gj;
    static std::string CT52_Zhe_Gj;
    static std::string CT6_Zhe_Gj;
    static std::string CT71_Zhe_Gj;
    static std::string CT72_Zhe_Gj;
    static std::string CT81_Zhe_Gj;
    static std::string CT82_Zhe_Gj;
    static std::string CT9_Zhe_Gj;
    static std::string CT1_JiangSu;
    static std::string CT2_JiangSu;
    static std::string CT31Y_JiangSu;
    static std::string CT31F_JiangSu;
    static std::string CT32_JiangSu;
    static std::string CT4_JiangSu;
    static std::string CT51_JiangSu;
    static std::string CT52_JiangSu;
    static std::string CT6_JiangSu;
    static std::string CT71_JiangSu;
    static std::string CT72_JiangSu;
    static std::string CT81_JiangSu;
    static std::string CT82_JiangSu;
    static std::string CT9_JiangSu;
    static std::string CT1_JiangSu_Gj;
    static std::string CT2_JiangSu_Gj;
    static std::string CT31Y_JiangSu_Gj;
    static std::string CT31F_JiangSu_Gj;
    static std::string CT32_JiangSu_Gj;
    static std::string CT4_JiangSu_Gj;
    static std::string CT51_JiangSu_Gj;
    static std::string CT52_JiangSu_Gj;
    static std::string CT6_JiangSu_Gj;
    static std::string CT71_JiangSu_Gj;
    static std::string CT72_JiangSu_Gj;
    static std::string CT81_JiangSu_Gj;
    static std::string CT82_JiangSu_Gj;
    static std::string CT9_JiangSu_Gj;
    static std::string ParmValue;

protected:
    static CGridFaceManager* m_pInstance;

private:
    std::unordered_map<std::string, std::string> m_keyToPath;
};
