#include "ProjectDb/CConnectManager.h"

#include "ProjectDb/ProjectSchema.h"
#include "TableCache/CSQLDataSet.h"
#include "Win/Paths.h"

#include <filesystem>

CConnectManager* CConnectManager::s_instance = nullptr;

namespace {

// Process-wide, so that a released and re-made manager never repeats a value.
unsigned g_generation = 1;

void NextGeneration()
{
    if (++g_generation == 0) g_generation = 1;
}

}  // namespace

unsigned CConnectManager::GetProjectGeneration()
{
    return g_generation;
}

CConnectManager* CConnectManager::Instance()
{
    if (!s_instance) s_instance = new CConnectManager();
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
    auto connect = std::make_shared<CConnect_sqlite>();
    if (!connect->Open(file, 1)) {
        m_error = connect->GetLastError();
        return 0;
    }
    if (kind == CQnDataBase::ProjectDataBase) {
        if (!qnprojectdb::IsProjectFile(*connect)) {
            m_error = file + " is not a project database";
            return 0;
        }
        if (!qnprojectdb::CreateProjectTables(*connect)) {
            m_error = "cannot make the tables of " + file + ": " + connect->GetLastError();
            return 0;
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
