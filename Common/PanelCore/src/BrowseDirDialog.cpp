/*
 * Lets the user pick a folder in the shell's browser and keeps the result. DoBrowse turns the
 * optional root folder into an item list and passes itself along in lParam, through which the
 * callback finds the start folder to preselect. It answers 1 once m_strPath is set; on 0 the old
 * m_strPath stays.
 */
#include "PanelCore/BrowseDirDialog.h"

#include "Ui/FileDialog.h"
#include "Ui/WinApi.h"

namespace {

constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;  // 0x49

// Preselects the start folder once the browser is up.
int CALLBACK OnBrowserEvent(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    auto* self = reinterpret_cast<const CBrowseDirDialog*>(data);
    // The folder tree can take a selection only from this message on; the 1 in wParam says that
    // lParam is a path string, not an item list.
    if (message == BFFM_INITIALIZED && self && !self->m_strInitDir.empty())
        ::SendMessage(hwnd, BFFM_SETSELECTION, 1, reinterpret_cast<LPARAM>(self->m_strInitDir.c_str()));
    return 0;
}

}  // namespace

int CBrowseDirDialog::DoBrowse()
{
    LPITEMIDLIST root = nullptr;
    if (!m_strRootDir.empty()) {
        if (FAILED(SHParseDisplayName(m_strRootDir.c_str(), nullptr, &root, 0, nullptr))) {
            if (root) ILFree(root);
            return 0;
        }
    }

    char name[MAX_PATH] = {};
    const std::string title = m_strTitle.empty() ? std::string("打开") : m_strTitle;
    BROWSEINFO info{};
    info.hwndOwner = nullptr;
    info.pidlRoot = root;
    info.pszDisplayName = name;
    info.lpszTitle = title.c_str();
    info.ulFlags = kBrowseFlags;
    info.lpfn = &OnBrowserEvent;
    info.lParam = reinterpret_cast<LPARAM>(this);
    info.iImage = 1;

    LPITEMIDLIST chosen = SHBrowseForFolder(&info);
    // Freed before the cancel test, so both outcomes release it.
    if (root) ILFree(root);
    if (!chosen) return 0;

    m_nImage = info.iImage;
    char path[MAX_PATH] = {};
    BOOL ok = SHGetPathFromIDList(chosen, path);
    ILFree(chosen);
    if (!ok) return 0;
    m_strPath = path;
    return 1;
}
