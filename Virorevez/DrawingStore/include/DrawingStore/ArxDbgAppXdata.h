#pragma once
// The tagged record of one registered application: the application-name node
// (1001) plus an item chain in which every item is a 1070 tag followed by one
// value node or a bracketed list (1002 "{" ... 1002 "}", nestable). Tags are
// found at the top level only.
//
// And an object's whole xdata divided into one record per application.
#include <string>
#include <vector>

#include "DrawingStore/ArxDbgRbList.h"
#include "DrawingStore/ArxDbgXdataList.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "Host/AcadStatus.h"

class AcDbDatabase;
class AcDbObject;

namespace QnData {

class ArxDbgAppXdata {
 public:
  ArxDbgAppXdata() = default;
  // Registers the name in the database (which must be given) and creates the
  // application node.
  ArxDbgAppXdata(const std::string& appName, AcDbDatabase* db);
  ArxDbgAppXdata(const ArxDbgAppXdata&) = delete;
  ArxDbgAppXdata& operator=(const ArxDbgAppXdata&) = delete;
  virtual ~ArxDbgAppXdata();

  // Registers the name when missing (0 without a database or when the
  // application table does not open, else 1); the record takes the name in
  // every case.
  int SetAppName(const std::string& appName, AcDbDatabase* db);

  // The setters answer whether the value is stored: false for a tag outside
  // 16 bits or one that holds a value of another kind (left as it was).
  bool getInteger(int tag, int& value, bool warn = false) const;
  bool setInteger(int tag, int value);
  bool getLong(int tag, int& value, bool warn = false) const;
  bool setLong(int tag, int value);
  bool getReal(int tag, double& value, bool warn = false) const;
  bool setReal(int tag, double value);
  bool getDistance(int tag, double& value, bool warn = false) const;
  bool setDistance(int tag, double value);
  bool getScale(int tag, double& value, bool warn = false) const;
  bool setScale(int tag, double value);
  bool getString(int tag, std::string& text, bool warn = false) const;
  bool setString(int tag, const std::string& text);
  bool getLayer(int tag, std::string& layer, bool warn = false) const;
  bool setLayer(int tag, const std::string& layer);
  bool getHandle(int tag, AcDbHandle& handle, bool warn = false) const;
  bool setHandle(int tag, const AcDbHandle& handle);
  bool getPoint(int tag, AcGePoint3d& pt, bool warn = false) const;
  bool setPoint(int tag, const AcGePoint3d& pt);
  bool getPosition(int tag, AcGePoint3d& pt, bool warn = false) const;
  bool setPosition(int tag, const AcGePoint3d& pt);
  bool getDisplacement(int tag, AcGePoint3d& pt, bool warn = false) const;
  bool setDisplacement(int tag, const AcGePoint3d& pt);
  bool getDirection(int tag, AcGeVector3d& v, bool warn = false) const;
  bool setDirection(int tag, const AcGeVector3d& v);

  bool getList(int tag, ArxDbgXdataList& list) const;
  bool detachList(int tag, ArxDbgXdataList& list);
  bool setList(int tag, const ArxDbgXdataList& list);

  bool remove(int tag);
  bool isEmpty() const { return m_items.isEmpty(); }
  std::string getAppName() const;
  bool hasAppNode() const { return m_appNode != nullptr; }

  void getXdata(const AcDbObject* obj);
  Acad::ErrorStatus setXdata(AcDbObject* obj);

  // Empties the items, then takes the chain minus a leading -3 and a leading
  // 1001 node.
  void adoptResbufChain(resbuf* chain);
  // A new chain: the application node (an empty name node for a record
  // without a name) followed by the items (copies).
  resbuf* allocResbufChain() const;
  const resbuf* items() const { return m_items.data(); }

 private:
  resbuf* findItemStart(int tag) const;
  resbuf* findItemEnd(resbuf* tagNode) const;
  void addTagNode(int tag);
  resbuf* detach(int tag, bool& malformed);
  // The tag node and the closing bracket of the tag's list item; false when
  // the tag is missing or (reported as malformed) its value is no list.
  bool findListItem(int tag, resbuf*& start, resbuf*& end) const;
  static bool isBeginList(const resbuf* rb);
  static bool isEndList(const resbuf* rb);

  // Shared forms of the typed access.
  const resbuf* valueOf(int tag, int code, bool warn, bool alwaysError) const;
  resbuf* slotFor(int tag, int code);

  resbuf* m_appNode = nullptr;
  ArxDbgRbList m_items;
};

class ArxDbgAppXdataList {
 public:
  // Reads the object's xdata of every application.
  explicit ArxDbgAppXdataList(const AcDbObject* obj);
  // Not copyable: a copy would share, and free twice, the records it owns.
  ArxDbgAppXdataList(const ArxDbgAppXdataList&) = delete;
  ArxDbgAppXdataList& operator=(const ArxDbgAppXdataList&) = delete;
  virtual ~ArxDbgAppXdataList();

  int entries() const { return static_cast<int>(m_records.size()); }
  bool isEmpty() const { return m_records.empty(); }
  ArxDbgAppXdata* at(int index) const;
  bool contains(const std::string& appName) const { return find(appName) >= 0; }
  void append(ArxDbgAppXdata* record) { m_records.push_back(record); }
  void prepend(ArxDbgAppXdata* record) { m_records.insert(m_records.begin(), record); }
  void removeAndDestroy(const std::string& appName);
  void removeAndDestroy();

 private:
  int find(const std::string& appName) const;
  void divideApps();

  std::vector<ArxDbgAppXdata*> m_records;
  const AcDbObject* m_obj;
  resbuf* m_startNode = nullptr;
};

class ArxDbgAppXdataListIterator {
 public:
  explicit ArxDbgAppXdataListIterator(const ArxDbgAppXdataList& list) : m_list(list) { toFirst(); }
  virtual ~ArxDbgAppXdataListIterator() = default;
  virtual void toFirst() { m_index = m_list.isEmpty() ? -1 : 0; }
  virtual void toLast() { m_index = m_list.entries() - 1; }
  virtual void previous() { if (m_index >= 0) --m_index; }
  virtual void next() {
    if (m_index < 0) return;
    if (++m_index >= m_list.entries()) m_index = -1;
  }
  virtual ArxDbgAppXdata* item() const { return m_index < 0 ? nullptr : m_list.at(m_index); }
  virtual bool done() const { return m_index < 0; }

 private:
  const ArxDbgAppXdataList& m_list;
  int m_index = -1;
};

}  // namespace QnData
