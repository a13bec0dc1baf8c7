#include "PartOps/CFjReDe.h"

#include <algorithm>

#include "CadGlue/QnFun.h"
#include "PartOps/CGjRelate.h"
#include "PartOpsPrint.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

constexpr const char* kRoomApp = "FJDeOfRelation";

// A valid object that is not erased.
bool FjLive(AcDbObjectId id) { return QnFun::ent::IsObjectValid(id) == 1; }

// A fresh record of the application with tag 0 = `room`, written to `id`.
void FjWriteRoomLink(const char* app, AcDbObjectId id, AcDbObjectId room)
{
    CGjRelate link(app);
    link.SetObjId(0, room);
    link.SetDataTo(id);
}

// Clears the room link under `tag` of the application's record on `id` when
// it still names `room` (another room may have taken the finish over since);
// the record's other tags stay.
void FjDropRoomLink(const char* app, int tag, AcDbObjectId id, AcDbObjectId room)
{
    if (!FjLive(id)) return;
    CGjRelate link(app);
    link.GetDataFrom(id);
    AcDbObjectId linked;
    if (!link.GetObjId(tag, linked) || linked != room) return;
    link.SetObjId(tag, AcDbObjectId());
    link.SetDataTo(id);
}

}  // namespace

int CFjReDe::SetReToJf(AcDbObjectId room, AcDbObjectId ceiling, AcDbObjectId floor,
                       const AcDbObjectIdArray& wallDes, int mode)
{
    return partops::Guard("\n FILE:GjRelate 20/5/2008 13:33", [&]() -> int {
        // A missing or erased room: its finishes must not be linked to it.
        if (!FjLive(room)) return 0;
        CGjRelate record(kRoomApp);
        record.GetDataFrom(room);
        AcDbObjectIdArray list, before;
        record.GetObjId(0, list);
        before = list;
        AcDbObjectId oldCeiling, oldFloor;
        record.GetObjId(1, oldCeiling);
        record.GetObjId(2, oldFloor);
        if (mode == 1)
            list.insert(list.end(), wallDes.begin(), wallDes.end());
        else
            list = wallDes;
        QnFun::oth::UniqueArr(list);
        record.SetObjId(0, list);
        record.SetObjId(1, ceiling);
        record.SetObjId(2, floor);
        // A room that keeps no record of its finishes gets no finish linked to it.
        if (record.SetDataTo(room) != 1) return 0;
        // Finishes the room no longer lists must not keep naming it.
        for (const AcDbObjectId& de : before)
            if (std::find(list.begin(), list.end(), de) == list.end())
                FjDropRoomLink("WallDeOfRelation", 1, de, room);
        if (oldCeiling != ceiling) FjDropRoomLink("CeilingOfRelation", 0, oldCeiling, room);
        if (oldFloor != floor) FjDropRoomLink("FloorOfRelation", 0, oldFloor, room);
        FjWriteRoomLink("CeilingOfRelation", ceiling, room);
        FjWriteRoomLink("FloorOfRelation", floor, room);
        for (const AcDbObjectId& de : list) {
            if (!FjLive(de)) continue;
            CGjRelate wall("WallDeOfRelation");
            wall.GetDataFrom(de);
            wall.SetObjId(1, room);
            wall.SetDataTo(de);
        }
        return 1;
    });
}

int CFjReDe::GetReToJf(AcDbObjectId room, AcDbObjectId& ceiling, AcDbObjectId& floor,
                       AcDbObjectIdArray& wallDes)
{
    return partops::Guard("\n FILE:GjRelate 20/5/2008 13:54", [&]() -> int {
        if (!FjLive(room)) return 0;
        ceiling = AcDbObjectId();
        floor = AcDbObjectId();
        wallDes.clear();
        CGjRelate record(kRoomApp);
        record.GetDataFrom(room);
        record.GetObjId(0, wallDes);
        record.GetObjId(1, ceiling);
        record.GetObjId(2, floor);
        return 1;
    });
}

int CFjReDe::GetAttachedRoom(AcDbObjectId de, AcDbObjectId& room)
{
    return partops::Guard("\n FILE:SLPubFun 20/5/2008 18:37", [&]() -> int {
        if (!QnFun::ent::IsObjectValid(de)) return 0;
        const char* app = nullptr;
        int tag = 0;
        if (QnFun::ent::IsKindOf(de, QnAcDbFloor::desc()))
            app = "FloorOfRelation";
        else if (QnFun::ent::IsKindOf(de, QnAcDbCeiling::desc()))
            app = "CeilingOfRelation";
        else if (QnFun::ent::IsKindOf(de, QnAcDbWallDerocate::desc())) {
            app = "WallDeOfRelation";
            tag = 1;
        }
        if (!app) return 0;
        CGjRelate record(app);
        record.GetDataFrom(de);
        AcDbObjectId found;
        record.GetObjId(tag, found);
        room = found;
        return QnFun::ent::IsObjectValid(room) ? 1 : 0;
    });
}
