/*
 * Keeps the settings of QnConfig.ini in one shared object and hands the text settings for beams'
 * labels on to the project variables. The first Instance() call builds the object, which finds the
 * system data folder and reads the file; Release() destroys it, and the destructor writes the
 * file. The two Set methods read their values with defaults and pass them on in one call, so a
 * value changed later reaches the project variables when the method is called again.
 */
#include "PartOps/QnConfig.h"

#include "PanelCore/UIFunction.h"
#include "PartOps/SLPubFun.h"
#include "ProjectVarAccess.h"

// Null until the first Instance() call and again after Release(). The class owns the object, so
// callers must not delete the pointer.
QnConfig* QnConfig::s_pQnConfig = nullptr;

// The KN_ strings are passed as the first argument of the value getters and the VN_ strings as the
// second. They are built during static initialization, so a static object in another source file
// must not rely on them in its constructor.
const std::string QnConfig::KN_Wall = "Wall";
const std::string QnConfig::VN_bImmediately = "bImmediatelyPushWallBack";
const std::string QnConfig::VN_dMinLess = "dMinLess";
const std::string QnConfig::VN_bAutoExternd = "bAutoExternd";
const std::string QnConfig::VN_bSaveWqwbxInfo = "bSaveWqwbxInfo";
const std::string QnConfig::VN_bInitZx = "bInitZx";
const std::string QnConfig::VN_bOnlyAllowSameBx = "bOnlyAllowSameBx";
const std::string QnConfig::VN_bOptimizeInZwbx = "bOptimizeInZwbx";
// Holds the same text as VN_nDivisionNumForEllipseForLiang, so the two settings stay apart only
// when read under different KN_ names.
const std::string QnConfig::VN_nDivisionNumForEllipseForWall = "nDivisionNumForEllipse";
const std::string QnConfig::VN_dSbtgBreak = "dSbtgBreak";
const std::string QnConfig::KN_FuDongZhowFu = "FuDongZhowFu";
const std::string QnConfig::VN_bShowZhowFu = "bShowZhowFu";
const std::string QnConfig::KN_Liang = "Liang";
const std::string QnConfig::VN_nDivisionNumForEllipseForLiang = "nDivisionNumForEllipse";
const std::string QnConfig::VN_bSortGJSimple = "bSortGJSimple";
const std::string QnConfig::VN_iJZBZTextSize = "iJZBZTextSize";
const std::string QnConfig::VN_iJZBZTextSpan = "iJZBZTextSpan";
const std::string QnConfig::VN_dJZBZTextDistXRate = "dJZBZTextDistXRate";
const std::string QnConfig::VN_iJZBZTextDistY = "iJZBZTextDistY";
const std::string QnConfig::VN_iJZBZTextClr = "iJZBZTextClr";
const std::string QnConfig::VN_iYWBZTextSize = "iYWBZTextSize";
const std::string QnConfig::VN_iYWBZTextSpan = "iYWBZTextSpan";
const std::string QnConfig::VN_iYWBZTextDist = "iYWBZTextDist";
const std::string QnConfig::VN_iYWBZTextClr = "iYWBZTextClr";
const std::string QnConfig::VN_iYWBZTOZZPT = "iYWBZTOZZPT";
const std::string QnConfig::VN_bShowJZBZ = "bShowJZBZ";
const std::string QnConfig::VN_bShowYWBZ = "bShowYWBZ";
const std::string QnConfig::VN_bShowZZFH = "bShowZZFH";
const std::string QnConfig::KN_Pole = "Pole";
const std::string QnConfig::VN_bCheckInsertPtInAutoCreate = "bCheckInsertPtInAutoCreate";
const std::string QnConfig::VN_dMinZWallForZzz = "dMinZWallForZzz";
const std::string QnConfig::VN_dMinDWHWidth = "dMinDWHWidth";
const std::string QnConfig::VN_bBasePointForGZZ = "bBasePointForGZZ";
const std::string QnConfig::VN_bCornerForGZZ = "bCornerForGZZ";
const std::string QnConfig::VN_bTCrossForGZZ = "bTCrossForGZZ";
const std::string QnConfig::VN_bCrossForGZZ = "bCrossForGZZ";
const std::string QnConfig::KN_Debug = "Debug";
const std::string QnConfig::VN_bVisibleForTagId = "bVisibleForTagId";
const std::string QnConfig::VN_bVisibleForNWTj = "bVisibleForNWTj";
const std::string QnConfig::VN_bEraseTagId = "bEraseTagId";

// The base is built before the folder is known; ReadConfig sets the path. Its result is dropped
// here, so Instance() returns an object even when the file could not be read.
QnConfig::QnConfig() : QnFile::CIniFile(std::string()) { ReadConfig(); }

QnConfig::~QnConfig() { WriteConfig(); }

QnConfig* QnConfig::Instance()
{
    if (!s_pQnConfig) s_pQnConfig = new QnConfig();
    return s_pQnConfig;
}

void QnConfig::Release()
{
    // Deleting runs the destructor and with it the write. A second Release() does nothing, since
    // deleting null has no effect, and the reset pointer lets a later Instance() read the file
    // again.
    delete s_pQnConfig;
    s_pQnConfig = nullptr;
}

int QnConfig::ReadConfig()
{
    std::string folder;
    if (!SLPubFun::GetSysDataPath(folder)) {
        UIFunction::QNMessageBox("取得配置文件<QnConfig.ini>路径失败!", "", 0);
        return 0;
    }
    // The path must be set before ReadFile(), which takes none itself.
    SetPath(QnFile::CString2StdString(folder + "\\QnConfig.ini"));
    return ReadFile() ? 1 : 0;
}

int QnConfig::WriteConfig() { return WriteFile() ? 1 : 0; }

void QnConfig::SetJZBZConfig()
{
    const int size = GetValueI(KN_Liang, VN_iJZBZTextSize, 150);
    // Without a stored span a third of the size is used: 50 for the default 150, and 66 for 200
    // because the division is integral. The size therefore has to be read first.
    const int span = GetValueI(KN_Liang, VN_iJZBZTextSpan, size / 3);
    const double rate = GetValueF(KN_Liang, VN_dJZBZTextDistXRate, 0.33);
    const int distY = GetValueI(KN_Liang, VN_iJZBZTextDistY, 150);
    const int color = GetValueI(KN_Liang, VN_iJZBZTextClr, 256);
    partops::PassJZBZConfig(size, span, rate, distY, color);
}

void QnConfig::SetYWBZConfig()
{
    const int size = GetValueI(KN_Liang, VN_iYWBZTextSize, 150);
    const int span = GetValueI(KN_Liang, VN_iYWBZTextSpan, size / 3);
    const int dist = GetValueI(KN_Liang, VN_iYWBZTextDist, 150);
    const int color = GetValueI(KN_Liang, VN_iYWBZTextClr, 256);
    const int toZzPt = GetValueI(KN_Liang, VN_iYWBZTOZZPT, 400);
    partops::PassYWBZConfig(size, span, dist, color, toZzPt);
}
