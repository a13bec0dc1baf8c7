// The cell tables: rafts (CMTJCGraphiGJDataOp) and beams
// (CLiangGraphiGJDataOp_Update).
#include "DrawingStore/RebarGraphicTables.h"
#include "TableCache/NDataModelDataSet.h"

namespace QnData {

namespace {

// The index of the first table row of (row, field), or -1.
template <class T>
int findCell(const CArxDbgHandle& table, int row, const std::string& field) {
  for (int i = 0; i < table->getRowCount(); ++i) {
    int r = 0;
    if (table->getInteger(T::ParmRow, i, r) && r == row && table->getString(T::ParmName, i) == field) return i;
  }
  return -1;
}

template <class T>
int fillDataSet(const CArxDbgHandle& table, NDataModelDataSet* set) {
  if (!set || !table.get()) return 0;
  const int n = set->GetRowCount();
  for (int i = 0; i < table->getRowCount(); ++i) {
    const std::string name = table->getString(T::ParmName, i);
    const std::string text = table->getString(T::ParmValue, i);
    int r = -1;
    // A cell without its row number belongs to no row (not to the first).
    if (!table->getInteger(T::ParmRow, i, r)) continue;
    if (set->GetFieldIndex(name) >= 0 && r >= 0 && r < n) set->SetAsString(name, r + 1, text);
  }
  return 1;
}

template <class T>
int setCell(AcDbObjectId id, int row, const std::string& field, const std::string& text, bool addEmpty) {
  CArxDbgHandle table = LoadArxDbgTable<T>(id);
  if (!table.get()) return 0;
  const int at = findCell<T>(table, row, field);
  if (at >= 0) {
    if (text.empty())
      table->removeRow(at);
    else
      table->setString(T::ParmValue, at, text);
  } else if (addEmpty || !text.empty()) {
    const int r = table->addRow();
    table->setInteger(T::ParmRow, r, row);
    table->setString(T::ParmName, r, field);
    table->setString(T::ParmValue, r, text);
  }
  return SaveArxDbgTable(table, id);
}

}  // namespace

int CMTJCGraphiGJDataOp::FillDataSet(const CArxDbgHandle& table, NDataModelDataSet* set) {
  return fillDataSet<CMTJCGraphiGJData>(table, set);
}

int CMTJCGraphiGJDataOp::GetDataFrom(AcDbObjectId id, NDataModelDataSet* set) {
  CArxDbgHandle table = LoadArxDbgTable<CMTJCGraphiGJData>(id);
  if (!table.get() || table->getRowCount() == 0) return 0;
  return FillDataSet(table, set);
}

int CMTJCGraphiGJDataOp::GetDataFrom(AcDbObject* obj, NDataModelDataSet* set) {
  if (!obj) return 0;
  CArxDbgHandle table = LoadArxDbgTable<CMTJCGraphiGJData>(obj);
  if (table->getRowCount() == 0) return 0;
  return FillDataSet(table, set);
}

int CMTJCGraphiGJDataOp::SetDataToObj(AcDbObjectId id, int row, const std::string& field, const std::string& text) {
  return setCell<CMTJCGraphiGJData>(id, row, field, text, true);
}

int CLiangGraphiGJDataOp_Update::FillDataSet(const CArxDbgHandle& table, NDataModelDataSet* set) {
  return fillDataSet<CLiangGraphiGJData>(table, set);
}

int CLiangGraphiGJDataOp_Update::GetDataFrom(AcDbObjectId id, NDataModelDataSet*& set) {
  CArxDbgHandle table = LoadArxDbgTable<CLiangGraphiGJData>(id);
  if (!table.get() || table->getRowCount() == 0) return 0;
  return FillDataSet(table, set);
}

int CLiangGraphiGJDataOp_Update::GetDataFrom(AcDbObject* obj, NDataModelDataSet*& set) {
  if (!obj) return 0;
  CArxDbgHandle table = LoadArxDbgTable<CLiangGraphiGJData>(obj);
  if (table->getRowCount() == 0) return 0;
  return FillDataSet(table, set);
}

int CLiangGraphiGJDataOp_Update::GetDataFrom(AcDbObjectId id, int row, const std::string& field, std::string& text) {
  CArxDbgHandle table = LoadArxDbgTable<CLiangGraphiGJData>(id);
  if (!table.get()) return 0;
  const int at = findCell<CLiangGraphiGJData>(table, row, field);
  if (at < 0) return 0;
  text = table->getString(CLiangGraphiGJData::ParmValue, at);
  return 1;
}

int CLiangGraphiGJDataOp_Update::SetDataToObj(AcDbObjectId id, int row, const std::string& field,
                                              const std::string& text) {
  return setCell<CLiangGraphiGJData>(id, row, field, text, false);
}

int CLiangGraphiGJDataOp_Update::ClearData(AcDbObjectId id) {
  return SaveArxDbgTable(CArxDbgHandle(new CLiangGraphiGJData()), id);
}

int CLiangGraphiGJDataOp_Update::ClearData(AcDbObject* obj) {
  return SaveArxDbgTable(CArxDbgHandle(new CLiangGraphiGJData()), obj);
}

CArxDbgHandle CLiangGraphiGJDataOp_Update::BuildFrom(NDataModelDataSet* set) {
  CArxDbgHandle table(new CLiangGraphiGJData());
  const int fields = set->GetFieldCount();
  for (int i = 0; i < set->GetRowCount(); ++i) {
    for (int j = 0; j < fields; ++j) {
      std::string text = set->GetAsString(j, i + 1, 0);
      const auto start = text.find_first_not_of(" \t\r\n\v\f");
      text = start == std::string::npos ? std::string() : text.substr(start);
      if (text.empty()) continue;
      const int r = table->addRow();
      table->setInteger(CLiangGraphiGJData::ParmRow, r, i);
      table->setString(CLiangGraphiGJData::ParmName, r, set->GetFieldName(j));
      table->setString(CLiangGraphiGJData::ParmValue, r, text);
    }
  }
  return table;
}

int CLiangGraphiGJDataOp_Update::FillObjFrom(AcDbObjectId id, NDataModelDataSet* set) {
  if (!set) return 0;
  // Saving the complete new table replaces the stored one (stale rows go
  // only once it stands), so no clearing beforehand.
  return SaveArxDbgTable(BuildFrom(set), id);
}

int CLiangGraphiGJDataOp_Update::FillObjFrom(AcDbObject* obj, NDataModelDataSet* set) {
  if (!set) return 0;
  return SaveArxDbgTable(BuildFrom(set), obj);
}

}  // namespace QnData
