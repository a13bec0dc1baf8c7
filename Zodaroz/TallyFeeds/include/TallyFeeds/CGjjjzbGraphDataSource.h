// The rebar economy indices: the weight of every group (by component) or
// floor (by floor), grade and bar kind (stirrups, other bars) in each
// diameter class of the break list, totals per grade and kind, and a short
// table per group or floor with a grand total.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

#include <string>
#include <vector>

// "钢筋经济指标表(按构件)": sets "Economy_index" and "sum".
class CGjjjzbBygjGraphDataSource : public CGraphDataSource {
public:
    static CGjjjzbBygjGraphDataSource* Instance();
    CGjjjzbBygjGraphDataSource();

    std::vector<std::string> m_arrZjRange;
    int m_nZjCount = 0;

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

// "钢筋经济指标表(按楼层)": sets "Economy_index" and "Sum".
class CGjjjzbBylcGraphDataSource : public CGraphDataSource {
public:
    static CGjjjzbBylcGraphDataSource* Instance();
    CGjjjzbBylcGraphDataSource();

    std::vector<std::string> m_arrZjRange;
    int m_nZjCount = 0;

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
