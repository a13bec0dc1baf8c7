/*
 * Turns the flat node list of a type-tree file into families of component types, and answers id
 * and name lookups on them. The constructor builds two lists from the same file, one from the
 * base-floor section and one from the section of all types. The id and name lookups search the
 * second; callers who ask for the array get the first. The families and their members are owned
 * here and live as long as the object.
 */
#include "RuleBook/CGJType_BTypeList.h"

#include "ClassLib/StrUtil.h"

namespace {

int IdOf(const std::string& text)
{
    return qnstr::Atoi(text);
}

bool IsBigType(const std::string& idText)
{
    // 900 and 1000 are families, 902 is a member. An id of 0 also counts as a family.
    return IdOf(idText) % 100 == 0;
}

void DeleteList(CGJTypeBigList& list)
{
    for (CGJType_BTypeList* big : list)
        delete big;
    list.clear();
}

}  // namespace

CGJType_BTypeList::~CGJType_BTypeList()
{
    for (CGJType_STypeList* small : m_STypeList)
        delete small;
    m_STypeList.clear();
}

CGJTypeLists::CGJTypeLists(std::string key) : m_key(std::move(key))
{
    CreateListArray(1);
    CreateListArray(0);
}

CGJTypeLists::~CGJTypeLists()
{
    DeleteList(m_baseFloor);
    DeleteList(m_allTypes);
}

void CGJTypeLists::CreateListArray(int flag)
{
    CGJTypeBigList& list = flag ? m_baseFloor : m_allTypes;
    // The loader is shared by both builds and drops its nodes at each load, so the texts are
    // copied into new objects below.
    m_loader.LoadXML(m_key, flag ? CGJTypeRuleManager::BaseFloor : CGJTypeRuleManager::AllComType);
    std::vector<CGJTypeRuleNode*> nodes;
    m_loader.GetObjectArray(nodes);

    CGJType_BTypeList* current = nullptr;
    for (const CGJTypeRuleNode* node : nodes) {
        if (IsBigType(node->ComType)) {
            // A family joins the list only when the next one begins; the last is added after the
            // loop. The ids 900, 902, 903, 1000 give family 900 with two members and family 1000
            // with none.
            if (current)
                list.push_back(current);
            current = new CGJType_BTypeList();
            current->m_strName = node->Name;
            current->m_strComType = node->ComType;
        } else if (current) {
            // Members met before the first family have no parent and are left out.
            auto* small = new CGJType_STypeList();
            small->m_strName = node->Name;
            small->m_strComType = node->ComType;
            small->m_strComName = node->ComName;
            small->m_strShowRelation = node->ShowRelation;
            current->m_STypeList.push_back(small);
        }
    }
    if (current)
        list.push_back(current);
}

void CGJTypeLists::GetListArray(CGJTypeBigList& out) const
{
    // Appends pointers that remain owned by this object; the caller must not delete them.
    out.insert(out.end(), m_baseFloor.begin(), m_baseFloor.end());
}

int CGJTypeLists::GetComTypeName(int id, std::string& name) const
{
    // Keeps small ids out, so that 0 cannot match a family whose own id is 0.
    if (id < 100)
        return 0;
    for (const CGJType_BTypeList* big : m_allTypes) {
        // A family is tested before its members, and the first match in file order wins.
        if (IdOf(big->m_strComType) == id) {
            name = big->m_strName;
            return 1;
        }
        for (const CGJType_STypeList* small : big->m_STypeList) {
            if (IdOf(small->m_strComType) == id) {
                name = small->m_strName;
                return 1;
            }
        }
    }
    return 0;
}

int CGJTypeLists::GetComponentName(int id, std::string& name) const
{
    if (id < 100)
        return 0;
    for (const CGJType_BTypeList* big : m_allTypes) {
        if (IdOf(big->m_strComType) == id)
            return 0;  // a family has no component name
        for (const CGJType_STypeList* small : big->m_STypeList) {
            if (IdOf(small->m_strComType) == id) {
                name = small->m_strComName;
                return 1;
            }
        }
    }
    return 0;
}

int CGJTypeLists::GetComType_ComTypeName(const std::string& name, int& id) const
{
    for (const CGJType_BTypeList* big : m_allTypes) {
        for (const CGJType_STypeList* small : big->m_STypeList) {
            // Exact match on member names only: a family's name is not found, and of equal names
            // the first gives the id.
            if (small->m_strName == name) {
                id = IdOf(small->m_strComType);
                return 1;
            }
        }
    }
    return 0;
}

void CGJTypeLists::GetIdNameTexts(const CGJTypeBigList& list, std::vector<std::string>& out) const
{
    // Replaces the caller's content, unlike GetListArray, which appends.
    out.clear();
    for (const CGJType_BTypeList* big : list) {
        out.push_back(big->m_strComType + "|" + big->m_strName);
        for (const CGJType_STypeList* small : big->m_STypeList)
            out.push_back(small->m_strComType + "|" + small->m_strName);
    }
}

void CGJTypeLists::GetIds(const CGJTypeBigList& list, std::vector<unsigned>& out) const
{
    out.clear();
    for (const CGJType_BTypeList* big : list) {
        out.push_back(static_cast<unsigned>(IdOf(big->m_strComType)));
        for (const CGJType_STypeList* small : big->m_STypeList)
            out.push_back(static_cast<unsigned>(IdOf(small->m_strComType)));
    }
}
