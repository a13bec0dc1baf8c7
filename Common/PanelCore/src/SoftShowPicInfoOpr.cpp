#include "PanelCore/SoftShowPicInfoOpr.h"

#include "ToolChest/QnMfcFun.h"

std::string CSoftShowPicInfoOpr::GetPicDirPath()
{
    return QnMfc::Fun::GetSysDataPath() + "\\config\\";
}

HICON CSoftShowPicInfoOpr::GetSoftLogIcon(HINSTANCE module)
{
    const std::string file = GetPicDirPath() + "SoftLogIcon.ico";
    return static_cast<HICON>(LoadImage(module, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

HBITMAP CSoftShowPicInfoOpr::GetSoftLogBit(HINSTANCE module, CRect rect)
{
    const std::string file = GetPicDirPath() + "SoftLogBit.bmp";
    return static_cast<HBITMAP>(
        LoadImage(module, file.c_str(), IMAGE_BITMAP, rect.right, rect.bottom, LR_LOADFROMFILE));
}
