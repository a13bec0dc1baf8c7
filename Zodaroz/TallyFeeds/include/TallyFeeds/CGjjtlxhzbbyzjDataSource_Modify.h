// The component joint-type summaries. A bar line counts "jtgs" joints per
// bar times the integer part of its bar count "zgs".
//   "构件接头类型汇总表(按直径)(构件法)" / "(图形法)": set "gjjllxhzbbyzj", an
//     outline of joint type, component class (component method) or merged
//     component type (graphics method), grade and diameter rows, each with
//     the joint count of its group.
//   "构件接头类型汇总表(按直径范围)(构件法)" / "(图形法)": sets "connecttype"
//     (the joint types met) and "connect" (per joint type and component,
//     the joints per grade and diameter range).
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

#include <vector>

class CGjjtlxhzbbyzjDataSource_Modify : public CGraphDataSource {
public:
    CGjjtlxhzbbyzjDataSource_Modify();
    // The joint count of the rows (1-based) of the set, as "%d" text.
    static std::string GetJointCount(NDataModelDataSet* set, const std::vector<int>& rows);

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    bool m_bGraphics = false;
};

class CGjjtlxhzbbyzjDataSource_tx_Modify : public CGjjtlxhzbbyzjDataSource_Modify {
public:
    CGjjtlxhzbbyzjDataSource_tx_Modify();
};

class CGjjtlxhzbbyzjfwDataSource : public CGraphDataSource {
public:
    CGjjtlxhzbbyzjfwDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    bool m_bGraphics = false;
};

class CGjjtlxhzbbyzjfwDataSource_tx : public CGjjtlxhzbbyzjfwDataSource {
public:
    CGjjtlxhzbbyzjfwDataSource_tx();
};
