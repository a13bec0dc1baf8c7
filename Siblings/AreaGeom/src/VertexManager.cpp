/*
 * Collects vertex markers per manager and lists those of all live managers together. Constructor
 * and destructor keep the shared list, so a manager's markers vanish from ShownMarkers with it.
 */
#include "AreaGeom/VertexManager.h"

#include <algorithm>

namespace {
// The live managers, oldest first (the host's command thread only).
std::vector<const CVertexManager*>& Live()
{
    // Built on first use, so even a manager constructed during static initialisation finds it
    // ready.
    static std::vector<const CVertexManager*> live;
    return live;
}
}  // namespace

CVertexManager::CVertexManager() { Live().push_back(this); }

CVertexManager::~CVertexManager()
{
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int CVertexManager::AddVertex(const AcGePoint3d& pt, double size)
{
    m_markers.push_back({pt, size});
    return static_cast<int>(m_markers.size()) - 1;
}

void CVertexManager::RemoveAll() { m_markers.clear(); }

std::vector<CVertexManager::Marker> CVertexManager::ShownMarkers()
{
    std::vector<Marker> all;
    for (const CVertexManager* m : Live()) all.insert(all.end(), m->m_markers.begin(), m->m_markers.end());
    return all;
}
