// The floor joint summaries over the bars of all three take-off methods
// (joints counted as in the component joint-type summaries):
//   "楼层接头汇总表(按直径)": set "lcjthzbbyzj", an outline of joint type,
//     floor, grade and diameter rows with their joint counts;
//   "楼层接头汇总表(按直径范围)": sets "connecttype" and "connect" (per joint
//     type and floor, the joints per grade and diameter range);
//   "接头总汇总表(按直径)": set "jthzbbyzj", one row per joint type and
//     diameter over all floors and grades.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

class CLcjthzbbyzjDataSource_Modify : public CGraphDataSource {
public:
    CLcjthzbbyzjDataSource_Modify();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

class CLcjthzbbyzjfwDataSource : public CGraphDataSource {
public:
    CLcjthzbbyzjfwDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

class CJthzbbyzjDataSource : public CGraphDataSource {
public:
    CJthzbbyzjDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};
