// How a beam meets the beams around it: the junction flags, the slope, the
// perpendicular beams and the path families written once per beam and run
// into its property bag, and the deduction of walls from beam faces.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"

namespace girderjoin {

constexpr double kTol = 0.03;

CPropVariant* Value(CCalEntity* entity, const std::string& key)
{
    return sfbag::Value(entity ? entity->GetPropW() : nullptr, key);
}

double Number(CCalEntity* entity, const std::string& key)
{
    return sfbag::Number(entity ? entity->GetPropW() : nullptr, key);
}

// The inputs of one beam that the junction tests read.
struct Beam {
    const AcDbPolyline* path = nullptr;
    AcGePoint3d s, e;    // path ends
    double bulge = 0.0;  // bulge of segment 0
    double width = 0.0, height = 0.0;
    std::string vectorId;
    bool hasStart = false;
    AcGePoint3d start;  // "startpoint"
    int type = 0;

    bool HasPath() const { return path != nullptr; }
};

Beam Read(CCalEntity* entity)
{
    Beam b;
    b.type = entity ? entity->GetComType() : 0;
    if (const CPropVariant* v = Value(entity, "path")) {
        const AcDbPolyline* path = v->GetAsPolyline();
        if (path && path->numVerts() >= 2) {
            b.path = path;
            path->getPointAt(0, b.s);
            path->getPointAt(1, b.e);
            path->getBulgeAt(0, b.bulge);
        }
    }
    b.width = Number(entity, "JMWidth");
    b.height = Number(entity, "JMHeight");
    if (const CPropVariant* v = Value(entity, "VectorID")) b.vectorId = v->GetAsString();
    if (const CPropVariant* v = Value(entity, "startpoint")) {
        b.hasStart = true;
        b.start = v->GetAsPoint3d();
    }
    return b;
}

// The vector mode of the component, 1 unless the project sets it.
int VectorMode(CCalEntity* entity)
{
    int mode = 1;
    CComponentsContainer::CheckVectorMode(entity->GetComID(), mode);
    return mode;
}

bool SamePlanPoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol;
}

// Slope of the path: rise over plan run; 0 for no plan run or a slope
// below 0.0001.
double Slope(const AcGePoint3d& s, const AcGePoint3d& e)
{
    const double run = std::hypot(s.x - e.x, s.y - e.y);
    if (!(run > 0.0001)) return 0.0;
    const double slope = std::fabs(s.z - e.z) / run;
    return std::fabs(slope) < 0.0001 ? 0.0 : slope;
}

// Two plan directions are parallel (either sense) when the cross product of
// their unit vectors is near 0; a direction without plan length is parallel
// to everything.
bool ParallelInPlan(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1)
{
    const double ax = a1.x - a0.x, ay = a1.y - a0.y, bx = b1.x - b0.x, by = b1.y - b0.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la <= 0.0 || lb <= 0.0) return true;
    return std::fabs((ax * by - ay * bx) / (la * lb)) < 1e-4;
}

// The other beam carries on this beam's run through a shared end: parallel
// in plan, level with it, of the same curvature, kind and section.
bool Continues(const Beam& b, const Beam& o)
{
    return ParallelInPlan(b.s, b.e, o.s, o.e) && std::fabs(o.start.z - b.start.z) < kTol &&
           std::fabs(std::fabs(o.bulge) - std::fabs(b.bulge)) < kTol && o.vectorId == b.vectorId &&
           o.height == b.height && o.width == b.width;
}

// The per-end state of the junction scan.
struct End {
    int inter = 1;
    int extend = 1;
    int needMoBan = 0;
    std::vector<int> codes;
};

// The levels of the other beam's path on the vertical line through the
// point; none when the line misses it.
std::vector<double> PlumbLevels(const AcGePoint3d& p, const AcDbPolyline* path)
{
    std::vector<double> levels;
    if (!path) return levels;
    std::unique_ptr<AcDbPolyline> plumb(CQn3DOpr::Instance()->CreatePolyline(
        {p, AcGePoint3d(p.x, p.y, p.z - 100.0)}, {0.0}, AcGeVector3d::kYAxis, 0));
    AcGePoint3dArray hits;
    if (plumb && path->intersectWith(plumb.get(), AcDb::kExtendArg, hits) == Acad::eOk)
        for (const AcGePoint3d& hit : hits) levels.push_back(hit.z);
    return levels;
}

// One end point of the beam against one related beam. A beam that meets
// the end at another level leaves the end face open: it needs formwork. Its
// level is taken where it meets the end (at its own end there, or where its
// path passes under or over the end), not at an end of it elsewhere, which a
// sloped beam holds at another level. A beam elsewhere says nothing about
// this end.
void ScanEnd(End& end, const AcGePoint3d& p, const Beam& o, const AcDbPolyline* otherPath, bool continues)
{
    std::vector<double> levels;
    if (SamePlanPoint(p, o.s)) levels.push_back(o.s.z);
    if (SamePlanPoint(p, o.e)) levels.push_back(o.e.z);
    if (!levels.empty()) {
        if (continues) end.extend = 0;
    } else {
        if (!CCalAlg_Common::IsCurveOnPlumbLine(p, otherPath)) return;
        levels = PlumbLevels(p, otherPath);
        if (levels.empty()) levels = {o.s.z, o.e.z};
    }
    ++end.inter;
    if (std::all_of(levels.begin(), levels.end(), [&](double z) { return std::fabs(p.z - z) > kTol; }))
        end.needMoBan = 1;
}

// The extend flag survives only when the strongest claim to run through
// beats the strongest claim against it.
void SettleEnd(End& end)
{
    int largest = 0, smallest = 0;
    for (int c : end.codes) {
        largest = std::max(largest, c);
        smallest = std::min(smallest, c);
    }
    if (!(std::abs(largest) - std::abs(smallest) > kTol)) end.extend = 0;
}

AcGeVector3d MoveOf(const Beam& b, const AcGePoint3d& newStart)
{
    return newStart - (b.hasStart ? b.start : AcGePoint3d::kOrigin);
}

// Writes the section outline and side points of a family, moved by `move`.
void WriteSection(CCalEntity* entity, const std::string& outlineKey, const std::string& leftKey,
                  const std::string& rightKey, const AcGeVector3d& move)
{
    CPropVariants* bag = entity->GetPropW()->GetProps();
    if (const CPropVariant* v = Value(entity, "JMPath"); v && v->GetAsPolyline()) {
        CPropVariant copy(*v);
        copy.GetAsPolyline()->transformBy(AcGeMatrix3d::translation(move));
        bag->AddValue(outlineKey, copy);
    }
    auto side = [&](const char* source, const std::string& key) {
        if (const CPropVariant* v = Value(entity, source)) {
            const AcGePoint2d p = v->GetAsPoint2d();
            bag->AddValue(key, CPropVariant(AcGePoint2d(p.x + move.x, p.y + move.y)));
        }
    };
    side("JMLeftPoint", leftKey);
    side("JMRightPoint", rightKey);
}

}  // namespace girderjoin

std::vector<CCalEntity*> CCalAlgMethodGirder::RelatedGirders(CCalEntity* entity)
{
    std::vector<CCalEntity*> out;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    const int type = entity->GetComType();
    for (int t : type == 101 ? std::vector<int>{101, 102} : std::vector<int>{type}) {
        std::unique_ptr<std::vector<CCalEntity*>> related(store->GetCalEntitys(entity, t));
        for (CCalEntity* e : *related)
            if (e) out.push_back(e);
    }
    return out;
}

int CCalAlgMethodGirder::CreateNewPathPolyLine(CCalEntity* entity)
{
    CTiming timing("CCalAlgMethodGirder::CreateNewPathPolyLine", "CreateEntity");
    if (!entity || !entity->GetPropW()) return 0;
    if (entity->GetComType() == 106) return 1;
    CPropVariant* mark = girderjoin::Value(entity, "HasNewPolyLine");
    if (mark && mark->GetAsInteger() != 0) return 0;
    const girderjoin::Beam b = girderjoin::Read(entity);
    if (!b.HasPath()) return 0;
    CPropVariants* bag = entity->GetPropW()->GetProps();
    bag->AddValue("XLPD", CPropVariant(girderjoin::Slope(b.s, b.e)));

    girderjoin::End start, end;
    AcDbObjectIdArray perpendicular;
    const std::vector<CCalEntity*> related = RelatedGirders(entity);
    for (CCalEntity* other : related) {
        if (other == entity) continue;
        const girderjoin::Beam o = girderjoin::Read(other);
        if (!o.HasPath()) continue;
        int startCode = 0, endCode = 0;
        JoinPriorityIn(related, entity, other, startCode, endCode);
        start.codes.push_back(startCode);
        end.codes.push_back(endCode);
        const AcGeVector3d own = b.s - b.e, theirs = o.s - o.e;
        if (!own.isZeroLength() && !theirs.isZeroLength() &&
            std::fabs(own.angleTo(theirs) - std::numbers::pi / 2.0) < 0.0001)
            perpendicular.push_back(other->GetAcdbID());
        const bool continues = girderjoin::Continues(b, o);
        girderjoin::ScanEnd(start, b.s, o, o.path, continues);
        girderjoin::ScanEnd(end, b.e, o, o.path, continues);
    }
    // A sloped beam never runs through; ends a rounding apart in height are
    // level, as for the path's direction class.
    if (std::fabs(b.s.z - b.e.z) > girderjoin::kTol) start.extend = end.extend = 0;
    girderjoin::SettleEnd(start);
    girderjoin::SettleEnd(end);
    if (std::fabs(b.bulge) > girderjoin::kTol) start.extend = end.extend = 0;
    if (start.inter != 2) start.needMoBan = 1;
    if (end.inter != 2) end.needMoBan = 1;
    bag->AddValue("iStartInter", CPropVariant(start.inter));
    bag->AddValue("iEndInter", CPropVariant(end.inter));
    bag->AddValue("iStartExtend", CPropVariant(start.extend));
    bag->AddValue("iEndExtend", CPropVariant(end.extend));
    bag->AddValue("iNeedMoBanStart", CPropVariant(start.needMoBan));
    bag->AddValue("iNeedMoBanEnd", CPropVariant(end.needMoBan));
    bag->AddValue("plumbGridObjIdArr", CPropVariant(perpendicular));

    CreateExtendDCPath(entity);
    CreateExtendDCMoBanPath(entity);
    CreateExtendTFPath(entity);
    CreateExtendTFZHPath(entity);
    CreateExtendYTDHPath(entity);

    // The body keeps the beam's own path and ends.
    bag->AddValue("ExtendSolidPath", CPropVariant(b.path));
    if (b.hasStart) bag->AddValue("ExtendsolidStartpoint", CPropVariant(b.s));
    bag->AddValue("ExtendSolidEndpoint", CPropVariant(b.e));
    girderjoin::WriteSection(entity, "ExtendSolidJMPath", "ExtendSolidJMLeftPoint", "ExtendSolidJMRightPoint",
                             girderjoin::MoveOf(b, b.s));

    if (mark) mark->SetAsInteger(1);
    return 1;
}

int CCalAlgMethodGirder::GetJoinPriority(CCalEntity* entity, CCalEntity* other, int& startCode, int& endCode)
{
    return JoinPriorityIn(RelatedGirders(entity), entity, other, startCode, endCode);
}

int CCalAlgMethodGirder::JoinPriorityIn(const std::vector<CCalEntity*>& related, CCalEntity* entity,
                                        CCalEntity* other, int& startCode, int& endCode)
{
    startCode = endCode = 0;
    if (!entity || !other) return 1;
    const girderjoin::Beam b = girderjoin::Read(entity), o = girderjoin::Read(other);
    if (!b.HasPath() || !o.HasPath()) return 1;
    if (!IsHeightOverlap(entity, other)) return 1;
    const bool atStart = CCalAlg_Common::IsSamePoint(b.s, o.s) || CCalAlg_Common::IsSamePoint(b.s, o.e);
    const bool atEnd = CCalAlg_Common::IsSamePoint(b.e, o.s) || CCalAlg_Common::IsSamePoint(b.e, o.e);
    if (!atStart && !atEnd) return 1;
    auto set = [&](int code) {
        if (atStart) startCode = code;
        if (atEnd) endCode = code;
        return code == -7 ? 0 : 1;
    };
    if (b.type == 101 && o.type == 102) return set(11);
    const int m = girderjoin::VectorMode(entity), mo = girderjoin::VectorMode(other);
    if (m == 0 && mo != 0) return set(10);
    if (m != 0 && mo == 0) return set(-10);
    const double w = b.width, wo = o.width, h = b.height, ho = o.height;
    if (std::fabs(w - wo) > girderjoin::kTol) return set(w - wo > girderjoin::kTol ? 9 : -9);
    const double z = b.start.z, zo = o.start.z;
    if (std::fabs(z - zo) > girderjoin::kTol || std::fabs(h - ho) > girderjoin::kTol) {
        const bool bottomUp = IsFoundationBeam(b.type);
        const bool sameFace = std::fabs(z - zo) < girderjoin::kTol ||
                              (bottomUp ? std::fabs((z + h) - (zo + ho)) < girderjoin::kTol
                                        : std::fabs((z - h) - (zo - ho)) < girderjoin::kTol);
        // Each test decides only on a difference beyond the tolerance either
        // way, so that of two beams meeting end to end one runs through and
        // the other gives way, whichever asks; within it the next test runs.
        if (sameFace) {
            if (h - ho > girderjoin::kTol) return set(8);
            if (h - ho < -girderjoin::kTol) return set(-8);
        }
        if (std::fabs(z - zo) > girderjoin::kTol) {
            // A beam of type 104 reads z as its bottom; the rest compare
            // their bottoms as z - H.
            const double d = b.type == 104 ? z - zo : (z - h) - (zo - ho);
            if (d < -girderjoin::kTol) return set(8);
            if (d > girderjoin::kTol) return set(-8);
        }
    }
    const int k = GetPathDirType(b.path), ko = GetPathDirType(o.path);
    if (k > ko) return set(-7);
    if (k < ko) return set(7);
    return set(GetListOrder(related, entity, other) == 1 ? 7 : -7);
}

int CCalAlgMethodGirder::IsHeightOverlap(CCalEntity* entity, CCalEntity* other)
{
    const girderjoin::Beam b = girderjoin::Read(entity), o = girderjoin::Read(other);
    const double z = b.start.z, zo = o.start.z, h = b.height, ho = o.height;
    if (IsFoundationBeam(b.type)) return ((zo > z && zo > z + h) || (z > zo && z > zo + ho)) ? 0 : 1;
    return ((z > zo && z - h > zo) || (zo > z && zo - ho > z)) ? 0 : 1;
}

int CCalAlgMethodGirder::GetPathDirType(const AcDbPolyline* path)
{
    if (!path || path->numVerts() != 2) return -1;
    AcGePoint3d s, e;
    double bulge = 0.0;
    path->getPointAt(0, s);
    path->getPointAt(1, e);
    path->getBulgeAt(0, bulge);
    // An arc is an arc whichever way it was drawn.
    if (std::fabs(bulge) > girderjoin::kTol || std::fabs(s.z - e.z) > girderjoin::kTol) return 3;
    if (std::fabs(s.y - e.y) < girderjoin::kTol) return 0;
    if (std::fabs(s.x - e.x) < girderjoin::kTol) return 1;
    return 2;
}

int CCalAlgMethodGirder::GetListOrder(const std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second)
{
    for (CCalEntity* e : list) {
        if (e == first) return 0;
        if (e == second) return 1;
    }
    return 2;
}

int CCalAlgMethodGirder::CreatePartFamily(CCalEntity* entity, const char* prefix, const std::vector<int>& items,
                                          bool needsRule)
{
    if (!entity || !entity->GetPropW() || !IsFoundationBeam(entity->GetComType())) return 0;
    if (!items.empty()) {
        CCalItem* found = nullptr;
        for (CCalItem* item : *entity->GetCalItems())
            if (item && std::find(items.begin(), items.end(), item->GetCalItemID()) != items.end()) {
                found = item;
                break;
            }
        if (!found || (needsRule && found->GetCalAlgRuleCount() < 1)) return 0;
    }
    const girderjoin::Beam b = girderjoin::Read(entity);
    if (!b.HasPath()) return 0;
    const std::string key(prefix);
    std::unique_ptr<AcDbPolyline> path(CCalAlg_Common::CreateSubSegmentPolyline(b.path, b.s, b.e, b.path->normal()));
    if (!path) return 0;
    CPropVariants* bag = entity->GetPropW()->GetProps();
    bag->AddValue(key + "Path", CPropVariant(path.get()));
    bag->AddValue(key + "Startpoint", CPropVariant(b.s));
    bag->AddValue(key + "Endpoint", CPropVariant(b.e));
    girderjoin::WriteSection(entity, key + "JMPath", key + "JMLeftPoint", key + "JMRightPoint",
                             girderjoin::MoveOf(b, b.s));
    return 1;
}

int CCalAlgMethodGirder::CreateExtendDCPath(CCalEntity* entity)
{
    return CreatePartFamily(entity, "ExtendDC", {}, false);
}

int CCalAlgMethodGirder::CreateExtendDCMoBanPath(CCalEntity* entity)
{
    return CreatePartFamily(entity, "ExtendDCMoBan", {10404, 10704, 11304}, false);
}

int CCalAlgMethodGirder::CreateExtendTFPath(CCalEntity* entity)
{
    return CreatePartFamily(entity, "ExtendTF", {10405, 10705, 11305}, true);
}

int CCalAlgMethodGirder::CreateExtendTFZHPath(CCalEntity* entity)
{
    return CreatePartFamily(entity, "ExtendTFZH", {10406, 10706, 11306}, false);
}

int CCalAlgMethodGirder::CreateExtendYTDHPath(CCalEntity* entity)
{
    return CreatePartFamily(entity, "ExtendYTDH", {10408, 10708, 11308}, false);
}

int CCalAlgMethodGirder::DoCal_Kou_Qiang(CCalEntity* entity, CCalItem* item, int rule)
{
    if (!entity || !item) return 0;
    const int itemId = item->GetCalItemID();
    const std::vector<int> faces{10102, 10103, 10202, 10203, 10502, 10602};
    if (std::find(faces.begin(), faces.end(), itemId) == faces.end() || rule < 3004 || rule > 3007) return 0;
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(entity->GetComType(), rule, types)) return 0;
    if (auto own = std::find(types.begin(), types.end(), entity->GetComType()); own != types.end()) types.erase(own);
    std::vector<CCalEntity*> walls;
    for (int type : types)
        if (type / 100 == 3) CCalEntitesManager::Instance()->GetCalEntitys(entity, type, walls);

    CEntityFactory* factory = CEntityFactory::Instance();
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        double v0 = 0.0, a0 = 0.0;
        if (!solid || !factory->getMassProp(solid, v0, a0) || a0 < 0.0001) continue;
        for (CCalEntity* wall : walls) {
            if (!solid) break;
            CModelView* view = wall ? wall->GetModelView() : nullptr;
            // Only a wall view builds an axis solid; a wall of another view
            // kind has nothing to deduct.
            auto* wallView = dynamic_cast<CModelViewWall*>(view);
            if (!wallView) continue;
            wallView->GetSolidEntity();
            AcDbEntity* axis = wallView->GetWallAxisSolid();
            if (!axis) continue;
            AcDbEntity* cutter = axis;
            if (factory->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, cutter, 1, 0.01)) {
                wallView->SetModelViewShowMode(1);
                axis->setVisibility(AcDb::kVisible);
            }
        }
        double v1 = 0.0, a1 = 0.0;
        if (solid) factory->getMassProp(solid, v1, a1);
        SetVolume(GetVolume() + (v0 - v1));
        SetArea(GetArea() + (a0 - a1));
    }
    return 1;
}
