#include "SolidForge/ModelViewLinetypeCom.h"

#include <memory>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidForge/STPDData.h"
#include "SolidForge/STTJData.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "HandrailModel.h"

IMPLEMENT_DYNCREATE(CModelViewLinetypeCom, CModelView)

namespace modelviewlinetype_local {

struct PolyDeleter {
    void operator()(AcDbPolyline* p) const { delete p; }
};
using PolyPtr = std::unique_ptr<AcDbPolyline, PolyDeleter>;

PolyPtr Clone(const AcDbPolyline* poly)
{
    return PolyPtr(AcDbPolyline::cast(poly->clone()));
}

AcGePoint3d StartOf(const AcDbPolyline* poly)
{
    AcGePoint3d p;
    if (poly->numVerts() > 0) poly->getPointAt(0, p);
    return p;
}

// The section's segment bodies along the chain of points, united: one per
// segment to the next point. Vertical and zero-length segments have no
// sideways axis and add nothing.
AcDbEntity* SegmentBodies(const AcGePoint3dArray& pts, const CreateEntityPubFun::CSectioninfo& section)
{
    CEntityFactory* f = CEntityFactory::Instance();
    const AcGeDoubleArray bulges(section.GetBulgeArr().begin(), section.GetBulgeArr().end());
    AcDbEntity* solid = nullptr;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const AcGeVector3d d = pts[i + 1] - pts[i];
        const AcGeVector3d left(-d.y, d.x, 0);
        if (left.isZeroLength()) continue;
        AcGeMatrix3d frame;
        frame.setCoordSystem(AcGePoint3d::kOrigin, left.normal(), (-d).crossProduct(left).normal(), (-d).normal());
        AcGePoint3dArray placed;
        for (const AcGePoint3d& p : section.GetPtArr()) {
            AcGePoint3d q = p;
            q.transformBy(frame);
            placed.push_back(q + (pts[i] - AcGePoint3d::kOrigin));
        }
        if (placed.empty()) continue;
        AcDbEntity* body = f->extrude(placed, bulges, placed[0], d.normal(), d, 1.0, 0.0);
        if (!body) continue;
        if (!solid)
            solid = body;
        else
            f->booleanOper(CEntityFactory::kUnion, solid, body, 0, 0.01);
    }
    return solid;
}

}  // namespace modelviewlinetype_local

CModelViewLinetypeCom::CModelViewLinetypeCom() = default;

int CModelViewLinetypeCom::DoGenModelView(AcDbObjectId, int comId, int comType)
{
    CModelViewTiming timing("CModelViewLinetypeCom");
    if (!GetPropW()) return 0;
    if (comType == 817) {
        CSTPDData r;
        if (!r.GetSTPDData(comId)) return 0;
        const double rise = r.W * r.N;
        return BuildSolidSection({AcGePoint3d(0, -r.W - r.W1 - r.W2, -r.h1), AcGePoint3d(0, -r.W - r.W1 - r.W2, 0),
                                  AcGePoint3d(0, -r.W - r.W1, 0), AcGePoint3d(0, -r.W1, rise),
                                  AcGePoint3d(0, 0, rise), AcGePoint3d(0, 0, rise - r.h1),
                                  AcGePoint3d(0, -r.W1, rise - r.h1), AcGePoint3d(0, -r.W1 - r.W, -r.h1)});
    }
    if (comType == 816) {
        CSTTJData r;
        if (!r.GetSTTJData(comId)) return 0;
        AcGePoint3dArray yz{AcGePoint3d(0, -r.W1, 0)};
        for (int i = 0; i < r.N; ++i) {
            yz.push_back(AcGePoint3d(0, i * r.B1 - r.W1, (i + 1) * r.H1));
            yz.push_back(AcGePoint3d(0, (i + 1) * r.B1 - r.W1, (i + 1) * r.H1));
        }
        yz.push_back(AcGePoint3d(0, r.W2, r.H));
        yz.push_back(AcGePoint3d(0, r.W2, 0));
        return BuildSolidSection(yz);
    }
    return BuildAlongPath(comId);
}

int CModelViewLinetypeCom::BuildSolidSection(const AcGePoint3dArray& yz)
{
    CComProp* prop = GetPropW();
    CPropVariant* value = nullptr;
    const AcGeVector3d vect = prop->GetPropW("VECT", value) ? value->GetAsVector3d() : AcGeVector3d();
    if (!prop->GetPropW("POLY", value) || !value->GetAsPolyline()) return 0;
    const AcDbPolyline* path = value->GetAsPolyline();
    if (!prop->GetPropW("DiBGARR", value)) return 0;
    const AcGeDoubleArray levels = value->GetAsDoubleArray();
    if (levels.size() != 1) return 0;

    AcGePoint3d base = modelviewlinetype_local::StartOf(path);
    base.z = levels[0];
    const double angle = vect.isZeroLength() ? 0.0 : AcGeVector3d(1, 0, 0).angleTo(vect, AcGeVector3d(0, 0, 1));
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d(0, 0, 1), base);
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : yz) {
        AcGePoint3d q = p + (base - AcGePoint3d::kOrigin);
        q.transformBy(turn);
        points.push_back(q);
    }
    const AcGeDoubleArray bulges(points.size(), 0.0);
    AcDbEntity* solid = CEntityFactory::Instance()->extrudeAlongPath(points, bulges, vect, path);
    if (!solid) return 0;
    AddSolid(solid);
    return 1;
}

int CModelViewLinetypeCom::BuildAlongPath(int comId)
{
    using namespace modelviewlinetype_local;
    CComProp* prop = GetPropW();
    CPropVariant* value = nullptr;
    const AcGeVector3d vect = prop->GetPropW("VECT", value) ? value->GetAsVector3d() : AcGeVector3d();
    const int mirrored = prop->GetPropW("IsMIRROR", value) ? value->GetAsInteger() : 1;
    if (!prop->GetPropW("POLY", value) || !value->GetAsPolyline()) return 0;
    const AcDbPolyline* poly = value->GetAsPolyline();
    if (!prop->GetPropW("DiBGARR", value)) return 0;
    const AcGeDoubleArray levels = value->GetAsDoubleArray();
    const unsigned int n = poly->numVerts();
    // One bottom elevation per vertex at least.
    if (n == 0 || levels.size() < n) return 0;

    // The bag's path stays as it is: the build works on its own copy.
    PolyPtr path = Clone(poly);
    if (!path) return 0;
    if (mirrored == 1) {
        AcDbEntity* asEntity = path.get();
        CCalAlg_Common::MirrorEntity(StartOf(poly), vect, 1, &asEntity);
    }

    bool sweep = true;
    for (double level : levels)
        if (qncommon::CompareDbl(level, levels[0]) != 0) sweep = false;
    for (unsigned int i = 0; i < n && !sweep; ++i) {
        double bulge = 0;
        path->getBulgeAt(i, bulge);
        if (qncommon::CompareDbl(bulge, 0) != 0) sweep = true;
    }
    AcGePoint3d base = StartOf(path.get());
    base.z += levels[0];

    AcDbEntity* solid = nullptr;
    if (sweep) {
        path->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, levels[0])));
        solid = CCreate3DEntity::CreateEntity_JM(comId, base, path.get(), vect);
    } else {
        std::vector<CreateEntityPubFun::CSectioninfo> sections;
        if (!CreateEntityPubFun::GetSectionPolyLine(comId, AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 1), sections) ||
            sections.size() != 1)
            return 0;
        // The chain the rules measure: a closed path comes back to its first
        // vertex, or runs on to the extra elevation's point there.
        bool closed = false;
        solid = SegmentBodies(sfhandrail::RaisedPoints(*path, levels, closed), sections[0]);
    }
    if (!solid) return 0;
    // Mirrored back exactly when the path was mirrored.
    CCalAlg_Common::MirrorEntity(base, vect, mirrored == 1 ? 1 : 0, &solid);
    AddSolid(solid);
    return 1;
}
