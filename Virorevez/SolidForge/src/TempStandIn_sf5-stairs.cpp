// Temporary stand-ins for builders written on other branches: simple boxes
// and prisms so that the stair dispatcher and the flight builder can be run.
#include "Host/AcGeMatrix3d.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/StairData.h"
#include "SolidForge/TBData.h"
#include "SolidMaker/EntityFactory.h"

namespace tempstandin_stairs {

// A box at base sized (D1, K1, H1 + tag), turned about the vertical through base.
AcDbEntity* TaggedBox(const AcGePoint3d& base, double angle, const CStairData& d, double tag)
{
    AcDbEntity* box = CEntityFactory::Instance()->createBox(base, d.D1, d.K1, d.H1 + tag);
    if (box) box->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d(0, 0, 1), base));
    return box;
}

}  // namespace tempstandin_stairs

AcDbEntity* CCreate3DEntity::CreateZJSPStair(AcGePoint3d base, double angle, CStairData data)
{
    return tempstandin_stairs::TaggedBox(base, angle, data, 1);
}

AcDbEntity* CCreate3DEntity::CreateZJSanPStair(AcGePoint3d base, double angle, CStairData data)
{
    return tempstandin_stairs::TaggedBox(base, angle, data, 2);
}

AcDbEntity* CCreate3DEntity::CreateSFZJStair(AcGePoint3d base, double angle, CStairData data)
{
    return tempstandin_stairs::TaggedBox(base, angle, data, 3);
}

AcDbEntity* CCreate3DEntity::CreateSPSFStair(AcGePoint3d base, double angle, CStairData data)
{
    return tempstandin_stairs::TaggedBox(base, angle, data, 4);
}

AcDbEntity* CCreate3DEntity::CreateHelixStair(AcGePoint3d base, double angle, CStairData data)
{
    return tempstandin_stairs::TaggedBox(base, angle, data, 5);
}

AcDbEntity* CCreate3DEntity::CreateArcStair(AcGePoint3d base, double angle, CStairData data)
{
    return tempstandin_stairs::TaggedBox(base, angle, data, 6);
}

// The flight's whole length as a rectangle of its rise, in the plane x = base.x.
void CCreate3DEntity::GetTBJM_Points(const CTBData& data, AcGePoint3d base, AcGePoint3dArray& points)
{
    if (data.VectorID < 40801 || data.VectorID > 40805) return;
    const double length = data.Ln + data.Lhsn + data.Lln + data.Lmn + data.Lhn;
    points.push_back(base);
    points.push_back({base.x, base.y + length, base.z});
    points.push_back({base.x, base.y + length, base.z + data.TBGD});
    points.push_back({base.x, base.y, base.z + data.TBGD});
}

// A straight rail band 50 wide centred fsjb inside the +X edge.
AcDbEntity* CCreate3DEntity::CreateFS_TB(CTBData data, AcGePoint3d base)
{
    if (data.VectorID < 40801 || data.VectorID > 40805) return nullptr;
    return CEntityFactory::Instance()->createBox(
        {base.x + data.ltk - data.fsjb - 25, base.y - data.Ln - data.bs / 2, base.z + data.lhg - 100}, 50, data.Ln,
        100);
}
