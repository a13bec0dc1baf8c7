#include "ProjectDb/CSLComponentManager.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/ParmNames.h"

#include <algorithm>

CSLComponentManager* CSLComponentManager::s_instance = nullptr;

namespace {

using VP = CProject_VectorParmsTable::CFieldInfo;
using CP = CSysComParamsSetTable::CFieldInfo;

CConnect_sqlite* Project()
{
    return CConnectManager::Instance()->GetConnectCtrl(CQnDataBase::ProjectDataBase);
}

long long L(int v)
{
    return static_cast<long long>(v);
}

bool Exists(const char* sql, int id)
{
    CConnect_sqlite* c = Project();
    long long n = 0;
    return c && c->QueryInt(sql, {L(id)}, n) && n > 0;
}

bool FloorExists(int floor)
{
    return Exists("SELECT count(*) FROM \"Floor\" WHERE \"id\" = ?", floor);
}

template <class T>
T* NewLayout()
{
    T* set = new T();
    set->InitFieldStr();
    if (CConnect_sqlite* c = Project()) set->SetTableStore(c);
    return set;
}

}  // namespace

CSLComponentManager* CSLComponentManager::Instance()
{
    if (!s_instance) s_instance = new CSLComponentManager();
    return s_instance;
}

void CSLComponentManager::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CSLComponentManager::~CSLComponentManager() = default;

void CSLComponentManager::ResetCache()
{
    m_generation = 0;
    Sync();
}

void CSLComponentManager::Sync()
{
    const unsigned gen = CConnectManager::GetProjectGeneration();
    if (gen == m_generation) return;
    m_generation = gen;
    m_parmSets.clear();
    m_shapes.clear();
    m_catalogue.clear();
    m_retiredSets.clear();
    m_retiredShapes.clear();
    m_curFloor = NoFloor;
    m_curCom = NoComponent;
    if (!Project()) return;
    CAccessProject_ProjectInfoTable info;
    std::string text;
    if (info.GetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::CurFloorID, text) && !qnstr::Trim(text).empty()) {
        const int floor = qnstr::Atoi(text);
        if (FloorExists(floor)) m_curFloor = floor;
    }
    text.clear();
    if (info.GetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::CurComID, text) && !qnstr::Trim(text).empty()) {
        const int com = qnstr::Atoi(text);
        if (IsComponent(com)) m_curCom = com;
    }
}

// --- current floor and component ---------------------------------------------

int CSLComponentManager::GetCurFloorID()
{
    Sync();
    return m_curFloor;
}

int CSLComponentManager::SetCurFloorID(int floor)
{
    Sync();
    if (!Project() || (floor != NoFloor && !FloorExists(floor))) return 0;
    return StoreCurrent(CAccessProject_ProjectInfoTable::CurFloorID, "当前楼层", floor, m_curFloor);
}

int CSLComponentManager::GetCurComID()
{
    Sync();
    return m_curCom;
}

int CSLComponentManager::SetCurComID(int comId)
{
    Sync();
    if (!Project() || (comId != NoComponent && !IsComponent(comId))) return 0;
    return StoreCurrent(CAccessProject_ProjectInfoTable::CurComID, "当前构件", comId, m_curCom);
}

int CSLComponentManager::StoreCurrent(const char* parm, const char* displayName, int value, int& current)
{
    if (!CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(parm, std::to_string(value), displayName))
        return 0;
    current = value;
    return 1;
}

int CSLComponentManager::GetCurComName(std::string& name)
{
    return GetComName(GetCurComID(), name);
}

// --- identity -----------------------------------------------------------------

int CSLComponentManager::IsComponent(int comId)
{
    return Exists("SELECT count(*) FROM \"Components\" WHERE \"id\" = ?", comId) ? 1 : 0;
}

int CSLComponentManager::GetComType(int comId, int& type)
{
    CConnect_sqlite* c = Project();
    long long v = 0;
    if (!c || !c->QueryInt("SELECT \"comtype\" FROM \"Components\" WHERE \"id\" = ?", {L(comId)}, v)) return 0;
    type = static_cast<int>(v);
    return 1;
}

int CSLComponentManager::GetComType(int comId)
{
    int type = -1;
    GetComType(comId, type);
    return type;
}

int CSLComponentManager::GetComName(int comId, std::string& name)
{
    CConnect_sqlite* c = Project();
    std::string v;
    if (!c || !c->QueryText("SELECT coalesce(\"comname\", '') FROM \"Components\" WHERE \"id\" = ?", {L(comId)}, v))
        return 0;
    name = v;
    return 1;
}

std::string CSLComponentManager::GetComName(int comId)
{
    std::string name;
    GetComName(comId, name);
    return name;
}

int CSLComponentManager::GetFloorId(int comId, int& floor)
{
    CConnect_sqlite* c = Project();
    long long v = 0;
    if (!c || !c->QueryInt("SELECT coalesce(\"floorid\", -1000) FROM \"Components\" WHERE \"id\" = ?", {L(comId)}, v))
        return 0;
    floor = static_cast<int>(v);
    return 1;
}

int CSLComponentManager::GetFloorId(int comId)
{
    int floor = NoFloor;
    GetFloorId(comId, floor);
    return floor;
}

// --- parameters -----------------------------------------------------------------

CSysComParamsSetTable* CSLComponentManager::GetComParmDataSet(int comId)
{
    Sync();
    CConnect_sqlite* c = Project();
    if (!c || !IsComponent(comId)) return nullptr;
    std::unique_ptr<CSysComParamsSetTable> set(NewLayout<CSysComParamsSetTable>());
    if (!c->GetDataSet(set.get(), "\"comid\" = ?", {std::to_string(comId)})) return nullptr;
    ComposeShapeText(comId, *set);
    return set.release();
}

int CSLComponentManager::GetComParmDataSet(int comId, CSysComParamsSetTable*& set)
{
    Sync();
    set = nullptr;
    auto it = m_parmSets.find(comId);
    if (it == m_parmSets.end()) {
        std::unique_ptr<CSysComParamsSetTable> loaded(GetComParmDataSet(comId));
        if (!loaded) return 0;
        it = m_parmSets.emplace(comId, std::move(loaded)).first;
    }
    set = it->second.get();
    return 1;
}

int CSLComponentManager::GetComParmDataSet(int comId, NDataModelDataSet*& set)
{
    CSysComParamsSetTable* own = nullptr;
    const int ok = GetComParmDataSet(comId, own);
    set = own;
    return ok;
}

std::unique_ptr<CProject_VectorParmsTable> CSLComponentManager::LoadVectorParms(int comId)
{
    CConnect_sqlite* c = Project();
    if (!c) return nullptr;
    std::unique_ptr<CProject_VectorParmsTable> set(NewLayout<CProject_VectorParmsTable>());
    if (!c->GetDataSet(set.get(), "\"comid\" = ?", {std::to_string(comId)})) return nullptr;
    return set;
}

const CProject_VectorParmsTable* CSLComponentManager::CurrentVectorParms(int comId)
{
    Sync();
    if (!IsComponent(comId)) return nullptr;
    ComShapes& entry = m_shapes[comId];
    if (!entry.parms) entry.parms = LoadVectorParms(comId);
    return entry.parms.get();
}

CProject_VectorParmsTable* CSLComponentManager::GetVectorParmDataSet(int comId)
{
    const CProject_VectorParmsTable* current = CurrentVectorParms(comId);
    if (!current) return nullptr;
    CProject_VectorParmsTable* copy = NewLayout<CProject_VectorParmsTable>();
    copy->RowsCopy(*current);
    copy->AcceptChanges();
    return copy;
}

int CSLComponentManager::GetVectorParmDataSet(int comId, CProject_VectorParmsTable*& set)
{
    set = GetVectorParmDataSet(comId);
    return set ? 1 : 0;
}

int CSLComponentManager::GetVectorParmDataSet(int comId, NDataModelDataSet*& set)
{
    set = GetVectorParmDataSet(comId);
    return set ? 1 : 0;
}

int CSLComponentManager::SetVectorParmDataSet(int comId, const NDataModelDataSet* set)
{
    m_error.clear();
    if (!set || set->GetFieldIndex(VP::parmname) < 0 || set->GetFieldIndex(VP::parmvalue) < 0) {
        m_error = "形状参数表缺少 parmname 或 parmvalue 字段";
        return 0;
    }
    if (!CurrentVectorParms(comId)) {
        m_error = qnstr::Format("构件%d不存在", comId);
        return 0;
    }
    const int vectorId = GetVectorID(comId);
    std::unique_ptr<CProject_VectorParmsTable> parms(NewLayout<CProject_VectorParmsTable>());
    parms->RowsCopy(*set);
    for (int row = 1; row <= parms->GetRowCount(); ++row) {
        parms->SetAsInteger(VP::comid, row, comId);
        if (parms->IsNull(parms->GetFieldIndex(VP::vectorid), row)) parms->SetAsInteger(VP::vectorid, row, vectorId);
    }
    parms->AcceptChanges();
    m_shapes[comId].parms = std::move(parms);
    // The shape text of the registry's own parameter set follows.
    auto it = m_parmSets.find(comId);
    if (it != m_parmSets.end()) ComposeShapeText(comId, *it->second);
    return 1;
}

int CSLComponentManager::SetVectorEntityInfo(int comId, const NDataModelDataSet* set)
{
    return SetVectorParmDataSet(comId, set);
}

void CSLComponentManager::ComposeShapeText(int comId, CSysComParamsSetTable& set)
{
    const CProject_VectorParmsTable* parms = CurrentVectorParms(comId);
    if (!parms || parms->GetRowCount() == 0) return;
    std::string text = "形状参数#";
    for (int row = 1; row <= parms->GetRowCount(); ++row) {
        if (row > 1) text += "|";
        text += parms->GetAsString(VP::parmdisname, row) + "&" + parms->GetAsString(VP::parmname, row) + "&" +
                parms->GetAsString(VP::parmvalue, row) + "&" + parms->GetAsString(VP::parmlist, row);
    }
    for (int row = 1; row <= set.GetRowCount(); ++row)
        if (set.GetAsString(CP::parmname, row) == CComParmsSet_ParmName::VectorID)
            set.SetAsString(CP::InvalidMsg, row, text);
    set.AcceptChanges();
}

int CSLComponentManager::GetVectorID(int comId)
{
    const CProject_VectorParmsTable* parms = CurrentVectorParms(comId);
    if (!parms) return 0;
    if (parms->GetRowCount() > 0 && !parms->IsNull(parms->GetFieldIndex(VP::vectorid), 1))
        return parms->GetAsInteger(VP::vectorid, 1);
    CConnect_sqlite* c = Project();
    std::string v;
    if (c && c->QueryText("SELECT \"parmvalue\" FROM \"ComParms\" WHERE \"comid\" = ? AND \"parmname\" = ? "
                          "ORDER BY \"id\" LIMIT 1",
                          {L(comId), std::string(CComParmsSet_ParmName::VectorID)}, v))
        return qnstr::Atoi(v);
    return 0;
}

const CQNVectorEntityInfo* CSLComponentManager::CatalogueShape(int vectorId)
{
    auto it = m_catalogue.find(vectorId);
    if (it != m_catalogue.end()) return it->second.get();
    std::unique_ptr<CQNVectorEntityInfo> shape;
    CConnect_sqlite* c = Project();
    std::string bytes;
    if (c && c->QueryText("SELECT \"VectorInfo\" FROM \"VectorGraph\" WHERE \"VectorIndex\" = ? ORDER BY \"id\" LIMIT 1",
                          {L(vectorId)}, bytes)) {
        shape = std::make_unique<CQNVectorEntityInfo>();
        if (!shape->ReadFromBuffer(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size())))
            shape.reset();
    }
    return m_catalogue.emplace(vectorId, std::move(shape)).first->second.get();
}

const CQNVectorEntityInfo* CSLComponentManager::GetVectorEntityInfo(int comId)
{
    const CProject_VectorParmsTable* parms = CurrentVectorParms(comId);
    if (!parms) return nullptr;
    const int vectorId = GetVectorID(comId);
    if (vectorId == 0) return nullptr;
    const CQNVectorEntityInfo* stored = CatalogueShape(vectorId);
    if (!stored) return nullptr;
    std::map<std::string, std::string> values;
    std::string signature = std::to_string(vectorId);
    for (int row = 1; row <= parms->GetRowCount(); ++row) {
        const std::string name = parms->GetAsString(VP::parmname, row);
        const std::string value = parms->GetAsString(VP::parmvalue, row);
        // The first row of a name gives its value.
        if (values.emplace(name, value).second) signature += "\n" + name + "=" + value;
    }
    auto& shapes = m_shapes[comId].shapes;
    auto it = shapes.find(signature);
    if (it == shapes.end()) it = shapes.emplace(signature, stored->Evaluate(values)).first;
    return it->second.get();
}

// --- creating and removing --------------------------------------------------------

int CSLComponentManager::CreateComponent(int comType, const std::string& name, int floor, int& comId)
{
    Sync();
    m_error.clear();
    CConnect_sqlite* c = Project();
    if (!c) {
        m_error = "没有打开的工程";
        return 0;
    }
    if (comType <= 0) {
        m_error = qnstr::Format("构件类型%d无效", comType);
        return 0;
    }
    if (qnstr::Trim(name).empty()) {
        m_error = "构件名称不能为空";
        return 0;
    }
    if (floor != NoFloor && !FloorExists(floor)) {
        m_error = qnstr::Format("楼层%d不存在", floor);
        return 0;
    }
    // The id is read and the row inserted under one write lock: another
    // process creating a component waits rather than taking the same id.
    if (!c->BeginWriteTrans()) {
        m_error = c->GetLastError();
        return 0;
    }
    long long maxId = 0;
    long long next = 0;
    bool ok = c->QueryInt("SELECT coalesce(max(\"id\"), ?) FROM \"Components\"", {L(FirstComID - 1)}, maxId);
    if (ok) {
        next = std::max<long long>(maxId + 1, FirstComID);
        if (next > LastComID) {
            c->RollbackTrans();
            m_error = qnstr::Format("构件ID已用尽：构件ID不能超过%d，无法再新建构件", LastComID);
            return 0;
        }
        ok = c->ExecuteSQL("INSERT INTO \"Components\" (\"id\", \"comtype\", \"comname\", \"floorid\", \"bz\") "
                           "VALUES (?, ?, ?, ?, '')",
                           {next, L(comType), name, L(floor)});
    }
    if (!ok || !c->CommitTrans()) {
        if (!ok) c->RollbackTrans();
        m_error = c->GetLastError();
        return 0;
    }
    comId = static_cast<int>(next);
    return 1;
}

int CSLComponentManager::DeleteComponent(int comId)
{
    Sync();
    CConnect_sqlite* c = Project();
    if (!c || !IsComponent(comId)) return 0;
    if (!c->BeginTrans()) return 0;
    const CDbParams id = {L(comId)};
    const bool ok = c->ExecuteSQL("DELETE FROM \"ComParms\" WHERE \"comid\" = ?", id) &&
                    c->ExecuteSQL("DELETE FROM \"VectorParms\" WHERE \"comid\" = ?", id) &&
                    c->ExecuteSQL("DELETE FROM \"QDDE\" WHERE \"comid\" = ?", id) &&
                    c->ExecuteSQL("DELETE FROM \"Components\" WHERE \"id\" = ?", id);
    if (!ok || !c->CommitTrans()) {
        if (!ok) c->RollbackTrans();
        m_error = c->GetLastError();
        return 0;
    }
    // What was handed out for the component stays valid until ResetCache;
    // later lookups no longer find it.
    if (auto it = m_parmSets.find(comId); it != m_parmSets.end()) {
        m_retiredSets.push_back(std::move(it->second));
        m_parmSets.erase(it);
    }
    if (auto it = m_shapes.find(comId); it != m_shapes.end()) {
        m_retiredShapes.push_back(std::move(it->second));
        m_shapes.erase(it);
    }
    if (m_curCom == comId) SetCurComID(NoComponent);
    return 1;
}
