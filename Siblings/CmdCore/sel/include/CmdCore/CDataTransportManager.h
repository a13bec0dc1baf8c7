#pragma once
// The command core's router of component properties and its whole-drawing
// selections.
//
// Property transport: each module (a family of components) registers one
// transporter; GetComProp hands a request to the transporter of the module
// asked for. Automatic selections (CSelect) list the components of their
// module; SelectAllGj merges their records with one record per component
// that the registered operation objects of the drawing find.
//
// Registered transporters and selections are not owned: their module keeps
// them. One whose class description has gone (its module was unloaded) is
// dropped and never called.
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbObjectId.h"

class CGjSelInfo;
class CSelect;
class CTransportProp;
struct CRuntimeClass;

// Names of the values in the property bags of SelectAll.
class CMD_PARAM {
public:
    static const std::string PARAM_COMID;    // component id, as text
    static const std::string PARAM_COMTYPE;  // component type, as text
};

class CDataTransportManager {
public:
    // Transport modules by the components they serve.
    enum MODULE : int {
        MODULE_BEAM = 0,
        MODULE_POLE = 1,            // columns and point-placed components
        MODULE_WALLCOM = 2,         // walls and wall-drawn components
        MODULE_AREA = 3,            // slabs and other area components
        MODULE_DOOR = 4,            // doors and windows
        MODULE_SIDE_FINISH = 6,     // wall and column finishes
        MODULE_FLAT_FINISH = 7,     // floor, ceiling and roof finishes
        MODULE_SPORADIC = 8,        // sporadic components
        MODULE_WALL = 10,           // the wall module's own transporter
    };

    // The class name of the wall module's automatic selection, created by
    // name for each whole-drawing selection when its module is loaded.
    static const std::string AUTO_SEL_WALL;

    static CDataTransportManager* Instance();
    static void Release();

    // Registers the module's transporter, replacing an earlier one: 1; 0
    // for a null transporter.
    int RegisterTreeProps(int module, CTransportProp* prop);
    // 1 when `prop` was the module's transporter and is removed.
    int UnRegisterTreeProps(int module, CTransportProp* prop);
    // 1 with the module's transporter, else 0 (`prop` untouched).
    int GetTreeProps(int module, CTransportProp*& prop);
    // The module's transporter fills the bag: its result; 0 with the bag
    // untouched for a module without one. A CPropException of the
    // transporter passes to the caller; any other exception gives 0.
    int GetComProp(int module, const AcDbObjectId& id, CPropVariants& props);

    // Automatic selections: registered objects, in registration order, then
    // one object of each registered class name, made for the call.
    int RegisterSelect(CSelect* select);    // 0 for null or one already there
    int UnRegisterSelect(CSelect* select);  // 1 when it was registered
    int RegisterSelectClass(const std::string& className);  // 0 when empty or there

    // Appends one new record (owned by the caller) per component of the
    // working drawing: a plain record for each entity that a registered
    // operation object accepts as a main object with a component id, in the
    // order of the operation types; a record of an automatic selection
    // (asked with `flags`) takes the place of the plain records of the
    // objects it covers (its own object, or its children's). Records lack-
    // ing a type get ProjectDb's type of their component id. 1; 0 with
    // nothing appended when there is no working drawing or an automatic
    // selection fails.
    int SelectAllGj(std::vector<CGjSelInfo*>& records, int flags);
    // Appends the object ids of the working drawing's components (a merged
    // record by its children) and, at the same positions, their property
    // bags: the record's properties with PARAM_COMID and PARAM_COMTYPE as
    // texts. 1; 0 as SelectAllGj.
    int SelectAll(AcDbObjectIdArray& ids, std::vector<CPropVariants>& props);

    CDataTransportManager(const CDataTransportManager&) = delete;
    CDataTransportManager& operator=(const CDataTransportManager&) = delete;

private:
    CDataTransportManager();
    ~CDataTransportManager() = default;

    // A registered object with the class description it had when it came.
    template <class T>
    struct Entry {
        T* object = nullptr;
        const CRuntimeClass* cls = nullptr;
        std::string name;
        bool Alive() const;
    };
    template <class T>
    static Entry<T> MakeEntry(T* object);

    int CollectAutoRecords(std::vector<CGjSelInfo*>& records, int flags);

    std::vector<std::pair<int, Entry<CTransportProp>>> m_props;
    std::vector<Entry<CSelect>> m_selects;
    std::vector<std::string> m_selectClasses;

    static CDataTransportManager* s_instance;
};
