#pragma once
// Comparison of the calculation results of the current project with those
// of another project database.
//
// CompareComResult compares the result rows of one component, one data set
// from each database, both of one field layout. Rows are compared in order,
// every field but the first (the row id, which differs between databases)
// as text. Each difference is sent to the error sink with code 1000 and
// raises the caller's count by one; sets with different row counts give one
// message in all. The message shows the source row's "cadhandle",
// "calitemid" and "calitemname" (empty when the layout has no such field).
#include <string>

class CConnect_sqlite;
class NDataModelDataSet;

class CCheckCalResult {
public:
    CCheckCalResult() = default;
    virtual ~CCheckCalResult() = default;

    // Lets the user choose the project database to compare with. 1 when a
    // file was chosen, 0 when the choice was cancelled; the path is not kept.
    int SelectCompareDataBase();

    void CompareComResult(unsigned comId, NDataModelDataSet* source, NDataModelDataSet* target, int& count);

    // Compares the rows of `table` ("Result", "SwlResult", ... with the
    // result table's layout) of every component that either database holds,
    // component by component in ascending id order, each component's rows in
    // id order. Returns 1, or 0 (count unchanged) when a table cannot be read.
    int CompareDataBase(CConnect_sqlite* source, CConnect_sqlite* target, const std::string& table, int& count);
};
