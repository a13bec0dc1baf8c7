// "钢筋级别直径范围汇总表": the weight of all bars by steel grade (rows) and
// diameter range (columns named by the provider's break list). Set
// "diameter": "gjjb", "hj", one real column per range, the row number.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CGjjbzjfwhzbDataSource : public CGraphDataSource {
public:
    CGjjbzjfwhzbDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
