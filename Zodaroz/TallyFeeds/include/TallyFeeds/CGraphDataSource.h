// The base of every rebar report data source, and the timing guard of a
// report build.
//
// A source creates its named result sets and fills them the first time one
// of them is asked for, then hands them out by exact name. It owns its sets:
// callers borrow them until the source's next Reset. A build that fails (an
// exception out of CreateDataSets or FillDataSets) shows
// "获取数据源 %s 出错" once and resets the source, so that no half-built
// set is ever handed out and the next request builds anew. So does a figure
// of the built sets that no number holds (a sum beyond the range of doubles
// gives an infinity, or "nan" where two meet): it is never served, and the
// box names it after the set's name (": the sum <column> of row <n> of the
// set <set> is beyond the range of numbers").
#pragma once

#include "Win/Types.h"

#include <string>
#include <vector>

class NDataModelDataSet;

class CGraphDataSource {
public:
    CGraphDataSource();
    // Deletes the sets the source still holds.
    virtual ~CGraphDataSource();
    CGraphDataSource(const CGraphDataSource&) = delete;
    CGraphDataSource& operator=(const CGraphDataSource&) = delete;

    // Builds on first use; the first set of that exact name, or null.
    virtual NDataModelDataSet* GetDataSet(std::string name);
    virtual NDataModelDataSet* FindDataSet(std::string name);

    // Clears the filled flag and deletes every set.
    void Reset();

    const std::string& GetReportName() const { return m_strReportName; }
    int IsFilled() const { return m_bFilled; }

    // Whether a bar is counted as a stirrup: its name holds "箍筋" or "拉筋",
    // except the tie bars ("拉筋") of the walls 302-305, 308 and 312.
    static bool IsStirrup(int comType, const std::string& name);

    // Adds a bar's weight to one of the three sums: dowels ("插筋" and the
    // additional stirrups and bars of columns and walls), stirrups or
    // straight bars, by the component type and the bar's name.
    void AddToSteelKind(int comType, const std::string& name, double& dowels, double weight, double& stirrups,
                        double& straight);

protected:
    virtual void CreateDataSets();
    virtual void FillDataSets();
    // Records a created set under its name (owned by the source from here).
    NDataModelDataSet* AddDataSet(const std::string& name, NDataModelDataSet* set);

    std::string m_strReportName;
    std::vector<std::string> m_arrNames;
    std::vector<NDataModelDataSet*> m_arrDataSets;
    int m_bFilled = 0;
};

// Announces how long a report build took: on destruction sends
// "生成 <name> 耗时: <s> 秒" with code 1000 to FloorPanel's error messages,
// s the whole seconds of the 32-bit tick difference (right across a wrap).
class CClockMsg {
public:
    explicit CClockMsg(std::string reportName);
    CClockMsg(const CClockMsg&) = default;
    CClockMsg& operator=(const CClockMsg&) = default;
    virtual ~CClockMsg();

    // The tick source (GetTickCount unless a test sets another); null
    // restores GetTickCount.
    using TickSource = DWORD (*)();
    static void SetTickSource(TickSource source);

    DWORD m_dwStart = 0;
    DWORD m_dwEnd = 0;
    std::string m_strReportName;
};
