#include "SolidForge/ModelViewBWC.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewBWC, CModelView)

namespace modelviewbwc_local {

using viewbag::Slice;
using viewbag::SliceSloped;

std::string Attribute(int comId, const char* name) { return viewbag::ComAttribute(comId, name); }

// The related wall's trimming normal, when the wall and the vector exist.
bool WallVector(CComProp* prop, const char* name, AcGeVector3d& out)
{
    return viewbag::WallVector(viewbag::RelatedWall(prop), name, out);
}

}  // namespace modelviewbwc_local

CModelViewBWC::CModelViewBWC() = default;

int CModelViewBWC::DoGenModelView(AcDbObjectId, int comId, int)
{
    using namespace modelviewbwc_local;
    CModelViewTiming timing("CModelViewBWC");
    CComProp* prop = GetPropW();
    if (!prop) return 0;
    CPropVariant* v[8] = {};
    const char* required[8] = {"Pt_startPt", "Pt_endPt", "vDir_Dir", "d_dBugle", "hd", "d_dStartDingbg",
                               "d_dEndDingbg", nullptr};
    for (int i = 0; required[i]; ++i)
        if (!prop->GetPropW(required[i], v[i])) return 0;
    const AcGePoint3d start = v[0]->GetAsPoint3d();
    const AcGePoint3d end = v[1]->GetAsPoint3d();
    const AcGeVector3d side = v[2]->GetAsVector3d();
    const double bulge = v[3]->GetAsDouble();
    const double thick = v[4]->GetAsDouble();
    const double startTop = v[5]->GetAsDouble();
    const double endTop = v[6]->GetAsDouble();
    auto real = [prop](const char* name) {
        CPropVariant* value = nullptr;
        return prop->GetPropW(name, value) ? value->GetAsDouble() : 0.0;
    };
    auto integer = [prop](const char* name) {
        CPropVariant* value = nullptr;
        return prop->GetPropW(name, value) ? value->GetAsInteger() : 0;
    };
    const double startBottom = real("d_dStartDibg");
    const double endBottom = real("d_dEndDibg");

    const double top = std::max(startTop, endTop);
    const double bottom = std::min(startBottom, endBottom);
    const double h = top - bottom;
    // No height (or a top below the bottom) or no thickness: no band.
    if (CCalAlg_Common::CompareWithPrecision(h, 0, 6) != 1 || CCalAlg_Common::CompareWithPrecision(thick, 0, 6) != 1)
        return 0;

    AcDbEntity* band = CCreate3DEntity::CreateWall(bulge, start, end, h, h, thick, h);
    if (!band) return 0;
    band->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom)));

    int ownTop = integer("b_bUseDingbgDataFromEnt");
    if (ownTop == 0 && Attribute(comId, "jdbg") != "$qzbwdingbg") ownTop = 1;
    int ownBottom = 0;
    if (CSLComponentManager::Instance()->GetFloorId(comId) == 1) {
        ownBottom = Attribute(comId, "scdibg") != "$qzbwdibg" ? 1 : 0;
    } else {
        ownBottom = integer("b_bUseDibgDataFromEnt");
        if (ownBottom == 0 && Attribute(comId, "dibg") != "$qzbwdibg") ownBottom = 1;
    }

    AcGeVector3d normal;
    if (ownTop == 0 && WallVector(prop, "TopVector", normal))
        Slice(band, AcGePoint3d(start.x, start.y, startTop), normal.normal());
    if (ownBottom == 0 && WallVector(prop, "DownVector", normal))
        Slice(band, AcGePoint3d(start.x, start.y, startBottom), normal.normal());

    if (CCalAlg_Common::CompareWithPrecision(startTop, endTop, 3) != 0)
        SliceSloped(band, AcGePoint3d(start.x, start.y, startTop), AcGePoint3d(end.x, end.y, endTop), false);
    if (CCalAlg_Common::CompareWithPrecision(startBottom, endBottom, 3) != 0)
        SliceSloped(band, AcGePoint3d(start.x, start.y, startBottom), AcGePoint3d(end.x, end.y, endBottom), true);
    if (!band) return 0;

    band->transformBy(AcGeMatrix3d::translation(side.normal() * (thick / 2)));
    AddSolid(band);
    return 1;
}
