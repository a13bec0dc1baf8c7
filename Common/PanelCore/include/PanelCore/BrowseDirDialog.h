// CBrowseDirDialog: chooses a folder with the shell's folder browser.
//
//   CBrowseDirDialog dlg;
//   dlg.m_strTitle = "选择工程文件夹";
//   dlg.m_strRootDir = dataFolder;   // the browse tree's root; empty: the desktop
//   if (dlg.DoBrowse()) use(dlg.m_strPath);
//
// Only file-system folders can be chosen. DoBrowse answers 0, showing no
// message, when the user cancels, when the root folder does not exist (then
// nothing is shown) or when the chosen item has no file-system path.
#pragma once

#include <string>

class CBrowseDirDialog {
public:
    CBrowseDirDialog() = default;
    CBrowseDirDialog(const CBrowseDirDialog&) = default;
    CBrowseDirDialog& operator=(const CBrowseDirDialog&) = default;
    virtual ~CBrowseDirDialog() = default;

    // 1 when a folder was chosen; its full path is then in m_strPath.
    int DoBrowse();

    std::string m_strPath;     // the chosen folder
    std::string m_strRootDir;  // root of the browse tree; empty for the desktop
    std::string m_strInitDir;  // folder selected at start; empty for none
    std::string m_strTitle;    // text above the tree; empty shows "打开"
    int m_nImage = 0;          // system image index of the chosen folder
};
