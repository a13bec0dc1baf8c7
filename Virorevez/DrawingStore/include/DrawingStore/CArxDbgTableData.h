#pragma once
// Named row tables kept on one drawing object.
//
// Stored form: a header chain under the table's name
//   [1001 table name][1070 version 1][1070 row counter][1001 row name]...
// and one row chain per row under the row's name (see CArxDbgRowData.h). Row
// names are table name + "Row" + a number; every save renumbers the rows
// ...Row0 to ...Row(n-1) in row order and sets the counter to n.
//
// Field kinds by declared code: 1071 integer, 1040 real, 1000 text (a text of
// more than 250 characters, and every long text written with setBlob, is a
// list of 1000 chunks of 250 characters), 1002 text array (a list of 1000
// items), 1004 bytes (a list of 1004 chunks of 250 bytes).
//
// A table class derives from CArxDbgTableData and declares its fields and
// name in initFields, which its own constructor calls. The table lives
// behind a CArxDbgHandle; `container << handle` loads it from the drawing,
// `container >> handle` saves it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DrawingStore/ArxDbgRbList.h"
#include "DrawingStore/CArxDbgRowData.h"
#include "DrawingStore/CConArxDbg.h"
#include "Host/AcDbObjectId.h"

class AcDbObject;

namespace QnData {

struct CArxDbgFieldInfo {
  std::string name;
  int code = 0;
};

class CArxDbgHandle;

class CArxDbgTableData {
 public:
  // Header [1001 name][1070 1][1070 0]; the plain name is
  // "CArxDbgTableDataTable".
  CArxDbgTableData();
  explicit CArxDbgTableData(const std::string& tableName);
  CArxDbgTableData(const CArxDbgTableData&) = delete;
  CArxDbgTableData& operator=(const CArxDbgTableData&) = delete;
  virtual ~CArxDbgTableData();

  // Declares fields and the table name; the plain table declares nothing.
  virtual bool initFields() { return true; }

  void addField(const std::string& name, int code);
  void setTableName(const std::string& name);
  std::string getTableName() const;
  int getRowCount() const;
  int getColCount() const { return static_cast<int>(m_fields.size()); }
  // Null for an index out of range.
  const CArxDbgFieldInfo* getColName(int index) const;

  int addRow();
  int insertRow(int index);
  bool removeRow(int index);
  bool removeRow(int first, int last);
  void clearTable();

  bool getInteger(const std::string& field, int row, int& value) const;
  int getInteger(const std::string& field, int row) const;
  bool getDouble(const std::string& field, int row, double& value) const;
  double getDouble(const std::string& field, int row) const;
  bool getString(const std::string& field, int row, std::string& text) const;
  std::string getString(const std::string& field, int row) const;
  bool getBlob(const std::string& field, int row, std::string& text) const;
  // Appends to the array (not emptied first).
  bool getArray(const std::string& field, int row, std::vector<std::string>& values) const;
  // A new block of `length` bytes the caller frees with delete[].
  bool getBinary(const std::string& field, int row, unsigned char*& data, int& length) const;

  bool setInteger(const std::string& field, int row, int value);
  bool setDouble(const std::string& field, int row, double value);
  bool setString(const std::string& field, int row, const std::string& text);
  bool setBlob(const std::string& field, int row, const std::string& text);
  bool setArray(const std::string& field, int row, const std::vector<std::string>& values);
  bool setBinary(const std::string& field, int row, const void* data, int length);

  // The header chain (null when the table has none) and the row chain of a
  // row name (null when absent), for inspection.
  const resbuf* data() const { return m_header.data(); }
  const CArxDbgRowData* getRow(const std::string& rowName) const;
  std::string getRowName(int index) const;

 private:
  friend class CArxDbgHandle;

  bool trimTableData();
  static bool checkTableList(const resbuf* chain);
  // The header form, and no row item naming the header's own entry or an
  // entry another row item names.
  static bool checkRowNames(const resbuf* chain);
  bool setTableList(resbuf* chain);
  // The row names a stored header lists (none when it is not a header).
  static std::vector<std::string> storedRowNames(const resbuf* stored);
  std::vector<std::string> rowNames() const;
  // Names for the rows that no name of `stored` can be.
  std::vector<std::string> passingNames(const std::vector<std::string>& stored) const;
  // Writes row i under names[i], then the header listing those names;
  // `written` gets the row entries written. True when everything was.
  bool writeAs(const CConArxDbg& container, const std::vector<std::string>& names,
               std::vector<std::string>& written);
  bool hasRowNamed(const std::string& name) const;
  void setRowData(const std::string& rowName, resbuf* chain);
  void insertRowData(const std::string& rowName);
  bool eraseRowData(const std::string& rowName);
  resbuf* getRowItem(int index) const;
  CArxDbgRowData* rowByName(const std::string& rowName) const;
  int getFieldType(const std::string& field) const;
  bool fieldOfKind(const std::string& field, int code) const;
  resbuf* versionNode() const;
  resbuf* rowInfoNode() const;
  resbuf* rowBegin() const;
  // The name of a new row: the counter's, moved on past names in use.
  std::string nextRowName();
  void bumpCounter();

  CArxDbgRowData* rowFor(const std::string& field, int row, int code) const;
  // The field's value of kind `code` in the row; false when the row, the
  // field or the value does not fit.
  bool itemOf(const std::string& field, int row, int code, resbuf& value) const;
  // Sets the field's value (of kind value.restype) in the row; false when the
  // row or the field does not fit.
  bool setItemOf(const std::string& field, int row, const resbuf& value);

  std::map<std::string, std::unique_ptr<CArxDbgRowData>> m_rows;
  std::vector<CArxDbgFieldInfo> m_fields;
  ArxDbgRbList m_header;
};

// A shared handle that owns a table; the last copy deletes it.
class CArxDbgHandle {
 public:
  // Owns a new plain table.
  CArxDbgHandle();
  // Owns the table; null gives a handle without a table.
  explicit CArxDbgHandle(CArxDbgTableData* table);
  CArxDbgHandle(const CArxDbgHandle& other);
  CArxDbgHandle& operator=(const CArxDbgHandle& other);
  virtual ~CArxDbgHandle();

  CArxDbgTableData* operator->() const { return m_table; }
  CArxDbgTableData* get() const { return m_table; }
  bool operator==(const CArxDbgHandle& other) const { return m_table == other.m_table; }
  bool operator==(const CArxDbgTableData* table) const { return m_table == table; }
  int useCount() const { return m_count ? *m_count : 0; }

  // Fills the table from the drawing; false (table unchanged) when the stored
  // header is missing, not of the header form, or lists its own entry or one
  // row name twice.
  bool GetDataFromDbg(const CConArxDbg& container) const;
  // Renumbers and writes the table. The stored header is the switch: the
  // rows go in under names the stored header does not list, then the
  // header that lists them; when the final names ...Row0.. are listed
  // already, the table goes in under passing names first and then moves to
  // its final names the same way. Entries no header lists any more are
  // erased last. So a reader always finds a whole table, the earlier one
  // until the new one is complete: a failed save (false) leaves the earlier
  // table as it was stored.
  bool SaveDataToDbg(const CConArxDbg& container) const;

 private:
  void release();
  CArxDbgTableData* m_table = nullptr;
  int* m_count = nullptr;
};

bool operator<<(const CConArxDbg& container, const CArxDbgHandle& handle);
bool operator>>(const CConArxDbg& container, const CArxDbgHandle& handle);

// Loads a table of class T from the object (the given table, or a new T)
// through the given container or a new xrecord container; the container is
// deleted afterwards. An invalid id gives a handle without a table.
template <class T>
CArxDbgHandle LoadArxDbgTable(AcDbObjectId id, CConArxDbg* container = nullptr, T* table = nullptr) {
  if (!id.isValid()) {
    delete container;
    delete table;
    return CArxDbgHandle(nullptr);
  }
  CArxDbgHandle handle(table ? table : new T());
  if (!container) container = new CConArxDbgXrecond(id);
  *container << handle;
  delete container;
  return handle;
}

template <class T>
CArxDbgHandle LoadArxDbgTable(AcDbObject* obj, CConArxDbg* container = nullptr, T* table = nullptr) {
  CArxDbgHandle handle(table ? table : new T());
  if (!container) container = new CConArxDbgXrecond(obj);
  *container << handle;
  delete container;
  return handle;
}

// 1 when the save succeeded, else 0; the container is deleted afterwards.
int SaveArxDbgTable(const CArxDbgHandle& handle, AcDbObjectId id, CConArxDbg* container = nullptr);
// Containers write by object id only: through an open object nothing is
// written and the answer is 0.
int SaveArxDbgTable(const CArxDbgHandle& handle, AcDbObject* obj, CConArxDbg* container = nullptr);

}  // namespace QnData
