// The lining of an opening: thin plates along the edges of its section
// outline, through the wall thickness recorded on the opening.
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "ClassLib/Object.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"
#include "DeductSteps.h"

#include "NormalFrame.h"
#include "SectionOutline.h"

namespace sfwallopenings {

using namespace sfdeductsteps;

constexpr double kPlate = 0.03;
constexpr double kShortestEdge = 0.001;
constexpr int kNoPlate = 2;

bool EdgeKinds(int componentId, std::vector<int>& kinds)
{
    std::string text;
    std::vector<std::string> parts;
    if (!CComponentsContainer::GetComAttribute(componentId, CComParmsSet_ParmName::SL_ParmType,
                                               CComParmsSet_ParmName::JMBian, text) ||
        !qncommon::SplitRegularFormat(text, "|", parts))
        return false;
    for (const std::string& part : parts) kinds.push_back(CPropVariant(part).GetAsInteger());
    return true;
}

// One plate QH deep over the edge from a to b, in the section plane.
AcDbEntity* Plate(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double depth)
{
    std::vector<AcGePoint3d> points{a, b};
    std::vector<double> bulges{bulge};
    if (!CCalAlg_Common::SegmentToBand(points, bulges, AcGeVector3d(0, 0, 1), kPlate)) return nullptr;
    const AcGePoint3dArray pts(points.begin(), points.end());
    const AcGeDoubleArray bs(bulges.begin(), bulges.end());
    return Factory()->extrude(pts, bs, pts[0], AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, depth), 1, 0);
}

// Puts the lining from the section's frame into the drawing: centred on the
// section plane, local z along the opening's normal, at its base point.
void Place(AcDbEntity* solid, AcGeVector3d normal, const AcGePoint3d& base, double depth)
{
    Move(solid, AcGeVector3d(0, 0, -depth / 2.0));
    const AcGeMatrix3d frame = sfnormalframe::NormalFrame(normal);
    solid->transformBy(frame);
    Move(solid, base.asVector());
}

}  // namespace sfwallopenings

AcDbEntity* CCalAlgMethodWall::GetOpeningRevealSolid(CCalEntity* opening, int componentId)
{
    using namespace sfwallopenings;
    if (!opening) return nullptr;
    CComProp* prop = opening->GetPropW();
    AcGeVector3d normal(0, 0, 0);
    viewbag::Vector(prop, "VCTJM", normal);
    const AcGePoint3d base = sfbag::Point(prop, "PTBASE");
    const double depth = sfbag::Number(prop, "QH");
    // Without a normal the section has no plane to stand in: the frame would
    // squash the plates flat.
    if (normal.isZeroLength()) return nullptr;

    std::vector<int> kinds;
    if (!EdgeKinds(componentId, kinds)) return nullptr;
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(componentId);
    if (!shape || shape->GetVectorDrawInfo().empty()) return nullptr;

    // The lining built so far, freed unless it is handed over.
    OwnedSolid lining;
    for (const CQNVectorEntityInfo_SimEnt* body : shape->GetVectorDrawInfo()) {
        const int n = sfsection::RepeatCount(body->GetDTBL());
        const auto* section = qnclass::DynamicDowncast<CQNVectorEntityInfo_JM>(body);
        if (!section) return nullptr;
        AcGePoint3dArray pts;
        std::vector<double> bulges;
        AcGeVector3d plane;
        if (!CreateEntityPubFun::GetSectionInfo(section->GetBianArr(), n, pts, bulges, plane)) return nullptr;
        for (std::size_t j = 0; j < kinds.size() && j < pts.size(); ++j) {
            const AcGePoint3d& a = pts[j];
            // The last edge of the outline closes it back to its first point.
            const AcGePoint3d& b = j + 1 >= pts.size() ? pts[0] : pts[j + 1];
            if (kinds[j] == kNoPlate || a.distanceTo(b) < kShortestEdge) continue;
            AcDbEntity* plate = Plate(a, b, j < bulges.size() ? bulges[j] : 0.0, depth);
            if (!plate) continue;
            if (!lining.body) {
                lining.body = plate;
                continue;
            }
            if (!Factory()->booleanOper(CEntityFactory::kUnion, lining.body, plate, 0, kTol)) ThrowBoolFailed();
        }
    }
    if (lining.body) Place(lining.body, normal, base, depth);
    return lining.Release();
}
