// The file and folder choosers in a headless session.
//
// A file dialog takes its answer from the next script line when it is a
// "file:<path>" token (consumed): DoModal answers IDOK with that path
// (the default extension appended when the name has none). An open-file
// dialog with OFN_FILEMUSTEXIST refuses a file that does not exist (the
// token is consumed, the refusal logged, IDCANCEL answered). Any other line
// stays in the queue and the dialog answers IDCANCEL. It writes
//
//   [file] <title>: <path>          or   [file] <title>: cancelled
//
// to the command line; the title is the dialog's title or "打开"/"另存为".
//
// The folder browser (SHBrowseForFolder) does the same with a
// "folder:<path>" token; it refuses a folder that does not exist, and one
// outside the browse root when a root is given. The path is kept as the
// script wrote it (callers resolve it as every suite path is resolved).
#pragma once

#include <string>

#include "ClassLib/ComError.h"
#include "Ui/Dialog.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCTSTR lpstrFilter;
    DWORD nFilterIndex;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrTitle;
    DWORD Flags;
    LPCTSTR lpstrDefExt;
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // filter: "描述|*.ext|...||" as the class library writes it.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    std::string GetPathName() const;
    std::string GetFileName() const;   // with extension
    std::string GetFileExt() const;    // without the dot
    std::string GetFileTitle() const;  // without extension
    std::string GetFolderPath() const;

    OPENFILENAME m_ofn{};

private:
    bool m_open;
    std::string m_defExt, m_fileName, m_filter, m_title, m_initialDir, m_path;
};

// --- the shell's folder browser ----------------------------------------------------------
struct ITEMIDLIST;  // a folder: holds its path
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTION (WM_USER + 103)
#define BFFM_SETSTATUSTEXT (WM_USER + 104)

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPTSTR pszDisplayName;  // MAX_PATH bytes: the chosen folder's name
    LPCTSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;  // called with BFFM_INITIALIZED; may send BFFM_SETSELECTION
    LPARAM lParam;
    int iImage;
};
using LPBROWSEINFO = BROWSEINFO*;

// nullptr when cancelled; the caller frees the list with ILFree/CoTaskMemFree.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
// FALSE when the list is null or the path does not fit in MAX_PATH bytes.
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPTSTR path);
BOOL SHGetPathFromIDList(LPCITEMIDLIST list, std::string& path);
// The list of an existing folder (or file); an error for a missing one.
HRESULT SHParseDisplayName(LPCTSTR name, void* bindContext, LPITEMIDLIST* list, ULONG attributesIn,
                           ULONG* attributesOut);
void ILFree(LPITEMIDLIST list);
void CoTaskMemFree(void* memory);
