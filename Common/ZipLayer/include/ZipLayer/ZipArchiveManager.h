// CZipArchiveManager: the four archive operations the suite needs, over
// libzip (standard ZIP archives, deflate through zlib).
//
// Every operation answers 1 on success and 0 on failure. Make one object per
// call; it holds nothing.
//
// Paths may be written the Windows way ('\' separators, any letter case
// below the data folder); they are resolved with qnwin::ResolvePath.
//
// Entry names are stored with '/' separators and in UTF-8. When reading an
// archive, a name that is not valid UTF-8 is taken as GBK (archives made on
// Chinese Windows), and '\' in a stored name counts as a separator.
//
// Extraction never writes outside the target folder: an entry whose name is
// absolute ("/x", "\x", "C:\x"), holds a ".." component, or would reach
// outside the folder through a link already in it, is refused. A refused or
// unreadable entry stops the extraction; the entries before it stay in the
// folder and the operation answers 0. A file is written to a temporary name
// beside its target and renamed over it, so a failed entry leaves neither a
// partial file nor a damaged earlier one, and a link standing where a file is
// written is replaced rather than followed.
//
// Extraction is bounded, so that a small archive cannot fill the disk: an
// entry is refused when its declared size passes what the operation has left
// of its total limit, when an entry of at least 1 MiB declares more than
// ratio times its packed size, and when it yields more bytes than it
// declared (the file being written is then removed). The limits are the
// settings MaxExtractBytes and MaxCompressionRatio of section [ZipArchive]
// in the data folder's config/config.ini (positive integers); missing or
// unusable ones take the defaults below. Each refusal is logged
// (QNERROR::PrintInfo).
//
// Packing a folder stores nothing from outside it: a link that leads out of
// the folder is skipped, with a line in the log; a link to a file inside it
// is packed as that file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint64_t kDefaultMaxExtractBytes = std::uint64_t(4) << 30;  // 4 GiB
constexpr std::uint64_t kDefaultMaxCompressionRatio = 1000;

class CZipArchiveManager {
public:
    CZipArchiveManager() = default;
    virtual ~CZipArchiveManager();

    // Creates `archive` (an existing file is replaced) holding every file
    // below `folder`, subfolders included, under names relative to the folder
    // ("sub/a.txt"); an empty subfolder is kept as a folder entry. The archive
    // itself is left out when it lies inside the folder. Deflate level 1.
    // 0 when the archive cannot be created or a file cannot be read; the
    // archive is then left as it was.
    int ZipFolder(const std::string& archive, const std::string& folder);

    // Adds `file` under `entryName` (default deflate level). `append` non-zero
    // opens an existing archive and adds to it (an entry of the same name is
    // replaced); 0 creates the archive anew. 0 when append is set and the
    // archive is missing or is a folder, or the file cannot be read.
    int AddFileToZip(const std::string& archive, const std::string& file,
                     const std::string& entryName, int append);

    // Extracts every entry, in archive order, into `folder` with its stored
    // path (folders created as needed; an existing file is replaced).
    // 0 when the archive is missing, is a folder or is not a ZIP archive, and
    // when an entry was refused (see above).
    int ExtractAllFiles(const std::string& archive, const std::string& folder);

    // As ExtractAllFiles, for the entries whose stored name equals one of
    // `names` exactly (case-sensitive, whole text). Names that match no entry
    // are no failure: with none matching, nothing is written and 1 is
    // answered.
    int ExtractNamedFiles(const std::string& archive, const std::string& folder,
                          const std::vector<std::string>& names);
};
