// The shared cache of the rebar reports' base data: the project's rebar
// result tables of the three take-off methods (component, graphics and
// parameter method) restricted by the report filter, the per-component and
// per-bar sets derived from them, and the floor set. Each item is built on
// first request and handed out (not copied) until ReleaseAll. The filter
// and the diameter break text belong to the cache and survive ReleaseAll.
//
// A build that fails part-way drops its half-built item before the failure
// goes on to the report source, so the next request builds it anew.
#pragma once

#include <functional>
#include <string>
#include <vector>

class NDataModelDataSet;
class CQNSQLTableCtrl;
class CProject_ComponentResultTable;
class CProject_GraphicsResultTable;
class CProject_CustomSteelResultTable;
class CProject_FloorTable;

class CGrahpProvideDataSet {
public:
    static CGrahpProvideDataSet* Instance();
    // Deletes the cache (the library's unload).
    static void Release();
    virtual ~CGrahpProvideDataSet();
    // The cache owns its items: a copy would delete them twice.
    CGrahpProvideDataSet(const CGrahpProvideDataSet&) = delete;
    CGrahpProvideDataSet& operator=(const CGrahpProvideDataSet&) = delete;

    void SetFloorComType(const std::vector<unsigned>& floors, const std::vector<unsigned>& comTypes,
                         const std::vector<unsigned>& graphTypes, const std::vector<unsigned>& parmTypes);
    std::string GetZjRange() const { return m_strZjRange; }
    void SetZjRange(const std::string& text) { m_strZjRange = text; }

    CProject_FloorTable* GetFloorSet();
    NDataModelDataSet* GetComponentSet();
    NDataModelDataSet* GetComponentSet_Zhu();
    NDataModelDataSet* GetCustomComponentSet();
    NDataModelDataSet* GetComponentSteelSet();
    NDataModelDataSet* GetComponentSteelSet_Zhu();
    NDataModelDataSet* GetGraphicsSteelSet();
    NDataModelDataSet* GetCustomSteelSet();
    NDataModelDataSet* GetAllSteelSet();
    NDataModelDataSet* GetSteelSet_Zhuan();
    NDataModelDataSet* GetSteelSet_Qtjj();
    CProject_ComponentResultTable* GetComponentResultTable();
    CProject_GraphicsResultTable* GetGraphicsResultTable();
    CProject_CustomSteelResultTable* GetCustomSteelResultTable();
    // The component-method results of the chosen floors, of every type.
    CProject_ComponentResultTable* GetComponentResultTable_All();
    CProject_GraphicsResultTable* GetGraphicsResultTable_Text();

    void ReleaseAll();

    // The ids joined by "," without blanks; "" for none.
    static std::string JoinIds(const std::vector<unsigned>& ids);

    const std::vector<unsigned>& GetFloorList() const { return m_arrFloors; }
    int GetComponentFlag() const { return m_bComponent; }
    int GetGraphicsFlag() const { return m_bGraphics; }
    int GetCustomFlag() const { return m_bCustom; }

    // Where the result rows come from: the project's result tables unless a
    // test sets another opener (method 0 component, 1 graphics, 2 parameter;
    // the floor and type texts; answers a cursor the cache deletes, or null).
    using CursorOpener = std::function<CQNSQLTableCtrl*(int method, const std::string& floors,
                                                        const std::string& types)>;
    static void SetCursorOpener(CursorOpener opener);

private:
    CGrahpProvideDataSet();
    template <class T, class Build>
    T* Item(T*& slot, Build build);
    void BuildFloorSet();
    void LoadComponentResultTable(CProject_ComponentResultTable*& slot, bool byType);
    void LoadGraphicsResultTable(CProject_GraphicsResultTable*& slot, bool blobs);
    void LoadCustomSteelResultTable();
    void BuildComponentSet(NDataModelDataSet*& slot, NDataModelDataSet* table, const char* floorKey, bool component);
    void BuildAllSteelSet();
    void BuildSteelSet_Zhuan();
    void BuildSteelSet_Qtjj();

    NDataModelDataSet* m_pComponentSet_Zhu = nullptr;
    NDataModelDataSet* m_pComponentSet = nullptr;
    CProject_ComponentResultTable* m_pComponentResult = nullptr;
    CProject_GraphicsResultTable* m_pGraphicsResult = nullptr;
    NDataModelDataSet* m_pCustomComponentSet = nullptr;
    CProject_CustomSteelResultTable* m_pCustomSteelResult = nullptr;
    NDataModelDataSet* m_pCustomSteelSet = nullptr;
    CProject_FloorTable* m_pFloorSet = nullptr;
    std::vector<unsigned> m_arrFloors;
    std::vector<unsigned> m_arrComTypes;
    std::vector<unsigned> m_arrGraphTypes;
    std::vector<unsigned> m_arrParmTypes;
    int m_bComponent = 1;
    int m_bGraphics = 1;
    int m_bCustom = 1;
    std::string m_strZjRange = "10,22,28";
    NDataModelDataSet* m_pGraphicsSteelSet = nullptr;
    NDataModelDataSet* m_pComponentSteelSet = nullptr;
    NDataModelDataSet* m_pComponentSteelSet_Zhu = nullptr;
    NDataModelDataSet* m_pAllSteelSet = nullptr;
    NDataModelDataSet* m_pSteelSet_Zhuan = nullptr;
    NDataModelDataSet* m_pSteelSet_Qtjj = nullptr;
    CProject_ComponentResultTable* m_pComponentResult_All = nullptr;
    CProject_GraphicsResultTable* m_pGraphicsResult_Text = nullptr;

    static CGrahpProvideDataSet* s_instance;
};

// The two row layouts every report source reads by column name.
NDataModelDataSet* NewComponentSet();
NDataModelDataSet* NewSteelSet();
