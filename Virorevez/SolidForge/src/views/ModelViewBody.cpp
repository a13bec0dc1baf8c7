/*
 * Builds the solid of one body from its shape id, its dimensions and a base point, and adds it to
 * the view. DoGenModelView reads the point and the id from the property bag, loads the dimensions
 * by component id, and lets CreateBodySolid make the shape square to the axes. The turn comes
 * last, because the shape formulas know nothing of it. A missing input or an unknown shape id
 * gives 0 and adds nothing.
 */
#include "SolidForge/ModelViewBody.h"

#include <cmath>

#include "BoolFailure.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CPropException.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/BodyData.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

IMPLEMENT_DYNCREATE(CModelViewBody, CModelView)

namespace modelviewbody_local {

// Cuts the solid by the plane, keeping the side the normal points to.
void Slice(AcDbEntity*& solid, const AcGePoint3d& pt, const AcGeVector3d& normal)
{
    AcDbEntity* rest = nullptr;
    if (solid) CEntityFactory::Instance()->getSlice(pt, normal, solid, 0, rest);
}

// The radius of the circle through a chord of the span with the rise.
double ArcRadius(double span, double rise)
{
    // Solves r² = (span/2)² + (r - rise)². A span of 2000 and a rise of 500 give 1000 + 250 =
    // 1250. The rise is a divisor and must not be zero.
    return span * span / rise / 8 + rise / 2;
}

// The normal of the plane through the origin, u and v, turned downward.
AcGeVector3d DownNormal(const AcGeVector3d& u, const AcGeVector3d& v)
{
    AcGeVector3d n = u.crossProduct(v);
    if (qncommon::CompareDbl(n.z, 0) != -1) n = -n;
    return n;
}

AcGePoint3dArray RectBase(const AcGePoint3d& p, double dx, double dy)
{
    AcGePoint3dArray base;
    base.push_back(AcGePoint3d(p.x - dx / 2, p.y - dy / 2, p.z));
    base.push_back(AcGePoint3d(p.x + dx / 2, p.y - dy / 2, p.z));
    base.push_back(AcGePoint3d(p.x + dx / 2, p.y + dy / 2, p.z));
    base.push_back(AcGePoint3d(p.x - dx / 2, p.y + dy / 2, p.z));
    return base;
}

}  // namespace modelviewbody_local

CModelViewBody::CModelViewBody() = default;

AcDbEntity* CModelViewBody::CreateBodySolid(int shapeId, const CBodyData& d, const AcGePoint3d& p)
{
    using namespace modelviewbody_local;
    CEntityFactory* f = CEntityFactory::Instance();
    // The low corner of a B by A rectangle centred on p in plan, so p is the middle of each box's
    // bottom face.
    const AcGePoint3d k(p.x - d.B / 2, p.y - d.A / 2, p.z);
    const AcGeVector3d up(0, 0, 1);
    AcDbEntity* solid = nullptr;
    switch (shapeId) {
    case 90401: return f->createBox(k, d.B, d.A, d.C);
    case 90402: return f->createCone(p, p + AcGeVector3d(0, 0, d.H), d.B / 2, d.B / 2);
    case 90403: return f->createCone(p, p + AcGeVector3d(0, 0, d.H), d.B1 / 2, d.B2 / 2);
    case 90404: {
        // A lying cylinder whose top is C above p, cut off level with p. With B 2000 and C 500 the
        // radius is 1250 and the axis lies 750 below p, which makes the flat face 2000 wide, B
        // again.
        const double r = ArcRadius(d.B, d.C);
        const double zc = p.z + d.C - r;
        solid = f->createCone(AcGePoint3d(p.x, p.y - d.A / 2, zc), AcGePoint3d(p.x, p.y + d.A / 2, zc), r, r);
        Slice(solid, p, up);
        return solid;
    }
    case 90405:
        solid = f->createBox(k, d.B, d.A, d.C);
        // The plane falls from height C at the low x side to 0 at the high x side; the wedge under
        // it stays.
        Slice(solid, AcGePoint3d(k.x + d.B, k.y, k.z), AcGeVector3d(-d.C, 0, -d.B));
        return solid;
    case 90406:
        solid = f->createBox(k, d.B, d.A, d.C);
        // Each plane rises from a bottom edge to the ridge, C above the middle of B; the downward
        // normals keep what lies under both.
        Slice(solid, k, DownNormal(AcGeVector3d(d.B / 2, 0, d.C), AcGeVector3d(d.B / 2, d.A, d.C)));
        Slice(solid, k + AcGeVector3d(d.B, 0, 0),
              DownNormal(AcGeVector3d(-d.B / 2, 0, d.C), AcGeVector3d(-d.B / 2, d.A, d.C)));
        return solid;
    case 90407: return f->createPyramid(RectBase(p, d.B, d.A), up, AcGePoint3d(p.x, p.y, p.z + d.C));
    case 90408: return f->createPyramid(RectBase(p, d.B, d.B), up, AcGePoint3d(p.x, p.y, p.z + d.C));
    case 90409: {
        solid = f->createBox(k, d.B, d.A, d.H2);
        if (!solid) return nullptr;
        const double r = ArcRadius(d.B1, d.H1);
        const double zc = p.z + d.H1 - r;
        AcDbEntity* arch =
            f->createCone(AcGePoint3d(p.x, p.y - d.A / 2, zc), AcGePoint3d(p.x, p.y + d.A / 2, zc), r, r);
        sfbool::OperOrThrow(CEntityFactory::kSubtract, solid, arch);
        return solid;
    }
    case 90410: return f->createSphere(p, d.B / 2);
    case 90411: {
        const double r = ArcRadius(d.B, d.H);
        solid = f->createSphere(AcGePoint3d(p.x, p.y, p.z + d.H - r), r);
        Slice(solid, p, up);
        return solid;
    }
    case 90412: {
        solid = f->createBox(k, d.B, d.A, d.H2 + d.H1);
        // The middle of the ridge. Each plane drops H1 over half of B, so the eaves end up at
        // height H2.
        const AcGePoint3d t(p.x, p.y, p.z + d.H2 + d.H1);
        Slice(solid, t, AcGeVector3d(d.H1, 0, -d.B / 2));
        Slice(solid, t, AcGeVector3d(-d.H1, 0, -d.B / 2));
        return solid;
    }
    case 90413:
    case 90414:
        // No position goes in, so the solid is moved to p afterwards. The two ids differ only in
        // the last argument.
        solid = f->createEllipsoid(d.H, d.B / 2, d.A / 2, shapeId == 90413 ? d.B2 / 2 : d.B / 2);
        if (solid) solid->transformBy(AcGeMatrix3d::translation(p - AcGePoint3d::kOrigin));
        return solid;
    default: return nullptr;
    }
}

int CModelViewBody::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewBody");
    CComProp* prop = GetPropW();
    if (!prop) return 0;
    CPropVariant* base = nullptr;
    CPropVariant* shape = nullptr;
    if (!prop->GetPropW("PTBASE", base) || !prop->GetPropW("VectorID", shape)) return 0;
    const AcGePoint3d p = base->GetAsPoint3d();
    CBodyData data;
    if (!data.GetBodyData(comId)) return 0;
    AcDbEntity* solid = CreateBodySolid(shape->GetAsInteger(), data, p);
    if (!solid) return 0;

    CPropVariant* value = nullptr;
    // Without the key the body is turned; a value other than 1 leaves it square to the axes.
    const int turned = prop->GetPropW("ISMIRROR", value) ? value->GetAsInteger() : 1;
    if (turned == 1 && prop->GetPropW("VCT", value)) {
        const AcGeVector3d dir = value->GetAsVector3d();
        // A zero direction gives no angle: the body keeps its orientation.
        if (!dir.isZeroLength()) {
            // The angle runs from the x axis about z: a direction of (0, 1, 0) turns the body by
            // 90 degrees, about p, which stays in place.
            const double angle = AcGeVector3d(1, 0, 0).angleTo(dir, AcGeVector3d(0, 0, 1));
            solid->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d(0, 0, 1), p));
        }
    }
    AddSolid(solid);
    return 1;
}
