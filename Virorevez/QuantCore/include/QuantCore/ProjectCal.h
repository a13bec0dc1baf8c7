#pragma once
// The project calculation driver: the members the calculation object model
// calls (the singleton, the safe calculation mode, the run position, the
// run's error list and the 3D display layer map). The runs themselves are
// added on top of this class.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

class CCalEntity;
class CGjSelInfo;
class CPropException;
struct SComIndi;
class CCalItem;
class CSQLDataSet;
class CAccessProject_GJJMInfoTable;
class CAccessProject_ResultTable;
class CAccessProject_RoomTable;
class CAccessProject_Table;
class AcDbDatabase;
class AcDbEntity;
class CWaitbox_Control;

class CProjectCal {
public:
    // Where the current run is: entity, item, rule, and whose solids a rule
    // took last.
    class CCalRunInfo {
    public:
        virtual ~CCalRunInfo() = default;

        // The entity an error concerns: for a deduction rule the neighbour
        // whose solids were taken last, else the entity being calculated;
        // null without item or rule number (after a message box) or when the
        // store has no such entity.
        CCalEntity* GetRelEntity() const;
        // "type name,component name,handle---" of the neighbour of a failed
        // deduction; empty otherwise (a message box without item or rule).
        std::string GetRelEntityInfo() const;

        int m_nComType = 0;
        AcDbObjectId m_ObjId;
        int m_nCalItemID = 0;
        int m_nAlgRuleID = 0;
        int m_nRelComType = 0;
        AcDbObjectId m_RelObjId;
    };

    static CProjectCal* Instance();
    static void Release();
    virtual ~CProjectCal();
    CProjectCal(const CProjectCal&) = delete;
    CProjectCal& operator=(const CProjectCal&) = delete;

    // Non-zero when QnConfig's "Debug" "bSafeCalMode" is set.
    int GetSafeCalMode() const { return m_bSafeCalMode; }
    int GetOptimizeMode() const { return m_bOptimizeMode; }

    CCalRunInfo& GetCalRunInfo() { return m_RunInfo; }

    // Appends one line to the run's error list.
    void AddErrorIogInfo(const std::string& text);
    // Appends the line of a floor that could not be calculated or stored and
    // marks the run failed.
    void AddRunFailure(const std::string& text);
    // Whether the last whole-project run left a floor uncalculated or
    // unstored, by a failure or by the user's stop: the command then ends as
    // failed.
    int LastRunFailed() const { return m_bRunFailed ? 1 : 0; }
    // Reports a component that failed: a line in the error log (code 1999)
    // and, for component ids above 101, a line in the run's error list.
    // `error` is null when the failure was no property exception.
    void PrintErrorMsg(const CPropException* error, SComIndi record);
    void PrintErrorMsg(const CPropException* error, CCalEntity* entity);
    void PrintErrorMsg(const CPropException* error, CGjSelInfo* record);
    const std::vector<std::string>& GetErrorIogInfo() const { return m_ErrorList; }
    void ClearErrorIogInfo() { m_ErrorList.clear(); }

    // Rebuilds the type -> 3D layer map from the type tree and the project's
    // layer table ("QN_3DENT" for a type without a 3D layer name).
    void Create3DLayerMap();
    // 1 and the name when the map holds the type; 0, name untouched.
    int Get3DLayerName(int comType, std::string& name) const;
    // 1 and the type of the name's entry; 0 without one.
    int GetLayerName2ComType(const std::string& name, int& comType) const;

    // --- 3D display layers and plan display ---
    // The default 3D display layer; the xdata application that marks the
    // display entities a run adds to a drawing.
    static constexpr const char* kDefault3DLayer = "QN_3DENT";
    static constexpr const char* kShowEntityApp = "QN_3DSHOW";
    // Releases the entity store, the display entities, the elevation range
    // and the translation service; a step that fails is told on the message
    // channel and the others still run. Always 1.
    int ClearEntityInfo();
    // Creates the default 3D layer (shown) and every mapped type's layer in
    // its display colour, where missing, in the working drawing.
    void CreateShowLayer();
    // Adds display entities to the drawing (the working one when null) and
    // marks each one as a display entity; the number added.
    static int AddShowEntityToDbs(std::vector<AcDbEntity*>& entities, AcDbDatabase* db = nullptr);
    // 1 when the object carries the display entity mark.
    static int IsShowEntity(AcDbObjectId id);
    // Erases the display entities of the current drawing: the marked
    // polylines of the default 3D layer and every custom 3D solid.
    void Del3dModelEntity();
    // Back to plan display ("ZEV_PMXS").
    void ReFreshShow_2D();
    // The whole-building 3D display ("ZEV_ZDSWXS_F"); the display's answer.
    int ShowAllFloor_V2();
    // The single-component visual check ("ZEV_DGJKSHXJ"): one picked
    // component's chosen item recalculated and shown with its solids,
    // result and formula in an orbiting 3D view.
    void DoSingleCal();
    // Sets the own 3D display flag of every model space entity; 0 without
    // database or model space.
    int Show3DOn(AcDbDatabase* db, int flag);
    // Removes the records of the types that have no 3D view.
    void FiltNoShowModelView(std::vector<SComIndi>& records);
    // Enters every entity of the current drawing on a mapped 3D layer (id to
    // itself); 0 when the drawing cannot be read.
    int GetCurDWG3dEntityMap(std::map<AcDbObjectId, AcDbObjectId>& entities);
    // "设计室外地坪" becomes the outdoor ground elevation in millimetres
    // ("0" under the base floor); other values are returned unchanged.
    std::string TransParms(int comId, int comType, const std::string& value);

    // --- Section values of a calculated component and formula rewriting ---
    // The descriptive values of one calculated component (its section
    // row); each dispatches on the component type and reads the entity's
    // property bag, the component's attributes and shape parameters.
    int GetSumResult_GJJM_Extend(CCalEntity* entity, std::string& text);
    int GetSumResult_GJJM_PMXZ(CCalEntity* entity, int& flag);
    int GetSumResult_GJJM_B_H(CCalEntity* entity, std::string& width, std::string& height);
    std::string GetSumResult_GJJM_PathLength(CCalEntity* entity);
    std::string GetSumResult_GJJM_JMBZ(CCalEntity* entity);
    int GetSumResult_GJJM_JMArea_Length(CCalEntity* entity, std::string& area, std::string& girth);
    std::string GetSumResult_GJJM_Width(CCalEntity* entity);
    int GetSumResult_GJJM_BG(CCalEntity* entity, std::string& top, std::string& bottom);
    // Replaces the formula variables of the entity's type by the
    // component's sizes in metres; 0 with `out` = formula for a type
    // without formula variables, else 1.
    int ChangeFormulas(CCalEntity* entity, CCalItem* item, std::string formula, std::string& out);
    // The sum of the path lengths of the entity's drawing objects (drawing
    // units).
    double GetSumLength(CCalEntity* entity);
    // The lengths of the outline edges of kind 1 and of kind 2; 1.
    int GetKBLength(CCalEntity* entity, double& first, double& second);
    // 1 and the property as text when the bag holds it; 0, text untouched.
    int GetParmValue(CCalEntity* entity, const std::string& name, std::string& text);
    // The calculation entity of a union entity's first drawing object, else
    // the entity itself; 1.
    int GetAvailableEntity(CCalEntity* entity, CCalEntity*& available);
    // Writes one section row per entity of the list into the section table
    // (the given one, e.g. the physical-quantity twin, or the project's);
    // 1, or 0 with an error line when the rows could not be stored.
    int ReSetSumResult_GJJM(std::vector<CCalEntity*>& entities, CAccessProject_GJJMInfoTable* table = nullptr);
    // The table's largest id, from which the new rows count on: 1, or 0
    // with an error line (`failed`, the table's save failure, when the id
    // cannot be read; one naming the table and the id when it lies beyond
    // int). The table's rows are then not written: counting on from a guess
    // would give them the ids of other floors' rows.
    int GetResultMaxID(const CAccessProject_Table& table, int& maxId, const std::string& failed);
    // The path of the floor's drawing when it may be opened: stored, inside
    // the project folder, and open already or present on disk (a missing one
    // is never made blank). 0 otherwise, `why` then saying which
    // ("没有图形文件", "图形文件…不在工程文件夹内", "图形文件…不存在").
    static int UsableFloorDrawing(int floor, std::string& drawing, std::string& why);
    // Counts `id` on to the next new row's id of the table: 1, or 0 with the
    // error line of an id beyond int when the next id would pass it (the
    // table's rows are then not written).
    int TakeResultId(const CAccessProject_Table& table, int& id);

    // --- Result and room tables of a floor ---
    // Writes the Room rows of the floor's rooms, the Result rows of the
    // bill and quota lines of every finished top-level entity of a chosen
    // type (with the quantity of the item that belongs to each line) and
    // the section rows. The tables default to the project's; the
    // physical-quantity run passes its twins. 1, or 0 with an error line
    // when rows could not be stored (the caller rolls the floor back).
    int ReSetReSumResult(std::vector<unsigned>& types, std::vector<CCalEntity*>& entities,
                         CAccessProject_ResultTable* results = nullptr, CAccessProject_RoomTable* rooms = nullptr,
                         CAccessProject_GJJMInfoTable* sections = nullptr);
    // Rewrites the line's formula for the entity's item and writes the
    // item's value list, quantity and rewritten formula into that result row.
    void WriteItemResult(CCalEntity* entity, CCalItem* item, const std::string& formula, CSQLDataSet* rows,
                         int row);

    // --- Calculation pass and memory control ---
    // Calculates the initialised entities of the chosen types in list order
    // (the stop request polled before positions 0, 10, 20, ..., memory
    // checked after positions 0, 100, ... and at the end), then sums and
    // writes the floor's results. 1 when the results were written; 0 on a
    // stop request, when memory ran out or when the results could not be
    // stored (the caller rolls the floor back).
    int impCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& types,
               std::vector<CCalEntity*>& order);
    // Calculates the entity's items in order, stopping at the first that
    // fails; mode 1 frees the item solids and marks the entity finished.
    // 1 when every item succeeded, else 0.
    int Project_CalCalEntity(CCalEntity* entity, int mode);
    // Makes room in memory (the model views' solids of the entity store are
    // released when the memory cache reports pressure); 1 when there is
    // room, 0 after a message box saying memory is full.
    int CheckMemoryCache();
    // Destroys the union entities of the list and removes them from it; the
    // other entities (and the union entities' children) are the store's.
    void ClearUnitCalEntity(std::vector<CCalEntity*>& order);

    // --- Calculation entities of selection records ---
    // Builds the calculation entity of a record: its items from the run's
    // rule data set (with their rule objects and attachment sizes), model
    // view and property bag; a union record gets one child entity per child
    // record and stays out of the entity store. A non-zero `initProp` loads
    // the component's parameters at once. 1 on success (the entity is null
    // when the store refused it), 0 with a null entity on failure. `mode` is
    // only handed on to the children; `parent` is not read.
    int InitSimCalEntity(CGjSelInfo* record, int mode, int floorId, CCalEntity* parent, int initProp,
                         CCalEntity*& entity);
    // Loads the parameters of the entity's neighbours, children and the
    // entity itself where not yet loaded; failures are reported. 1.
    int InitSimEntity_ComProp(CCalEntity* entity);
    // 1 for the types whose neighbours need their parameters loaded: 104,
    // 107, 113, 408 and the families 200, 300 and 500.
    int CheckNeedInitComProp(int type);
    // The calculation rule id of rule number `ruleNo` for a component type:
    // (type / 100) * 1,000,000 + ruleNo.
    static int ComposeCalRuleId(int comType, int ruleNo);
    // --- Floor initialisation ---
    // Turns every component of the current floor drawing into a calculation
    // entity: selection, the run's rule data set for `floors` (extended by
    // the components' floors), entities, neighbour relations. `order`
    // receives the entities along the X axis, then the union entities (the
    // list owns those). 1; 0 when nothing could be selected or on a stop
    // request (polled before records 0, 100, 200, ...).
    int InitCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& floors,
                std::vector<CCalEntity*>& order);
    // Appends the distinct floors of the records' components in ascending
    // order (ids already in the list are appended again). 1.
    int FiltNoShowCalEntity(std::vector<CGjSelInfo*>& records, std::vector<unsigned>& floors);
    // Destroys the records of types that are not calculated, builds the
    // index records of the components with rule entries (a union record one
    // per child), the neighbour index and refreshed relations, then drops
    // the records (or union children) whose objects are gone. 1.
    int GetAllGJSComIndi_NoPerant(std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index);
    // Drops the index records of objects that no longer exist and rewrites
    // the attachment relations of the others from the neighbour index. 1.
    int ReFreshCurFloorCADGJ(int unused, std::vector<SComIndi>& index);
    // Sets aside (state -1) every stored non-union entity whose set-up did
    // not finish and removes its first match by object id from `list`. 1.
    int RemoveNoFinishInitGJ(std::vector<CCalEntity*>& list);
    // 1 when the record (or one of a union record's children) has the id; 0
    // otherwise and for a null record.
    int CheckGjInfoObjId(AcDbObjectId id, CGjSelInfo* record);
    // Appends the index records of the current floor drawing's calculable
    // components (ids above 101, types above 0).
    void GetCurrentFloorCadCom(std::vector<SComIndi>& index);
    // GetCurrentFloorCadCom without the sub-entities.
    void GetAllCadCom(int unused, std::vector<SComIndi>& index);
    // Lets the user pick components and appends the index records of the
    // picked ones (ids above 101); nothing when the pick is not completed.
    void GetSelectedCadCom(std::vector<SComIndi>& index);

    // --- Whole-project run ---
    // Calculates the chosen floors and types floor by floor ("ZEV_GCLJS"),
    // holding the project's mark of a calculation under way for the whole
    // run (a run of another process holding it refuses this one). Each
    // floor's earlier rows are deleted in the transaction that writes its
    // new ones, so a stopped or failed floor (and every floor after it)
    // keeps its earlier rows; a stop gets a line naming those floors. A
    // floor whose drawing is missing, cannot be opened, is another floor's
    // file or holds components of another floor keeps its rows too, gets an
    // error line and is passed over; the other floors are calculated. 1 when
    // the run went through its floor loop (also when it stopped after a
    // floor); 0 when the choice was cancelled, the run was refused or a
    // floor was passed over for its drawing.
    int DoCal();
    // Notes the floors whose drawings are one file under two names (the
    // same device and inode: a hard link) before a command's save of the
    // open drawings replaces one name by a new file; the next run refuses
    // them as it refuses two floors naming one path. Forget drops the note
    // of a command that does not run.
    void NoteSharedFloorDrawings();
    void ForgetSharedFloorDrawings() { m_SharedDrawings.clear(); }
    // Deletes the result, room and section rows of the floors and types. 1
    // when every table was cleared.
    int ClearCalResult(const std::vector<unsigned>& floors, const std::vector<unsigned>& types);
    // Kept for callers; does nothing.
    void CheckCalResult() {}

    // --- Calculation of the selected components ---
    // Recalculates the components selected in the current floor drawing
    // (with those of the floor that always need their properties), replaces
    // their result, room and section rows (all or none) and shows the error
    // list. 0 in a restricted run mode, when the floor could not be
    // initialised or when the new rows could not be stored (the earlier rows
    // stay), else 1.
    int GCLSL_SIMGJYS();
    // Builds the entities of the current floor and returns in `list`, in
    // selection order, the initialised ones that the index records name or
    // whose type always needs its properties; the others stay uninitialised
    // or are set aside. The list owns its union entities. 1; 0 when the
    // floor could not be selected or prepared.
    int InitSingleCal(int floorId, std::vector<SComIndi>& records, std::vector<CCalEntity*>& list);
    // Removes the records of types 301, 809 and 701.
    void FiltNoShowCalEntity(std::vector<SComIndi>& records);
    // Initialises the current floor into the test entity list; the
    // initialisation's answer (0 for a stop or a floor that could not be
    // selected).
    int Test_InitCal();
    // Calculates the initialised entities of the test entity list; a list
    // whose entities the store no longer holds is dropped. 1; 0 when an
    // entity's calculation failed (the others are still calculated).
    int Test_DoCal();
    // Calculates the entity up to 100 times; 1 when every repetition ran
    // clean, 0 at the first failing one (the entity concerned is set aside).
    int Project_CalCalEntity_Test(CCalEntity* entity, int mode);

    // --- Single-component visual check ---
    // Lets the user pick one component (hosted openings and slab openings
    // are passed over) and fills the record with its id, type and first
    // object id; the record stays zero when nothing usable was picked.
    void GetSelectedCadCom(SComIndi& record);
    // The component's quantity rows for the check dialog (the caller
    // deletes them), with the result fields ItemCharacter, EditMode and
    // NodeID emptied; 0 and null when the component has none.
    int SingleCal_InitJSXMDataSet(int comId, CSQLDataSet*& items);

protected:
    // The entities of the diagnostic commands; the store owns them.
    std::vector<CCalEntity*> m_TestCalEntities;
    // The union entities of that list, which it owns.
    std::vector<CCalEntity*> m_TestUnionEntities;
    // An attachment size entry without a name leaves the entity out: the
    // message box the first time `shown` is clear, and the entity's error
    // lines every time.
    void ReportAttachSizeError(bool& shown, CCalEntity* entity);
    // Empties the test list, deleting the union entities it owns.
    void DropTestEntities();
    // Whether the list's other entities are still the store's.
    bool TestEntitiesInStore() const;

private:
    // 1 for the units "根" and "膛".
    int CheckIsNoNeedCalUnit(const std::string& unit);
public:

protected:
    CProjectCal();
    // At counts that are multiples of 1000: frees the calculation data of
    // the first count - 10 entities that no neighbour still needs, else
    // only their model views' discarded solids.
    void TryClearCalEntityTrash(std::vector<CCalEntity*>& list, int count);

    // While set, Instance returns this run: a run of a derived driver
    // receives the item calculation's run position and error lines.
    static inline CProjectCal* s_pActiveRun = nullptr;
    // GetAllGJSComIndi_NoPerant with the rule set's test of a component id.
    int IndexCalRecords(std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index,
                        const std::function<bool(int)>& hasRules);
    // InitCal's steps with the run's own rule set: `loadRules` builds it for
    // the floors, `index` and `build` are the run's record indexing and
    // entity set-up; the caller releases the rule set.
    struct FloorSteps {
        std::function<void(std::vector<unsigned>&)> loadRules;
        std::function<int(std::vector<CGjSelInfo*>&, std::vector<SComIndi>&)> index;
        std::function<int(CGjSelInfo*, CCalEntity*&)> build;
    };
    int InitFloorEntities(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& floors,
                          std::vector<CCalEntity*>& order, const FloorSteps& steps);
    // DoCal's floor loop with the run's own floor steps.
    struct RunSteps {
        std::function<int(std::vector<unsigned>&, std::vector<unsigned>&)> clear;
        std::function<int(CWaitbox_Control*, int, std::vector<unsigned>&, std::vector<CCalEntity*>&)> init;
        std::function<int(CWaitbox_Control*, int, std::vector<unsigned>&, std::vector<CCalEntity*>&)> calc;
    };
    int RunFloors(const RunSteps& steps);
    // The floor steps of a run class: its own clearing, set-up and pass.
    template <class Run>
    static RunSteps StepsOf(Run* run)
    {
        return RunSteps{
            [run](std::vector<unsigned>& floors, std::vector<unsigned>& types) {
                return run->ClearCalResult(floors, types);
            },
            [run](CWaitbox_Control* p, int floor, std::vector<unsigned>& floors, std::vector<CCalEntity*>& order) {
                return run->InitCal(p, floor, floors, order);
            },
            [run](CWaitbox_Control* p, int floor, std::vector<unsigned>& types, std::vector<CCalEntity*>& order) {
                return run->impCal(p, floor, types, order);
            }};
    }
    // impCal's pass without the summing: 1 when every entity was visited.
    int CalculatePass(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& types,
                      std::vector<CCalEntity*>& order);

    CCalRunInfo m_RunInfo;
    int m_bSafeCalMode = 0;
    int m_bOptimizeMode = 0;
    std::vector<std::string> m_ErrorList;
    bool m_bRunFailed = false;
    // Floor -> another floor whose drawing was the same file (NoteSharedFloorDrawings).
    std::multimap<int, int> m_SharedDrawings;
    std::map<int, std::string> m_3DLayerMap;
    std::map<std::string, int> m_LayerName2ComType;

private:
    static CProjectCal* s_pInstance;
};
