// The component-type grade summaries, set "level": one row per component
// group ("构件类型级别汇总表", all bars) or per component type in report
// order ("构件类型级别汇总表(格式2)(图形法)", graphics-method bars), one real
// column per steel grade (named by its display text), "hj" the row's sum.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CGjlxjbhzbDataSource : public CGraphDataSource {
public:
    CGjlxjbhzbDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    // The form of "构件类型级别汇总表(格式2)(图形法)".
    bool m_bByType = false;
};

class CGjlxjbhzbDataSource_v2 : public CGjlxjbhzbDataSource {
public:
    CGjlxjbhzbDataSource_v2();
};
