#include "SolidForge/ComPropBase.h"

#include <cstdlib>
#include <string>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/PolyDirc.h"
#include "CadGlue/QnAcDbOpenAction.h"
#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ShapeKinds/ComponentEntities.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropBase, CComProp)

namespace ComPropBaseEdges {

constexpr int kStripFoundation = 501;
constexpr int kStripFootingEntity = 502;
constexpr int kRaft = 507;
constexpr int kSectionFoundation = 508;

// A two-vertex polyline value from `from` to `to` (widths -1 as the host
// draws an unset width).
CPropVariant MakeEdge(const AcGePoint3d& from, const AcGePoint3d& to, double bulge)
{
    AcDbPolyline edge;
    edge.addVertexAt(0, AcGePoint2d(from.x, from.y), bulge, -1.0, -1.0);
    edge.addVertexAt(1, AcGePoint2d(to.x, to.y), 0.0, -1.0, -1.0);
    return CPropVariant(edge);
}

// The side edges of a strip footing, both running from its start end to its
// end end, read from the footing's band outline (start-side corner, end-side
// corner, end-side corner, start-side corner; an arc side keeps its bulge).
// A side without length is not found. Each end is closed on its own: the
// end by the outline's segment from corner 1 to corner 2, the start by its
// closing segment from corner 3 back to corner 0, which an open outline
// lacks.
struct StripSides {
    bool hasLeft = false, hasRight = false;
    CGeBorder left, right;
    bool beginClosed = false, endClosed = false;
};

StripSides ReadStripSides(const CQnDbTiaoJi& footing)
{
    StripSides sides;
    AcDbPolyline band;
    if (!footing.GetBoundRect(band) || band.numVerts() != 4) return sides;
    AcGePoint3d p[4];
    double bulge[4] = {};
    for (unsigned i = 0; i < 4; ++i) {
        band.getPointAt(i, p[i]);
        band.getBulgeAt(i, bulge[i]);
    }
    // One side runs from corner 0 to 1, the other from 3 to 2 (drawn the
    // other way round in the outline, so its bulge changes sign).
    const CGeBorder first(p[0], p[1], bulge[0]);
    const CGeBorder second(p[3], p[2], -bulge[2]);
    // The first side lies to the left of the centre line when its chord's
    // middle does.
    const AcGePoint3d start = footing.GetStartPoint(), end = footing.GetEndPoint();
    const AcGePoint3d mid = p[0] + (p[1] - p[0]) * 0.5;
    const double side = (end.x - start.x) * (mid.y - start.y) - (end.y - start.y) * (mid.x - start.x);
    const bool firstIsLeft = side > 0.0;
    sides.left = firstIsLeft ? first : second;
    sides.right = firstIsLeft ? second : first;
    sides.hasLeft = !sides.left.IsNull();
    sides.hasRight = !sides.right.IsNull();
    sides.beginClosed = band.isClosed();
    sides.endClosed = true;
    return sides;
}

void AddStripEdges(CPropVariants& props, const AcDbObjectId& id)
{
    TQnAcDbOpenAcTion<AcDbEntity> open;
    AcDbEntity* entity = nullptr;
    if (open.Open(entity, id, AcDb::kForRead, false, "ComPropBase", 444) != Acad::eOk || !entity) return;
    const CQnDbTiaoJi* footing = CQnDbTiaoJi::cast(entity);
    if (!footing) return;

    const StripSides sides = ReadStripSides(*footing);
    if (sides.hasLeft) {
        const CGeBorder& b = sides.left;
        props.AddValue("LeftBxOfTiaoJi", MakeEdge(b.GetPointBegin(), b.GetPointEnd(), b.GetBulge()));
    }
    if (sides.hasRight) {
        const CGeBorder& b = sides.right;
        props.AddValue("RightBxOfTiaoJi", MakeEdge(b.GetPointBegin(), b.GetPointEnd(), b.GetBulge()));
    }
    if (!sides.hasLeft || !sides.hasRight) return;
    if (sides.beginClosed)
        props.AddValue("BeginBxOfTiaoJi", MakeEdge(sides.left.GetPointBegin(), sides.right.GetPointBegin(), 0.0));
    if (sides.endClosed)
        props.AddValue("EndBxOfTiaoJi", MakeEdge(sides.left.GetPointEnd(), sides.right.GetPointEnd(), 0.0));
}

// A strip's bottom elevation "d_jdbg" from its parameter "jdbg", its path
// "Pl_Path" laid at that elevation, and the section's edge points at the
// start "Pt_JMLeftPoint" and "Pt_JMRightPoint" from the start of the band's
// side edges, at that elevation.
void AddStripBottomAndSection(CPropVariants& props)
{
    CPropVariant* value = nullptr;
    if (!props.HasValue("d_jdbg") && props.GetValue("jdbg", value) && value)
        props.AddValue("d_jdbg", CPropVariant(value->GetAsDouble()));
    double bottom = 0.0;
    if (props.GetValue("d_jdbg", value) && value) bottom = value->GetAsDouble();
    // The path lies where the section stands: the trench and the other
    // earthwork take their heights from it.
    if (props.GetValue("Pl_Path", value) && value)
        if (AcDbPolyline* path = value->GetAsPolyline()) path->setElevation(bottom);
    const std::pair<const char*, const char*> sides[] = {{"LeftBxOfWall", "Pt_JMLeftPoint"},
                                                         {"RightBxOfWall", "Pt_JMRightPoint"}};
    for (const auto& [edge, point] : sides) {
        if (props.HasValue(point) || !props.GetValue(edge, value) || !value) continue;
        const AcDbPolyline* line = value->GetAsPolyline();
        if (!line || line->numVerts() < 1) continue;
        AcGePoint3d p;
        line->getPointAt(0, p);
        props.AddValue(point, CPropVariant(AcGePoint3d(p.x, p.y, bottom)));
    }
}

// The raft's running direction replaces whatever the transport wrote, and
// the outline as loaded is kept beside it.
void AddRaftDirection(CPropVariants& props)
{
    CPropVariant* value = nullptr;
    if (!props.GetValue("JMPOLY", value) || !value) return;
    const AcDbPolyline* outline = value->GetAsPolyline();
    if (!outline) return;
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    AcGeVector3d found;
    if (QnPoly::GetPolyDirc(outline, found)) dir = found;
    props.AddValue("v_JMDir", CPropVariant(dir));
    props.AddValue("JMPOLY_Old", CPropVariant(outline));
}

// The raft's per-edge lists that come as texts of numbers separated by "|"
// (its component parameters) become number lists, one entry per edge, as
// the raft rules and builders read them.
void AddRaftEdgeLists(CPropVariants& props)
{
    for (const char* key : ComPropLoad::kRaftEdgeLists) {
        CPropVariant* value = nullptr;
        if (!props.GetValue(key, value) || !value || value->GetValueType() != CPropVariant::kString) continue;
        const std::string text = value->GetAsString();
        AcGeDoubleArray list;
        std::size_t from = 0;
        while (!text.empty() && from <= text.size()) {
            std::size_t to = text.find('|', from);
            if (to == std::string::npos) to = text.size();
            list.push_back(std::strtod(text.substr(from, to - from).c_str(), nullptr));
            from = to + 1;
        }
        props.AddValue(key, CPropVariant(list));
    }
}

// The section outline placed by the component's matrix (the identity when
// it has none); nothing when the component has no section to give.
void AddPlacedSection(CPropVariants& props, int comId)
{
    AcGeMatrix3d place = AcGeMatrix3d::kIdentity;
    VF::GetValueFromVariants(props, "mat_trans", place);
    AcDbPolyline section;
    if (!CreateEntityPubFun::GetSectionPolyLine(comId, &section)) return;
    section.transformBy(place);
    props.AddValue("PI_JMPath", CPropVariant(section));
}

// A footing or pile drawn as a pole entity: its body, cushion and pit are
// built round the origin and placed in plan at the drawn insertion point,
// turned by "d_RoteAngle" about the vertical through it, the same way the
// footing's pit outline is placed (the heights come from the bottom
// elevation). A placement the transporter gave is kept; without an
// insertion point there is none.
void AddPlanPlacement(CPropVariants& props)
{
    CPropVariant* given = nullptr;
    if (props.GetValue("mat_trans", given) && given) return;
    CPropVariant* insert = nullptr;
    if (!props.GetValue("Pt_InsertPt", insert) || !insert || insert->GetValueType() != CPropVariant::kPoint3d) return;
    const AcGePoint3d at = insert->GetAsPoint3d();
    const AcGePoint3d plan(at.x, at.y, 0.0);
    double turn = 0.0;
    VF::GetValueFromVariants(props, "d_RoteAngle", turn);
    props.AddValue("mat_trans", CPropVariant(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, plan) *
                                             AcGeMatrix3d::translation(plan - AcGePoint3d::kOrigin)));
}

}  // namespace ComPropBaseEdges

CComPropBase::CMTJRelationBian::~CMTJRelationBian()
{
    m_pPreBian = nullptr;
    m_pNextBian = nullptr;
}

CComPropBase::~CComPropBase()
{
    if (m_pArrMTJRelationBian) {
        for (CMTJRelationBian* record : *m_pArrMTJRelationBian) delete record;
        delete m_pArrMTJRelationBian;
        m_pArrMTJRelationBian = nullptr;
    }
}

void CComPropBase::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    using namespace ComPropBaseEdges;
    using M = CDataTransportManager;
    CTiming timing("CComPropBase::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    CComProp::InitProp(id, comId, comType);
    const bool refused = ComPropLoad::CheckParms(*this, id, comId, comType);

    int module = -1;  // pits and unknown types: no transport
    switch (comType) {
    case kStripFoundation:
    case kStripFootingEntity:
        module = M::MODULE_WALLCOM;
        if (M::Instance()->GetComProp(module, id, m_props)) m_props.AddValue("HasNewPolyLine", CPropVariant(0));
        break;
    case 503: case 504: case 505: case 506: case kSectionFoundation: case 509: case 512:
        module = M::MODULE_POLE;
        M::Instance()->GetComProp(module, id, m_props);
        break;
    case kRaft:
        module = M::MODULE_AREA;
        M::Instance()->GetComProp(module, id, m_props);
        break;
    default:
        break;
    }
    if (!refused) ComPropLoad::CheckGeometry(*this, module, id, comId);

    CTiming own("CComPropBase::InitProp_Own", 1, ComPropLoad::kTimingCategory, 0);
    if (comType == kStripFoundation || comType == kStripFootingEntity) AddStripBottomAndSection(m_props);
    if (comType == kStripFootingEntity)
        AddStripEdges(m_props, id);
    else if (comType == kRaft) {
        AddRaftDirection(m_props);
        AddRaftEdgeLists(m_props);
    }
    else if (comType == kSectionFoundation)
        AddPlacedSection(m_props, comId);
    else if (comType == 503 || comType == 504 || comType == 505 || comType == 506 || comType == 509)
        AddPlanPlacement(m_props);
}
