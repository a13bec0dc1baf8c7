// Wall and column faces: the measured face of an item between its bottom and
// top, and the skirting and dado bands cut out of a general face.
#include <algorithm>
#include <cmath>
#include <string>

#include "SolidForge/CalPubFun.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfmetopeface {

using namespace sfmetope;

constexpr const char* kOwnBottomLabel = "装饰底标高";
constexpr const char* kOwnHeightLabel = "装饰高度";
constexpr double kFaceWidth = 0.03;

AcGeVector3d VectorOf(CComProp* props, const char* key)
{
    AcGeVector3d v(0, 0, 0);
    viewbag::Vector(props, key, v);
    return v;
}

// The slanted face's tilt: "vctDir", or the tilt of the wall face nearer
// the start point when both tilts and both wall edge lines are present.
AcGeVector3d TiltOf(CComProp* props, CCalEntity* wall, const AcGePoint3d& start)
{
    const AcGeVector3d tilt = VectorOf(props, "vctDir");
    AcGeVector3d left, right;
    if (!viewbag::Vector(props, "vctLeft", left) || !viewbag::Vector(props, "vctRight", right) || !wall) return tilt;
    const AcDbPolyline* leftEdge = viewbag::Polyline(wall->GetPropW(), "LeftBxOfWall");
    const AcDbPolyline* rightEdge = viewbag::Polyline(wall->GetPropW(), "RightBxOfWall");
    if (!leftEdge || !rightEdge || leftEdge->numVerts() < 2 || rightEdge->numVerts() < 2) return tilt;
    auto chord = [](const AcDbPolyline* edge) {
        AcGePoint3d a, b;
        edge->getPointAt(0, a);
        edge->getPointAt(edge->numVerts() - 1, b);
        return CGeBorder(a, b, 0.0);
    };
    const double toLeft = chord(leftEdge).GetClosestDist(start, 1);
    const double toRight = chord(rightEdge).GetClosestDist(start, 1);
    switch (qncommon::CompareDbl(toLeft, toRight)) {
    case 1:
        return right;
    case -1:
        return left;
    default:
        return tilt;
    }
}

// The upright (or slanted) face from `bottom` rising `height`, its tops at
// `top`; null when the builder gives none.
AcDbEntity* BuildFace(CComProp* props, CCalEntity* wall, const FaceLine& f, double top, double bottom, double height)
{
    if (sfbag::Integer(props, "n_nIsXQiang") == 0) {
        AcDbEntity* face = CCreate3DEntity::CreateWall(f.bulge, f.start, f.end, top, top, kFaceWidth, height);
        sfdeductsteps::Move(face, AcGeVector3d(0, 0, bottom));
        return face;
    }
    const AcGeVector3d tilt = TiltOf(props, wall, f.start);
    AcDbEntity* face = CCreate3DEntity::CreateXQiang(f.bulge, f.start, f.end, top, top, kFaceWidth, tilt, height);
    const AcGeVector3d dir = UnitOrZero(VectorOf(props, "vctDir"));
    const double c = std::cos(dir.isZeroLength() ? 0.0 : dir.angleTo(AcGeVector3d(0, 0, 1)));
    // A tilt along the floor never rises: the face stays where it was built.
    if (face && std::fabs(c) > 1e-9) sfdeductsteps::Move(face, dir * (bottom / c));
    return face;
}

bool Differ(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 3) != 0; }

}  // namespace sfmetopeface

int CCalAlgMethodDecorate::CalBase_Metope_Cylinder(CCalEntity* entity, CComProp* props, CCalItem* item)
{
    using namespace sfmetopeface;
    const FaceLine raw = ReadFaceLine(props);
    FaceLine f = raw;
    const double length = CCalAlg_Common::GetSegmentLength(f.start, f.end, f.bulge);
    const int comId = entity->GetComID();

    int useTop = sfbag::Integer(props, "b_bUseDingbgDataFromEnt");
    if (useTop == 0 && viewbag::ComAttribute(comId, "jdbg") != "$qzbwdingbg") useTop = 1;
    int useBottom = 0;
    if (entity->GetComType() == 705 && entity->GetFloorID() == 1) {
        useBottom = viewbag::ComAttribute(comId, "scdibg") != "$qzbwdibg" ? 1 : 0;
    } else {
        useBottom = sfbag::Integer(props, "b_bUseDibgDataFromEnt");
        if (useBottom == 0 && viewbag::ComAttribute(comId, "dibg") != "$qzbwdibg") useBottom = 1;
    }

    double bottom = std::min(f.startBottom, f.endBottom);
    double top = std::max(f.startTop, f.endTop);
    if (CCalAlg_Common::CompareWithPrecision(top, bottom, 3) != 1) return 0;
    CCalEntity* wall = viewbag::RelatedWall(props);

    const ItemKind kind = KindOf(item->GetCalItemID());
    if (kind == ItemKind::General) {
        std::string from;
        if (!ItemText(item, "起算标高(mm)", from)) return 0;
        if (from != kOwnBottomLabel) {
            f.startBottom = f.endBottom = viewbag::TextNumber(from);
            useBottom = 0;
        }
        bottom = std::min(f.startBottom, f.endBottom);
        std::string height;
        if (ItemText(item, "计算高度(mm)", height) && height != kOwnHeightLabel)
            f.startTop = f.endTop = top = std::max(f.startBottom, f.endBottom) + viewbag::TextNumber(height);
    } else if (kind != ItemKind::Whole) {
        BandTops(props, item, kind, wall, f);
        top = std::max(f.startTop, f.endTop);
    }
    // A band that does not rise above its bottom (a general band starting
    // above the top, a height of 0) has no face.
    if (CCalAlg_Common::CompareWithPrecision(top, bottom, 3) != 1) return 0;

    AcDbEntity* face = BuildFace(props, wall, f, top, bottom, top - bottom);
    if (!face) return 0;
    Owned held(face);
    AcDbEntity* slot = held.release();
    AcGeVector3d normal;
    if (useTop == 0 && viewbag::WallVector(wall, "TopVector", normal) && !normal.isZeroLength())
        viewbag::Slice(slot, AcGePoint3d(f.start.x, f.start.y, raw.startTop), normal.normal());
    if (useBottom == 0 && viewbag::WallVector(wall, "DownVector", normal) && !normal.isZeroLength())
        viewbag::Slice(slot, AcGePoint3d(f.start.x, f.start.y, raw.startBottom), normal.normal());
    auto at = [](const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); };
    if (Differ(raw.startTop, raw.endTop))
        viewbag::SliceSloped(slot, at(f.start, raw.startTop), at(f.end, raw.endTop), false);
    if (Differ(f.startTop, f.endTop))
        viewbag::SliceSloped(slot, at(f.start, f.startTop), at(f.end, f.endTop), false);
    if (Differ(raw.startBottom, raw.endBottom))
        viewbag::SliceSloped(slot, at(f.start, raw.startBottom), at(f.end, raw.endBottom), true);
    held.reset(slot);
    if (!CutBySlabs(entity, held, item, props)) return 0;

    const Mass m = Measure(held.get());
    SetLength(length);
    SetVolume(m.volume);
    SetArea(m.area);
    if (item->GetUnit() == "m2" && length > 0.0)
        SetCalFormula(CalPubFun::FactorText(m.area / length / 2.0 / 1000.0, qncommon::SimpleStr(length / 1000.0, 3)) +
                      "*" + qncommon::SimpleStr(length / 1000.0, 3));
    item->AddCalSolid(held.release());
    return 1;
}

int CCalAlgMethodDecorate::MetopeBandCut(CCalEntity* entity, CComProp* props, CCalItem* item, int ruleId)
{
    using namespace sfmetopeface;
    const bool dado = ruleId == 3064 || ruleId == 3078;
    CCalItem* band = BandItem(entity, dado);
    if (!band) return 1;
    FaceLine f = ReadFaceLine(props);
    if (CCalAlg_Common::CompareWithPrecision(std::max(f.startTop, f.endTop), std::min(f.startBottom, f.endBottom), 3) ==
        -1)
        return 0;
    BandTops(props, band, dado ? ItemKind::Dado : ItemKind::Skirting, viewbag::RelatedWall(props), f);
    const AcGePoint3d p1(f.start.x, f.start.y, f.startTop);
    AcGeVector3d up(0, 0, 1);
    if (Differ(f.startTop, f.endTop) &&
        !viewbag::SlopedNormal(p1, AcGePoint3d(f.end.x, f.end.y, f.endTop), false, up))
        return 0;
    if (Differ(f.startTop, f.endTop)) up = -up;
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        const sfdeductsteps::Loss loss(solid);
        viewbag::Slice(solid, p1, up);
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    SetLength(0.0);
    return 1;
}
