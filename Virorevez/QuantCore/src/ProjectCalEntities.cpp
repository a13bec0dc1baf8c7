// The calculation entity of one selection record: entity, model view, items
// with their rule objects and attachment sizes, and the property bag.
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ClassLib/StructuredException.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/ZoomSelect.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnCommon.h"
#include "RunStages.h"

namespace {

constexpr int kUnknownFloor = -1000;
constexpr int kSafeModeMsgCode = 1111;

// The attachment size error is shown once per process.
bool g_bAttachErrorShown = false;

// Loads the entity's parameters into its bag. 1, or 0 after the failure
// was reported (through the index record when `asIndex` is set).
int LoadProp(CProjectCal& driver, CCalEntity* entity, bool asIndex)
{
    SComIndi index{entity->GetComID(), entity->GetComType(), entity->GetAcdbID()};
    runstages::Scope stage(runstages::Stage::Transport);
    try {
        CComProp* prop = entity->GetPropW();
        if (!prop) {
            prop = CComPropObjManager::Instance()->GetComProp(entity->GetComType());
            entity->SetComProp(prop);
        }
        prop->InitProp(entity->GetAcdbID(), entity->GetComID(), entity->GetComType());
        return 1;
    } catch (const CStructuredException&) {
        throw;
    } catch (const CPropException& ex) {
        if (asIndex)
            driver.PrintErrorMsg(&ex, index);
        else
            driver.PrintErrorMsg(&ex, entity);
    } catch (...) {
        if (asIndex)
            driver.PrintErrorMsg(nullptr, index);
        else
            driver.PrintErrorMsg(nullptr, entity);
    }
    return 0;
}

// The attribute bag of an "fjcc" text ("name\value;name;..."); false when
// an entry has no name.
bool ParseAttachSizes(CProjectCal& driver, int comId, int comType, const std::string& text, CPropVariants& bag)
{
    std::vector<std::string> entries;
    qncommon::Split(text, ";", entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        qncommon::Split(entry, "\\", parts);
        if (parts.empty() || parts[0].empty()) return false;
        const std::string value = parts.size() > 1 ? parts[1] : std::string();
        bag.AddValue(parts[0], CPropVariant(driver.TransParms(comId, comType, value)));
    }
    return true;
}

// Adds the rule objects of a "calalgrule" list ("1001,3002,") to the item.
void AddItemRules(CCalItem* item, int comType, const std::string& list)
{
    std::vector<std::string> parts;
    qncommon::Split(list, ",", parts);
    CCalAlgRuleLib* lib = CCalAlgRuleLib::Instance();
    for (const std::string& part : parts) {
        if (part.find_first_not_of(" \t") == std::string::npos) continue;
        char* end = nullptr;
        const long long n = std::strtoll(part.c_str(), &end, 10);
        if (end == part.c_str() || n < INT_MIN || n > INT_MAX) continue;  // names no rule
        const int ruleNo = static_cast<int>(n);
        if (CCalAlgRule* rule = lib->GetCalAlgRule(CProjectCal::ComposeCalRuleId(comType, ruleNo)))
            item->AddCalAlgRule(rule, ruleNo);
    }
}

}  // namespace

void CProjectCal::ReportAttachSizeError(bool& shown, CCalEntity* entity)
{
    const char* const text = "获取附件尺寸出错!";
    if (!shown) {
        shown = true;
        SL_UIFunction::QNMessageBox(text, "");
    }
    // The box is shown once; every component left out gets its line.
    const CPropException error(text, 0);
    PrintErrorMsg(&error, entity);
}

int CProjectCal::ComposeCalRuleId(int comType, int ruleNo)
{
    // An id beyond int names no rule (-1), rather than wrapping onto another's.
    const long long id = static_cast<long long>(comType / 100) * 1000000 + ruleNo;
    return id < INT_MIN || id > INT_MAX ? -1 : static_cast<int>(id);
}

int CProjectCal::CheckNeedInitComProp(int type)
{
    if (type == 104 || type == 107 || type == 113 || type == 408) return 1;
    const int family = type / 100 * 100;
    return family == 200 || family == 300 || family == 500 ? 1 : 0;
}

int CProjectCal::CheckIsNoNeedCalUnit(const std::string& unit) { return unit == "根" || unit == "膛" ? 1 : 0; }

int CProjectCal::InitSimCalEntity(CGjSelInfo* record, int mode, int floorId, CCalEntity* /*parent*/, int initProp,
                                  CCalEntity*& entity)
{
    entity = nullptr;
    if (!record) return 0;

    const int comId = record->GetComId();
    CCalRuleManager* rules = CCalRuleManager::Instance();
    NDataModelDataSet* set = rules->GetRuleDataSet();
    const int firstRow = rules->GetComRuleDataSetRow(comId);
    const int rowCount = set ? set->GetRowCount() : 0;

    // A component whose lines give no rows may point at the next
    // component's first row: its floor is then the project's.
    const bool ownRow = firstRow >= 1 && firstRow <= rowCount &&
                        set->GetAsInteger(rules->m_nComIDIndex, firstRow) == comId;
    int floor = kUnknownFloor;
    if (!ownRow) {
        if (!CSLComponentManager::Instance()->GetFloorId(comId, floor)) floor = kUnknownFloor;
    } else {
        floor = set->GetAsInteger(rules->m_nFloorIDIndex, firstRow);
    }

    int comType = record->GetComType();
    if (comType < 1) comType = CSLComponentManager::Instance()->GetComType(comId);
    const AcDbObjectId objId = record->GetObjId();

    CCalEntity* built = CCalEntitesFactory::Instance()->NewCalEntity(comId, comType);
    built->SetAcdbID(SComIndi{comId, comType, objId});
    built->SetFloorID(floor);
    built->SetComType(comType);

    CModelView* view = CModelViewManager::Instance()->NewModelView(comType);
    view->SetCalEntity(built);
    view->SetComID(comId);
    built->SetModelView(view);

    if (GetSafeCalMode())
        SL_UIFunction::sendErrorMsg(fmt::format("CCalEntity ComID:{} ComType:{} FloorID:{} Handle:{}", comId, comType,
                                                floor, built->GetEntityObjecId_ChildHandle()),
                                    kSafeModeMsgCode);

    if (firstRow > 0) {
        for (int row = firstRow; row <= rowCount && set->GetAsInteger(rules->m_nComIDIndex, row) == comId; ++row) {
            CCalItem* item = CCalEntitesFactory::Instance()->NewCalItem(set->GetAsInteger(rules->m_nCalItemIDIndex, row));
            item->SetItemMode(set->GetAsInteger(rules->m_nModeIndex, row));
            item->SetItemName(set->GetAsString(rules->m_nCalItemNameIndex, row));
            item->SetItemRuleID(set->GetAsString(rules->m_nDEIndexIndex, row));
            item->SetSpecCalInfo(set->GetAsInteger(rules->m_nCalModeIndex, row),
                                 set->GetAsFloat(rules->m_nCalValueIndex, row));
            built->AddCalItem(item);

            const std::string sizes = set->GetAsString(rules->m_nFJCCIndex, row);
            if (!sizes.empty()) {
                CPropVariants bag;
                if (!ParseAttachSizes(*this, comId, comType, sizes, bag)) {
                    ReportAttachSizeError(g_bAttachErrorShown, built);
                    delete built;
                    return 0;
                }
                item->SetAccesProp(bag);
            }
            item->SetUnit(set->GetAsString(rules->m_nUnitIndex, row));
            AddItemRules(item, comType, set->GetAsString(rules->m_nCalAlgRuleIndex, row));
        }
    }

    CComProp* prop = CComPropObjManager::Instance()->GetComProp(comType);
    built->SetComProp(prop);
    prop->SetPropW(record->GetPropW());
    std::vector<AcDbObjectId> neighbours;
    CZoomSelectManager::Instance()->GetGJZoomSelect_Normal(objId, neighbours);
    prop->SetGJRelation(floorId, neighbours);

    const bool isUnion = record->IsUnion() != 0;
    if (initProp) {
        if (!isUnion) {
            if (!LoadProp(*this, built, false)) {
                delete built;
                return 0;
            }
        }
        built->SetFinishInit();
    }
    view->SetComProp(built->GetPropW());

    if (isUnion) {
        std::vector<CGjSelInfo*> children;
        record->GetUnionArray(children);
        for (CGjSelInfo* childRecord : children) {
            CCalEntity* child = nullptr;
            if (InitSimCalEntity(childRecord, mode, floorId, built, initProp, child) && child) {
                child->SetParentCalEntity(built);
                built->AddChildEntity(child);
            }
        }
        entity = built;
        return 1;
    }

    // The store deletes an entity it refuses.
    if (CCalEntitesManager::Instance()->AddCalEntity(built, comType))
        CZoomSelectManager::Instance()->ReSetZoomSelect(built);
    else
        built = nullptr;
    entity = built;
    return 1;
}

int CProjectCal::InitSimEntity_ComProp(CCalEntity* entity)
{
    if (!entity) return 1;
    for (auto& [id, neighbour] : *entity->GetRelEntityMap()) {
        if (!neighbour || neighbour->IsUnionEntity() || neighbour->GetCalEntityMode() > 0) continue;
        if (LoadProp(*this, neighbour, false)) {
            if (CModelView* view = neighbour->GetModelView()) view->SetComProp(neighbour->GetPropW());
            neighbour->SetFinishInit();
        }
    }
    for (CCalEntity* child : *entity->GetChildEntityArr()) InitSimEntity_ComProp(child);
    if (entity->GetCalEntityMode() > 0 || entity->IsUnionEntity()) return 1;
    if (LoadProp(*this, entity, true)) {
        if (CModelView* view = entity->GetModelView()) view->SetComProp(entity->GetPropW());
        entity->SetFinishInit();
    }
    return 1;
}
