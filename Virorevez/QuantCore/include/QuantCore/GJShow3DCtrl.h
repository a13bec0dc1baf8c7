#pragma once
// Switches off the own 3D display of drawing objects for the time the
// single-component check shows its solids, and back on when it ends.
#include <vector>

#include "Host/AcDbObjectId.h"

class CGJShow3DCtrl {
public:
    CGJShow3DCtrl() = default;
    // Switches 3D display on again for every object it switched off.
    virtual ~CGJShow3DCtrl();
    CGJShow3DCtrl(const CGJShow3DCtrl&) = delete;
    CGJShow3DCtrl& operator=(const CGJShow3DCtrl&) = delete;

    // When the object shows in 3D, switches that off and remembers the
    // object; objects that were off stay off afterwards. Always 1.
    int HideEntity(AcDbObjectId id);

private:
    std::vector<AcDbObjectId> m_hidden;
};
