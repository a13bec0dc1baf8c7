#include "ProjectDb/CConnectManager.h"

#include "ProjectDb/ProjectSchema.h"
#include "TableCache/CSQLDataSet.h"
#include "Win/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

CConnectManager* CConnectManager::s_instance = nullptr;

namespace {

// Process-wide, so that a released and re-made manager never repeats a value.
unsigned g_generation = 1;

void NextGeneration()
{
    if (++g_generation == 0) g_generation = 1;
}

void RemoveDatabaseFiles(const std::string& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((file + suffix).c_str());
}

// Makes a new project file in one step: it is built under a temporary name
// beside `file` and then linked into place, so that no other process ever
// sees a half-made project. When another process was quicker, its file is
// kept. "" on success, else why not.
std::string CreateProjectFile(const std::string& file)
{
    std::string temp = file + ".new-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create the database " + file + ": " + std::strerror(errno);
    ::close(fd);
    std::string why;
    {
        CConnect_sqlite connect;
        if (!connect.Open(temp, 0)) {
            why = connect.GetLastError();
        } else {
            connect.UseWriteAheadLog();
            if (!qnprojectdb::CreateProjectTables(connect))
                why = "cannot make the tables of " + file + ": " + connect.GetLastError();
        }
    }
    if (why.empty() && ::link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: a rename, unless the file
        // appeared meanwhile.
        struct stat st;
        if (::stat(file.c_str(), &st) != 0 && ::rename(temp.c_str(), file.c_str()) != 0)
            why = "cannot create the database " + file + ": " + std::strerror(errno);
    }
    RemoveDatabaseFiles(temp);
    return why;
}

}  // namespace

unsigned CConnectManager::GetProjectGeneration()
{
    return g_generation;
}

CConnectManager* CConnectManager::Instance()
{
    if (!s_instance) {
        s_instance = new CConnectManager();
        // The host names the session's project in QN_PROJECT: it is the
        // project connection until a caller connects another. A project that
        // cannot be opened leaves the kind unconnected, with the reason.
        const char* project = std::getenv("QN_PROJECT");
        if (project && *project) s_instance->OpenProject(project);
    }
    return s_instance;
}

void CConnectManager::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CConnectManager::~CConnectManager()
{
    for (int kind = 0; kind < KindCount; ++kind) CloseDataBase(kind);
}

int CConnectManager::ConnectDataBase(int kind, const std::string& path)
{
    m_error.clear();
    if (kind < 0 || kind >= KindCount) {
        m_error = "unknown database kind";
        return 0;
    }
    CloseDataBase(kind);
    std::string file = qnwin::ResolvePath(path);
    if (kind == CQnDataBase::ProjectDataBase) {
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec)) {
            qnwin::AddCaseInsensitiveRoot(file);
            file = qnwin::ResolvePath(qnwin::JoinPath(file, ProjectFileName));
        } else {
            qnwin::AddCaseInsensitiveRoot(std::filesystem::path(file).parent_path().string());
        }
    }
    const bool project = kind == CQnDataBase::ProjectDataBase;
    if (project) {
        // Only a missing file makes a new project; an empty file is no
        // project (it may be one whose making was cut short).
        // A link must lead to a file of the project folder, as a drawing's
        // must: the project file is never one of another folder.
        struct stat link;
        if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code ec;
            const std::filesystem::path folder = std::filesystem::canonical(
                std::filesystem::absolute(file, ec).parent_path(), ec);
            const std::filesystem::path real = ec ? std::filesystem::path() : std::filesystem::canonical(file, ec);
            const auto rel = ec ? std::filesystem::path() : real.lexically_relative(folder);
            if (ec || rel.empty() || *rel.begin() == "..") {
                m_error = "cannot open the database " + file + ": it is a link to a file outside the project folder";
                return 0;
            }
        }
        struct stat st;
        if (::stat(file.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                m_error = "cannot open the database " + file + ": " + std::strerror(errno);
                return 0;
            }
            m_error = CreateProjectFile(file);
            if (!m_error.empty()) return 0;
        } else if (!S_ISREG(st.st_mode)) {
            m_error = "cannot open the database " + file + ": it is not a regular file";
            return 0;
        } else if (st.st_size == 0) {
            m_error = file + " is not a project database: the file is empty";
            return 0;
        }
    }
    auto connect = std::make_shared<CConnect_sqlite>();
    if (!connect->Open(file, project ? 0 : 1)) {
        m_error = connect->GetLastError();
        return 0;
    }
    if (project) {
        if (!qnprojectdb::IsProjectFile(*connect)) {
            m_error = file + " is not a project database";
            return 0;
        }
        // A damaged project is refused as it is, before anything is added
        // to it: a core table made again empty would be taken for a project
        // without floors or components.
        const std::string damage = qnprojectdb::ProjectDamage(*connect);
        if (!damage.empty()) {
            m_error = file + " is a damaged project database: " + damage;
            return 0;
        }
        // A file of an older schema gets what it lacks; a current one is
        // only read.
        if (!qnprojectdb::HasProjectTables(*connect)) {
            connect->UseWriteAheadLog();
            if (!qnprojectdb::CreateProjectTables(*connect)) {
                m_error = "cannot make the tables of " + file + ": " + connect->GetLastError();
                return 0;
            }
        }
        NextGeneration();
        CSQLDataSet::SetDefaultTableStore(connect.get());
    }
    m_connects[kind] = std::move(connect);
    return 1;
}

void CConnectManager::CloseDataBase(int kind)
{
    if (kind < 0 || kind >= KindCount || !m_connects[kind]) return;
    if (kind == CQnDataBase::ProjectDataBase) {
        if (CSQLDataSet::GetDefaultTableStore() == m_connects[kind].get()) CSQLDataSet::SetDefaultTableStore(nullptr);
        NextGeneration();
    }
    m_connects[kind].reset();
}

CConnect_sqlite* CConnectManager::GetConnectCtrl(int kind) const
{
    return kind >= 0 && kind < KindCount ? m_connects[kind].get() : nullptr;
}

std::shared_ptr<CConnect_sqlite> CConnectManager::GetSharedConnect(int kind) const
{
    return kind >= 0 && kind < KindCount ? m_connects[kind] : nullptr;
}

std::string CConnectManager::GetFileDir(int kind) const
{
    const CConnect_sqlite* c = GetConnectCtrl(kind);
    return c ? std::filesystem::path(c->GetFilePath()).parent_path().string() : std::string();
}

std::string CConnectManager::GetFilePath(int kind) const
{
    const CConnect_sqlite* c = GetConnectCtrl(kind);
    return c ? c->GetFilePath() : std::string();
}
