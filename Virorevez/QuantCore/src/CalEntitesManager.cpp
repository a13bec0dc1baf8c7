#include "QuantCore/CalEntitesManager.h"

#include <charconv>
#include <fmt/format.h>
#include <memory>

#include "ClassLib/StructuredException.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AdsDef.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "RuleBook/CGJTypeRuleManager.h"
#include "RuleBook/CGJType_ListArray.h"
#include "ToolChest/QnMfcFun.h"

namespace {

const char* const kStoreFileLine = "\n FILE:CalEntitesManager 6/6/2008 17:30";
const char* const kTraceFile = "C:\\test.txt";

// A decimal type id; 0 for a text that is no number.
int StoreTypeId(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    return ec == std::errc() ? v : 0;
}

}  // namespace

// --- one list -----------------------------------------------------------------

CCalEntityList::~CCalEntityList()
{
    for (auto& [id, e] : m_entities)
        delete e;
    m_entities.clear();
}

int CCalEntityList::AddCalEntity(CCalEntity* entity)
{
    if (!entity)
        return 0;
    return m_entities.emplace(entity->GetAcdbID(), entity).second ? 1 : 0;
}

CCalEntity* CCalEntityList::FindEntity(const AcDbObjectId& id) const
{
    auto it = m_entities.find(id);
    return it == m_entities.end() ? nullptr : it->second;
}

int CCalEntityList::RemoveEntity(CCalEntity* entity)
{
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it) {
        if (it->second == entity) {
            m_entities.erase(it);
            delete entity;
            return 1;
        }
    }
    return 0;
}

std::vector<CCalEntity*>* CCalEntityList::GetCalEntitys() const
{
    auto* out = new std::vector<CCalEntity*>;
    out->reserve(m_entities.size());
    for (const auto& [id, e] : m_entities)
        out->push_back(e);
    return out;
}

std::string CCalEntityList::TraceListInfo() const
{
    std::string text;
    for (const auto& [id, e] : m_entities)
        if (e)
            text += e->TraceEntityInfo();
    return text;
}

// --- the store ------------------------------------------------------------------

CCalEntitesManager* CCalEntitesManager::m_instance = nullptr;

CCalEntitesManager* CCalEntitesManager::Instance()
{
    if (!m_instance)
        m_instance = new CCalEntitesManager;
    return m_instance;
}

void CCalEntitesManager::Release()
{
    delete m_instance;
    m_instance = nullptr;
}

CCalEntitesManager::CCalEntitesManager()
{
    m_lists.reserve(10);
    InitList();
}

CCalEntitesManager::~CCalEntitesManager()
{
    for (int type : m_order)
        delete m_lists[type];
    m_lists.clear();
    m_order.clear();
}

void CCalEntitesManager::AddList(int comType)
{
    if (m_lists.count(comType))
        return;
    m_lists[comType] = new CCalEntityList;
    m_order.push_back(comType);
}

void CCalEntitesManager::InitList()
{
    m_nCurCalFloorID = -1;
    {
        CGJTypeRuleManager tree;
        if (tree.LoadXML("GJTypeTree", CGJTypeRuleManager::BaseFloor)) {
            std::vector<CGJTypeRuleNode*> nodes;
            tree.GetObjectArray(nodes);
            for (const CGJTypeRuleNode* node : nodes) {
                if (!node)
                    continue;
                const int type = StoreTypeId(node->ComType);
                if (type % 100 != 0)
                    AddList(type);
            }
        }
    }
    AddList(301);
}

CCalEntityList* CCalEntitesManager::GetList(int comType) const
{
    auto it = m_lists.find(comType);
    return it == m_lists.end() ? nullptr : it->second;
}

std::vector<int> CCalEntitesManager::GetListTypes() const { return m_order; }

int CCalEntitesManager::AddCalEntity(CCalEntity* entity, int comType)
{
    if (!entity)
        return 0;
    // An entity the store already holds stays where it is: deleting it as a
    // refused newcomer would leave its list with a freed pointer.
    for (int type : m_order)
        if (m_lists.at(type)->FindEntity(entity->GetAcdbID()) == entity)
            return 0;
    CCalEntityList* list = GetList(comType);
    if (!list || !list->AddCalEntity(entity)) {
        delete entity;
        return 0;
    }
    return 1;
}

int CCalEntitesManager::RemoveEntity(CCalEntity* entity)
{
    if (!entity)
        return 0;
    CCalEntityList* list = GetList(entity->GetComType());
    if (!list || list->FindEntity(entity->GetAcdbID()) != entity)
        return 0;
    // Neither its union nor its members may keep a pointer to it.
    if (CCalEntity* parent = entity->GetParentCalEntity())
        std::erase(*parent->GetChildEntityArr(), entity);
    for (CCalEntity* member : *entity->GetChildEntityArr())
        if (member && member->GetParentCalEntity() == entity)
            member->SetParentCalEntity(nullptr);
    // The stored entities that relate to it must not keep a pointer to it.
    for (int type : m_order)
        for (const auto& [id, e] : m_lists.at(type)->Entities())
            if (e && e != entity)
                std::erase_if(*e->GetRelEntityMap(), [entity](const auto& rel) { return rel.second == entity; });
    return list->RemoveEntity(entity);
}

CCalEntity* CCalEntitesManager::FindEntity(int comType, const AcDbObjectId& id) const
{
    CTiming timing("CCalEntitesManager::FindEntity", 1, "CCalEntitesManager");
    CCalEntityList* list = GetList(comType);
    return list ? list->FindEntity(id) : nullptr;
}

CCalEntity* CCalEntitesManager::FindEntity(int comType, std::uint64_t id) const
{
    AcDbObjectId oid;
    oid.setFromOldId(static_cast<std::int64_t>(id));
    return FindEntity(comType, oid);
}

CCalEntity* CCalEntitesManager::FindEntity(const AcDbObjectId& id) const
{
    for (int type : m_order)
        if (CCalEntity* e = m_lists.at(type)->FindEntity(id))
            return e;
    return nullptr;
}

int CCalEntitesManager::FindPromp(const AcDbObjectId& id, CPropVariants& props) const
{
    try {
        for (int type : m_order) {
            CCalEntity* e = m_lists.at(type)->FindEntity(id);
            if (!e)
                continue;
            e->TraceRelEntityInfo();
            if (CComProp* bag = e->GetPropW()) {
                props = *bag->GetProps();
                return 1;
            }
        }
        return 0;
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        acutPrintf("%s", kStoreFileLine);
        return 0;
    }
}

std::vector<CCalEntity*>* CCalEntitesManager::GetCalEntitys() const
{
    auto* out = new std::vector<CCalEntity*>;
    for (int type : m_order)
        for (const auto& [id, e] : m_lists.at(type)->Entities())
            out->push_back(e);
    return out;
}

std::vector<CCalEntity*>* CCalEntitesManager::GetCalEntitys(CCalEntity* entity, int comType) const
{
    auto* out = new std::vector<CCalEntity*>;
    if (!entity)
        return out;
    for (const auto& [id, e] : *entity->GetRelEntityMap())
        if (e && e->GetComType() == comType && e->GetCalEntityMode() != -1)
            out->push_back(e);
    return out;
}

int CCalEntitesManager::GetCalEntitys(CCalEntity* entity, int comType, std::vector<CCalEntity*>& out) const
{
    if (!GetList(comType))
        return 0;
    std::unique_ptr<std::vector<CCalEntity*>> related(GetCalEntitys(entity, comType));
    for (CCalEntity* e : *related)
        if (e)
            out.push_back(e);
    return 1;
}

std::vector<CCalEntity*>* CCalEntitesManager::GetCalEntitys(int) const { return nullptr; }

int CCalEntitesManager::GetInitEntityComType(std::vector<unsigned>& types) const
{
    types.clear();
    for (int type : m_order)
        if (!m_lists.at(type)->Entities().empty())
            types.push_back(static_cast<unsigned>(type));
    return 1;
}

int CCalEntitesManager::GetAllNeedShowIDArr(std::vector<AcDbEntity*>& out) const
{
    out.clear();
    for (int type : m_order)
        for (const auto& [id, e] : m_lists.at(type)->Entities())
            if (e)
                e->GetNeedShowIDArr(out);
    return 1;
}

int CCalEntitesManager::SetMultiFloorMode(int)
{
    for (int type : m_order)
        for (const auto& [id, e] : m_lists.at(type)->Entities())
            if (e)
                e->SetMultiFloorMode(1);
    return 1;
}

int CCalEntitesManager::CheckCalEntites_Error() const
{
    try {
        int result = 1;
        CSLComponentManager* db = CSLComponentManager::Instance();
        for (int type : m_order) {
            std::unique_ptr<std::vector<CCalEntity*>> all(m_lists.at(type)->GetCalEntitys());
            for (CCalEntity* e : *all) {
                if (!e)
                    continue;
                const int dbType = db->GetComType(e->GetComID());
                if (dbType != e->GetComType() || type != e->GetComType()) {
                    SL_UIFunction::sendErrorMsg(
                        fmt::format("ListComType:{} TrueComType:{} NewComID:{} NewComType:{}", type, dbType,
                                    e->GetComID(), e->GetComType()),
                        110);
                    result = 0;
                }
            }
        }
        return result;
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        acutPrintf("%s", kStoreFileLine);
        return 0;
    }
}

int CCalEntitesManager::CheckCalEntity_Error(CCalEntity* entity) const
{
    if (!entity)
        return 1;
    const int dbType = CSLComponentManager::Instance()->GetComType(entity->GetComID());
    if (dbType != entity->GetComType()) {
        const std::string msg = fmt::format("主实体出现错误 主实体ComID:{} 主实体ComType:{} 数据库ComType:{}",
                                            entity->GetComID(), entity->GetComType(), dbType);
        SL_UIFunction::sendErrorMsg(msg, 2002);
        SL_UIFunction::QNMessageBox(msg, std::string(), 0);
    }
    for (const auto& [id, rel] : *entity->GetRelEntityMap()) {
        if (!rel)
            continue;
        CCalEntityList* list = GetList(rel->GetComType());
        if (list && !list->FindEntity(rel->GetAcdbID())) {
            std::string handle;
            SL_UIFunction::ObjectID2sHandle(rel->GetAcdbID(), handle);
            const std::string msg = fmt::format("发现实体无法对应错误 实体ComID:{} 实体ComType:{} 实体Handle:{}",
                                                rel->GetComID(), rel->GetComType(), handle);
            SL_UIFunction::sendErrorMsg(msg, 2002);
            SL_UIFunction::QNMessageBox(msg, std::string(), 0);
        }
    }
    return 1;
}

void CCalEntitesManager::TraceEntityManagerInfo() const
{
    std::string text;
    for (int type : m_order) {
        try {
            CCalEntityList* list = m_lists.at(type);
            if (!list) {
                SL_UIFunction::QNMessageBox("输出 CalEntityList 出错!", std::string(), 0);
                continue;
            }
            std::string name;
            CGJType_ListArray::Instance()->GetComTypeName(type, name);
            text += fmt::format("构件类型:<<{}>>\r\n", name);
            text += list->TraceListInfo();
        } catch (const CStructuredException&) {
            throw;
        } catch (...) {
            SL_UIFunction::QNMessageBox(fmt::format("Trace ComType: {} Error", type), std::string(), 0);
            break;
        }
    }
    // A trace that did not reach its file is no trace: say so, not "Done".
    if (!QnMfc::Fun::SaveFileContent(kTraceFile, text)) {
        SL_UIFunction::QNMessageBox(fmt::format("{} 写入失败!", kTraceFile), std::string(), 0);
        return;
    }
    SL_UIFunction::QNMessageBox("Done", std::string(), 0);
}
