// The rebar economy analyses: the weight set against the building area,
// above and below ground ("钢筋经济指标分析表(按部位)"), by component group
// ("(按构件)") and by floor and group ("(按楼层)"). "dfhl" is weight per area,
// 0 where the area is 0.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CGjjjzbfxbbybwGraphDataSource : public CGraphDataSource {
public:
    static CGjjjzbfxbbybwGraphDataSource* Instance();
    CGjjjzbfxbbybwGraphDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

class CGjjjzbfxbbygjGraphDataSource : public CGraphDataSource {
public:
    static CGjjjzbfxbbygjGraphDataSource* Instance();
    CGjjjzbfxbbygjGraphDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

class CGjjjzbfxbbylcGraphDataSource : public CGraphDataSource {
public:
    static CGjjjzbfxbbylcGraphDataSource* Instance();
    CGjjjzbfxbbylcGraphDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
