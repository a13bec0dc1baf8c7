// The file dialog and the folder browser, answered from the script queue.
#include "Ui/FileDialog.h"

#include <cstdlib>
#include <cstring>

#include "ClassLib/StrUtil.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "Ui/WinApi.h"
#include "Win/Paths.h"

// Answers the file dialog and the folder browser from queued script input instead of letting a
// user pick. DoModal and SHBrowseForFolder take the next token if it has their prefix, check the
// path, report the outcome through Say and return it. The CFileDialog getters cut their answers
// out of m_path, which DoModal sets on success. An item list here is simply a malloc'ed path
// string, so the functions that read or free one accept only lists made in this way.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {


// The path of a "<prefix><path>" token waiting in the queue (consumed), or nullopt.
std::optional<std::string> TakeToken(const char* prefix)
{
    qnui::ScriptInput& input = qnui::ScriptInput::Instance();
    // Peeks first, so a token meant for another dialog stays in the queue for its own reader.
    std::optional<std::string> next = input.Peek();
    if (!next) return std::nullopt;
    std::string t = qnstr::Trim(*next);
    std::size_t n = std::strlen(prefix);
    // The prefix is matched without regard to case, so "File: /tmp/a.txt" yields "/tmp/a.txt". A
    // bare "file:" is consumed too and yields an empty path, which the callers treat as cancel.
    if (t.size() < n || !qnstr::EqualNoCase(std::string_view(t).substr(0, n), prefix)) return std::nullopt;
    input.Next();
    return qnstr::Trim(t.substr(n));
}

// Accepts both kinds of slash. "/a/b.txt" gives 3, and a bare name gives 0.
std::size_t NameStart(const std::string& path)
{
    std::size_t p = path.find_last_of("/\\");
    return p == std::string::npos ? 0 : p + 1;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent)
    : m_open(openFileDialog != FALSE), m_defExt(defExt ? defExt : ""), m_fileName(fileName ? fileName : ""),
      m_filter(filter ? filter : "")
{
    m_pParentWnd = parent;
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.Flags = flags;
    // m_ofn borrows the buffers of m_filter and m_defExt, so those strings must stay unchanged
    // while it points to them.
    m_ofn.lpstrFilter = m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
}

INT_PTR CFileDialog::DoModal()
{
    // The title is used only in the reported lines. Without one from the caller it is the Chinese
    // for "Open" or "Save As".
    std::string title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_open ? "打开" : "另存为");
    std::optional<std::string> path = TakeToken("file:");
    if (!path || path->empty()) {
        qnui::Say("[file] " + title + ": cancelled");
        return IDCANCEL;
    }
    std::string p = *path;
    // Existence is checked only for an open dialog with OFN_FILEMUSTEXIST, and a directory does
    // not count as a file. The token is already consumed, so a refused path is not offered again.
    if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && (!qnwin::FileExists(p) || qnwin::DirectoryExists(p))) {
        qnui::Say("[file] " + title + ": " + p + " refused: the file does not exist; cancelled");
        return IDCANCEL;
    }
    // The dot is looked for in the name alone, so a dotted folder does not count: "/a.b/c" with
    // "txt" becomes "/a.b/c.txt". A name that has a dot keeps its own ending.
    std::string name = p.substr(NameStart(p));
    std::string ext = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
    if (!ext.empty() && name.find('.') == std::string::npos) p += "." + ext;
    // Set only on success, so after a cancelled second run the getters still describe the earlier
    // choice.
    m_path = p;
    qnui::Say("[file] " + title + ": " + m_path);
    return IDOK;
}

std::string CFileDialog::GetPathName() const { return m_path; }
std::string CFileDialog::GetFileName() const { return m_path.substr(NameStart(m_path)); }

std::string CFileDialog::GetFileExt() const
{
    std::string name = GetFileName();
    // The last dot decides here and in GetFileTitle: "a.tar.gz" has the extension "gz" and the
    // title "a.tar". Without a dot the extension is empty and the title is the whole name.
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const
{
    std::string name = GetFileName();
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileDialog::GetFolderPath() const
{
    std::size_t start = NameStart(m_path);
    // Drops the separator as well: for "/a/b.txt" the name starts at 3, and the first 2 characters
    // give "/a".
    return start == 0 ? std::string() : m_path.substr(0, start - 1);
}

// --- folders ------------------------------------------------------------------------------

namespace {

LPITEMIDLIST NewList(const std::string& path)
{
    // Allocated with malloc because ILFree and CoTaskMemFree release it with free. The extra byte
    // holds the terminator.
    char* p = static_cast<char*>(std::malloc(path.size() + 1));
    if (!p) return nullptr;
    std::memcpy(p, path.c_str(), path.size() + 1);
    return reinterpret_cast<LPITEMIDLIST>(p);
}

std::string PathOf(LPCITEMIDLIST list) { return list ? std::string(reinterpret_cast<const char*>(list)) : std::string(); }

// The folder browser's window: it takes the callback's selection message.
std::string* g_initialSelection = nullptr;

LRESULT BrowserProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == BFFM_SETSELECTION) {
        // A nonzero wp marks lp as a path string instead of an item list, as in the shell's own
        // message. The pointer is set only while the browse callback runs, so a message at another
        // time stores nothing.
        if (g_initialSelection && wp && lp) *g_initialSelection = reinterpret_cast<const char*>(lp);
        return TRUE;
    }
    if (msg == BFFM_SETSTATUSTEXT || msg == BFFM_ENABLEOK) return 0;
    return ::DefWindowProc(hwnd, msg, wp, lp);
}

// Compares resolved paths as text, both ending in a slash. That keeps "/data2" out of "/data" and
// still accepts "/data" itself.
bool Within(const std::string& path, const std::string& root)
{
    std::string p = qnwin::ResolvePath(path), r = qnwin::ResolvePath(root);
    if (r.empty()) return true;
    // A root of "/" already ends in the slash, and a second one would match nothing.
    if (r.back() != '/') r += '/';
    return (p + "/").compare(0, r.size(), r) == 0;
}

}  // namespace

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info)
{
    if (!info) return nullptr;
    std::string title = info->lpszTitle ? info->lpszTitle : "浏览文件夹";
    std::string root = PathOf(info->pidlRoot);
    std::string initial;
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = BrowserProc;
        wc.lpszClassName = "qnui.FolderBrowser";
        ::RegisterClass(&wc);
        registered = true;
    }
    // The window has no size and is not made visible here; it gives the caller's callback a handle
    // to send its messages to.
    HWND browser = ::CreateWindowEx(WS_EX_TOOLWINDOW, "qnui.FolderBrowser", title.c_str(), WS_POPUP, 0, 0, 0, 0,
                                    info->hwndOwner, nullptr, nullptr, nullptr);
    g_initialSelection = &initial;
    if (info->lpfn && browser) info->lpfn(browser, BFFM_INITIALIZED, 0, info->lParam);
    // initial is a local variable, so the global pointer to it must be cleared before this
    // function returns.
    g_initialSelection = nullptr;
    if (browser) ::DestroyWindow(browser);

    std::optional<std::string> path = TakeToken("folder:");
    if (!path || path->empty()) {
        qnui::Say("[folder] " + title + ": cancelled");
        return nullptr;
    }
    if (!qnwin::DirectoryExists(*path)) {
        qnui::Say("[folder] " + title + ": " + *path + " refused: no such folder; cancelled");
        return nullptr;
    }
    if (!root.empty() && !Within(*path, root)) {
        qnui::Say("[folder] " + title + ": " + *path + " refused: outside " + root + "; cancelled");
        return nullptr;
    }
    // Trailing separators go, so that "/data/photos/" gives the name "photos" and not an empty
    // one. The size test leaves a lone "/" as it is.
    std::string p = *path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    if (info->pszDisplayName) {
        std::string name = p.substr(NameStart(p));
        // The caller's buffer must hold MAX_PATH characters. A longer name is cut by bytes to
        // leave room for the terminator.
        std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.data(), n);
        info->pszDisplayName[n] = '\0';
    }
    info->iImage = 3;
    qnui::Say("[folder] " + title + ": " + p);
    // The caller owns the list and releases it with ILFree or CoTaskMemFree.
    return NewList(p);
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPTSTR path)
{
    if (!list || !path) return FALSE;
    std::string p = PathOf(list);
    // A path of exactly MAX_PATH bytes is refused too, as its terminator would not fit. The buffer
    // is left as an empty string.
    if (p.empty() || p.size() >= MAX_PATH) {
        path[0] = '\0';
        return FALSE;
    }
    std::memcpy(path, p.c_str(), p.size() + 1);
    return TRUE;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, std::string& path)
{
    // This form has no length limit. A null list empties the string and returns FALSE.
    path = PathOf(list);
    return path.empty() ? FALSE : TRUE;
}

HRESULT SHParseDisplayName(LPCTSTR name, void*, LPITEMIDLIST* list, ULONG, ULONG* attributesOut)
{
    // Cleared before the checks, so a failing call leaves the caller with null instead of an old
    // pointer.
    if (list) *list = nullptr;
    if (attributesOut) *attributesOut = 0;
    if (!name || !list) return E_INVALIDARG;
    if (!qnwin::FileExists(name)) return QN_HRESULT_(0x80070002u);  // the file cannot be found
    *list = NewList(name);
    return *list ? S_OK : E_OUTOFMEMORY;
}

void ILFree(LPITEMIDLIST list) { std::free(list); }
void CoTaskMemFree(void* memory) { std::free(memory); }
