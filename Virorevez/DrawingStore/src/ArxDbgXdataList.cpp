/*
 * Builds lists of extended data nodes and steps through them with typed access. The append calls
 * create a node with a fixed code and hand it to add, which puts it at the end of the owned list.
 * The iterator works on the list's own nodes, not on copies, so a set call changes the list itself
 * and the nodes must outlive the iterator. A get or set succeeds only if the current node has the
 * expected code; success moves to the next node, while failure leaves the position alone, so a
 * caller can try another type.
 */
#include "DrawingStore/ArxDbgXdataList.h"

#include <cstdlib>
#include <cstring>

#include "DrawingStore/ArxDbgChain.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

namespace QnData {

namespace {

// Looks in the current drawing, so a list built for another database is still checked against the
// current one.
bool layerExists(const std::string& layer) {
  return tableHasName(AcDbLayerTableRecord::desc(), layer.c_str(), acdbCurDwg());
}

resbuf* pointNode(int code, double x, double y, double z) {
  resbuf* rb = acutNewRb(code);
  if (!rb) return nullptr;
  rb->resval.rpoint[0] = x;
  rb->resval.rpoint[1] = y;
  rb->resval.rpoint[2] = z;
  return rb;
}

resbuf* realNode(int code, double v) {
  resbuf* rb = acutNewRb(code);
  if (rb) rb->resval.rreal = v;
  return rb;
}

}  // namespace

// Null is ignored here, which is why the append calls pass on the result of a node constructor
// unchecked. A failed allocation therefore adds nothing and is not reported.
void ArxDbgXdataList::add(resbuf* node) {
  if (node) m_list.addTail(node);
}

// The value is narrowed through toShort16 before it is stored; appendLong stores the int without
// that step.
void ArxDbgXdataList::appendInteger(int value) {
  resbuf* rb = acutNewRb(1070);
  if (rb) rb->resval.rint = toShort16(value);
  add(rb);
}

void ArxDbgXdataList::appendLong(int value) {
  resbuf* rb = acutNewRb(1071);
  if (rb) rb->resval.rlong = value;
  add(rb);
}

void ArxDbgXdataList::appendReal(double value) { add(realNode(1040, value)); }
void ArxDbgXdataList::appendDistance(double value) { add(realNode(1041, value)); }
void ArxDbgXdataList::appendScale(double value) { add(realNode(1042, value)); }
void ArxDbgXdataList::appendString(const std::string& text) { add(newTextNode(1000, text)); }

// An unknown layer is reported on the command line and nothing is appended, so the list may hold
// fewer nodes than there were calls.
void ArxDbgXdataList::appendLayer(const std::string& layer) {
  if (!layerExists(layer)) {
    acutPrintf("\nERROR: could not append layer %s in Xdata", layer.c_str());
    return;
  }
  add(newTextNode(1003, layer));
}

void ArxDbgXdataList::appendHandle(const AcDbHandle& handle) { add(newTextNode(1005, handle.text())); }
void ArxDbgXdataList::appendPoint(const AcGePoint3d& p) { add(pointNode(1010, p.x, p.y, p.z)); }
void ArxDbgXdataList::appendPosition(const AcGePoint3d& p) { add(pointNode(1011, p.x, p.y, p.z)); }
void ArxDbgXdataList::appendDisplacement(const AcGePoint3d& p) { add(pointNode(1012, p.x, p.y, p.z)); }
void ArxDbgXdataList::appendDirection(const AcGeVector3d& v) { add(pointNode(1013, v.x, v.y, v.z)); }

// Accepts 1 to 250 bytes and ignores other sizes without a message. Longer data must be cut up
// first, as CArxDbgRowData::setBinary does with its 250-byte pieces.
void ArxDbgXdataList::appendBinaryChunk(const void* bytes, int count) {
  if (!bytes || count < 1 || count > 250) return;
  resbuf* rb = acutNewRb(1004);
  if (!rb) return;
  rb->resval.rbinary.buf = static_cast<char*>(std::malloc(count));
  if (!rb->resval.rbinary.buf) {
    std::free(rb);
    return;
  }
  std::memcpy(rb->resval.rbinary.buf, bytes, count);
  // The length is set together with the buffer, because readers of the node take the byte count
  // from clen.
  rb->resval.rbinary.clen = static_cast<short>(count);
  add(rb);
}

// --- iterator ------------------------------------------------------------------------

ArxDbgXdataListIterator::ArxDbgXdataListIterator(const ArxDbgXdataList& list)
    : m_first(list.data()), m_cur(list.data()) {}

bool ArxDbgXdataListIterator::getInteger(int& value) {
  if (!m_cur || m_cur->restype != 1070) return false;
  value = m_cur->resval.rint;
  m_cur = m_cur->rbnext;
  return true;
}

bool ArxDbgXdataListIterator::setInteger(int value) {
  if (!m_cur || m_cur->restype != 1070) return false;
  m_cur->resval.rint = toShort16(value);
  m_cur = m_cur->rbnext;
  return true;
}

bool ArxDbgXdataListIterator::getLong(int& value) {
  if (!m_cur || m_cur->restype != 1071) return false;
  value = m_cur->resval.rlong;
  m_cur = m_cur->rbnext;
  return true;
}

bool ArxDbgXdataListIterator::setLong(int value) {
  if (!m_cur || m_cur->restype != 1071) return false;
  m_cur->resval.rlong = value;
  m_cur = m_cur->rbnext;
  return true;
}

// Shared by the real, distance and scale calls, which differ only in the code they pass: 1040,
// 1041 or 1042. A node with code 1041 therefore does not answer getReal.
bool ArxDbgXdataListIterator::getRealOf(int code, double& value) {
  if (!m_cur || m_cur->restype != code) return false;
  value = m_cur->resval.rreal;
  m_cur = m_cur->rbnext;
  return true;
}

bool ArxDbgXdataListIterator::setRealOf(int code, double value) {
  if (!m_cur || m_cur->restype != code) return false;
  m_cur->resval.rreal = value;
  m_cur = m_cur->rbnext;
  return true;
}

// A node without a string yields an empty text and still counts as read.
bool ArxDbgXdataListIterator::getTextOf(int code, std::string& text) {
  if (!m_cur || m_cur->restype != code) return false;
  text = m_cur->resval.rstring ? m_cur->resval.rstring : "";
  m_cur = m_cur->rbnext;
  return true;
}

// The position moves only after the text was replaced, so a failed allocation leaves the old text
// and the same current node.
bool ArxDbgXdataListIterator::setTextOf(int code, const std::string& text) {
  if (!m_cur || m_cur->restype != code) return false;
  if (!setNodeText(m_cur, text)) return false;
  m_cur = m_cur->rbnext;
  return true;
}

// The array reference fixes the size at three, matching the x, y and z slots of rpoint.
bool ArxDbgXdataListIterator::getPointOf(int code, double (&xyz)[3]) {
  if (!m_cur || m_cur->restype != code) return false;
  for (int i = 0; i < 3; ++i) xyz[i] = m_cur->resval.rpoint[i];
  m_cur = m_cur->rbnext;
  return true;
}

bool ArxDbgXdataListIterator::setPointOf(int code, const double (&xyz)[3]) {
  if (!m_cur || m_cur->restype != code) return false;
  for (int i = 0; i < 3; ++i) m_cur->resval.rpoint[i] = xyz[i];
  m_cur = m_cur->rbnext;
  return true;
}

bool ArxDbgXdataListIterator::getReal(double& value) { return getRealOf(1040, value); }
bool ArxDbgXdataListIterator::setReal(double value) { return setRealOf(1040, value); }
bool ArxDbgXdataListIterator::getDistance(double& value) { return getRealOf(1041, value); }
bool ArxDbgXdataListIterator::getScale(double& value) { return getRealOf(1042, value); }
bool ArxDbgXdataListIterator::getString(std::string& text) { return getTextOf(1000, text); }
bool ArxDbgXdataListIterator::setString(const std::string& text) { return setTextOf(1000, text); }

// The code is tested first so that handle stays unchanged on a mismatch; getTextOf then reads the
// text and moves the position on.
bool ArxDbgXdataListIterator::getHandle(AcDbHandle& handle) {
  std::string text;
  if (!m_cur || m_cur->restype != 1005) return false;
  getTextOf(1005, text);
  handle = AcDbHandle(text.c_str());
  return true;
}

bool ArxDbgXdataListIterator::setHandle(const AcDbHandle& handle) { return setTextOf(1005, handle.text()); }

bool ArxDbgXdataListIterator::getPoint(AcGePoint3d& pt) {
  double xyz[3];
  if (!getPointOf(1010, xyz)) return false;
  pt.set(xyz[0], xyz[1], xyz[2]);
  return true;
}

bool ArxDbgXdataListIterator::setPoint(const AcGePoint3d& pt) {
  const double xyz[3] = {pt.x, pt.y, pt.z};
  return setPointOf(1010, xyz);
}

bool ArxDbgXdataListIterator::getDirection(AcGeVector3d& v) {
  double xyz[3];
  if (!getPointOf(1013, xyz)) return false;
  v.set(xyz[0], xyz[1], xyz[2]);
  return true;
}

bool ArxDbgXdataListIterator::setDirection(const AcGeVector3d& v) {
  const double xyz[3] = {v.x, v.y, v.z};
  return setPointOf(1013, xyz);
}

// The pointer refers to the node's own buffer. The caller must not free it, and it goes stale once
// setBinaryChunk replaces the bytes or the node is released.
bool ArxDbgXdataListIterator::getBinaryChunk(const char*& bytes, int& count) {
  if (!m_cur || m_cur->restype != 1004) return false;
  bytes = m_cur->resval.rbinary.buf;
  count = m_cur->resval.rbinary.clen;
  m_cur = m_cur->rbnext;
  return true;
}

// Size and code are checked and the new buffer is filled before the old one is freed, so each
// failure leaves the node as it was. The size limits match appendBinaryChunk.
bool ArxDbgXdataListIterator::setBinaryChunk(const void* bytes, int count) {
  if (count < 1 || count > 250 || !bytes) return false;
  if (!m_cur || m_cur->restype != 1004) return false;
  char* copy = static_cast<char*>(std::malloc(count));
  if (!copy) return false;
  std::memcpy(copy, bytes, count);
  std::free(m_cur->resval.rbinary.buf);
  m_cur->resval.rbinary.buf = copy;
  m_cur->resval.rbinary.clen = static_cast<short>(count);
  m_cur = m_cur->rbnext;
  return true;
}

// The code is tested before the layer lookup, so the error message appears only when the current
// node really holds a layer.
bool ArxDbgXdataListIterator::setLayer(const std::string& layer) {
  if (!m_cur || m_cur->restype != 1003) return false;
  if (!layerExists(layer)) {
    acutPrintf("\nERROR: could not set layer %s in Xdata", layer.c_str());
    return false;
  }
  return setTextOf(1003, layer);
}

}  // namespace QnData
