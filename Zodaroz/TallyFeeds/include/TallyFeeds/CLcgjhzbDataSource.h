// The floor component summaries: sets "floor" (the report's floors by
// display number), "floor_component" (per floor and component class, its
// weight "hj") and "component" (the components, linked to their class row
// by "id").
//   "楼层构件汇总表(构件法)": the provider's components of the component
//     method, classes by type / 10;
//   "楼层构件汇总表(图形法)": the "Components" of the graphics-method detail
//     list, classes by type.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CLcgjhzbDataSource : public CGraphDataSource {
public:
    CLcgjhzbDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    bool m_bGraphics = false;
};

class CLcgjhzbDataSource_tx : public CLcgjhzbDataSource {
public:
    CLcgjhzbDataSource_tx();
};
