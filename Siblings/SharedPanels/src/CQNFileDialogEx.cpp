/*
 * Turns a dialog record into a file dialog run: the default extension loses its dot, BuildFilter
 * makes the filter text, and GetFilePath hands both to CFileDialog and copies the chosen path out.
 */
#include "SharedPanels/CQNFileDialogEx.h"

#include "Ui/FileDialog.h"

namespace {

// The extension without its dot.
std::string BareExt(const std::string& ext)
{
    // The empty test comes first because front() on an empty string is undefined.
    return !ext.empty() && ext.front() == '.' ? ext.substr(1) : ext;
}

}  // namespace

std::string CQNFileDialogEx::BuildFilter(const FileDialogInfo& info)
{
    if (!info.m_strFilter.empty()) return info.m_strFilter;
    const std::string ext = BareExt(info.m_strDefExt);
    if (ext.empty()) return {};
    const std::string pattern = "*." + ext;
    const std::string name = info.m_strFilterName.empty() ? pattern : info.m_strFilterName;
    // With ".mdb" and no filter name this gives "*.mdb(*.mdb)|*.mdb||".
    return name + "(" + pattern + ")|" + pattern + "||";
}

int CQNFileDialogEx::GetFilePath(FileDialogInfo info, std::string& path)
{
    const bool open = info.m_bOpenFileDialog != 0;
    DWORD flags = OFN_HIDEREADONLY | static_cast<DWORD>(info.m_nFlags);
    if (open && info.m_bFileMustExist) flags |= OFN_FILEMUSTEXIST;
    if (!open) flags |= OFN_OVERWRITEPROMPT;
    const std::string ext = BareExt(info.m_strDefExt);
    const std::string filter = BuildFilter(info);
    CFileDialog dlg(open ? TRUE : FALSE, ext.empty() ? nullptr : ext.c_str(),
                    info.m_strFileName.empty() ? nullptr : info.m_strFileName.c_str(), flags,
                    filter.empty() ? nullptr : filter.c_str());
    dlg.m_ofn.lpstrTitle = info.m_lpszTitle;
    // The dialog structure holds a bare pointer here, so info, this function's own copy, must live
    // until DoModal returns.
    if (!info.m_strInitialDir.empty()) dlg.m_ofn.lpstrInitialDir = info.m_strInitialDir.c_str();
    if (dlg.DoModal() != IDOK) return 0;
    path = dlg.GetPathName();
    return 1;
}
