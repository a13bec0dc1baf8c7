// The quantities of window-sill boards (type 608): the board along its
// path, the faces of chosen section edges swept along it, its two end faces;
// the deductions go to the common engine or to the board's own.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "BoolFailure.h"
#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodDoor.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"

#include "DoorSteps.h"
#include "NormalFrame.h"
#include "EntityModeBag.h"

namespace sfdoorsill {

using namespace sfdoorsteps;
using Records = std::vector<CreateEntityPubFun::CSectioninfo>;

// The wall types whose views the edge faces and end faces lose.
std::vector<int> WallTypes() { return {302, 303, 304, 305, 306, 307, 308, 309}; }

// Rules handed to AlgRuleSubtract_Common. DoCal_Windowsill answers 1 for a rule found neither here
// nor in its switch, and leaves the solids and quantities as they are.
constexpr int kTableDeductions[] = {3006, 3007, 3011, 3014, 3018, 3019, 3021, 3033, 3034};

bool IsTableDeduction(int rule)
{
    for (int r : kTableDeductions)
        if (r == rule) return true;
    return false;
}

// What the building rules read of the board: its path (the bag keeps it),
// the elevation and the directions at the ends.
struct Board {
    AcDbPolyline* path = nullptr;
    double elevation = 0.0;
    AcGeVector3d begin, end;
    // The plan position comes from the path and the height from z, so the path's own height is
    // dropped. End works the same way.
    AcGePoint3d Start(double z) const
    {
        AcGePoint3d p;
        path->getStartPoint(p);
        p.z = z;
        return p;
    }
    AcGePoint3d End(double z) const
    {
        AcGePoint3d p;
        path->getEndPoint(p);
        p.z = z;
        return p;
    }
    double Length() const
    {
        double l = 0.0;
        QnFun::geo::GetLenth(path, l);
        return l;
    }
};

// False without a path.
bool ReadBoard(CComProp* prop, Board& b)
{
    CPropVariant* path = sfbag::Value(prop, "PATH");
    b.path = path ? path->GetAsPolyline() : nullptr;
    b.elevation = sfbag::Number(prop, "CTDBG");
    const CPropVariant* begin = sfbag::Value(prop, "BEGINDIRC");
    const CPropVariant* end = sfbag::Value(prop, "ENDDIRC");
    // A missing direction becomes the zero vector and does not fail the reading.
    // GetWindowsillEdgeSections later refuses such a direction.
    b.begin = begin ? begin->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    b.end = end ? end->GetAsVector3d() : AcGeVector3d(0, 0, 0);
    return b.path != nullptr;
}

// The edge records swept along the path and united in order; a union the
// solid service fails throws (a face left out would be measured as less).
AcDbEntity* SweepRecords(const Records& records, const Board& b)
{
    // The holder frees the faces united so far if a union throws. The result is null when no
    // record gave a face, so callers have to test it.
    Owned into;
    for (const CreateEntityPubFun::CSectioninfo& r : records) {
        AcDbEntity* face = Factory()->CreateFaceBody_extrudeAlongPath(r.GetPtArr(), r.GetBulgeArr(), b.begin, b.path);
        if (!UniteInto(into.body, face)) sfbool::ThrowBoolFailed();
    }
    return into.Release();
}

void Append(Records& to, const Records& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace sfdoorsill

// The creating rules add new solids to the item, while the deductions cut the solids already in
// its slots, so a deduction has an effect only after a creating rule has run. A result of 0 means
// failure.
int CCalAlgMethodDoor::DoCal_Windowsill(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfdoorsill;
    CTiming timing("CCalAlgMethodDoor::DoCal_Windowsill", "CreateEntity");
    const int comId = entity->GetComID();
    const int comType = entity->GetComType();
    CComProp* prop = entity->GetPropW();
    const std::string unit = item->GetUnit();
    // The last four digits select the rule: 6081050 % 10000 gives 1050.
    const int rule = ruleId % 10000;
    switch (rule) {
    case 1049:
        return CreateWindowsillSolid(prop, item, comId, unit);
    case 1050:
    case 1100:
        return CreateWindowsillEdgeFace(entity, prop, item, rule, comId);
    case 1101:
        return CreateWindowsillSurface(entity, prop, item, comId);
    case 2020:
        return CreateWindowsillEndFaces(entity, prop, item, comId);
    case 3082:
        return AlgRuleSubtract_Windowsill(entity, prop, item, comType, rule);
    default:
        break;
    }
    if (!IsTableDeduction(rule)) return 1;
    double volume = 0.0, area = 0.0;
    // The slot itself is passed by reference, so a solid that the engine replaces or empties is
    // seen by the item. A failure returns at once, before the totals are set, though earlier slots
    // may already be cut.
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        if (!CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, rule, volume, area)) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    const std::vector<CCalItem::CCalItemResult*>& results = *item->GetCalItemResultArr();
    // The deducted length is the first result's length scaled by the deducted share of its volume:
    // 60,000,000 out of 300,000,000 with a length of 3000 gives 600. The tests keep an empty
    // result list and a zero volume out of the division.
    if (unit == "m" && !results.empty() && results.front()->m_dVolume != 0.0)
        SetLength(volume / results.front()->m_dVolume * results.front()->m_dLength);
    return 1;
}

int CCalAlgMethodDoor::CreateWindowsillSolid(CComProp* prop, CCalItem* item, int comId, const std::string& unit)
{
    using namespace sfdoorsill;
    Board b;
    if (!ReadBoard(prop, b)) return 0;
    // The base takes the elevation as its height, while the copy below is lifted by it. The two
    // meet when the stored path lies at height 0.
    const AcGePoint3d base = b.Start(b.elevation);
    // The sweep runs along a raised copy: the bag's path is never moved.
    std::unique_ptr<AcDbPolyline> raised(AcDbPolyline::cast(b.path->clone()));
    if (!raised) return 0;
    raised->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, b.elevation)));
    AcDbEntity* solid = CCreate3DEntity::CreateEntity_JM(comId, base, raised.get(), b.begin);
    if (!solid) return 0;
    double volume = 0.0, area = 0.0;
    Measure(solid, volume, area);
    const double length = b.Length();
    item->AddCalSolid(solid);
    SetLength(length);
    SetArea(area);
    SetVolume(volume);
    // Volume over length is the mean cross-section in square millimetres, and the division by
    // 1000000 turns it into square metres. With 60,000,000 over 2000 the factor is 0.03, and times
    // 2 m it gives 0.06 m3. A path without length gets no formula, as the division would fail.
    if (unit == "m3" && length > 0)
        SetCalFormula(CalPubFun::FactorText(volume / length / 1000000.0, Num(length)) + "*" + Num(length));
    return 1;
}

// Rule 1100 measures the faces swept from the edges of kind 4; rule 1050 adds those of kind 3,
// less the walls. An unreadable kind 4 fails the call, but an unreadable kind 3 just leaves the
// side faces out.
int CCalAlgMethodDoor::CreateWindowsillEdgeFace(CCalEntity* entity, CComProp* prop, CCalItem* item, int rule,
                                                int comId)
{
    using namespace sfdoorsill;
    Board b;
    if (!ReadBoard(prop, b)) return 0;
    const AcGePoint3d base = b.Start(b.elevation);
    Records top;
    if (!GetWindowsillEdgeSections(comId, 4, base, b.begin, top)) return 0;
    Owned faces(SweepRecords(top, b));
    if (rule == 1050) {
        Records sides;
        Owned side;
        if (GetWindowsillEdgeSections(comId, 3, base, b.begin, sides)) side.body = SweepRecords(sides, b);
        if (side.body) {
            // The walls are cut from the side faces before the union, so the faces of kind 4 keep
            // their full area. Cutting after the union would reduce both.
            std::vector<int> walls = WallTypes();
            CCalAlg_Common::ModelViewSubtract_Common(entity, side.body, walls);
            if (!UniteInto(faces.body, side.Release())) sfbool::ThrowBoolFailed();
        }
    }
    if (!faces.body) return 0;
    double volume = 0.0, area = 0.0;
    Measure(faces.body, volume, area);
    const double length = b.Length();
    item->AddCalSolid(faces.Release());
    SetArea(area);
    SetVolume(volume);
    // The formula works with half the measured area, while SetArea above receives all of it. An
    // area of 1,200,000 on a length of 2000 gives 600,000 / 2000 / 1000 = 0.3, and times 2 m that
    // is 0.6 m2.
    if (length > 0) SetCalFormula(CalPubFun::FactorText(area / 2 / length / 1000.0, Num(length)) + "*" + Num(length));
    return 1;
}

int CCalAlgMethodDoor::CreateWindowsillSurface(CCalEntity* entity, CComProp* prop, CCalItem* item, int comId)
{
    using namespace sfdoorsill;
    Board b;
    if (!ReadBoard(prop, b)) return 0;
    // The edges are placed 0.03 lower than in CreateWindowsillEdgeFace: an elevation of 900 puts
    // the base at 899.97.
    const AcGePoint3d base = b.Start(b.elevation - 0.03);
    Records all;
    // Edges of kind 2 take no part. Each of the three kinds has to be readable, or the call fails,
    // but a kind with no matching edge merely adds nothing.
    for (int kind : {4, 1, 3}) {
        Records some;
        if (!GetWindowsillEdgeSections(comId, kind, base, b.begin, some)) return 0;
        Append(all, some);
    }
    AcDbEntity* faces = SweepRecords(all, b);
    if (!faces) return 0;
    std::vector<int> walls = WallTypes();
    CCalAlg_Common::ModelViewSubtract_Common(entity, faces, walls);
    // The wall cut receives the pointer by reference and may leave no body. That counts as failure
    // here, unlike in CreateWindowsillEndFaces.
    if (!faces) return 0;
    double volume = 0.0, area = 0.0;
    Measure(faces, volume, area);
    item->AddCalSolid(faces);
    SetArea(area);
    SetVolume(volume);
    return 1;
}

int CCalAlgMethodDoor::CreateWindowsillEndFaces(CCalEntity* entity, CComProp* prop, CCalItem* item, int comId)
{
    using namespace sfdoorsill;
    Board b;
    if (!ReadBoard(prop, b)) return 0;
    Owned faces;
    // Each end has its own point and direction, since the two directions differ on a bent or
    // curved path.
    const struct {
        AcGePoint3d at;
        AcGeVector3d dir;
    } ends[] = {{b.Start(b.elevation), b.begin}, {b.End(b.elevation), b.end}};
    for (const auto& end : ends) {
        Records sections;
        if (!CreateEntityPubFun::GetSectionPolyLine(comId, end.at, end.dir, sections)) return 0;
        for (const CreateEntityPubFun::CSectioninfo& s : sections) {
            AcDbEntity* face = Factory()->CreateFaceBody(s.GetPtArr(), s.GetBulgeArr(), end.dir);
            if (!UniteInto(faces.body, face)) sfbool::ThrowBoolFailed();
        }
    }
    std::vector<int> walls = WallTypes();
    if (faces.body) CCalAlg_Common::ModelViewSubtract_Common(entity, faces.body, walls);
    // Measure gives zeros for a null body, so end faces wholly lost to the walls succeed with zero
    // quantities and no solid is added.
    double volume = 0.0, area = 0.0;
    Measure(faces.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    if (faces.body) item->AddCalSolid(faces.Release());
    return 1;
}

// Picks the section edges of one kind and places them at the base, across the direction. Success
// with an empty list means that no edge has this kind; on failure the list is empty too.
int CCalAlgMethodDoor::GetWindowsillEdgeSections(int comId, int kind, AcGePoint3d base, AcGeVector3d direction,
                                                 std::vector<CreateEntityPubFun::CSectioninfo>& out)
{
    out.clear();
    if (kind < 1 || kind > 4) return 0;
    std::vector<int> kinds;
    if (!sfdoorsteps::EdgeKindNumbers(comId, kinds)) return 0;
    const int type = CSLComponentManager::Instance()->GetComType(comId);
    const bool flip = type == 601 || type == 602 || type == 603 || type == 607 || type == 608;
    if (flip) direction = -direction;
    if (!(direction.length() > 0)) return 0;
    std::vector<CreateEntityPubFun::CSectioninfo> records;
    // The counter runs on across all section bodies, because the component has a single list of
    // kinds. With four points and the kinds 3|4|1|2, asking for 4 yields the edge from the second
    // point to the third, and the last entry belongs to the closing edge.
    std::size_t c = 0;
    const bool read = sfdoorsteps::ForEachSectionEdge(comId, [&](const AcGePoint3d& a, const AcGePoint3d& b, double bulge) {
        // Every edge takes its entry of the kinds, a short one too (a list
        // shorter than the edges fails here).
        const int edgeKind = kinds.at(c++);
        if (edgeKind != kind || CCalAlg_Common::GetSegmentLength(a, b, bulge) < 0.001) return;
        CreateEntityPubFun::CSectioninfo r;
        r.m_ptArr = {a, b};
        r.m_bulgeArr = {bulge};
        records.push_back(r);
    });
    if (!read) return 0;
    const AcGeMatrix3d m = sfnormalframe::NormalFrame(direction);
    for (CreateEntityPubFun::CSectioninfo& r : records) {
        for (AcGePoint3d& p : r.m_ptArr) {
            // The base is added after the transformation, so that the frame acts on the section's
            // own coordinates and not on the position of the board.
            p.transformBy(m);
            p += base.asVector();
        }
        // A bulge's sign depends on the side the arc is seen from. The frame was built on the
        // reversed direction, but SweepRecords passes the unreversed one, so 0.5 has to become
        // -0.5 for the arc to curve the same way.
        if (flip)
            for (double& bulge : r.m_bulgeArr) bulge = -bulge;
    }
    out = std::move(records);
    return 1;
}
