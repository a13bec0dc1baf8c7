#pragma once
// The suite's file chooser: one record describes the dialog, GetFilePath
// runs it (Platform/Ui's file dialog, answered from the script in a
// headless session).
#include <string>

class CQNFileDialogEx {
 public:
    struct FileDialogInfo {
        int m_bOpenFileDialog = 1;  // 1 choose a file to open, 0 a file to save
        int m_nFlags = 0;           // further OFN_ flags
        std::string m_strInitialDir;
        std::string m_strFileName;  // the name offered
        std::string m_strFilterName;  // what the files are called in the filter
        const char* m_lpszTitle = nullptr;  // the dialog's title (null: the host's)
        std::string m_strDefExt;      // ".mdb" (the dot may be left out)
        std::string m_strFilter;      // a whole filter "名称|*.x||" (empty: built from the above)
        int m_bFileMustExist = 1;     // an open dialog refuses a missing file
        std::string m_strExtra;       // kept for the caller, not read here
    };

    // The filter of a record: m_strFilter when set, else
    // "<filter name or *.ext>(*.ext)|*.ext||" for its extension, else "".
    static std::string BuildFilter(const FileDialogInfo& info);
    // Runs the dialog of the record. 1 with `path` the chosen file (the
    // extension appended when the name has none); 0 when cancelled, `path`
    // unchanged.
    static int GetFilePath(FileDialogInfo info, std::string& path);
};
