/*
 * Keeps the process-wide register of property transporters and selection objects, and builds the
 * list of components in the working drawing from it. A property request goes to the transporter
 * registered for the module, or else to the built-in reader. A selection request scans the drawing
 * through the registered operation objects, asks the automatic selections for their own records,
 * and merges the two so that an automatic record replaces the plain ones it covers. Records are
 * raw pointers that pass to the caller on success and are deleted here on failure.
 */
#include "CmdCore/CDataTransportManager.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "ClassLib/Object.h"
#include "ClassLib/StructuredException.h"
#include "CmdCore/CSelect.h"
#include "CmdCore/CTransportProp.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcEdInput.h"
#include "Host/AcutPrint.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CPropException.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"

const std::string CMD_PARAM::PARAM_COMID = "ComId";
const std::string CMD_PARAM::PARAM_COMTYPE = "ComType";
const std::string CMD_PARAM::Qiang::PARAM_COMID = "Qiang.ComId";
const std::string CMD_PARAM::Qiang::WIDTH = "Qiang.Width";
// This is a class name, not a key: the constructor puts it into m_selectClasses, and
// CollectAutoRecords resolves it at run time.
const std::string CDataTransportManager::AUTO_SEL_WALL = "CAutoSelWall";

CDataTransportManager* CDataTransportManager::s_instance = nullptr;

namespace {

void DeleteRecords(std::vector<CGjSelInfo*>& records)
{
    for (CGjSelInfo* r : records) delete r;
    // Clearing leaves no dangling pointers behind, so a second call on the same list does nothing.
    records.clear();
}

// Gives records without a type the project's type of their component id.
void FillTypes(CGjSelInfo* record)
{
    if (!record) return;
    // A type of -1 means not set. A type that is already there is kept, and a record without a
    // positive component id has nothing to translate.
    if (record->GetComType() == -1 && record->GetComId() > 0) {
        int type = -1;
        if (SLPubFun::TransComIdToComType(record->GetComId(), type) && type != -1) record->SetComtype(type);
    }
    std::vector<CGjSelInfo*> children;
    if (record->GetUnionArray(children))
        for (CGjSelInfo* child : children) FillTypes(child);
}

// One plain record per main object with a component id that the registered
// operation objects find in the working drawing, grouped by operation type.
void CollectOpRecords(std::vector<CGjSelInfo*>& records)
{
    std::vector<CGjOp*> ops;
    if (!CRegistOpSingle::GetAllSingle(ops)) return;
    CGjSelBase sel;
    sel.SetGjOp(ops);
    AcDbObjectIdArray ids;
    sel.GetAllGjByFilter(ids);
    for (const AcDbObjectId& id : ids) {
        CGjOp* op = SLPubFun::GetGJOpSuitable(id, ops);
        int comId = -1;
        // An object is dropped when no operation suits it, when its operation does not confirm it
        // as a main object, or when it yields no component id.
        if (!op || op->CheckMainId(id) != 1 || !op->GetComId(id, comId)) continue;
        // The result is not checked: if the operation sets no type, the record carries -1.
        int type = -1;
        op->GetComType(id, type);
        auto* record = new CGjSelInfo;
        record->SetObjId(id);
        record->SetComId(comId);
        record->SetComtype(type);
        records.push_back(record);
    }
}

}  // namespace

template <class T>
bool CDataTransportManager::Entry<T>::Alive() const
{
    // Only the class is checked, by looking its name up again; the object itself is not touched,
    // because its memory may be gone once the class is no longer registered. An object whose class
    // stays registered must therefore be unregistered before it is deleted.
    return object && cls && CRuntimeClass::FromName(name) == cls;
}

template <class T>
CDataTransportManager::Entry<T> CDataTransportManager::MakeEntry(T* object)
{
    Entry<T> e;
    e.object = object;
    // Class and name are read now, while the object is certainly alive, so that Alive can work
    // without it later.
    e.cls = object->GetRuntimeClass();
    e.name = e.cls && e.cls->m_lpszClassName ? e.cls->m_lpszClassName : "";
    return e;
}

CDataTransportManager::CDataTransportManager() : m_selectClasses{AUTO_SEL_WALL} {}

CDataTransportManager* CDataTransportManager::Instance()
{
    if (!s_instance) s_instance = new CDataTransportManager;
    return s_instance;
}

void CDataTransportManager::Release()
{
    delete s_instance;
    // With the pointer reset, the next Instance call builds a new manager whose select class list
    // again starts with the wall selection alone.
    s_instance = nullptr;
}

int CDataTransportManager::RegisterTreeProps(int module, CTransportProp* prop)
{
    if (!prop) return 0;
    // A module has at most one transporter, so a later registration takes the place of the earlier
    // one.
    for (auto& [m, entry] : m_props)
        if (m == module) {
            entry = MakeEntry(prop);
            return 1;
        }
    m_props.emplace_back(module, MakeEntry(prop));
    return 1;
}

int CDataTransportManager::UnRegisterTreeProps(int module, CTransportProp* prop)
{
    // Module and object must both match. If B has replaced A for a module, a late call for A
    // returns 0 and leaves B registered.
    auto it = std::find_if(m_props.begin(), m_props.end(),
                           [&](const auto& p) { return p.first == module && p.second.object == prop; });
    if (!prop || it == m_props.end()) return 0;
    m_props.erase(it);
    return 1;
}

int CDataTransportManager::GetTreeProps(int module, CTransportProp*& prop)
{
    for (auto it = m_props.begin(); it != m_props.end(); ++it) {
        if (it->first != module) continue;
        if (!it->second.Alive()) {
            // Dead entries are removed when they are asked for. Returning at once is needed
            // because the erase invalidates the iterator, and no second entry for the module can
            // follow.
            m_props.erase(it);
            return 0;
        }
        prop = it->second.object;
        return 1;
    }
    return 0;
}

// The transporter fills the bag: its result; a CPropException passes on,
// any other exception gives 0.
static int AskTransporter(CTransportProp* prop, int module, const AcDbObjectId& id, CPropVariants& props)
{
    // The two named exception types need their own handlers ahead of the general one, which would
    // otherwise turn them into a plain 0.
    try {
        return prop->GetComProps(id, props);
    } catch (const CStructuredException&) {
        throw;
    } catch (const CPropException&) {
        throw;
    } catch (...) {
        acutPrintf("\n CmdCore: the transporter of module %d failed", module);
        return 0;
    }
}

int CDataTransportManager::GetComProp(int module, const AcDbObjectId& id, CPropVariants& props)
{
    CTransportProp* prop = nullptr;
    // A registered transporter has the final say: even its 0 is returned, without falling back to
    // the built-in reader.
    if (GetTreeProps(module, prop)) return AskTransporter(prop, module, id, props);
    const int builtIn = BuiltInComProp(module, id, props);
    // Walls drawn by the wall module are its own: module 2 asks its
    // transporter too, whose keys replace the built-in ones.
    CTransportProp* wall = nullptr;
    if (module != MODULE_WALLCOM || !GetTreeProps(MODULE_WALL, wall)) return builtIn;
    const int own = AskTransporter(wall, MODULE_WALL, id, props);
    // One success is enough: built-in 0 and transporter 1 give 1.
    return builtIn || own ? 1 : 0;
}

int CDataTransportManager::RegisterSelect(CSelect* select)
{
    if (!select) return 0;
    // A second entry for the same object would make it deliver its records twice.
    for (const Entry<CSelect>& e : m_selects)
        if (e.object == select) return 0;
    m_selects.push_back(MakeEntry(select));
    return 1;
}

int CDataTransportManager::UnRegisterSelect(CSelect* select)
{
    auto it = std::find_if(m_selects.begin(), m_selects.end(), [&](const auto& e) { return e.object == select; });
    if (!select || it == m_selects.end()) return 0;
    m_selects.erase(it);
    return 1;
}

int CDataTransportManager::RegisterSelectClass(const std::string& className)
{
    if (className.empty() ||
        std::find(m_selectClasses.begin(), m_selectClasses.end(), className) != m_selectClasses.end())
        return 0;
    // Only the name is stored, so a class may be registered here before it exists; it is looked up
    // at each collection.
    m_selectClasses.push_back(className);
    return 1;
}

// The records of every automatic selection, in order; 0 (with nothing
// appended) when one of them fails.
int CDataTransportManager::CollectAutoRecords(std::vector<CGjSelInfo*>& records, int flags)
{
    // Dead entries must go before their object pointers are copied into the list that gets called
    // below.
    std::erase_if(m_selects, [](const Entry<CSelect>& e) { return !e.Alive(); });
    std::vector<CSelect*> selects;
    // Owns the objects created by name until the function returns; selects only borrows them.
    std::vector<std::unique_ptr<CObject>> made;
    for (const Entry<CSelect>& e : m_selects) selects.push_back(e.object);
    for (const std::string& name : m_selectClasses) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CSelect)) || !cls->IsDynamicallyCreatable()) continue;
        // A registered object of the class answers for it.
        if (std::any_of(m_selects.begin(), m_selects.end(), [&](const auto& e) { return e.cls == cls; })) continue;
        made.emplace_back(cls->CreateObject());
        if (auto* select = DYNAMIC_DOWNCAST(CSelect, made.back().get())) selects.push_back(select);
    }
    // Results are staged here so that records stays untouched until every selection has succeeded.
    std::vector<CGjSelInfo*> found;
    for (CSelect* select : selects) {
        int ok = 0;
        std::vector<CGjSelInfo*> own;
        try {
            ok = select->GetAllGjInfo(own, flags);
        } catch (const CStructuredException&) {
            // The records made so far are ours: they do not go with the fault.
            std::erase(own, nullptr);
            DeleteRecords(own);
            DeleteRecords(found);
            throw;
        } catch (...) {
            ok = 0;
        }
        // Null entries are removed because SelectAllGj dereferences the records without a check.
        std::erase(own, nullptr);
        // Joining comes before the success test, so on failure one DeleteRecords call also frees
        // what the failing selection had already made.
        found.insert(found.end(), own.begin(), own.end());
        if (!ok) {
            DeleteRecords(found);
            return 0;
        }
    }
    records.insert(records.end(), found.begin(), found.end());
    return 1;
}

int CDataTransportManager::SelectAllGj(std::vector<CGjSelInfo*>& records, int flags)
{
    if (!acdbHostApplicationServices()->workingDatabase()) {
        acedAlert("No database!");
        return 0;
    }
    std::vector<CGjSelInfo*> plain;
    std::vector<CGjSelInfo*> automatic;
    try {
        CollectOpRecords(plain);
        if (!CollectAutoRecords(automatic, flags)) {
            DeleteRecords(plain);
            return 0;
        }
    } catch (const CStructuredException&) {
        // Nothing to free in automatic here: CollectAutoRecords appends to it only after all
        // selections have returned.
        DeleteRecords(plain);
        throw;
    } catch (...) {
        DeleteRecords(plain);
        DeleteRecords(automatic);
        return 0;
    }
    for (CGjSelInfo* r : automatic) FillTypes(r);

    // Which automatic record covers each object (the first one wins).
    std::unordered_map<std::int64_t, CGjSelInfo*> covered;
    CGjSelInfo::Trans(automatic, covered);
    // Maps a record to its index in automatic. The lookup below uses at, which throws for an
    // unknown pointer, so children are entered with the index of their union record.
    std::unordered_map<CGjSelInfo*, std::size_t> position;
    for (std::size_t i = 0; i < automatic.size(); ++i) position.emplace(automatic[i], i);
    // A child stands for its union record.
    for (CGjSelInfo* r : automatic) {
        std::vector<CGjSelInfo*> children;
        if (!r->GetUnionArray(children)) continue;
        for (CGjSelInfo* child : children) position.emplace(child, position.at(r));
    }

    // Keeps an automatic record from being listed twice. With plain records P1, P2, P3 and
    // automatic records U, covering the objects of P1 and P3, and V, covering none, the result is
    // U, P2, V.
    std::vector<bool> placed(automatic.size(), false);
    std::vector<CGjSelInfo*> merged;
    for (CGjSelInfo* r : plain) {
        auto it = covered.find(r->GetObjId().asOldId());
        if (it == covered.end()) {
            merged.push_back(r);
            continue;
        }
        const std::size_t k = position.at(it->second);
        if (!placed[k]) {
            merged.push_back(automatic[k]);
            placed[k] = true;
        }
        // A covered plain record is not passed on, so it is freed here, while an uncovered one
        // moves into merged.
        delete r;
    }
    // Automatic records that met no plain record follow at the end in their own order.
    for (std::size_t k = 0; k < automatic.size(); ++k)
        if (!placed[k]) merged.push_back(automatic[k]);
    records.insert(records.end(), merged.begin(), merged.end());
    return 1;
}

int CDataTransportManager::SelectAll(AcDbObjectIdArray& ids, std::vector<CPropVariants>& props)
{
    std::vector<CGjSelInfo*> records;
    if (!SelectAllGj(records, 0)) return 0;
    // Each call appends one id and one bag, so ids[i] and props[i] describe the same object.
    // Component id and type go in as text: id 12 is stored as "12".
    auto add = [&](CGjSelInfo* r) {
        CPropVariants bag = r->GetPropW();
        bag.AddValue(CMD_PARAM::PARAM_COMID, std::to_string(r->GetComId()));
        bag.AddValue(CMD_PARAM::PARAM_COMTYPE, std::to_string(r->GetComType()));
        ids.push_back(r->GetObjId());
        props.push_back(std::move(bag));
    };
    for (CGjSelInfo* r : records) {
        std::vector<CGjSelInfo*> children;
        // A union record is replaced by its children and gets no entry of its own: one plain
        // record and a union of two give three entries.
        if (r->GetUnionArray(children))
            for (CGjSelInfo* child : children) add(child);
        else
            add(r);
    }
    DeleteRecords(records);
    return 1;
}
