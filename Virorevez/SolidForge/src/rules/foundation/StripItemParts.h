#pragma once
// What the strip item routines share: reading the strip's bag, path lengths,
// formula numbers in fixed units, guarded divisions and handing a body to
// the item.
#include <cmath>
#include <string>

#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace stripitems {

// A path of the bag with at least two vertices, or null.
inline AcDbPolyline* Path(CComProp* prop, const std::string& key)
{
    AcDbPolyline* path = viewbag::Polyline(prop, key);
    return path && path->numVerts() >= 2 ? path : nullptr;
}

inline double Length(const AcDbPolyline* path)
{
    double length = 0.0;
    if (path) QnFun::geo::GetLenth(path, length);
    return length;
}

// The bulge of the path's first segment (0 without bulges).
inline double FirstBulge(const AcDbPolyline* path)
{
    double bulge = 0.0;
    if (path && path->hasBulges()) path->getBulgeAt(0, bulge);
    return bulge;
}

inline AcGeVector3d Vector(CComProp* prop, const std::string& key)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsVector3d() : AcGeVector3d(0, 0, 0);
}

inline AcGeVector3d Unit(const AcGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); }

// `value` / `by`; 0 for a divisor below 1e-4, so that a missing length gives
// a formula of 0 rather than no finite number.
inline double Per(double value, double by) { return std::fabs(by) < 1e-4 ? 0.0 : value / by; }

// A length, area or volume in drawing units as a formula number of the unit.
inline std::string Num(double value, const char* unit)
{
    return CalPubFun::FormatDouble(CCalAlg_Common::ConvertUnit(value, unit), 3);
}

// The tamping formula "(W+(Wc+Wf)*2)*L": the strip's width, the cushion's
// outward width and the typed work face on each side, along the length; the
// cushion's width shows only when the item's work-face method adds it, so
// that the formula gives the face measured.
inline std::string TampingFormula(CCalItem* item, double width, double cushion, double workFace,
                                  const std::string& length)
{
    const bool added = sfbag::AddWorkFaceByMethod(item, 0.0, 1.0) != 0.0;
    const std::string side =
        added ? "(" + Num(cushion, "m") + "+" + Num(workFace, "m") + ")" : Num(workFace, "m");
    return "(" + Num(width, "m") + "+" + side + "*2)*" + length;
}

// The point moved away from `from` by the distance.
inline AcGePoint3d Away(const AcGePoint3d& point, const AcGePoint3d& from, double distance)
{
    AcGePoint3d out;
    CCreate3DEntity::ExcursionPoint(point, from, distance, out);
    return out;
}

// An item attribute's text, "" when absent.
inline std::string Text(CCalItem* item, const std::string& name)
{
    const CPropVariant* v = sfbag::ItemValue(item, name);
    return v ? v->GetAsString() : std::string();
}

// The first of two spellings of an attribute that the item holds, as a number.
inline double EitherNumber(CCalItem* item, const char* first, const char* second)
{
    return sfbag::ItemValue(item, first) ? sfbag::ItemNumber(item, first) : sfbag::ItemNumber(item, second);
}

// The rule id the kernel runs, for the routines that are not given it.
inline int RunningRule() { return CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID; }

inline void Colour(AcDbEntity* body) { body->setColorIndex(1, true); }

// Volume and area of the body added to the running sums.
inline void AddMass(const AcDbEntity* body, double& volume, double& area)
{
    double v = 0.0, a = 0.0;
    CEntityFactory::Instance()->getMassProp(body, v, a);
    volume += v;
    area += a;
}

// The two side bodies of one item coloured, united into the first and handed
// to the item. Both or none: when the second is missing the first goes too
// and there is no result (0).
inline int HandPair(CCalItem* item, AcDbEntity* first, AcDbEntity* second)
{
    if (!second) {
        delete first;
        return 0;
    }
    Colour(first);
    Colour(second);
    CEntityFactory::Instance()->booleanOper(0, first, second, 0, 0.01);
    if (first) item->AddCalSolid(first);
    return 1;
}

}  // namespace stripitems
