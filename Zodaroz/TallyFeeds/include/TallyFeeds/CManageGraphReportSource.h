// The report source manager: the one entry through which report modules
// ask for a result set by report name and set name. Each of the 32 report
// names of its table selects one data-source singleton, created on first
// request; its sets stay valid until a release operation resets it.
#pragma once

#include <string>
#include <vector>

class NDataModelDataSet;
class CGraphDataSource;

class CManageGraphReportSource {
public:
    static CManageGraphReportSource* Instance();
    static void Release();
    virtual ~CManageGraphReportSource();
    CManageGraphReportSource(const CManageGraphReportSource&) {}
    CManageGraphReportSource& operator=(const CManageGraphReportSource&) { return *this; }

    // The set of the report's source, or null (a name outside the table, a
    // set the source does not make).
    NDataModelDataSet* GetSource(std::string reportName, std::string setName);
    // The trace-back view of "钢筋明细表(图形法)": its "pData" set and row
    // levels, and 1; 0, both untouched, for any other name or when the
    // list could not be built.
    int GetSource(std::string reportName, NDataModelDataSet*& set, std::vector<unsigned>& levels);

    // Resets every source that exists, clears the floor list and component
    // maps and releases the base data (filters and breaks are kept).
    void ReleaseAllData();
    // The same, keeping the named report's source as built.
    void ReleaseAllData(const std::string& kept);
    // The same for the trace-back source: kept when `kept` is
    // "钢筋明细表(图形法)".
    void ReleaseAllData_Fc(const std::string& kept);
    void ClearMap();

    // The report names, in table order.
    static const std::vector<std::string>& ReportNames();
    // The source of a row of the table (0-based) if it was created, else null.
    static CGraphDataSource* ExistingSource(int row);
    // Deletes every source singleton and the base-data cache (the library's
    // unload; also for tests).
    static void DestroyAll();

private:
    CManageGraphReportSource() = default;
    static CManageGraphReportSource* m_pInstance;
};
