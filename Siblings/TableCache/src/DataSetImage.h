// A data set's layout and cells, detached from any set: what the XML and
// byte-block forms write and what they read before anything is committed.
#pragma once

#include "TableCache/NDataRecord.h"

#include <string>
#include <vector>

class NDataModelDataSet;

namespace qntc {

struct DataSetImage {
    struct Field {
        std::string name;
        int type = 0;
        int width = 0;
        bool blob = false;
    };

    std::string table;
    std::vector<Field> fields;
    std::vector<std::vector<NDataValue>> rows;

    static DataSetImage Of(const NDataModelDataSet& set);
    // Known types, non-empty names unique without regard to case, blob marks
    // on text fields only, one cell per field of the field's kind.
    bool IsValid() const;
    // Adds the fields the set lacks, removes the set's rows when asked, and
    // appends the rows, converted to the set's fields. Expects IsValid().
    void CommitTo(NDataModelDataSet& set, bool clearRows) const;
};

}  // namespace qntc
