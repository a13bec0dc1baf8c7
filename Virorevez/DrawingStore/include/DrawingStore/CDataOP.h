#pragma once
// Tagged xdata records: the values one application keeps on one drawing
// object, each under a 16-bit tag. On the object the record is
//   [1001 application] then per item [1070 tag][value] or
//   [1070 tag][1002 "{"] elements [1002 "}"]
// Values: 1070 integer (low 16 bits kept, read back sign-extended), 1040
// real, 1010 point, 1000 text, 1005 handle (ids are stored as the handles of
// their objects and resolved again in the record's database).
//
// Usage: construct with the application name and the database, optionally
// GetDataFromObj, then the setters / getters, then SetDataToObj. Writing
// replaces the object's whole xdata of that application; a record without
// items removes it. Other applications' data is never touched.
#include <memory>
#include <string>
#include <vector>

#include "DrawingStore/ArxDbgAppXdata.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class AcDbDatabase;
class AcDbObject;

namespace QNData_Im {

class CDataOP {
 public:
  // Binds `db`, or the working database when null, and sets the name as
  // SetDataSort does.
  explicit CDataOP(const std::string& appName, AcDbDatabase* db = nullptr);
  ~CDataOP();
  CDataOP(const CDataOP&) = delete;
  CDataOP& operator=(const CDataOP&) = delete;

  // 0 for an empty name (nothing changes). Otherwise registers the name in
  // the database (when given), binds it (the working database when null) and
  // answers 1 when the application table could be opened, 0 otherwise.
  int SetDataSort(const std::string& appName, AcDbDatabase* db);

  // A setter answers whether the value is stored: false, with the record
  // unchanged, for a tag outside 16 bits or one that holds another kind of
  // value (or a list without its end, for the list setters).
  bool GetInt(int tag, int& value, bool warn = false) const;
  bool SetInt(int tag, int value);
  bool GetDouble(int tag, double& value, bool warn = false) const;
  bool SetDouble(int tag, double value);
  bool GetPt3d(int tag, AcGePoint3d& pt, bool warn = false) const;
  bool SetPt3d(int tag, const AcGePoint3d& pt);
  bool GetStr(int tag, std::string& text, bool warn = false) const;
  bool SetStr(int tag, const std::string& text);
  bool GetHandle(int tag, AcDbHandle& handle, bool warn = false) const;
  bool SetHandle(int tag, const AcDbHandle& handle);
  bool GetObjId(int tag, AcDbObjectId& id, bool warn = false) const;
  bool SetObjId(int tag, AcDbObjectId id);

  bool GetIntArray(int tag, std::vector<int>& values, bool flag = false) const;
  bool SetIntArray(int tag, const std::vector<int>& values);
  bool GetDoubleArray(int tag, std::vector<double>& values, bool flag = false) const;
  bool SetDoubleArray(int tag, const std::vector<double>& values);
  bool GetHandleArr(int tag, std::vector<AcDbHandle>& handles, bool flag = false) const;
  bool SetHandleArr(int tag, const std::vector<AcDbHandle>& handles);
  bool GetObjIdArr(int tag, AcDbObjectIdArray& ids) const;
  bool SetObjIdArr(int tag, const AcDbObjectIdArray& ids);

  bool remove(int tag);

  // Host status (0 = success); 20050 for a missing record, object or id, or
  // a caught exception.
  int SetDataToObj(AcDbObjectId id);
  int SetDataToObj(AcDbObject* obj);
  // False for an empty array; otherwise writes in order, stopping at the
  // first failed write; true only when every object was written.
  bool SetDataToObjArr(const AcDbObjectIdArray& ids);
  // 1 when the record then holds data, else 0. A failed open keeps what the
  // record held.
  int GetDataFromObj(AcDbObjectId id);
  int GetDataFromObj(AcDbObject* obj, int flag = 0);

  static void OutPutSetCountNum();

  AcDbDatabase* database() const { return m_db; }
  const QnData::ArxDbgAppXdata* record() const { return m_data.get(); }

 private:
  int SetDataBasePtr(AcDbDatabase* db);

  std::unique_ptr<QnData::ArxDbgAppXdata> m_data;
  AcDbDatabase* m_db = nullptr;
};

// 1 when the object carries xdata of the application, else 0.
int IsThat(AcDbObjectId id, const std::string& appName);
// Kept for the interface: answers 0 and sets nothing.
int GetDataSort(AcDbObjectId id, std::string& name);

// Kept for the interface: a name and a database; every store, load and
// delete answers 20050 and does nothing.
class CQnData {
 public:
  CQnData(const std::string& appName, AcDbDatabase* db) : m_name(appName), m_db(db) {}
  CQnData(const CQnData&) = default;
  CQnData& operator=(const CQnData&) = default;
  ~CQnData() = default;

  std::string GetDataSortName() const { return m_name; }
  AcDbDatabase* GetDb() const { return m_db; }
  void SetDb(AcDbDatabase*) {}

  int SetTo(AcDbObjectId, CDataOP&) const;
  int SetTo(AcDbObjectId, int tag, const AcDbHandle&) const;
  int SetTo(AcDbObjectId, int tag, const AcGePoint3d&) const;
  int SetTo(AcDbObjectId, int tag, int) const;
  int SetTo(AcDbObjectId, int tag, double) const;
  int SetTo(AcDbObjectId, int tag, const std::string&) const;
  int GetFrom(AcDbObjectId, CDataOP&) const;
  int GetFrom(AcDbObjectId, int tag, AcDbHandle&) const;
  int GetFrom(AcDbObjectId, int tag, AcGePoint3d&) const;
  int GetFrom(AcDbObjectId, int tag, int&) const;
  int GetFrom(AcDbObjectId, int tag, double&) const;
  int GetFrom(AcDbObjectId, int tag, std::string&) const;
  int Del(AcDbObjectId, int tag) const;
  int Del(AcDbObjectId) const;

 private:
  std::string m_name;
  AcDbDatabase* m_db;
};

}  // namespace QNData_Im
