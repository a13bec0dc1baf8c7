// The macro loader's file helpers: the folder browser, the file chooser, the
// search for scripts and the reading of a script.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Finds the files of the registered extensions below a folder.
//
// A folder's entries are taken in name order (byte order of the UTF-8
// names); a file whose extension (from the last dot of its name, ".js" for a
// file named ".js") equals a registered one exactly, letter case included,
// is found; a folder whose name begins with a dot is skipped, any other is
// searched at once, so its files stand where it is met. Links to folders are
// not followed. A folder that cannot be listed (wholly) is kept, with the
// reason, among the unlisted ones.
class CQNFileSearch {
public:
    static constexpr int MaxExtensions = 16;
    static constexpr int MaxExtensionLength = 4;

    CQNFileSearch() = default;
    virtual ~CQNFileSearch() = default;

    // Registers an extension of at most 4 characters (".js"); a longer one,
    // or one more than 16, is ignored.
    void AddExtension(const std::string& extension);
    // Appends the files found below the folder (paths: the folder, then "/"
    // and the names below it).
    void Search(const std::string& folder);
    void AddFound(const std::string& path);

    int GetFoundCount() const { return m_foundCount; }
    const std::vector<std::string>& GetFound() const { return m_found; }
    // "folder: reason" of every folder that could not be listed.
    const std::vector<std::string>& GetUnlisted() const { return m_unlisted; }

private:
    std::vector<std::string> m_extensions;
    int m_foundCount = 0;
    std::vector<std::string> m_found;
    std::vector<std::string> m_unlisted;
};

class CQNFileControl {
public:
    // The shell's folder browser ("选择文件夹目录"): the chosen folder, or ""
    // when cancelled.
    std::string BrowseFolder();
    // The open-file dialog with the filter: the chosen file, or "" when
    // cancelled (an empty name shows "选择文件错误，请重新选择!").
    std::string ChooseFile(const std::string& filter);
    // Appends to `files` the paths SearchFiles finds.
    void CollectFiles(std::vector<std::string>& files, const std::string& folder, const std::string& extension);
    void SearchFiles(const std::string& folder, const std::string& extension);
    // The file's bytes and a closing 0, or null when it cannot be read (errno
    // tells why: EINVAL for a folder, FIFO or device). A FIFO does not block.
    static std::unique_ptr<char[]> ReadWholeFile(const std::string& path);
    // As ReadWholeFile, for a regular file inside the folder only (a link
    // may lead to one there); null and why not for anything else: a dangling
    // or looping link, a link out of the folder, a FIFO or device.
    static std::unique_ptr<char[]> ReadFolderFile(const std::string& folder, const std::string& path,
                                                  std::string& why);

    std::vector<std::string> m_foundFiles;
    // The search's folders that could not be listed ("folder: reason").
    std::vector<std::string> m_unlistedFolders;
};
