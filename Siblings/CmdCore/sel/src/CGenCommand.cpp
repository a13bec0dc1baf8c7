/*
 * Base behaviour of a command bound to one drawing object, with its named values and a manager
 * built on first use. InitCommand stores the object id that highlighting, the inclusion test and
 * Clone then work from, and UnInitCommand drops it together with the context. DoFirstOP runs DoOP,
 * which runs Execute; the Execute here does nothing and returns 0.
 */
#include "CmdCore/CGenCommand.h"

#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"

IMPLEMENT_DYNCREATE(CGenCommand, CObject)

namespace {

bool Alive(const AcDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

int Highlight(const AcDbObjectId& id, bool on)
{
    AcDbEntity* ent = nullptr;
    if (!Alive(id) || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return 0;
    if (on)
        ent->highlight();
    else
        ent->unhighlight();
    // Left open for read, the entity would block a later open for write.
    ent->close();
    return 1;
}

}  // namespace

int CGenCommandContext::GetValue(const std::string& name, std::string& text) const
{
    const auto it = m_texts.find(name);
    if (it == m_texts.end()) return 0;
    text = it->second;
    return 1;
}

int CGenCommandContext::GetValue(const std::string& name, double& value) const
{
    const auto it = m_values.find(name);
    if (it == m_values.end()) return 0;
    value = it->second;
    return 1;
}

void CGenCommandContext::Clear()
{
    m_texts.clear();
    m_values.clear();
}

int CGenCommand::CanUndo(AcDbObjectId) { return 0; }

int CGenCommand::InitCommand(AcDbObjectId id)
{
    // A refused id leaves the earlier binding in place.
    if (!Alive(id)) return 0;
    m_ObjectId = id;
    return 1;
}

int CGenCommand::UnInitCommand()
{
    m_ObjectId = AcDbObjectId();
    m_Context.Clear();
    return 1;
}

// Without the null test an unbound command would match a null id.
int CGenCommand::CheckIsInclude(AcDbObjectId id) { return !id.isNull() && id == m_ObjectId ? 1 : 0; }

int CGenCommand::CheckValid(AcDbObjectId id) { return Alive(id) ? 1 : 0; }

int CGenCommand::IsSameGJ(AcDbObjectId id) { return CheckIsInclude(id); }

int CGenCommand::IsSameName(AcDbObjectId) { return 0; }

int CGenCommand::HighLight() { return Highlight(m_ObjectId, true); }

int CGenCommand::UnHighLight() { return Highlight(m_ObjectId, false); }

CGenCommand* CGenCommand::Clone()
{
    // Created through the runtime class, so the copy has this object's own class; the caller
    // deletes it.
    CObject* made = GetRuntimeClass()->CreateObject();
    auto* copy = qnclass::DynamicDowncast<CGenCommand>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->m_ObjectId = m_ObjectId;
    copy->m_Context = m_Context;
    return copy;
}

int CGenCommand::Execute() { return 0; }

int CGenCommand::DoOP() { return Execute(); }

int CGenCommand::DoFirstOP() { return DoOP(); }

CGenCommandManager* CGenCommandManager::s_instance = nullptr;

CGenCommandManager* CGenCommandManager::Instance()
{
    if (!s_instance) s_instance = new CGenCommandManager();
    return s_instance;
}

void CGenCommandManager::Release()
{
    // Pointers obtained from Instance dangle after this; the next Instance call builds a new
    // manager.
    delete s_instance;
    s_instance = nullptr;
}

int CGenCommandManager::GetArgs(std::vector<std::string>& args) const
{
    args = m_Args;
    return 1;
}
