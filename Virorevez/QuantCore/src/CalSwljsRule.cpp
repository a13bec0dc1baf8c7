// The physical-quantity run: the floor steps of the quantity run with the
// physical-quantity rule set and tables.
#include "QuantCore/CalSwljsRule.h"


#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CGjSelInfo.h"
#include "Planlines/CAxisPosition.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ResultTables.h"
#include "PartOps/QnConfig.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/CalSwlRuleManager.h"
#include "KeptRooms.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnCommon.h"

namespace {

// The attachment size error of this run is shown once per process.
bool g_bSwlAttachErrorShown = false;

// Makes the run the driver the item calculation reports to, for a scope.
class ActiveRun : public CProjectCal {
public:
    // Each scope puts back the run it found, so scopes may nest: when ReSetReSumResult ends inside
    // impCal, this run is still the active one. The destructor also covers the early returns.
    struct Scope {
        CProjectCal* previous;
        explicit Scope(CProjectCal* run) : previous(s_pActiveRun) { s_pActiveRun = run; }
        ~Scope() { s_pActiveRun = previous; }
    };
};

bool IsChosen(const std::vector<unsigned>& types, int type)
{
    return std::find(types.begin(), types.end(), static_cast<unsigned>(type)) != types.end();
}

}  // namespace

CalSwljsRule* CalSwljsRule::s_pRun = nullptr;

CalSwljsRule* CalSwljsRule::Instance()
{
    if (!s_pRun) s_pRun = new CalSwljsRule();
    return s_pRun;
}

void CalSwljsRule::Release()
{
    delete s_pRun;
    s_pRun = nullptr;
}

CalSwljsRule::CalSwljsRule()
{
    // The setting is read when the run object is built; a later change takes effect after Release
    // and a new Instance.
    m_bSafeCalMode = QnConfig::Instance()->GetValueB(QnConfig::KN_Debug, "bSafeCalMode", false) ? 1 : 0;
    Create3DLayerMap();
}

CalSwljsRule::~CalSwljsRule() = default;

int CalSwljsRule::DoCal()
{
    ActiveRun::Scope active(this);
    return RunFloors(StepsOf(this));
}

int CalSwljsRule::ClearCalResult(std::vector<unsigned>& floors, std::vector<unsigned>& types)
{
    // The deletions are joined with &= and not &&, so a failure in one table does not keep the
    // others from being cleared; it still makes the result 0. Room rows stay when the chosen types
    // calculate no rooms.
    int ok = CAccessProject_SwlResultTable().DelResultFloor_ComType(floors, types);
    if (quantcore::RunCalculatesRooms(types)) ok &= CAccessProject_SwlRoomTable().DelResultFloor(floors);
    ok &= CAccessProject_SwlGJJMInfoTable().DelResultFloor_ComType(floors, types);
    return ok ? 1 : 0;
}

int CalSwljsRule::InitCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& floors,
                          std::vector<CCalEntity*>& order)
{
    ActiveRun::Scope active(this);
    // The steps depend on each other: the index step asks the rule set which components it met,
    // and the entity step takes its items from the same rows. The rule set therefore has to be
    // filled first.
    FloorSteps steps{
        [](std::vector<unsigned>& list) { CalSwlRuleManager::Instance()->InitSwljsRuleDataSet(list); },
        [this](std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index) {
            return GetAllGJSComIndi_NoPerant(records, index);
        },
        [this, floorId](CGjSelInfo* record, CCalEntity*& entity) {
            return InitSimCalEntity(record, 1, floorId, nullptr, 1, entity);
        }};
    // The physical rule set lives until the floor's rows are written.
    return InitFloorEntities(progress, floorId, floors, order, steps);
}

int CalSwljsRule::GetAllGJSComIndi_NoPerant(std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index)
{
    // Every component the rule set met counts, also one whose type has no rows.
    CalSwlRuleManager* rules = CalSwlRuleManager::Instance();
    // The test is on the key, not on the row: a component stored with -1 is indexed and gets its
    // entity, but AddSwlItems then adds no items to it.
    return IndexCalRecords(records, index, [rules](int comId) { return rules->m_ComRuleMap.count(comId) != 0; });
}

int CalSwljsRule::InitSimCalEntity(CGjSelInfo* record, int mode, int floorId, CCalEntity* parent, int initProp,
                                   CCalEntity*& entity)
{
    // The quantity run's set-up, with no quantity rule rows, builds the
    // entity (its floor from the project); the physical items follow.
    if (!CProjectCal::InitSimCalEntity(record, mode, floorId, parent, initProp, entity)) return 0;
    CCalRuleManager::Release();
    // Success with a null entity is possible, so callers must check the pointer as well as the
    // result.
    if (!entity) return 1;
    if (!AddSwlItems(entity, mode)) {
        // The report needs the entity and so comes before its removal. Items may already have been
        // added to it or to its children; they are not taken back singly, the whole entity goes.
        ReportAttachSizeError(g_bSwlAttachErrorShown, entity);
        if (entity->IsUnionEntity())
            delete entity;
        else
            CCalEntitesManager::Instance()->RemoveEntity(entity);
        // The caller holds this pointer by reference and would otherwise keep the address of a
        // removed entity.
        entity = nullptr;
        return 0;
    }
    return 1;
}

// Gives the entity and, before it, its children the items of their type's rule rows. It returns 0
// when a size entry has no name, which stops the whole tree; having no rules at all counts as
// success.
int CalSwljsRule::AddSwlItems(CCalEntity* entity, int mode)
{
    for (CCalEntity* child : *entity->GetChildEntityArr())
        if (child && !AddSwlItems(child, mode)) return 0;
    CalSwlRuleManager* rules = CalSwlRuleManager::Instance();
    NDataModelDataSet* set = rules->GetRuleDataSet();
    const int first = rules->GetComRuleRow(entity->GetComID());
    if (!set || first < 1) return 1;
    const int comType = entity->GetComType();
    CCalAlgRuleLib* lib = CCalAlgRuleLib::Instance();
    // The start row may have been written for another component of the same type, so the loop
    // compares the type and not the component id. It relies on the type's rows standing together.
    for (int row = first; row <= set->GetRowCount() && set->GetAsInteger(rules->m_nComTypeCol, row) == comType;
         ++row) {
        CCalItem* item = CCalEntitesFactory::Instance()->NewCalItem(set->GetAsInteger(rules->m_nCalItemIdCol, row));
        item->SetItemMode(set->GetAsInteger(rules->m_nModeCol, row));
        item->SetItemName(set->GetAsString(rules->m_nCalItemNameCol, row));
        item->SetItemRuleID(set->GetAsString(rules->m_nDeIndexCol, row));
        item->SetSpecCalInfo(set->GetAsInteger(rules->m_nCalModeCol, row), set->GetAsFloat(rules->m_nCalValueCol, row));
        // In mode 1 a formula such as A*2 keeps the item's calculation, while L*2 switches it off,
        // since no A occurs in it.
        if (mode == 1 && set->GetAsString(rules->m_nFormulasCol, row).find('A') == std::string::npos)
            item->SetNeedCal(0);
        // The item joins the entity before its sizes are read, so the return 0 below leaves no
        // item outside an entity.
        entity->AddCalItem(item);

        // "name\value;" entries; empty pieces add nothing.
        std::vector<std::string> entries;
        qncommon::Split(set->GetAsString(rules->m_nFjccCol, row), ";", entries);
        CPropVariants bag;
        bool any = false;
        for (const std::string& piece : entries) {
            if (piece.empty()) continue;
            std::vector<std::string> parts;
            qncommon::Split(piece, "\\", parts);
            // An entry such as \1200 has a value but no name and fails the entity; an entry with a
            // name alone is kept with an empty value.
            if (parts.empty() || parts[0].empty()) return 0;
            const std::string value = parts.size() > 1 ? parts[1] : std::string();
            bag.AddValue(parts[0], CPropVariant(TransParms(entity->GetComID(), comType, value)));
            any = true;
        }
        // Without entries the item keeps the properties it was created with instead of getting an
        // empty set.
        if (any) item->SetAccesProp(bag);
        const std::string unit = set->GetAsString(rules->m_nUnitCol, row);
        item->SetUnit(unit);
        // These two units switch the calculation off in mode 1 whatever the formula says; nothing
        // here switches it back on.
        if (mode == 1 && (unit == "根" || unit == "膛")) item->SetNeedCal(0);

        std::vector<std::string> numbers;
        qncommon::Split(set->GetAsString(rules->m_nCalAlgRuleCol, row), ",", numbers);
        for (const std::string& n : numbers) {
            // The list ends with a comma, as in "2005,2007,", so the last piece is empty; atoi
            // would turn it into rule 0.
            if (n.find_first_not_of(" \t") == std::string::npos) continue;
            const int ruleNo = std::atoi(n.c_str());
            // The library id is composed of type and number, so the same number can lead to
            // different rules for two types. A number the library does not know is passed over
            // without an error.
            if (CCalAlgRule* rule = lib->GetCalAlgRule(ComposeCalRuleId(comType, ruleNo)))
                item->AddCalAlgRule(rule, ruleNo);
        }
    }
    return 1;
}

int CalSwljsRule::impCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& types,
                         std::vector<CCalEntity*>& order)
{
    ActiveRun::Scope active(this);
    // A stop or full memory leaves the rule set for the next run to empty.
    if (!CalculatePass(progress, floorId, types, order)) return 0;
    // The result rows are built from the rule table, so it is released after this call and not
    // before, whether or not the writing succeeded.
    const int ok = ReSetReSumResult(types, order);
    CalSwlRuleManager::Release();
    return ok ? 1 : 0;
}

int CalSwljsRule::ReSetReSumResult(std::vector<unsigned>& types, std::vector<CCalEntity*>& entities)
{
    ActiveRun::Scope active(this);
    // Room and section rows as in the quantity run, on the twins; no chosen
    // type there, so its result rows (bill lines) stay out.
    std::vector<unsigned> none;
    CAccessProject_SwlResultTable results;
    CAccessProject_SwlRoomTable rooms;
    CAccessProject_SwlGJJMInfoTable sections;
    // The base function does the work but gets the physical-quantity tables to write to. A failure
    // here does not stop the result rows below; it shows in the returned value.
    int ok = CProjectCal::ReSetReSumResult(none, entities, &results, &rooms, &sections);
    // WriteSwlResultRows asks for the axis position of each entity it writes, so the axes have to
    // be loaded before it and kept until it ends.
    CAxisPosition::Instance()->RegetAllAxis();
    ok &= WriteSwlResultRows(types, entities);
    CAxisPosition::Release();
    return ok;
}

int CalSwljsRule::ReSetSumResult_GJJM(std::vector<CCalEntity*>& entities)
{
    CAccessProject_SwlGJJMInfoTable sections;
    return CProjectCal::ReSetSumResult_GJJM(entities, &sections);
}

int CalSwljsRule::WriteSwlResultRows(std::vector<unsigned>& types, std::vector<CCalEntity*>& entities)
{
    CalSwlRuleManager* rules = CalSwlRuleManager::Instance();
    NDataModelDataSet* ruleSet = rules->GetRuleDataSet();
    CAxisPosition* axes = CAxisPosition::Instance();
    CAccessProject_SwlResultTable access;
    int nextId = 0;
    if (!GetResultMaxID(access, nextId, "计算结果保存失败!") || !TakeResultId(access, nextId)) return 0;
    // Rows for all entities gather in this one set and are saved together at the end. A return
    // before that point leaves the result table without any of them.
    std::unique_ptr<CSQLDataSet> set(access.GetEmptyDataSet());
    if (!set) {
        AddRunFailure("计算结果保存失败!");
        return 0;
    }
    using F = CProject_ResultTable::CFieldInfo;
    // A finish's rows name the room it bounds, as the quantity run's do.
    std::vector<CCalEntity*> kept;
    // Child entities are left out here; their drawing objects enter the row of the top entity
    // through its child ids and handles.
    for (CCalEntity* e : entities)
        if (e && e->IsFinishCal() && !e->GetParentCalEntity()) kept.push_back(e);
    const quantcore::KeptRooms rooms = quantcore::GatherKeptRooms(kept);
    for (CCalEntity* e : kept) {
        // The type filter comes after the rooms are gathered, so a finish can still name its room
        // when the room's own type was not chosen.
        if (!IsChosen(types, e->GetComType()) || !ruleSet) continue;
        // Ties a rule row to its result row: the rows are first inserted with their descriptive
        // cells, then the items are matched by id and their quantities filled in.
        struct Line {
            int itemId;
            int row;
            std::string formula;
        };
        std::vector<Line> lines;
        AcDbObjectIdArray ids;
        e->GetEntityObjecId_ChildArr(ids);
        CAxisPosition::PosInfo pos;
        const std::string positions = axes->GetGJAxisPos(ids, pos);
        const std::string handles = e->GetEntityObjecId_ChildHandle();
        const std::string roomHandle = quantcore::FinishRoomHandle(rooms, e);
        bool met = false;
        for (int k = 1; k <= ruleSet->GetRowCount(); ++k) {
            CTiming t("整栋运算::生成计算结果::装载清单、定额", 1, "DoCal", 0);
            const bool belongs = std::atoi(ruleSet->GetAsString(rules->m_nComTypeCol, k).c_str()) == e->GetComType();
            if (!belongs) {
                // The rows of a type stand together, so the first foreign row after them ends the
                // search.
                if (met) break;
                continue;
            }
            met = true;
            if (ruleSet->GetAsString(rules->m_nCalExportCol, k) == "0") continue;
            const std::string itemText = ruleSet->GetAsString(rules->m_nCalItemIdCol, k);
            if (!TakeResultId(access, nextId)) return 0;
            const int row = set->InsertRow(0);
            set->SetAsInteger(F::id, row, nextId);
            set->SetAsInteger(F::comid, row, e->GetComID());
            // The table gets the last two characters, 07 for 10407, while `lines` keeps the full
            // 10407 to match GetCalItemID.
            set->SetAsString(F::calitemid, row, itemText.size() > 2 ? itemText.substr(itemText.size() - 2) : itemText);
            set->SetAsString(F::calitemname, row, ruleSet->GetAsString(rules->m_nCalItemNameCol, k));
            set->SetAsString(F::cadhandle, row, handles);
            set->SetAsString(F::positions, row, positions);
            set->SetAsString(F::unit, row, ruleSet->GetAsString(rules->m_nUnitCol, k));
            set->SetAsInteger(F::topaxis, row, pos.top);
            set->SetAsInteger(F::buttonaxis, row, pos.bottom);
            set->SetAsInteger(F::leftaxis, row, pos.left);
            set->SetAsInteger(F::rightaxis, row, pos.right);
            set->SetAsString(F::fjhandle, row, roomHandle);
            lines.push_back({std::atoi(itemText.c_str()), row, ruleSet->GetAsString(rules->m_nFormulasCol, k)});
        }
        // An item without a known quantity writes no row, not a zero.
        std::vector<int> dropped;
        for (CCalItem* item : *e->GetCalItems()) {
            if (!item) continue;
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [&](const Line& l) { return l.itemId == item->GetCalItemID(); });
            // An item held back by its export flag has no line and is passed over here.
            if (line == lines.end()) continue;
            if (item->LacksCalculation()) {
                dropped.push_back(line->row);
                continue;
            }
            WriteItemResult(e, item, line->formula, set.get(), line->row);
        }
        // Deleting waits until the items are done, because `lines` holds row numbers that an
        // earlier deletion could shift. It comes before the next entity adds rows of its own.
        quantcore::DeleteRows(set.get(), dropped);
    }
    if (access.SaveDataSet(set.get())) return 1;
    AddRunFailure("计算结果保存失败!");
    return 0;
}
