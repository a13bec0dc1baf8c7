// The database connections of the process, one per kind.
//
// Kind 0 is the project database: the file "project.qndb" in the project
// folder. Connecting it creates a missing file with every table of the
// project (ProjectSchema.h), in write-ahead-log mode, and adds the tables an
// older file lacks; a file that is empty, not a project or damaged (a core
// table missing or holding an id twice, a trigger or view stored in it;
// ProjectDamage) is refused as it is, and a current project file is only
// read. It also becomes the default store of
// CSQLDataSet. Kind 2 is a plain SQLite file
// that a tool names (no tables are made). Connections are shared: an open
// CProjectConnectTransaction keeps its connection alive after the manager
// dropped it. A new manager connects kind 0 to the project folder named by
// the environment variable QN_PROJECT (set by the host for its session).
#pragma once

#include "ProjectDb/CConnect_sqlite.h"

#include <memory>
#include <string>

struct CQnDataBase {
    enum DataBaseName { ProjectDataBase = 0, SystemDataBase = 1, sqlite = 2 };
};

class CConnectManager {
public:
    static constexpr const char* ProjectFileName = "project.qndb";

    static CConnectManager* Instance();
    static void Release();

    // Connects a kind to a database file; for kind 0 `path` may also be the
    // project folder. Replaces the kind's earlier connection. 1 on success;
    // on failure the kind has no connection and GetLastError tells why.
    int ConnectDataBase(int kind, const std::string& path);
    // The project of a folder (kind 0).
    int OpenProject(const std::string& folder) { return ConnectDataBase(CQnDataBase::ProjectDataBase, folder); }
    void CloseDataBase(int kind);

    // The kind's connection, null when it has none.
    CConnect_sqlite* GetConnectCtrl(int kind = CQnDataBase::ProjectDataBase) const;
    std::shared_ptr<CConnect_sqlite> GetSharedConnect(int kind = CQnDataBase::ProjectDataBase) const;
    // The folder of the kind's database file (no trailing separator), "" when
    // it has none.
    std::string GetFileDir(int kind = CQnDataBase::ProjectDataBase) const;
    std::string GetFilePath(int kind = CQnDataBase::ProjectDataBase) const;
    // Grows whenever the project connection changes (connect, close, a new
    // manager), so that caches of the project know when to drop what they
    // hold. Never 0.
    static unsigned GetProjectGeneration();
    const std::string& GetLastError() const { return m_error; }

private:
    CConnectManager() = default;
    ~CConnectManager();

    static constexpr int KindCount = 3;
    std::shared_ptr<CConnect_sqlite> m_connects[KindCount];
    std::string m_error;
    static CConnectManager* s_instance;
};
