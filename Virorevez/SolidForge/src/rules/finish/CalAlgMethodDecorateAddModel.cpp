// Ceilings and roofs: the finish added on the sides of the beams that meet
// the finish. Each beam's side template is clipped to the finish's outline,
// freed of the related beams and reduced at the walls it meets as the
// rule's family counts it; the models are cut below the finish, united into
// one and measured.
#include <cmath>
#include <memory>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc2d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewGrider.h"

#include "AddModelSteps.h"
#include "MetopeSteps.h"

namespace sfaddmodel {

using namespace sfmetope;

constexpr double kAlongTol = 0.08726646259971647;  // 5 degrees
constexpr double kCentreTol = 2.0;
constexpr double kBandEnd = 0.03;
constexpr double kBandExtra = 0.06;
constexpr double kTemplateMargin = 100.0;
const char* const kIntersectFailed = "\n BOOL操作失败，导致实体被清空。";

const std::vector<int> kWallTypes = {302, 303, 304, 305, 306, 307, 308, 309};
const std::vector<int> kBeamTypes = {101, 102, 104, 105, 106, 107, 108, 111, 112, 113};

enum class Family { WallFree, Flush, Projecting, None };

Family FamilyOf(int rule)
{
    if (sfbag::IsOneOf(rule, {2009, 2012, 2048})) return Family::WallFree;
    if (sfbag::IsOneOf(rule, {2010, 2013, 2049})) return Family::Flush;
    if (sfbag::IsOneOf(rule, {2011, 2014, 2050})) return Family::Projecting;
    return Family::None;
}

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

AcGePoint3d AtZ(AcGePoint3d p, double z)
{
    p.z = z;
    return p;
}

AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// The side template clipped to the finish's outline: a prism from 100 below
// the template up to its top (8000 up from -4990 without extents).
void ClipToOutline(AcDbEntity*& model, const AcDbEntity* side, AcDbPolyline* outline)
{
    if (!outline) return;
    double h = 8000.0, z0 = -4990.0;
    AcDbExtents ext;
    if (Factory()->GetExtents(side, ext)) {
        h = ext.maxPoint().z - ext.minPoint().z + kTemplateMargin;
        z0 = ext.minPoint().z - kTemplateMargin;
    }
    AcDbEntity* prism = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, h));
    if (!prism) return;
    sfdeductsteps::Move(prism, AcGeVector3d(0, 0, z0 - outline->elevation()));
    Factory()->booleanOper(CEntityFactory::kIntersect, model, prism, 0, kTol);
}

// The plane below which the models count: the finish's flat elevation, its
// lowest point under 1089 on a sloped finish, else its sloped plane.
void CuttingPlane(CComProp* props, CCalItem* item, AcGePoint3d& point, AcGeVector3d& normal)
{
    const int form = sfbag::Integer(props, "b_Type");
    point = AcGePoint3d(0, 0, sfbag::Number(props, "d_dBgForNoXie"));
    AcDbPolyline* outline = Outline(props);
    normal = outline ? outline->normal() : AcGeVector3d(0, 0, 1);
    if (normal.z > 0) normal.z = -normal.z;
    if (form != 1) return;
    if (FirstRule(item) == 1089) {
        point = AcGePoint3d(0, 0, sfbag::Point(props, "Pt_BotMost").z);
        normal = AcGeVector3d(0, 0, -1);
        return;
    }
    const AcGePoint3d p1 = sfbag::Point(props, "Pt_Pt1");
    AcGeVector3d n = (sfbag::Point(props, "Pt_Pt2") - p1).crossProduct(sfbag::Point(props, "Pt_Pt3") - p1);
    // Plane points on one line keep the flat plane.
    if (n.isZeroLength()) return;
    n = n.normal();
    if (n.angleTo(AcGeVector3d(0, 0, 1)) < M_PI / 2) n = -n;
    normal = n;
    point = p1;
}

// The models built so far; freed unless handed on.
struct Models {
    std::vector<AcDbEntity*> list;
    ~Models()
    {
        for (AcDbEntity* s : list) delete s;
    }
};

}  // namespace sfaddmodel

int CCalAlgMethodDecorate::DoCal_ADD_Sunshade_Roofing(CCalEntity* entity, CCalItem* item,
                                                      const std::vector<AcDbEntity*>& solids, int comType,
                                                      int ruleId, double& volume, double& area)
{
    using namespace sfaddmodel;
    CTiming timing("CCalAlgMethodDecorate::DoCal_ADD_Sunshade_Roofing", "CCalAlgMethodDecorate_Child");
    if (solids.empty() || !solids.front()) return 1;
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, ruleId, false, types)) return 0;
    // The beams found against the first solid only.
    std::vector<CCalEntity*> beams;
    for (CCalEntity* nb : sfdeductsteps::Related(entity, types))
        for (AcDbEntity* s : ViewSolids(nb))
            if (sfdeductsteps::Interferes(s, solids.front())) {
                beams.push_back(nb);
                break;
            }
    const std::vector<CCalEntity*> walls = sfdeductsteps::Related(entity, kWallTypes);
    Models models;
    for (CCalEntity* beam : beams)
        if (AcDbEntity* model = CreateAddModel(entity, beam, walls, ruleId)) models.list.push_back(model);
    if (models.list.empty()) return 1;
    AcGePoint3d point;
    AcGeVector3d normal;
    CuttingPlane(entity->GetPropW(), item, point, normal);
    std::vector<AcDbEntity*> cut;
    for (AcDbEntity*& model : models.list) {
        viewbag::Slice(model, point, normal);
        if (model) cut.push_back(model);
        model = nullptr;
    }
    models.list.swap(cut);
    UnitAddModel(models.list);
    volume = 0.0;
    area = 0.0;
    for (AcDbEntity*& s : models.list) {
        const Mass m = Measure(s);
        volume += m.volume;
        area += m.area;
        item->AddCalSolid(s);
        s = nullptr;
    }
    return 1;
}

AcDbEntity* CCalAlgMethodDecorate::CreateAddModel(CCalEntity* entity, CCalEntity* beam,
                                                  const std::vector<CCalEntity*>& walls, int ruleId)
{
    using namespace sfaddmodel;
    CTiming timing("CCalAlgMethodDecorate::CreateAddModel", "CreateEntity");
    return BeamModel(
        Copy::Finish, entity, beam, walls, ruleId,
        [&](AcDbEntity*& model) { return SubtractOtherLiang(entity, model, beam); },
        [&](double a, double b, const AcGeVector3d& bd, const AcGeVector3d& wd, CComProp* bb, CComProp* wb,
            AcDbEntity*& piece) { return AddModel_NotWall(a, b, bd, wd, bb, wb, piece); },
        [&](double a, double b, const AcGeVector3d& bd, const AcGeVector3d& wd, CComProp* bb, CComProp* wb,
            AcDbEntity*& piece) { return AddModel_HaveWall(a, b, ruleId, bd, wd, bb, wb, piece); });
}

AcDbEntity* sfaddmodel::BeamModel(Copy copy, CCalEntity* entity, CCalEntity* beam,
                                  const std::vector<CCalEntity*>& walls, int ruleId, const OthersStep& others,
                                  const WallStep& notWall, const WallStep& haveWall)
{
    const bool balcony = copy == Copy::Balcony;
    const Family family = FamilyOf(ruleId);
    auto* view = dynamic_cast<CModelViewGrider*>(beam->GetModelView());
    if (!view || family == Family::None) return nullptr;
    AcDbEntity *side = nullptr, *bottom = nullptr;
    view->GetMoBanSolids(beam, side, bottom);
    if (!side) return nullptr;
    const std::vector<AcDbEntity*> beamSolids = ViewSolids(beam);
    if (beamSolids.empty() || !beamSolids.front()) return nullptr;
    // A beam drawn in several solids is met by the walls as one body.
    Owned united;
    if (beamSolids.size() > 1)
        for (AcDbEntity* s : beamSolids)
            if (s) UniteInto(united, Factory()->clone(s));
    AcDbEntity* body = united ? united.get() : beamSolids.front();

    AcDbEntity* raw = Factory()->clone(side);
    // The copy is clipped to the outline after the union instead.
    if (!balcony) ClipToOutline(raw, side, Outline(entity->GetPropW()));
    Owned model(raw);
    raw = model.release();
    const int freed = others(raw);
    model.reset(raw);
    if (!freed || !model) return nullptr;

    CComProp* beamBag = beam->GetPropW();
    const double a = sfbag::Number(beamBag, "Bulge");
    const AcGePoint3d bs = AtZ(sfbag::Point(beamBag, "startpoint"), 0.0);
    const AcGePoint3d be = AtZ(sfbag::Point(beamBag, "endpoint"), 0.0);
    const AcGeVector3d beamDir = be - bs;
    Owned pieces;  // the wall pieces of the flush and projecting families
    for (CCalEntity* wall : walls) {
        AcDbEntity* wallSolid = nullptr;
        if (balcony) {
            // The copy takes the wall's one view solid.
            const std::vector<AcDbEntity*> wallSolids = ViewSolids(wall);
            if (wallSolids.size() != 1) continue;
            wallSolid = wallSolids.front();
        } else {
            wallSolid = sfdeductsteps::WallSolid(wall);
        }
        if (!wallSolid || !sfdeductsteps::Interferes(wallSolid, body)) continue;
        CComProp* wallBag = wall->GetPropW();
        const double b = sfbag::Number(wallBag, "d_ZxBugle");
        const AcGePoint3d ws = AtZ(sfbag::Point(wallBag, "Pt_StartPtOfZx"), 0.0);
        const AcGePoint3d we = AtZ(sfbag::Point(wallBag, "Pt_EndPtOfZx"), 0.0);
        if (ws.distanceTo(we) <= kCentreTol) continue;
        const AcGeVector3d wallDir = we - ws;
        AcDbEntity* piece = Factory()->clone(side);
        if (family == Family::WallFree) {
            if (!balcony) {
                AcDbEntity* wallKept = wallSolid;
                Factory()->booleanOper(CEntityFactory::kSubtract, piece, wallKept, 1, kTol);
            }
            if (!notWall(a, b, beamDir, wallDir, beamBag, wallBag, piece)) ThrowBoolFailed();
            raw = model.release();
            if (!piece) {
                // The band took the whole template: nothing is left.
                delete raw;
                return nullptr;
            }
            if (!Factory()->booleanOper(CEntityFactory::kIntersect, raw, piece, 0, kTol)) {
                delete raw;
                throw CPropException(balcony ? sfbool::kBoolFailedText : kIntersectFailed, 0);
            }
            model.reset(raw);
            if (!model) return nullptr;
            continue;
        }
        Owned template_(piece);
        // The copy reduces the template itself; the finish a copy of the
        // beam, which then bounds the template.
        AcDbEntity* along = balcony ? template_.release() : Factory()->clone(body);
        if (!haveWall(a, b, beamDir, wallDir, beamBag, wallBag, along)) {
            delete along;
            ThrowBoolFailed();
        }
        // A dropped piece adds nothing.
        if (!along) continue;
        if (balcony) {
            piece = along;
        } else {
            piece = template_.release();
            Factory()->booleanOper(CEntityFactory::kIntersect, piece, along, 0, kTol);
        }
        if (!piece) continue;
        UniteInto(pieces, piece);
    }
    if (family != Family::WallFree) {
        // No wall piece: the beam counts along no wall.
        if (!pieces) return nullptr;
        raw = model.release();
        AcDbEntity* with = pieces.release();
        if (!Factory()->booleanOper(CEntityFactory::kIntersect, raw, with, 0, kTol)) {
            delete raw;
            ThrowBoolFailed();
        }
        model.reset(raw);
    }
    return model.release();
}

int CCalAlgMethodDecorate::AddModel_NotWall(double beamBulge, double wallBulge, const AcGeVector3d& beamDir,
                                            const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall,
                                            AcDbEntity*& piece)
{
    CTiming timing("CCalAlgMethodDecorate::AddModel_NotWall", "CreateEntity");
    return sfaddmodel::NotWall(sfaddmodel::Copy::Finish, beamBulge, wallBulge, beamDir, wallDir, beam, wall, piece);
}

int sfaddmodel::NotWall(Copy copy, double beamBulge, double wallBulge, const AcGeVector3d& beamDir,
                        const AcGeVector3d& wallDir, CComProp* beam, CComProp* wall, AcDbEntity*& piece)
{
    const double angle = beamDir.angleTo(wallDir);
    const double low = sfbag::Number(beam, "MostLowBG");
    AcGePoint3d s = AtZ(sfbag::Point(wall, "Pt_StartPtOfZx"), low), e = AtZ(sfbag::Point(wall, "Pt_EndPtOfZx"), low);
    const double h = sfbag::Number(beam, "MostHighBG") - low;
    double width = WallWidth(wall);
    const CPropVariant* section = sfbag::Value(beam, "JMWidth");
    // A beam along the wall: a strip twice its section wide (the wall's
    // width without a section width) plus 0.06.
    const double alongWidth = 2.0 * (section ? section->GetAsDouble() : width) + kBandExtra;
    const bool beamArc = Cmp(beamBulge, 0.0) != 0, wallArc = Cmp(wallBulge, 0.0) != 0;
    if (!beamArc && !wallArc) {
        if (Cmp(angle, kAlongTol) != 1 || Cmp(M_PI - angle, kAlongTol) != 1) width = alongWidth;
        // The finish pushes the band's ends out a little; the copy does not.
        if (copy == Copy::Finish) {
            const AcGeVector3d u = wallDir.isZeroLength() ? AcGeVector3d(0, 0, 0) : wallDir.normal();
            s -= u * kBandEnd;
            e += u * kBandEnd;
        }
    } else if (beamArc && wallArc) {
        const AcGeCircArc2d beamArc2(Plan(sfbag::Point(beam, "startpoint")), Plan(sfbag::Point(beam, "endpoint")),
                                     beamBulge, Adesk::kFalse);
        const AcGeCircArc2d wallArc2(Plan(s), Plan(e), wallBulge, Adesk::kFalse);
        if (beamArc2.center().distanceTo(wallArc2.center()) <= kCentreTol) width = alongWidth;
    }
    AcDbEntity* band = CCreate3DEntity::CreateWall(wallBulge, s, e, h, h, width, h);
    if (!band || !Factory()->booleanOper(CEntityFactory::kSubtract, piece, band, 0, kTol)) {
        delete piece;
        piece = nullptr;
        return 0;
    }
    return 1;
}

int CCalAlgMethodDecorate::SubtractOtherLiang(CCalEntity*, AcDbEntity*& piece, CCalEntity* beam)
{
    using namespace sfaddmodel;
    CTiming timing("CCalAlgMethodDecorate::SubtractOtherLiang", "CreateEntity");
    if (!piece) return 0;
    // Every solid of a related beam is taken out.
    for (CCalEntity* other : sfdeductsteps::Related(beam, kBeamTypes))
        for (AcDbEntity* solid : ViewSolids(other)) {
            if (!solid) continue;
            AcDbEntity* kept = solid;
            Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, piece, kept, 1, kTol);
            if (!piece) return 1;
        }
    return 1;
}

int CCalAlgMethodDecorate::UnitAddModel(std::vector<AcDbEntity*>& solids)
{
    // All in one union, so that an overlap of two models counts once.
    AcDbEntity* united = nullptr;
    if (CCalAlg_Common::UnitEntity(solids, united)) solids.assign(1, united);
    return 1;
}
