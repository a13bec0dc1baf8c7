#pragma once
// Steps the wall and column face rules share: the finish line and its four
// elevations, the band of a skirting or dado item, the divisor of a removed
// band length and the moves of a solid slot undone on every way out.
#include <algorithm>
#include <string>

#include "AreaGeom/GeBorder.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "FinishSteps.h"

namespace sfmetope {

using namespace sffinish;

// The finish line and its elevations as the bag holds them.
struct FaceLine {
    AcGePoint3d start, end;
    double bulge = 0.0;
    double startTop = 0.0, endTop = 0.0, startBottom = 0.0, endBottom = 0.0;
};

inline FaceLine ReadFaceLine(CComProp* props)
{
    FaceLine f;
    f.start = sfbag::Point(props, "Pt_startPt");
    f.end = sfbag::Point(props, "Pt_endPt");
    f.bulge = sfbag::Number(props, "d_dBugle");
    f.startTop = sfbag::Number(props, "d_dStartDingbg");
    f.endTop = sfbag::Number(props, "d_dEndDingbg");
    f.startBottom = sfbag::Number(props, "d_dStartDibg");
    f.endBottom = sfbag::Number(props, "d_dEndDibg");
    return f;
}

inline bool IsArc(double bulge) { return qncommon::CompareDbl(bulge, 0.0) != 0; }

// Item kinds by the item id's last digit.
enum class ItemKind { General, Dado, Skirting, Whole };

inline ItemKind KindOf(int itemId)
{
    switch (itemId % 10) {
    case 0:
    case 1:
    case 2:
        return ItemKind::General;
    case 3:
        return ItemKind::Dado;
    case 4:
        return ItemKind::Skirting;
    default:
        return ItemKind::Whole;
    }
}

// An item attribute's text; false when absent.
inline bool ItemText(CCalItem* item, const std::string& key, std::string& text)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    if (!v) return false;
    text = v->GetAsString();
    return true;
}

// A finish text holding a number; `fallback` when the key is missing.
inline double TextValue(CComProp* props, const std::string& key, double fallback)
{
    const CPropVariant* v = sfbag::Value(props, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : fallback;
}

// The band of a skirting (item ending in 4) or dado (3) item on the bottom
// line: the finish's "TJXHigh" or "QunHigh" high. With the item's form 1
// (or none) the top follows the bottom, the height made h·h / max(1, d.z·h)
// on a wall with a sloped bottom d; with any other form it is level at the
// higher bottom + h. Sets the two tops.
inline void BandTops(CComProp* props, CCalItem* bandItem, ItemKind kind, CCalEntity* wall, FaceLine& f)
{
    const bool dado = kind == ItemKind::Dado;
    double h = TextValue(props, dado ? "QunHigh" : "TJXHigh", 0.0);
    std::string formText;
    const int form = ItemText(bandItem, dado ? "墙底变斜，墙裙顶部形式" : "墙底变斜，踢脚顶部形式", formText)
                         ? static_cast<int>(viewbag::TextNumber(formText))
                         : 1;
    if (form == 1) {
        AcGeVector3d down;
        if (viewbag::WallVector(wall, "DownVector", down)) {
            const double m = down.z * h;
            h = m > 1.0 ? h * h / m : h * h;
        }
        f.startTop = f.startBottom + h;
        f.endTop = f.endBottom + h;
    } else {
        f.startTop = f.endTop = std::max(f.startBottom, f.endBottom) + h;
    }
}

// The divisor that turns a removed band area into its length: "TJXHigh",
// 1 when it is missing or 0.
inline double BandHeight(CComProp* props)
{
    const double h = TextValue(props, "TJXHigh", 1.0);
    return qncommon::CompareDbl(h, 0.0) == 0 ? 1.0 : h;
}

// The removed length of a two-sided band area.
inline double BandLength(CComProp* props, double area) { return area / 2.0 / BandHeight(props); }

// Moves the solid in an owner's slot by a vector and back when it goes out
// of scope (whatever a boolean left in the slot; nothing when it emptied it).
class SlotShift {
public:
    SlotShift(AcDbEntity*& slot, const AcGeVector3d& by) : m_slot(slot), m_by(by) { sfdeductsteps::Move(m_slot, m_by); }
    ~SlotShift() { sfdeductsteps::Move(m_slot, -m_by); }
    SlotShift(const SlotShift&) = delete;
    SlotShift& operator=(const SlotShift&) = delete;

private:
    AcDbEntity*& m_slot;
    AcGeVector3d m_by;
};

// Transforms a solid by the matrix and back by its inverse on every way out.
class Transformed {
public:
    Transformed(AcDbEntity* solid, const AcGeMatrix3d& m) : m_solid(solid), m_back(m.inverse())
    {
        m_solid->transformBy(m);
    }
    ~Transformed() { m_solid->transformBy(m_back); }
    Transformed(const Transformed&) = delete;
    Transformed& operator=(const Transformed&) = delete;

private:
    AcDbEntity* m_solid;
    AcGeMatrix3d m_back;
};

inline AcGeVector3d UnitOrZero(const AcGeVector3d& v) { return v.isZeroLength() ? AcGeVector3d(0, 0, 0) : v.normal(); }

// The rules that take a column's solid (front rule first in each pair).
inline bool IsColumnSideRule(int rule) { return sfbag::IsOneOf(rule, {3016, 3017, 3137, 3138}); }
inline bool IsAlongSideRule(int rule) { return sfbag::IsOneOf(rule, {3031, 3032, 3105, 3106}); }
inline bool IsFrontRule(int rule) { return sfbag::IsOneOf(rule, {3016, 3031, 3105, 3137}); }

}  // namespace sfmetope
