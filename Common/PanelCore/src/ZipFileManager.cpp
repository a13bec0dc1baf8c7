#include "PanelCore/ZipFileManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "ClassLib/StrUtil.h"
#include "ClassLib/StructuredException.h"
#include "PanelCore/Waitbox_Control.h"
#include "ToolChest/QNError.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/MessageBox.h"
#include "Win/Paths.h"
#include "ZipLayer/ZipArchiveManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOpenAttempts = 8;
constexpr auto kOpenRetryWait = std::chrono::milliseconds(500);

// The absolute, normalised path a Windows-style path stands for.
fs::path AbsolutePath(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(qnwin::ResolvePath(path)), ec);
    return p.lexically_normal();
}

// True when `path` lies inside `folder` (at any depth). Both are compared
// component by component after resolving, so '/' and '\' and relative forms
// all count, while "D:\data" does not contain "D:\database.zip".
bool LiesInside(const std::string& path, const std::string& folder)
{
    fs::path p = AbsolutePath(path);
    fs::path f = AbsolutePath(folder);
    auto fIt = f.begin();
    auto pIt = p.begin();
    for (; fIt != f.end(); ++fIt, ++pIt) {
        if (fIt->empty())
            continue;   // the empty last component of "dir/"
        if (pIt == p.end() || *pIt != *fIt)
            return false;
    }
    return pIt != p.end();
}

// Opens the file for reading while letting others read and write it; a file
// another program holds under an exclusive lock counts as not openable.
bool CanOpenShared(const std::string& path)
{
    int fd = open(qnwin::ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = flock(fd, LOCK_SH | LOCK_NB) == 0;
    close(fd);   // releases the shared lock as well
    return ok;
}

bool OpenWithRetry(const std::string& path)
{
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if (CanOpenShared(path))
            return true;
        if (attempt < kOpenAttempts)
            std::this_thread::sleep_for(kOpenRetryWait);
    }
    return false;
}

// The file's name without its folder, as the user sees it (extension kept).
std::string FileTitle(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ShowMessage(const std::string& text)
{
    AfxMessageBox(text, MB_OK);
}

// The progress window shown while a folder is packed: open for the lifetime
// of this object.
class FolderProgress {
public:
    explicit FolderProgress(const char* text) : m_client(std::make_unique<CWaitbox_Control>())
    {
        CWaitbox_Control::CProgressInfo info;
        info.m_strText = text;
        m_client->SetProgressInfo(info);
    }

private:
    std::unique_ptr<CWaitbox_Control> m_client;
};

// Runs an extraction; a failure of the archive library is reported to the
// error log and answers 0.
template <class Extract>
int GuardedExtract(const std::string& archive, const std::string& folder, Extract extract)
{
    try {
        return extract();
    }
    QN_PASS_STRUCTURED_EXCEPTION
    catch (const std::exception&) {
        QNERROR::PrintInfo(qnstr::Format("解压文件%s 到 %s 失败！", archive, folder), 2);
        return 0;
    }
}

}  // namespace

CZipFileManager::CZipFileManager() = default;
CZipFileManager::CZipFileManager(const CZipFileManager&) = default;
CZipFileManager& CZipFileManager::operator=(const CZipFileManager&) = default;
CZipFileManager::~CZipFileManager() = default;

int CZipFileManager::ZipFolder(const std::string& archive, const std::string& folder, int showProgress)
{
    std::string folderPath = folder;
    if (folderPath.empty() || (folderPath.back() != '\\' && folderPath.back() != '/'))
        folderPath += '\\';
    if (LiesInside(archive, folderPath)) {
        ShowMessage("注意：不能将压缩文件放在目标文件夹内");
        return 0;
    }
    std::unique_ptr<FolderProgress> progress;
    if (showProgress != 0)
        progress = std::make_unique<FolderProgress>("正在压缩文件夹");
    return CZipArchiveManager().ZipFolder(archive, folderPath);
}

int CZipFileManager::ZipFiles(const std::string& archive, const std::vector<std::string>& files,
                              int /*reserved*/, int showMissing)
{
    bool created = false;
    for (const std::string& path : files) {
        if (QnMfc::Fun::CheckFile(path) == 0) {
            if (showMissing == 1)
                ShowMessage("压缩文件" + path + "不存在!");
            continue;
        }
        if (!OpenWithRetry(path))
            return 0;
        // The first file found starts the archive; a missing one before it
        // must not make the rest append to an archive that is not there
        // (or to a stale one left by an earlier run).
        if (CZipArchiveManager().AddFileToZip(archive, path, FileTitle(path), created ? 1 : 0) == 0) {
            ShowMessage(qnstr::Format("压缩文件%s失败!", path));
            return 0;
        }
        created = true;
    }
    return 1;
}

int CZipFileManager::ExtractZipFile(const std::string& archive, const std::string& folder)
{
    return GuardedExtract(archive, folder, [&] {
        int result = CZipArchiveManager().ExtractAllFiles(archive, folder);
        if (result == 0)
            ShowMessage("解压文件" + archive + "失败!");
        return result;
    });
}

int CZipFileManager::ExtractZipFiles(const std::string& archive, const std::string& folder,
                                     const std::vector<std::string>& names)
{
    return GuardedExtract(archive, folder, [&] {
        return CZipArchiveManager().ExtractNamedFiles(archive, folder, names);
    });
}
