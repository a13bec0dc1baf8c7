// The beam view's formwork templates: one face per section edge that the
// component's edge attribute marks, swept along the beam's own path; the
// side edges unite into the side template, the bottom edges into the bottom
// template.
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/PolyDirc.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"
#include "UnitedParts.h"
#include "ViewBagValues.h"

namespace modelviewgriderformwork {

constexpr int kMsgCode = 1000;
constexpr const char* kSideKey = "侧面实体模版";
constexpr const char* kBottomKey = "底面实体模版";
// Edge ends closer than this make no face.
constexpr double kShortEdge = 0.03;

}  // namespace modelviewgriderformwork

int CModelViewGrider::GetMoBanSolids(CCalEntity* beam, AcDbEntity*& side, AcDbEntity*& bottom)
{
    using namespace modelviewgriderformwork;
    side = nullptr;
    bottom = nullptr;
    if (!m_companions.Has(kSideKey)) CreateMoBanSolids(beam);
    side = m_companions.Get(kSideKey);
    bottom = m_companions.Get(kBottomKey);
    return 1;
}

void CModelViewGrider::CreateMoBanSolids(CCalEntity* beam)
{
    using namespace modelviewgriderformwork;
    // Templates once stored stay until the map is emptied: the rules may
    // hold them, and a second pair would have no place to go.
    if (m_companions.Has(kSideKey)) return;
    CCalAlgMethodGirder rule;
    double elevation = 0.0;
    if (!beam || !rule.GetFloorElevation(beam, elevation)) return;
    CComProp* prop = beam->GetPropW();

    std::string text;
    CComponentsContainer::GetComAttribute(beam->GetComID(), CComParmsSet_ParmName::SL_ParmType,
                                          CComParmsSet_ParmName::JMBian, text);
    std::vector<std::string> codes, seconds;
    bool split = false;
    try {
        split = !text.empty() && CCalAlgMethodGirder::SplitAttributeText(nullptr, text, codes, seconds);
    } catch (const std::invalid_argument&) {
        // Entries that lose their code after the first held one: the text
        // cannot be matched to the edges.
        split = false;
    }
    if (!split) {
        SL_UIFunction::sendErrorMsg("模板边信息获取出错!", kMsgCode);
        return;
    }

    const AcDbPolyline* section = viewbag::Polyline(prop, "JMPath");
    AcGeVector3d winding(0, 0, 1), found;
    if (QnPoly::GetPolyDirc(section, found)) winding = found;
    const unsigned int n = section ? section->numVerts() : 0;
    if (n != codes.size()) {
        SL_UIFunction::sendErrorMsg(fmt::format("截面PolyLine与数据库不同步{},{}", n, codes.size()), kMsgCode);
        return;
    }

    AcGeVector3d dir;
    viewbag::Vector(prop, "JMDir", dir);
    const AcDbPolyline* path = viewbag::Polyline(prop, "path");
    AcGePoint3d start, end;
    if (!viewbag::Point(prop, "startpoint", start)) {
        SL_UIFunction::sendErrorMsg("起点数据获取出错!", kMsgCode);
        return;
    }
    if (!viewbag::Point(prop, "endpoint", end)) {
        SL_UIFunction::sendErrorMsg("终点数据获取出错!", kMsgCode);
        return;
    }
    // Without a path no face can be swept: both templates stay empty.
    double length = 0.0;
    if (path) QnFun::geo::GetLenth(path, length);
    const bool drawn = beam->GetComType() == 106;

    sfparts::UnitedParts sides, bottoms;
    for (unsigned int i = 0; path && i < n; ++i) {
        const std::string& code = codes[i];
        if (code != "2" && code != "3") continue;
        AcGePoint3d p, q;
        double bulge = 0.0;
        CCalAlgMethodGirder::SectionEdge(section, winding, i, p, q, bulge);
        if (p.distanceTo(q) < kShortEdge) continue;
        AcDbEntity* face = nullptr;
        if (drawn && code == "2")
            face = CCalAlgMethodGirder::ShortenedFace(prop, path, length, dir, p, q, bulge, start, end);
        else
            face = CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath({p, q}, {bulge}, dir, path);
        if (!face) continue;
        face->setColorIndex(1, true);
        (code == "2" ? bottoms : sides).Add(face);
    }

    // The pair keeps its two places, a null template included.
    sfparts::UnitedParts pair;
    std::vector<AcDbEntity*>& fitted = pair.List();
    fitted.push_back(sides.Unite());
    fitted.push_back(bottoms.Unite());
    if (!rule.CreateExtendSolid(beam, fitted)) return;
    CModeSolidMap::Map& map = CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes();
    map[kSideKey] = fitted[0];
    map[kBottomKey] = fitted[1];
    fitted[0] = fitted[1] = nullptr;
    // The haunch pieces that the fitting adds are not templates: freed too.
}
