// The flat grade-by-diameter summaries: set "gjjbzjhzb" with a heading row,
// one row per steel grade and diameter (length, weight and stirrup weight)
// and a total row "合计".
//   "钢筋级别直径汇总表(样式2)"     all bars, headed by the project name
//   "钢筋级别直径汇总表(桩)"        bars of piles, headed "桩"
//   "钢筋级别直径汇总表(砌体加筋)"  masonry reinforcement, headed "砌体加筋"
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CGjjbzjhzbFlatDataSource : public CGraphDataSource {
protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    // The bars the report sums (the provider's set; the fill copies it).
    virtual NDataModelDataSet* Bars() = 0;
    virtual std::string Heading() = 0;
};

class CGjjbzjhzbDataSource2_Modify : public CGjjbzjhzbFlatDataSource {
public:
    CGjjbzjhzbDataSource2_Modify();

protected:
    NDataModelDataSet* Bars() override;
    std::string Heading() override;
};

class CGjjbzjhzbDataSource_Zhuan : public CGjjbzjhzbFlatDataSource {
public:
    CGjjbzjhzbDataSource_Zhuan();

protected:
    NDataModelDataSet* Bars() override;
    std::string Heading() override;
};

class CGjjbzjhzbDataSource_Qtjj : public CGjjbzjhzbFlatDataSource {
public:
    CGjjbzjhzbDataSource_Qtjj();

protected:
    NDataModelDataSet* Bars() override;
    std::string Heading() override;
};
