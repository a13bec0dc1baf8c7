/*
 * An in-memory table of rows, saved to and loaded from a container with one entry for the header
 * and one per row. The header chain holds the table name, a version of 1, a row counter and then
 * the row names in order; m_rows maps each name to its CArxDbgRowData. Cell access goes from row
 * index to header node to name to record, and checks the declared column type on the way.
 * CArxDbgHandle shares a table by reference count and does the loading and saving. Saving writes
 * rows before the header that lists them, so a stored header does not name rows still to be
 * written.
 */
#include "DrawingStore/CArxDbgTableData.h"

#include <strings.h>

#include <algorithm>

#include <fmt/format.h>

#include "ClassLib/StructuredException.h"
#include "DrawingStore/ArxDbgChain.h"

namespace QnData {

namespace {

constexpr const char* kPlainName = "CArxDbgTableDataTable";

resbuf* shortNode(int value) {
  resbuf* rb = acutNewRb(1070);
  if (rb) rb->resval.rint = toShort16(value);
  return rb;
}

// Entry names are compared as the containers compare them: dictionary keys
// and application names ignore letter case.
bool sameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Compares without regard to letter case, like sameName, so "TRow1" and "trow1" count as one
// entry.
bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, name); });
}

std::string textOf(const resbuf* rb) { return rb && rb->resval.rstring ? rb->resval.rstring : ""; }

// The names of `from` that are not listed in `minus`, each once.
std::vector<std::string> without(const std::vector<std::string>& from, const std::vector<std::string>& minus) {
  std::vector<std::string> out;
  for (const std::string& n : from)
    if (!listed(minus, n) && !listed(out, n)) out.push_back(n);
  return out;
}

// Erases entries that no stored header lists any more; never the table's
// own header. A failure leaves an unlisted entry behind, which no reader
// reaches and a later save overwrites or erases.
void eraseUnlisted(const CConArxDbg& container, const std::vector<std::string>& names, const std::string& table) {
  const std::vector<std::string> gone = without(names, {table});
  if (!gone.empty()) container.eraseData(gone);
}

}  // namespace

CArxDbgTableData::CArxDbgTableData() : CArxDbgTableData(kPlainName) {}

// Lays down the three fixed header nodes in the order the other methods rely on: name, version 1,
// counter 0. Row names follow behind them.
CArxDbgTableData::CArxDbgTableData(const std::string& tableName) {
  m_header.addTail(newTextNode(1001, tableName));
  m_header.addTail(shortNode(1));
  m_header.addTail(shortNode(0));
  // A virtual call here reaches this class's own (empty) declaration; a
  // table class calls its initFields in its own constructor.
  CArxDbgTableData::initFields();
}

CArxDbgTableData::~CArxDbgTableData() = default;

// Columns keep the order in which they were first added. Adding a known name, matched with its
// letter case, only changes its code.
void CArxDbgTableData::addField(const std::string& name, int code) {
  for (auto& f : m_fields)
    if (f.name == name) {
      f.code = code;
      return;
    }
  m_fields.push_back({name, code});
}

// Renames the header alone; the rows keep names built from the old table name until trimTableData
// runs. On an empty header just the name node is added, so there is still no counter and addRow
// returns -1.
void CArxDbgTableData::setTableName(const std::string& name) {
  resbuf* first = m_header.data();
  if (!first) {
    m_header.addTail(newTextNode(1001, name));
    return;
  }
  setNodeText(first, name);
}

std::string CArxDbgTableData::getTableName() const {
  const resbuf* first = m_header.data();
  return first && first->resval.rstring ? first->resval.rstring : "";
}

resbuf* CArxDbgTableData::versionNode() const {
  resbuf* first = m_header.data();
  return first ? first->rbnext : nullptr;
}

// Returns the counter node, but only behind a version node holding 1. Since row access starts
// here, a header with another version shows no rows and accepts none.
resbuf* CArxDbgTableData::rowInfoNode() const {
  resbuf* v = versionNode();
  if (!v || v->restype != 1070 || v->resval.rint != 1) return nullptr;
  return v->rbnext;
}

resbuf* CArxDbgTableData::rowBegin() const {
  resbuf* counter = rowInfoNode();
  return counter ? counter->rbnext : nullptr;
}

int CArxDbgTableData::getRowCount() const {
  if (!rowInfoNode()) return 0;
  // The three fixed nodes are name, version and counter.
  return m_header.length() - 3;
}

// The pointer refers into m_fields, so a later addField may invalidate it.
const CArxDbgFieldInfo* CArxDbgTableData::getColName(int index) const {
  if (index < 0 || index >= getColCount()) return nullptr;
  return &m_fields[index];
}

// Walks the chain from the first row name, so the cost grows with the index. A negative index or
// one past the end gives null.
resbuf* CArxDbgTableData::getRowItem(int index) const {
  if (index < 0) return nullptr;
  resbuf* rb = rowBegin();
  for (int i = 0; rb && i < index; ++i) rb = rb->rbnext;
  return rb;
}

std::string CArxDbgTableData::getRowName(int index) const {
  resbuf* rb = getRowItem(index);
  return rb && rb->resval.rstring ? rb->resval.rstring : "";
}

bool CArxDbgTableData::hasRowNamed(const std::string& name) const {
  for (resbuf* item = rowBegin(); item; item = item->rbnext)
    if (sameName(textOf(item), name)) return true;
  return false;
}

// Gives a free name without adding it. With table T, counter 2 and TRow2 in use, the counter moves
// to 3 and "TRow3" is returned. After 65536 tries the result is empty, which addRow and insertRow
// turn into -1.
std::string CArxDbgTableData::nextRowName() {
  resbuf* counter = rowInfoNode();
  if (!counter) return fmt::format("{}Row0", getTableName());
  // A loaded counter may lag behind the names in use; a new row never takes
  // the name (and so the record) of another.
  for (int tries = 0; tries < 65536; ++tries) {
    const std::string name = fmt::format("{}Row{}", getTableName(), counter->resval.rint);
    if (!hasRowNamed(name)) return name;
    bumpCounter();
  }
  return {};
}

// Called after a name is taken as well as while searching, so the next search starts beyond the
// name just used.
void CArxDbgTableData::bumpCounter() {
  if (resbuf* counter = rowInfoNode()) counter->resval.rint = toShort16(counter->resval.rint + 1);
}

void CArxDbgTableData::insertRowData(const std::string& rowName) {
  m_rows[rowName] = std::make_unique<CArxDbgRowData>(rowName);
}

// The row takes over the chain, and a record already stored under that name is destroyed.
void CArxDbgTableData::setRowData(const std::string& rowName, resbuf* chain) {
  if (!chain) {
    // A row whose own chain is missing: a row without fields.
    insertRowData(rowName);
    return;
  }
  m_rows[rowName] = std::make_unique<CArxDbgRowData>(chain);
}

bool CArxDbgTableData::eraseRowData(const std::string& rowName) { return m_rows.erase(rowName) > 0; }

CArxDbgRowData* CArxDbgTableData::rowByName(const std::string& rowName) const {
  auto it = m_rows.find(rowName);
  return it == m_rows.end() ? nullptr : it->second.get();
}

const CArxDbgRowData* CArxDbgTableData::getRow(const std::string& rowName) const { return rowByName(rowName); }

// Returns the index of the new row, or -1 when the header has no counter, no name is free or the
// node cannot be made. The node is created before the counter and m_rows change, so a failure
// leaves no row half added.
int CArxDbgTableData::addRow() {
  if (!rowInfoNode()) return -1;
  const std::string name = nextRowName();
  resbuf* item = name.empty() ? nullptr : newTextNode(1001, name);
  if (!item) return -1;
  m_header.addTail(item);
  bumpCounter();
  insertRowData(name);
  return getRowCount() - 1;
}

int CArxDbgTableData::insertRow(int index) {
  resbuf* counter = rowInfoNode();
  if (!counter) return -1;
  // The new name goes behind the node of the previous row, or behind the counter for index 0 or
  // below. With three rows, index 1 links behind row 0, while index 9 finds no node and falls back
  // to addRow.
  resbuf* after = index <= 0 ? counter : getRowItem(index - 1);
  if (!after) return addRow();
  const std::string name = nextRowName();
  resbuf* item = name.empty() ? nullptr : newTextNode(1001, name);
  if (!item) return -1;
  item->rbnext = after->rbnext;
  after->rbnext = item;
  // The node was linked by hand, so the list's tail still points at the node before it; the next
  // addTail would then cut the new row off.
  if (m_header.last() == after) m_header.fixTail();
  bumpCounter();
  insertRowData(name);
  return index < 0 ? 0 : index;
}

bool CArxDbgTableData::removeRow(int index) {
  resbuf* item = getRowItem(index);
  if (!item) return false;
  // The name is copied first, because remove frees the node that holds it.
  const std::string name = item->resval.rstring ? item->resval.rstring : "";
  m_header.remove(item);
  eraseRowData(name);
  return true;
}

// Removes first through last, with last capped at the final row. An empty range removes nothing
// and returns true.
bool CArxDbgTableData::removeRow(int first, int last) {
  if (first < 0) return false;
  last = std::min(last, getRowCount() - 1);
  std::vector<resbuf*> items;
  // The nodes are collected before the first removal, since removing one shifts the indexes of
  // those behind it.
  for (int i = first; i <= last; ++i) items.push_back(getRowItem(i));
  bool all = true;
  for (resbuf* item : items) {
    if (!item) {
      all = false;
      continue;
    }
    const std::string name = item->resval.rstring ? item->resval.rstring : "";
    m_header.remove(item);
    eraseRowData(name);
  }
  return all;
}

// The fixed header nodes go as well, so the table accepts no rows until setTableList supplies a
// new header. The column declarations stay.
void CArxDbgTableData::clearTable() {
  m_header.removeAll();
  m_rows.clear();
}

// The name must match in letter case; -1 means the column is not declared.
int CArxDbgTableData::getFieldType(const std::string& field) const {
  for (const auto& f : m_fields)
    if (f.name == field) return f.code;
  return -1;
}

bool CArxDbgTableData::fieldOfKind(const std::string& field, int code) const {
  return getFieldType(field) == code;
}

// The gate for cell access: the row must exist in the header and in m_rows, and the column must be
// declared with exactly this code. Otherwise the result is null, which the get and set methods
// turn into false.
CArxDbgRowData* CArxDbgTableData::rowFor(const std::string& field, int row, int code) const {
  resbuf* item = getRowItem(row);
  if (!item || !item->resval.rstring) return nullptr;
  CArxDbgRowData* rec = rowByName(item->resval.rstring);
  if (!rec || !fieldOfKind(field, code)) return nullptr;
  return rec;
}

// The code is checked twice, against the column declaration in rowFor and against the stored node
// in getItem.
bool CArxDbgTableData::itemOf(const std::string& field, int row, int code, resbuf& value) const {
  CArxDbgRowData* rec = rowFor(field, row, code);
  return rec && rec->getItem(field, code, value);
}

bool CArxDbgTableData::setItemOf(const std::string& field, int row, const resbuf& value) {
  CArxDbgRowData* rec = rowFor(field, row, value.restype);
  if (!rec) return false;
  return rec->setItem(field, value);
}

bool CArxDbgTableData::getInteger(const std::string& field, int row, int& value) const {
  resbuf v{};
  if (!itemOf(field, row, 1071, v)) return false;
  value = v.resval.rlong;
  return true;
}

// Returns 0 for a missing value too; use the overload with a bool result to tell it from a stored
// 0.
int CArxDbgTableData::getInteger(const std::string& field, int row) const {
  int v = 0;
  return getInteger(field, row, v) ? v : 0;
}

bool CArxDbgTableData::getDouble(const std::string& field, int row, double& value) const {
  resbuf v{};
  if (!itemOf(field, row, 1040, v)) return false;
  value = v.resval.rreal;
  return true;
}

double CArxDbgTableData::getDouble(const std::string& field, int row) const {
  double v = 0.0;
  return getDouble(field, row, v) ? v : 0.0;
}

bool CArxDbgTableData::getString(const std::string& field, int row, std::string& text) const {
  CArxDbgRowData* rec = rowFor(field, row, 1000);
  return rec && rec->getString(field, text);
}

std::string CArxDbgTableData::getString(const std::string& field, int row) const {
  std::string t;
  return getString(field, row, t) ? t : std::string();
}

bool CArxDbgTableData::getBlob(const std::string& field, int row, std::string& text) const {
  CArxDbgRowData* rec = rowFor(field, row, 1000);
  return rec && rec->getBlob(field, text);
}

// The strings are added to values without clearing it first. List nodes with a code other than
// 1000 are passed over.
bool CArxDbgTableData::getArray(const std::string& field, int row, std::vector<std::string>& values) const {
  CArxDbgRowData* rec = rowFor(field, row, 1002);
  ArxDbgXdataList list;
  if (!rec || !rec->getList(field, list)) return false;
  for (const resbuf* rb = list.data(); rb; rb = rb->rbnext)
    if (rb->restype == 1000) values.emplace_back(rb->resval.rstring ? rb->resval.rstring : "");
  return true;
}

// On success the caller owns the array and must free it with delete[]; the outputs are reset
// first, so a failed call leaves null and 0.
bool CArxDbgTableData::getBinary(const std::string& field, int row, unsigned char*& data, int& length) const {
  data = nullptr;
  length = 0;
  CArxDbgRowData* rec = rowFor(field, row, 1004);
  return rec && rec->getBinary(field, data, length);
}

bool CArxDbgTableData::setInteger(const std::string& field, int row, int value) {
  resbuf v{};
  v.restype = 1071;
  v.resval.rlong = value;
  return setItemOf(field, row, v);
}

bool CArxDbgTableData::setDouble(const std::string& field, int row, double value) {
  resbuf v{};
  v.restype = 1040;
  v.resval.rreal = value;
  return setItemOf(field, row, v);
}

bool CArxDbgTableData::setString(const std::string& field, int row, const std::string& text) {
  CArxDbgRowData* rec = rowFor(field, row, 1000);
  if (!rec) return false;
  return rec->setString(field, text);
}

bool CArxDbgTableData::setBlob(const std::string& field, int row, const std::string& text) {
  CArxDbgRowData* rec = rowFor(field, row, 1000);
  if (!rec) return false;
  rec->setBlob(field, text);
  return true;
}

// One node per string keeps the vector's boundaries, so getArray can return the same elements.
bool CArxDbgTableData::setArray(const std::string& field, int row, const std::vector<std::string>& values) {
  CArxDbgRowData* rec = rowFor(field, row, 1002);
  if (!rec) return false;
  ArxDbgXdataList list;
  for (const auto& v : values) list.appendString(v);
  rec->setList(field, list);
  return true;
}

bool CArxDbgTableData::setBinary(const std::string& field, int row, const void* data, int length) {
  CArxDbgRowData* rec = rowFor(field, row, 1004);
  if (!rec) return false;
  rec->setBinary(field, data, length);
  return true;
}

// Renumbers the rows in header order. In table T, the rows TRow0, TRow4 and TRow2 become TRow0,
// TRow1 and TRow2, and the counter becomes 3.
bool CArxDbgTableData::trimTableData() {
  // A second map is needed because new names can equal old ones not yet visited; renaming inside
  // m_rows would overwrite those records.
  std::map<std::string, std::unique_ptr<CArxDbgRowData>> fresh;
  const std::string table = getTableName();
  int n = 0;
  for (resbuf* item = rowBegin(); item; item = item->rbnext) {
    const std::string oldName = item->resval.rstring ? item->resval.rstring : "";
    const std::string newName = fmt::format("{}Row{}", table, n++);
    std::unique_ptr<CArxDbgRowData> rec;
    auto it = m_rows.find(oldName);
    if (it != m_rows.end()) rec = std::move(it->second);
    // A header entry without a record gets a row without fields, so that writeAs later finds a
    // record for each name.
    if (!rec) rec = std::make_unique<CArxDbgRowData>(newName);
    setNodeText(item, newName);
    rec->rename(newName);
    fresh[newName] = std::move(rec);
  }
  if (resbuf* counter = rowInfoNode()) counter->resval.rint = toShort16(n);
  m_rows = std::move(fresh);
  return true;
}

// Checks the layout only: a 1001 name with text, a 1070 holding 1, a 1070 counter, then nothing
// but 1001 nodes. Row names may be empty or repeated here; checkRowNames is stricter.
bool CArxDbgTableData::checkTableList(const resbuf* chain) {
  if (!chain || chain->restype != 1001 || !chain->resval.rstring) return false;
  const resbuf* v = chain->rbnext;
  if (!v || v->restype != 1070 || v->resval.rint != 1) return false;
  const resbuf* counter = v->rbnext;
  if (!counter || counter->restype != 1070) return false;
  for (const resbuf* rb = counter->rbnext; rb; rb = rb->rbnext)
    if (rb->restype != 1001) return false;
  return true;
}

// On true the table owns the chain and has no row records yet, so the caller must supply them
// through setRowData. On false the chain stays with the caller and the table is unchanged.
bool CArxDbgTableData::setTableList(resbuf* chain) {
  if (!checkTableList(chain)) return false;
  clearTable();
  m_header.adoptData(chain);
  return true;
}

bool CArxDbgTableData::checkRowNames(const resbuf* chain) {
  if (!checkTableList(chain)) return false;
  // Starting with the table's own name makes a row of that name count as a duplicate.
  std::vector<std::string> names{textOf(chain)};
  // checkTableList has shown that three nodes exist, so the steps to the first row name cannot
  // meet null before the last one.
  for (const resbuf* rb = chain->rbnext->rbnext->rbnext; rb; rb = rb->rbnext) {
    const std::string name = textOf(rb);
    if (name.empty() || listed(names, name)) return false;
    names.push_back(name);
  }
  return true;
}

// A chain that is not a valid header gives no names, so saving over it treats no entry as a row in
// use.
std::vector<std::string> CArxDbgTableData::storedRowNames(const resbuf* stored) {
  std::vector<std::string> names;
  if (!checkTableList(stored)) return names;
  for (const resbuf* rb = stored->rbnext->rbnext->rbnext; rb; rb = rb->rbnext) names.push_back(textOf(rb));
  return names;
}

std::vector<std::string> CArxDbgTableData::rowNames() const {
  std::vector<std::string> names;
  for (resbuf* item = rowBegin(); item; item = item->rbnext) names.push_back(textOf(item));
  return names;
}

// For table T with three rows this gives TRow~0, TRow~1 and TRow~2. If a stored name already
// starts with "TRow~", whatever its letter case, another ~ is added until none does.
std::vector<std::string> CArxDbgTableData::passingNames(const std::vector<std::string>& stored) const {
  // A prefix that no listed name starts with, so the passing entries never
  // overwrite an entry a reader can reach.
  std::string prefix = getTableName() + "Row~";
  auto used = [&]() {
    return std::any_of(stored.begin(), stored.end(), [&](const std::string& n) {
      return n.size() >= prefix.size() && strncasecmp(n.c_str(), prefix.c_str(), prefix.size()) == 0;
    });
  };
  while (used()) prefix += '~';
  std::vector<std::string> names;
  for (int i = 0; i < getRowCount(); ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Writes each row under names[i], then the header listing those names. Stops at the first failure,
// before the header, so the stored header keeps listing what it did. written receives the rows
// that went in, which lets the caller erase them after a failure.
bool CArxDbgTableData::writeAs(const CConArxDbg& container, const std::vector<std::string>& names,
                               std::vector<std::string>& written) {
  // Rows and header items take the names for the writes and get their own
  // names back afterwards.
  std::vector<std::pair<resbuf*, std::string>> own;
  bool ok = true;
  std::size_t i = 0;
  for (resbuf* item = rowBegin(); item && ok; item = item->rbnext, ++i) {
    const std::string name = textOf(item);
    CArxDbgRowData* rec = rowByName(name);
    if (!rec || !rec->data() || i >= names.size()) {
      ok = false;
      break;
    }
    // The row's first node must carry the name of the entry it is stored under. The old name is
    // put back right after the write, whether or not it succeeded.
    const bool renamed = names[i] != name && rec->rename(names[i]);
    const int es = container.setData(names[i], rec->data());
    if (renamed) rec->rename(name);
    if (es != 0) {
      ok = false;
      break;
    }
    written.push_back(names[i]);
    own.emplace_back(item, name);
  }
  if (ok) {
    for (std::size_t k = 0; k < own.size(); ++k)
      if (names[k] != own[k].second) setNodeText(own[k].first, names[k]);
    // data() is written while the header nodes still hold the names from names; the loop below
    // restores them even when the write fails.
    ok = container.setData(getTableName(), data()) == 0;
    for (auto& [item, name] : own) setNodeText(item, name);
  }
  return ok;
}

// --- handle --------------------------------------------------------------------------

CArxDbgHandle::CArxDbgHandle() : m_table(new CArxDbgTableData()), m_count(new int(1)) {}

// Takes ownership of the table and starts a new count. Build just one handle from a raw pointer
// and copy that handle; a second one made from the pointer would delete the table again.
CArxDbgHandle::CArxDbgHandle(CArxDbgTableData* table) : m_table(table), m_count(table ? new int(1) : nullptr) {}

CArxDbgHandle::CArxDbgHandle(const CArxDbgHandle& other) : m_table(other.m_table), m_count(other.m_count) {
  if (m_count) ++*m_count;
}

CArxDbgHandle& CArxDbgHandle::operator=(const CArxDbgHandle& other) {
  // Handles on the same table already share its count, so there is nothing to move.
  if (this == &other || m_table == other.m_table) return *this;
  release();
  m_table = other.m_table;
  m_count = other.m_count;
  if (m_count) ++*m_count;
  return *this;
}

CArxDbgHandle::~CArxDbgHandle() { release(); }

// The last handle deletes both table and count. The pointers are cleared in each case, so a second
// release does nothing.
void CArxDbgHandle::release() {
  if (m_count && --*m_count == 0) {
    delete m_table;
    delete m_count;
  }
  m_table = nullptr;
  m_count = nullptr;
}

// Loads the header under the table's current name, then one entry per row listed in it. The
// existing content is replaced only after the header passed its checks. A CStructuredException
// reaches the caller, while other exceptions become false.
bool CArxDbgHandle::GetDataFromDbg(const CConArxDbg& container) const {
  if (!m_table) return false;
  try {
    resbuf* header = nullptr;
    const int es = container.getData(m_table->getTableName(), header);
    // A header that lists its own entry, or one entry twice, is refused: its
    // rows cannot be told apart from the header or from each other.
    if (es != 0 || !CArxDbgTableData::checkRowNames(header)) {
      acutRelRb(header);
      return false;
    }
    m_table->setTableList(header);
    for (resbuf* item = m_table->rowBegin(); item; item = item->rbnext) {
      const std::string name = textOf(item);
      resbuf* row = nullptr;
      container.getData(name, row);
      // The result of getData is not tested: a null row becomes a row without fields, so one
      // missing entry does not stop the load.
      m_table->setRowData(name, row);
    }
    return true;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    return false;
  }
}

// Returns true once a complete table is stored, even if it could not be moved to its final names.
// Rows are renumbered first, so the in-memory names change even when saving fails.
bool CArxDbgHandle::SaveDataToDbg(const CConArxDbg& container) const {
  if (!m_table || !m_table->data()) return false;
  try {
    m_table->trimTableData();
    const std::string table = m_table->getTableName();
    resbuf* header = nullptr;
    std::vector<std::string> stored;  // the rows a reader reaches now
    if (container.getData(table, header) == 0) stored = CArxDbgTableData::storedRowNames(header);
    acutRelRb(header);
    const std::vector<std::string> rows = m_table->rowNames();

    // The header is the one entry a reader starts from, so its write is the
    // switch: rows are written under names the stored header does not list,
    // then the header that lists them. Until then the earlier table stands.
    std::vector<std::string> written;
    if (std::none_of(rows.begin(), rows.end(), [&](const std::string& r) { return listed(stored, r); })) {
      const bool ok = m_table->writeAs(container, rows, written);
      // On success the earlier rows no longer listed are erased; on failure the rows just written
      // are, since the stored header does not name them.
      eraseUnlisted(container, ok ? without(stored, rows) : written, table);
      return ok;
    }
    // The final names are taken: the new table goes in under passing names
    // first, then moves to its final names the same way.
    const std::vector<std::string> passing = m_table->passingNames(stored);
    if (!m_table->writeAs(container, passing, written)) {
      eraseUnlisted(container, written, table);
      return false;
    }
    std::vector<std::string> settled;
    std::vector<std::string> unlisted = stored;
    if (m_table->writeAs(container, rows, settled)) {
      // After the move both the earlier rows and the passing entries are unlisted; names in rows
      // are kept because they were just written.
      unlisted.insert(unlisted.end(), passing.begin(), passing.end());
      eraseUnlisted(container, without(unlisted, rows), table);
    } else {
      // The table stays stored under the passing names, complete.
      unlisted.insert(unlisted.end(), settled.begin(), settled.end());
      eraseUnlisted(container, without(unlisted, passing), table);
    }
    return true;
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    return false;
  }
}

// The operators run against the usual stream reading: container << handle loads the table from the
// container, and container >> handle saves it there.
bool operator<<(const CConArxDbg& container, const CArxDbgHandle& handle) {
  return handle.GetDataFromDbg(container);
}

bool operator>>(const CConArxDbg& container, const CArxDbgHandle& handle) {
  return handle.SaveDataToDbg(container);
}

// Takes ownership of container and deletes it before each return, also when the id is invalid.
// Without a container it makes a CConArxDbgXrecond for the id. Returns 1 if the table was saved,
// else 0.
int SaveArxDbgTable(const CArxDbgHandle& handle, AcDbObjectId id, CConArxDbg* container) {
  if (!id.isValid()) {
    delete container;
    return 0;
  }
  if (!container) container = new CConArxDbgXrecond(id);
  const bool ok = *container >> handle;
  delete container;
  return ok ? 1 : 0;
}

// Same ownership rule as the overload above: the passed container is deleted even when obj is
// null, so the caller must not use it afterwards.
int SaveArxDbgTable(const CArxDbgHandle& handle, AcDbObject* obj, CConArxDbg* container) {
  if (!obj) {
    delete container;
    return 0;
  }
  if (!container) container = new CConArxDbgXrecond(obj);
  const bool ok = *container >> handle;
  delete container;
  return ok ? 1 : 0;
}

}  // namespace QnData
