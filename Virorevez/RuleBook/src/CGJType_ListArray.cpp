/*
 * Gives the whole program one shared copy of the component-type lists read from the GJTypeTree
 * data file. The first Instance() reads the file, later calls pass straight through to the lists,
 * and Release frees them, which also ends the pointers handed out by GetListArray.
 */
#include "RuleBook/CGJType_ListArray.h"

#include "RuleBook/CGridFaceManager.h"

CGJType_ListArray* CGJType_ListArray::m_pInstance = nullptr;

CGJType_ListArray::CGJType_ListArray() : m_lists(CGridFaceManager::GJTypeTree) {}

CGJType_ListArray::~CGJType_ListArray() = default;

CGJType_ListArray* CGJType_ListArray::Instance()
{
    if (!m_pInstance)
        m_pInstance = new CGJType_ListArray();
    return m_pInstance;
}

void CGJType_ListArray::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CGJType_ListArray::GetListArray(CGJTypeBigList& bigTypes)
{
    m_lists.GetListArray(bigTypes);
}

int CGJType_ListArray::GetComTypeName(int id, std::string& name)
{
    return m_lists.GetComTypeName(id, name);
}

int CGJType_ListArray::GetComponentName(int id, std::string& name)
{
    return m_lists.GetComponentName(id, name);
}

int CGJType_ListArray::GetAllComTypeArray(std::vector<std::string>& texts)
{
    // Texts of the form "id|name" from the base-floor list, each family followed by its members.
    m_lists.GetIdNameTexts(m_lists.BaseFloorList(), texts);
    return 1;
}

int CGJType_ListArray::GetAllComTyp_SLGJ_Array(std::vector<std::string>& texts)
{
    // The same form, but from the list of all types.
    m_lists.GetIdNameTexts(m_lists.AllTypesList(), texts);
    return 1;
}

int CGJType_ListArray::GetComType_ComTypeName(std::string name, int& id)
{
    return m_lists.GetComType_ComTypeName(name, id);
}
