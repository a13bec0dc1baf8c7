#include "SolidForge/ComPropMetope_Cylinder.h"

#include "AreaGeom/GeBorder.h"
#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "ShapeKinds/ComponentEntities.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropMetope_Cylinder, CComProp)

namespace compropmetope {

// How far off a wall's edge line a face line may lie and still stand on it.
constexpr double kOnEdge = 1.0;

AcGePoint3d Flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

// The plan border of a two-point edge line; false for another polyline.
bool EdgeBorder(const CPropVariant* v, CGeBorder& border)
{
    const AcDbPolyline* edge = v ? v->GetAsPolyline() : nullptr;
    if (!edge || edge->numVerts() != 2) return false;
    AcGePoint3d a, b;
    double bulge = 0.0;
    edge->getPointAt(0, a);
    edge->getPointAt(1, b);
    edge->getBulgeAt(0, bulge);
    border = CGeBorder(Flat(a), Flat(b), bulge);
    return true;
}

// The wall whose edge line the face line from s to e lies on, and the
// plan direction from the wall's centre line out to the face. False when no
// wall of the drawing carries it.
bool FindCarryingWall(AcDbDatabase* db, const AcGePoint3d& s, const AcGePoint3d& e, AcDbObjectId& wallId,
                      AcGeVector3d& out)
{
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return false;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk || !space) return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    bool found = false;
    if (space->newIterator(it, true, true) == Acad::eOk && it) {
        for (; !it->done() && !found; it->step(true, true)) {
            AcDbObjectId id;
            if (it->getEntityId(id) != Acad::eOk || !id.isValid() || id.isErased()) continue;
            AcDbEntity* ent = nullptr;
            if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
            const bool isWall = ent->isKindOf(CQnDbWall::desc());
            ent->close();
            if (!isWall) continue;
            CPropVariants wall;
            if (!CDataTransportManager::BuiltInComProp(CDataTransportManager::MODULE_WALLCOM, id, wall)) continue;
            CPropVariant *start = nullptr, *end = nullptr, *bulge = nullptr;
            if (!wall.GetValue("Pt_StartPtOfZx", start) || !wall.GetValue("Pt_EndPtOfZx", end)) continue;
            wall.GetValue("d_ZxBugle", bulge);
            const CGeBorder centre(Flat(start->GetAsPoint3d()), Flat(end->GetAsPoint3d()),
                                   bulge ? bulge->GetAsDouble() : 0.0);
            for (const char* key : {"LeftBxOfWall", "RightBxOfWall"}) {
                CPropVariant* v = nullptr;
                CGeBorder edge;
                if (!wall.GetValue(key, v) || !EdgeBorder(v, edge)) continue;
                if (!edge.IsPtOn(Flat(s), kOnEdge) || !edge.IsPtOn(Flat(e), kOnEdge)) continue;
                const AcGePoint3d middle = Flat(s + (e - s) / 2.0);
                AcGeVector3d side = middle - centre.GetClosestPoint(middle, 1);
                side.z = 0.0;
                if (side.isZeroLength()) continue;
                wallId = id;
                out = side.normal();
                found = true;
                break;
            }
        }
        delete it;
    }
    space->close();
    return found;
}

// The finish record of a wall face (704, 705) or an insulation layer (712):
// the wall it is drawn on ("id_RelateWall") and the side its layer lies on
// ("vDir_Dir", from the wall's face into the layer), found from the drawing
// when the transport did not give them. False when the finish lies on no
// wall's edge line: such a finish is measured on nothing.
bool AddFinishRecord(CPropVariants& bag, const AcDbObjectId& id, int comType)
{
    if (comType != 704 && comType != 705 && comType != 712) return true;
    CPropVariant *relate = nullptr, *dir = nullptr, *start = nullptr, *end = nullptr;
    const bool hasRelate = bag.GetValue("id_RelateWall", relate);
    const bool hasDir = bag.GetValue("vDir_Dir", dir);
    if (hasRelate && hasDir) return true;
    if (!bag.GetValue("Pt_startPt", start) || !bag.GetValue("Pt_endPt", end)) return hasRelate;
    AcDbObjectId wall;
    AcGeVector3d side;
    if (!FindCarryingWall(id.database(), start->GetAsPoint3d(), end->GetAsPoint3d(), wall, side)) return hasRelate;
    if (!hasRelate) bag.AddValue("id_RelateWall", CPropVariant(wall));
    if (!hasDir) bag.AddValue("vDir_Dir", CPropVariant(side));
    return true;
}

// The finish line lies in the plan: the transport puts its points at the
// line's top, while the faces are built up from the points by the finish's
// own bottom and top elevations.
void FlattenLine(CPropVariants& bag)
{
    for (const char* key : {"Pt_startPt", "Pt_endPt"}) {
        CPropVariant* v = nullptr;
        if (!bag.GetValue(key, v) || !v || v->GetValueType() != CPropVariant::kPoint3d) continue;
        bag.AddValue(key, CPropVariant(Flat(v->GetAsPoint3d())));
    }
}

}  // namespace compropmetope

void CComPropMetope_Cylinder::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropMetope_Cylinder::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SIDE_FINISH, id, comId, comType);
    compropmetope::FlattenLine(*GetProps());
    // A wall face or insulation layer off every wall (the wall under it
    // refused for its drawn geometry, or none drawn) would be written as 0.
    if (!compropmetope::AddFinishRecord(*GetProps(), id, comType))
        ComPropLoad::RefuseEntity(*this, id, comId, "不在任何墙的边线上");
}
