// The component-type statistics of all bars, an outline of group, grade
// and diameter rows, each with its weight split into stirrups, straight
// bars and dowels (t, 3 decimals) and, on diameter rows, the length:
//   "构件类型统计汇总表", set "gjlxtjhzb";
//   "楼层构件类型直径汇总表", set "lcgjlxzjhzb", with a floor row above the
//   groups of each floor and the floor's display id on every row.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

#include <string>
#include <vector>

class CGjlxtjhzbSource_Modify : public CGraphDataSource {
public:
    CGjlxtjhzbSource_Modify();

    // The four weight texts of the bar rows; `increment` is added to the
    // total per row (not to the kind sums). Returns 1.
    int SumWeights(std::string& zz, std::string& zhijin, std::string& gujin, std::string& chajin,
                   const NDataModelDataSet* bars, const std::vector<int>& rows, double increment = 0.000000001);
    // The same and the length (each row adds 0.000000001 to it and to the total).
    int SumWeightsAndLength(std::string& zc, std::string& zz, std::string& zhijin, std::string& gujin,
                            std::string& chajin, const NDataModelDataSet* bars, const std::vector<int>& rows);

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    // The floor form.
    bool m_bByFloor = false;
};

class CLcgjlxzjhzbDataSource_Modify : public CGjlxtjhzbSource_Modify {
public:
    CLcgjlxzjhzbDataSource_Modify();
};
