#pragma once
// The configuration object of the drawing and calculation modules over the
// installation's SysData\QnConfig.ini: read on first Instance(), written
// back when released (this module's unload step). Users read and write
// values with the inherited typed getters and setters, passing their own
// default at each read. The write-back merges into the file as it is on
// disk then, so sections and keys other writers changed meanwhile survive.

#include <string>

#include "ToolChest/IniFile.h"

class QnConfig : public QnFile::CIniFile {
public:
    static QnConfig* Instance();
    // Destroys the instance (writing the file); nothing without one.
    static void Release();

    // Sets the path and reads the file: 1 when read.
    int ReadConfig();
    // 1 when the file was written.
    int WriteConfig();

    // Passes the JZBZ (YWBZ) text settings of section "Liang" to the project
    // variables.
    void SetJZBZConfig();
    void SetYWBZConfig();

    QnConfig(const QnConfig&) = default;
    QnConfig& operator=(const QnConfig&) = default;
    virtual ~QnConfig();

    static const std::string KN_Wall;
    static const std::string VN_bImmediately;
    static const std::string VN_dMinLess;
    static const std::string VN_bAutoExternd;
    static const std::string VN_bSaveWqwbxInfo;
    static const std::string VN_bInitZx;
    static const std::string VN_bOnlyAllowSameBx;
    static const std::string VN_bOptimizeInZwbx;
    static const std::string VN_nDivisionNumForEllipseForWall;
    static const std::string VN_dSbtgBreak;
    static const std::string KN_FuDongZhowFu;
    static const std::string VN_bShowZhowFu;
    static const std::string KN_Liang;
    static const std::string VN_nDivisionNumForEllipseForLiang;
    static const std::string VN_bSortGJSimple;
    static const std::string VN_iJZBZTextSize;
    static const std::string VN_iJZBZTextSpan;
    static const std::string VN_dJZBZTextDistXRate;
    static const std::string VN_iJZBZTextDistY;
    static const std::string VN_iJZBZTextClr;
    static const std::string VN_iYWBZTextSize;
    static const std::string VN_iYWBZTextSpan;
    static const std::string VN_iYWBZTextDist;
    static const std::string VN_iYWBZTextClr;
    static const std::string VN_iYWBZTOZZPT;
    static const std::string VN_bShowJZBZ;
    static const std::string VN_bShowYWBZ;
    static const std::string VN_bShowZZFH;
    static const std::string KN_Pole;
    static const std::string VN_bCheckInsertPtInAutoCreate;
    static const std::string VN_dMinZWallForZzz;
    static const std::string VN_dMinDWHWidth;
    static const std::string VN_bBasePointForGZZ;
    static const std::string VN_bCornerForGZZ;
    static const std::string VN_bTCrossForGZZ;
    static const std::string VN_bCrossForGZZ;
    static const std::string KN_Debug;
    static const std::string VN_bVisibleForTagId;
    static const std::string VN_bVisibleForNWTj;
    static const std::string VN_bEraseTagId;

private:
    QnConfig();
    static QnConfig* s_pQnConfig;
};
