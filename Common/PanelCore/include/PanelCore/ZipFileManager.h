// CZipFileManager: pack a folder or a list of files into a ZIP archive and
// unpack an archive, or chosen entries of it, into a folder, with the user
// messages of the suite (the class library's message box, OK button).
//
// Every operation answers 1 on success and 0 on failure. Each call works
// through its own CZipArchiveManager; the object holds nothing.
//
// Extraction writes nothing outside the target folder: an entry named with
// an absolute path, a drive or a ".." component (either separator) is
// refused, and so is one that would pass through a link in the target. A
// refused or damaged entry ends the extraction with 0; the entries before
// it stay extracted.
#pragma once

#include <string>
#include <vector>

class CZipFileManager {
public:
    CZipFileManager();
    CZipFileManager(const CZipFileManager& other);
    CZipFileManager& operator=(const CZipFileManager& other);
    virtual ~CZipFileManager();

    // Packs every file below `folder` (entry names relative to it). Refused
    // with "注意：不能将压缩文件放在目标文件夹内" when the archive would lie
    // inside the folder. `showProgress` non-zero shows the progress window
    // ("正在压缩文件夹") while packing.
    int ZipFolder(const std::string& archive, const std::string& folder, int showProgress);

    // Packs the listed files, each under its file name (extension kept), the
    // first one found creating the archive anew and the rest appended. A file
    // another program keeps locked is tried 8 times, 500 ms apart, then the
    // call gives up silently with 0. A file that cannot be added shows
    // "压缩文件<path>失败!" and gives 0 (what was added before stays); a
    // missing file is skipped, with "压缩文件<path>不存在!" when `showMissing`
    // is 1. `reserved` has no effect.
    int ZipFiles(const std::string& archive, const std::vector<std::string>& files, int reserved,
                 int showMissing);

    // Unpacks the whole archive; on failure shows "解压文件<archive>失败!".
    int ExtractZipFile(const std::string& archive, const std::string& folder);

    // Unpacks the entries whose stored names equal one of `names` exactly;
    // no message on failure. Names that match nothing are no failure.
    int ExtractZipFiles(const std::string& archive, const std::string& folder,
                        const std::vector<std::string>& names);
};
