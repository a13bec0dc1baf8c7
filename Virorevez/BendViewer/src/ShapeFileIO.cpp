#include "BendViewer/ShapeFileIO.h"

#include "ShapePreview/CVectorView.h"
#include "Ui/FileDialog.h"
#include "Ui/MessageBox.h"
#include "Win/OutputFile.h"
#include "Win/Paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace bendviewer {

namespace {

constexpr const char* kFilter = "配筋图(*.*)|*.*||";

// The framework's report of a file that cannot be used.
int FileError(const std::string& path)
{
    AfxMessageBox(path + ": 无法访问文件。", MB_OK | MB_ICONEXCLAMATION);
    return -1;
}

}  // namespace

int ReadShapeFile(const char* defExt, std::vector<unsigned char>& bytes)
{
    CFileDialog dialog(TRUE, defExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    if (dialog.DoModal() != IDOK) return 0;
    const std::string path = dialog.GetPathName();
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(qnwin::ResolvePath(path).c_str(), "rb"), &std::fclose);
    // A folder opens too, and its end lies at an absurd offset: only a plain
    // file is a shape file.
    struct stat info {};
    if (!f || fstat(fileno(f.get()), &info) != 0 || !S_ISREG(info.st_mode) || std::fseek(f.get(), 0, SEEK_END) != 0)
        return FileError(path);
    const long length = std::ftell(f.get());
    if (length < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return FileError(path);
    std::vector<unsigned char> read(static_cast<std::size_t>(length));
    if (length > 0 && std::fread(read.data(), 1, read.size(), f.get()) != read.size()) return FileError(path);
    bytes = std::move(read);
    return 1;
}

int WriteShapeFile(const std::vector<unsigned char>& bytes)
{
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    if (dialog.DoModal() != IDOK) return 0;
    const std::string path = dialog.GetPathName();
    // Written as a file for the user: not through a FIFO, a folder or a link
    // out of its folder, and a write that fails part-way leaves the old file.
    std::string why;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!qnwin::WriteOutputFile(qnwin::ResolvePath(path), data, "", why)) return FileError(path);
    return 1;
}

void ShowDiagram(CVectorView& view, const std::vector<unsigned char>& bytes)
{
    view.GetDocument()->Reset();
    if (!bytes.empty()) {
        view.LoadFile(bytes.data(), static_cast<int>(bytes.size()));
        view.ZoomAll();
    }
    if (view.GetSafeHwnd()) view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace bendviewer
