#pragma once
// What the door, window, dormer and sill rules share: the component's text
// attributes, the section edge kinds, numbers of formula texts, the frame
// that places a straight opening, measuring and handing over a body.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalItem.h"
#include "RuleSolidGuards.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace sfdoorsteps {

constexpr double kTol = 0.01;

inline CEntityFactory* Factory() { return CEntityFactory::Instance(); }

// A metre figure of a formula text from millimetres.
inline std::string Num(double mm) { return qncommon::SimpleStr(mm / 1000.0, 3); }

// The component's attribute of the parameter-type group as text; false when
// it has none.
inline bool ComText(int comId, const char* name, std::string& text)
{
    text.clear();
    return CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, name, text) != 0;
}

// The leading decimal number of a text, 0 without one.
inline double Leading(const std::string& text) { return CPropVariant(text).GetAsDouble(); }

// A number of the component's data as an int; false when it lies past the
// int range (or is not finite), so that no value wraps.
inline bool IntOf(double value, int& out)
{
    const double t = std::trunc(value);
    if (!(t >= static_cast<double>(std::numeric_limits<int>::min()) &&
          t <= static_cast<double>(std::numeric_limits<int>::max())))
        return false;
    out = static_cast<int>(t);
    return true;
}

// The component's attribute read as a number; false when it has none.
inline bool ComNumber(int comId, const char* name, double& value)
{
    std::string text;
    if (!ComText(comId, name, text)) return false;
    value = Leading(text);
    return true;
}

// The section edge kinds of the component, as their texts; false without
// the attribute or when it is no "|" list.
inline bool EdgeKinds(int comId, std::vector<std::string>& kinds)
{
    kinds.clear();
    std::string text;
    if (!ComText(comId, CComParmsSet_ParmName::JMBian, text)) return false;
    return qncommon::SplitRegularFormat(text, "|", kinds) != 0;
}

// Calls visit(start, end, bulge) for every edge of the component's section
// bodies in order, the last edge of a body closing it; false (after the
// edges visited so far) without a shape, for a body that is no section or a
// section that cannot be read or whose multiplier lies past the int range.
template <class Visit>
bool ForEachSectionEdge(int comId, Visit visit)
{
    const CQNVectorEntityInfo* shape = CSLComponentManager::Instance()->GetVectorEntityInfo(comId);
    if (!shape) return false;
    for (const CQNVectorEntityInfo_SimEnt* body : shape->GetVectorDrawInfo()) {
        const double multiplier = qncommon::Calc(body ? body->GetDTBL() : std::string());
        int n = 0;
        if (std::isfinite(multiplier) && !IntOf(multiplier, n)) return false;
        const auto* section = dynamic_cast<const CQNVectorEntityInfo_JM*>(body);
        if (!section) return false;
        AcGePoint3dArray pts;
        std::vector<double> bulges;
        AcGeVector3d normal;
        if (!CreateEntityPubFun::GetSectionInfo(section->GetBianArr(), n, pts, bulges, normal)) return false;
        for (std::size_t k = 0; k < pts.size(); ++k)
            visit(pts[k], pts[(k + 1) % pts.size()], k < bulges.size() ? bulges[k] : 0.0);
    }
    return true;
}

// The edge kinds as integers; false as EdgeKinds, and for a kind past the
// int range.
inline bool EdgeKindNumbers(int comId, std::vector<int>& kinds)
{
    std::vector<std::string> texts;
    kinds.clear();
    if (!EdgeKinds(comId, texts)) return false;
    for (const std::string& t : texts) {
        int kind = 0;
        if (!IntOf(Leading(t), kind)) return false;
        kinds.push_back(kind);
    }
    return true;
}

// An item attribute; null when the bag lacks it.
inline const CPropVariant* Attr(CPropVariants* attrs, const std::string& key)
{
    CPropVariant* value = nullptr;
    if (!attrs || !attrs->GetValue(key, value)) return nullptr;
    return value;
}

inline double AttrNumber(CPropVariants* attrs, const std::string& key)
{
    const CPropVariant* v = Attr(attrs, key);
    return v ? v->GetAsDouble() : 0.0;
}

// Whether a section direction places a straight opening: it needs a
// horizontal part, or the wall's direction (section direction x Z) is none.
inline bool Places(const AcGeVector3d& sectionDir)
{
    return sectionDir.crossProduct(AcGeVector3d(0, 0, 1)).length() > 0;
}

// The frame of a straight opening: origin the base point, x along the wall
// (section direction x Z), y the section direction, z up.
inline AcGeMatrix3d Placement(const AcGePoint3d& base, const AcGeVector3d& sectionDir)
{
    const AcGeVector3d z(0, 0, 1);
    AcGeVector3d y = sectionDir;
    AcGeVector3d x = sectionDir.crossProduct(z);
    if (y.length() > 0) y = y.normal();
    if (x.length() > 0) x = x.normal();
    AcGeMatrix3d m;
    m.setCoordSystem(base, x, y, z);
    return m;
}

// Where the opening's section lies along the wall in that frame: the middle
// of its upright section's extent along x (0 without a section). The faces
// and boxes sized by the opening's width are centred on it, so they cover
// the section however the catalogue draws it about its base point.
inline double SectionMiddle(int comId)
{
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    CreateEntityPubFun::GetSectionPolyLine(comId, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1),
                                           sections);
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (const CreateEntityPubFun::CSectioninfo& s : sections)
        for (const AcGePoint3d& p : s.GetPtArr()) {
            lo = any ? std::min(lo, p.x) : p.x;
            hi = any ? std::max(hi, p.x) : p.x;
            any = true;
        }
    return any ? (lo + hi) / 2 : 0.0;
}

// Volume and area of a body, zeros for none.
inline void Measure(const AcDbEntity* body, double& volume, double& area)
{
    volume = 0.0;
    area = 0.0;
    if (body) Factory()->getMassProp(body, volume, area);
}

// Frees a body unless handed over.
using Owned = sfguards::HeldBody;

// Unites `part` into `into` (consumed); the first part becomes the body.
// False when the solid service fails.
inline bool UniteInto(AcDbEntity*& into, AcDbEntity* part)
{
    if (!part) return true;
    if (!into) {
        into = part;
        return true;
    }
    return Factory()->booleanOper(CEntityFactory::kUnion, into, part, 0, kTol) != 0;
}

}  // namespace sfdoorsteps
