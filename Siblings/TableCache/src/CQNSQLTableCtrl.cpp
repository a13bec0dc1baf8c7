/*
 * Walks a row source forward, one row at a time, and converts the current row's cells on request.
 * Column names are taken once at construction; each successful TableNextRow replaces the held row,
 * and the cell readers look only at that copy. They answer 0 before the first row, after the last
 * one and for an unset cell, so a caller must step before it reads. A data set can serve as the
 * source, either handed over or borrowed.
 */
#include "TableCache/CQNSQLTableCtrl.h"

#include "CellValue.h"
#include "ClassLib/StrUtil.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

// The rows of a data set, owned or borrowed.
class DataSetRowSource : public ITableRowSource {
public:
    explicit DataSetRowSource(const NDataModelDataSet& set) : m_set(set) {}
    // Relies on m_owned being declared before m_set: members are initialised in declaration order,
    // and m_set refers to the object m_owned has just taken. The set must not be null.
    explicit DataSetRowSource(std::unique_ptr<NDataModelDataSet> set) : m_owned(std::move(set)), m_set(*m_owned) {}

    int ColumnCount() const override { return m_set.GetFieldCount(); }
    std::string ColumnName(int column) const override { return m_set.GetFieldName(column); }
    bool Next(std::vector<NDataValue>& cells) override
    {
        // Rows count from 1, and the null past the last row ends the walk. The lookup is by
        // number, so inserting or removing rows in a borrowed set shifts what comes next.
        const NDataRecord* record = m_set.GetRecordID(m_next);
        if (!record)
            return false;
        ++m_next;
        cells.resize(static_cast<std::size_t>(ColumnCount()));
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = record->GetCell(static_cast<int>(i));
        return true;
    }

private:
    std::unique_ptr<NDataModelDataSet> m_owned;
    // A borrowed set must outlive this source.
    const NDataModelDataSet& m_set;
    int m_next = 1;
};

}  // namespace

CQNSQLTableCtrl::CQNSQLTableCtrl(std::unique_ptr<ITableRowSource> source) : m_source(std::move(source))
{
    // A null source acts as an empty table: no columns, and TableNextRow answers 0 at once.
    if (!m_source) {
        m_done = true;
        return;
    }
    const int n = m_source->ColumnCount();
    for (int i = 0; i < n; ++i)
        m_names.push_back(m_source->ColumnName(i));
}

CQNSQLTableCtrl::CQNSQLTableCtrl(std::unique_ptr<NDataModelDataSet> set)
    : CQNSQLTableCtrl(set ? std::make_unique<DataSetRowSource>(std::move(set)) : nullptr)
{
}

CQNSQLTableCtrl::CQNSQLTableCtrl(const NDataModelDataSet& set)
    : CQNSQLTableCtrl(std::make_unique<DataSetRowSource>(set))
{
}

CQNSQLTableCtrl::~CQNSQLTableCtrl() = default;

int CQNSQLTableCtrl::GetColumnCount(int& count) const
{
    count = GetColumnCount();
    return 1;
}

int CQNSQLTableCtrl::GetColumnCount() const
{
    return static_cast<int>(m_names.size());
}

int CQNSQLTableCtrl::GetColumnIndex(const std::string& name) const
{
    // Of repeated names the first wins; a later one is reached only by its number.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (qnstr::EqualNoCase(m_names[i], name))
            return static_cast<int>(i);
    return -1;
}

int CQNSQLTableCtrl::GetFieldName(int column, std::string& name) const
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    name = m_names[static_cast<std::size_t>(column)];
    return 1;
}

int CQNSQLTableCtrl::TableNextRow()
{
    m_onRow = false;
    if (m_done)
        return 0;
    std::vector<NDataValue> cells;
    if (!m_source->Next(cells)) {
        // The end is remembered, so the source is not asked again after it has answered false.
        m_done = true;
        m_row.clear();
        return 0;
    }
    // Fits the row to the column names: cells the source left out read as unset, and extra ones
    // are dropped.
    cells.resize(m_names.size());
    m_row = std::move(cells);
    m_onRow = true;
    return 1;
}

const NDataValue* CQNSQLTableCtrl::Current(int column) const
{
    if (!m_onRow || column < 0 || column >= static_cast<int>(m_row.size()))
        return nullptr;
    const NDataValue& cell = m_row[static_cast<std::size_t>(column)];
    // An unset cell is treated like a missing column, so the readers answer 0 for both.
    return std::holds_alternative<std::monostate>(cell) ? nullptr : &cell;
}

int CQNSQLTableCtrl::GetAsString(int column, std::string& text) const
{
    const NDataValue* cell = Current(column);
    if (!cell)
        return 0;
    text = qntc::ValueText(*cell);
    return 1;
}

int CQNSQLTableCtrl::GetAsString(const std::string& column, std::string& text) const
{
    // An unknown name becomes -1, which Current refuses.
    return GetAsString(GetColumnIndex(column), text);
}

int CQNSQLTableCtrl::GetAsInterger(int column, int& value) const
{
    const NDataValue* cell = Current(column);
    if (!cell)
        return 0;
    value = qntc::ValueInt(*cell);
    return 1;
}

int CQNSQLTableCtrl::GetAsInterger(const std::string& column, int& value) const
{
    return GetAsInterger(GetColumnIndex(column), value);
}

int CQNSQLTableCtrl::GetAsFloat(int column, double& value) const
{
    const NDataValue* cell = Current(column);
    if (!cell)
        return 0;
    value = qntc::ValueDouble(*cell);
    return 1;
}

int CQNSQLTableCtrl::GetAsFloat(const std::string& column, double& value) const
{
    return GetAsFloat(GetColumnIndex(column), value);
}

int CQNSQLTableCtrl::GetAsBlob(int column, const unsigned char*& data, int& length) const
{
    data = nullptr;
    length = 0;
    const NDataValue* cell = Current(column);
    const std::string* bytes = cell ? std::get_if<std::string>(cell) : nullptr;
    if (!bytes)
        return 0;
    // The pointer leads into m_row, so it holds only until the next TableNextRow. An empty text
    // answers 1 with null data, while an unset or numeric cell answers 0.
    data = bytes->empty() ? nullptr : reinterpret_cast<const unsigned char*>(bytes->data());
    length = static_cast<int>(bytes->size());
    return 1;
}

int CQNSQLTableCtrl::GetAsBlob(const std::string& column, const unsigned char*& data, int& length) const
{
    return GetAsBlob(GetColumnIndex(column), data, length);
}
