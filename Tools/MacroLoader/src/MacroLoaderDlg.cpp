// The macro loader's dialog and its import and clear.
#include "MacroLoader/MacroLoaderDlg.h"

#include <fmt/format.h>

#include <memory>

#include "MacroLoader/QNFileControl.h"
#include "PanelCore/SoftShowPicInfoOpr.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/ProjectTables.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/Paths.h"

namespace {

// The folder as one path without trailing separators ("/" stays "/").
std::string NormalizeFolder(const std::string& folder)
{
    std::string path = qnwin::ResolvePath(folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The key of a script: its path below the folder, "\" between folders.
std::string ScriptKey(const std::string& folder, const std::string& path)
{
    std::string key = path.substr(folder == "/" ? 1 : folder.size() + 1);
    for (char& c : key)
        if (c == '/') c = '\\';
    return key;
}

// Closes the tool's connection when the work ends, so that the file is free.
struct CToolConnection {
    ~CToolConnection() { CConnectManager::Instance()->CloseDataBase(CQnDataBase::sqlite); }
};

}  // namespace

BEGIN_MESSAGE_MAP(CMacroLoaderDlg, CDialog)
    ON_BN_CLICKED(CMacroLoaderDlg::IDC_BROWSE_SCRIPTS, &CMacroLoaderDlg::OnBnClickedBrowseScripts)
    ON_BN_CLICKED(CMacroLoaderDlg::IDC_BROWSE_DB, &CMacroLoaderDlg::OnBnClickedBrowseDb)
    ON_BN_CLICKED(IDOK, &CMacroLoaderDlg::OnBnClickedImport)
    ON_BN_CLICKED(IDCANCEL, &CMacroLoaderDlg::OnBnClickedCancel)
    ON_BN_CLICKED(CMacroLoaderDlg::IDC_CLEAR, &CMacroLoaderDlg::OnBnClickedClear)
END_MESSAGE_MAP()

CMacroLoaderDlg::CMacroLoaderDlg(CWnd* parent)
{
    m_pParentWnd = parent;
    InitModalIndirect(Template(), parent);
    m_hIcon = CSoftShowPicInfoOpr::GetSoftLogIcon(AfxGetInstanceHandle());
}

CMacroLoaderDlg::~CMacroLoaderDlg()
{
    if (m_hIcon) DestroyIcon(m_hIcon);
}

qnui::DialogTemplate CMacroLoaderDlg::Template()
{
    using namespace qnui;
    DialogTemplate t{IDD, "导脚本工具", DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 288, 113};
    t.fontName = "宋体";
    t.pointSize = 9;
    t.Add(DefPushButton("确定", IDOK, 44, 95, 50, 16))
        .Add(PushButton("取消", IDCANCEL, 199, 95, 50, 16))
        .Add(LText("数据库路径：", 1001, 13, 48, 57, 8))
        .Add(LText("脚本路径：", 1000, 19, 24, 41, 8))
        .Add(EditText(IDC_SCRIPT_PATH, 75, 21, 162, 14, ES_AUTOHSCROLL))
        .Add(EditText(IDC_DB_PATH, 74, 44, 163, 14, ES_AUTOHSCROLL))
        .Add(PushButton("...", IDC_BROWSE_SCRIPTS, 241, 20, 22, 14))
        .Add(PushButton("...", IDC_BROWSE_DB, 242, 43, 22, 14))
        .Add(LText("", IDC_FILE_COUNT, 132, 66, 41, 12))
        .Add(LText("导入文件数：", static_cast<UINT>(IDC_STATIC), 74, 66, 51, 12))
        .Add(PushButton("清空脚本", IDC_CLEAR, 118, 96, 50, 15));
    return t;
}

std::string CMacroLoaderDlg::ConfigPath()
{
    return qnwin::JoinPath(qnwin::DataFolder(), "SysData", "QnConfig.ini");
}

void CMacroLoaderDlg::LoadConfig()
{
    m_strConfigPath = ConfigPath();
    // A missing key keeps the preset "error", which reads as no value.
    const auto read = [&](const char* key, std::string& field) {
        std::string value = "error";
        QnMfc::Fun::ReadIniFileInfo(ConfigSection, key, value, m_strConfigPath);
        field = value == "error" ? std::string() : value;
    };
    read("ScriptPath", m_strScriptPath);
    read("DbPath", m_strDbPath);
}

BOOL CMacroLoaderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    LoadConfig();
    UpdateData(FALSE);
    return TRUE;
}

void CMacroLoaderDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SCRIPT_PATH, m_strScriptPath);
    DDX_Text(dx, IDC_DB_PATH, m_strDbPath);
}

void CMacroLoaderDlg::Message(const std::string& text)
{
    if (m_messageSink)
        m_messageSink(text);
    else
        AfxMessageBox(text, MB_OK);
}

void CMacroLoaderDlg::ShowCount(int count)
{
    m_countText = fmt::format("{}", count);
    if (GetSafeHwnd()) SetDlgItemText(IDC_FILE_COUNT, m_countText);
}

void CMacroLoaderDlg::OnBnClickedBrowseScripts()
{
    CQNFileControl files;
    // A cancelled browser empties the field.
    m_strScriptPath = files.BrowseFolder();
    SetDlgItemText(IDC_SCRIPT_PATH, m_strScriptPath);
}

void CMacroLoaderDlg::OnBnClickedBrowseDb()
{
    CQNFileControl files;
    const std::string path = files.ChooseFile(DbFilter);
    if (path.empty()) return;
    m_strDbPath = path;
    SetDlgItemText(IDC_DB_PATH, m_strDbPath);
}

void CMacroLoaderDlg::OnBnClickedImport()
{
    UpdateData(TRUE);
    Import();
}

void CMacroLoaderDlg::OnBnClickedCancel()
{
    CDialog::OnCancel();
}

void CMacroLoaderDlg::OnBnClickedClear()
{
    UpdateData(TRUE);
    Clear();
}

int CMacroLoaderDlg::Import()
{
    if (m_strConfigPath.empty()) m_strConfigPath = ConfigPath();
    QnMfc::Fun::WriteIniFileInfo(ConfigSection, "ScriptPath", m_strScriptPath, m_strConfigPath);
    QnMfc::Fun::WriteIniFileInfo(ConfigSection, "DbPath", m_strDbPath, m_strConfigPath);
    m_lastResult = 0;
    if (m_strDbPath.empty() || m_strScriptPath.empty()) {
        Message("指定文件为空或不存在！");
        return 0;
    }
    const std::string folder = NormalizeFolder(m_strScriptPath);
    if (!qnwin::DirectoryExists(folder)) {
        Message("导入脚本失败!\n脚本文件夹不存在: " + m_strScriptPath);
        return 0;
    }
    m_files.clear();
    CQNFileControl files;
    files.CollectFiles(m_files, folder, ".js");
    // Scripts of a folder that could not be listed would be lost with the
    // old table: nothing is stored.
    if (!files.m_unlistedFolders.empty()) {
        std::string why;
        for (const std::string& f : files.m_unlistedFolders) why += "\ncannot list the folder " + f;
        Message("导入脚本失败!" + why);
        return 0;
    }
    // A key puts "\" between folders: a script or folder whose own name holds
    // one (a\b.js) would share its key with another script (b.js in the
    // folder a). Such scripts are named, and nothing is stored.
    std::string clashes;
    for (const std::string& path : m_files)
        if (path.find('\\', folder == "/" ? 1 : folder.size() + 1) != std::string::npos)
            clashes += "\nthe script " + path + " holds \"\\\" below the folder, which keys put between folders";
    if (!clashes.empty()) {
        Message("导入脚本失败!" + clashes);
        return 0;
    }

    CConnectManager* manager = CConnectManager::Instance();
    CToolConnection closeAtEnd;
    if (!manager->ConnectDataBase(CQnDataBase::sqlite, m_strDbPath)) {
        Message("导入脚本失败!\n" + manager->GetLastError());
        return 0;
    }
    const std::string why = StoreScripts(folder);
    if (!why.empty()) {
        Message("导入脚本失败!\n" + why);
        return 0;
    }
    Message("导入脚本成功!");
    m_lastResult = 1;
    return 1;
}

std::string CMacroLoaderDlg::StoreScripts(const std::string& folder)
{
    CConnect_sqlite* db = CConnectManager::Instance()->GetConnectCtrl(CQnDataBase::sqlite);
    if (!db) return "no database connection";
    if (!db->BeginWriteTrans()) return db->GetLastError();
    const auto fail = [db]() {
        std::string why = db->GetLastError();
        db->RollbackTrans();
        return why.empty() ? std::string("the database refused the scripts") : why;
    };
    if (db->HasTable(CSysMacrosTable::TableName) && !db->ExecuteSQL("drop table macros ")) return fail();

    CSysMacrosTable table;
    table.InitFieldStr();
    table.SetTableStore(db);
    std::unique_ptr<NDbDataSet> work(CQnSpecialDataSetOpr::GetNDbDataSet(table));
    if (!db->DoCreateSQLTable(table) || !db->GetDataSet(&table)) return fail();
    using F = CSysMacrosTable::CFieldInfo;
    std::string unread;
    int stored = 0;
    for (const std::string& path : m_files) {
        std::string why;
        const std::unique_ptr<char[]> bytes = CQNFileControl::ReadFolderFile(folder, path, why);
        if (!bytes) {
            unread += (unread.empty() ? "" : "\n") + ("cannot read the script " + path + ": " + why);
            continue;
        }
        const int row = work->InsertRow(0);
        work->SetAsString(F::key_ch, row, ScriptKey(folder, path));
        // The text ends at the first zero byte.
        const std::unique_ptr<char[]> text(QnMfc::Fun::QN_A2T(bytes.get()));
        work->SetAsString(F::content, row, text.get());
        NDataRecord* record = work->CloneRecord(row, 0);
        table.GetDataSetBuffer()->AddBuff(record);
        table.SetRowNewInternal(record, 1);
        ShowCount(++stored);
    }
    // A table without every script is not stored: the old one stays.
    if (!unread.empty()) {
        db->RollbackTrans();
        return unread;
    }
    if (!table.DoSqlUpdate()) return fail();
    // A commit that fails undoes the transaction itself.
    if (!db->CommitTrans()) return db->GetLastError();
    return std::string();
}

int CMacroLoaderDlg::Clear(bool needScripts)
{
    m_lastResult = 0;
    if (m_strDbPath.empty() || (needScripts && m_strScriptPath.empty())) {
        Message("指定文件为空或不存在！");
        return 0;
    }
    CConnectManager* manager = CConnectManager::Instance();
    CToolConnection closeAtEnd;
    if (!manager->ConnectDataBase(CQnDataBase::sqlite, m_strDbPath)) {
        Message("清空脚本失败!\n" + manager->GetLastError());
        return 0;
    }
    CConnect_sqlite* db = manager->GetConnectCtrl(CQnDataBase::sqlite);
    if (!db || !db->ExecuteSQL("delete from macros ")) {
        Message("清空脚本失败!\n" + (db ? db->GetLastError() : std::string("no database connection")));
        return 0;
    }
    Message("清空脚本成功!");
    m_lastResult = 1;
    return 1;
}
