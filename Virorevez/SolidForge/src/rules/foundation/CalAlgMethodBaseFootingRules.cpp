// Isolated footings (503, 504, 509): the entry and its base-rule dispatch,
// the cushion and its formwork, the pit, the shoring, the brick mould and
// the tamping face, and the formwork faces of the footing's shape.
#include <limits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "BoolFailure.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "FootingParts.h"
#include "FoundationResults.h"
#include "RaftParts.h"
#include "PolylineVertices.h"

namespace footingrules {

constexpr const char* kDepthKey = "挖土深度(mm)";

// The item's text attribute, or `fallback` when it is absent.
std::string Text(CCalItem* item, const char* key, const char* fallback = "")
{
    // The fallback serves only a missing attribute; one that is present but empty is returned as
    // it is.
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? v->GetAsString() : fallback;
}

// The formula's value, 0 for one that does not evaluate.
double Value(const std::string& formula)
{
    const double v = qncommon::Calc(formula);
    return std::isfinite(v) ? v : 0.0;
}

// The points raised by dz.
void Raise(AcGePoint3dArray& points, double dz)
{
    for (AcGePoint3d& p : points) p.z += dz;
}

}  // namespace footingrules

// The section is prepared before the rule group is looked at, so base rules and deductions both
// find the outline in the bag. A rule outside groups 1 and 3 returns 1 without measuring.
int CCalAlgMethodBase::DoCal_DLJ(CCalEntity* entity, CCalItem* item, int ruleId)
{
    InitProp_Section(entity);
    switch (ruleId / 1000) {
    case 1:
        return DoCal_DLJ_BaseItem(entity, item, ruleId);
    case 3:
        return DoCal_Deductions(entity, item, ruleId);
    default:
        return 1;
    }
}

// The order of the tests matters. Rules 1051 and 1017 are taken first, whatever the item; then the
// cushion items and their formwork are chosen by item id, and only the rest by rule. Item 50303
// with rule 1040 therefore ends in CalDLJ_DC, not in CalDLJ_WTF.
int CCalAlgMethodBase::DoCal_DLJ_BaseItem(CCalEntity* entity, CCalItem* item, int ruleId)
{
    const int columnId = sfbag::Integer(entity->GetPropW(), "n_ZComID");
    if (ruleId == 1051) {
        // The scope must be a named variable: it then lives until the call in the return statement
        // has finished. As a temporary it would put the footing's own sizes back before anything
        // was measured.
        CParmInfoSet scope(columnId, entity);
        return DoCal_PileBody(entity, item);
    }
    if (ruleId == 1017) {
        CParmInfoSet scope(columnId, entity);
        return CalDLJ_MoBan(entity, item, ruleId);
    }
    const int itemId = item->GetCalItemID();
    if (sfbag::IsOneOf(itemId, {50303, 50403, 50903})) return CalDLJ_DC(entity, item, ruleId);
    if (sfbag::IsOneOf(itemId, {50304, 50404, 50904})) return CalDLJ_DCMoBan(entity, item, ruleId);
    switch (ruleId) {
    case 1040:
        return CalDLJ_WTF(entity, item, ruleId);
    case 1044:
        return CalDLJ_DCWTF(entity, item, ruleId);
    case 1028:
        return CalDLJ_TFZH(entity, item, ruleId);
    case 1029:
        return CalDLJ_ZTM(entity, item, ruleId);
    case 1054:
    case 1055:
        return CalDLJ_YTDH(entity, item, ruleId);
    case 1056:
        return CalMTJ_Solid(entity, item, ruleId);
    case 1057:
        return CalMTJ_Area(entity, item, ruleId);
    default:
        return 1;
    }
}

int CCalAlgMethodBase::CalDLJ_DC(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const double thick = sfbag::ItemNumber(item, "垫层厚度(mm)");
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetDCOutline(entity, item, points, bulges) || points.empty()) return 0;
    // The outline lies at the cushion's underside, so the extrusion goes up by the thickness: from
    // -1600 with 100 it reaches -1500.
    AcDbEntity* solid = CEntityFactory::Instance()->extrude(points, bulges, points[0], AcGeVector3d::kZAxis,
                                                            AcGeVector3d(0, 0, thick), 1.0, 0.0);
    if (!solid) return 0;
    sfresults::SetMeasured(*this, item, solid);
    return 1;
}

// Measures the upright faces around the widened cushion outline, as high as the cushion is thick.
// The rule number plays no part here, as the item id has already chosen this method.
int CCalAlgMethodBase::CalDLJ_DCMoBan(CCalEntity* entity, CCalItem* item, int)
{
    const double thick = sfbag::ItemNumber(item, "垫层厚度(mm)");
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetDCOutline(entity, item, points, bulges)) return 0;
    std::vector<AcDbEntity*> faces;
    // CreateSideFaces unites them already for every type but 504 and 507.
    if (!CreateSideFaces(entity, item, points, bulges, thick, faces)) return 0;
    for (AcDbEntity* face : faces) sfresults::AddMeasured(*this, item, face);
    return 1;
}

// Settles the work face and slope first, lets the entity's view build the excavation, and cuts
// that at the water level before measuring it. The order counts: the cut may change the solid, so
// measuring earlier would take the uncut one.
int CCalAlgMethodBase::CalDLJ_WTF(CCalEntity* entity, CCalItem* item, int ruleId)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    double width = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, width, depth);
    // With a work face of 300 and a cushion width of 100, method 1 gives 400 and the other methods
    // 300, while rule 1044 gives 100 with a slope of 0.
    double face = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
    double slope = sfbag::ItemNumber(item, "土方放坡系数");
    if (ruleId == 1044) {
        // The cushion's footprint: its width, no work face, no slope.
        face = width;
        slope = 0.0;
    } else if (footingrules::Text(item, "工作面计算方法") == "1") {
        face += width;
    }
    const std::string depthText = footingrules::Text(item, footingrules::kDepthKey, sfbag::kToNaturalGround);
    // The excavation can only be built by a view derived from CModelViewBase; an entity with
    // another view, or none, is not measured.
    auto* view = dynamic_cast<CModelViewBase*>(entity->GetModelView());
    if (!view) return 0;
    // The cushion depth is negative, so the minus sign hands over a positive measure: -100 becomes
    // 100.
    AcDbEntity* solid =
        view->CreateDLJ_WTFSolid(entity, depthText, face, -depth, slope, CheckRule1026(entity, item));
    if (!solid) return 0;
    // The 0 is only a starting value: for footings CutByGroundWater reads the bottom from the
    // entity and overwrites this one.
    double bottom = 0.0;
    // After a failed cut the solid still belongs to this method and has to be freed here.
    if (!CutByGroundWater(entity, item, solid, bottom)) {
        delete solid;
        return 0;
    }
    // An empty solid after a successful cut is no failure; there is just nothing left to measure
    // at this point.
    if (!solid) return 1;
    sfresults::SetMeasured(*this, item, solid);
    return 1;
}

// Hands on 1044 whatever rule came in, because that number is what makes CalDLJ_WTF take the
// cushion's width and drop the slope.
int CCalAlgMethodBase::CalDLJ_DCWTF(CCalEntity* entity, CCalItem* item, int ruleId)
{
    return CalDLJ_WTF(entity, item, ruleId == 1044 ? ruleId : 1044);
}

// Builds a shell of boards around the section, from the bottom of the excavation up to natural
// ground, set out by the work face and following the slope.
int CCalAlgMethodBase::CalDLJ_TFZH(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    const double base = sfbag::Number(entity->GetPropW(), "d_jdbg");
    const double slope = sfbag::ItemNumber(item, "土方放坡系数");
    const double ground = sfbag::NaturalGround() - floor;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetSectionPolyline(entity, points, bulges)) return 0;
    double width = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, width, depth);
    const double w = AddWorkFaceByMethod(entity, item, sfbag::ItemNumber(item, "土方工作面宽度(mm)"), width);
    double bottom = base + depth;
    // Only a bottom below the ground, compared to 6 places, needs boards: -1600 against -300 goes
    // on, while a bottom level with the ground returns 1 with nothing measured.
    if (CCalAlg_Common::CompareWithPrecision(bottom, ground, 6) != -1) return 1;
    // Rule 1026 before 1027: the boards start at the footing's bottom.
    if (CheckRule1026(entity, item) == 0) bottom = base;
    const double thick = sffooting::BoardThickness(item, "挡土板厚度(mm)");
    AcDbEntity* shell = sffooting::ShoringShell(points, bulges, bottom, ground, w, slope, thick);
    if (!shell) return 0;
    sfresults::AddMeasured(*this, item, shell);
    return 1;
}

// Measures a ring around the footing's outline, starting at the footing's bottom level.
int CCalAlgMethodBase::CalDLJ_ZTM(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    double h = sfearth::EitherNumber(item, "砖胎膜高度(mm)", "砖胎模高度(mm)");
    // A height of -1 stands for the footing's own height H. The comparison allows a small
    // tolerance because the number is a double.
    if (std::fabs(h + 1) < 0.0001) h = sfbag::Number(bag, "H");
    // A missing height is reported to the user but still returns 1, so it does not count as a
    // failed calculation.
    if (h < 0.0001) {
        SL_UIFunction::sendErrorMsg("转胎膜高度为0", 1000);
        return 1;
    }
    // The entered thickness matters only for an item measured in m3; any other unit gets a ring of
    // 0.03, thin enough to act almost as a surface.
    const double thick =
        item->GetUnit() == "m3" ? sfearth::EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)") : 0.03;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetSectionPolyline(entity, points, bulges)) return 0;
    std::unique_ptr<AcDbPolyline> inner(sffooting::Outline(points, bulges, sfbag::Number(bag, "d_jdbg")));
    AcDbEntity* ring = sffooting::Ring(inner.get(), thick, h);
    if (!ring) return 0;
    sfresults::AddMeasured(*this, item, ring);
    return 1;
}

// Measures the flat floor of the excavation: the section outline laid at the cushion's underside
// and widened by the work face.
int CCalAlgMethodBase::CalDLJ_YTDH(CCalEntity* entity, CCalItem* item, int)
{
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    double width = 0.0, depth = 0.0;
    GetDCWidthDepth(entity, width, depth);
    const double w = AddWorkFaceByMethod(entity, item, sfbag::ItemNumber(item, "土方工作面宽度(mm)"), width);
    const double bottom = sfbag::Number(entity->GetPropW(), "d_jdbg") + depth;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!GetSectionPolyline(entity, points, bulges)) return 0;
    std::unique_ptr<AcDbPolyline> outline(sffooting::Outline(points, bulges, bottom));
    std::unique_ptr<AcDbPolyline> moved(sffooting::Widened(outline.get(), w));
    if (!moved) return 0;
    // Emptied before reuse, so that the face is built from the widened vertices alone and not from
    // the section's as well.
    points.clear();
    bulges.clear();
    sfvertices::ReadVertices(moved.get(), points, bulges);
    AcDbEntity* face = CEntityFactory::Instance()->CreateFaceBody(points, bulges, AcGeVector3d::kZAxis);
    if (!face) return 0;
    sfresults::AddMeasured(*this, item, face);
    return 1;
}

// Raises one upright face on each edge and appends the result to faces. Types 504 and 507 get the
// faces one by one; the others, and a null entity, get them united into one body. When a face
// cannot be built, faces is left untouched and 0 is returned.
int CCalAlgMethodBase::CreateSideFaces(CCalEntity* entity, CCalItem*, const AcGePoint3dArray& points,
                                       const AcGeDoubleArray& bulges, double height, std::vector<AcDbEntity*>& faces)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    std::vector<AcDbEntity*> made;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % n];
        // An edge shorter than 0.001 has no face. This also covers an outline that repeats its
        // first point at the end, where the closing edge has length 0.
        if (a.distanceTo(b) < 0.001) continue;
        AcDbEntity* face = factory->CreateFaceBody_extrude(AcGePoint3dArray{a, b},
                                                           AcGeDoubleArray{i < bulges.size() ? bulges[i] : 0.0},
                                                           AcGeVector3d::kZAxis, height);
        if (!face) {
            // The faces built so far are not handed out: free them.
            for (AcDbEntity* done : made) delete done;
            return 0;
        }
        face->setColorIndex(1, true);
        made.push_back(face);
    }
    const int type = entity ? entity->GetComType() : 0;
    // CalDLJ_MoBan decides with the same two types whether it unites its bodies, so the two tests
    // have to change together.
    if (type == 504 || type == 507) {
        faces.insert(faces.end(), made.begin(), made.end());
        return 1;
    }
    AcDbEntity* united = nullptr;
    try {
        if (CCalAlg_Common::UnitEntity(made, united)) faces.push_back(united);
    } catch (...) {
        // A failed union leaves the faces it did not consume.
        for (AcDbEntity* done : made) delete done;
        throw;
    }
    return 1;
}

// Joins edge i of the start outline to edge i of the end outline with one four-cornered face, so
// both outlines must begin at matching corners and run the same way round. With different counts
// only the shorter one's number of edges is built.
int CCalAlgMethodBase::CreateFrustumSideFaces(const AcGePoint3dArray& start, const AcGeDoubleArray& startBulges,
                                              const AcGePoint3dArray& end, const AcGeDoubleArray& endBulges,
                                              std::vector<AcDbEntity*>& faces)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* body = nullptr;
    const std::size_t n = std::min(start.size(), end.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = (i + 1) % n;
        const AcGePoint3dArray quad{start[i], start[k], end[k], end[i]};
        const double sb = i < startBulges.size() ? startBulges[i] : 0.0;
        const double eb = i < endBulges.size() ? endBulges[i] : 0.0;
        // The normal comes from the two sides meeting at the second corner. If they are parallel
        // or one has no length, it vanishes and the face is left out.
        const AcGeVector3d normal = (quad[0] - quad[1]).crossProduct(quad[2] - quad[1]);
        if (normal.length() < 1e-9) continue;
        // The quad runs along the start edge and comes back along the end edge. Walked backwards,
        // an arc bends the other way, so an end bulge of 0.5 goes in as -0.5. The two connecting
        // sides are straight.
        AcDbEntity* face = factory->CreateFaceBody(quad, AcGeDoubleArray{sb, 0.0, -eb, 0.0}, normal.normal());
        if (!face) continue;
        raftparts::Apply(CEntityFactory::kUnion, body, face);
    }
    // If no face could be built there is no body, and nothing is appended.
    if (body) faces.push_back(body);
    return 1;
}

// Goes through the simple bodies of the footing's shape and turns each into an outline, raised by
// the footing's bottom level, and a height. CreateSideFaces and CreateFrustumSideFaces make the
// faces, which are united where the type asks for it, moved to the footing's place and measured at
// the very end. A return inside the loop therefore leaves no partial result behind.
int CCalAlgMethodBase::CalDLJ_MoBan(CCalEntity* entity, CCalItem* item, int)
{
    // The most repeats of one body a footing's shape may ask for.
    constexpr double kMostRepeats = std::numeric_limits<int>::max();
    namespace fr = footingrules;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* bag = entity->GetPropW();
    const double base = sfbag::Number(bag, "d_jdbg");
    AcGeMatrix3d place = AcGeMatrix3d::kIdentity;
    if (const CPropVariant* m = sfbag::Value(bag, "mat_trans")) place = m->GetAsMatrix3d();
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(entity->GetComID());
    if (!shape || shape->GetVectorDrawInfo().empty()) return 0;

    const int type = entity->GetComType();
    const bool unite = type != 504 && type != 507;
    // A body's repeated faces are kept apart from the union, which would
    // merge them with the first ones and count them once.
    sfresults::OwnedList bodies, repeats;
    for (const CQNVectorEntityInfo_SimEnt* simple : shape->GetVectorDrawInfo()) {
        std::string heightText = simple->GetGD();
        // A body whose text does not start with a number above 0.0001 takes the footing's height
        // H, if there is one.
        if (std::atof(heightText.c_str()) <= 0.0001)
            if (const CPropVariant* h = sfbag::Value(bag, "H")) heightText = h->GetAsString();
        const double height = fr::Value(heightText);
        // A multiplier past any count of bodies is a damaged record: the
        // item is not measured (the cast would wrap or be undefined).
        const double multiplier = fr::Value(simple->GetDTBL());
        if (!std::isfinite(multiplier) || multiplier > kMostRepeats) return 0;
        // The cast drops the fraction, so 2.7 gives 2. Both 0 and 0.5 end as 0 and are raised to
        // 1, which means a body listed in the shape is built at least once.
        int times = static_cast<int>(multiplier);
        if (times <= 0) times = 1;
        for (int rep = 0; rep < times; ++rep) {
            // With a multiplier of 3, a footing of type 503 puts the first set of faces in bodies
            // and the other two in repeats. Type 504 is not united, so all three can go in bodies.
            std::vector<AcDbEntity*>& into = unite && rep > 0 ? repeats.list : bodies.list;
            AcGePoint3dArray points;
            AcGeDoubleArray bulges;
            AcGeVector3d normal;
            if (const auto* box = dynamic_cast<const CQNVectorEntityInfo_CFT*>(simple)) {
                const auto at = [](const CQNVectorEntityInfo_Pt& p) {
                    return AcGePoint3d(fr::Value(p.GetPtX()), fr::Value(p.GetPtY()), fr::Value(p.GetPtZ()));
                };
                const AcGePoint3d p1 = at(box->GetPt1()), p2 = at(box->GetPt2()), p3 = at(box->GetPt3());
                // The fourth corner of the parallelogram, also for a turned box.
                const AcGePoint3d p4 = p1 + (p3 - p2);
                // For p1 (0, 0), p2 (1000, 0) and p3 (1000, 600) the fourth corner is (0, 600),
                // which closes the outline in order.
                points = {p1, p2, p3, p4};
                bulges = {0.0, 0.0, 0.0, 0.0};
                fr::Raise(points, base);
            } else if (const auto* frustum = dynamic_cast<const CQNVectorEntityInfo_TAI*>(simple)) {
                AcGePoint3dArray endPoints;
                AcGeDoubleArray endBulges;
                std::vector<double> sb, eb;
                if (!CreateEntityPubFun::GetSectionInfo(frustum->GetStartBianArr(), times, points, sb, normal) ||
                    !CreateEntityPubFun::GetSectionInfo(frustum->GetEndBianArr(), times, endPoints, eb, normal))
                    continue;
                bulges = AcGeDoubleArray(sb);
                endBulges = AcGeDoubleArray(eb);
                // The faces join corners of the same index, so outlines with different corner
                // counts cannot be paired; the body is reported and left out.
                if (points.size() != endPoints.size()) {
                    SL_UIFunction::sendErrorMsg("台边数不一致!", 1000);
                    continue;
                }
                // Equal in plan within the point tolerance: outlines worked
                // out from formulas rarely agree to the last bit.
                bool equal = true;
                for (std::size_t i = 0; i < points.size(); ++i)
                    if (std::fabs(points[i].x - endPoints[i].x) >= 1e-4 || std::fabs(points[i].y - endPoints[i].y) >= 1e-4)
                        equal = false;
                fr::Raise(points, base);
                fr::Raise(endPoints, base);
                if (simple->GetEntRelation() == 2)
                    CreateFrustumSideFaces(points, bulges, endPoints, endBulges, into);
                // Outlines that differ in plan have sloping sides, which upright faces would not
                // fit, so such a body is finished here. Equal outlines go on to the upright faces
                // below.
                if (!equal) continue;
            } else if (const auto* section = dynamic_cast<const CQNVectorEntityInfo_JM*>(simple)) {
                std::vector<double> sb;
                if (!CreateEntityPubFun::GetSectionInfo(section->GetBianArr(), times, points, sb, normal)) continue;
                bulges = AcGeDoubleArray(sb);
                fr::Raise(points, base);
            } else {
                continue;
            }
            // A height of 0.03 or less counts as flat and gets no side faces. If a face fails, the
            // whole item is given up, and the two lists free what was built so far.
            if (height > 0.03 && !CreateSideFaces(entity, item, points, bulges, height, into)) return 0;
        }
    }
    if (unite) {
        // The list's slots end null (or, after a failed union, hold what is
        // left, freed with the list).
        AcDbEntity* united = nullptr;
        const bool any = CCalAlg_Common::UnitEntity(bodies.list, united);
        bodies.list.clear();
        if (any) bodies.list.push_back(united);
        // The repeats join only after the union, so each of them is measured on its own next to
        // the united body.
        bodies.list.insert(bodies.list.end(), repeats.list.begin(), repeats.list.end());
        repeats.list.clear();
    }
    // The loop takes references so that it can empty each slot after AddMeasured has received the
    // body; otherwise the list would free a body it no longer owns.
    for (AcDbEntity*& body : bodies.list) {
        body->transformBy(place);
        sfresults::AddMeasured(*this, item, body);
        body = nullptr;
    }
    return 1;
}
