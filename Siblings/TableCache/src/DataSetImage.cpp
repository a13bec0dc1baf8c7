/*
 * Copies a set's fields and rows into a free-standing image, checks an image, and writes one into
 * a set. IsValid must hold before CommitTo, which looks fields up by name and indexes with the
 * result unchecked. Rows are matched to the target by field name, not by position.
 */
#include "DataSetImage.h"

#include "CellValue.h"
#include "ClassLib/StrUtil.h"
#include "TableCache/NDataModelDataSet.h"

#include <memory>
#include <unordered_set>

namespace qntc {

DataSetImage DataSetImage::Of(const NDataModelDataSet& set)
{
    DataSetImage image;
    image.table = set.GetTableName();
    for (int i = 0; i < set.GetFieldCount(); ++i) {
        const NDataField* f = set.GetField(i);
        image.fields.push_back({f->GetFieldName(), f->GetFieldType(), f->GetFieldWidth(), f->IsUpdateAsBlobFiled()});
    }
    image.rows.reserve(static_cast<std::size_t>(set.GetRowCount()));
    for (int r = 1; r <= set.GetRowCount(); ++r) {
        const NDataRecord* record = set.GetRecordID(r);
        std::vector<NDataValue> cells;
        cells.reserve(image.fields.size());
        for (std::size_t i = 0; i < image.fields.size(); ++i)
            cells.push_back(record->GetCell(static_cast<int>(i)));
        image.rows.push_back(std::move(cells));
    }
    return image;
}

bool DataSetImage::IsValid() const
{
    std::unordered_set<std::string> names;
    for (const Field& f : fields) {
        if (f.name.empty() || !IsKnownDataFieldType(f.type) || (f.blob && !IsTextDataFieldType(f.type)))
            return false;
        // Names are compared in lower case, so "Id" and "ID" count as a duplicate.
        if (!names.insert(qnstr::ToLower(f.name)).second)
            return false;
    }
    for (const auto& row : rows) {
        if (row.size() != fields.size())
            return false;
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!HasFieldKind(fields[i].type, row[i]))
                return false;
    }
    return true;
}

void DataSetImage::CommitTo(NDataModelDataSet& set, bool clearRows) const
{
    for (const Field& f : fields) {
        // A field the set already has keeps its own type, width and blob mark; the image's apply
        // to added fields only.
        if (set.GetFieldIndex(f.name) >= 0)
            continue;
        const int index = set.AddField(f.name, f.type, f.width);
        if (index >= 0 && f.blob)
            set.SetUpdateAsBlobFiled(index, 1);
    }
    if (set.GetTableName().empty())
        set.SetTableName(table);
    if (clearRows)
        set.Reset();

    // Maps each set field to its image column, or -1. A set with A, B and an image with B, C gives
    // fields A, B, C and the map -1, 0, 1, so A is left unset in the new rows.
    std::vector<int> from(static_cast<std::size_t>(set.GetFieldCount()), -1);
    for (std::size_t i = 0; i < fields.size(); ++i)
        from[static_cast<std::size_t>(set.GetFieldIndex(fields[i].name))] = static_cast<int>(i);
    for (const auto& row : rows) {
        auto record = std::make_unique<NDataRecord>(from.size());
        for (std::size_t j = 0; j < from.size(); ++j)
            if (from[j] >= 0)
                record->SetCell(static_cast<int>(j), row[static_cast<std::size_t>(from[j])]);
        set.GetDataSetBuffer()->AddBuff(record.release());  // converts to the set's kinds
    }
}

}  // namespace qntc
