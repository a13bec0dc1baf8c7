// The component records of the three take-off methods, by component id,
// each map read whole from its project table on first lookup and kept until
// ClearAll; and the report sort keys of component types.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

class CQNSQLTableCtrl;

struct CGraphComponent {
    int id = 0;
    int floorid = 0;
    int comtype = 0;
    int showid = 0;
    int volume = 0;
    std::string comname;
};

struct CGjComponent {
    int id = 0;
    int comtype = 0;
    int floorid = 0;
    int folderid = 0;
    int sumvolume = 0;
    int showid = 0;
    std::string comname;
};

struct CParmComponent {
    int id = 0;
    int comtype = 0;
    int sumvolume = 0;
    std::string comname;
};

class CSteel_Common {
public:
    static CSteel_Common* Instance();
    static void Release();
    virtual ~CSteel_Common();

    // The record of a component; all zeros and an empty name for an id the
    // project table lacks.
    CGraphComponent GetGraphicsComponent(int id);
    CGjComponent GetSteelComponent(int id);
    CParmComponent GetCustomComponent(int id);
    void ClearAll();

    static int GetSortComType(int comType);
    static int GetComponentSortComType(int comType);

    // Table reads since the process began (the maps are reread only after
    // ClearAll or while their table is empty).
    int GetLoadCount() const { return m_loads; }

    // Where the maps read their rows (0 graphics, 1 component method,
    // 2 parameter method): the project's tables unless a test sets another.
    using CursorOpener = std::function<CQNSQLTableCtrl*(int map)>;
    static void SetCursorOpener(CursorOpener opener);

private:
    CSteel_Common();
    void LoadGraphics();
    void LoadSteel();
    void LoadCustom();
    std::unordered_map<int, CGraphComponent> m_graphics;
    std::unordered_map<int, CGjComponent> m_steel;
    std::unordered_map<int, CParmComponent> m_custom;
    int m_loads = 0;
    static CSteel_Common* s_instance;
};
