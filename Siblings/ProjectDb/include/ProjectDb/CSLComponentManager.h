// The component registry of the open project (the project connection of
// CConnectManager).
//
// Components have ids from 102 to 32767 (FirstComID, LastComID): centre
// lines keep them in 16-bit records, and lower ids are no components.
// Lookups of an id that is not a component answer 0 (out forms, output
// unchanged) or the "none" values: type -1, name "", floor -1000.
//
// Current floor and component: -1000 and -1 when none. Opening a project
// takes them from its project information (CurFloorID, CurComID); setting
// them stores them there, so a project reopens where it was left.
//
// Who owns what the registry hands out:
//  - A data set returned as a pointer (GetComParmDataSet(id),
//    GetVectorParmDataSet(id) and the out forms of GetVectorParmDataSet) is a
//    new object: the caller deletes it, and nothing else keeps it.
//  - The out form GetComParmDataSet(id, set) hands out the registry's own
//    set: the caller reads it and must not delete or change it. It stays
//    valid and unchanged until ResetCache, Release, or a change of the
//    project connection; except that setting the component's shape
//    parameters rewrites its VectorID row's description in place.
//  - GetVectorEntityInfo answers the registry's shape description: read it,
//    do not delete it. A description stays valid and unchanged until
//    ResetCache, Release or a change of the project connection; setting other
//    shape parameters makes later calls answer another description (the
//    earlier one stays valid).
//
// Shape parameters: SetVectorParmDataSet and SetVectorEntityInfo change the
// registry's values of the component for this session (they are not written
// to the project file); from then on GetVectorParmDataSet, GetVectorEntityInfo
// and the shape description text of the VectorID parameter follow them.
// SetVectorEntityInfo also sets the parameters, so restoring the saved set
// through either call restores both.
#pragma once

#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/ProjectTables.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CSLComponentManager {
public:
    static constexpr int NoFloor = -1000;
    static constexpr int NoComponent = -1;
    static constexpr int FirstComID = 102;
    static constexpr int LastComID = 32767;

    static CSLComponentManager* Instance();
    static void Release();

    // --- current floor and component ---------------------------------------
    int GetCurFloorID();
    // The floor must exist (or be -1000). 1 on success.
    int SetCurFloorID(int floor);
    int GetCurComID();
    // The component must exist (or be -1). 1 on success.
    int SetCurComID(int comId);
    int GetCurComName(std::string& name);

    // --- a component's identity ---------------------------------------------
    int GetComType(int comId);
    int GetComType(int comId, int& type);
    std::string GetComName(int comId);
    int GetComName(int comId, std::string& name);
    int GetFloorId(int comId);
    int GetFloorId(int comId, int& floor);
    int IsComponent(int comId);

    // --- parameters -----------------------------------------------------------
    // The component's parameter rows in stored order (CSysComParamsSetTable
    // fields); null for an unknown id. New: the caller deletes it.
    CSysComParamsSetTable* GetComParmDataSet(int comId);
    // The registry's set (see above). 1 with `set`, 0 with null.
    int GetComParmDataSet(int comId, CSysComParamsSetTable*& set);
    int GetComParmDataSet(int comId, NDataModelDataSet*& set);

    // The component's shape parameters (CProject_VectorParmsTable fields:
    // parmmode, parmname, parmvalue, vectorid, ...); an empty set for a
    // component without any, null for an unknown id. New: the caller deletes it.
    CProject_VectorParmsTable* GetVectorParmDataSet(int comId);
    int GetVectorParmDataSet(int comId, CProject_VectorParmsTable*& set);
    int GetVectorParmDataSet(int comId, NDataModelDataSet*& set);
    // Takes the rows of `set` (fields by name; parmname and parmvalue needed,
    // vectorid defaulting to the component's) as the component's shape
    // parameters. The caller keeps and deletes its set. 1 on success.
    int SetVectorParmDataSet(int comId, const NDataModelDataSet* set);
    int SetVectorEntityInfo(int comId, const NDataModelDataSet* set);

    // The component's shape: the catalogue shape of its shape number
    // (VectorID) with its shape parameters put in; null when the component
    // has no shape number or the catalogue has no such shape.
    const CQNVectorEntityInfo* GetVectorEntityInfo(int comId);
    // The shape number: vectorid of the shape parameters, else the VectorID
    // parameter; 0 when none.
    int GetVectorID(int comId);

    // --- creating and removing ------------------------------------------------
    // A new component with the next free id (one above the largest, from
    // 102). Refused (0, GetLastErrorMsg) beyond 32767, for a type below 1, an
    // empty name or a floor that does not exist (-1000 allowed).
    int CreateComponent(int comType, const std::string& name, int floor, int& comId);
    // Removes the component with its parameters, shape parameters and bill
    // and quota lines (result rows stay until the next run deletes them). 1
    // when it existed. Sets and descriptions handed out for it stay valid
    // until ResetCache.
    int DeleteComponent(int comId);
    const std::string& GetLastErrorMsg() const { return m_error; }

    // Drops every set and description the registry holds (those handed out
    // included) and reads the current floor and component again.
    void ResetCache();

private:
    CSLComponentManager() = default;
    ~CSLComponentManager();

    struct ComShapes {
        std::unique_ptr<CProject_VectorParmsTable> parms;  // session values, null: as stored
        std::map<std::string, std::unique_ptr<CQNVectorEntityInfo>> shapes;  // by parameter signature
    };

    void Sync();
    // Stores `value` in the project information `parm` (shown as
    // `displayName` on a new row) and then in `current`; 0, `current`
    // unchanged, when it cannot be stored.
    int StoreCurrent(const char* parm, const char* displayName, int value, int& current);
    std::unique_ptr<CProject_VectorParmsTable> LoadVectorParms(int comId);
    const CProject_VectorParmsTable* CurrentVectorParms(int comId);
    void ComposeShapeText(int comId, CSysComParamsSetTable& set);
    const CQNVectorEntityInfo* CatalogueShape(int vectorId);

    unsigned m_generation = 0;
    int m_curFloor = NoFloor;
    int m_curCom = NoComponent;
    std::string m_error;
    std::map<int, std::unique_ptr<CSysComParamsSetTable>> m_parmSets;
    std::map<int, ComShapes> m_shapes;
    std::map<int, std::unique_ptr<CQNVectorEntityInfo>> m_catalogue;  // null entry: not in the catalogue
    // What was handed out for components deleted since.
    std::vector<std::unique_ptr<CSysComParamsSetTable>> m_retiredSets;
    std::vector<ComShapes> m_retiredShapes;
    static CSLComponentManager* s_instance;
};
