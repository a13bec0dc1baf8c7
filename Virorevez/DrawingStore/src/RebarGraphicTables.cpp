// The rebar-graphic table classes and the two-field data set.
#include "DrawingStore/RebarGraphicTables.h"

namespace QnData {

const std::string CMTJCGraphiGJData::MTJCTableData = "MTJCTableData";
const std::string CMTJCGraphiGJData::ParmRow = "ParmRow";
const std::string CMTJCGraphiGJData::ParmName = "ParmName";
const std::string CMTJCGraphiGJData::ParmValue = "ParmValue";

const std::string CLiangGraphiGJData::LiangGraphiGJData = "LiangGraphiGJData";
const std::string CLiangGraphiGJData::ParmRow = "ParmRow";
const std::string CLiangGraphiGJData::ParmName = "ParmName";
const std::string CLiangGraphiGJData::ParmValue = "ParmValue";

const std::string CQnKGJData::KGJDataTable = "KGJData";
const std::string CQnKGJData::ParmName = "ParmName";
const std::string CQnKGJData::ParmValue = "ParmValue";

const std::string CMTJCXDataset::Field_TFGZM = "Field_TFGZM";
const std::string CMTJCXDataset::Field_TFFPXS = "Field_TFFPXS";

namespace {

// The fields of a table of data set cells: the row (from 0), the field name
// and the cell's text.
template <class Table>
bool initCellTable(Table& table, const std::string& tableName) {
  table.addField(Table::ParmRow, 1071);
  table.addField(Table::ParmName, 1000);
  table.addField(Table::ParmValue, 1000);
  table.setTableName(tableName);
  return true;
}

}  // namespace

bool CMTJCGraphiGJData::initFields() { return initCellTable(*this, MTJCTableData); }

bool CLiangGraphiGJData::initFields() { return initCellTable(*this, LiangGraphiGJData); }

bool CQnKGJData::initFields() {
  addField(ParmName, 1000);
  addField(ParmValue, 1004);
  setTableName(KGJDataTable);
  return true;
}

CMTJCXDataset::~CMTJCXDataset() = default;

int CMTJCXDataset::InitFieldStr() {
  if (GetFieldIndex(Field_TFGZM) < 0) AddField(Field_TFGZM, 15, 0);
  if (GetFieldIndex(Field_TFFPXS) < 0) AddField(Field_TFFPXS, 15, 0);
  return GetFieldCount();
}

}  // namespace QnData
