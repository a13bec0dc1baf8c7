#include "SolidForge/CalPubFun.h"
#include "SolidForge/CalAlgMethodPole.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"

namespace sfpoledispatch {

using namespace sfdeductsteps;

constexpr double kUnionTol = 0.01;
constexpr double kCommonTol = 0.01;
constexpr double kTopStrip = 0.03;
constexpr double kPerimeter1098 = 3600.0;

// The rule-table deductions, each run on every calculation solid of the item.
constexpr int kTableDeductions[] = {3003, 3004, 3005, 3006, 3007, 3010, 3011, 3013, 3018, 3019, 3020,
                                    3021, 3022, 3033, 3034, 3043, 3044, 3046, 3049, 3076, 3092, 3099,
                                    3101, 3107, 3112, 3113, 3132};

bool IsTableDeduction(int rule)
{
    return std::find(std::begin(kTableDeductions), std::end(kTableDeductions), rule) !=
           std::end(kTableDeductions);
}

std::string Num(double value) { return qncommon::SimpleStr(value, 3); }

// The faces a builder made, freed unless handed to the item.
struct OwnedFaces {
    OwnedFaces() = default;
    ~OwnedFaces()
    {
        for (AcDbEntity* f : faces) delete f;
    }
    OwnedFaces(const OwnedFaces&) = delete;
    OwnedFaces& operator=(const OwnedFaces&) = delete;
    std::vector<AcDbEntity*> faces;
};

// Cuts the solid by the neighbouring sloped and spiral slabs the item asks for.
void CutBySlabs(CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop)
{
    CCalAlg_Common::CutBySlopeBoard(entity, solid, item, prop);
    CCalAlg_Common::CutBySpiralBoard(entity, solid, item, prop);
}

// Hands a measured solid to the item in the colour of measured solids.
void HandToItem(CCalItem* item, AcDbEntity* solid)
{
    if (!solid) return;
    solid->setColorIndex(1, true);
    item->AddCalSolid(solid);
}

}  // namespace sfpoledispatch

CCalAlgMethodPole::CCalAlgMethodPole() = default;

CCalAlgMethodPole::Section CCalAlgMethodPole::ReadSection(CComProp* prop)
{
    Section s;
    const CPropVariant* points = sfbag::Value(prop, "PtArr_PtArrOfJm");
    const CPropVariant* bulges = sfbag::Value(prop, "dArr_dBugleArrOfJm");
    if (points) s.points = points->GetAsPoint3dArray();
    if (bulges) s.bulges = bulges->GetAsDoubleArray();
    s.hasOutline = points && bulges;
    if (const CPropVariant* kind = sfbag::Value(prop, "VectorID")) {
        s.kindText = kind->GetAsString();
        s.kind = kind->GetAsInteger();
    }
    s.top = sfbag::Number(prop, "d_dDingbg");
    if (const CPropVariant* bottom = sfbag::Value(prop, "d_dDibg")) {
        s.hasBottom = true;
        s.bottom = bottom->GetAsDouble();
    }
    s.area = sfbag::Number(prop, "d_dArea");
    return s;
}

double CCalAlgMethodPole::FaceBottom(CCalEntity* entity, CCalItem* item, const Section& s)
{
    if (entity->GetFloorID() == 1) {
        if (const CPropVariant* lowest = sfbag::ItemValue(item, "底层底标高(mm)")) return lowest->GetAsDouble();
    }
    return s.bottom;
}

int CCalAlgMethodPole::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfpoledispatch;
    CTiming timing("CCalAlgMethodPole::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    const int itemId = item->GetCalItemID();
    const int comType = entity->GetComType();
    const std::string unit = item->GetUnit();
    CComProp* prop = entity->GetPropW();
    const Section section = ReadSection(prop);
    const int rule = ruleId % 10000;

    switch (rule) {
    case 1007:
        return CalBody(entity, prop, item, section);
    case 1008:
    case 1009:
    case 1010:
    case 1011:
    case 1098:
        return CalFaces(entity, prop, item, section, rule);
    case 1104:
        return CalOverHeight(entity, prop, item, section);
    case 1113:
        DoCal_ModelViewUnion(entity, prop, item, unit);
        return 1;
    case 1114:
        if (itemId % 10 == 2)
            DoCal_ModelViewUnion(entity, prop, item, unit);
        else
            CalCapPlaster(entity, prop, item);
        return 1;
    case 3030:
    case 3080:
    case 3082:
        if (comType == 202) {
            AlgRuleSubtract_KCDBX_202(entity, prop, item, comType, rule);
            return 1;
        }
        return KCDBX(entity, item, comType, rule, section.points, section.bulges);
    default:
        break;
    }
    if (IsTableDeduction(rule)) return DeductByTable(entity, item, comType, rule);
    return 1;
}

int CCalAlgMethodPole::MeasurePole(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s,
                                   double bottom, double& uncut)
{
    using namespace sfpoledispatch;
    // The column's own view builds the same body for the walls' deductions:
    // one build serves both.
    auto* view = dynamic_cast<CModelViewPole*>(entity->GetModelView());
    OwnedSolid pole{view && view->GetCalEntity() == entity && view->GetComID() == entity->GetComID()
                        ? view->PoleBody(s.points, s.bulges, s.top, bottom, s.kind, item->GetUnit())
                        : CCreate3DEntity::CreatePole(entity, entity->GetComID(), s.points, s.bulges, s.top, bottom,
                                                      s.kind, item->GetUnit())};
    if (!pole.body) return 0;
    double area = 0.0;
    Measure(pole.body, uncut, area);
    CutBySlabs(entity, pole.body, item, prop);
    double volume = 0.0;
    Measure(pole.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    HandToItem(item, pole.Release());
    return 1;
}

int CCalAlgMethodPole::CalBody(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s)
{
    using namespace sfpoledispatch;
    if (!s.hasBottom || !s.hasOutline) return 0;
    double v0 = 0.0;
    if (!MeasurePole(entity, prop, item, s, s.bottom, v0)) return 0;
    const double volume = GetVolume();
    const double height = s.top - s.bottom;
    if (qncommon::CompareDbl(v0 * height, 1.0) == -1) return 1;
    SetLength(volume / v0 * height);
    if (item->GetUnit() == "m") return 1;
    if (s.kind == 20201) {
        const double section = v0 / height;
        const std::string length = Num(volume / section / 1000.0);
        SetCalFormula(CalPubFun::FactorText(section / 1000000.0, length) + "*" + length);
    } else if (s.area > 0.0) {
        // Without a section area there is no term to show.
        const std::string length = Num(volume / s.area / 1000.0);
        SetCalFormula(CalPubFun::FactorText(s.area / 1000000.0, length) + "*" + length);
    }
    return 1;
}

int CCalAlgMethodPole::CalFaces(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s, int rule)
{
    using namespace sfpoledispatch;
    if (!s.hasBottom || !s.hasOutline) return 0;
    const int comId = entity->GetComID();
    const double top = s.top;
    double bottom = FaceBottom(entity, item, s);
    double height = top - bottom;
    if (rule == 1009 || rule == 1011) {
        const double start = sfbag::ItemNumber(item, "超高模板起算高度(mm)");
        height = top - bottom - start;
        if (CCalAlg_Common::CompareWithPrecision(height, 0.0, 6) == -1) height = 0.0;
        bottom += start;
    }

    OwnedFaces built;
    CreateEntityPubFun::CEntityinfo totals;
    int ok = 0;
    const CPropVariant* plaster = sfbag::ItemValue(item, "粉刷做法");
    if (s.kindText == "20201")
        ok = GetWallColumnFaces(entity, comId, s.points, s.bulges, top, bottom, height, built.faces, totals, 1);
    else if (entity->GetComType() == 202)
        ok = GetWallColumnFaces(entity, comId, s.points, s.bulges, top, bottom, height, built.faces, totals, 0);
    else if (plaster)
        ok = GetPlasterFaces(entity, comId, s.points, s.bulges, plaster->GetAsInteger(), top, bottom, height,
                             built.faces, totals, s.kindText);
    else
        ok = GetSideFaces(entity, s.points, s.bulges, top, bottom, height, built.faces, totals, s.kindText);
    if (!ok) return 0;
    // Faces without height have no perimeter to show.
    const double perimeter = height > 0.0 ? totals.GetValue("Area") / height / 2.0 : 0.0;

    double volume = 0.0, area = 0.0, volume0 = 0.0, area0 = 0.0;
    // Every slot goes to the item, empty ones too: the deductions after the
    // faces pair solid i with section edge i.
    for (AcDbEntity*& face : built.faces) {
        if (face) {
            double v = 0.0, a = 0.0;
            Measure(face, v, a);
            volume0 += v;
            area0 += a;
            CutBySlabs(entity, face, item, prop);
            Measure(face, v, a);
            volume += v;
            area += a;
        }
        if (face)
            HandToItem(item, face);
        else
            item->AddCalSolid(nullptr);
        face = nullptr;
    }
    SetVolume(volume);
    SetArea(area);

    std::string formula;
    if (qncommon::CompareDbl(perimeter, 0.03) != -1)
        formula = Num(perimeter / 1000.0) + "*" + Num(area / perimeter / 2.0 / 1000.0);
    const double span = top - bottom;
    if (item->GetUnit() == "m") {
        double length = 0.0;
        if (qncommon::CompareDbl(volume0, 0.0) == 1)
            length = volume / volume0 * span;
        else if (qncommon::CompareDbl(area0, 0.0) == 1)
            length = area / area0 * span;
        SetLength(length);
        formula = Num(length / 1000.0);
    } else if (rule == 1098) {
        SetArea(area + kPerimeter1098 * span * 2.0);
        formula += "+3.6*" + Num(span / 1000.0);
    }
    SetCalFormula(formula);
    return 1;
}

int CCalAlgMethodPole::CalOverHeight(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s)
{
    using namespace sfpoledispatch;
    if (!s.hasBottom || !s.hasOutline) return 0;
    const double bottom = FaceBottom(entity, item, s);
    const double start = sfbag::ItemNumber(item, "超高模板起算高度(mm)");
    if (CCalAlg_Common::CompareWithPrecision(s.top - bottom - start, 0.0, 6) == -1) return 1;
    double uncut = 0.0;
    if (!MeasurePole(entity, prop, item, s, bottom + start, uncut)) return 0;
    if (s.area > 0.0) {
        const std::string length = Num(GetVolume() / s.area / 1000.0);
        SetCalFormula(CalPubFun::FactorText(s.area / 1000000.0, length) + "*" + length);
    }
    return 1;
}

void CCalAlgMethodPole::DoCal_ModelViewUnion(CCalEntity* entity, CComProp* prop, CCalItem* item,
                                             const std::string& unit)
{
    using namespace sfpoledispatch;
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view || !item) return;
    CEntityFactory* factory = CEntityFactory::Instance();
    OwnedSolid united{nullptr};
    for (AcDbEntity* solid : view->GetSolidEntity()) {
        if (!solid) continue;
        if (!united.body) {
            united.body = factory->clone(solid);
            continue;
        }
        AcDbEntity* kept = solid;
        factory->booleanOper(CEntityFactory::kUnion, united.body, kept, 1, kUnionTol);
    }
    if (!united.body) return;
    if (unit == "m2") {
        if (!factory->GetEntity_AllFaces(united.body)) return;
        const Section s = ReadSection(prop);
        if (s.kindText != "20501") {
            const AcGePoint3d insert = sfbag::Point(prop, "Pt_InsertPt");
            AcDbEntity* rest = nullptr;
            factory->getSlice(AcGePoint3d(insert.x, insert.y, s.top - kTopStrip), AcGeVector3d(0, 0, -1),
                              united.body, 0, rest);
        }
        if (!united.body) return;
    }
    double volume = 0.0, area = 0.0;
    Measure(united.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    HandToItem(item, united.Release());
}

int CCalAlgMethodPole::DeductByTable(CCalEntity* entity, CCalItem* item, int comType, int rule)
{
    using namespace sfpoledispatch;
    const std::string& unit = item->GetUnit();
    // An empty slot is a face an earlier rule took whole: nothing is left to
    // deduct from it, and the other faces still are.
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        const int ok = unit == "m2" && comType != 205
                           ? AlgRuleSubtract_Face(entity, solid, comType, rule, m_dVolume, m_dArea)
                           : CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, rule, kCommonTol,
                                                                    m_dVolume, m_dArea);
        if (!ok) return 0;
    }
    if (unit != "m") return 1;
    const std::vector<CCalItem::CCalItemResult*>* results = item->GetCalItemResultArr();
    if (results->empty() || !results->front()) return 1;
    const CCalItem::CCalItemResult& first = *results->front();
    // The item keeps half of each rule's area, while the area removed here
    // is a whole one: compare it with twice the kept area.
    if (qncommon::CompareDbl(first.m_dVolume, 1.0) == 1)
        SetLength(GetVolume() / first.m_dVolume * first.m_dLength);
    else if (qncommon::CompareDbl(first.m_dArea, 0.0) == 1)
        SetLength(GetArea() / (2.0 * first.m_dArea) * first.m_dLength);
    return 1;
}
