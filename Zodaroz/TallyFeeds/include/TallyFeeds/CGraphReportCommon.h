// The names the rebar reports show: joint types, steel grades, component
// groups, the report group and name of a component type, classification
// names, grade display names and the texts of coded lists. Unknown codes
// never fail: they give a fixed fallback text.
#pragma once

#include <string>
#include <vector>

class NDataModelDataSet;

class CGraphReportCommon {
public:
    static CGraphReportCommon* Instance();
    static void Release();
    virtual ~CGraphReportCommon();

    // 601-608 (doors and windows) give 61, any other type its hundreds.
    int GetComTypeGroup(int comType) const;
    // The name of a report group code: 1-7 the component groups, 8 "零星",
    // 9 "其他", 11 "板筋", 12 "筏板筋", 61 "门窗"; any other code reports
    // "未知类型 comtype : <code> " (code 5) and gives "未知类型".
    std::string GetComTypeGroupName(int group) const;
    std::string GetComTypeName(int comType) const;
    // 302, 303, 308 give 302; 304, 305 give 304; others are kept.
    int MergeWallType(int comType) const;
    std::string GetAssortName(int code) const;
    // The name of a joint form code: 0 and 1 "绑扎", n the n-th joint type
    // (2 "单面焊接" ... 8 "套管冷挤压"); any other code "未知类型".
    std::string GetJointTypeName(int code) const;
    std::string GetGradeShowName(const std::string& grade) const;
    // The rank text a bar's grade shows as ("C" and "CE" give "HRB400").
    std::string GetGradeRankText(const std::string& grade) const;
    // Rewrites "gjjb" of the row with its rank text and writes it into "gjjb1" too.
    void SetGradeShowName(NDataModelDataSet* set, int row) const;
    // The text part of the first "text\value" entry of the ";"-separated
    // list whose value is `value` exactly; "" when none. An entry without
    // its backslash matches nothing.
    std::string GetListDataText(const std::string& listData, const std::string& value) const;
    // Inserts the text into the ascending array before the first greater
    // element (byte order), not at all when it is there already.
    void InsertSorted(const std::string& text, std::vector<std::string>& sorted) const;

    const std::vector<std::string>& JointTypes() const { return m_arrJointTypes; }
    const std::vector<std::string>& SteelGrades() const { return m_arrSteelGrades; }
    const std::vector<std::string>& ComponentGroups() const { return m_arrComGroups; }

private:
    CGraphReportCommon();
    std::vector<std::string> m_arrJointTypes;
    std::vector<std::string> m_arrSteelGrades;
    std::vector<std::string> m_arrComGroups;
    static CGraphReportCommon* s_instance;
};
