// The column's face deductions: the rule-table deduction of one face, and
// the overlap deductions that spare faces lying flush along a neighbour.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/Parms.h"

#include "DeductSteps.h"
#include "ViewBagValues.h"

namespace sfpolededuct {

using namespace sfdeductsteps;

constexpr double kFaceTol = 0.1;  // the face deduction by rule table
constexpr double kTouchTol = 0.01;
constexpr double kOverlapTol = 0.3;
constexpr double kFlushTol = 0.01;

// The plan outline of a neighbour, null when it has none.
AcDbPolyline* Outline(CCalEntity* neighbour)
{
    AcDbPolyline* outline = neighbour ? neighbour->GetBoundPoly() : nullptr;
    return outline && outline->numVerts() > 0 ? outline : nullptr;
}

// Section edge i, from point i to the next (point 0 after the last).
CGeBorder Edge(const AcGePoint3dArray& points, std::size_t i, double bulge)
{
    return CGeBorder(points[i], points[(i + 1) % points.size()], bulge);
}

// Offers the face every neighbour solid that interferes with it; `step`
// subtracts it (1) or passes it over (0). Adds what the face lost to the
// totals; a deducted neighbour is shown. With a batch, the step leaves its
// cut waiting there, shown once made: a neighbour near a waiting cut is
// tested after it.
template <class Step>
void DeductFromFace(AcDbEntity*& face, const std::vector<CCalEntity*>& neighbours, Step step, double& volume,
                    double& area, CutBatch* batch = nullptr)
{
    if (!face) return;
    const Loss loss(face);
    for (CCalEntity* nb : neighbours) {
        CModelView* view = nb->GetModelView();
        if (!view) continue;
        for (AcDbEntity* cut : view->GetSolidEntity()) {
            if (!cut) continue;
            if (batch && batch->Near(cut)) batch->Flush(face);
            if (!Interferes(face, cut, kTouchTol)) continue;
            if (step(nb, cut) && !batch) MarkShown(nb, cut);
        }
    }
    if (batch) batch->Flush(face);
    loss.AddTo(face, volume, area);
}

}  // namespace sfpolededuct

int CCalAlgMethodPole::AlgRuleSubtract_Face(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                            double& volume, double& area)
{
    // None of the column's table rules filters its neighbours or takes a
    // special solid of theirs, so this is the common deduction at the face
    // tolerance.
    return CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, ruleId, sfpolededuct::kFaceTol, volume,
                                                  area);
}

int CCalAlgMethodPole::KCDBX(CCalEntity* entity, CCalItem* item, int comType, int ruleId,
                             const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    using namespace sfpolededuct;
    CTiming timing("CCalAlgMethodPole::KCDBX", "CreateEntity");
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, ruleId, types)) return 0;
    if (!entity || !item) return 1;
    const std::vector<CCalEntity*> neighbours = Related(entity, types);
    if (neighbours.empty()) return 1;
    double volume = 0.0, area = 0.0;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        AcDbEntity*& face = slots[i];
        // A face without a section edge of its own is treated like a curved one.
        const bool straight = i < bulges.size() && i < points.size() &&
                              CCalAlg_Common::CompareWithPrecision(bulges[i], 0.0, 6) == 0;
        CutBatch batch(entity, ruleId, kOverlapTol);
        const auto step = [&](CCalEntity* nb, AcDbEntity* cut) {
            if (straight) {
                // A straight face along the neighbour's outline only touches
                // it; one without outline is not deducted.
                const AcDbPolyline* outline = Outline(nb);
                if (!outline || CCalAlg_Common::HasParallelBorderNearby(outline, Edge(points, i, 0.0)) == 1)
                    return 0;
            }
            batch.Add(nb, cut);
            return 1;
        };
        DeductFromFace(face, neighbours, step, volume, area, &batch);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

void CCalAlgMethodPole::AlgRuleSubtract_KCDBX_202(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType,
                                                  int ruleId)
{
    using namespace sfpolededuct;
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, ruleId, types)) return;
    if (!entity || !item) return;
    const std::vector<CCalEntity*> neighbours = Related(entity, types);
    if (neighbours.empty()) return;
    const Section s = ReadSection(prop);
    if (!s.hasBottom) return;
    double extension = 0.0;
    if (s.kind == 20201) {
        CParms parms;
        CreateEntityPubFun::GetGraphInfo(entity->GetComID(), parms);
        extension = viewbag::TextNumber(parms.GetValue("B1"));
    }
    CEntityFactory* factory = CEntityFactory::Instance();
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    for (AcDbEntity*& face : slots) {
        const auto step = [&](CCalEntity* nb, AcDbEntity* cut) {
            // The strip is taken from the face before the neighbour cuts it.
            AcDbEntity* raw = nullptr;
            CreateFlushEdgeSolid(s.points, s.bulges, s.top, s.bottom, extension, nb, face, raw);
            std::unique_ptr<AcDbEntity> addBack(raw);
            SubtractKeeping(face, cut, kFlushTol);
            if (addBack) {
                AcDbEntity* consumed = addBack.release();
                factory->booleanOper(CEntityFactory::kUnion, face, consumed, 0, kFlushTol);
            }
            return 1;
        };
        DeductFromFace(face, neighbours, step, m_dVolume, m_dArea);
    }
}

int CCalAlgMethodPole::CreateFlushEdgeSolid(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                            double top, double bottom, double extension, CCalEntity* neighbour,
                                            AcDbEntity* face, AcDbEntity*& result)
{
    using namespace sfpolededuct;
    const AcDbPolyline* outline = Outline(neighbour);
    if (!outline || !face) return 1;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* strip = nullptr;
    const std::size_t edges = std::min(bulges.size(), points.size());
    for (std::size_t i = 0; i < edges; ++i) {
        CGeBorder edge = Edge(points, i, bulges[i]);
        if (CCalAlg_Common::HasParallelBorderNearby(outline, edge) != 1) continue;
        edge.Extend(extension, 1);
        edge.Extend(extension, 0);
        AcDbEntity* body = factory->CreateFaceBody_extrude({edge.GetPointBegin(), edge.GetPointEnd()},
                                                           AcGeDoubleArray{edge.GetBulge()}, AcGeVector3d::kZAxis,
                                                           top - bottom);
        if (!body) continue;
        if (!strip)
            strip = body;
        else
            factory->booleanOper(CEntityFactory::kUnion, strip, body, 0, kFlushTol);
    }
    if (!strip) return 1;
    strip->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, bottom)));
    AcDbEntity* copy = factory->clone(face);
    // A strip that could not be trimmed to the face would add what the face
    // never had: it is dropped.
    if (!factory->booleanOper(CEntityFactory::kIntersect, strip, copy, 0, kFlushTol)) {
        delete strip;
        return 1;
    }
    result = strip;
    return 1;
}
