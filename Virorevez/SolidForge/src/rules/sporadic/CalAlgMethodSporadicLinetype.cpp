// Line-type components (805, 811, 813, 814): volumes and lengths from the
// view's solid, finished surfaces as face bodies of chosen section edges,
// deductions as a removed length; rule 2020 and 3001 go to the end faces
// and overlaps.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"
#include "SolidForge/CalAlg_Common.h"

#include "HandrailModel.h"
#include "SectionOutline.h"
#include "LinetypePath.h"
#include "SporadicSteps.h"

namespace sfsporadiclinetype {

using namespace sfsporadic;
using Strips = std::vector<CreateEntityPubFun::CSectioninfo>;

// Picks the branch DoCal_Linetype takes: 1029 and 1107 to 1120, both ends included, measure the
// component itself. A number that matches neither this test nor 2020 or 3001 falls through to the
// deductions, so 1121 would be treated as a subtraction.
bool IsMainRule(int rule) { return rule == 1029 || (rule >= 1107 && rule <= 1120); }

// The rule's measure carried into the other two fields, so that the volume
// in m3, the kept area in m2 and the length in m show the same number.
void Convert(CCalAlgRule& r, int measureRule)
{
    // The fields hold mm3, mm2 and mm, and the area field carries twice the kept area, hence the
    // factor 2 in each case. Rules not listed leave the three fields as measured.
    switch (measureRule) {
    case 1111:
        // A volume of 2.0e9 (2 m3) gives an area of 4.0e6, whose half is 2 m2, and a length of
        // 2000, which is 2 m.
        r.SetArea(r.GetVolume() * 2 / 1000);
        r.SetLength(r.GetVolume() / 1.0e6);
        break;
    case 1115:
        // A length of 3000 (3 m) gives a volume of 3.0e9 and an area of 6.0e6, so 3 m3 and,
        // halved, 3 m2.
        r.SetVolume(r.GetLength() * 1.0e6);
        r.SetArea(r.GetLength() * 2 * 1000);
        break;
    case 1120:
        // An area of 8.0e6 keeps 4 m2, which becomes a volume of 4.0e9 and a length of 4000.
        r.SetVolume(r.GetArea() / 2 * 1000);
        r.SetLength(r.GetArea() / 2 / 1000);
        break;
    default: break;
    }
}

// The height of the vertical face of rule 1120: the component attribute
// Length; false when it cannot be read.
bool FaceHeight(int comId, double& height)
{
    std::string text;
    if (!CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType,
                                               CComParmsSet_ParmName::Length, text))
        return false;
    // The attribute is stored as text and converted here; on the failing return above, height
    // keeps the caller's value.
    height = CPropVariant(text).GetAsDouble();
    return true;
}

CreateEntityPubFun::CSectioninfo Strip(const AcGePoint3d& a, const AcGePoint3d& b)
{
    // An open edge of two points needs one bulge, and 0 makes it straight. GetLinetypeSections
    // builds its strips in the same form, so LinetypeMain can treat both kinds alike.
    CreateEntityPubFun::CSectioninfo s;
    s.m_ptArr = {a, b};
    s.m_bulgeArr = {0.0};
    return s;
}

}  // namespace sfsporadiclinetype

// Routes one rule and then converts the result. A return of 0 reports that a step failed; 1 also
// covers the case where there was nothing to deduct.
int CCalAlgMethodSporadicCom::DoCal_Linetype(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadiclinetype;
    const int itemId = item->GetCalItemID();
    std::string unit = item->GetUnit();
    int measureRule = rule;
    // Items of type 814 whose number ends in 0 or 1 follow the measure of their first rule,
    // whichever rule is running now. With a first rule of 1111, a later deduction is worked out in
    // m3 and its volume is carried into area and length just as the main quantity was, so the two
    // can be set against each other.
    if (entity->GetComType() == 814 && (itemId % 10 == 0 || itemId % 10 == 1) && item->GetCalAlgRuleCount() > 0) {
        CCalAlgRule* first = nullptr;
        item->GetCalAlgRule(first, measureRule, 0);
        if (measureRule == 1111) unit = "m3";
        if (measureRule == 1115) unit = "m";
        if (measureRule == 1120) unit = "m2";
    }
    if (IsMainRule(rule)) {
        if (!LinetypeMain(entity, item, rule, unit)) return 0;
    } else if (rule == 2020) {
        CalLinetypeEndFaces(entity->GetPropW(), entity->GetComID(), item);
    } else {
        // A quantity in metres takes no deduction here, whether the unit came from the item or
        // from a first rule 1115. The return comes before Convert, so the fields stay untouched.
        if (unit == "m") return 1;
        if (rule == 3001) return SubtractOverlappingLinetypes(entity, item);
        if (!LinetypeDeduct(entity, item, rule, unit)) return 0;
    }
    Convert(*this, measureRule);
    return 1;
}

// Works in two ways by unit: anything but m2 is summed from the view's solids, while m2 is built
// afresh as a face body from section edges drawn along the path. Both need a usable path and give
// 0 without one.
int CCalAlgMethodSporadicCom::LinetypeMain(CCalEntity* entity, CCalItem* item, int rule, const std::string& unit)
{
    using namespace sfsporadiclinetype;
    CComProp* prop = entity->GetPropW();
    const AcDbPolyline* poly = Polyline(prop, "POLY");
    const sflinetype::PathShape shape = sflinetype::ReadPath(poly, Doubles(prop, "DiBGARR"));
    if (!shape.usable) return 0;
    const int comId = entity->GetComID();
    const int itemId = item->GetCalItemID();
    double volume = 0.0, area = 0.0;

    if (unit != "m2") {
        CModelView* view = entity->GetModelView();
        // The item gets the view's solids once, however many rules it has.
        const bool hand = item->GetCalSolid().empty();
        if (view) {
            // The component is every solid of its view: their measures add up.
            for (AcDbEntity* solid : view->GetSolidEntity()) {
                // Measuring and handing over a clone keeps the item's body separate from the
                // view's own solids, which are released after the loop. Since hand is fixed before
                // the loop, adding the first clone does not stop the following ones from being
                // added.
                Held copy(solid ? Factory()->clone(solid) : nullptr);
                if (!copy.body) continue;
                double v = 0.0, a = 0.0;
                Measure(copy.body, v, a);
                volume += v;
                area += a;
                if (hand) item->AddCalSolid(copy.Release());
            }
            view->ReleaseSolids();
        }
        const double length = shape.Length(poly);
        // The formula reads as cross-section times length. A volume of 2.4e8 over 6000 is 40000
        // mm2, written as 0.04, times 6 for the length in metres. The test on length avoids a
        // division by zero.
        if (unit == "m3" && length > 0)
            SetCalFormula(CalPubFun::FactorText(volume / length / 1.0e6, Num(length / 1000.0)) + "*" + Num(length / 1000.0));
        SetVolume(volume);
        SetArea(area);
        SetLength(length);
        return 1;
    }

    // The surfaces need an elevation for the start of the path, so missing levels end the rule
    // with 0. The branch above does without them.
    if (shape.levels.empty()) return 0;
    AcGePoint3d start;
    poly->getStartPoint(start);
    start.z = shape.levels[0];
    const AcGeVector3d vect = Vector(prop, "VECT");
    const int mirror = IntegerOr(prop, "IsMIRROR", 1);

    // The last digit of the item number selects the edge kind: 2 gives kind 1 and 3 gives kind 2.
    // Digits 0 and 1 give -1 and 0, which GetLinetypeSections takes as a request for all edges.
    int kind = itemId % 10 - 1;
    int flag = 0;
    if (rule == 1108) {
        kind = 2;
    } else if (rule == 1109 || rule == 1110) {
        kind = 2;
        // When the item carries this value it replaces kind 2, and the flag makes
        // GetLinetypeSections compare it with the second number of an edge entry instead of the
        // leading one.
        if (const CPropVariant* method = sfbag::ItemValue(item, "粉刷做法")) {
            kind = method->GetAsInteger();
            flag = 1;
        }
    }
    // The strips: at the start point for the sweep, at the origin (normal
    // +Z) for the chain's segments.
    const AcGePoint3d base = shape.sweep ? start : AcGePoint3d::kOrigin;
    const AcGeVector3d normal = shape.sweep ? vect : AcGeVector3d(0, 0, 1);
    Strips strips;
    if (rule == 1120) {
        double height = 0.0;
        if (!FaceHeight(comId, height)) return 0;
        // The chain strip runs towards -Y because GetLinetypeSections, called with +Z, turns a
        // section the same way: its point (0, h) lands at (0, -h). Both can then go through the
        // same segment frame.
        strips.push_back(shape.sweep ? Strip(start, start + AcGeVector3d(0, 0, height))
                                     : Strip(AcGePoint3d::kOrigin, AcGePoint3d(0, -height, 0)));
    } else {
        // GetLinetypeSections overwrites the normal it is given with the reversed one, so it works
        // on a copy. The copy is reset before the second call; otherwise the added edges would be
        // turned the opposite way from the first set.
        AcGeVector3d n = normal;
        if (!GetLinetypeSections(comId, kind, base, n, strips, flag)) return 0;
        // Rule 1108 joins kind 3 to kind 2, and rule 1110 adds kind 4 for items ending in 2. The
        // added edges are matched with flag 0, so by the leading number even when the first set
        // used the second.
        const int added = rule == 1108 ? 3 : (rule == 1110 && itemId % 10 == 2) ? 4 : 0;
        if (added) {
            Strips more;
            n = normal;
            if (!GetLinetypeSections(comId, added, base, n, more, 0)) return 0;
            strips.insert(strips.end(), more.begin(), more.end());
        }
    }

    // The working path: mirrored about the start's upright plane along VECT.
    const AcGePoint3d plane(start.x, start.y, 0);
    // The plane passes through the start point, so mirroring leaves that point where it is and
    // strips already placed there still fit the mirrored path.
    WorkingPath mirrored(poly, plane, vect, mirror);
    const AcDbPolyline* path = mirrored.get();
    const sflinetype::PathShape working = sflinetype::ReadPath(path, shape.levels);

    Held face;
    for (const auto& strip : strips) {
        const AcGeDoubleArray bulges(strip.m_bulgeArr.begin(), strip.m_bulgeArr.end());
        if (working.sweep) {
            // A strip for a sweep already stands at the start of the path, so it is drawn along
            // the whole path in one piece and joined to the faces of the earlier strips.
            Unite(face.body, Factory()->CreateFaceBody_extrudeAlongPath(strip.m_ptArr, bulges, vect, path), true,
                  0.000001);
            continue;
        }
        // Each chain segment gets its own copy of the strip: turned into the segment's frame,
        // moved to its first point, then extruded by the segment's length. Writing the bound as i
        // + 1 keeps an empty chain from wrapping below zero.
        for (std::size_t i = 0; i + 1 < working.chain.size(); ++i) {
            const AcGeVector3d d = working.chain[i + 1] - working.chain[i];
            AcGeMatrix3d frame;
            if (!sflinetype::SegmentFrame(d, frame)) continue;
            AcGePoint3dArray placed;
            for (AcGePoint3d p : strip.m_ptArr) {
                p.transformBy(frame);
                placed.push_back(p + (working.chain[i] - AcGePoint3d::kOrigin));
            }
            Unite(face.body, Factory()->CreateFaceBody_extrude(placed, bulges, d.normal(), d.length()), true);
        }
    }
    // The path pointer belongs to this object and must not be used past this point; the length
    // below comes from the original polyline.
    mirrored.reset();
    // No edge of the wanted kind is a valid outcome: the rule succeeds, and the item gets no body
    // and no new measures.
    if (!face.body) return 1;
    // Back about the same plane, only when the path was mirrored.
    CCalAlg_Common::MirrorEntity(plane, vect, mirror == 1 ? 1 : 0, &face.body);
    Measure(face.body, volume, area);
    const double length = shape.Length(poly);
    item->AddCalSolid(face.Release());
    // The face body's area counts both sides, so half is used. An area of 6.0e6 over a length of
    // 6000 gives 500 mm, written as 0.5, times 6 for 3 m2.
    if (length > 0) SetCalFormula(CalPubFun::FactorText(area / 2 / length / 1000.0, Num(length / 1000.0)) + "*" + Num(length / 1000.0));
    SetVolume(volume);
    SetArea(area);
    return 1;
}

// Sums what the rule removes from each of the item's solids. A single failure returns 0 before the
// sums are stored, although solids handled earlier in the loop have already been through their
// subtraction.
int CCalAlgMethodSporadicCom::LinetypeDeduct(CCalEntity* entity, CCalItem* item, int rule, const std::string& unit)
{
    using namespace sfsporadiclinetype;
    AcDbPolyline section;
    double sectionArea = 0.0;
    if (CreateEntityPubFun::GetSectionPolyLine(entity->GetComID(), &section)) section.getArea(sectionArea);
    const int type = entity->GetComType();
    double volumeSum = 0.0, areaSum = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        double v = 0.0, a = 0.0;
        // Type 813 in m2 takes the variant that passes an explicit 0.01 to the common subtraction;
        // other cases use the overload without it.
        const int done = type == 813 && unit == "m2"
                             ? AlgRuleSubtract_Linetype(entity, solid, type, rule, v, a)
                             : CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, type, rule, v, a);
        if (!done) return 0;
        volumeSum += v;
        areaSum += a;
    }
    SetArea(areaSum);
    SetVolume(volumeSum);
    // The removed volume becomes a length by way of the section: 1.2e8 over 40000 mm2 is 3000 mm.
    // Without a section area the length field is left alone.
    if (qncommon::CompareDbl(std::fabs(sectionArea), 0) == 1) SetLength(volumeSum / std::fabs(sectionArea));
    return 1;
}

int CCalAlgMethodSporadicCom::AlgRuleSubtract_Linetype(CCalEntity* entity, AcDbEntity*& solid, int comType, int rule,
                                                       double& volume, double& area)
{
    return CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, rule, 0.01, volume, area);
}

// Returns the section edges of one kind, placed at base across the normal. A kind below 1 takes
// every edge. The normal is both input and output and comes back reversed and of unit length. A
// return of 1 can still mean an empty list, so callers must cope with that.
int CCalAlgMethodSporadicCom::GetLinetypeSections(int comId, int kind, const AcGePoint3d& base, AcGeVector3d& normal,
                                                  std::vector<CreateEntityPubFun::CSectioninfo>& sections,
                                                  int finishFlag)
{
    sections.clear();
    std::string text;
    if (!CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType,
                                               CComParmsSet_ParmName::JMBian, text))
        return 0;
    std::vector<std::string> entries;
    if (!qncommon::SplitRegularFormat(text, "|", entries)) return 0;
    const int type = CSLComponentManager::Instance()->GetComType(comId);
    std::vector<int> kinds;
    for (const std::string& entry : entries) {
        std::string e = entry;
        // An entry may hold two numbers. With the flag set, "2$5" is read as 5; without it, atoi
        // stops at the $ and yields 2. An entry with no second part keeps its one number.
        if ((type == 813 || type == 814) && finishFlag == 1) {
            std::vector<std::string> two;
            if (qncommon::SplitRegularFormat(entry, "$", two) && two.size() >= 2) e = two[1];
        }
        kinds.push_back(std::atoi(e.c_str()));
    }

    const CQNVectorEntityInfo* shapeInfo = CSLComponentManager::Instance()->GetVectorEntityInfo(comId);
    if (!shapeInfo || shapeInfo->GetVectorDrawInfo().size() != 1) return 0;
    const auto* body = dynamic_cast<const CQNVectorEntityInfo_JM*>(shapeInfo->GetVectorDrawInfo().front());
    if (!body) return 0;
    AcGePoint3dArray pts;
    std::vector<double> bulges;
    AcGeVector3d own(0, 0, 1);
    if (!CreateEntityPubFun::GetSectionInfo(body->GetBianArr(), sfsection::RepeatCount(body->GetDTBL()), pts, bulges,
                                            own))
        return 0;

    // The line-type sections face back along the path.
    normal = -normal;
    // Entry j describes the edge from point j to the next, and the modulo closes the outline: with
    // four points the last edge runs from 3 to 0. If the counts differ, edges and entries cannot
    // be paired and the list stays empty.
    if (pts.size() == kinds.size()) {
        for (std::size_t j = 0; j < pts.size(); ++j) {
            if (kind >= 1 && kinds[j] != kind) continue;
            const AcGePoint3d& a = pts[j];
            const AcGePoint3d& b = pts[(j + 1) % pts.size()];
            if (a.distanceTo(b) < 0.001) continue;
            CreateEntityPubFun::CSectioninfo strip;
            strip.m_ptArr = {a, b};
            strip.m_bulgeArr = {j < bulges.size() ? bulges[j] : 0.0};
            sections.push_back(strip);
        }
    }

    // Without a direction there is no plane to turn into, so the edges are returned in the
    // outline's own coordinates and are not moved to base.
    if (normal.isZeroLength()) return 1;
    AcGeVector3d nn = normal.normal();
    // Tiny sideways parts are cleared so that a nearly vertical normal reaches the fixed axes
    // below, where the cross product with the Z axis would be close to zero and give an unstable
    // direction.
    if (nn.z != 0 && std::fabs(nn.x / nn.z) < 1e-10) nn.x = 0;
    if (nn.z != 0 && std::fabs(nn.y / nn.z) < 1e-10) nn.y = 0;
    nn = nn.normal();
    AcGeVector3d x, y;
    if (nn.isEqualTo(AcGeVector3d(0, 0, -1))) {
        x = AcGeVector3d(-1, 0, 0);
        y = AcGeVector3d(0, -1, 0);
    } else if (nn.isEqualTo(AcGeVector3d(0, 0, 1))) {
        x = AcGeVector3d(1, 0, 0);
        y = AcGeVector3d(0, 1, 0);
    } else {
        // For a normal that is not vertical, y comes out as the steepest upward direction in the
        // section plane. With nn (0, 1, 0), x is (-1, 0, 0) and y is (0, 0, 1), so section height
        // stays upright.
        x = nn.crossProduct(AcGeVector3d(0, 0, -1)).normal();
        y = nn.crossProduct(x).normal();
    }
    AcGeMatrix3d frame;
    frame.setCoordSystem(AcGePoint3d::kOrigin, x, y, nn);
    for (auto& strip : sections) {
        for (AcGePoint3d& p : strip.m_ptArr) {
            p.transformBy(frame);
            p += base - AcGePoint3d::kOrigin;
        }
        // A bulge's sign depends on the side the arc is viewed from. The sweep in LinetypeMain
        // draws these arcs with VECT, which is opposite to nn, so the signs are swapped to keep
        // the curves bending the same way.
        for (double& b : strip.m_bulgeArr) b = -b;
    }
    normal = nn;
    return 1;
}
