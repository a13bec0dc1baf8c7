#include "SolidForge/ModelViewDrain.h"

#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/QnLayer.h"
#include "DrainPath.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/DrainData.h"
#include "SolidForge/ModelViewTiming.h"
#include "ViewBagValues.h"

IMPLEMENT_DYNCREATE(CModelViewDrain, CModelView)

namespace modelviewdrain {

// The component's own section for a sloped build, in the axes the segment
// build of the channel engine places: that engine puts a point (x, y, z) x
// to the right, y along and z above the segment, while the stored section
// is laid with x to the left, y below and z against the segment.
bool SegmentSection(int comId, std::vector<AcGePoint3d>& points, std::vector<double>& bulges)
{
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (CreateEntityPubFun::GetSectionPolyLine(comId, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, sections) != 1 ||
        sections.empty())
        return false;
    for (const AcGePoint3d& p : sections.front().GetPtArr()) points.push_back(AcGePoint3d(-p.x, -p.z, -p.y));
    bulges.assign(sections.front().GetBulgeArr().begin(), sections.front().GetBulgeArr().end());
    return true;
}

}  // namespace modelviewdrain

CModelViewDrain::CModelViewDrain() = default;

CModelViewDrain::~CModelViewDrain()
{
    for (AcDbEntity** slot : {&m_pWTFSolid, &m_pDrainSolid, &m_pDrainSolidInset, &m_pCushionSolid}) {
        delete *slot;
        *slot = nullptr;
    }
}

int CModelViewDrain::DoGenModelView(AcDbObjectId, int comId, int)
{
    CModelViewTiming timing("CModelViewDrain");
    drainpath::Path path;
    if (!drainpath::Read(GetPropW(), path)) return 0;
    CDrainData data;
    data.GetDrainData(comId);

    AcDbEntity* solid = nullptr;
    if (path.IsLevel()) {
        solid = CCreate3DEntity::CreateEntity_JM(comId, path.base, path.Working(), path.vector);
        if (solid) viewbag::Move(solid, AcGeVector3d(0, 0, path.levels.front()));
    } else {
        std::vector<AcGePoint3d> section;
        std::vector<double> bulges;
        if (!path.HasEveryLevel() || !modelviewdrain::SegmentSection(comId, section, bulges)) return 0;
        solid = CCalAlg_Common::CreateChannelSolidAlongPath(path.Working(), path.levels, data.H, section, bulges,
                                                           path.base, 0);
    }
    path.Finish(solid);
    if (!solid) return 0;
    AddSolid(solid);
    return 1;
}

int CModelViewDrain::GetNeedShowIDArr(std::vector<AcDbEntity*>& out)
{
    CModelView::GetNeedShowIDArr(out);
    if (m_nShowMode == 0) return 1;
    std::string layer = "QN_3DENT";
    if (m_pCalEntity) CProjectCal::Instance()->Get3DLayerName(m_pCalEntity->GetComType(), layer);
    AcCmColor byLayer;
    byLayer.setColorMethod(AcDb::kByLayer);
    for (AcDbEntity** slot : {&m_pWTFSolid, &m_pCushionSolid}) {
        AcDbEntity* solid = *slot;
        *slot = nullptr;
        if (!solid) continue;
        if (solid->visibility() == AcDb::kInvisible) {
            delete solid;
            continue;
        }
        solid->setColorIndex(0);
        QnLayer::SetLayer(solid, layer, byLayer);
        out.push_back(solid);
    }
    return 1;
}
