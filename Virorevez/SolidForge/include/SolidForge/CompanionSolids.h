#pragma once
// Caches of the companion solids that model views build for the rules
// besides their own body solids. Solids built while the solid service runs in
// mode 1 are kept apart from those built in every other mode, so a solid of
// one mode is never returned in the other. The cache owns what it holds;
// callers use a returned solid unchanged or clone it, and never delete it.

#include <map>
#include <string>
#include <utility>

#include "Host/AcDbEntity.h"
#include "SolidMaker/EntityFactory.h"

// One companion solid: a slot for mode 1 and a slot for the other modes.
class CModeSolidSlot {
public:
    CModeSolidSlot() = default;
    CModeSolidSlot(const CModeSolidSlot&) = delete;
    CModeSolidSlot& operator=(const CModeSolidSlot&) = delete;
    ~CModeSolidSlot() { Release(); }

    // The current mode's solid; when that slot is empty, build() makes it
    // first. A null build stores nothing, so the next call builds again.
    template <class Build>
    AcDbEntity* GetOrBuild(Build&& build)
    {
        AcDbEntity*& slot = Current();
        if (!slot)
            slot = std::forward<Build>(build)();
        return slot;
    }
    // The current mode's solid, or null.
    AcDbEntity* Get() const { return CEntityFactory::GetMode() == 1 ? m_mode1 : m_other; }

    // Deletes both solids and clears the slots.
    void Release()
    {
        delete m_mode1;
        m_mode1 = nullptr;
        delete m_other;
        m_other = nullptr;
    }

private:
    AcDbEntity*& Current() { return CEntityFactory::GetMode() == 1 ? m_mode1 : m_other; }

    AcDbEntity* m_mode1 = nullptr;
    AcDbEntity* m_other = nullptr;
};

// Many companion solids by name: one map for mode 1, one for the other modes,
// ordered by the name.
class CModeSolidMap {
public:
    using Map = std::map<std::string, AcDbEntity*>;

    CModeSolidMap() = default;
    CModeSolidMap(const CModeSolidMap&) = delete;
    CModeSolidMap& operator=(const CModeSolidMap&) = delete;
    ~CModeSolidMap() { Release(); }

    // The current mode's solid under the key, built first when the map holds
    // none there; a null build stores nothing.
    template <class Build>
    AcDbEntity* GetOrBuild(const std::string& key, Build&& build)
    {
        Map& map = Current();
        auto it = map.find(key);
        if (it != map.end() && it->second)
            return it->second;
        AcDbEntity* solid = std::forward<Build>(build)();
        if (solid)
            map[key] = solid;
        return solid;
    }
    // The same for caches that keep a failed build: a null result is stored
    // too, and a stored null is answered without building again.
    template <class Build>
    AcDbEntity* GetOrBuildKeepNull(const std::string& key, Build&& build)
    {
        Map& map = Current();
        auto it = map.find(key);
        if (it != map.end())
            return it->second;
        AcDbEntity* solid = std::forward<Build>(build)();
        Current()[key] = solid;
        return solid;
    }
    // 1 when the current mode's map holds the key, a stored null included.
    bool Has(const std::string& key) const
    {
        const Map& map = CEntityFactory::GetMode() == 1 ? m_mode1 : m_other;
        return map.count(key) != 0;
    }
    // The current mode's solid under the key, or null.
    AcDbEntity* Get(const std::string& key) const
    {
        const Map& map = CEntityFactory::GetMode() == 1 ? m_mode1 : m_other;
        auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    }

    Map& Mode1() { return m_mode1; }
    Map& OtherModes() { return m_other; }

    // Deletes every solid of one map and empties it.
    static void Release(Map& map)
    {
        for (auto& entry : map)
            delete entry.second;
        map.clear();
    }
    // Both maps, mode 1 first.
    void Release()
    {
        Release(m_mode1);
        Release(m_other);
    }

private:
    Map& Current() { return CEntityFactory::GetMode() == 1 ? m_mode1 : m_other; }

    Map m_mode1;
    Map m_other;
};
