// Stand-ins for the column face builders and the cap plaster until their own
// branch lands: plain vertical faces over every section edge, no cap plaster.
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidMaker/EntityFactory.h"

namespace sfpolestandin {

// Builds one face per section edge, from point i to point i + 1, and adds each face's volume and
// area to the sums passed in, so the caller must set their starting values. A face that cannot be
// built ends the run with 0; faces made before it stay in the list.
int VerticalFaces(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double bottom, double height,
                  std::vector<AcDbEntity*>& faces, double& volume, double& area, const std::string& kind)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const std::size_t n = points.size();
    // Stops at the shorter of the two arrays; the modulo below joins the last point back to point
    // 0.
    for (std::size_t i = 0; i < n && i < bulges.size(); ++i) {
        // For these two kinds edges 2 and 5 get no face: with six points, those from point 2 to 3
        // and from 5 to 0.
        if ((kind == "20104" || kind == "20404") && (i == 2 || i == 5)) continue;
        const AcGePoint3dArray edge = {points[i], points[(i + 1) % n]};
        AcDbEntity* face = factory->CreateFaceBody_extrude(edge, AcGeDoubleArray{bulges[i]}, AcGeVector3d::kZAxis,
                                                           height);
        if (!face) return 0;
        // The extrusion starts at the points' own z, so points at z 0 with bottom 3000 and height
        // 500 give a face from 3000 to 3500.
        face->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom)));
        double v = 0.0, a = 0.0;
        factory->getMassProp(face, v, a);
        volume += v;
        area += a;
        faces.push_back(face);
    }
    return 1;
}

}  // namespace sfpolestandin

// Sums start from 0 and replace the totals, which are written only after every face succeeded.
int CCalAlgMethodPole::GetSideFaces(CCalEntity*, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                    double, double bottom, double height, std::vector<AcDbEntity*>& faces,
                                    CreateEntityPubFun::CEntityinfo& totals, const std::string& sectionKind)
{
    double volume = 0.0, area = 0.0;
    if (!sfpolestandin::VerticalFaces(points, bulges, bottom, height, faces, volume, area, sectionKind)) return 0;
    totals.SetValue("Volume", volume);
    totals.SetValue("Area", area);
    return 1;
}

int CCalAlgMethodPole::GetWallColumnFaces(CCalEntity* entity, int, const AcGePoint3dArray& points,
                                          const AcGeDoubleArray& bulges, double top, double bottom, double height,
                                          std::vector<AcDbEntity*>& faces, CreateEntityPubFun::CEntityinfo& totals,
                                          int)
{
    return GetSideFaces(entity, points, bulges, top, bottom, height, faces, totals, "");
}

// Unlike GetSideFaces, this starts from the totals already held, so repeated calls add up: a
// volume of 2 followed by 3 leaves 5.
int CCalAlgMethodPole::GetPlasterFaces(CCalEntity*, int, const AcGePoint3dArray& points,
                                       const AcGeDoubleArray& bulges, int, double, double bottom, double height,
                                       std::vector<AcDbEntity*>& faces, CreateEntityPubFun::CEntityinfo& totals,
                                       const std::string& sectionKind)
{
    double volume = totals.GetValue("Volume"), area = totals.GetValue("Area");
    if (!sfpolestandin::VerticalFaces(points, bulges, bottom, height, faces, volume, area, sectionKind)) return 0;
    totals.SetValue("Volume", volume);
    totals.SetValue("Area", area);
    return 1;
}

void CCalAlgMethodPole::CalCapPlaster(CCalEntity*, CComProp*, CCalItem*) {}
