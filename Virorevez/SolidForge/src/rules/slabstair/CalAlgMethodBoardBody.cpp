// The slab body of the base rules, the face body of a slab and the edge
// strips of a spiral slab.
#include <cmath>
#include <memory>
#include <string>

#include <fmt/printf.h>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "BoardRuleSteps.h"
#include "EntityModeBag.h"
#include "RuleSolidGuards.h"
#include "ViewBagValues.h"
#include "SlabOutline.h"
#include "SlopePlane.h"

namespace sfboardbody {

using sfbag::Number;
using sfbag::Point;

// The thickness of the plate that stands for a slab's face.
constexpr double kPlate = 0.03;
constexpr double kStripWidth = 0.03;
constexpr int kSkinDivisions = 8;

bool EndsIn2(const CCalItem* item) { return item->GetCalItemID() % 10 == 2; }

// Moves the bag's own outline for the extrusion and back again, whatever way
// the scope ends.
class MovedOutline {
public:
    MovedOutline(AcDbPolyline* outline, const AcGeVector3d& by) : m_outline(outline), m_by(by)
    {
        m_outline->transformBy(AcGeMatrix3d::translation(m_by));
    }
    ~MovedOutline() { m_outline->transformBy(AcGeMatrix3d::translation(-m_by)); }
    MovedOutline(const MovedOutline&) = delete;
    MovedOutline& operator=(const MovedOutline&) = delete;

private:
    AcDbPolyline* m_outline;
    AcGeVector3d m_by;
};

// A sloped slab whose base points stand in an upright plane has no body:
// the item says so.
void ReportUprightSlope(CCalEntity* entity, CCalItem* item)
{
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(entity->GetAcdbID(), handle);
    SL_UIFunction::sendErrorMsg(fmt::sprintf("板ComID:%d Handle:%s 计算项%d: 斜板三个基点所在的面竖直，不能生成实体",
                                             entity->GetComID(), handle, item->GetCalItemID()),
                                1000);
}

// The body of the slab's kind; null when the kind builds none.
AcDbEntity* KindBody(CCalEntity* entity, CComProp* prop, AcDbPolyline* outline, CCalItem* item, int rule, double w,
                     double e, int face)
{
    switch (sfbag::Integer(prop, "BANTYPE")) {
    case 0: {
        if (!outline) return nullptr;
        const double t = Number(prop, "TOPBG");
        MovedOutline moved(outline, AcGeVector3d(0, 0, EndsIn2(item) ? t : t - w));
        return CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, e));
    }
    case 1: {
        AcGeVector3d n;
        std::unique_ptr<AcDbPolyline> copy = sfslab::Copy(outline);
        if (!copy || !sfslab::PlaneNormal(Point(prop, "PTBASE1"), Point(prop, "PTBASE2"), Point(prop, "PTBASE3"), n))
            return nullptr;
        if (!sfslope::IsSlopePlane(n)) {
            ReportUprightSlope(entity, item);
            return nullptr;
        }
        return CCreate3DEntity::CreateEntity_Slice(copy.get(), n, Point(prop, "PTBASE1"), Point(prop, "PTTOPMOST").z,
                                                   Point(prop, "PTBOTTOMMOST").z, w, face);
    }
    case 2: {
        std::unique_ptr<AcDbPolyline> copy = sfslab::Copy(outline);
        if (!copy) return nullptr;
        return CCreate3DEntity::CreateGB(Point(prop, "GBAN_PTBEGIN"), Point(prop, "GBAN_PTEND"),
                                         Number(prop, "GBAN_GG"), Number(prop, "GBAN_BULGE"),
                                         Point(prop, "GBAN_PTNEAR"), Point(prop, "GBAN_PTFAR"), w, copy.get(),
                                         EndsIn2(item) ? 0 : 1);
    }
    case 3:
        return CCreate3DEntity::CreateQB(Point(prop, "PTINSERT"), Number(prop, "RADIUS"), Number(prop, "GG"), w,
                                         rule == 1034 ? 1 : 0);
    case 6: {
        // The builder may work on the curves it is given: it gets copies.
        std::unique_ptr<AcDbPolyline> a = sfslab::Copy(sfslab::Outline(prop, "Arc1"));
        std::unique_ptr<AcDbPolyline> b = sfslab::Copy(sfslab::Outline(prop, "Arc2"));
        AcDbCurve* curveA = a.get();
        AcDbCurve* curveB = b.get();
        return CCalAlg_Common::CreateSkinBetweenCurves(curveA, curveB, Number(prop, "BG1"), Number(prop, "BG2"),
                                                       Number(prop, "BG3"), Number(prop, "BG4"), w, face,
                                                       kSkinDivisions);
    }
    default:
        return nullptr;
    }
}

// The faces of the view's slab solid that the body does not cover, in place
// of the body, for the second item of a slab.
void FacesOutsideBody(CCalEntity* entity, AcDbEntity*& body)
{
    auto* view = dynamic_cast<CModelViewBoard*>(entity->GetModelView());
    AcDbEntity* slab = view ? view->GetBoardSolid() : nullptr;
    if (!slab) return;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* faces = factory->clone(slab);
    if (!faces) return;
    factory->GetEntity_AllFaces(faces);
    // The result is not looked at: the faces go on as the modeller left them.
    // The body is consumed by the subtraction whatever its outcome.
    factory->booleanOper(CEntityFactory::kSubtract, faces, body, 0, sfboardsteps::kTol);
    body = faces;
}

// Measures the body, hands it to the item and writes the two values.
void HandOver(CCalAlgMethodBoard& rule, CCalItem* item, AcDbEntity* body)
{
    const sfboardsteps::Mass m = sfboardsteps::Measure(body);
    sfboardsteps::MarkForItem(body);
    item->AddCalSolid(body);
    rule.SetVolume(m.volume);
    rule.SetArea(m.area);
}

}  // namespace sfboardbody

int CCalAlgMethodBoard::CalBoardSolid(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* prop, int comType,
                                      const std::string& unit)
{
    using namespace sfboardbody;
    AcDbPolyline* outline = viewbag::Polyline(prop, "JMPOLY");
    if (!outline && comType != 406) return 0;
    const int kind = sfbag::Integer(prop, "BANTYPE");
    if (kind == 6 && (!sfslab::Outline(prop, "Arc1") || !sfslab::Outline(prop, "Arc2"))) return 0;

    const double w = Number(prop, "Width");
    double e = w;
    int face = 0;
    if (ruleId == 1034 || unit == "m2") {
        e = kPlate;
        face = 1;
        if (comType == 402 && EndsIn2(item)) e = 0.0;
    }

    sfguards::HeldBody pending(KindBody(entity, prop, outline, item, ruleId, w, e, face));
    if (pending.body && EndsIn2(item)) FacesOutsideBody(entity, pending.body);
    CCalAlg_Common::CutBySlopeBoard(entity, pending.body, item, prop);
    CCalAlg_Common::CutBySpiralBoard(entity, pending.body, item, prop);
    AcDbEntity* body = pending.Release();
    if (!body) return 0;

    HandOver(*this, item, body);
    if (comType == 402) {
        // A slab of given volume: "tj" in m³, none without it.
        const CPropVariant* given = sfbag::Value(prop, "tj");
        SetVolume(given ? given->GetAsDouble() * 1e9 : 0.0);
        return 1;
    }
    // Plan area in m² by thickness in m; a slab without thickness has no
    // plan area to show.
    if (unit == "m3" && w > 0.0)
        SetCalFormula(qncommon::SimpleStr(GetVolume() / w / 1e6, 3) + "*" + qncommon::SimpleStr(w / 1000.0, 3));
    return 1;
}

int CCalAlgMethodBoard::CalBoardFaceBody(CCalEntity* entity, CCalItem* item, CComProp* prop)
{
    using namespace sfboardbody;
    if (entity->GetComType() == 406) return CalSpiralBoardEdges(entity, item, prop);
    const AcDbPolyline* outline = sfslab::Outline(prop, "JMPOLY");
    if (!outline) return 0;
    const double w = Number(prop, "Width");
    CEntityFactory* factory = CEntityFactory::Instance();

    AcDbEntity* body = nullptr;
    switch (sfbag::Integer(prop, "BANTYPE")) {
    case 0:
        body = CCreate3DEntity::CreateFaceBody_By_Section(outline, AcGeVector3d::kZAxis, w);
        if (body) viewbag::Move(body, AcGeVector3d(0, 0, Number(prop, "TOPBG") - w));
        break;
    case 1: {
        const AcGePoint3d p1 = Point(prop, "PTBASE1");
        AcGeVector3d n;
        if (!sfslab::PlaneNormal(p1, Point(prop, "PTBASE2"), Point(prop, "PTBASE3"), n)) return 0;
        // The normal points down, into the slab.
        if (CCalAlg_Common::CompareWithPrecision(n.angleTo(AcGeVector3d::kZAxis), M_PI / 2, 6) == -1) n = -n;
        const double top = Point(prop, "PTTOPMOST").z;
        const double bottom = Point(prop, "PTBOTTOMMOST").z;
        double d = w;
        // The plumb thickness of a tilted plane; an upright plane has no tilt
        // to divide by and keeps w.
        const double tilt = std::fabs(std::cos(n.angleTo(AcGeVector3d::kZAxis)));
        if (CCalAlg_Common::CompareWithPrecision(bottom, top, 6) != 0 &&
            CCalAlg_Common::CompareWithPrecision(tilt, 0.0, 6) != 0)
            d = w / tilt;
        body = CCreate3DEntity::CreateFaceBody_By_Section(outline, AcGeVector3d::kZAxis, top - bottom + d);
        if (!body) return 0;
        viewbag::Move(body, AcGeVector3d(0, 0, bottom - d));
        AcDbEntity* rest = nullptr;
        factory->getSlice(p1, n, body, 0, rest);
        if (!body) return 0;
        factory->getSlice(p1 + n * w, -n, body, 0, rest);
        break;
    }
    default:
        break;
    }
    if (!body) return 0;
    HandOver(*this, item, body);
    return 1;
}

int CCalAlgMethodBoard::CalSpiralBoardEdges(CCalEntity*, CCalItem* item, CComProp* prop)
{
    using namespace sfboardbody;
    const AcGePoint3d centre = Point(prop, "PTINSERT");
    const AcGePoint3d start = Point(prop, "LXBAN_PTBEGIN");
    const double angle = Number(prop, "ANGLE");
    const int hand = sfbag::Integer(prop, "HANDINESS");
    const double w = Number(prop, "Width");
    const double top = Number(prop, "TOPBG") - w;
    const double bottom = Number(prop, "DOWNBG") - w;

    AcGePoint3d outer;
    CCreate3DEntity::ExcursionPoint(start, centre, Number(prop, "LXBAN_WIDTH") - kStripWidth, outer);
    std::unique_ptr<AcDbEntity> inner(CCreate3DEntity::CreateLXB(centre, start, angle, hand, top, bottom, w, kStripWidth));
    AcDbEntity* second = CCreate3DEntity::CreateLXB(centre, outer, angle, hand, top, bottom, w, kStripWidth);
    if (!inner || !second) {
        // Both strips or none: there is nothing to measure.
        delete second;
        return 0;
    }
    AcDbEntity* strips = inner.release();
    // The union's result is not looked at: the strips go on as left.
    CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, strips, second, 0, sfboardsteps::kTol);
    if (!strips) return 0;
    viewbag::Move(strips, AcGeVector3d(0, 0, w));
    HandOver(*this, item, strips);
    return 1;
}
