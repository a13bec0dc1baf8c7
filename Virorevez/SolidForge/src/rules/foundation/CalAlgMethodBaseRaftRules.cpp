// Rafts (507): the entry, the body, side and plan areas, the earthwork
// around the raft (cushion, its formwork, excavation, shoring, brick mould,
// tamping) and the side faces of its variable sections.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/ComPropBase.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "FootingParts.h"
#include "FoundationResults.h"
#include "RaftParts.h"
#include "ViewBagValues.h"

using RaftEdge = CComPropBase::CMTJRelationBian;

namespace raftrules {

// Null when the entity's model view is of another class, since a failed pointer cast gives null;
// callers must test the result before using it.
CModelViewBase* View(CCalEntity* raft) { return dynamic_cast<CModelViewBase*>(raft->GetModelView()); }

std::string Fmt(double value, const char* unit)
{
    return CalPubFun::FormatDouble(CCalAlg_Common::ConvertUnit(value, unit), 3);
}

// a / b, 0 for a divisor without size.
double Ratio(double a, double b) { return std::fabs(b) < 1e-9 ? 0.0 : a / b; }

// The fallback stands in only when the item has no value under the key. A value that is present is
// returned as it is, even if it is empty.
std::string ItemString(CCalItem* item, const char* key, const char* fallback = "")
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? v->GetAsString() : fallback;
}

// "坑顶形式" "1" gives flag 0, any other text 1.
int PitTopFlag(CCalItem* item) { return ItemString(item, "坑顶形式") == "1" ? 0 : 1; }

// The work faces and slopes of the raft's edges for the item (one entry
// per edge of "JMPOLY"), as the cached pit and shoring take them.
void RuleEdgeFaces(CComProp* bag, CCalItem* item, double cushionWidth, std::vector<double>& faces,
                   std::vector<double>& slopes)
{
    // Without an outline the vertex count is 0. The method flag further down is true only for a
    // stored integer 1; an item without that value counts as false.
    const AcDbPolyline* outline = viewbag::Polyline(bag, "JMPOLY");
    const CPropVariant* method = sfbag::ItemValue(item, "工作面计算方法");
    raftparts::EdgeFaces(bag, outline ? outline->numVerts() : 0, sfbag::ItemNumber(item, "土方工作面宽度(mm)"),
                         sfbag::ItemNumber(item, "土方放坡系数"), method && method->GetAsInteger() == 1, cushionWidth,
                         faces, slopes);
}

// Builds the planar face of the points (normal from the first three) and
// combines it into the body; false when the face cannot be made.
bool FaceInto(int type, AcDbEntity*& body, const std::vector<AcGePoint3d>& points)
{
    // The order of the points matters: the second is the corner from which the normal is taken, so
    // the first three must not lie on one line, even if later points would span a plane. Two equal
    // levels make points coincide, the cross product becomes zero and no face is made. (0,0,0),
    // (1,0,0), (1,0,-1) give the normal (0,-1,0).
    if (points.size() < 3) return false;
    AcGeVector3d normal = (points[0] - points[1]).crossProduct(points[2] - points[1]);
    if (normal.length() < 1e-12) return false;
    AcDbEntity* face = CEntityFactory::Instance()->CreateFaceBody(AcGePoint3dArray(points.begin(), points.end()),
                                                                  AcGeDoubleArray(points.size(), 0.0),
                                                                  normal.normal());
    if (!face) return false;
    // The face is handed over here and not touched again. The body goes in by reference, so
    // callers must go on with the pointer as it stands afterwards.
    raftparts::Apply(type, body, face);
    return true;
}

AcGePoint3d At(const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); }

// The border moved by the vector (its bulge kept).
CGeBorder Moved(const CGeBorder& b, const AcGeVector3d& by)
{
    return CGeBorder(b.GetPointBegin() + by, b.GetPointEnd() + by, b.GetBulge());
}

// A cushion layer's item values, its offset below the raft and the raft's
// projected outline with the slope data of its edges.
struct Layer {
    double t = 0.0, w = 0.0, offset = 0.0;
    std::tuple<AcGeDoubleArray, AcGeDoubleArray, std::vector<int>> planes;
    // Owns the projected outline; the view below is only borrowed from the entity.
    std::unique_ptr<AcDbPolyline> outline;
    CModelViewBase* view = nullptr;
    // Fills the layer and must return true before its fields are used. The extension width comes
    // from the item itself: of what GetCushionParams yields only the offset is kept, while its
    // width and total are dropped.
    bool Read(CCalAlgMethodBase& rule, CCalEntity* entity, CCalItem* item)
    {
        t = sfbag::ItemNumber(item, "垫层厚度(mm)");
        w = sfbag::ItemNumber(item, "垫层外伸宽度(mm)");
        double width = 0.0, total = 0.0;
        CCalAlg_Common::GetCushionParams(entity, item, offset, width, total);
        AcDbPolyline* projected = nullptr;
        // Bound by reference, so the call below writes straight into the tuple that the callers
        // unpack later.
        auto& [lengthA, lengthB, modes] = planes;
        if (!rule.GetMTJ_FPPlanes(entity, lengthA, lengthB, modes, projected)) return false;
        outline.reset(projected);
        view = View(entity);
        return view != nullptr;
    }
};

}  // namespace raftrules

// Integer division picks the family of a rule: 1056 / 1000 is 1 and runs a quantity routine, 3050
// / 1000 is 3 and goes to the deductions. Any other family, and a 1xxx number without a case,
// returns 1 with no quantity set here.
int CCalAlgMethodBase::DoCal_MTJ(CCalEntity* entity, CCalItem* item, int ruleId)
{
    if (ruleId / 1000 == 1) {
        // Runs ahead of the switch because CalMTJ_DCMoBan and CreateMTJ_FPSideSolid work from the
        // raft's edge records.
        InitMTJ_EdgeRelations(entity);
        switch (ruleId) {
        case 1056:
            return CalMTJ_Solid(entity, item, ruleId);
        case 1057:
            return CalMTJ_Area(entity, item, ruleId);
        case 1058:
            return CalMTJ_DC(entity, item, ruleId);
        case 1059:
            return CalMTJ_DCMoBan(entity, item, ruleId);
        case 1040:
            return CalMTJ_WTF(entity, item, ruleId);
        case 1044:
            return CalMTJ_DCWTF(entity, item, ruleId);
        case 1028:
            return CalMTJ_TFZH(entity, item, ruleId);
        case 1060:
            return CalMTJ_PlanArea(entity, item, ruleId);
        case 1029:
            return CalMTJ_ZTM(entity, item, ruleId);
        case 1055:
            return CalMTJ_YTDH(entity, item, ruleId);
        default:
            break;
        }
    }
    // Only deduction keys reach a deduction; the raft's own and the shared
    // ones go by the shared order.
    if (ruleId / 1000 != 3) return 1;
    return DoCal_Deductions(entity, item, ruleId);
}

// Sums all solids of the model view but keeps the first apart, since only that one is written as
// area times thickness. With a first solid of 60, a thickness of 0.5 and a second solid of 3, the
// area term is 120, the variable-section term 3 and the volume 63. Without a view or solids it
// returns 1 and sets nothing.
int CCalAlgMethodBase::CalMTJ_Solid(CCalEntity* entity, CCalItem* item, int)
{
    const double h = raftparts::Thick(entity->GetPropW());
    CModelView* view = entity->GetModelView();
    if (!view) return 1;
    const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
    if (solids.empty()) return 1;
    CEntityFactory* factory = CEntityFactory::Instance();
    double v0 = 0.0, a0 = 0.0, vs = 0.0, as = 0.0;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        double v = 0.0, a = 0.0;
        // Measured before the copy is made, so a solid that cannot be cloned still counts in the
        // totals.
        sfresults::Measure(solids[i], v, a);
        (i == 0 ? v0 : vs) += v;
        (i == 0 ? a0 : as) += a;
        // The item gets copies because deductions cut the item's solids in place, while the view's
        // own bodies are still read by the deductions of other foundations.
        AcDbEntity* copy = factory->clone(solids[i]);
        if (!copy) continue;
        copy->setVisibility(AcDb::kVisible, true);
        copy->setColorIndex(1, true);
        item->AddCalSolid(copy);
    }
    SetVolume(v0 + vs);
    SetArea(a0 + as);
    std::string formula = raftrules::Fmt(raftrules::Ratio(v0, h), "m2") + "*" + raftrules::Fmt(h, "m");
    if (as > 0.0001) formula += "+变截面" + raftrules::Fmt(vs, "m3");
    SetCalFormula(formula);
    return 1;
}

int CCalAlgMethodBase::CalMTJ_Area(CCalEntity* entity, CCalItem* item, int ruleId)
{
    if (sfbag::Integer(entity->GetPropW(), "i_MTJMode") == 2) return CalMTJ_ArcArea(entity, item, ruleId);
    return CalMTJ_SlabArea(entity, item, ruleId);
}

// Used for mode 2, where the raft lies between two curves: the skin between Arc1 and Arc2 takes
// its end levels from BG1 to BG4. Either curve being absent gives 0.
int CCalAlgMethodBase::CalMTJ_ArcArea(CCalEntity* entity, CCalItem* item, int)
{
    CComProp* bag = entity->GetPropW();
    CModelViewBase* view = raftrules::View(entity);
    AcDbPolyline* arc1 = viewbag::Polyline(bag, "Arc1");
    AcDbPolyline* arc2 = viewbag::Polyline(bag, "Arc2");
    if (!view || !arc1 || !arc2) return 0;
    AcDbEntity* body =
        view->CreateSkinBetweenCurves(entity, raftparts::Thick(bag), arc1, arc2, sfbag::Number(bag, "BG1"),
                                      sfbag::Number(bag, "BG2"), sfbag::Number(bag, "BG3"), sfbag::Number(bag, "BG4"));
    if (!body) return 0;
    sfresults::SetMeasured(*this, item, body);
    return 1;
}

// Takes the raft's solid, turns to its faces and slices them by two parallel planes, one through b
// and one a distance d further down the normal. What remains is measured either with the variable
// sections, in CreateMTJ_FPSideSolid, or directly here.
int CCalAlgMethodBase::CalMTJ_SlabArea(CCalEntity* entity, CCalItem* item, int ruleId)
{
    double floor = 0.0;
    // Only the success of the call counts; the level itself is not used below. The same test opens
    // several of the other routines.
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    const int mode = sfbag::Integer(bag, "i_MTJMode");
    const double top = sfbag::Number(bag, "d_jdbg");
    AcGePoint3d b(0, 0, top);
    viewbag::Point(bag, "Pt_Bottom", b);
    const double h = raftparts::Thick(bag);
    // Mode 1 measures the underside from Pt_Bottom, other modes from the raft's top level: a top
    // of -2.0 and a thickness of 0.5 give -2.5. The three points below start out as a level plane
    // at this height.
    const double under = (mode == 1 ? b.z : top) - h;
    AcGePoint3d p1(0, 0, under), p2(1000, 1000, under), p3(1000, 0, under);
    viewbag::Point(bag, "Pt_Plane1", p1);
    viewbag::Point(bag, "Pt_Plane2", p2);
    viewbag::Point(bag, "Pt_Plane3", p3);
    AcGeVector3d n = (p2 - p1).crossProduct(p3 - p1);
    if (n.isZeroLength()) n = AcGeVector3d::kZAxis;
    n = n.normal();
    // Keeps the normal pointing up, which the slices rely on when they step down by -n * d. The
    // level default points yield (0,0,-1) from the cross product, so this test is needed even for
    // a flat raft.
    if (n.z < 0) n = -n;
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    viewbag::Vector(bag, "v_JMDir", dir);
    // The thickness along the direction; an upright direction keeps it.
    const double cosB = dir.isZeroLength() ? 1.0 : std::fabs(dir.normal().z);
    // A tilted direction lengthens the distance: with h 0.4 and cosB 0.8, d is 0.5. A direction
    // that is almost horizontal would divide by nearly zero, so h is used unchanged.
    const double d = cosB < 1e-9 ? h : h / cosB;

    CModelViewBase* view = raftrules::View(entity);
    if (!view) return 0;
    AcDbEntity* body = view->CreateMTJ_Solid(entity, 0);
    if (!body) return 0;
    CEntityFactory* factory = CEntityFactory::Instance();
    // Must come before the slices, which are meant to cut faces. Until the body reaches the item
    // it belongs to this routine, hence the delete on failure.
    if (!factory->GetEntity_AllFaces(body)) {
        delete body;
        return 0;
    }
    AcDbEntity* rest = nullptr;
    factory->getSlice(b, -n, body, 0, rest);
    // The first slice can leave nothing, so the body is tested before the second one and again
    // after it.
    if (body) factory->getSlice(b - n * d, n, body, 0, rest);
    if (!body) return 0;
    // A result of 1 means the body already belongs to the item and volume, area and formula are
    // set, so nothing more may be done with it here.
    if (CreateMTJ_FPSideSolid(entity, item, ruleId, body)) return 1;
    sfresults::SetMeasured(*this, item, body);
    // Reads the area that SetMeasured has just stored, so it has to follow it. The area is halved
    // to get the length: an area of 40 with h 0.5 gives 40 / 0.5 / 2 = 40.
    SetCalFormula(raftrules::Fmt(raftrules::Ratio(GetArea(), h) / 2, "m") + "*" + raftrules::Fmt(h, "m"));
    return 1;
}

int CCalAlgMethodBase::CalMTJ_PlanArea(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    // The face at the raft's mid-height, inside the raft whatever its top
    // level, where deductions of the item's solids meet the raft.
    const double z = sfbag::Number(bag, "d_jdbg") - raftparts::Thick(bag) / 2;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetSectionPolyline(entity, points, bulges)) return 0;
    // Whatever heights the section outline came with are overwritten, so that the points share one
    // level and fit the vertical normal used for the face.
    for (AcGePoint3d& p : points) p.z = z;
    AcDbEntity* face = CEntityFactory::Instance()->CreateFaceBody(points, bulges, AcGeVector3d::kZAxis);
    if (!face) return 0;
    sfresults::AddMeasured(*this, item, face);
    return 1;
}

// Builds the cushion layer, then its variable-section part as a second solid. Both go to the item
// separately, and volume and area are the sums of the two. Mode 2 has its own layer routine and
// ends before the variable sections.
int CCalAlgMethodBase::CalMTJ_DC(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    const int mode = sfbag::Integer(bag, "i_MTJMode");
    raftrules::Layer in;
    if (!in.Read(*this, entity, item)) return 0;
    const double t = in.t, w = in.w, offset = in.offset;
    CModelViewBase* view = in.view;
    auto& [lengthA, lengthB, modes] = in.planes;
    std::unique_ptr<AcDbPolyline>& outline = in.outline;
    AcDbEntity* solid = mode == 2 ? view->CreateMTJ_ArcDCSolid(entity, offset, w, t)
                                  : view->CreateMTJ_OffsetSolid(entity, w, t, offset, modes, lengthA, lengthB,
                                                                outline.get());
    outline.reset();
    if (!solid) return 0;
    double v = 0.0, a = 0.0;
    // Taken before the slope call, which is given the layer and may alter or clear it, as the null
    // test after it allows for. The results further down use these earlier figures.
    sfresults::Measure(solid, v, a);
    if (mode == 2) {
        sfresults::SetMeasured(*this, item, solid);
        return 1;
    }
    AcDbEntity* slope = nullptr;
    // The layer is still a raw pointer owned here, so an exception has to release it before
    // passing on.
    try {
        slope = view->CreateMTJ_DCSlopeSolid(entity, item, solid);
    } catch (...) {
        delete solid;
        throw;
    }
    if (!solid) {
        delete slope;
        return 0;
    }
    if (slope) {
        double vx = 0.0, ax = 0.0;
        slope->setColorIndex(1, true);
        item->AddCalSolid(slope);
        sfresults::Measure(slope, vx, ax);
        sfresults::SetMeasured(*this, item, solid);
        // Replaces the volume that SetMeasured stored for the layer alone; the area and formula
        // follow for the same reason. Moving these lines above that call would lose the slope
        // part.
        SetVolume(v + vx);
        SetArea(a + ax);
        SetCalFormula(raftrules::Fmt(v, "m3") + "+变截面" + raftrules::Fmt(vx, "m3"));
        return 1;
    }
    sfresults::SetMeasured(*this, item, solid);
    SetVolume(v);
    SetArea(a);
    // The area term is derived backwards from the volume: 30 with a thickness of 0.1 reads as 300
    // * 0.1. A zero thickness gives an area term of 0 through Ratio.
    SetCalFormula(raftrules::Fmt(raftrules::Ratio(v, t), "m2") + "*" + raftrules::Fmt(t, "m"));
    return 1;
}

// Gets the side formwork as a thin shell, an outer layer minus a slightly narrower inner one. Mode
// 2 does not use the shell and goes to CalMTJ_ArcDC.
int CCalAlgMethodBase::CalMTJ_DCMoBan(CCalEntity* entity, CCalItem* item, int ruleId)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    if (sfbag::Integer(bag, "i_MTJMode") == 2) return CalMTJ_ArcDC(entity, item, ruleId);
    raftrules::Layer in;
    if (!in.Read(*this, entity, item)) return 0;
    const double t = in.t, w = in.w, offset = in.offset;
    CModelViewBase* view = in.view;
    auto& [lengthA, lengthB, modes] = in.planes;
    std::unique_ptr<AcDbPolyline>& outline = in.outline;
    // The variable-section part of a layer united into it.
    const auto withSlope = [&](AcDbEntity* layer) {
        // Takes over the layer it is given: it is deleted if anything throws, and otherwise
        // returned, possibly as null when the slope call cleared it. In that case the slope piece
        // is dropped too.
        try {
            AcDbEntity* slope = view->CreateMTJ_DCSlopeSolid(entity, item, layer);
            if (layer)
                raftparts::Apply(CEntityFactory::kUnion, layer, slope);
            else
                delete slope;
        } catch (...) {
            delete layer;
            throw;
        }
        return layer;
    };
    AcDbEntity* outer = view->CreateMTJ_OffsetSolid(entity, w, t, offset, modes, lengthA, lengthB, outline.get());
    if (!outer) return 0;
    // Held by a smart pointer from here on, so that an exception while the inner layer is built
    // does not lose it.
    std::unique_ptr<AcDbEntity> outerOwned(withSlope(outer));
    // The inner layer is 0.03 narrower but sticks out 0.03 above and below, so the subtraction
    // leaves only the side band and no top or bottom skin. With t 0.1 and offset 0 the outer layer
    // spans depths 0 to 0.1 and the inner one -0.03 to 0.13.
    AcDbEntity* inner =
        view->CreateMTJ_OffsetSolid(entity, w - 0.03, t + 0.06, offset - 0.03, modes, lengthA, lengthB, outline.get());
    outline.reset();
    if (!inner || !outerOwned) {
        delete inner;
        return 0;
    }
    std::unique_ptr<AcDbEntity> innerOwned(inner);
    if (std::vector<RaftEdge*>* records = raftparts::Records(entity)) {
        // The inner layer's step pieces 0.03 short at both ends of each edge.
        for (RaftEdge* r : *records) {
            // This changes the entity's own records, not copies. Every way out must therefore
            // lengthen them by the same 0.03 again, after success as well as in the handler, or
            // later users of the records would see shortened edges. Index 1 is the end of the
            // border, 0 its beginning.
            r->m_Border.Extend(-0.03, 1);
            r->m_Border.Extend(-0.03, 0);
        }
        try {
            // Ownership is released before the call because withSlope deletes the layer itself
            // when it throws; keeping it in the pointer would delete it twice.
            innerOwned.reset(withSlope(innerOwned.release()));
        } catch (...) {
            for (RaftEdge* r : *records) {
                r->m_Border.Extend(0.03, 1);
                r->m_Border.Extend(0.03, 0);
            }
            throw;
        }
        for (RaftEdge* r : *records) {
            r->m_Border.Extend(0.03, 1);
            r->m_Border.Extend(0.03, 0);
        }
    }
    AcDbEntity* shell = outerOwned.release();
    raftparts::Apply(CEntityFactory::kSubtract, shell, innerOwned.release(), 0.001);
    sfresults::SetMeasured(*this, item, shell);
    // Halved because the shell has an outer and an inner side, while the formwork length counts
    // once.
    SetCalFormula(raftrules::Fmt(raftrules::Ratio(GetArea(), t) / 2, "m") + "*" + raftrules::Fmt(t, "m"));
    return 1;
}

// The mode 2 counterpart of the layer: both curves are moved by the extension width and the skin
// of thickness t is built between them at the lowered levels. Unlike the shell, its formula is not
// written here.
int CCalAlgMethodBase::CalMTJ_ArcDC(CCalEntity* entity, CCalItem* item, int)
{
    CComProp* bag = entity->GetPropW();
    const double t = sfbag::ItemNumber(item, "垫层厚度(mm)");
    const double w = sfbag::ItemNumber(item, "垫层外伸宽度(mm)");
    double offset = 0.0, width = 0.0, total = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, width, total);
    // The layer starts below the raft's underside, so the top levels go down by thickness plus
    // offset: a BG1 of -2.0 with 0.5 and 0.1 becomes -2.6.
    const double drop = raftparts::Thick(bag) + offset;
    double s1 = sfbag::Number(bag, "BG1") - drop, e1 = sfbag::Number(bag, "BG2") - drop;
    double s2 = sfbag::Number(bag, "BG3") - drop, e2 = sfbag::Number(bag, "BG4") - drop;
    CModelViewBase* view = raftrules::View(entity);
    if (!view) return 0;
    AcDbPolyline* moved1 = nullptr;
    AcDbPolyline* moved2 = nullptr;
    if (!view->OffsetEdgePair(viewbag::Polyline(bag, "Arc1"), viewbag::Polyline(bag, "Arc2"), w, moved1, moved2, s1,
                              e1, s2, e2))
        return 0;
    // The moved curves are new objects needed only to build the skin, and are freed on return.
    std::unique_ptr<AcDbPolyline> a(moved1), b(moved2);
    AcDbEntity* solid = view->CreateSkinBetweenCurves(entity, t, a.get(), b.get(), s1, e1, s2, e2);
    if (!solid) return 0;
    sfresults::SetMeasured(*this, item, solid);
    return 1;
}

namespace raftrules {

// The raft's pit of the edges' work faces and slopes to the item's depth,
// with its variable-section part, cut at the groundwater level above the
// raft's bottom (the cushion's bottom with `cushionBottom`) and measured
// into the rule (added with `add`). 0 without a pit or when the cut fails.
int MeasurePit(CCalAlgMethodBase& rule, CCalEntity* entity, CCalItem* item, const std::vector<double>& faces,
               const std::vector<double>& slopes, int cushionFlag, bool cushionBottom, bool add)
{
    CModelViewBase* view = View(entity);
    if (!view) return 0;
    double cw = 0.0, depth = 0.0;
    rule.GetDCWidthDepth(entity, cw, depth);
    // An item without a depth text falls back to the constant for natural ground.
    AcDbEntity* solid = view->CreateMTJ_WTFSolid(entity, ItemString(item, "挖土深度(mm)", sfbag::kToNaturalGround),
                                                 depth, faces, slopes, cushionFlag, 1, PitTopFlag(item));
    if (!solid) return 0;
    try {
        // United before the groundwater cut, so that the cut reaches the variable-section part as
        // well.
        raftparts::Apply(CEntityFactory::kUnion, solid, view->CreateMTJ_WTFSlopeSolid(entity, item));
    } catch (...) {
        delete solid;
        throw;
    }
    // The raft's own bottom is the starting value; the call below overwrites it when the pit
    // belongs to the cushion.
    double bottom = raftparts::Bottom(entity->GetPropW()), width = 0.0;
    if (cushionBottom) rule.GetMTJ_BottomInfo(entity, bottom, width);
    if (!rule.CutByGroundWater(entity, item, solid, bottom)) {
        delete solid;
        return 0;
    }
    // A pit that the cut removed completely is a valid outcome, not a failure: 1 is returned and
    // the results stay as they were.
    if (!solid) return 1;
    if (add)
        sfresults::AddMeasured(rule, item, solid);
    else
        sfresults::SetMeasured(rule, item, solid);
    return 1;
}

}  // namespace raftrules

// The raft's pit with the item's own work faces and slopes, cut from the raft's bottom level. Its
// result replaces the earlier one, whereas CalMTJ_DCWTF adds to it.
int CCalAlgMethodBase::CalMTJ_WTF(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    double cw = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, cw, depth);
    std::vector<double> faces, slopes;
    raftrules::RuleEdgeFaces(entity->GetPropW(), item, cw, faces, slopes);
    return raftrules::MeasurePit(*this, entity, item, faces, slopes, CheckRule1026(entity, item), false, false);
}

// The cushion's pit ignores the item's work face and slope values: each edge gets the cushion
// width as its face and a slope of 0. Four vertices and a width of 0.1 give four faces of 0.1 and
// four zeros.
int CCalAlgMethodBase::CalMTJ_DCWTF(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const AcDbPolyline* outline = viewbag::Polyline(entity->GetPropW(), "JMPOLY");
    double cw = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, cw, depth);
    const std::size_t n = outline ? outline->numVerts() : 0;
    return raftrules::MeasurePit(*this, entity, item, std::vector<double>(n, cw), std::vector<double>(n, 0.0), 1,
                                 true, true);
}

// Uses the same edge faces and slopes as CalMTJ_WTF, so the boards follow the sides of that pit.
// Having no solid to build counts as success here and adds nothing.
int CCalAlgMethodBase::CalMTJ_TFZH(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const double thick = sffooting::BoardThickness(item, "厚度(mm)");
    double cw = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, cw, depth);
    std::vector<double> faces, slopes;
    raftrules::RuleEdgeFaces(entity->GetPropW(), item, cw, faces, slopes);
    CModelViewBase* view = raftrules::View(entity);
    if (!view) return 1;
    AcDbEntity* solid = view->CreateMTJ_TFZHSolid(entity, depth, faces, slopes, thick, 1);
    if (solid) sfresults::AddMeasured(*this, item, solid);
    return 1;
}

int CCalAlgMethodBase::CalMTJ_ZTM(CCalEntity* entity, CCalItem* item, int)
{
    CModelViewBase* view = raftrules::View(entity);
    AcDbEntity* solid = view ? view->CreateMTJ_ZTMSolid(entity, item) : nullptr;
    if (!solid) return 0;
    solid->setVisibility(AcDb::kVisible, true);
    sfresults::AddMeasured(*this, item, solid);
    return 1;
}

// Sets the results anew, while CalMTJ_ZTM adds to them; both return 0 when no solid comes back.
int CCalAlgMethodBase::CalMTJ_YTDH(CCalEntity* entity, CCalItem* item, int)
{
    CModelViewBase* view = raftrules::View(entity);
    AcDbEntity* solid =
        view ? view->CreateMTJ_YTDHSolid(entity, item, sfbag::ItemNumber(item, "土方工作面宽度(mm)")) : nullptr;
    if (!solid) return 0;
    solid->setVisibility(AcDb::kVisible, true);
    sfresults::SetMeasured(*this, item, solid);
    return 1;
}

// Cuts the stretches shared with neighbouring rafts out of the side faces, then adds the faces
// left open by differences in level. On 1 the body has gone to the item. Without edge records it
// returns 0 before touching the body, and the caller measures it plainly.
int CCalAlgMethodBase::CreateMTJ_FPSideSolid(CCalEntity* entity, CCalItem* item, int, AcDbEntity* body)
{
    using raftrules::At;
    if (!body) return 0;
    std::vector<RaftEdge*>* records = raftparts::Records(entity);
    if (!records) return 0;
    CComProp* bag = entity->GetPropW();
    const double upper = sfbag::Number(bag, "d_jdbg");
    const double lower = upper - raftparts::Thick(bag);
    auto* view = raftrules::View(entity);
    double v0 = 0.0, a0 = 0.0;
    try {
        // The shared pieces cut out, 1.0 longer towards a flagged neighbour.
        for (const RaftEdge* r : *records) {
            if (r->m_iBJMFlag == 0) continue;
            // A copy, so lengthening it leaves the record as it was. The extra length makes the
            // cuts of two flagged edges overlap at their common corner.
            CGeBorder c = r->m_Border;
            if (r->m_pPreBian && r->m_pPreBian->m_iBJMFlag != 0) c.Extend(1.0, 0);
            if (r->m_pNextBian && r->m_pNextBian->m_iBJMFlag != 0) c.Extend(1.0, 1);
            const AcGePoint3d s = c.GetPointBegin(), e = c.GetPointEnd();
            raftrules::FaceInto(CEntityFactory::kSubtract, body, {At(s, upper), At(e, upper), At(e, lower), At(s, lower)});
        }
        // Has to sit between the cuts and the added faces: a0 is the plain side area, and what the
        // later measurement exceeds it by is the variable-section share.
        sfresults::Measure(body, v0, a0);

        // The faces the variable sections expose. A face that cannot be made
        // is left out; the record's other faces are still built.
        for (const RaftEdge* r : *records) {
            if (r->m_iBJMFlag == 0 || !view) continue;
            CComProp* other = r->m_pRelEntity ? r->m_pRelEntity->GetPropW() : nullptr;
            const double nu = sfbag::Number(other, "d_jdbg");
            const double nl = nu - raftparts::Thick(other);
            AcGeVector3d n = r->m_vOutDir;
            if (!n.isZeroLength()) n = n.normal();
            const AcGePoint3d own0 = r->m_Border.GetPointBegin(), own1 = r->m_Border.GetPointEnd();
            // The flag is a set of bits: 1 stands for faces at the top, 2 for faces at the bottom,
            // and 3 builds both. The top gets an upright face between the two top levels, set off
            // by m_dTopCD.
            if (r->m_iBJMFlag & 1) {
                const CGeBorder e = view->OffsetMTJ_Edge(*r, r->m_dTopCD, 2);
                const AcGePoint3d q0 = e.GetPointBegin(), q1 = e.GetPointEnd();
                raftrules::FaceInto(CEntityFactory::kUnion, body, {At(q0, upper), At(q1, upper), At(q1, nu), At(q0, nu)});
                // An end is closed back to the raft's own border only where no adjoining edge
                // record continues it; the same holds for the bottom faces.
                if (!r->m_pPreBian)
                    raftrules::FaceInto(CEntityFactory::kUnion, body,
                                        {At(q0, upper), At(q0, nu), At(own0, nu), At(own0, upper)});
                if (!r->m_pNextBian)
                    raftrules::FaceInto(CEntityFactory::kUnion, body,
                                        {At(q1, upper), At(q1, nu), At(own1, nu), At(own1, upper)});
            }
            if (r->m_iBJMFlag & 2) {
                double run = 0.1;
                // The run is the level difference times the tangent: bottoms at -2.5 and -3.0 with
                // an angle of 45 degrees give 0.5. Near 90 degrees the tangent grows without
                // limit, so the fixed 0.1 stays in place.
                if (std::fabs(M_PI / 2 - r->m_dBJMAng) > 0.0001) run = std::fabs(lower - nl) * std::tan(r->m_dBJMAng);
                // Three parallel lines are derived from one offset. With m_dBottomCD 0.2 and a run
                // of 0.5, k lies 0.7 from the edge, b1 at 0.2 and b2 back at 0.
                const CGeBorder k = view->OffsetMTJ_Edge(*r, r->m_dBottomCD + run, 1);
                const CGeBorder b1 = raftrules::Moved(k, -run * n);
                const CGeBorder b2 = raftrules::Moved(b1, -r->m_dBottomCD * n);
                const bool trapezoid = r->m_dBottomCD > 0.0001;
                const auto endFace = [&](bool atBegin) {
                    const auto pick = [&](const CGeBorder& g) { return atBegin ? g.GetPointBegin() : g.GetPointEnd(); };
                    // The points go round the end profile, wide at the neighbour's bottom and
                    // narrow at this raft's. Without m_dBottomCD the lines b1 and b2 coincide, so
                    // a fourth point would repeat the third and the profile stays a triangle.
                    std::vector<AcGePoint3d> pts{At(pick(b2), nl), At(pick(k), nl), At(pick(b1), lower)};
                    if (trapezoid) pts.push_back(At(pick(b2), lower));
                    raftrules::FaceInto(CEntityFactory::kUnion, body, pts);
                };
                if (!r->m_pPreBian) endFace(true);
                if (!r->m_pNextBian) endFace(false);
            }
        }
    } catch (...) {
        // The body has not reached the item yet, so it is released here before the exception goes
        // on.
        delete body;
        throw;
    }
    if (!body) return 0;
    body->setColorIndex(1, true);
    item->AddCalSolid(body);
    double v = 0.0, a = 0.0;
    sfresults::Measure(body, v, a);
    SetVolume(v);
    SetArea(a);
    // Both areas are halved as in CalMTJ_SlabArea: a0 of 40 and a final area of 46 give 20 plus a
    // variable-section part of 3.
    SetCalFormula(raftrules::Fmt(a0 / 2, "m2") + "+变截面" + raftrules::Fmt((a - a0) / 2, "m2"));
    return 1;
}
