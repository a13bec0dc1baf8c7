// "工程经济技术指标": one row ("jszb") joining the project information with
// the rebar totals: weight with loss (t), loss (t), the area of the report
// floors and the weight per area.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CGcjjjszbGraphDataSource : public CGraphDataSource {
public:
    static CGcjjjszbGraphDataSource* Instance();
    CGcjjjszbGraphDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
