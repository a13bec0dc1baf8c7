#include "SolidForge/ModelViewPole.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "EntityModeBag.h"
#include "PoleBuild.h"
#include "RuleErrorLine.h"
#include "ToolChest/Parms.h"
#include "ToolChest/QnCommon.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewPole, CModelView)

namespace modelviewpole {

constexpr int kGrowingKind = 20201;
// The neighbours a column of the growing kind reaches into, in search order.
constexpr int kFlangeTypes[] = {304, 305, 306, 307, 308, 502};

// The section, its top and the section kind, with the bottom when `withBottom`.
struct Section {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    double top = 0, bottom = 0;
    int kind = 0;
};

// False when one of the section's properties is absent (the bottom only
// when asked for).
bool ReadSection(CComProp* bag, bool withBottom, Section& s)
{
    CPropVariant* points = viewbag::Find(bag, "PtArr_PtArrOfJm");
    CPropVariant* bulges = viewbag::Find(bag, "dArr_dBugleArrOfJm");
    CPropVariant* top = viewbag::Find(bag, "d_dDingbg");
    CPropVariant* kind = viewbag::Find(bag, "VectorID");
    if (!points || !bulges || !top || !kind) return false;
    s.points = points->GetAsPoint3dArray();
    s.bulges = bulges->GetAsDoubleArray();
    s.top = top->GetAsDouble();
    s.kind = static_cast<int>(std::strtol(kind->GetAsString().c_str(), nullptr, 10));
    if (!withBottom) return true;
    CPropVariant* bottom = viewbag::Find(bag, "d_dDibg");
    if (!bottom) return false;
    s.bottom = bottom->GetAsDouble();
    return true;
}

double FlangeWidth(int comId)
{
    CParms parms;
    CreateEntityPubFun::GetGraphInfo(comId, parms);
    const std::string text = parms.GetValue("B1");
    return qncommon::IsNumeric(text) ? std::strtod(text.c_str(), nullptr) : 0.0;
}

// The error line of a column whose flange the solid service would not meet
// with its neighbours: the deduction solid is then its body alone.
constexpr const char* kFlangeRefused = "柱伸入相邻构件部分的布尔运算失败，未计入扣减实体";

// The parts of the column's widened section that lie in its neighbours, from
// the higher of their lowest bottom and the column's bottom up to its top;
// null when nothing of it is there, or when the solid service refuses to meet
// it with them (an error line names the column): the whole widened section
// would deduct far more than lies in the neighbours.
AcDbEntity* Flange(CCalEntity* column, const Section& s, const polebuild::Axis& axis, double width, double lowest,
                   const std::vector<CCalEntity*>& neighbours)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGePoint3dArray outline = polebuild::ShoulderOutline(s.points, width / 2);
    AcDbEntity* flange = polebuild::Extrude(outline, AcGeDoubleArray(outline.size(), 0.0), axis.Rise(s.top - s.bottom));
    if (!flange) return nullptr;
    polebuild::Move(flange, AcGeVector3d(0, 0, std::max(lowest, s.bottom)));
    AcDbEntity* rest = nullptr;
    factory->getSlice(AcGePoint3d(0, 0, s.top), AcGeVector3d(0, 0, -1), flange, 0, rest);
    AcDbEntity* all = polebuild::NeighbourSolid(neighbours);
    // Without anything to meet the flange adds nothing.
    if (!all || !flange) {
        delete all;
        delete flange;
        return nullptr;
    }
    if (!factory->booleanOper(2, flange, all, 0, 0.01)) {
        delete flange;
        sferrline::ReportRunItem(column, CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID, kFlangeRefused);
        return nullptr;
    }
    return flange;
}

}  // namespace modelviewpole

CModelViewPole::CModelViewPole() = default;

CModelViewPole::~CModelViewPole() { CModelViewPole::ReleaseSolids(); }

int CModelViewPole::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewPole");
    modelviewpole::Section s;
    if (!modelviewpole::ReadSection(GetPropW(), true, s)) return 0;
    AcDbEntity* body = PoleBody(s.points, s.bulges, s.top, s.bottom, s.kind, "m3");
    if (!body) return 0;
    AddSolid(body);
    return 1;
}

AcDbEntity* CModelViewPole::PoleBody(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top,
                                     double bottom, int kind, const std::string& unit)
{
    // The builder gives the growing kind its shoulders unless the unit is "m";
    // they follow the neighbours as they are at the build, so a body with
    // them is built each time.
    if (kind == modelviewpole::kGrowingKind && unit != "m")
        return CCreate3DEntity::CreatePole(GetCalEntity(), GetComID(), points, bulges, top, bottom, kind, unit);
    const auto samePoints = [](const AcGePoint3dArray& a, const AcGePoint3dArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AcGePoint3d& p, const AcGePoint3d& q) {
            return p.x == q.x && p.y == q.y && p.z == q.z;
        });
    };
    CEntityFactory* factory = CEntityFactory::Instance();
    const int mode = CEntityFactory::GetMode();
    if (m_kept.body && m_kept.mode == mode && m_kept.top == top && m_kept.bottom == bottom && m_kept.kind == kind &&
        m_kept.bulges == bulges && samePoints(m_kept.points, points))
        if (AcDbEntity* copy = factory->clone(m_kept.body.get())) return copy;
    AcDbEntity* body = CCreate3DEntity::CreatePole(GetCalEntity(), GetComID(), points, bulges, top, bottom, kind, unit);
    if (!body) return nullptr;
    m_kept = {points, bulges, top, bottom, kind, mode, std::unique_ptr<AcDbEntity>(factory->clone(body))};
    return body;
}

AcDbEntity* CModelViewPole::GetPoleSolid()
{
    return m_poleSolid.GetOrBuild([this] { return CreatePoleSolid(); });
}

AcDbEntity* CModelViewPole::GetPoleSubtractSolid()
{
    return m_subtractSolid.GetOrBuild([this] { return CreatePoleSubtractSolid(); });
}

AcDbEntity* CModelViewPole::CreatePoleSolid()
{
    modelviewpole::Section s;
    const bool onFirstFloor = GetCalEntity() && GetCalEntity()->GetFloorID() == 1;
    if (!modelviewpole::ReadSection(GetPropW(), !onFirstFloor, s) || s.points.empty()) return nullptr;
    if (onFirstFloor) s.bottom = sfbag::OutdoorGround();
    // A column wholly below the outdoor ground has no solid above it: a
    // negative rise would build one from its top up to the ground.
    if (!(s.top > s.bottom)) return nullptr;
    polebuild::Axis axis;
    if (!polebuild::ReadAxis(GetCalEntity(), axis)) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* solid = polebuild::Extrude(s.points, s.bulges, axis.Rise(s.top - s.bottom));
    if (!solid) return nullptr;
    polebuild::Move(solid, AcGeVector3d(0, 0, s.bottom));
    if (s.kind == modelviewpole::kGrowingKind) {
        AcDbEntity* grown = CCreate3DEntity::CreatePole(GetCalEntity(), GetComID(), s.points, s.bulges, s.top,
                                                        s.bottom, s.kind, "m3");
        if (grown) factory->booleanOper(0, solid, grown, 0, 0.01);
        delete grown;
    }
    return solid;
}

AcDbEntity* CModelViewPole::CreatePoleSubtractSolid()
{
    modelviewpole::Section s;
    if (!modelviewpole::ReadSection(GetPropW(), true, s)) return nullptr;
    polebuild::Axis axis;
    if (!polebuild::ReadAxis(GetCalEntity(), axis)) return nullptr;
    AcDbEntity* body = polebuild::Body(s.points, s.bulges, s.top, s.bottom, axis);
    if (!body || s.kind != modelviewpole::kGrowingKind) return body;

    double lowest = 0;
    std::vector<CCalEntity*> neighbours;
    for (int type : modelviewpole::kFlangeTypes)
        polebuild::GetPoleLinkEntities(GetCalEntity(), type, neighbours, lowest);
    // Flanges need the four sides of a rectangular section; any other section
    // still deducts its own body.
    if (neighbours.empty() || s.points.size() != 4) return body;
    AcDbEntity* flange =
        modelviewpole::Flange(GetCalEntity(), s, axis, modelviewpole::FlangeWidth(GetComID()), lowest, neighbours);
    if (flange) CEntityFactory::Instance()->booleanOper(0, body, flange, 0, 0.01);
    delete flange;
    return body;
}

int CModelViewPole::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    std::string layer = "QN_3DENT";
    if (m_pCalEntity) CProjectCal::Instance()->Get3DLayerName(m_pCalEntity->GetComType(), layer);
    if (m_nShowMode == 0) return 1;
    AcCmColor byLayer;
    byLayer.setByLayer();
    for (auto* solids : {&m_SolidArr_Mode1, &m_SolidArr}) {
        for (AcDbEntity* solid : *solids) {
            if (!solid) continue;
            solid->setVisibility(AcDb::kVisible, true);
            QnLayer::SetLayer(solid, layer, byLayer);
            out.push_back(solid);
        }
        solids->clear();
    }
    return 1;
}

void CModelViewPole::ReleaseSolids()
{
    m_poleSolid.Release();
    m_subtractSolid.Release();
    m_kept.body.reset();
    CModelView::ReleaseSolids();
}
