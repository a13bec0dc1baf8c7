#pragma once
// What the sporadic handlers share: reading the bag, handing the display
// solids to an item once, measuring, the three-decimal factors of the
// formula texts and the pieces a handler owns while it builds.
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "BoolFailure.h"
#include "RuleSolidGuards.h"
#include "EntityModeBag.h"

namespace sfsporadic {

inline CEntityFactory* Factory() { return CEntityFactory::Instance(); }

// A factor of a formula text: metres with three decimals.
inline std::string Num(double value) { return qncommon::SimpleStr(value, 3); }

// The bag's polyline (it stays the bag's), or null.
inline AcDbPolyline* Polyline(CComProp* prop, const std::string& key)
{
    CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsPolyline() : nullptr;
}

inline AcGeDoubleArray Doubles(CComProp* prop, const std::string& key)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsDoubleArray() : AcGeDoubleArray();
}

inline AcGeVector3d Vector(CComProp* prop, const std::string& key)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsVector3d() : AcGeVector3d(0, 0, 0);
}

// An integer of the bag with its default when the key is missing.
inline int IntegerOr(CComProp* prop, const std::string& key, int missing)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsInteger() : missing;
}

// An item attribute: a text read as an integer, 0 when missing.
inline int ItemInteger(CCalItem* item, const std::string& key)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? v->GetAsInteger() : 0;
}

inline void Measure(const AcDbEntity* body, double& volume, double& area)
{
    volume = 0.0;
    area = 0.0;
    if (body) Factory()->getMassProp(body, volume, area);
}

// Unites `piece` into `whole` (the first piece becomes the whole); `piece`
// is consumed. A failed union throws the boolean failure when `checked`.
inline void Unite(AcDbEntity*& whole, AcDbEntity* piece, bool checked, double tol = 0.01)
{
    if (!piece) return;
    if (!whole) {
        whole = piece;
        return;
    }
    if (!Factory()->booleanOper(CEntityFactory::kUnion, whole, piece, 0, tol) && checked) sfbool::ThrowBoolFailed();
}

// Hands a copy of each display solid of the entity to the item, in the
// colour (0 keeps the solid's), unless the item holds solids already: an
// item with several rules gets the display once. `release` frees the view's
// own solids afterwards.
inline void HandViewClones(CCalEntity* entity, CCalItem* item, int colour, bool release)
{
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view || !item) return;
    if (item->GetCalSolid().empty()) {
        for (AcDbEntity* solid : view->GetSolidEntity()) {
            AcDbEntity* copy = solid ? Factory()->clone(solid) : nullptr;
            if (!copy) continue;
            if (colour) copy->setColorIndex(colour, true);
            item->AddCalSolid(copy);
        }
    }
    if (release) view->ReleaseSolids();
}

// A body a handler builds, freed unless handed over.
using Held = sfguards::HeldBody;

// A copy of a polyline for the handler to move or mirror.
inline std::unique_ptr<AcDbPolyline> CopyOf(const AcDbPolyline* poly)
{
    if (!poly) return nullptr;
    return std::unique_ptr<AcDbPolyline>(AcDbPolyline::cast(Factory()->clone(poly)));
}

// The path a handler sweeps along: the bag's polyline, or with the mirror
// flag 1 a copy mirrored about the upright plane through the point along
// the normal (the bag keeps its own path).
class WorkingPath {
public:
    WorkingPath(const AcDbPolyline* poly, const AcGePoint3d& point, const AcGeVector3d& normal, int mirror)
        : m_path(poly)
    {
        if (mirror != 1 || !poly) return;
        m_copy = CopyOf(poly);
        AcDbEntity* asEntity = m_copy.get();
        CCalAlg_Common::MirrorEntity(point, normal, 1, &asEntity);
        m_path = m_copy.get();
    }
    const AcDbPolyline* get() const { return m_path; }
    void reset()
    {
        m_copy.reset();
        m_path = nullptr;
    }

private:
    std::unique_ptr<AcDbPolyline> m_copy;
    const AcDbPolyline* m_path = nullptr;
};

}  // namespace sfsporadic
