/*
 * Supplies the groundwork the foundation rules share: the floor elevation, the cushion's width and
 * depth, upright faces along an outline, the split of an excavation at the water level and the
 * chords of an arc. Methods that can fail return 1 or 0 and hand their values back through
 * reference parameters. CutByGroundWater builds on two of the others, taking the floor elevation
 * and the cushion depth before it looks at the project's groundwater settings.
 */
#include "SolidForge/CalAlgMethodBase.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "GroundWaterSplit.h"

namespace calalgbase {

// The cushion items of the foundation kinds, any of which gives the cushion.
constexpr int kCushionItems[] = {50103, 50202, 50303, 50403, 50703, 50803, 50903, 51105, 51206};

bool IsCushionItem(int id)
{
    for (int cushion : kCushionItems)
        if (cushion == id) return true;
    return false;
}

}  // namespace calalgbase

CCalAlgMethodBase::CCalAlgMethodBase() = default;

int CCalAlgMethodBase::GetFloorElevation(CCalEntity* entity, double& elevation)
{
    elevation = 0.0;
    if (!entity) return 0;
    return CProjectFloorOpr::GetFloorLDMBG(entity->GetFloorID(), elevation) ? 1 : 0;
}

// The first cushion item in the entity's list decides and later ones are not looked at. Without
// one both values stay 0, so callers may ignore the result: adding a depth of 0 leaves a level
// where it was.
int CCalAlgMethodBase::GetDCWidthDepth(CCalEntity* entity, double& width, double& depth)
{
    width = 0.0;
    depth = 0.0;
    if (!entity) return 0;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (!item || !calalgbase::IsCushionItem(item->GetCalItemID())) continue;
        double offset = 0.0, extend = 0.0, total = 0.0;
        CCalAlg_Common::GetCushionParams(entity, item, offset, extend, total);
        width = extend;
        // The depth is negative so that it can be added to a level: a total of 100 gives -100, and
        // a bottom at -1500 becomes -1600.
        depth = -total;
        return 1;
    }
    return 0;
}

int CCalAlgMethodBase::CreateBottomFaceSolid(CCalEntity*, CCalItem*, const AcGePoint3dArray& points,
                                             const AcGeDoubleArray& bulges, double height, AcDbEntity*& body)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    std::vector<AcDbEntity*> faces;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the outline: with 4 points, edge 3 runs from point 3 back to point 0.
        const AcGePoint3dArray edge{points[i], points[(i + 1) % n]};
        const AcGeDoubleArray bulge{i < bulges.size() ? bulges[i] : 0.0};
        AcDbEntity* face = factory->CreateFaceBody_extrude(edge, bulge, AcGeVector3d(0, 0, 1), height);
        if (!face) {
            for (AcDbEntity* made : faces) delete made;
            return 0;
        }
        face->setColorIndex(1, true);
        faces.push_back(face);
    }
    AcDbEntity* united = nullptr;
    try {
        if (CCalAlg_Common::UnitEntity(faces, united)) body = united;
    } catch (...) {
        // A failed union leaves the faces it did not consume.
        for (AcDbEntity* face : faces) delete face;
        throw;
    }
    return 1;
}

// For type 507 the caller passes the foundation's bottom in through bottom; other types have it
// read from the entity. On return bottom includes the cushion depth, even when there is no solid
// to cut.
int CCalAlgMethodBase::CutByGroundWater(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, double& bottom)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const double base = entity->GetComType() == 507 ? bottom : sfbag::Number(entity->GetPropW(), "d_jdbg");
    const CPropVariant* soilValue = sfbag::ItemValue(item, "土壤性质");
    const std::string soil = soilValue ? soilValue->GetAsString() : "";
    double width = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, width, depth);
    bottom = base + depth;

    // Groundwater not considered: the solid stays whole, whatever levels
    // the project has.
    std::string mode = "0";
    CAccessProject_ProjectInfoTable().GetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::DXSWMode, mode);
    if (mode == "0") return 1;
    double ground0 = 0.0, water0 = 0.0;
    if (!CProjectInfoOpr::GetProjectZRDPG(ground0) || !CProjectInfoOpr::GetProjectDXSW(water0)) return 0;
    if (!solid) return 1;
    // The water level is scaled by 1000 to the floor's unit, while the ground level already has
    // it. With the floor at -3000, water of -2.5 becomes 500 and ground of -300 becomes 2700.
    const double water = water0 * 1000.0 - floor;
    const double ground = ground0 - floor;
    sfwater::SplitAtWater(solid, std::atoi(soil.c_str()) != 0, bottom, water, ground);
    return 1;
}

void CCalAlgMethodBase::ArcToPoints(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                    AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    // The raft outlines and the wall and slab bands share the chords.
    points.clear();
    bulges.clear();
    CCalAlg_Common::SplitArcSegment(start, end, bulge, points, bulges);
}
