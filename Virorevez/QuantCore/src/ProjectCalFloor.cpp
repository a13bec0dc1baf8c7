// Floor initialisation: the components of the current floor drawing become
// calculation entities, with their neighbour relations and the order in
// which the calculation pass visits them; and the index records of a
// floor's components.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "CmdCore/CCmdLogic.h"
#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AdsDef.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CGjRelativeInfo.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SLPubFunSel.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "ShapeKinds/QnComEntity.h"
#include "ProgressPace.h"

namespace floorinit {

// Records are polled for a stop request this often: asking reads a file.
constexpr int kStopPollRecords = 100;
// Component ids up to this one are not calculated components.
constexpr int kLastReservedComId = 101;

std::string RecordHandle(const AcDbObjectId& id)
{
    std::string text;
    if (!id.isNull()) SL_UIFunction::ObjectID2sHandle(id, text);
    return text;
}

void DestroyRecords(std::vector<CGjSelInfo*>& records)
{
    for (CGjSelInfo* record : records) delete record;
    records.clear();
}

int BagInt(const CPropVariants& bag, const std::string& name, int& value)
{
    std::string text;
    if (!VF::GetValueFromVariants(bag, name, text)) return 0;
    value = std::atoi(text.c_str());
    return 1;
}

// The slab openings: they may stand without a component, the slab they lie
// in takes them.
constexpr int kSlabOpeningType = 407;

// Why the drawn component entity cannot be calculated for its component
// reference ("" when it is sound): no component id, one the project does
// not hold (dangling, deleted, reserved), a component of no valid type, or
// one of another family than the entity is drawn as (a column's id on a
// wall). Such an entity is left out by the selection or makes an entity of
// the wrong kind: it would drop out or shrink its neighbours without a word.
// The kind operation that takes the entity tells its component id and its
// types; an entity no kind takes (its component's type is none of its
// family's) is judged by its class's own types. A component id the kind
// does not give (a negative one) is the selection record's, else the
// entity's own.
std::string DamagedReference(const AcDbObjectId& id, const QnComEntity* com, const std::map<AcDbObjectId, int>& recorded,
                             int& comId)
{
    CGjOp* op = SLPubFun::GetGJOpSuitable(id);
    int count = 0;
    const int* types = com ? com->ClassComTypes(count) : nullptr;
    if (!op && (count <= 0 || !types)) return "";  // no component entity of a kind
    if (!op || !op->GetComId(id, comId)) {
        const auto record = recorded.find(id);
        if (record != recorded.end()) comId = record->second;
        else if (com) comId = com->ComIdValue();
        else return "";
    }
    const auto handles = [&](int type) {
        if (op) return op->CheckComType(type) != 0;
        return std::any_of(types, types + count, [type](int t) { return t / 100 == type / 100; });
    };
    CSLComponentManager* components = CSLComponentManager::Instance();
    if (comId <= kLastReservedComId || !components->IsComponent(comId)) {
        if (comId < 0 && handles(kSlabOpeningType)) return "";
        return comId == -1 ? "没有构件ID" : "不是本工程的构件";
    }
    int type = 0;
    if (!components->GetComType(comId, type) || type <= 0) return fmt::format("构件类型{}无效", type);
    if (!handles(type)) {
        int own = 0;
        if (count > 0 && types) own = types[0];
        return own > 0 ? fmt::format("构件类型{}与图元的构件类型{}不符", type, own)
                       : fmt::format("构件类型{}与图元不符", type);
    }
    return "";
}

// Names each component entity of the working drawing whose component
// reference is damaged (DamagedReference), with the floor and its handle,
// in an error line; their object ids. `records` are the selection's.
std::set<AcDbObjectId> NameDamagedEntities(CProjectCal& driver, const std::string& floorName,
                                           const std::vector<CGjSelInfo*>& records)
{
    std::set<AcDbObjectId> damaged;
    std::map<AcDbObjectId, int> recorded;
    for (CGjSelInfo* record : records) {
        if (!record) continue;
        recorded.emplace(record->GetObjId(), record->GetComId());
        std::vector<CGjSelInfo*> children;
        if (record->GetUnionArray(children))
            for (CGjSelInfo* child : children)
                if (child) recorded.emplace(child->GetObjId(), child->GetComId());
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return damaged;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk || !space) return damaged;
    std::vector<AcDbObjectId> ids = space->entityIds();
    space->close();
    for (const AcDbObjectId& id : ids) {
        if (!id.isValid() || id.isErased()) continue;
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
        const QnComEntity* com = QnComEntity::Of(ent);
        const std::string name = com ? com->ComData().name : std::string();
        int comId = -1;
        const std::string why = DamagedReference(id, com, recorded, comId);
        ent->close();
        if (why.empty()) continue;
        const std::string msg = fmt::format("楼层:{} 构件句柄:{} 构件ID:{} 构件名称:{} {} 该构件不计算，不写结果",
                                            floorName, RecordHandle(id), comId, name, why);
        SL_UIFunction::sendErrorMsg(msg, 2001);
        driver.AddErrorIogInfo(msg);
        damaged.insert(id);
    }
    return damaged;
}

// Takes the records (and union records' children) of the damaged entities
// out and destroys them.
void DropRecords(std::vector<CGjSelInfo*>& records, const std::set<AcDbObjectId>& damaged)
{
    if (damaged.empty()) return;
    for (auto it = records.begin(); it != records.end();) {
        CGjSelInfo* record = *it;
        std::vector<CGjSelInfo*> children;
        if (record && record->GetUnionArray(children)) {
            for (CGjSelInfo* child : children)
                if (child && damaged.count(child->GetObjId())) record->RemoveChildGJ(child);
            ++it;
        } else if (record && damaged.count(record->GetObjId())) {
            delete record;
            it = records.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace floorinit

int CProjectCal::InitCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& floors,
                         std::vector<CCalEntity*>& order)
{
    FloorSteps steps{
        [](std::vector<unsigned>& list) { CCalRuleManager::Instance()->InitCustomRuleDataSet(list); },
        [this](std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index) {
            return GetAllGJSComIndi_NoPerant(records, index);
        },
        [this, floorId](CGjSelInfo* record, CCalEntity*& entity) {
            return InitSimCalEntity(record, 1, floorId, nullptr, 1, entity);
        }};
    const int ok = InitFloorEntities(progress, floorId, floors, order, steps);
    // The rule data set lives only while one floor is initialised.
    if (ok) CCalRuleManager::Release();
    return ok;
}

int CProjectCal::InitFloorEntities(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& floors,
                                   std::vector<CCalEntity*>& order, const FloorSteps& steps)
{
    CTiming timing("整栋运算::CProjectCal::InitCal", 1, "DoCal");
    std::vector<CGjSelInfo*> records;
    if (!CDataTransportManager::Instance()->SelectAllGj(records, 1)) {
        floorinit::DestroyRecords(records);
        return 0;
    }
    // The records are destroyed on every way out.
    struct RecordsGuard {
        std::vector<CGjSelInfo*>& records;
        ~RecordsGuard() { floorinit::DestroyRecords(records); }
    } guard{records};

    {
        std::string name;
        if (!CAccessProject_FloorTable().GetFloorLCMC(floorId, name) || name.empty()) name = std::to_string(floorId);
        floorinit::DropRecords(records, floorinit::NameDamagedEntities(*this, name, records));
    }
    FiltNoShowCalEntity(records, floors);
    steps.loadRules(floors);

    CCalEntitesManager::Instance()->SetCurCalFloorID(floorId);
    CCalEntitesFactory::Instance();
    CCalAlgRuleLib::Instance();
    CComPropObjManager::Instance();
    CModelViewManager::Instance();

    std::vector<SComIndi> index;
    steps.index(records, index);

    std::string floorName;
    if (!floors.empty()) CAccessProject_FloorTable().GetFloorLCMC(static_cast<int>(floors.front()), floorName);

    std::vector<CCalEntity*> made;
    const int count = static_cast<int>(records.size());
    ProgressPace pace;
    for (int i = 0; i < count; ++i) {
        CGjSelInfo* record = records[static_cast<std::size_t>(i)];
        CTiming recordTiming("整栋运算::InitCal", 1, "InitCal");
        if (progress && i % floorinit::kStopPollRecords == 0 && progress->CheckNeedStop()) {
            // The store releases what it holds; the union entities made so
            // far are nobody else's.
            ClearUnitCalEntity(made);
            return 0;
        }
        if (progress && pace.Due(i + 1 == count)) {
            CWaitbox_Control::CProgressInfo info;
            info.m_strText = fmt::format("初始化参数{}层({}/{}) 构件类型:{} Handle:{}", floorName, i, count,
                                         record->GetComType(), floorinit::RecordHandle(record->GetObjId()));
            info.m_nParm5 = 1;
            progress->SetProgressInfo(info);
        }
        CCalEntity* entity = nullptr;
        if (steps.build(record, entity) && entity) made.push_back(entity);
    }
    floorinit::DestroyRecords(records);
    order.clear();

    CZoomSelectManager* zoom = CZoomSelectManager::Instance();
    zoom->ReSetGJRelation();
    zoom->GetXAxisEntites(order);
    RemoveNoFinishInitGJ(made);
    // Union entities are calculated after every other entity of the floor.
    for (CCalEntity* entity : made)
        if (entity->IsUnionEntity()) order.push_back(entity);

    CQNTran3DEntityService* tran = CQNTran3DEntityService::Instance();
    tran->BuildTranInfo(floorId);
    tran->MoveEntityParm2Zero(floorId);
    zoom->ReleaseGJZoomSelect();
    return 1;
}

int CProjectCal::FiltNoShowCalEntity(std::vector<CGjSelInfo*>& records, std::vector<unsigned>& floors)
{
    CSLComponentManager* components = CSLComponentManager::Instance();
    std::set<unsigned> seen;
    for (CGjSelInfo* record : records) {
        int floor = 0;
        if (record && components->GetFloorId(record->GetComId(), floor)) seen.insert(static_cast<unsigned>(floor));
    }
    floors.insert(floors.end(), seen.begin(), seen.end());
    return 1;
}

int CProjectCal::GetAllGJSComIndi_NoPerant(std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index)
{
    CTiming timing("CProjectCal::GetAllGJSComIndi_NoPerant", 1, "CProjectCal");
    CCalRuleManager* rules = CCalRuleManager::Instance();
    return IndexCalRecords(records, index, [rules](int comId) { return rules->HasComEntry(comId) != 0; });
}

int CProjectCal::IndexCalRecords(std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index,
                                 const std::function<bool(int)>& hasRules)
{
    for (auto it = records.begin(); it != records.end();) {
        CGjSelInfo* record = *it;
        if (!record || !CComponentsContainer::CheckComType_CanCalInSL(record->GetComType())) {
            delete record;
            it = records.erase(it);
            continue;
        }
        if (hasRules(record->GetComId())) {
            std::vector<CGjSelInfo*> children;
            if (record->GetUnionArray(children)) {
                for (CGjSelInfo* child : children)
                    index.push_back({child->GetComId(), child->GetComType(), child->GetObjId()});
            } else {
                index.push_back({record->GetComId(), record->GetComType(), record->GetObjId()});
            }
        }
        ++it;
    }

    CZoomSelectManager::Instance()->InitGJZoomSelect(index);
    ReFreshCurFloorCADGJ(0, index);

    std::set<AcDbObjectId> present;
    for (const SComIndi& entry : index) present.insert(entry.m_ObjId);
    for (auto it = records.begin(); it != records.end();) {
        CGjSelInfo* record = *it;
        std::vector<CGjSelInfo*> children;
        if (record->GetUnionArray(children)) {
            // The union record stays, without its erased children.
            for (CGjSelInfo* child : children)
                if (!present.count(child->GetObjId())) record->RemoveChildGJ(child);
            ++it;
        } else if (!present.count(record->GetObjId())) {
            delete record;
            it = records.erase(it);
        } else {
            ++it;
        }
    }
    return 1;
}

int CProjectCal::ReFreshCurFloorCADGJ(int, std::vector<SComIndi>& index)
{
    CTiming timing("CProjectCal::ReFreshCurFloorCADGJ", 1, "全局统计");
    AcDbObjectIdArray valid;
    {
        CTiming validTiming("CProjectCal::ReFreshCurFloorCADGJ::DelVaild", 1, "CProjectCal");
        AcDbObjectIdArray ids;
        ids.reserve(index.size());
        for (const SComIndi& entry : index) ids.push_back(entry.m_ObjId);
        CCmdLogic::DeleteObjInValid(ids, valid);
    }

    std::vector<int> comIds(valid.size(), 0);
    std::vector<int> comTypes(valid.size(), 0);
    // Each valid object's first place in the list.
    std::unordered_map<AcDbObjectId, std::size_t> place;
    place.reserve(valid.size());
    for (std::size_t p = 0; p < valid.size(); ++p) place.emplace(valid[p], p);
    CGjRelativeInfo relatives;
    CZoomSelectManager* zoom = CZoomSelectManager::Instance();
    std::vector<SComIndi> kept;
    kept.reserve(index.size());
    for (const SComIndi& entry : index) {
        const auto found = place.find(entry.m_ObjId);
        if (found == place.end()) continue;
        const std::size_t p = found->second;
        comIds[p] = entry.m_nComID;
        comTypes[p] = entry.m_nComType;
        AcDbObjectIdArray neighbours;
        zoom->GetGJZoomSelect_Normal(entry.m_ObjId, neighbours);
        relatives.AddRelative(entry.m_ObjId, neighbours);
        kept.push_back(entry);
    }
    index = std::move(kept);
    CCmdLogic::UpdateAttachRelation(comIds, comTypes, valid, relatives);
    return 1;
}

int CProjectCal::RemoveNoFinishInitGJ(std::vector<CCalEntity*>& list)
{
    std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
    if (!stored) return 1;
    // Each stored entity takes out the first entry of the list with its
    // object id that none took before; the rest keep their order.
    std::unordered_map<AcDbObjectId, std::deque<std::size_t>> places;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) places[list[i]->GetAcdbID()].push_back(i);
    std::vector<char> out(list.size(), 0);
    for (CCalEntity* entity : *stored) {
        CTiming timing("整栋运算::RemoveEntity", 1, "InitSingleCal");
        if (!entity || entity->IsUnionEntity() || entity->GetCalEntityMode() > 0) continue;
        const auto found = places.find(entity->GetAcdbID());
        if (found != places.end() && !found->second.empty()) {
            out[found->second.front()] = 1;
            found->second.pop_front();
        }
        entity->SetCalEntityNoUse();
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!out[i]) list[kept++] = list[i];
    list.resize(kept);
    return 1;
}

int CProjectCal::CheckGjInfoObjId(AcDbObjectId id, CGjSelInfo* record)
{
    if (!record) return 0;
    if (record->GetObjId() == id) return 1;
    std::vector<CGjSelInfo*> children;
    if (!record->GetUnionArray(children)) return 0;
    for (CGjSelInfo* child : children)
        if (child && child->GetObjId() == id) return 1;
    return 0;
}

void CProjectCal::GetCurrentFloorCadCom(std::vector<SComIndi>& index)
{
    AcDbObjectIdArray ids;
    std::vector<CPropVariants> props;
    CDataTransportManager::Instance()->SelectAll(ids, props);
    const std::size_t count = std::min(ids.size(), props.size());
    for (std::size_t i = 0; i < count; ++i) {
        int comId = 0, comType = 0;
        if (!floorinit::BagInt(props[i], CMD_PARAM::PARAM_COMID, comId) || !floorinit::BagInt(props[i], CMD_PARAM::PARAM_COMTYPE, comType))
            continue;
        if (comId > floorinit::kLastReservedComId && comType > 0 && CComponentsContainer::CheckComType_CanCalInSL(comType))
            index.push_back({comId, comType, ids[i]});
    }
}

void CProjectCal::GetAllCadCom(int, std::vector<SComIndi>& index)
{
    GetCurrentFloorCadCom(index);
    index.erase(std::remove_if(index.begin(), index.end(),
                               [](const SComIndi& entry) { return SLPubFun::IsSubEnt(entry.m_ObjId) != 0; }),
                index.end());
}

void CProjectCal::GetSelectedCadCom(std::vector<SComIndi>& index)
{
    std::vector<CGjOp*> ops;
    CRegisterForCmd::GetAllSingleForCmd(ops);
    CGjSelBase selector;
    selector.SetGjOp(ops);
    selector.SetOnlyForOneGj(0);
    AcDbObjectIdArray picked;
    if (selector.DoUserMultiSel() != RTNORM || selector.GetSelIdArr(picked) != 1) return;
    CSLComponentManager* components = CSLComponentManager::Instance();
    for (const AcDbObjectId& id : picked) {
        CGjOp* op = SLPubFun::GetGJOpSuitable(id);
        if (!op) continue;
        int comId = 0;
        if (!op->GetComId(id, comId) || comId <= floorinit::kLastReservedComId) continue;
        index.push_back({comId, components->GetComType(comId), id});
    }
}
