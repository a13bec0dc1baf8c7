#include "TallyFeeds/CSteel_Common.h"

#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/RebarTables.h"

#include <memory>

CSteel_Common* CSteel_Common::s_instance = nullptr;

CSteel_Common* CSteel_Common::Instance()
{
    if (!s_instance) s_instance = new CSteel_Common();
    return s_instance;
}

void CSteel_Common::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CSteel_Common::CSteel_Common()
{
    ClearAll();
}

CSteel_Common::~CSteel_Common() = default;

void CSteel_Common::ClearAll()
{
    m_graphics.clear();
    m_steel.clear();
    m_custom.clear();
}

namespace {

CSteel_Common::CursorOpener g_mapOpener;

CQNSQLTableCtrl* OpenMapCursor(int map, CQNSQLTableCtrl* (*open)())
{
    return g_mapOpener ? g_mapOpener(map) : open();
}

// An integer of the cursor's row; -1 when the cursor cannot supply it.
int Int(const CQNSQLTableCtrl& cursor, const char* field)
{
    int v = -1;
    cursor.GetAsInterger(field, v);
    return v;
}

std::string Text(const CQNSQLTableCtrl& cursor, const char* field)
{
    std::string v;
    cursor.GetAsString(field, v);
    return v;
}

// Reads every row of the cursor into the map; a later row of an id
// replaces an earlier one. A read that fails keeps no rows, so that the
// next lookup reads the whole table again rather than answer from a part.
template <class Map, class Read>
void Load(CQNSQLTableCtrl* raw, Map& map, Read read)
{
    map.clear();
    std::unique_ptr<CQNSQLTableCtrl> cursor(raw);
    if (!cursor) return;
    try {
        while (cursor->TableNextRow()) {
            auto record = read(*cursor);
            map[record.id] = record;
        }
    } catch (...) {
        map.clear();
        throw;
    }
}

}  // namespace

void CSteel_Common::SetCursorOpener(CursorOpener opener)
{
    g_mapOpener = std::move(opener);
}

void CSteel_Common::LoadGraphics()
{
    ++m_loads;
    using F = CProject_ComponentsTable::CFieldInfo;
    Load(OpenMapCursor(0, [] { return CAccessProject_ComponentsTable().GetAllRow_TableCtrl(); }), m_graphics, [](const CQNSQLTableCtrl& c) {
        return CGraphComponent{Int(c, F::id),     Int(c, F::floorid), Int(c, F::comtype),
                               Int(c, F::showid), Int(c, F::volume),  Text(c, F::comname)};
    });
}

void CSteel_Common::LoadSteel()
{
    ++m_loads;
    using F = CProject_Components_GJTable::CFieldInfo;
    Load(OpenMapCursor(1, [] { return CAccessProject_Components_GJTable().GetAllRow_TableCtrl(); }), m_steel, [](const CQNSQLTableCtrl& c) {
        return CGjComponent{Int(c, F::id),        Int(c, F::comtype),   Int(c, F::floorid), Int(c, F::folderid),
                            Int(c, F::sumvolume), Int(c, F::showid),    Text(c, F::comname)};
    });
}

void CSteel_Common::LoadCustom()
{
    ++m_loads;
    using F = CProject_CustomSteelComponentsTable::CFieldInfo;
    Load(OpenMapCursor(2, [] { return CAccessProject_CustomSteelComponents().GetTableCtrl(); }), m_custom, [](const CQNSQLTableCtrl& c) {
        return CParmComponent{Int(c, F::id), Int(c, F::comtype), Int(c, F::sumvolume), Text(c, F::comname)};
    });
}

namespace {
template <class Map, class Loader>
typename Map::mapped_type Lookup(Map& map, int id, Loader load)
{
    if (map.empty()) load();
    auto it = map.find(id);
    return it != map.end() ? it->second : typename Map::mapped_type{};
}
}  // namespace

CGraphComponent CSteel_Common::GetGraphicsComponent(int id)
{
    return Lookup(m_graphics, id, [this] { LoadGraphics(); });
}

CGjComponent CSteel_Common::GetSteelComponent(int id)
{
    return Lookup(m_steel, id, [this] { LoadSteel(); });
}

CParmComponent CSteel_Common::GetCustomComponent(int id)
{
    return Lookup(m_custom, id, [this] { LoadCustom(); });
}

int CSteel_Common::GetSortComType(int t)
{
    int r = t;
    if (t == 104 || t == 107 || t == 113)
        r = t + 440;
    else if (t == 507)
        r = 511;
    else if (t == 509)
        r = 510;
    else if (t == 510)
        r = 530;
    else if (t == 511)
        r = 531;
    switch ((r / 100) * 100) {
    case 100: return r + 50000;
    case 200: return r + 40000;
    case 300: return r + 20000;
    case 500: return r + 10000;
    case 600: return r + 30000;
    case 800: return r + 80000;
    case 900: return r + 90000;
    case 1100: return t - 700 + 60000;
    case 1200: return t - 680 + 10000;
    default: return r;
    }
}

int CSteel_Common::GetComponentSortComType(int t)
{
    switch ((t / 100) * 100) {
    case 100: return t + 50000;
    case 200: return t + 40000;
    case 300: return t + 20000;
    case 400: return t + 60000;
    case 500: return t + 10000;
    case 600: return t + 70000;
    case 700: return t + 80000;
    default: return t;
    }
}
