#pragma once
// A list of untagged values (one result buffer each, in append order) and a
// cursor that reads and overwrites them in order.
#include <string>

#include "DrawingStore/ArxDbgRbList.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

namespace QnData {

class ArxDbgXdataList {
 public:
  ArxDbgXdataList() = default;
  virtual ~ArxDbgXdataList() = default;

  void appendInteger(int value);  // 1070, low 16 bits
  void appendLong(int value);     // 1071
  void appendReal(double value);  // 1040
  void appendDistance(double value);  // 1041
  void appendScale(double value);     // 1042
  void appendString(const std::string& text);  // 1000
  // 1003, only for a layer of the working database; otherwise an error line.
  void appendLayer(const std::string& layer);
  void appendHandle(const AcDbHandle& handle);  // 1005
  void appendPoint(const AcGePoint3d& pt);         // 1010
  void appendPosition(const AcGePoint3d& pt);      // 1011
  void appendDisplacement(const AcGePoint3d& pt);  // 1012
  void appendDirection(const AcGeVector3d& v);     // 1013
  // 1004 with 1..250 bytes; any other length adds nothing.
  void appendBinaryChunk(const void* bytes, int count);

  void removeAll() { m_list.removeAll(); }
  void adoptResbufChain(resbuf* chain) { m_list.adoptData(chain); }
  resbuf* orphanResbufChain() { return m_list.orphanData(); }
  resbuf* data() const { return m_list.data(); }
  bool isEmpty() const { return m_list.isEmpty(); }
  int length() const { return m_list.length(); }

 private:
  void add(resbuf* node);
  ArxDbgRbList m_list;
};

class ArxDbgXdataListIterator {
 public:
  explicit ArxDbgXdataListIterator(const ArxDbgXdataList& list);
  virtual ~ArxDbgXdataListIterator() = default;

  void start() { m_cur = m_first; }
  bool done() const { return m_cur == nullptr; }

  // Each looks at the current node only: wrong code or none gives false and
  // the cursor stays; otherwise the value is read or written and the cursor
  // moves on.
  bool getInteger(int& value);
  bool setInteger(int value);
  bool getLong(int& value);
  bool setLong(int value);
  bool getReal(double& value);
  bool setReal(double value);
  bool getDistance(double& value);
  bool getScale(double& value);
  bool getString(std::string& text);
  bool setString(const std::string& text);
  bool getHandle(AcDbHandle& handle);
  bool setHandle(const AcDbHandle& handle);
  bool getPoint(AcGePoint3d& pt);
  bool setPoint(const AcGePoint3d& pt);
  bool getDirection(AcGeVector3d& v);
  bool setDirection(const AcGeVector3d& v);
  // The buffer stays the node's.
  bool getBinaryChunk(const char*& bytes, int& count);
  bool setBinaryChunk(const void* bytes, int count);
  bool setLayer(const std::string& layer);

 private:
  bool getRealOf(int code, double& value);
  bool setRealOf(int code, double value);
  bool getTextOf(int code, std::string& text);
  bool setTextOf(int code, const std::string& text);
  bool getPointOf(int code, double (&xyz)[3]);
  bool setPointOf(int code, const double (&xyz)[3]);

  resbuf* m_first;
  resbuf* m_cur;
};

}  // namespace QnData
