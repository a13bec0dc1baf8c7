/*
 * The counterpart of CGJType_ListArray for the GJ_GJTypeTree data file: one shared instance, read
 * at the first Instance(), that forwards each question to its lists. Pointers from GetListArray
 * are valid until Release.
 */
#include "RuleBook/CGJ_GJType_ListArray.h"

#include "RuleBook/CGridFaceManager.h"

CGJ_GJType_ListArray* CGJ_GJType_ListArray::m_pInstance = nullptr;

CGJ_GJType_ListArray::CGJ_GJType_ListArray() : m_lists(CGridFaceManager::GJ_GJTypeTree) {}

CGJ_GJType_ListArray::~CGJ_GJType_ListArray() = default;

CGJ_GJType_ListArray* CGJ_GJType_ListArray::Instance()
{
    if (!m_pInstance)
        m_pInstance = new CGJ_GJType_ListArray();
    return m_pInstance;
}

void CGJ_GJType_ListArray::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CGJ_GJType_ListArray::GetListArray(CGJTypeBigList& bigTypes)
{
    m_lists.GetListArray(bigTypes);
}

int CGJ_GJType_ListArray::GetComTypeName(int id, std::string& name)
{
    return m_lists.GetComTypeName(id, name);
}

int CGJ_GJType_ListArray::GetComponentName(int id, std::string& name)
{
    return m_lists.GetComponentName(id, name);
}

int CGJ_GJType_ListArray::GetAllComTypeArray(std::vector<std::string>& texts)
{
    // Texts and ids come from the same list in the same order, so entry n here belongs to entry n
    // of GetIntComTypeArray.
    m_lists.GetIdNameTexts(m_lists.BaseFloorList(), texts);
    return 1;
}

int CGJ_GJType_ListArray::GetIntComTypeArray(std::vector<unsigned>& ids)
{
    m_lists.GetIds(m_lists.BaseFloorList(), ids);
    return 1;
}
