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
  try {
    const int result = m_data->SetAppName(appName, db);
    SetDataBasePtr(db ? db : acdbCurDwg());
    return result;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("29/9/2007 14:57");
    return 0;
  }
}

bool CDataOP::GetInt(int tag, int& value, bool warn) const { return m_data->getInteger(tag, value, warn); }
bool CDataOP::SetInt(int tag, int value) {
  m_data->setInteger(tag, value);
  return true;
}
bool CDataOP::GetDouble(int tag, double& value, bool warn) const { return m_data->getReal(tag, value, warn); }
bool CDataOP::SetDouble(int tag, double value) {
  m_data->setReal(tag, value);
  return true;
}
bool CDataOP::GetPt3d(int tag, AcGePoint3d& pt, bool warn) const { return m_data->getPoint(tag, pt, warn); }
bool CDataOP::SetPt3d(int tag, const AcGePoint3d& pt) {
  m_data->setPoint(tag, pt);
  return true;
}
bool CDataOP::GetStr(int tag, std::string& text, bool warn) const { return m_data->getString(tag, text, warn); }
bool CDataOP::SetStr(int tag, const std::string& text) {
  m_data->setString(tag, text);
  return true;
}
bool CDataOP::GetHandle(int tag, AcDbHandle& handle, bool warn) const {
  return m_data->getHandle(tag, handle, warn);
}
bool CDataOP::SetHandle(int tag, const AcDbHandle& handle) {
  m_data->setHandle(tag, handle);
  return true;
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
  values.clear();
  ArxDbgXdataList list;
  if (!m_data->getList(tag, list)) return false;
  ArxDbgXdataListIterator it(list);
  int v = 0;
  while (it.getInteger(v)) values.push_back(v);
  return !values.empty();
}

bool CDataOP::SetIntArray(int tag, const std::vector<int>& values) {
  ArxDbgXdataList list;
  for (int v : values) list.appendInteger(v);
  m_data->setList(tag, list);
  return true;
}

bool CDataOP::GetDoubleArray(int tag, std::vector<double>& values, bool) const {
  values.clear();
  ArxDbgXdataList list;
  if (!m_data->getList(tag, list)) return false;
  ArxDbgXdataListIterator it(list);
  double v = 0;
  while (it.getReal(v)) values.push_back(v);
  return !values.empty();
}

bool CDataOP::SetDoubleArray(int tag, const std::vector<double>& values) {
  ArxDbgXdataList list;
  for (double v : values) list.appendReal(v);
  m_data->setList(tag, list);
  return true;
}

bool CDataOP::GetHandleArr(int tag, std::vector<AcDbHandle>& handles, bool) const {
  handles.clear();
  ArxDbgXdataList list;
  if (!m_data->getList(tag, list)) return false;
  ArxDbgXdataListIterator it(list);
  AcDbHandle h;
  while (it.getHandle(h)) handles.push_back(h);
  return !handles.empty();
}

bool CDataOP::SetHandleArr(int tag, const std::vector<AcDbHandle>& handles) {
  ArxDbgXdataList list;
  for (const AcDbHandle& h : handles) list.appendHandle(h);
  m_data->setList(tag, list);
  return true;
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
  try {
    if (!id.isValid() || !m_data) return kStoreFailed;
    AcDbObject* obj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = m_data->setXdata(obj);
    obj->close();
    return es;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("29/9/2007 14:25");
    return kStoreFailed;
  }
}

int CDataOP::SetDataToObj(AcDbObject* obj) {
  try {
    if (!obj || !m_data) return kStoreFailed;
    return m_data->setXdata(obj);
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("29/9/2007 14:25");
    return kStoreFailed;
  }
}

bool CDataOP::SetDataToObjArr(const AcDbObjectIdArray& ids) {
  if (ids.empty()) return false;
  for (const AcDbObjectId& id : ids)
    if (SetDataToObj(id) != 0) break;
  return true;
}

int CDataOP::GetDataFromObj(AcDbObjectId id) {
  try {
    if (!id.isValid()) return 0;
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
      m_data->getXdata(obj);
      obj->close();
    }
    return m_data->isEmpty() ? 0 : 1;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("29/9/2007 14:25");
    return 0;
  }
}

int CDataOP::GetDataFromObj(AcDbObject* obj, int) {
  try {
    if (obj) m_data->getXdata(obj);
    return m_data->isEmpty() ? 0 : 1;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("CDataOP::GetDataFromObj error!\r\n");
    return 0;
  }
}

void CDataOP::OutPutSetCountNum() { acutPrintf("\n release版无调用次数信息!"); }

int IsThat(AcDbObjectId id, const std::string& appName) {
  try {
    resbuf* chain = nullptr;
    const int got = QnFun::dat::GetXdata(id, appName.c_str(), chain);
    const bool has = got == 1 && chain;
    if (chain) acutRelRb(chain);
    return has ? 1 : 0;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    acutPrintf("\n 12/10/2007 10:08");
    return 0;
  }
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
