// The path keys of strip foundations, written once per strip before its
// items are measured: the section, the end contacts with the related strips,
// the end formwork flags and the path of every measured part (each part runs
// along the strip's own segment), and the decisions about two strips that
// meet.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"

#include "EntityModeBag.h"
#include "FoundationDeduct.h"
#include "RuleErrorLine.h"
#include "ViewBagValues.h"

namespace strippaths {

// Largest plan offset at which two coordinates still count as equal. X and Y are tested apart, so
// points 0.02 off on both axes meet, while 0.04 off on one axis is enough to part them.
constexpr double kPlanTol = 0.03;
// The bulge of a polyline segment is the tangent of a quarter of its included angle, so 0 is
// straight and 0.03 is an arc of roughly 7 degrees. The value serves both as the limit between
// straight and arc and as the allowed difference between two bulges.
constexpr double kArcBulge = 0.03;

// Vertices 0 and 1 and the bulge of segment 0 of the strip's "Pl_Path".
struct Segment {
    // Set before the vertex count is checked, so a one-vertex path leaves it non-null with ok
    // still false. Test ok, not this pointer.
    const AcDbPolyline* path = nullptr;
    AcGePoint3d p, q;
    double bulge = 0.0;
    bool ok = false;
};

// A null entity, a missing path and a path of fewer than two vertices all come back with ok false.
// Vertices after the second are ignored, so a strip counts as one segment.
Segment ReadPath(CCalEntity* entity)
{
    Segment s;
    s.path = viewbag::Polyline(entity ? entity->GetPropW() : nullptr, "Pl_Path");
    if (!s.path || s.path->numVerts() < 2) return s;
    s.path->getPointAt(0, s.p);
    s.path->getPointAt(1, s.q);
    s.path->getBulgeAt(0, s.bulge);
    s.ok = true;
    return s;
}

// Z is not compared, so strips at different elevations still meet when their ends lie above each
// other.
bool MeetInPlan(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::fabs(a.x - b.x) < kPlanTol && std::fabs(a.y - b.y) < kPlanTol;
}

double Attribute(int comId, const char* name)
{
    std::string text;
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, name, text);
    return viewbag::TextNumber(text);
}

// The first item of the entity whose id is one of `ids`, or null.
CCalItem* FirstItem(CCalEntity* entity, std::initializer_list<int> ids)
{
    // The entity must not be null here; null entries in its item list are skipped.
    for (CCalItem* item : *entity->GetCalItems())
        if (item && sfbag::IsOneOf(item->GetCalItemID(), ids)) return item;
    return nullptr;
}

// Writes the part's five keys from the strip's own segment and points: the
// section points only when the strip has them, unless `alwaysSection`.
int WritePart(CCalEntity* entity, const std::string& part, bool alwaysSection = false)
{
    const Segment s = ReadPath(entity);
    if (!s.ok) return 0;
    CComProp* prop = entity->GetPropW();
    // Both ends of the segment are passed as the limits, so the part covers the strip's whole
    // first segment.
    std::unique_ptr<AcDbPolyline> path(
        CCalAlg_Common::CreateSubSegmentPolyline(s.path, s.p, s.q, AcGeVector3d::kZAxis));
    if (!path) return 0;
    CPropVariants* bag = prop->GetProps();
    // Part "DC" gives the keys ExtendDCPath, ExtendDCStartpoint, ExtendDCEndpoint,
    // ExtendDCJMLeftPoint and ExtendDCJMRightPoint. GetItemPathLength looks the paths up by these
    // names, so both places must change together.
    const std::string key = "Extend" + part;
    bag->AddValue(key + "Path", CPropVariant(path.get()));
    bag->AddValue(key + "Startpoint", CPropVariant(sfbag::Point(prop, "Pt_StartPtOfZx")));
    bag->AddValue(key + "Endpoint", CPropVariant(sfbag::Point(prop, "Pt_EndPtOfZx")));
    for (const char* side : {"JMLeftPoint", "JMRightPoint"}) {
        const std::string source = std::string("Pt_") + side;
        if (alwaysSection || sfbag::Value(prop, source))
            bag->AddValue(key + side, CPropVariant(sfbag::Point(prop, source)));
    }
    return 1;
}

// A geometry message of the strip at level 1000, naming the component.
void Tell(CCalEntity* entity, const std::string& note)
{
    SL_UIFunction::sendErrorMsg(sferrline::Text(entity, nullptr, 0, note), 1000);
}

}  // namespace strippaths

// Works in three stages: section values, end contacts, then the part paths. It returns 1 only
// after reaching the end; 0 means either that the strip was already done or that its path or
// section could not be had.
int CCalAlgMethodBase::CreateNewPathPolyLine(CCalEntity* entity)
{
    namespace sp = strippaths;
    CTiming timing("CCalAlgMethodBase::CreateNewPathPolyLine", 1, "CreateEntity", 0);
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    // A nonzero HasNewPolyLine ends the call, so the keys of a marked strip are not written a
    // second time.
    if (!prop || sfbag::Integer(prop, "HasNewPolyLine") != 0) return 0;
    const sp::Segment own = sp::ReadPath(entity);
    if (!own.ok) {
        sp::Tell(entity, "条形基础缺少路径Pl_Path，未生成路径数据");
        return 0;
    }
    CPropVariants* bag = prop->GetProps();
    const int comId = entity->GetComID();

    AcGePoint3d insert = sfbag::Point(prop, "Pt_StartPtOfZx");
    // The section is placed at the strip's start in plan but at elevation d_jdbg, which replaces
    // the point's own Z.
    insert.z = sfbag::Number(prop, "d_jdbg");
    AcGeVector3d dir = sfbag::Value(prop, "v_startDir") ? sfbag::Value(prop, "v_startDir")->GetAsVector3d()
                                                        : AcGeVector3d(0, 0, 0);
    if (sfbag::Integer(prop, "n_nPxSet") != 0) dir = -dir;
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(comId, insert, dir, sections)) return 0;
    if (sections.empty() || sections[0].GetPtArr().empty()) {
        sp::Tell(entity, "条形基础截面没有轮廓，未生成路径数据");
        return 0;
    }
    // Nothing is written until the section is there, so a failed call
    // leaves the bag as it was.
    bag->AddValue("JMWidth", CPropVariant(sp::Attribute(comId, CComParmsSet_ParmName::Width)));
    bag->AddValue("JMHeight", CPropVariant(sp::Attribute(comId, CComParmsSet_ParmName::Height)));
    // Only the first section's outline is kept. Points and bulges must come from the same section,
    // because a bulge belongs to the vertex with the same index.
    bag->AddValue("PtArr_JMPoint", CPropVariant(sections[0].GetPtArr()));
    bag->AddValue("dArr_JMBulge", CPropVariant(AcGeDoubleArray(sections[0].GetBulgeArr())));

    // End contacts with the related strips of the same type, in plan.
    int hasWTJ = sfbag::Integer(prop, "n_TJMode");
    // The counts begin at 1 for the strip itself, so 1 is a free end and 2 is an end shared with
    // one other strip.
    int startCount = 1, endCount = 1;
    bool startBrother = false, endBrother = false;
    std::vector<CCalEntity*> related;
    CCalEntitesManager::Instance()->GetCalEntitys(entity, entity->GetComType(), related);
    for (CCalEntity* other : related) {
        if (!other || other == entity) continue;
        // Checked before the other strip's path is read, so a related strip without a usable path
        // still sets the flag.
        if (sfbag::Integer(other->GetPropW(), "n_TJMode") == 1) hasWTJ = 1;
        const sp::Segment o = sp::ReadPath(other);
        if (!o.ok) continue;
        // Either end of the other strip may touch this start, and it adds one to the count even if
        // both do.
        if (sp::MeetInPlan(o.p, own.p) || sp::MeetInPlan(o.q, own.p)) {
            ++startCount;
            if (entity->IsBrother(other)) startBrother = true;
        }
        if (sp::MeetInPlan(o.p, own.q) || sp::MeetInPlan(o.q, own.q)) {
            ++endCount;
            if (entity->IsBrother(other)) endBrother = true;
        }
    }
    bag->AddValue("iHasWTJ", CPropVariant(hasWTJ));
    bag->AddValue("iStartInter", CPropVariant(startCount));
    bag->AddValue("iEndInter", CPropVariant(endCount));
    bag->AddValue("iStartExtend", CPropVariant(0));
    bag->AddValue("iEndExtend", CPropVariant(0));
    // An end gets formwork unless exactly one other strip meets it or a brother does. Count 1
    // gives 1, count 2 gives 0, and count 3 gives 1 without a brother but 0 with one.
    bag->AddValue("iNeedMoBanStart", CPropVariant(startCount != 2 && !startBrother ? 1 : 0));
    bag->AddValue("iNeedMoBanEnd", CPropVariant(endCount != 2 && !endBrother ? 1 : 0));

    // The results of the part writers are ignored: a strip without the items of a part simply
    // lacks that part's keys, and the call still succeeds.
    CreateExtendDCPath(entity);
    CreateExtendDCMoBanPath(entity);
    CreateExtendTFPath(entity);
    CreateExtendTFZHPath(entity);
    CreateExtendYTDHPath(entity);
    CreateExtendLiangSolidPath(entity);
    CreateExtendWallSolidPath(entity);
    // With alwaysSection the two side points are written even when the strip holds no such values.
    sp::WritePart(entity, "Solid", true);

    // Marked after all other keys, so the early returns above leave the strip open to another try.
    // A bag without the key is not given one.
    if (CPropVariant* mark = sfbag::Value(prop, "HasNewPolyLine")) mark->SetAsInteger(1);
    return 1;
}

int CCalAlgMethodBase::CreateExtendDCPath(CCalEntity* entity) { return strippaths::WritePart(entity, "DC") ? 1 : 0; }

int CCalAlgMethodBase::CreateExtendDCMoBanPath(CCalEntity* entity)
{
    if (!strippaths::FirstItem(entity, {50104, 50203})) return 0;
    return strippaths::WritePart(entity, "DCMoBan");
}

int CCalAlgMethodBase::CreateExtendTFPath(CCalEntity* entity)
{
    CCalItem* item = strippaths::FirstItem(entity, {50105, 50206});
    // The first matching item must also carry a rule, otherwise no path is written.
    if (!item || item->GetCalAlgRuleCount() <= 0) return 0;
    return strippaths::WritePart(entity, "TF");
}

int CCalAlgMethodBase::CreateExtendTFZHPath(CCalEntity* entity)
{
    // Shoring is an item of type 501 only.
    if (!strippaths::FirstItem(entity, {50106})) return 0;
    return strippaths::WritePart(entity, "TFZH");
}

int CCalAlgMethodBase::CreateExtendYTDHPath(CCalEntity* entity)
{
    if (!strippaths::FirstItem(entity, {50108, 50207})) return 0;
    return strippaths::WritePart(entity, "YTDH");
}

int CCalAlgMethodBase::CreateExtendLiangSolidPath(CCalEntity* entity)
{
    // The result is dropped, so this returns 1 even when the strip has no usable path.
    strippaths::WritePart(entity, "LiangSolid");
    return 1;
}

int CCalAlgMethodBase::CreateExtendWallSolidPath(CCalEntity* entity)
{
    // The wall list is filtered whether or not the path below can be written.
    FilterWallsOnStrip(entity);
    strippaths::WritePart(entity, "WallSolid");
    return 1;
}

void CCalAlgMethodBase::FilterWallsOnStrip(CCalEntity* entity)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) return;
    const strippaths::Segment s = strippaths::ReadPath(entity);
    AcDbObjectIdArray ids;
    if (const CPropVariant* v = sfbag::Value(prop, "idArr_WallOnMe")) ids = v->GetAsObjectIdArray();
    // The ids are already held in a local list, so the old values can go. Both keys are written
    // again at the end, even when no wall is left.
    prop->RemovePropW("idArr_WallOnMe");
    prop->RemovePropW("dArr_WidthOfWallOnMe");
    AcGeDoubleArray widths;
    for (std::size_t i = 0; i < ids.size();) {
        CCalEntity* wall = CCalEntitesManager::Instance()->FindEntity(ids[i]);
        if (!wall) {
            ++i;
            continue;
        }
        CComProp* wp = wall->GetPropW();
        const AcGePoint3d ws = sfbag::Point(wp, "Pt_StartPtOfZx"), we = sfbag::Point(wp, "Pt_EndPtOfZx");
        const double wb = sfbag::Number(wp, "d_ZxBugle");
        // In plan: the path lies at the strip's bottom, the wall's centre
        // line at its own elevation.
        const auto near = [](const AcGePoint3d& a, const AcGePoint3d& b) {
            // A distance in plan, much wider than kPlanTol, so a wall's centre line may miss the
            // strip's end by a little and still match.
            return std::hypot(a.x - b.x, a.y - b.y) < 2.0;
        };
        const auto off = [&](const AcGePoint3d& p) { return !near(p, s.p) && !near(p, s.q); };
        // A wall drawn from the strip's end to its start runs the same arc
        // with the bulge of the other sign.
        const bool reversed = near(ws, s.q) && near(we, s.p) && !(near(ws, s.p) && near(we, s.q));
        // For a strip of bulge 0.4, a wall drawn backwards with -0.4 is turned to 0.4 and the
        // difference is 0. Without the turn it would be 0.8 and the wall would be dropped.
        const double along = reversed ? -wb : wb;
        if (std::fabs(s.bulge - along) > strippaths::kArcBulge || off(ws) || off(we)) {
            // Erasing moves the next id into place i, so the index must not advance here.
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const CPropVariant* width = sfbag::Value(wp, "Width");
        // A wall without a Width still adds an entry, of 0.
        widths.push_back(width ? viewbag::TextNumber(width->GetAsString()) : 0.0);
        ++i;
    }
    prop->GetProps()->AddValue("idArr_WallOnMe", CPropVariant(ids));
    prop->GetProps()->AddValue("dArr_WidthOfWallOnMe", CPropVariant(widths));
}

// Takes the largest work face and the largest slope among the entity's items that share the given
// item's id. The two are found separately: items with 300 and 0.5, and 500 and 0.33, give 500 and
// 0.5. Both outputs are 0 when nothing matches.
int CCalAlgMethodBase::GetWorkFaceAndSlope(CCalEntity* entity, CCalItem* item, double* workFace, double* slope)
{
    *workFace = 0.0;
    *slope = 0.0;
    if (!entity || !item) return 1;
    for (CCalItem* other : *entity->GetCalItems()) {
        if (!other || other->GetCalItemID() != item->GetCalItemID()) continue;
        *workFace = std::max(*workFace, sfbag::ItemNumber(other, "土方工作面宽度(mm)"));
        *slope = std::max(*slope, sfbag::ItemNumber(other, "土方放坡系数"));
    }
    return 1;
}

// Codes the path as 0 along X, 1 along Y, 2 oblique, 3 arc, and -1 when it is null or does not
// have exactly two vertices. IsTTJ_Subordinate ranks strips by these numbers, so their order
// matters.
int CCalAlgMethodBase::GetTTJ_PathShape(const AcDbPolyline* path)
{
    if (!path || path->numVerts() != 2) return -1;
    AcGePoint3d p, q;
    double bulge = 0.0;
    path->getPointAt(0, p);
    path->getPointAt(1, q);
    path->getBulgeAt(0, bulge);
    // An arc either way round: the code must not follow the drawing direction.
    if (std::fabs(bulge) > strippaths::kArcBulge) return 3;
    // A path from (0,0) to (5,0.02) counts as lying along X. A path shorter than the tolerance on
    // both axes also gets 0, because this test comes first.
    if (std::fabs(p.y - q.y) < strippaths::kPlanTol) return 0;
    if (std::fabs(p.x - q.x) < strippaths::kPlanTol) return 1;
    return 2;
}

int CCalAlgMethodBase::GetEntityListOrder(const std::vector<CCalEntity*>& list, CCalEntity* first,
                                          CCalEntity* second)
{
    // The beams decide their junctions by the same list order.
    return CCalAlgMethodGirder::GetListOrder(list, first, second);
}

// Returns 0 when the first strip ranks ahead and 1 when the second does. Each criterion is
// consulted only when all earlier ones are equal. JMWidth and JMHeight are written by
// CreateNewPathPolyLine, so it must have run for both strips.
int CCalAlgMethodBase::IsTTJ_Subordinate(std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second)
{
    CComProp* a = first->GetPropW();
    CComProp* b = second->GetPropW();
    const double wa = sfbag::Number(a, "JMWidth"), wb = sfbag::Number(b, "JMWidth");
    // The wider strip ranks ahead, so 600 against 500 gives 0. The comparison is exact, with no
    // tolerance.
    if (wa != wb) return wa > wb ? 0 : 1;
    const double za = sfbag::Number(a, "d_jdbg"), zb = sfbag::Number(b, "d_jdbg");
    // At equal width the strip with the smaller d_jdbg ranks ahead: -2.0 against -1.5 gives 0.
    if (za != zb) return zb > za ? 0 : 1;
    const double ha = sfbag::Number(a, "JMHeight"), hb = sfbag::Number(b, "JMHeight");
    if (ha != hb) return ha > hb ? 0 : 1;
    const int ca = GetTTJ_PathShape(viewbag::Polyline(a, "Pl_Path"));
    const int cb = GetTTJ_PathShape(viewbag::Polyline(b, "Pl_Path"));
    // The smaller shape code ranks ahead, so a strip along X (0) comes before an arc (3).
    if (ca != cb) return ca < cb ? 0 : 1;
    return sffounddeduct::LevelTie(list, first, second);
}

// Returns 0 when an end of the first strip meets the second and that end is shared by no more than
// two strips, and 1 in every other case, including an unreadable path. Only the first strip's
// counts are read, so swapping the arguments can change the answer.
int CCalAlgMethodBase::IsPathEndJoined(CCalEntity* first, CCalEntity* second)
{
    const strippaths::Segment a = strippaths::ReadPath(first), b = strippaths::ReadPath(second);
    if (!a.ok || !b.ok) return 1;
    CComProp* prop = first->GetPropW();
    // A strip whose contacts were not written yet counts as having free ends.
    const int startInter = sfbag::Value(prop, "iStartInter") ? sfbag::Integer(prop, "iStartInter") : 1;
    const int endInter = sfbag::Value(prop, "iEndInter") ? sfbag::Integer(prop, "iEndInter") : 1;
    // The ends meet as the end contacts were counted: in plan, within the
    // plan tolerance, whatever their elevations.
    const auto meets = [&](const AcGePoint3d& v) {
        return strippaths::MeetInPlan(v, b.p) || strippaths::MeetInPlan(v, b.q);
    };
    // A crowded start does not settle the matter: the end is still tried next.
    if (meets(a.p) && startInter <= 2) return 0;
    if (meets(a.q) && endInter <= 2) return 0;
    return 1;
}

// Settles a pair under rule 1038 by n_TJMode. For other rules, or equal modes, it returns 1 and
// leaves flag untouched, so the caller must set flag beforehand.
int CCalAlgMethodBase::ApplyTJModeRule1038(CCalEntity* first, CCalEntity* second, int ruleId, int* flag)
{
    if (ruleId != 1038) return 1;
    const int ma = sfbag::Integer(first->GetPropW(), "n_TJMode");
    const int mb = sfbag::Integer(second->GetPropW(), "n_TJMode");
    if (ma == mb) return 1;
    // With modes 0 and 1 the flag becomes 1 and the result 1; with 1 and 0 both become 0.
    if (ma == 0) {
        *flag = 1;
        return 1;
    }
    *flag = 0;
    return 0;
}
