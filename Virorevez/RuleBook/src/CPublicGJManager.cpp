/*
 * Keeps named groups of component ids under each component type for the current project, and
 * mirrors them in PublicGJ.ini in the project folder. The file is read when the singleton is built
 * and written back when it is destroyed, so an edit stays in memory until then unless
 * SavePublicGJInfo is called. Inserting merges into the group of the same type and name, which
 * keeps names unique within a type and ids unique within a group. The queries and removals rely on
 * both.
 */
#include "RuleBook/CPublicGJManager.h"

#include <algorithm>
#include <fstream>

#include "ClassLib/StrUtil.h"
#include "IniNumbers.h"
#include "ProjectDb/CConnectManager.h"
#include "RuleBook/CGJType_ListArray.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/Paths.h"

CPublicGJManager* CPublicGJManager::m_pInstance = nullptr;

namespace {

std::string CurrentProjectDir()
{
    return CConnectManager::Instance()->GetFileDir(CQnDataBase::ProjectDataBase);
}

}  // namespace

CPublicGJManager::CPublicGJType::~CPublicGJType()
{
    for (CPublicGJInfo* info : m_PublicGJs)
        delete info;
    m_PublicGJs.clear();
}

CPublicGJManager::CPublicGJManager()
{
    InitPublicGJInfo();
}

// Saving comes first because it walks the same entries that the loop then frees.
CPublicGJManager::~CPublicGJManager()
{
    SavePublicGJInfo();
    for (auto& [type, entry] : m_Types)
        delete entry;
    m_Types.clear();
}

// A change of project destroys the old instance here, so callers must fetch the pointer again
// instead of keeping it across a switch.
CPublicGJManager* CPublicGJManager::Instance()
{
    if (m_pInstance && m_pInstance->m_strProjectDir != CurrentProjectDir())
        Release();  // another project: save this one into its own folder
    if (!m_pInstance)
        m_pInstance = new CPublicGJManager();
    return m_pInstance;
}

// Deleting the instance also writes its file; the next Instance() call then builds a new one from
// disk.
void CPublicGJManager::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

std::string CPublicGJManager::FilePath() const
{
    return m_strProjectDir + "\\PublicGJ.ini";
}

CPublicGJManager::CPublicGJType* CPublicGJManager::FindType(int comType) const
{
    auto it = m_Types.find(comType);
    return it == m_Types.end() ? nullptr : it->second;
}

void CPublicGJManager::InitPublicGJInfo()
{
    // The folder is remembered at construction because the connection may already point at another
    // project when the destructor saves.
    m_strProjectDir = CurrentProjectDir();
    // With no project folder the manager still works in memory, and the save returns early on the
    // same test.
    if (m_strProjectDir.empty())
        return;
    const std::string path = FilePath();
    // Opening the stream creates an empty file, but it would also truncate an existing one, hence
    // the check before it.
    if (!QnMfc::Fun::CheckFile(path))
        std::ofstream(qnwin::ResolvePath(path), std::ios::binary);

    CGJTypeBigList bigTypes;
    CGJType_ListArray::Instance()->GetListArray(bigTypes);
    for (const CGJType_BTypeList* big : bigTypes) {
        for (const CGJType_STypeList* small : big->m_STypeList) {
            const std::string& section = small->m_strComType;
            std::string num;
            if (!QnMfc::Fun::ReadIniFileInfo(section, "Num", num, path))
                continue;
            const int count = qnstr::Atoi(num);
            const int type = qnstr::Atoi(section);
            // A number up to Num without keys reads an empty name and no ids:
            // the first one makes a shared component named "", the others
            // add nothing to it, so one insert stands for them all.
            int next = 1;
            bool unnamed = false;
            // Gap detection needs the numbers in ascending order. With Num=3 and keys only for 2,
            // k=2 exceeds next=1, so the unnamed group goes in before group 2; next becomes 3, and
            // the missing 3 adds nothing more.
            for (int k : rulebook::NumberedKeys(path, section, {"Name", "GJ"}, count)) {
                if (k > next && !unnamed) {
                    InsertPublicGJ(type, "", "");
                    unnamed = true;
                }
                std::string name, ids;
                QnMfc::Fun::ReadIniFileInfo(section, qnstr::Format("Name%d", k), name, path);
                QnMfc::Fun::ReadIniFileInfo(section, qnstr::Format("GJ%d", k), ids, path);
                InsertPublicGJ(type, name, ids);
                next = k + 1;
            }
            if (next <= count && !unnamed)
                InsertPublicGJ(type, "", "");
        }
    }
}

// Text form used by the loader: "12|15||" yields the ids 12 and 15. An empty string still creates
// the named group, just without ids.
int CPublicGJManager::InsertPublicGJ(int comType, std::string name, std::string ids)
{
    std::vector<std::string> idTexts;
    QnMfc::Fun::SplitCString(ids, idTexts, '|');
    std::vector<unsigned> values;
    // An empty piece ("", or between two "|") names no component.
    for (const std::string& idText : idTexts)
        if (!idText.empty())
            values.push_back(static_cast<unsigned>(qnstr::Atoi(idText)));
    return InsertPublicGJ(comType, std::move(name), values);
}

// Finds or creates the type entry, then the group, and appends just the ids not yet present, in
// the order given. Inserting {5,7} and later {7,9} under one name leaves 5, 7, 9.
int CPublicGJManager::InsertPublicGJ(int comType, std::string name, const std::vector<unsigned>& ids)
{
    CPublicGJType* entry = FindType(comType);
    if (!entry) {
        entry = new CPublicGJType();
        entry->m_nComType = comType;
        m_Types[comType] = entry;
    }
    CPublicGJInfo* info = nullptr;
    for (CPublicGJInfo* candidate : entry->m_PublicGJs) {
        if (candidate->m_strName == name) {
            info = candidate;
            break;
        }
    }
    if (!info) {
        info = new CPublicGJInfo();
        info->m_strName = name;
        entry->m_PublicGJs.push_back(info);
    }
    for (unsigned id : ids)
        if (std::find(info->m_ComIds.begin(), info->m_ComIds.end(), id) == info->m_ComIds.end())
            info->m_ComIds.push_back(id);
    return 1;
}

int CPublicGJManager::IsPublicGJ(int comId, int comType, std::string name)
{
    const CPublicGJType* entry = FindType(comType);
    if (!entry)
        return 0;
    const auto id = static_cast<unsigned>(comId);
    for (const CPublicGJInfo* info : entry->m_PublicGJs)
        if (info->m_strName == name &&
            std::find(info->m_ComIds.begin(), info->m_ComIds.end(), id) != info->m_ComIds.end())
            return 1;
    return 0;
}

// On success the result holds the whole group, including comId itself. A group that lacks comId
// gives 0, while a known type without a group of that name gives 1; ids is empty in both cases.
int CPublicGJManager::GetRelation_ComID(int comId, int comType, std::string name, std::vector<unsigned>& ids)
{
    ids.clear();
    const CPublicGJType* entry = FindType(comType);
    if (!entry)
        return 0;
    const auto id = static_cast<unsigned>(comId);
    for (const CPublicGJInfo* info : entry->m_PublicGJs) {
        if (info->m_strName != name)
            continue;
        if (std::find(info->m_ComIds.begin(), info->m_ComIds.end(), id) == info->m_ComIds.end())
            return 0;
        ids.insert(ids.end(), info->m_ComIds.begin(), info->m_ComIds.end());
    }
    return 1;
}

int CPublicGJManager::RemoveRelation_ComID(int comId, int comType, std::string name)
{
    CPublicGJType* entry = FindType(comType);
    if (!entry)
        return 0;
    const auto id = static_cast<unsigned>(comId);
    for (CPublicGJInfo* info : entry->m_PublicGJs) {
        if (info->m_strName != name)
            continue;
        auto it = std::find(info->m_ComIds.begin(), info->m_ComIds.end(), id);
        if (it != info->m_ComIds.end()) {
            // One erase is enough because insertion never stores an id twice. The group itself
            // stays, even when this was its last id.
            info->m_ComIds.erase(it);
            return 1;
        }
    }
    return 0;
}

// Returns 1 for a known type whether or not the name was found. The type entry remains after its
// last group is gone, so the next save writes Num as 0 for it.
int CPublicGJManager::RemoveRelation(int comType, std::string name)
{
    CPublicGJType* entry = FindType(comType);
    if (!entry)
        return 0;
    auto& list = entry->m_PublicGJs;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->m_strName == name) {
            delete *it;
            // The erase invalidates the iterator, so the loop has to stop here; names are unique,
            // so nothing further could match.
            list.erase(it);
            break;
        }
    }
    return 1;
}

void CPublicGJManager::SavePublicGJInfo()
{
    // The project folder may have been removed since loading, in which case nothing is written.
    if (m_strProjectDir.empty() || !qnwin::DirectoryExists(m_strProjectDir))
        return;
    const std::string path = FilePath();
    for (const auto& [type, entry] : m_Types) {
        const std::string section = qnstr::Format("%d", type);
        QnMfc::Fun::WriteIniFileInfo(section, "Num", qnstr::Format("%d", static_cast<int>(entry->m_PublicGJs.size())),
                                     path);
        // Groups are renumbered from 1 without gaps in list order, matching the Name and GJ keys
        // the loader asks for.
        int i = 1;
        for (const CPublicGJInfo* info : entry->m_PublicGJs) {
            std::vector<std::string> ids;
            for (unsigned id : info->m_ComIds)
                ids.push_back(qnstr::Format("%d", static_cast<int>(id)));
            QnMfc::Fun::WriteIniFileInfo(section, qnstr::Format("Name%d", i), info->m_strName, path);
            QnMfc::Fun::WriteIniFileInfo(section, qnstr::Format("GJ%d", i), qnstr::Join(ids, "|"), path);
            ++i;
        }
    }
}

void CPublicGJManager::ReFreshPublicGJ() {}

int CPublicGJManager::GetPublicGJ(int, int, std::vector<unsigned>&)
{
    return 0;
}

int CPublicGJManager::GetPublicGJ_Arr(int, int comType, std::vector<std::string>&, std::vector<unsigned>& ids)
{
    if (FindType(comType))
        ids.clear();
    return 0;
}
