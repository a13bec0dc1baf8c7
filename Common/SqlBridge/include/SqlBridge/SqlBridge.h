// CSqlBridge: the database service over the outside connection component
// (Com/DbComponent.h), created by class identifier.
//
// Order of use: Init (creates the component), Connect, data operations,
// DisConnect. Unconnected, every data operation answers 0 and calls nothing.
// DisConnect releases the component and ends the connection: the service
// answers 0 again until Init and Connect. Only a positive connect result
// connects; PostConnect runs after every connect attempt. Rollback answers
// the status of the component's call (0 on plain success).
//
// The error log: Init names "kxdblog.log" and switches logging on, but
// nothing opens the log file, so no line is ever written (TrackDBError).
#pragma once

#include <fstream>
#include <string>

#include "Com/DbComponent.h"
#include "SqlBridge/DataServiceAbsolute.h"

class CSqlBridge : public CDataServiceAbsolute {
public:
    CSqlBridge();
    ~CSqlBridge() override;
    CSqlBridge(const CSqlBridge&) = delete;
    CSqlBridge& operator=(const CSqlBridge&) = delete;

    int FillDataSet(IDataFill* sink, std::string query) override;
    int Retrieve(std::string& result, const std::string& query) override;
    int RetrieveXml(std::string& result, const std::string& query) override;
    int ExecuteNonQuery(std::string statement) override;
    int Rollback() override;
    int Commit() override;
    int BeginTrans() override;
    int Connect(std::string text1, std::string text2, std::string text3) override;
    // Creates the component; on failure shows "初始化数据库连接组件失败,..."
    // with the status and answers 0.
    int Init() override;
    int GetConnecting() override;
    int SelectBlob(std::string query, unsigned char** data, int* length) override;
    int SelectBlobToFile(std::string query, std::string path) override;
    int UpdateBlob(std::string statement, const unsigned char* data, int length) override;
    int UpdateBlobFromFile(std::string statement, std::string path) override;
    // The component's error text ("" without a component).
    std::string GetLastError() override;

    int DisConnect();
    // An empty path answers 0; otherwise keeps it and switches logging on.
    int SetDBErrLogFile(std::string path);
    int OpenLogFile();
    int TrackDBError();
    // The text and then "\r\n".
    void WriteLine(std::ofstream& file, const char* text);
    // "HH:MM:SS ms", the milliseconds without leading zeros.
    std::string GetCurFullTime();
    // The sink of the file helpers' messages: discards them.
    void Error(std::string text);

    // File helpers (paths as Windows writes them are resolved). A file is
    // read-only when its owner may not write it.
    int FileExists(const char* path);
    int IsFileReadOnly(const char* path);
    int SetFileReadOnly(const char* path, int readOnly);
    // Creates the file, emptying an existing one (a read-only one is made
    // writable first). 1 on success.
    int Create1File(const char* path);

private:
    // The component, or _com_error(E_POINTER) when there is none.
    IDbComponent* Component() const;
    // Raises _com_error for a failing status, with the object's error text
    // when it gives error information for the interface.
    static void Check(HRESULT hr, IUnknown* object, REFIID iid);
    // A call whose only argument is its 16-bit result, passed on.
    int Plain(HRESULT (IDbComponent::*call)(short*));
    // Logs a failed operation's result (see TrackDBError) and answers it.
    int Logged(short result);
    void ReleaseComponent();

    IDbComponent* m_pComponent = nullptr;
    int m_bConnected = 0;
    std::string m_strLogPath;
    int m_bLogOpen = 0;
    std::ofstream m_logFile;
    int m_bLogEnabled = 0;
};
