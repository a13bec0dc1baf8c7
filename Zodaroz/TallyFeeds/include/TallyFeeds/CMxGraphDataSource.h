// The rebar detail lists: sets "floordata" (weight per floor), "calresult"
// (bar rows) and "Components" (component rows), all numbered.
#pragma once

#include "TallyFeeds/CGraphDataSource.h"

#include <initializer_list>
#include <vector>

// "钢筋明细表(构件法)", and the base of the two lists that share its fill.
class CMxGraphDataSource : public CGraphDataSource {
public:
    static CMxGraphDataSource* Instance();
    CMxGraphDataSource();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
    // The copies of the base sets, sorted as the list shows them.
    void CreateListSets(NDataModelDataSet* bars, std::initializer_list<const char*> barKeys,
                        NDataModelDataSet* components, std::initializer_list<const char*> componentKeys);
};

// "钢筋明细表(参数法)".
class CMxGraphDataSource_Parm : public CMxGraphDataSource {
public:
    static CMxGraphDataSource_Parm* Instance();
    CMxGraphDataSource_Parm();

protected:
    void CreateDataSets() override;
};

// "钢筋明细表-柱不分层(构件法)" (its timing message names it
// "构件法的明细表 对柱 不分楼层 拆分"): columns are not split by floor.
class CMxGraphDataSource_Zhu : public CMxGraphDataSource {
public:
    static CMxGraphDataSource_Zhu* Instance();
    CMxGraphDataSource_Zhu();

protected:
    void CreateDataSets() override;
};

// "钢筋明细表(图形法)": built from the graphics-method results. Drawn objects
// of one component with identical bars are merged into one component row
// ("volume" objects, their handles in "cadhandles"); "resultrows" lists the
// row numbers of the row's bars in "calresult".
class CMxGraphDataSource_tx : public CGraphDataSource {
public:
    static CMxGraphDataSource_tx* Instance();
    CMxGraphDataSource_tx();

protected:
    void CreateDataSets() override;
    void FillDataSets() override;
};

// "钢筋明细表(图形法)-反查": the graphics-method list as a two-level list
// ("pData"), a floor row followed by its component rows with their drawing
// handles, and the level of each row (1 floor, 2 component).
class CMxGraphDataSource_tx_fc : public CGraphDataSource {
public:
    static CMxGraphDataSource_tx_fc* Instance();
    CMxGraphDataSource_tx_fc();

    const std::vector<unsigned>& GetLevels() const { return m_arrLevels; }

protected:
    void CreateDataSets() override;
    void FillDataSets() override;

private:
    std::vector<unsigned> m_arrLevels;
};
