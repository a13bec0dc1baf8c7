// CPublicGJManager: the shared components of the open project. Per component
// type, a list of named shared components, each relating component ids.
//
// File "<project folder>\PublicGJ.ini" (project folder: ProjectDb's
// connection of kind 0):
//   [<type id>]  Num=<n>  Name<k>=<name>  GJ<k>=<id>|<id>|...   (k = 1..n)
// Only the small types of the base-floor quantity type list are read. The
// register writes the file on SavePublicGJInfo and when it is destroyed;
// sections and keys it does not write stay as they were.
//
// The register belongs to the project folder it was read from: it saves only
// there, whichever project is open at that moment, and Instance() rebuilds it
// (after saving the old one into its own folder) when another project has
// been opened since. Without a project nothing is read or written.
#pragma once

#include <map>
#include <string>
#include <vector>

class CPublicGJManager {
public:
    class CPublicGJInfo {
    public:
        std::string m_strName;
        std::vector<unsigned> m_ComIds;  // insertion order, no duplicates
    };
    class CPublicGJType {
    public:
        ~CPublicGJType();
        int m_nComType = 0;
        std::vector<CPublicGJInfo*> m_PublicGJs;  // owned, names unique
    };

    CPublicGJManager();
    virtual ~CPublicGJManager();
    CPublicGJManager(const CPublicGJManager&) = delete;
    CPublicGJManager& operator=(const CPublicGJManager&) = delete;

    static CPublicGJManager* Instance();
    static void Release();

    // Adds the ids (a "|"-separated text, or an array) to the shared component
    // of that name of the type, creating the type's entry and the component
    // when missing; ids it already holds are not added again. Always 1.
    int InsertPublicGJ(int comType, std::string name, std::string ids);
    int InsertPublicGJ(int comType, std::string name, const std::vector<unsigned>& ids);
    // 1 when the named shared component of the type holds the component id.
    int IsPublicGJ(int comId, int comType, std::string name);
    // The ids of the named shared component when it holds comId (1); 0 when
    // the type has no entry or the component does not hold it. The array is
    // emptied first.
    int GetRelation_ComID(int comId, int comType, std::string name, std::vector<unsigned>& ids);
    // Removes comId from the named shared component; 1 when removed.
    int RemoveRelation_ComID(int comId, int comType, std::string name);
    // Deletes the named shared component; 1 when the type has an entry.
    int RemoveRelation(int comType, std::string name);
    void SavePublicGJInfo();
    // Drops ids that are no longer valid; no source of valid ids exists here,
    // so the register stays as it is.
    void ReFreshPublicGJ();
    // Give no data (always 0); GetPublicGJ_Arr empties the ids of a known type.
    int GetPublicGJ(int, int comType, std::vector<unsigned>& ids);
    int GetPublicGJ_Arr(int, int comType, std::vector<std::string>& names, std::vector<unsigned>& ids);

    // The project folder the register was read from ("" without a project).
    const std::string& GetProjectDir() const { return m_strProjectDir; }

protected:
    void InitPublicGJInfo();

    static CPublicGJManager* m_pInstance;

private:
    CPublicGJType* FindType(int comType) const;
    std::string FilePath() const;

    std::map<int, CPublicGJType*> m_Types;
    std::string m_strProjectDir;
};
