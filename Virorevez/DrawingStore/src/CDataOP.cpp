#include "DrawingStore/CDataOP.h"

#include "CadGlue/QnFun.h"
#include "ClassLib/StructuredException.h"
#include "DrawingStore/StoreStatus.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"

namespace QNData_Im {

using QnData::ArxDbgXdataList;
using QnData::ArxDbgXdataListIterator;
using QnData::kStoreFailed;

namespace {

// Runs f; an exception other than a hardware fault prints the message and
// gives `failed`.
template <class F>
int guardedPrint(const char* message, int failed, F&& f) {
  try {
    return f();
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("%s", message);
    return failed;
  }
}

}  // namespace

CDataOP::CDataOP(const std::string& appName, AcDbDatabase* db)
    : m_data(std::make_unique<QnData::ArxDbgAppXdata>()) {
  SetDataBasePtr(db ? db : acdbCurDwg());
  SetDataSort(appName, m_db);
}

CDataOP::~CDataOP() = default;

int CDataOP::SetDataBasePtr(AcDbDatabase* db) {
  m_db = db;
  return 1;
}

int CDataOP::SetDataSort(const std::string& appName, AcDbDatabase* db) {
  if (appName.empty()) return 0;
  return guardedPrint("29/9/2007 14:57", 0, [&]() -> int {
    const int result = m_data->SetAppName(appName, db);
    SetDataBasePtr(db ? db : acdbCurDwg());
    return result;
  });
}

bool CDataOP::GetInt(int tag, int& value, bool warn) const { return m_data->getInteger(tag, value, warn); }
bool CDataOP::SetInt(int tag, int value) {
  return m_data->setInteger(tag, value);
}
bool CDataOP::GetDouble(int tag, double& value, bool warn) const { return m_data->getReal(tag, value, warn); }
bool CDataOP::SetDouble(int tag, double value) {
  return m_data->setReal(tag, value);
}
bool CDataOP::GetPt3d(int tag, AcGePoint3d& pt, bool warn) const { return m_data->getPoint(tag, pt, warn); }
bool CDataOP::SetPt3d(int tag, const AcGePoint3d& pt) {
  return m_data->setPoint(tag, pt);
}
bool CDataOP::GetStr(int tag, std::string& text, bool warn) const { return m_data->getString(tag, text, warn); }
bool CDataOP::SetStr(int tag, const std::string& text) {
  return m_data->setString(tag, text);
}
bool CDataOP::GetHandle(int tag, AcDbHandle& handle, bool warn) const {
  return m_data->getHandle(tag, handle, warn);
}
bool CDataOP::SetHandle(int tag, const AcDbHandle& handle) {
  return m_data->setHandle(tag, handle);
}

namespace {

// The live id of a handle in the database, never creating one.
bool resolve(AcDbDatabase* db, const AcDbHandle& handle, AcDbObjectId& id) {
  if (!db || handle.isNull()) return false;
  AcDbObjectId found;
  if (db->getAcDbObjectId(found, false, handle) != Acad::eOk || !found.isValid()) return false;
  id = found;
  return true;
}

// The values of the tag's list, read with `get` until a value of another
// kind or the end; true when any was read.
template <class T>
bool readList(const QnData::ArxDbgAppXdata& data, int tag, std::vector<T>& values,
              bool (ArxDbgXdataListIterator::*get)(T&)) {
  values.clear();
  ArxDbgXdataList list;
  if (!data.getList(tag, list)) return false;
  ArxDbgXdataListIterator it(list);
  T v{};
  while ((it.*get)(v)) values.push_back(v);
  return !values.empty();
}

// Sets the tag's list to the values, each added with `append`.
template <class T, class Append>
bool writeList(QnData::ArxDbgAppXdata& data, int tag, const std::vector<T>& values, Append append) {
  ArxDbgXdataList list;
  for (const T& v : values) (list.*append)(v);
  return data.setList(tag, list);
}

}  // namespace

bool CDataOP::GetObjId(int tag, AcDbObjectId& id, bool warn) const {
  AcDbHandle handle;
  if (!GetHandle(tag, handle, warn)) return false;
  if (resolve(m_db, handle, id)) return true;
  if (warn) acutPrintf("\n handle无法转换成id!");
  return false;
}

bool CDataOP::SetObjId(int tag, AcDbObjectId id) {
  AcDbHandle handle;
  if (!QnFun::cad::Id2Handle(id, handle)) return false;
  return SetHandle(tag, handle);
}

bool CDataOP::GetIntArray(int tag, std::vector<int>& values, bool) const {
  return readList(*m_data, tag, values, &ArxDbgXdataListIterator::getInteger);
}

bool CDataOP::SetIntArray(int tag, const std::vector<int>& values) {
  return writeList(*m_data, tag, values, &ArxDbgXdataList::appendInteger);
}

bool CDataOP::GetDoubleArray(int tag, std::vector<double>& values, bool) const {
  return readList(*m_data, tag, values, &ArxDbgXdataListIterator::getReal);
}

bool CDataOP::SetDoubleArray(int tag, const std::vector<double>& values) {
  return writeList(*m_data, tag, values, &ArxDbgXdataList::appendReal);
}

bool CDataOP::GetHandleArr(int tag, std::vector<AcDbHandle>& handles, bool) const {
  return readList(*m_data, tag, handles, &ArxDbgXdataListIterator::getHandle);
}

bool CDataOP::SetHandleArr(int tag, const std::vector<AcDbHandle>& handles) {
  return writeList(*m_data, tag, handles, &ArxDbgXdataList::appendHandle);
}

bool CDataOP::GetObjIdArr(int tag, AcDbObjectIdArray& ids) const {
  ids.clear();
  std::vector<AcDbHandle> handles;
  GetHandleArr(tag, handles);
  for (const AcDbHandle& h : handles) {
    AcDbObjectId id;
    if (resolve(m_db, h, id)) ids.push_back(id);
  }
  return !ids.empty();
}

bool CDataOP::SetObjIdArr(int tag, const AcDbObjectIdArray& ids) {
  std::vector<AcDbHandle> handles;
  for (const AcDbObjectId& id : ids) {
    AcDbHandle h;
    if (QnFun::cad::Id2Handle(id, h)) handles.push_back(h);
  }
  return SetHandleArr(tag, handles);
}

bool CDataOP::remove(int tag) { return m_data->remove(tag); }

int CDataOP::SetDataToObj(AcDbObjectId id) {
  return guardedPrint("29/9/2007 14:25", kStoreFailed, [&]() -> int {
    if (!id.isValid() || !m_data) return kStoreFailed;
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = m_data->setXdata(obj);
    obj->close();
    return es;
  });
}

int CDataOP::SetDataToObj(AcDbObject* obj) {
  return guardedPrint("29/9/2007 14:25", kStoreFailed, [&]() -> int {
    if (!obj || !m_data) return kStoreFailed;
    return m_data->setXdata(obj);
  });
}

bool CDataOP::SetDataToObjArr(const AcDbObjectIdArray& ids) {
  if (ids.empty()) return false;
  for (const AcDbObjectId& id : ids)
    if (SetDataToObj(id) != 0) return false;
  return true;
}

int CDataOP::GetDataFromObj(AcDbObjectId id) {
  return guardedPrint("29/9/2007 14:25", 0, [&]() -> int {
    if (!id.isValid()) return 0;
    AcDbObject* obj = nullptr;
    // An object that is held open elsewhere, or lies on a locked layer, still
    // reads; one that does not open at all loads nothing and answers 0, not
    // what the record held before.
    if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) {
      obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return 0;
    }
    m_data->getXdata(obj);
    obj->close();
    return m_data->isEmpty() ? 0 : 1;
  });
}

int CDataOP::GetDataFromObj(AcDbObject* obj, int) {
  return guardedPrint("CDataOP::GetDataFromObj error!\r\n", 0, [&]() -> int {
    if (obj) m_data->getXdata(obj);
    return m_data->isEmpty() ? 0 : 1;
  });
}

void CDataOP::OutPutSetCountNum() { acutPrintf("\n release版无调用次数信息!"); }

int IsThat(AcDbObjectId id, const std::string& appName) {
  return guardedPrint("\n 12/10/2007 10:08", 0, [&]() -> int {
    resbuf* chain = nullptr;
    const int got = QnFun::dat::GetXdata(id, appName.c_str(), chain);
    const bool has = got == 1 && chain;
    if (chain) acutRelRb(chain);
    return has ? 1 : 0;
  });
}

int GetDataSort(AcDbObjectId, std::string&) { return 0; }

int CQnData::SetTo(AcDbObjectId, CDataOP&) const { return kStoreFailed; }
int CQnData::SetTo(AcDbObjectId, int, const AcDbHandle&) const { return kStoreFailed; }
int CQnData::SetTo(AcDbObjectId, int, const AcGePoint3d&) const { return kStoreFailed; }
int CQnData::SetTo(AcDbObjectId, int, int) const { return kStoreFailed; }
int CQnData::SetTo(AcDbObjectId, int, double) const { return kStoreFailed; }
int CQnData::SetTo(AcDbObjectId, int, const std::string&) const { return kStoreFailed; }
int CQnData::GetFrom(AcDbObjectId, CDataOP&) const { return kStoreFailed; }
int CQnData::GetFrom(AcDbObjectId, int, AcDbHandle&) const { return kStoreFailed; }
int CQnData::GetFrom(AcDbObjectId, int, AcGePoint3d&) const { return kStoreFailed; }
int CQnData::GetFrom(AcDbObjectId, int, int&) const { return kStoreFailed; }
int CQnData::GetFrom(AcDbObjectId, int, double&) const { return kStoreFailed; }
int CQnData::GetFrom(AcDbObjectId, int, std::string&) const { return kStoreFailed; }
int CQnData::Del(AcDbObjectId, int) const { return kStoreFailed; }
int CQnData::Del(AcDbObjectId) const { return kStoreFailed; }

}  // namespace QNData_Im
