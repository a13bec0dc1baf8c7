// Ceilings and roofs: the dispatch by rule, the finish body (flat or under a
// sloped plane), the upturn faces of a roof along its outline's edges and the
// base rules that measure them.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "ToolChest/QnCommon.h"

#include "FinishSteps.h"
#include "RuleErrorLine.h"
#include "SlabOutline.h"

namespace sfroof {

using namespace sffinish;

constexpr double kNoThickness = -0.03;
constexpr int kUpturnItem = 71102;

// Whether the upturn of an "m3" item lacks "厚度(mm)": its volume is then
// unknown, counted 0 and noted in the error list.
bool UpturnWithoutThickness(CCalItem* item)
{
    double thickness = 0.0;
    return item->GetUnit() == "m3" && !ItemNumber(item, "厚度(mm)", thickness);
}

bool IsAddedModelRule(int rule) { return (rule >= 2009 && rule <= 2014) || (rule >= 2048 && rule <= 2050); }

bool IsTableRule(int rule)
{
    return sfbag::IsOneOf(rule, {3011, 3012, 3013, 3015, 3018, 3019, 3020, 3074, 3075, 3096, 3103, 3107});
}

// The downward normal of the sloped finish's plane; false for plane points
// on one line.
bool DownwardPlaneNormal(CComProp* props, AcGeVector3d& n)
{
    if (!sfslab::PlaneNormal(sfbag::Point(props, "Pt_Pt1"), sfbag::Point(props, "Pt_Pt2"),
                             sfbag::Point(props, "Pt_Pt3"), n))
        return false;
    if (CCalAlg_Common::CompareWithPrecision(n.angleTo(AcGeVector3d(0, 0, 1)), M_PI / 2, 6) == -1) n = -n;
    return true;
}

// The upright face along one outline edge, from the finish up by h: on a
// flat finish from the elevation, on a sloped one between its plane and the
// plane h higher. Null when none can be built.
AcDbEntity* UpturnFace(int form, const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double h,
                       double elevation, CComProp* props)
{
    AcGePoint3dArray points{a, b};
    AcGeDoubleArray bulges{bulge};
    if (form == 0) {
        AcDbEntity* face = Factory()->CreateFaceBody_extrude(points, bulges, AcGeVector3d(0, 0, 1), h);
        sfdeductsteps::Move(face, AcGeVector3d(0, 0, elevation));
        return face;
    }
    AcGeVector3d down;
    if (!DownwardPlaneNormal(props, down)) return nullptr;
    const double top = sfbag::Point(props, "Pt_TopMost").z, bottom = sfbag::Point(props, "Pt_BotMost").z;
    double slanted = h;
    if (CCalAlg_Common::CompareWithPrecision(bottom, top, 6) != 0) {
        const double c = std::fabs(std::cos(down.angleTo(AcGeVector3d(0, 0, 1))));
        if (c > 1e-9) slanted = h / c;
    }
    const AcGeVector3d rise(0, 0, top - bottom + slanted);
    AcDbEntity* face = Factory()->CreateFaceBody_extrude(points, bulges, rise.normal(), rise.length());
    if (!face) return nullptr;
    sfdeductsteps::Move(face, AcGeVector3d(0, 0, bottom - slanted));
    const AcGePoint3d p1 = sfbag::Point(props, "Pt_Pt1");
    viewbag::Slice(face, p1, down);
    if (face) viewbag::Slice(face, p1 - AcGeVector3d(0, 0, h), -down);
    if (face) sfdeductsteps::Move(face, AcGeVector3d(0, 0, h));
    return face;
}

}  // namespace sfroof

int CCalAlgMethodDecorate::DoCal_Sunshade_Roofing(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfroof;
    CTiming timing("CCalAlgMethodDecorate::DoCal_Sunshade_Roofing", "CCalAlgMethodDecorate");
    CComProp* props = entity->GetPropW();
    const int comType = entity->GetComType();
    const std::string unit = item->GetUnit();
    if (ruleId == 1087 || ruleId == 1089 || ruleId == 1090)
        return DoCal_Base_Sunshade_Roofing(entity, item, props, ruleId);
    if (ruleId == 3001) return AlgRuleSubtract_ZXJ(entity, props, item, comType);
    if (ruleId == 3111) return AlgRuleSubtract_Local(entity, props, item, comType);
    if (ruleId == 3031 || ruleId == 3032)
        return AlgRuleSubtract_KTCM_Sunshade_Roofing(entity, props, item, comType, ruleId);
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0, length = 0.0;
    int ok = 1;
    if (IsAddedModelRule(ruleId)) {
        // A rule the table does not describe leaves 0 and 0.
        DoCal_ADD_Sunshade_Roofing(entity, item, std::vector<AcDbEntity*>(slots), comType, ruleId, volume, area);
        SetVolume(volume);
        SetArea(area);
        return 1;
    }
    if (IsTableRule(ruleId))
        ok = AlgRuleSubtract_ByRule(entity, slots, comType, ruleId, unit, volume, area, length);
    else if (ruleId == 3035)
        ok = SubtractStairs(entity, item, slots, props, ruleId, unit, volume, area);
    else if (ruleId == 3086)
        ok = CCalAlg_Common::AlgRuleSubtract_IndPole(entity, slots, unit, volume, area, length);
    else if (ruleId == 3036)
        ok = SubtractSlabHoles(entity, item, props, unit, volume, area);
    else
        return 1;
    if (!ok) return 0;
    SetVolume(volume);
    SetArea(area);
    SetLength(length);
    return 1;
}

int CCalAlgMethodDecorate::DoCal_Base_Sunshade_Roofing(CCalEntity* entity, CCalItem* item, CComProp* props,
                                                       int ruleId)
{
    using namespace sfroof;
    int form = sfbag::Integer(props, "b_Type");
    AcDbPolyline* outline = Outline(props);
    double elevation = sfbag::Number(props, "d_dBgForNoXie");
    const std::string unit = item->GetUnit();
    double thickness = kNoThickness;
    if (unit == "m3") ItemNumber(item, "厚度(mm)", thickness);
    // A sloped finish under 1089 is measured flat at its lowest point.
    if (ruleId == 1089 && form == 1) {
        elevation = sfbag::Point(props, "Pt_BotMost").z;
        form = 0;
    }
    Owned body(CreateModel_Sunshade_Roofing(form, thickness, props, elevation, outline));
    if (!body) return 0;
    const Mass m = Measure(body.get());
    SetVolume(m.volume);
    SetArea(m.area);
    if (unit == "m") {
        double perimeter = 0.0;
        QnFun::geo::GetLenth(outline, perimeter);
        SetLength(perimeter);
    }
    std::vector<double> heights;
    const CPropVariant* upturnHeights = sfbag::Value(props, "dArr_dQjArr");
    if (item->GetCalItemID() == kUpturnItem && upturnHeights) heights = upturnHeights->GetAsDoubleArray();
    AcDbEntity* faces =
        heights.empty() ? nullptr : CreateQjModel_Sunshade_Roofing(form, outline, heights, elevation, props);
    if (faces) {
        const Mass u = Measure(faces);
        AcDbEntity* finish = body.release();
        // The faces are consumed; the values below come from the separate
        // measures, so a failed union does not change them.
        Factory()->booleanOper(CEntityFactory::kUnion, finish, faces, 0, kTol);
        body.reset(finish);
        if (unit == "m2") {
            m_strFormula2 += qncommon::SimpleStr(m.area / 2.0 / 1000000.0, 3) + "+起卷" +
                             qncommon::SimpleStr(u.area / 2.0 / 1000000.0, 3);
        } else if (unit == "m3") {
            double upturnVolume = u.area / 2.0 * thickness;
            if (UpturnWithoutThickness(item)) {
                upturnVolume = 0.0;
                sferrline::Report(entity, item, ruleId, "厚度(mm)缺失，起卷体积按0计");
            }
            m_strFormula2 += qncommon::SimpleStr(m.volume / 1000000000.0, 3) + "+起卷" +
                             qncommon::SimpleStr(upturnVolume / 1000000000.0, 3);
            SetVolume(GetVolume() + upturnVolume);
        }
        SetArea(GetArea() + u.area);
    }
    if (body) item->AddCalSolid(body.release());
    return 1;
}

AcDbEntity* CCalAlgMethodDecorate::CreateModel_Sunshade_Roofing(int form, double thickness, CComProp* props,
                                                                double elevation, AcDbPolyline* outline)
{
    using namespace sfroof;
    if (!outline) return nullptr;
    if (form == 0) {
        if (CCalAlg_Common::CompareWithPrecision(elevation, 0.0, 6) == 0) thickness = std::fabs(thickness);
        AcDbEntity* body = qncommon::CompareDbl(thickness, 1.0) == 1
                               ? CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, thickness))
                               : Factory()->CreateFaceBody(outline);
        sfdeductsteps::Move(body, AcGeVector3d(0, 0, elevation));
        return body;
    }
    if (form != 1) return nullptr;
    AcGeVector3d normal;
    if (!sfslab::PlaneNormal(sfbag::Point(props, "Pt_Pt1"), sfbag::Point(props, "Pt_Pt2"),
                             sfbag::Point(props, "Pt_Pt3"), normal))
        return nullptr;
    const int faceFlag = qncommon::CompareDbl(thickness, 1.0) == 1 ? 0 : 1;
    // The face is cut from a prism that starts the thickness below the
    // lowest point: a negative one (no thickness) would start it above and
    // shave a strip off the face's low edge.
    if (faceFlag) thickness = std::fabs(thickness);
    return CCreate3DEntity::CreateEntity_Slice(outline, normal, sfbag::Point(props, "Pt_Pt1"),
                                               sfbag::Point(props, "Pt_TopMost").z,
                                               sfbag::Point(props, "Pt_BotMost").z, thickness, faceFlag);
}

AcDbEntity* CCalAlgMethodDecorate::CreateQjModel_Sunshade_Roofing(int form, AcDbPolyline* outline,
                                                                  const std::vector<double>& heights,
                                                                  double elevation, CComProp* props)
{
    using namespace sfroof;
    if (!outline || (form != 0 && form != 1)) return nullptr;
    const int n = static_cast<int>(outline->numVerts());
    if (static_cast<int>(heights.size()) != n) return nullptr;
    Owned result;
    for (int i = 0; i < n; ++i) {
        if (qncommon::CompareDbl(heights[i], 0.0) != 1) continue;
        AcGePoint3d a, b;
        outline->getPointAt(i, a);
        outline->getPointAt((i + 1) % n, b);
        double bulge = 0.0;
        outline->getBulgeAt(i, bulge);
        AcDbEntity* face = UpturnFace(form, a, b, bulge, heights[i], elevation, props);
        if (!face) continue;
        if (!result) {
            result.reset(face);
            continue;
        }
        // A failed union is passed over: the faces united so far stand.
        AcDbEntity* united = result.release();
        Factory()->booleanOper(CEntityFactory::kUnion, united, face, 0, kTol);
        result.reset(united);
    }
    return result.release();
}
