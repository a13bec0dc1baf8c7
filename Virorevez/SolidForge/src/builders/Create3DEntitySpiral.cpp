// Spiral slabs: a strip winding up about a vertical axis.
#include <cmath>

#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

AcDbEntity* CCreate3DEntity::CreateLXB(AcGePoint3d centre, AcGePoint3d start, double angle, int handedness,
                                       double top, double bottom, double thickness, double width)
{
    if (!std::isfinite(angle) || qncommon::CompareDbl(angle, 0) != 1) return nullptr;
    // A slab that does not rise has no pitch to wind by.
    if (!std::isfinite(top) || !std::isfinite(bottom) || qncommon::CompareDbl(top, bottom) != 1) return nullptr;
    const AcGeVector3d toStart = start - centre;
    if (!std::isfinite(toStart.length()) || qncommon::CompareDbl(toStart.length(), 0) != 1) return nullptr;
    const double pitch = (top - bottom) * 2 * 3.141592653589793 / angle;
    const AcGePoint3d axisBottom(centre.x, centre.y, bottom), axisTop(centre.x, centre.y, top);
    const AcGeVector3d startDir = toStart.normal();
    // The radius of the slab's middle line.
    const double radius = toStart.length() + width / 2;
    const int turn = handedness == 1 ? 0 : 1;
    CEntityFactory* factory = CEntityFactory::Instance();
    if (qncommon::CompareDbl(thickness, 0.06) == 1) {
        const AcGePoint3dArray profile = {
            {-width / 2, 0, 0}, {-width / 2, -thickness, 0}, {width / 2, -thickness, 0}, {width / 2, 0, 0}};
        return factory->createHelix(profile, AcGeDoubleArray(4, 0.0), axisBottom, axisTop, startDir, turn, radius,
                                    pitch);
    }
    const AcGePoint3dArray profile = {{-width / 2, 0, 0}, {width / 2, 0, 0}};
    return factory->create_face_helix(profile, AcGeDoubleArray(1, 0.0), axisBottom, axisTop, startDir, turn, radius,
                                      pitch);
}
