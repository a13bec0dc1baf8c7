// The concrete data set. Table classes derive from it and declare their
// fields in InitFieldStr; used as it is, it is a plain set whose fields the
// caller adds.
#pragma once

#include "TableCache/NDataModelDataSet.h"

class NDbDataSet : public NDataModelDataSet {
public:
    NDbDataSet() = default;
    ~NDbDataSet() override;

    // Declares the fields of the table class and answers the field count.
    // The plain set declares none.
    virtual int InitFieldStr();
};
