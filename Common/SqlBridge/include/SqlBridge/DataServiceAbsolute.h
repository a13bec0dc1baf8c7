// The database service that SqlBridge gives its callers: the service kinds,
// the row sink a caller supplies and the abstract service.
//
// Operations answer int: the component's 16-bit result sign-extended (1
// done, 0 failed), or 0 when the service is not connected. A failing status
// of the component leaves the operation as _com_error (ClassLib/ComError.h)
// with that status and, when the component gives it, its error text.
// Every SQL text is handed to the component unchanged.
#pragma once

#include <string>

#include "Com/ComBase.h"

enum DATASERVICETYPE : int {
    DATASERVICE_COMPONENT = 0,  // the service over the connection component (CSqlBridge)
    DATASERVICE_NONE = 2,       // no service object exists
};

// The caller's sink of FillDataSet's rows; the bridge reads no result.
struct IDataFill {
    // One field of the current row: the column from 0 in the result's order,
    // the row of this call from 0, the column's name as the component gives
    // it. The value belongs to the bridge and is cleared after the call.
    virtual void SetValue(int column, int row, const std::string& name, VARIANT* value) = 0;
    // A row begins; its SetValue calls follow.
    virtual void NewRow() = 0;

protected:
    ~IDataFill() = default;
};

class CDataServiceAbsolute {
public:
    CDataServiceAbsolute();
    virtual ~CDataServiceAbsolute();

    // Streams the query's rows into the sink. The base answers 0.
    virtual int FillDataSet(IDataFill* sink, std::string query);
    // The first column of the first row as text.
    virtual int Retrieve(std::string& result, const std::string& query) = 0;
    // The rows as XML text (TableCache's form of a data set for our component).
    virtual int RetrieveXml(std::string& result, const std::string& query) = 0;
    virtual int ExecuteNonQuery(std::string statement) = 0;
    // The base's transactions, connection and blob calls answer 1 and do nothing.
    virtual int Rollback();
    virtual int Commit();
    virtual int BeginTrans();
    virtual int Connect(std::string text1, std::string text2, std::string text3);
    virtual int Init();
    virtual int GetConnecting();
    // `data` receives a buffer of *length + 1 bytes ending in 0, which the
    // caller frees with delete[].
    virtual int SelectBlob(std::string query, unsigned char** data, int* length);
    virtual int SelectBlobToFile(std::string query, std::string path);
    virtual int UpdateBlob(std::string statement, const unsigned char* data, int length);
    virtual int UpdateBlobFromFile(std::string statement, std::string path);
    virtual std::string GetLastError();

protected:
    std::string m_strLastError;  // nothing in the library writes it
};
