// "机械锚固汇总表": the mechanical anchor heads of the graphics-method bars,
// set "mtgsmx": heading rows of anchorage form, floor, component type and
// grade, then per diameter and anchorage length the heads, the length of one
// head ("mtcd", mm) and their weight ("mgzl", kg), and a total row "汇总".
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CJxmghzDataSource : public CGraphDataSource {
public:
    CJxmghzDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
