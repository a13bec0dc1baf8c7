// The frame and threshold deduction of rule 3042: the opening's clear part
// (its outline moved in by the frame width, at the bottom edges of a door by
// the threshold gap) is what stays of the item's body.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/PolyDirc.h"
#include "AreaGeom/QNGeoOpr.h"
#include "AreaGeom/Qn3DOpr.h"
#include "BoolFailure.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "SolidForge/Create3DEntity.h"

#include "DoorSteps.h"

namespace sfdoorframe {

using namespace sfdoorsteps;

// The attachment part of a 1062 face up to this height above the opening
// stays inside the clear box.
constexpr double kAttachmentReach = 300.0;
constexpr double kBoxDepth = 0.03;

struct FrameSizes {
    double frame = 0.0;      // f
    double threshold = 0.0;  // s
};

FrameSizes ReadSizes(CPropVariants* attrs)
{
    return {AttrNumber(attrs, "门窗框扣减宽度(mm)"), AttrNumber(attrs, "门槛缝扣减高度(mm)")};
}

// Intersects the body in place with the clear part (consumed; null: nothing
// is clear, the whole body counts as removed) and assigns what it lost.
void KeepClearPart(AcDbEntity*& body, AcDbEntity* clear, double& volume, double& area)
{
    double v0 = 0.0, a0 = 0.0, v1 = 0.0, a1 = 0.0;
    Measure(body, v0, a0);
    if (!clear) {
        delete body;
        body = nullptr;
    } else if (!Factory()->booleanOper(CEntityFactory::kIntersect, body, clear, 0, kTol)) {
        sfbool::ThrowBoolFailed();
    }
    Measure(body, v1, a1);
    volume = v0 - v1;
    area = a0 - a1;
}

bool IsUp(const AcGeVector3d& d) { return d.isEqualTo(AcGeVector3d(0, 0, 1)); }

// Cuts `by` off the chain at its start (atEnd false) or its end, along its
// lines and arcs, dropping the vertices it passes; false when the chain is
// not longer than that. The bulges keep one entry per point.
bool TrimChain(AcGePoint3dArray& pts, AcGeDoubleArray& bulges, double by, bool atEnd)
{
    while (pts.size() >= 2) {
        const std::size_t a = atEnd ? pts.size() - 2 : 0;
        CGeBorder segment(pts[a], pts[a + 1], bulges[a]);
        const double length = segment.GetLength();
        if (by < length) {
            if (by > 0 && !segment.Extend(-by, atEnd ? 1 : 0)) return false;
            if (atEnd)
                pts[a + 1] = segment.GetPointEnd();
            else
                pts[a] = segment.GetPointBegin();
            bulges[a] = segment.GetBulge();
            return true;
        }
        by -= length;
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(atEnd ? a + 1 : a));
        bulges.erase(bulges.begin() + static_cast<std::ptrdiff_t>(a));
    }
    return false;
}

}  // namespace sfdoorframe

int CCalAlgMethodDoor::AlgRuleSubtract_FrameBySection(AcDbEntity*& body, int type, int comId, AcGePoint3d base,
                                                      AcGeVector3d sectionDir, CPropVariants* attrs, double& volume,
                                                      double& area, double& length)
{
    using namespace sfdoorframe;
    const FrameSizes sizes = ReadSizes(attrs);
    std::vector<std::string> kinds;
    if (!EdgeKinds(comId, kinds) || !Places(sectionDir)) return 0;
    const AcGeVector3d across(0, 1, 0);
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    CreateEntityPubFun::GetSectionPolyLine(comId, AcGePoint3d(0, 0, 0), across, AcGeVector3d(0, 0, 1), sections);
    Owned clear;
    double lengthSum = 0.0;
    std::size_t k = 0;
    for (const CreateEntityPubFun::CSectioninfo& s : sections) {
        std::unique_ptr<AcDbPolyline> outline(
            CQn3DOpr::Instance()->CreatePolyline(s.GetPtArr(), s.GetBulgeArr(), across, 1));
        if (!outline) continue;
        double before = 0.0;
        QnFun::geo::GetLenth(outline.get(), before);
        const double elevation = outline->elevation();
        outline->setNormal(AcGeVector3d(0, 0, 1));
        const bool up = IsUp(QnPoly::GetPolyDirc(outline.get()));
        std::vector<double> offsets;
        for (unsigned i = 0; i < outline->numVerts(); ++i, ++k) {
            double by = sizes.frame;
            if (type != 602 && kinds.at(k) == "2") by = sizes.threshold;
            offsets.push_back(up ? by : -by);
        }
        AcDbPolyline moved;
        // A frame as wide as the outline leaves no clear part of it: the
        // moved outline vanishes or turns over.
        // Its clear outline then has no length.
        if (!CQNGeoOpr::Instance()->MovePoly(outline.get(), offsets, &moved) ||
            !QnPoly::GetPolyDirc(&moved).isEqualTo(up ? AcGeVector3d(0, 0, 1) : AcGeVector3d(0, 0, -1))) {
            lengthSum += before;
            continue;
        }
        moved.setNormal(across);
        moved.setElevation(elevation);
        double after = 0.0;
        QnFun::geo::GetLenth(&moved, after);
        AcDbEntity* face = Factory()->CreateFaceBody(&moved);
        if (!UniteInto(clear.body, face)) sfbool::ThrowBoolFailed();
        lengthSum += before - after;
    }
    if (clear.body) clear.body->transformBy(Placement(base, sectionDir));
    KeepClearPart(body, clear.Release(), volume, area);
    length = lengthSum - 2 * sizes.frame;
    return 1;
}

int CCalAlgMethodDoor::AlgRuleSubtract_FrameByBox(AcDbEntity*& body, int type, int comId, AcGePoint3d base,
                                                  AcGeVector3d sectionDir, CPropVariants* attrs, double& volume,
                                                  double& area, double& length)
{
    using namespace sfdoorframe;
    double L = 0.0, H = 0.0;
    if (!ComNumber(comId, CComParmsSet_ParmName::Length, L) || !ComNumber(comId, CComParmsSet_ParmName::Width, H) ||
        !Places(sectionDir))
        return 0;
    const FrameSizes sizes = ReadSizes(attrs);
    const double f = sizes.frame;
    const double bottom = type == 602 ? f : sizes.threshold;
    const double width = L - 2 * f;
    const double height = H + kAttachmentReach - f - bottom;
    // No clear box when the frame takes the whole width or height.
    AcDbEntity* clear = nullptr;
    if (width > 0 && height > 0) {
        clear = Factory()->createBox(AcGePoint3d(SectionMiddle(comId) - L / 2 + f, 0, bottom), width, kBoxDepth,
                                     height);
        if (clear) clear->transformBy(Placement(base, sectionDir));
    }
    KeepClearPart(body, clear, volume, area);
    // The clear width; none is left by a frame wider than half the box.
    length = std::max(0.0, width);
    return 1;
}

int CCalAlgMethodDoor::AlgRuleSubtract_FrameByPath(AcDbEntity*& body, int type, int, AcGePoint3d base,
                                                   CPropVariants* attrs, const AcDbPolyline* plan, double height,
                                                   double& volume, double& area, double& length)
{
    using namespace sfdoorframe;
    if (!plan || plan->numVerts() < 2) return 0;
    const FrameSizes sizes = ReadSizes(attrs);
    const double f = sizes.frame;
    const double e = type == 602 ? f : sizes.threshold;
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    for (unsigned i = 0; i < plan->numVerts(); ++i) {
        AcGePoint3d p;
        plan->getPointAt(i, p);
        p.z = base.z;
        pts.push_back(p);
        double b = 0.0;
        if (plan->getBulgeAt(i, b) != Acad::eOk) b = 0.0;
        bulges.push_back(b);
    }
    // The frame is taken off both ends along the path, an arc staying on
    // its arc; no clear face when it takes the whole path.
    const bool clearPath = TrimChain(pts, bulges, f, false) && TrimChain(pts, bulges, f, true);
    for (AcGePoint3d& p : pts) p.z = base.z + e;
    const double rise = height - e - f;
    // No clear face when the frame and gap take the whole height.
    AcDbEntity* clear = nullptr;
    if (clearPath && rise > 0) {
        if (plan->isClosed()) {
            clear = CCreate3DEntity::CreateFaceBody_By_Section(pts, bulges, AcGeVector3d(0, 0, 1), rise);
        } else {
            bulges.pop_back();
            clear = Factory()->CreateFaceBody_extrude(pts, bulges, AcGeVector3d(0, 0, 1), rise);
        }
    }
    KeepClearPart(body, clear, volume, area);
    length = 4 * f + 2 * sizes.threshold;
    return 1;
}
