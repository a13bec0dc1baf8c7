// The plaster of column caps: the boundary faces of the cap, its top and
// bottom faces only when asked for, and of the coded sides and height parts
// only those of the item's plaster code.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

namespace sfpolecaps {

constexpr double kTol = CEntityFactory::kDefaultTol;
// The strip of the sides that goes with the top or the bottom face.
constexpr double kStrip = 0.03;

CPropVariant* ItemValue(CCalItem* item, const std::string& key)
{
    CPropVariant* value = nullptr;
    if (!item || !item->GetAccesProp()->GetValue(key, value)) return nullptr;
    return value;
}

CPropVariant* PropValue(CComProp* prop, const std::string& key)
{
    CPropVariant* value = nullptr;
    if (!prop || !prop->GetPropW(key, value)) return nullptr;
    return value;
}

double PropNumber(CComProp* prop, const std::string& key)
{
    const CPropVariant* value = PropValue(prop, key);
    return value ? value->GetAsDouble() : 0.0;
}

bool FlagOn(CCalItem* item, const std::string& key)
{
    const CPropVariant* value = ItemValue(item, key);
    return value && value->GetAsString() == "1";
}

// A number attribute of the component, "0" when it has none.
double Attribute(int comId, const std::string& name)
{
    std::string text = "0";
    CComponentsContainer::GetComAttribute(comId, name, text);
    return std::atof(text.c_str());
}

// Cuts the body at elevation z, keeping the side the normal's z points to;
// with `rest` given the other side comes back in it.
void Cut(AcDbEntity*& body, const AcGePoint3d& at, double z, double normalZ, AcDbEntity** rest = nullptr)
{
    if (!body) return;
    AcDbEntity* other = nullptr;
    CEntityFactory::Instance()->getSlice(AcGePoint3d(at.x, at.y, z), AcGeVector3d(0, 0, normalZ), body, rest ? 1 : 0,
                                         other);
    if (rest) *rest = other;
}

void Drop(AcDbEntity*& body)
{
    delete body;
    body = nullptr;
}

// The cap's plan section P0 to P3, turned about the vertical through the
// insertion point; false when the cap has no section of exactly one record
// of four points.
bool CapSection(int comId, const AcGePoint3d& insert, double rotation, AcGePoint3dArray& points)
{
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    CreateEntityPubFun::GetSectionPolyLine(comId, insert, AcGeVector3d::kZAxis, sections);
    if (sections.size() != 1 || sections[0].m_ptArr.size() != 4) return false;
    points = sections[0].m_ptArr;
    if (CCalAlg_Common::CompareWithPrecision(rotation, 0.0, 6) != 0) {
        const AcGeMatrix3d turn = AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis, insert);
        for (AcGePoint3d& p : points) p.transformBy(turn);
    }
    return true;
}

// The wedge over side i (from P[(i+1) % 4] to P[(i+2) % 4]) to the
// insertion point, from elevation z up by `height`.
AcDbEntity* Wedge(const AcGePoint3dArray& p, std::size_t i, const AcGePoint3d& insert, double z, double height)
{
    auto at = [z](AcGePoint3d q) {
        q.z = z;
        return q;
    };
    const AcGePoint3d apex = at(insert);
    const AcGePoint3dArray triangle = {at(p[(i + 1) % 4]), at(p[(i + 2) % 4]), apex};
    return CEntityFactory::Instance()->extrude(triangle, AcGeDoubleArray(3, 0.0), apex, AcGeVector3d::kZAxis,
                                               AcGeVector3d(0, 0, height), 1.0, 0.0);
}

// Removes from the body the sides whose code (up to `count` codes) differs
// from the plaster code: the wedges over them, from z up by `height`.
void CutSides(AcDbEntity*& body, const std::vector<int>& codes, std::size_t count, int plasterCode,
              const AcGePoint3dArray& p, const AcGePoint3d& insert, double z, double height)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* cutter = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (codes[i] == plasterCode) continue;
        AcDbEntity* wedge = Wedge(p, i, insert, z, height);
        if (wedge) factory->booleanOper(CEntityFactory::kUnion, cutter, wedge, 0, kTol);
    }
    if (cutter) factory->booleanOper(CEntityFactory::kSubtract, body, cutter, 0, kTol);
}

// Two height parts: the upper one from zu up, the lower one below it.
void TwoParts(AcDbEntity*& body, const std::vector<int>& c, int n, const AcGePoint3d& at, double zu)
{
    if (c.size() != 2) return;
    const bool upper = c[0] == n, lower = c[1] == n;
    if (!upper && !lower) Drop(body);
    else if (upper && !lower) Cut(body, at, zu, 1);
    else if (!upper && lower) Cut(body, at, zu, -1);
}

// Three height parts: upper from zu up, lower up to zl, middle between.
void ThreeParts(AcDbEntity*& body, const std::vector<int>& c, int n, const AcGePoint3d& at, double zu, double zl)
{
    if (c.size() != 3) return;
    const bool upper = c[0] == n, middle = c[1] == n, lower = c[2] == n;
    if (upper && middle && lower) return;
    if (!upper && !middle && !lower) {
        Drop(body);
    } else if (upper && middle) {
        Cut(body, at, zl, 1);
    } else if (middle && lower) {
        Cut(body, at, zu, -1);
    } else if (upper && lower) {
        AcDbEntity* below = nullptr;
        Cut(body, at, zl, 1, &below);
        Cut(body, at, zu, 1);
        CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, body, below, 0, kTol);
    } else if (upper) {
        Cut(body, at, zu, 1);
    } else if (lower) {
        Cut(body, at, zl, -1);
    } else {
        Cut(body, at, zl, 1);
        Cut(body, at, zu, -1);
    }
}

}  // namespace sfpolecaps

void CCalAlgMethodPole::CalCapPlaster(CCalEntity* entity, CComProp* prop, CCalItem* item)
{
    using namespace sfpolecaps;
    if (!entity || !item) return;
    CModelView* view = entity->GetModelView();
    if (!view) return;
    CEntityFactory* factory = CEntityFactory::Instance();

    // The cap's solids united into a copy; the view keeps its own.
    AcDbEntity* body = nullptr;
    for (AcDbEntity* solid : view->GetSolidEntity()) {
        if (!solid) continue;
        if (!body) body = factory->clone(solid);
        else factory->booleanOper(CEntityFactory::kUnion, body, solid, 1, kTol);
    }
    if (!body) return;

    const bool topFace = FlagOn(item, "是否计算顶面粉刷");
    const bool bottomFace = FlagOn(item, "是否计算底面粉刷");
    const CPropVariant* code = ItemValue(item, "粉刷做法");
    const int n = code ? std::atoi(code->GetAsString().c_str()) : 1;
    const CPropVariant* insertValue = PropValue(prop, "Pt_InsertPt");
    const AcGePoint3d insert = insertValue ? insertValue->GetAsPoint3d() : AcGePoint3d(0, 0, 0);
    const double rotation = PropNumber(prop, "d_RoteAngle");

    if (!factory->GetEntity_AllFaces(body)) {
        Drop(body);
        return;
    }
    const CPropVariant* kindValue = PropValue(prop, "VectorID");
    const int kind = kindValue ? kindValue->GetAsInteger() : 0;
    const double top = PropNumber(prop, "d_dDingbg");
    const double bottom = PropNumber(prop, "d_dDibg");

    AcDbEntity* topPiece = nullptr;
    AcDbEntity* bottomPiece = nullptr;
    Cut(body, insert, top - kStrip, -1, topFace ? &topPiece : nullptr);
    Cut(body, insert, bottom + kStrip, 1, bottomFace ? &bottomPiece : nullptr);

    const int comId = entity->GetComID();
    std::vector<int> codes;
    if (!ReadEdgeCodes(comId, codes)) {
        Drop(body);
        Drop(topPiece);
        Drop(bottomPiece);
        return;
    }

    const double zu = top - Attribute(comId, "T");
    AcGePoint3dArray section;
    switch (kind) {
    case 20501:
    case 20502:
    case 20504:
        if (body && CapSection(comId, insert, rotation, section))
            CutSides(body, codes, codes.size(), n, section, insert, bottom, top - bottom);
        break;
    case 20503: TwoParts(body, codes, n, insert, zu); break;
    case 20505: ThreeParts(body, codes, n, insert, zu, bottom + Attribute(comId, "T2")); break;
    case 20506:
        // Four upper sides and the part below them: a shorter list leaves
        // every face, as the other coded kinds do for a wrong count.
        if (body && codes.size() >= 5 && CapSection(comId, insert, rotation, section)) {
            if (codes[4] != n) Cut(body, insert, zu, 1);
            CutSides(body, codes, codes.size() - 1, n, section, insert, zu, top - zu);
        }
        break;
    default: break;
    }

    factory->booleanOper(CEntityFactory::kUnion, body, topPiece, 0, kTol);
    factory->booleanOper(CEntityFactory::kUnion, body, bottomPiece, 0, kTol);
    if (!body) return;
    factory->getMassProp(body, m_dVolume, m_dArea);
    item->AddCalSolid(body);
}
