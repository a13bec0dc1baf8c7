#pragma once
// Containers that move named chains of result buffers between memory and one
// drawing object. A chain's name is the text of its first (1001) item.
//   CConArxDbgXrecond  an xrecord per chain in the object's extension
//                      dictionary, under the chain's name
//   CConArxDbgXData    the object's xdata of the application of that name
//                      (registered on demand); a chain must start with
//                      [1001 name] and hold no other 1001 item, so a table
//                      header that lists rows cannot be kept this way (20050)
// Every operation answers a status: 0 success, 20050 (kStoreFailed) for an
// invalid id, no chain, a refused registration, a write asked of a container
// that holds only an open object, or an exception; 335 (kNoXrecord) when an
// xrecord read finds no dictionary or key; otherwise the host's status.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AdsDef.h"

class AcDbObject;

namespace QnData {

class CConArxDbg {
 public:
  CConArxDbg() = default;
  explicit CConArxDbg(AcDbObjectId id) : m_id(id) {}
  CConArxDbg(const CConArxDbg&) = default;
  CConArxDbg& operator=(const CConArxDbg&) = default;
  virtual ~CConArxDbg() = default;

  void set(AcDbObjectId id) { m_id = id; }
  AcDbObjectId objectId() const { return m_id; }

  // The chain stays the caller's.
  virtual int setData(const std::string& name, const resbuf* chain) const = 0;
  // The chain handed back is the caller's to free (acutRelRb).
  virtual int getData(const std::string& name, resbuf*& chain) const = 0;
  // Tries every name; 0 when all went (or were absent), else the status of
  // the first that failed.
  virtual int eraseData(const std::vector<std::string>& names) const = 0;
  virtual int eraseData(const std::string& name) const = 0;

 protected:
  AcDbObjectId m_id;
};

// A container that reads either through its object id or, when built from
// one, through an object the caller holds open; writes need the id.
class CConArxDbgOnObject : public CConArxDbg {
 public:
  CConArxDbgOnObject() = default;
  explicit CConArxDbgOnObject(AcDbObjectId id) : CConArxDbg(id) {}
  explicit CConArxDbgOnObject(AcDbObject* obj) : m_obj(obj) {}
  CConArxDbgOnObject(const CConArxDbgOnObject&) = default;
  CConArxDbgOnObject& operator=(const CConArxDbgOnObject&) = default;

  int getData(const std::string& name, resbuf*& chain) const final;

 protected:
  virtual int getDataByObjId(const std::string& name, resbuf*& chain) const = 0;
  virtual int getDataByObjPtr(const std::string& name, resbuf*& chain) const = 0;
  AcDbObject* m_obj = nullptr;
};

class CConArxDbgXrecond : public CConArxDbgOnObject {
 public:
  using CConArxDbgOnObject::CConArxDbgOnObject;

  int setData(const std::string& name, const resbuf* chain) const override;
  int eraseData(const std::vector<std::string>& names) const override;
  int eraseData(const std::string& name) const override;

 private:
  int getDataByObjId(const std::string& name, resbuf*& chain) const override;
  int getDataByObjPtr(const std::string& name, resbuf*& chain) const override;
};

class CConArxDbgXData : public CConArxDbgOnObject {
 public:
  using CConArxDbgOnObject::CConArxDbgOnObject;

  int setData(const std::string& name, const resbuf* chain) const override;
  int eraseData(const std::vector<std::string>& names) const override;
  int eraseData(const std::string& name) const override;

 private:
  int getDataByObjId(const std::string& name, resbuf*& chain) const override;
  int getDataByObjPtr(const std::string& name, resbuf*& chain) const override;
};

}  // namespace QnData
