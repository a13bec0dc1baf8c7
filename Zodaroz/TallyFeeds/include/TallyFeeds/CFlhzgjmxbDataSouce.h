// The classified component details: sets "floor" (the report floors),
// "floor_component" (weight per floor and component class) and "assort"
// (per component its weight by grade, one field per grade).
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

// "分类汇总构件明细表(构件法)": classes are type / 10.
class CFlhzgjmxbDataSouce : public CGraphDataSource {
public:
    static CFlhzgjmxbDataSouce* Instance();
    CFlhzgjmxbDataSouce();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

// "分类汇总构件明细表(图形法)": from the graphics-method detail list; classes
// are the component types.
class CFlhzgjmxbDataSource_tx : public CFlhzgjmxbDataSouce {
public:
    static CFlhzgjmxbDataSource_tx* Instance();
    CFlhzgjmxbDataSource_tx();

protected:
    void FillDataSets() override;
};
