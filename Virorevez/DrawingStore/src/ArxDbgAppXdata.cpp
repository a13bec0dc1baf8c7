#include "DrawingStore/ArxDbgAppXdata.h"

#include <strings.h>

#include <cstdlib>

#include "DrawingStore/ArxDbgChain.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbSymbolTable.h"

namespace QnData {

namespace {

// Adds the name to the database's application table when missing. 0 when the
// table does not open, else 1 (a refused add is not reported).
int registerApp(const std::string& name, AcDbDatabase* db) {
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  if (!table->has(name.c_str()) && table->upgradeOpen() == Acad::eOk) {
    auto* rec = new AcDbRegAppTableRecord();
    if (rec->setName(name.c_str()) == Acad::eOk && table->add(rec) == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
  return 1;
}

}  // namespace

ArxDbgAppXdata::ArxDbgAppXdata(const std::string& appName, AcDbDatabase* db) {
  if (db) registerApp(appName, db);
  m_appNode = newTextNode(1001, appName);
}

ArxDbgAppXdata::~ArxDbgAppXdata() {
  if (m_appNode) acutRelRb(m_appNode);
}

int ArxDbgAppXdata::SetAppName(const std::string& appName, AcDbDatabase* db) {
  if (!db) return 0;
  const int result = registerApp(appName, db);
  if (resbuf* node = newTextNode(1001, appName)) {
    if (m_appNode) acutRelRb(m_appNode);
    m_appNode = node;
  }
  return result;
}

std::string ArxDbgAppXdata::getAppName() const {
  return m_appNode && m_appNode->resval.rstring ? m_appNode->resval.rstring : "";
}

bool ArxDbgAppXdata::isBeginList(const resbuf* rb) { return isListBegin(rb); }
bool ArxDbgAppXdata::isEndList(const resbuf* rb) { return isListEnd(rb); }

resbuf* ArxDbgAppXdata::findItemStart(int tag) const {
  return findTopLevelKey(m_items.data(), 1070, [tag](const resbuf& rb) { return rb.resval.rint == tag; });
}

resbuf* ArxDbgAppXdata::findItemEnd(resbuf* tagNode) const {
  if (!tagNode) return nullptr;
  return listEndFrom(tagNode->rbnext ? tagNode->rbnext : tagNode);
}

void ArxDbgAppXdata::addTagNode(int tag) {
  resbuf* rb = acutNewRb(1070);
  if (!rb) return;
  rb->resval.rint = toShort16(tag);
  m_items.addTail(rb);
}

const resbuf* ArxDbgAppXdata::valueOf(int tag, int code, bool warn, bool alwaysError) const {
  const resbuf* start = findItemStart(tag);
  if (!start) {
    if (warn) missingXdataTagWarning(tag);
    return nullptr;
  }
  const resbuf* value = start->rbnext;
  if (value && value->restype == code) return value;
  if (alwaysError || warn) malformedXdataTagError(tag);
  return nullptr;
}

resbuf* ArxDbgAppXdata::slotFor(int tag, int code) {
  // A tag node holds 16 bits: a wider tag would be stored as another one.
  if (!fitsShort16(tag)) return nullptr;
  resbuf* start = findItemStart(tag);
  if (!start) {
    resbuf* value = acutNewRb(code);
    if (!value) return nullptr;
    addTagNode(tag);
    m_items.addTail(value);
    return value;
  }
  resbuf* value = start->rbnext;
  if (value && value->restype == code) return value;
  malformedXdataTagError(tag);
  return nullptr;
}

namespace {

// Copies the value drawn from the node into `out`; false without a node.
template <class T, class Read>
bool readValue(const resbuf* rb, T& out, Read read) {
  if (!rb) return false;
  out = read(*rb);
  return true;
}

int intOf(const resbuf& rb) { return rb.resval.rint; }
int longOf(const resbuf& rb) { return rb.resval.rlong; }
double realOf(const resbuf& rb) { return rb.resval.rreal; }
std::string textOf(const resbuf& rb) { return rb.resval.rstring ? rb.resval.rstring : ""; }
AcDbHandle handleOf(const resbuf& rb) { return AcDbHandle(textOf(rb).c_str()); }

// A point or a vector from the node's three coordinates.
template <class V>
V tripleOf(const resbuf& rb) {
  V v;
  v.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return v;
}

template <class V>
bool setTriple(resbuf* rb, const V& v) {
  if (!rb) return false;
  rb->resval.rpoint[0] = v.x;
  rb->resval.rpoint[1] = v.y;
  rb->resval.rpoint[2] = v.z;
  return true;
}

}  // namespace

bool ArxDbgAppXdata::getInteger(int tag, int& value, bool warn) const {
  return readValue(valueOf(tag, 1070, warn, false), value, intOf);
}

bool ArxDbgAppXdata::setInteger(int tag, int value) {
  resbuf* rb = slotFor(tag, 1070);
  if (rb) rb->resval.rint = toShort16(value);
  return rb != nullptr;
}

bool ArxDbgAppXdata::getLong(int tag, int& value, bool warn) const {
  return readValue(valueOf(tag, 1071, warn, false), value, longOf);
}

bool ArxDbgAppXdata::setLong(int tag, int value) {
  resbuf* rb = slotFor(tag, 1071);
  if (rb) rb->resval.rlong = value;
  return rb != nullptr;
}

#define QN_REAL_ACCESS(GET, SET, CODE)                                   \
  bool ArxDbgAppXdata::GET(int tag, double& value, bool warn) const {    \
    return readValue(valueOf(tag, CODE, warn, true), value, realOf);     \
  }                                                                      \
  bool ArxDbgAppXdata::SET(int tag, double value) {                      \
    resbuf* rb = slotFor(tag, CODE);                                     \
    if (rb) rb->resval.rreal = value;                                    \
    return rb != nullptr;                                                \
  }
QN_REAL_ACCESS(getReal, setReal, 1040)
QN_REAL_ACCESS(getDistance, setDistance, 1041)
QN_REAL_ACCESS(getScale, setScale, 1042)
#undef QN_REAL_ACCESS

#define QN_TRIPLE_ACCESS(GET, SET, TYPE, CODE)                                        \
  bool ArxDbgAppXdata::GET(int tag, TYPE& v, bool warn) const {                       \
    return readValue(valueOf(tag, CODE, warn, true), v, tripleOf<TYPE>);              \
  }                                                                                   \
  bool ArxDbgAppXdata::SET(int tag, const TYPE& v) { return setTriple(slotFor(tag, CODE), v); }
QN_TRIPLE_ACCESS(getPoint, setPoint, AcGePoint3d, 1010)
QN_TRIPLE_ACCESS(getPosition, setPosition, AcGePoint3d, 1011)
QN_TRIPLE_ACCESS(getDisplacement, setDisplacement, AcGePoint3d, 1012)
QN_TRIPLE_ACCESS(getDirection, setDirection, AcGeVector3d, 1013)
#undef QN_TRIPLE_ACCESS

bool ArxDbgAppXdata::getString(int tag, std::string& text, bool warn) const {
  return readValue(valueOf(tag, 1000, warn, true), text, textOf);
}

bool ArxDbgAppXdata::setString(int tag, const std::string& text) {
  resbuf* rb = slotFor(tag, 1000);
  return rb && setNodeText(rb, text);
}

bool ArxDbgAppXdata::getLayer(int tag, std::string& layer, bool warn) const {
  return readValue(valueOf(tag, 1003, warn, true), layer, textOf);
}

bool ArxDbgAppXdata::setLayer(int tag, const std::string& layer) {
  if (!tableHasName(AcDbLayerTableRecord::desc(), layer.c_str(), acdbCurDwg())) {
    acutPrintf("\nERROR: Invalid layer %s", layer.c_str());
    return false;
  }
  resbuf* rb = slotFor(tag, 1003);
  return rb && setNodeText(rb, layer);
}

bool ArxDbgAppXdata::getHandle(int tag, AcDbHandle& handle, bool warn) const {
  return readValue(valueOf(tag, 1005, warn, true), handle, handleOf);
}

bool ArxDbgAppXdata::setHandle(int tag, const AcDbHandle& handle) {
  resbuf* rb = slotFor(tag, 1005);
  return rb && setNodeText(rb, handle.text());
}

bool ArxDbgAppXdata::findListItem(int tag, resbuf*& start, resbuf*& end) const {
  start = findItemStart(tag);
  if (!start) return false;
  end = findItemEnd(start);
  if (!isBeginList(start->rbnext) || !isEndList(end)) {
    malformedXdataTagError(tag);
    return false;
  }
  return true;
}

bool ArxDbgAppXdata::getList(int tag, ArxDbgXdataList& list) const {
  list.removeAll();
  resbuf* start = nullptr;
  resbuf* end = nullptr;
  if (!findListItem(tag, start, end)) return false;
  ArxDbgRbList copy(copyChainStretch(start->rbnext, end));
  copy.removeHead();
  copy.removeTail();
  list.adoptResbufChain(copy.orphanData());
  return true;
}

bool ArxDbgAppXdata::detachList(int tag, ArxDbgXdataList& list) {
  list.removeAll();
  resbuf* start = nullptr;
  resbuf* end = nullptr;
  if (!findListItem(tag, start, end)) return false;
  ArxDbgRbList item(m_items.detach(start, end));
  item.removeHead();  // the tag
  item.removeHead();  // "{"
  item.removeTail();  // "}"
  list.adoptResbufChain(item.orphanData());
  return true;
}

bool ArxDbgAppXdata::setList(int tag, const ArxDbgXdataList& list) {
  if (!fitsShort16(tag)) return false;
  resbuf* begin = newTextNode(1002, "{");
  resbuf* end = newTextNode(1002, "}");
  if (!begin || !end) {
    acutRelRb(begin);
    acutRelRb(end);
    return false;
  }
  // An item that cannot be taken out (a list without its end) stays, and no
  // second item goes in under its tag.
  remove(tag);
  if (findItemStart(tag)) {
    acutRelRb(begin);
    acutRelRb(end);
    return false;
  }
  addTagNode(tag);
  m_items.addTail(begin);
  ArxDbgRbList values(copyChain(list.data()));
  m_items.append(values);
  m_items.addTail(end);
  return true;
}

resbuf* ArxDbgAppXdata::detach(int tag, bool& malformed) {
  malformed = false;
  resbuf* start = findItemStart(tag);
  if (!start) return nullptr;
  resbuf* end = start->rbnext ? findItemEnd(start) : nullptr;
  if (!end) {
    malformed = true;
    return nullptr;
  }
  return m_items.detach(start, end);
}

bool ArxDbgAppXdata::remove(int tag) {
  bool malformed = false;
  resbuf* item = detach(tag, malformed);
  if (malformed) malformedXdataTagError(tag);
  if (!item) return false;
  acutRelRb(item);
  return true;
}

void ArxDbgAppXdata::getXdata(const AcDbObject* obj) {
  m_items.removeAll();
  if (!obj || !m_appNode) return;
  if (resbuf* chain = obj->xData(getAppName().c_str())) adoptResbufChain(chain);
}

Acad::ErrorStatus ArxDbgAppXdata::setXdata(AcDbObject* obj) {
  if (!obj) return Acad::eNullObjectPointer;
  if (!m_appNode) return Acad::eInvalidResBuf;
  m_appNode->rbnext = m_items.data();
  Acad::ErrorStatus es = obj->setXData(m_appNode);
  m_appNode->rbnext = nullptr;
  if (es != Acad::eOk) acutPrintf("\nERROR: could not set Xdata (%s)", acadErrorStatusText(es));
  return es;
}

void ArxDbgAppXdata::adoptResbufChain(resbuf* chain) {
  m_items.removeAll();
  ArxDbgRbList list(chain);
  if (list.data() && list.data()->restype == -3) list.removeHead();
  if (list.data() && list.data()->restype == 1001) list.removeHead();
  m_items.adoptData(list.orphanData());
}

resbuf* ArxDbgAppXdata::allocResbufChain() const {
  // A record without a name leads its items with an empty name node: taken
  // again, the chain's first name node is dropped, not an item.
  resbuf* head = m_appNode ? copyChain(m_appNode) : newTextNode(1001, "");
  resbuf* items = copyChain(m_items.data());
  if (!head) return items;
  head->rbnext = items;
  return head;
}

// --- the applications of one object ---------------------------------------------------

ArxDbgAppXdataList::ArxDbgAppXdataList(const AcDbObject* obj) : m_obj(obj) { divideApps(); }

ArxDbgAppXdataList::~ArxDbgAppXdataList() {
  removeAndDestroy();
  if (m_startNode) acutRelRb(m_startNode);
}

ArxDbgAppXdata* ArxDbgAppXdataList::at(int index) const {
  if (index < 0 || index >= entries()) return nullptr;
  return m_records[index];
}

int ArxDbgAppXdataList::find(const std::string& appName) const {
  for (int i = 0; i < entries(); ++i)
    if (strcasecmp(m_records[i]->getAppName().c_str(), appName.c_str()) == 0) return i;
  return -1;
}

void ArxDbgAppXdataList::removeAndDestroy(const std::string& appName) {
  const int i = find(appName);
  if (i < 0) return;
  delete m_records[i];
  m_records.erase(m_records.begin() + i);
}

void ArxDbgAppXdataList::removeAndDestroy() {
  for (ArxDbgAppXdata* r : m_records) delete r;
  m_records.clear();
}

void ArxDbgAppXdataList::divideApps() {
  if (!m_obj) return;
  ArxDbgRbList all(m_obj->xData(nullptr));
  if (all.data() && all.data()->restype == -3) m_startNode = all.detachHead();
  while (resbuf* first = all.data()) {
    resbuf* last = first;
    while (last->rbnext && last->rbnext->restype != 1001) last = last->rbnext;
    resbuf* group = all.detach(first, last);
    if (first->restype != 1001) {  // values before any application name
      acutRelRb(group);
      continue;
    }
    auto* record = new ArxDbgAppXdata(first->resval.rstring ? first->resval.rstring : "", m_obj->database());
    record->adoptResbufChain(group);
    m_records.push_back(record);
  }
}

}  // namespace QnData
