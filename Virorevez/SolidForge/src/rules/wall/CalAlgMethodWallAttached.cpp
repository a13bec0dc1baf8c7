// Attached walls and copings of walls: one solid each, built on the wall's
// centre line from the calculation item's section sizes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "ToolChest/QnCommon.h"
#include "ViewBagValues.h"

namespace wallattached {

// Thickness that makes the builder give a face body (a band of 0.06 or less).
constexpr double kFaceThickness = 0.03;
// Width of a coping measured by its length only.
constexpr double kLineCopingWidth = 100.0;
constexpr int kDigits = 6;

// A size attribute of the item in millimetres; false when it is missing.
bool ItemSize(CCalItem* item, const char* name, double& value)
{
    CPropVariant* v = nullptr;
    if (!item || !item->GetAccesProp()->GetValue(name, v) || !v) return false;
    value = std::strtod(v->GetAsString().c_str(), nullptr);
    return true;
}

template <typename T>
T BagValue(CComProp* prop, const char* key, T fallback = T())
{
    T value = fallback;
    if (prop) VF::GetValueFromVariants(*prop->GetProps(), key, value);
    return value;
}

// A size in metres with three decimals, as the formula texts show it.
std::string Metres(double mm) { return qncommon::SimpleStr(mm / 1000.0, 3); }

}  // namespace wallattached

AcDbEntity* CCalAlgMethodWall::GetAttachedWallSolid(CCalEntity* /*entity*/, CComProp* prop, CCalItem* item,
                                                    std::string unit)
{
    using namespace wallattached;
    const AcGePoint3d p1 = BagValue<AcGePoint3d>(prop, "Pt_StartPtOfZx");
    const AcGePoint3d p2 = BagValue<AcGePoint3d>(prop, "Pt_EndPtOfZx");
    const double bulge = BagValue<double>(prop, "d_ZxBugle");

    double thick = 0.0;
    if (!ItemSize(item, "附墙厚度(mm)", thick)) return nullptr;
    const double topStart = BagValue<double>(prop, "d_BgOfStartPt");
    const double bottomStart = BagValue<double>(prop, "d_dStartDibg");
    const double bottomEnd = BagValue<double>(prop, "d_dEndDibg");
    const double lowest = std::min(bottomStart, bottomEnd);
    if (unit == "m2") thick = kFaceThickness;
    double height = 0.0;
    if (!ItemSize(item, "附墙高度(mm)", height)) return nullptr;

    int slanted = 0;
    AcGeVector3d lean;
    CPropVariant* v = nullptr;
    if (prop && prop->GetPropW("n_nIsXQiang", v) && v) {
        slanted = v->GetAsInteger();
        lean = BagValue<AcGeVector3d>(prop, "vctDir");
    }

    AcDbEntity* solid = nullptr;
    AcGeVector3d move(0, 0, lowest);
    if (slanted) {
        const double cosLean = std::cos(lean.angleTo(AcGeVector3d::kZAxis));
        // A lean without rise (zero or level) has no height to climb.
        if (lean.isZeroLength() || CCalAlg_Common::CompareWithPrecision(cosLean, 0.0, kDigits) == 0) return nullptr;
        const AcGeVector3d dir = lean.normal();
        solid = CCreate3DEntity::CreateXQiang(bulge, p1, p2, height, height, thick, dir * (height / cosLean));
        move = dir * (lowest / cosLean);
    } else {
        solid = CCreate3DEntity::CreateWall(bulge, p1, p2, height, height, thick, height);
    }
    if (!solid) return nullptr;
    viewbag::Move(solid, move);
    CCalAlg_Common::SliceByTopDownVector(solid, prop, p1, bottomStart, topStart);

    // The solid is measured whatever the wall's height, so its length and
    // formula are recorded with it, also on a wall lower than the attached
    // height (as a union of such walls shows them).
    const double length = CCalAlg_Common::GetSegmentLength(p1, p2, bulge);
    SetLength(length);
    if (unit == "m2")
        SetCalFormula(Metres(height) + "*" + Metres(length));
    else
        SetCalFormula("(" + Metres(thick) + "*" + Metres(height) + ")*" + Metres(length));
    return solid;
}

AcDbEntity* CCalAlgMethodWall::GetCopingSolid(CCalEntity* /*entity*/, CComProp* prop, CCalItem* item,
                                              AcGePoint3d start, AcGePoint3d end, std::string unit)
{
    using namespace wallattached;
    const double topStart = BagValue<double>(prop, "d_BgOfStartPt");
    const double topEnd = BagValue<double>(prop, "d_BgOfEndPt");
    double width = 0.0, thick = 0.0;
    if (!ItemSize(item, "压顶断面宽度(mm)", width) || !ItemSize(item, "压顶断面厚度(mm)", thick)) return nullptr;
    if (unit == "m") {
        thick = kFaceThickness;
        width = kLineCopingWidth;
    } else if (unit == "m2") {
        thick = kFaceThickness;
    }
    const double bulge = BagValue<double>(prop, "d_ZxBugle");
    const double length = CCalAlg_Common::GetSegmentLength(start, end, bulge);

    AcDbEntity* solid = nullptr;
    if (CCalAlg_Common::CompareWithPrecision(topStart, topEnd, kDigits) == 0) {
        start.z = topStart;
        end.z = topEnd;
        solid = CCreate3DEntity::CreateWall(bulge, start, end, thick, thick, width, thick);
    } else {
        const AcGeVector3d up = AcGeVector3d::kZAxis;
        const AcGePoint3d q1 = start + AcGeVector3d(0, 0, topStart);
        const AcGePoint3d q2 = end + AcGeVector3d(0, 0, topEnd);
        const AcGeVector3d d = q2 - q1;
        // Downward normal of the sloping top, in the centre line's vertical plane.
        AcGeVector3d n = d.crossProduct(d.crossProduct(up)).normal();
        if (CCalAlg_Common::CompareWithPrecision(n.angleTo(up), M_PI / 2, kDigits) < 0) n = -n;
        const double vertical = thick / qncommon::GetAbs(std::cos(n.angleTo(up)));
        const double top = std::max(topStart, topEnd) + vertical;
        solid = CCreate3DEntity::CreateWall(bulge, start, end, top, top, width, top);
        viewbag::Slice(solid, AcGePoint3d(start.x, start.y, topStart + vertical), n);
        viewbag::Slice(solid, AcGePoint3d(start.x, start.y, topStart), -n);
    }
    // A coping that cannot be built records no length of its own.
    if (!solid) return nullptr;

    SetLength(length);
    if (unit == "m")
        SetCalFormula(Metres(length));
    else if (unit == "m2")
        SetCalFormula(Metres(width) + "*" + Metres(length));
    else
        SetCalFormula("(" + Metres(width) + "*" + Metres(thick) + ")*" + Metres(length));
    return solid;
}
