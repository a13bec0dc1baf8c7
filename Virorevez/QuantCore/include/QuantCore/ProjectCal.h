#pragma once
// The project calculation driver: the members the calculation object model
// calls (the singleton, the safe calculation mode, the run position, the
// run's error list and the 3D display layer map). The runs themselves are
// added on top of this class.

#include <map>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

class CCalEntity;

class CProjectCal {
public:
    // Where the current run is: entity, item, rule, and whose solids a rule
    // took last.
    class CCalRunInfo {
    public:
        virtual ~CCalRunInfo() = default;

        // The entity an error concerns: for a deduction rule the neighbour
        // whose solids were taken last, else the entity being calculated;
        // null without item or rule number (after a message box) or when the
        // store has no such entity.
        CCalEntity* GetRelEntity() const;
        // "type name,component name,handle---" of the neighbour of a failed
        // deduction; empty otherwise (a message box without item or rule).
        std::string GetRelEntityInfo() const;

        int m_nComType = 0;
        AcDbObjectId m_ObjId;
        int m_nCalItemID = 0;
        int m_nAlgRuleID = 0;
        int m_nRelComType = 0;
        AcDbObjectId m_RelObjId;
    };

    static CProjectCal* Instance();
    static void Release();
    virtual ~CProjectCal();
    CProjectCal(const CProjectCal&) = delete;
    CProjectCal& operator=(const CProjectCal&) = delete;

    // Non-zero when QnConfig's "Debug" "bSafeCalMode" is set.
    int GetSafeCalMode() const { return m_bSafeCalMode; }
    int GetOptimizeMode() const { return m_bOptimizeMode; }

    CCalRunInfo& GetCalRunInfo() { return m_RunInfo; }

    // Appends one line to the run's error list.
    void AddErrorIogInfo(const std::string& text);
    const std::vector<std::string>& GetErrorIogInfo() const { return m_ErrorList; }
    void ClearErrorIogInfo() { m_ErrorList.clear(); }

    // Rebuilds the type -> 3D layer map from the type tree and the project's
    // layer table ("QN_3DENT" for a type without a 3D layer name).
    void Create3DLayerMap();
    // 1 and the name when the map holds the type; 0, name untouched.
    int Get3DLayerName(int comType, std::string& name) const;
    // 1 and the type of the name's entry; 0 without one.
    int GetLayerName2ComType(const std::string& name, int& comType) const;

protected:
    CProjectCal();

    CCalRunInfo m_RunInfo;
    int m_bSafeCalMode = 0;
    int m_bOptimizeMode = 0;
    std::vector<std::string> m_ErrorList;
    std::map<int, std::string> m_3DLayerMap;
    std::map<std::string, int> m_LayerName2ComType;

private:
    static CProjectCal* s_pInstance;
};
