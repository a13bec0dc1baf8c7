// The macro loader's dialog (template 102) and its work: importing the
// ".js" scripts below a folder into the `macros` table of a database file,
// or emptying that table. The command line drives the same object without
// showing it (its messages then go to a sink of the caller's).
//
// Import: the two paths are written to the configuration first, whatever
// they are; an empty one shows "指定文件为空或不存在！". A folder that does
// not exist, a database that cannot be opened and a failing statement stop
// the import with a message and leave the database as it was: the old table
// is dropped, the new one made and filled in one transaction, rolled back
// on failure ("导入脚本失败!" and why). A script's key is its path below the
// folder with "\" between folders (sub\b.js), however the folder is written
// (a trailing separator changes nothing); its text ends at a zero byte and
// is read as UTF-8 when valid, else GBK. Static 1006 shows the number of
// scripts stored so far. Only a regular file inside the folder is a script
// (a link may lead to one there): anything else found with the extension (a
// dangling or looping link, a link out of the folder, a FIFO, a device) is
// named in the message and fails the import, the old table kept.
//
// Clear: "delete from macros " on the database; "清空脚本成功!" when it ran,
// "清空脚本失败!" and why when it did not (no such table, for one).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Ui/Ui.h"

class CMacroLoaderDlg : public CDialog {
public:
    enum {
        IDD = 102,
        IDC_SCRIPT_PATH = 1002,
        IDC_DB_PATH = 1003,
        IDC_BROWSE_SCRIPTS = 1004,
        IDC_BROWSE_DB = 1005,
        IDC_FILE_COUNT = 1006,
        IDC_CLEAR = 1007,
    };
    static constexpr const char* ConfigSection = "MacroLoader";
    static constexpr const char* DbFilter = "(*.qndb)|*.qndb|";

    explicit CMacroLoaderDlg(CWnd* parent = nullptr);
    ~CMacroLoaderDlg() override;

    // Dialog 102 as data.
    static qnui::DialogTemplate Template();

    // The configuration file: SysData/QnConfig.ini of the data folder.
    static std::string ConfigPath();
    // Takes the configuration file's path and the two paths read from it
    // ("error" reads as empty).
    void LoadConfig();
    // The work of the import and clear buttons on the fields; 1 when done.
    int Import();
    // `needScripts`: the script folder must be given too, as on the dialog.
    int Clear(bool needScripts = true);

    // Messages go to the sink instead of a message box when one is set.
    void SetMessageSink(std::function<void(const std::string&)> sink) { m_messageSink = std::move(sink); }
    // What static 1006 shows.
    const std::string& GetCountText() const { return m_countText; }
    // The result of the last import or clear: 1 done, 0 failed, -1 none yet.
    int GetLastResult() const { return m_lastResult; }
    HICON OnQueryDragIcon() const { return m_hIcon; }

    HICON m_hIcon = nullptr;
    std::string m_strScriptPath;
    std::string m_strDbPath;
    std::vector<std::string> m_files;
    std::string m_strConfigPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnBnClickedBrowseScripts();
    afx_msg void OnBnClickedBrowseDb();
    afx_msg void OnBnClickedImport();
    afx_msg void OnBnClickedCancel();
    afx_msg void OnBnClickedClear();
    DECLARE_MESSAGE_MAP()

private:
    void Message(const std::string& text);
    void ShowCount(int count);
    // Drops, makes and fills the table in one transaction; "" or why not.
    std::string StoreScripts(const std::string& folder);

    std::function<void(const std::string&)> m_messageSink;
    std::string m_countText;
    int m_lastResult = -1;
};
