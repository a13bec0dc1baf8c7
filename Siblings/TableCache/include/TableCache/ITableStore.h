// Where a CSQLDataSet loads its rows from and stores its new rows to. The
// project database implements it; TableCache only calls it.
#pragma once

#include <string>
#include <vector>

class NDataModelDataSet;
class NDataRecord;

class ITableStore {
public:
    virtual ~ITableStore() = default;

    // Appends to `into` (which has the table's fields and no rows) the stored
    // rows of `table` that meet `where`: a condition with one '?' per entry
    // of `params`, bound in order; an empty condition selects every row.
    // false on failure.
    virtual bool Load(const std::string& table, NDataModelDataSet& into, const std::string& where,
                      const std::vector<std::string>& params) = 0;

    // Stores `rows` (records of `set`, read through the set's readers with a
    // record handle) as new rows of `table`, all or none. false on failure.
    virtual bool Save(const std::string& table, const NDataModelDataSet& set,
                      const std::vector<const NDataRecord*>& rows) = 0;
};
