// The macro loader's file helpers.
#include "MacroLoader/QNFileControl.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "Ui/Ui.h"
#include "Win/AtomicFile.h"
#include "Win/Paths.h"

namespace fs = std::filesystem;

void CQNFileSearch::AddExtension(const std::string& extension)
{
    if (extension.size() > MaxExtensionLength || m_extensions.size() >= MaxExtensions) return;
    m_extensions.push_back(extension);
}

void CQNFileSearch::AddFound(const std::string& path)
{
    m_found.push_back(path);
    ++m_foundCount;
}

void CQNFileSearch::Search(const std::string& folder)
{
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    std::vector<fs::directory_entry> entries;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(*it);
    // A folder not listed wholly would leave its scripts out unseen.
    if (ec) {
        m_unlisted.push_back(folder + ": " + ec.message());
        if (entries.empty()) return;
    }
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return a.path().filename().string() < b.path().filename().string();
    });
    const std::string prefix = folder == "/" ? folder : folder + "/";
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::string path = prefix + name;
        if (entry.is_directory(ec)) {
            if (name.empty() || name[0] == '.' || entry.is_symlink(ec)) continue;
            Search(path);
            continue;
        }
        const std::size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
        for (const std::string& wanted : m_extensions)
            if (extension == wanted) AddFound(path);
    }
}

std::string CQNFileControl::BrowseFolder()
{
    BROWSEINFO info{};
    CWnd* main = AfxGetMainWnd();
    info.hwndOwner = main ? main->GetSafeHwnd() : nullptr;
    info.lpszTitle = "选择文件夹目录";
    info.ulFlags = BIF_RETURNFSANCESTORS;
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    if (!list) return std::string();
    std::string path;
    if (!SHGetPathFromIDList(list, path)) path.clear();
    ILFree(list);
    return path;
}

std::string CQNFileControl::ChooseFile(const std::string& filter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, filter.c_str());
    if (dialog.DoModal() != IDOK) return std::string();
    const std::string path = dialog.GetPathName();
    if (path.empty()) {
        MessageBox(nullptr, "选择文件错误，请重新选择!", nullptr, MB_OK);
        return std::string();
    }
    return path;
}

void CQNFileControl::SearchFiles(const std::string& folder, const std::string& extension)
{
    CQNFileSearch search;
    search.AddExtension(extension);
    search.Search(folder);
    m_foundFiles.insert(m_foundFiles.end(), search.GetFound().begin(), search.GetFound().end());
    m_unlistedFolders.insert(m_unlistedFolders.end(), search.GetUnlisted().begin(), search.GetUnlisted().end());
}

void CQNFileControl::CollectFiles(std::vector<std::string>& files, const std::string& folder,
                                  const std::string& extension)
{
    SearchFiles(folder, extension);
    files.insert(files.end(), m_foundFiles.begin(), m_foundFiles.end());
}

std::unique_ptr<char[]> CQNFileControl::ReadWholeFile(const std::string& path)
{
    // Only a regular file is read, and without blocking on a FIFO.
    const std::optional<std::string> bytes = qnwin::ReadFileBytes(path);
    if (!bytes) return nullptr;
    auto copy = std::make_unique<char[]>(bytes->size() + 1);  // zero-filled
    std::copy(bytes->begin(), bytes->end(), copy.get());
    return copy;
}

std::unique_ptr<char[]> CQNFileControl::ReadFolderFile(const std::string& folder, const std::string& path,
                                                       std::string& why)
{
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec) {
        why = ec.message();
        return nullptr;
    }
    if (!qnwin::IsBelowFolder(real.string(), folder)) {
        why = "it links to " + real.string() + ", outside the script folder";
        return nullptr;
    }
    std::unique_ptr<char[]> bytes = ReadWholeFile(real.string());
    if (!bytes) why = errno == EINVAL ? std::string("it is not a regular file") : std::strerror(errno);
    return bytes;
}
