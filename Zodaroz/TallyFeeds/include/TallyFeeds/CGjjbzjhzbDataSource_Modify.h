// "钢筋级别直径汇总表": the weight of every bar of the project, of all three
// take-off methods, by steel grade and within a grade by diameter, each sum
// split into stirrups, straight bars and dowels. Set "gjjbzjhzb": a total
// row ("汇总"), then per grade a grade row followed by its diameter rows.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CGjjbzjhzbDataSource_Modify : public CGraphDataSource {
public:
    CGjjbzjhzbDataSource_Modify();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
