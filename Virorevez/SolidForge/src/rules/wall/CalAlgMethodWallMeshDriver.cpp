// Rule 1050 of walls, the wire-mesh driver: the item's settings, the
// neighbours its rules name, the wall's faces, and on each face the passes
// that lay, trim and count the mesh strips.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeBorder.h"
#include "CmdCore/GeLineOpr.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshdriver {

// Turns one wall entity and its item's settings into mesh solids and a running area. CreateTSWEnt
// reads the settings, gathers neighbours and faces, and then runs five passes over each measured
// face: joints with walls, infill strips, joints with columns, beams and slabs. In each pass
// strips exist first as plain path pieces, are cut or trimmed against neighbours, and only then
// become solids. All passes add to one count and one item. Full-cover faces must be made before
// any strip, because the closing step tells the two apart by their position in the item's solid
// list.
constexpr int kInfillWall = 306;

// The plan borders of the bag's drawing objects, moved with the floor.
std::vector<CGeBorder> BordersOf(CComProp* prop, const char* key, const AcGeVector3d& move)
{
    // A missing key gives an empty list, which the caller reads as no borders of that kind. Only
    // the two ends are shifted: a translation leaves the bulge as it is.
    std::vector<CGeBorder> borders;
    const CPropVariant* v = sfbag::Value(prop, key);
    if (!v) return borders;
    for (const AcDbObjectId& id : v->GetAsObjectIdArray()) {
        std::vector<CGeBorder> own;
        AreaOpr::GetBorderFrom(id, own);
        for (CGeBorder& b : own) {
            b.SetPointBegin(b.GetPointBegin() + move);
            b.SetPointEnd(b.GetPointEnd() + move);
            borders.push_back(b);
        }
    }
    return borders;
}

// Appends the related entities of the type that the list does not hold yet:
// a type named by two of the item's rules lays its strips once.
void Append(std::vector<CCalEntity*>& list, CCalEntity* entity, int type, bool dropSelf)
{
    // The returned vector is owned and freed here, while the entities in it are only pointed to. A
    // null result means nothing is related and leaves the list untouched.
    std::unique_ptr<std::vector<CCalEntity*>> related(CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
    if (!related) return;
    for (CCalEntity* e : *related)
        if (e && !(dropSelf && e == entity) && std::find(list.begin(), list.end(), e) == list.end())
            list.push_back(e);
}

// The face from an edge line: its start, end and first bulge; false when
// it is not longer than 1.
bool FaceOf(const AcDbPolyline* line, CGeBorder& face)
{
    if (!line) return false;
    AcGePoint3d s, e;
    line->getStartPoint(s);
    line->getEndPoint(e);
    double length = 0.0;
    // The distance along the line at its end point is its whole length. A length of exactly 1 is
    // refused and 1.5 is accepted; on refusal the caller's face stays unchanged.
    line->getDistAtPoint(e, length);
    if (CCalAlg_Common::CompareWithPrecision(length, 1.0, 6) != 1) return false;
    double bulge = 0.0;
    line->getBulgeAt(0, bulge);
    face = CGeBorder(s, e, bulge);
    return true;
}

}  // namespace sfmeshdriver

// What the passes share for one measured face. The lists, covers, count and obstacles are
// references to locals of CreateTSWEnt, so a MeshFace must not outlive that call. It is filled by
// position there, so reordering or inserting fields means changing that initialiser too.
struct CCalAlgMethodWall::MeshFace {
    CCalEntity* entity;
    CComProp* prop;
    CCalItem* item;
    CPropVariants* bag;
    const MeshLists& lists;
    const std::vector<CGeBorder>& covers;
    int coverFlag;
    double width, shortSide;
    int cornerFlag;
    double top, bottom;
    CGeBorder face;
    int& count;
    // The columns followed by the brick walls: what cuts the beam and slab
    // strips.
    const std::vector<CCalEntity*>& obstacles;
};

// Works in two stages: the item's rules are first turned into a sequence of list and type pairs,
// then each pair is looked up and appended. The order of the item's rules therefore sets the order
// of the neighbours, and with it the order in which they cut the pieces. Without an item only the
// brick walls are gathered.
void CCalAlgMethodWall::CollectMeshNeighbours(CCalEntity* entity, CCalItem* item, MeshLists& lists)
{
    using sfmeshdriver::Append;
    // The types each rule adds, to which list.
    struct Pick {
        int rule;
        std::vector<CCalEntity*> MeshLists::*list;
        std::vector<int> types;
    };
    static const Pick kPicks[] = {{2052, &MeshLists::columns, {201}},
                                  {2053, &MeshLists::columns, {203}},
                                  {2058, &MeshLists::columns, {202}},
                                  {2054, &MeshLists::walls, {302, 303, 308}},
                                  {2055, &MeshLists::beams, {101, 102, 111}},
                                  {2057, &MeshLists::beams, {105}},
                                  {2056, &MeshLists::slabs, {401}}};
    // Each list is filled in the order of its types.
    std::vector<std::pair<std::vector<CCalEntity*> MeshLists::*, int>> order;
    for (int i = 0; item && i < item->GetCalAlgRuleCount(); ++i) {
        CCalAlgRule* rule = nullptr;
        int id = 0;
        item->GetCalAlgRule(rule, id, i);
        // Only the last four digits of the id choose the pick: 12054 and 2054 both add types 302,
        // 303 and 308 to the walls.
        for (const Pick& pick : kPicks)
            if (id % 10000 == pick.rule)
                for (int type : pick.types) order.emplace_back(pick.list, type);
    }
    for (const auto& [list, type] : order) Append(lists.*list, entity, type, false);
    // Brick walls are gathered whatever the rules say. The entity itself is dropped because it may
    // be of type 304 or 305, and would otherwise cut its own strips.
    Append(lists.bricks, entity, 304, true);
    Append(lists.bricks, entity, 305, true);
}

// Adds at most two faces. An edge line that is missing or too short is passed over, so the list
// may stay empty; the driver then lays no strips but still finishes normally.
void CCalAlgMethodWall::CollectMeshFaces(CComProp* prop, int comType, std::vector<CGeBorder>& faces)
{
    using namespace sfmeshdriver;
    if (comType == kInfillWall) {
        // An infill wall's faces are built from its axis, not read from edge lines. SegmentToBand
        // replaces the single segment with a band in the same two vectors, hence the check for
        // four points and four bulges before indexing.
        std::vector<AcGePoint3d> points{sfbag::Point(prop, "Pt_StartPtOfZx"), sfbag::Point(prop, "Pt_EndPtOfZx")};
        std::vector<double> bulges{sfbag::Number(prop, "d_ZxBugle")};
        if (!CCalAlg_Common::SegmentToBand(points, bulges, AcGeVector3d(0, 0, 1), sfbag::Number(prop, "Width")) ||
            points.size() != 4 || bulges.size() != 4)
            return;
        // Bulge i belongs to the edge that leaves point i, so the edges 1 to 2 and 3 to 0 take
        // bulges 1 and 3. They are opposite edges of the band; the other two are not measured.
        faces.emplace_back(points[1], points[2], bulges[1]);
        faces.emplace_back(points[3], points[0], bulges[3]);
        return;
    }
    for (const char* key : {"LeftBxOfWall", "RightBxOfWall"}) {
        CPropVariant* v = sfbag::Value(prop, key);
        CGeBorder face;
        if (FaceOf(v ? v->GetAsPolyline() : nullptr, face)) faces.push_back(face);
    }
}

void CCalAlgMethodWall::LayInfillWallPieces(MeshFace& f)
{
    // For other wall types the list stays empty and the cut below has nothing to do. Here only
    // columns cut the pieces, not the brick walls that also cut the beam and slab strips.
    TswPieceArray pieces;
    if (f.entity->GetComType() == sfmeshdriver::kInfillWall)
        CreateTSWPiecesOfTcq(pieces, f.entity, f.prop, f.lists.walls, f.face.GetPointBegin(), f.face.GetPointEnd(),
                             f.face.GetBulge(), f.shortSide, f.width, f.cornerFlag);
    CutTSWPiecesByColumns(pieces, f.lists.columns);
    CreateTSWTcqPieceEnts(pieces, f.lists.beams, f.lists.slabs, f.width, f.count, f.item, f.bag);
}

void CCalAlgMethodWall::LayBeamJointPieces(MeshFace& f)
{
    TswPieceArray pieces;
    CreateTSWPiecesOfLiang(pieces, f.entity, f.prop, f.lists.beams, f.face.GetPointBegin(), f.face.GetPointEnd(),
                           f.face.GetBulge(), f.shortSide, f.width, f.cornerFlag);
    // Cutting has to come before the solids are made, since it moves ends and appends split-off
    // pieces to this same list.
    CutTSWPiecesByObstacles(pieces, f.obstacles, PathObstacles::kColumnsAndBricks, false);
    CreateTSWPathFaceEnts(pieces, f.covers, f.coverFlag, f.top, f.bottom, f.count, f.item, f.bag);
}

void CCalAlgMethodWall::LaySlabJointPieces(MeshFace& f)
{
    TswPieceArray pieces;
    CreateTSWPiecesOfBan(pieces, f.entity, f.prop, f.lists.slabs, f.face.GetPointBegin(), f.face.GetPointEnd(),
                         f.face.GetBulge(), f.shortSide, f.width);
    CutTSWPiecesByObstacles(pieces, f.obstacles, PathObstacles::kColumnsAndBricks, true);
    // The second cut works on what the first left, including pieces it split off. A piece passes a
    // beam when neither end is above the underside: with axis ends at 3000 and 2900 and a JMHeight
    // of 500 the limit is 2400, so a piece at 2400 passes and one at 2500 is cut. Both cuts skip
    // pieces whose ends coincide.
    CutTSWPiecesByObstacles(pieces, f.lists.beams, PathObstacles::kBeams, true);
    CreateTSWPathFaceEnts(pieces, f.covers, f.coverFlag, f.top, f.bottom, f.count, f.item, f.bag);
}

int CCalAlgMethodWall::CreateTSWEnt(CCalEntity* entity, CComProp* prop, CCalItem* item)
{
    using namespace sfmeshdriver;
    CTiming timing("CCalAlgMethodBase::DoCal::CreateTSWEnt", "CCalAlgMethodWall");
    if (!entity || !prop || !item) return 0;
    const int comType = entity->GetComType();
    CPropVariants* bag = prop->GetProps();

    // Width, short side and corner flag are required: without any one of them the method returns 0
    // before it creates anything. The cover flag and the part are optional and default to 0,
    // meaning no full cover and whole faces.
    const CPropVariant* widthValue = sfbag::ItemValue(item, "钢丝网片宽度(mm)");
    if (!widthValue) return 0;
    const CPropVariant* shortValue = sfbag::ItemValue(item, "形成阴角短边宽度(mm)>");
    if (!shortValue) return 0;
    const CPropVariant* cornerValue = sfbag::ItemValue(item, "计算阴角钢丝网片");
    if (!cornerValue) return 0;
    const double width = widthValue->GetAsDouble();
    const double shortSide = shortValue->GetAsDouble();
    const int cornerFlag = cornerValue->GetAsInteger();
    const CPropVariant* coverValue = sfbag::ItemValue(item, "外墙满铺钢丝网片");
    const int coverFlag = coverValue ? coverValue->GetAsInteger() : 0;
    const CPropVariant* partValue = sfbag::ItemValue(item, "计算部位");
    const int part = partValue ? partValue->GetAsInteger() : 0;

    // The highest top and lowest bottom of the two ends, so the span covers a sloping wall as
    // well: tops 3000 and 3300 with bottoms 0 and -50 give 3300 and -50.
    const double top = std::max(sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt"));
    const double bottom = std::min(sfbag::Number(prop, "d_dStartDibg"), sfbag::Number(prop, "d_dEndDibg"));
    const AcGeDoubleArray heights{top, top, bottom, bottom};

    AcGeVector3d move(0, 0, 0);
    CQNTran3DEntityService::Instance()->GetFloorMoveVer(entity->GetFloorID(), move);
    const std::vector<CGeBorder> covers = BordersOf(prop, "idArr_MANPU", move);
    const std::vector<CGeBorder> outer = BordersOf(prop, "idArr_WQWBX", move);
    // Part 1 measures only what lies on the outer outline, so without one there is nothing to do.
    // TSWNUMBER is left as it was.
    if (part == 1 && outer.empty()) return 0;

    MeshLists lists;
    CollectMeshNeighbours(entity, item, lists);

    int count = 0;
    if (coverFlag == 1)
        CreateTSWManpuEnt(entity, item, covers, heights, lists.beams, lists.columns, lists.slabs, count);
    // Marks the boundary in the item's solid list: slots below it were there before the strips,
    // slots from it on are strips. Laying a strip earlier than this would make the closing step
    // treat it as a cover face.
    const std::size_t before = item->GetCalSolid().size();

    std::vector<CGeBorder> faces;
    CollectMeshFaces(prop, comType, faces);
    std::vector<CCalEntity*> infillCut = lists.walls;
    infillCut.insert(infillCut.end(), lists.bricks.begin(), lists.bricks.end());
    // Other walls cut the upright strips only when this wall is an infill wall; for the rest just
    // the brick walls do. Both choices are named vectors, so the reference stays valid through the
    // loop.
    const std::vector<CCalEntity*>& uprightCut = comType == kInfillWall ? infillCut : lists.bricks;
    std::vector<CCalEntity*> obstacles = lists.columns;
    obstacles.insert(obstacles.end(), lists.bricks.begin(), lists.bricks.end());

    // The part of each face measured: whole, or every piece of it on the
    // outer outline (1) or off it (2).
    std::vector<CGeBorder> measured;
    for (const CGeBorder& face : faces) {
        if (part != 1 && part != 2) {
            measured.push_back(face);
            continue;
        }
        std::vector<CGeBorder> off, on;
        // The part on the outline comes from subtracting twice. For a face from 0 to 5000 with
        // outline along 1000 to 3000, off holds 0 to 1000 and 3000 to 5000; taking off from the
        // face leaves 1000 to 3000 in on.
        CGeLineOpr::Instance()->Subtract(face, outer, off, 1.0);
        if (part == 1) CGeLineOpr::Instance()->Subtract(face, off, on, 1.0);
        const std::vector<CGeBorder>& kept = part == 1 ? on : off;
        measured.insert(measured.end(), kept.begin(), kept.end());
    }

    for (const CGeBorder& face : measured) {
        MeshFace f{entity, prop, item, bag, lists, covers, coverFlag, width, shortSide, cornerFlag,
                   top, bottom, face, count, obstacles};

        // Strips at the joints with other walls, laid upright.
        TswPieceArray atWalls;
        CreateTSWAtWallJoints(atWalls, entity, prop, lists.walls, face.GetPointBegin(), face.GetPointEnd(),
                              face.GetBulge(), shortSide, width, cornerFlag);
        TrimTSWPiecesByNeighbours(atWalls, lists.beams, &lists.columns, lists.slabs);
        for (std::size_t i = 0; i < atWalls.size(); ++i)
            CreateTSWPieceEnt(atWalls[i], covers, coverFlag, count, item, bag, &uprightCut);

        LayInfillWallPieces(f);

        // Strips at the joints with columns, leaning with a slanted wall.
        TswPieceArray atColumns;
        CreateTSWAtPoleJoints(atColumns, entity, prop, lists.columns, face.GetPointBegin(), face.GetPointEnd(),
                              face.GetBulge(), shortSide, width, cornerFlag);
        // Unlike the strips at wall joints, these are trimmed without the columns, and the brick
        // walls alone are handed on to cut their solids.
        TrimTSWPiecesByNeighbours(atColumns, lists.beams, nullptr, lists.slabs);
        for (std::size_t i = 0; i < atColumns.size(); ++i)
            CreateTSWPieceEnt_XQiang(atColumns[i], covers, coverFlag, count, item, bag, &lists.bricks);

        LayBeamJointPieces(f);
        LaySlabJointPieces(f);
    }

    // The count is stored only if the bag already holds this key; no entry is added.
    if (CPropVariant* number = sfbag::Value(prop, "TSWNUMBER")) number->SetAsInteger(count);

    // The full-cover faces give way to the strips laid over them; what a
    // face loses to them comes off the area, which counts the strips already.
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    if (before > 0 && slots.size() > before) {
        for (std::size_t i = 0; i < before; ++i) {
            double volume = 0.0, was = 0.0, now = 0.0;
            // The area is taken before the first cut, so that one difference covers the losses to
            // all strips together.
            if (slots[i]) sfdeductsteps::Factory()->getMassProp(slots[i], volume, was);
            bool cut = false;
            for (std::size_t j = before; j < slots.size(); ++j) {
                // A cut may use up the whole face and leave its slot null, and then no further
                // strip can be subtracted from it.
                if (!slots[i]) break;
                if (!slots[j]) continue;
                // The call gets a local copy of the pointer, so the strip's own slot keeps its
                // value whatever is done to the argument.
                AcDbEntity* kept = slots[j];
                if (sfdeductsteps::Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, slots[i], kept,
                                                                            1, sfmesh::kTol) == 1)
                    cut = true;
            }
            if (!cut) continue;
            if (slots[i]) sfdeductsteps::Factory()->getMassProp(slots[i], volume, now);
            // With 12 before and 10 after, 2 comes off the total. If the face was used up, now is
            // still 0 and its full 12 comes off.
            SetArea(GetArea() - (was - now));
        }
    }
    return 1;
}
