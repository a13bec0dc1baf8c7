// CVertexManager: markers shown at points while a prompt runs. Each marker
// lives as long as the manager that added it (or until removed); the
// markers of all live managers are what a picture of the screen shows.
#pragma once

#include <vector>

#include "Host/AcGePoint3d.h"

class CVertexManager {
public:
    struct Marker {
        AcGePoint3d point;
        double size = 0.0;  // drawing units across
    };

    CVertexManager();
    ~CVertexManager();
    CVertexManager(const CVertexManager&) = delete;
    CVertexManager& operator=(const CVertexManager&) = delete;

    // Shows a marker of the given size at the point; answers its index.
    int AddVertex(const AcGePoint3d& pt, double size);
    void RemoveAll();
    int GetVertexCount() const { return static_cast<int>(m_markers.size()); }
    const std::vector<Marker>& GetVertices() const { return m_markers; }

    // Every marker of every live manager, oldest manager first.
    static std::vector<Marker> ShownMarkers();

private:
    std::vector<Marker> m_markers;
};
