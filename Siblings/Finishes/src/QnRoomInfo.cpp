/*
 * Turns room ids into records of the faces that bound them. ReadRoom copies a room's related ids
 * while the room is open, closes it, and hands each id to AddFace, which sorts it by entity class.
 * GetRoomInfoByRoomId does this for a list of rooms.
 */
#include "Finishes/QnRoomInfo.h"

#include "Host/AcDbObject.h"
#include "ShapeKinds/ComponentEntities.h"

namespace QnDe {

namespace {

// Sorts one related entity of a room into the record.
void AddFace(AcDbObjectId id, QNRoomInfo& info)
{
    AcDbObjectPointer<AcDbObject> obj(id, AcDb::kForRead);
    const QnComEntity* face = obj ? QnComEntity::Of(obj.object()) : nullptr;
    // An id that does not open and an entity that is no component both end here.
    if (!face) return;
    const int comId = face->ComIdValue();
    if (obj->isKindOf(QnAcDbWallDerocate::desc()) || obj->isKindOf(QnAcDbPoleDerocate::desc())) {
        info.m_arrWallFaceId.push_back(id);
        info.m_arrWallFaceComId.push_back(comId);
    } else if (obj->isKindOf(QnAcDbFloor::desc())) {
        // The id tells whether the place is taken; the component id cannot, since it may be -1 for
        // a real floor face.
        if (info.m_FloorFaceId.isNull()) {
            info.m_FloorFaceId = id;
            info.m_nFloorFaceComId = comId;
        }
    } else if (obj->isKindOf(QnAcDbCeiling::desc())) {
        if (info.m_CeilingId.isNull()) {
            info.m_CeilingId = id;
            info.m_nCeilingComId = comId;
        }
    }
}

QNRoomInfo ReadRoom(AcDbObjectId roomId)
{
    QNRoomInfo info;
    info.m_RoomId = roomId;
    AcDbObjectIdArray faces;
    {
        AcDbObjectPointer<QnAcDbRoom> room(roomId, AcDb::kForRead);
        if (!room) return info;
        info.isValide = true;
        faces = room->ComData().relatives;
    }
    // The room is closed again first: a face may be the room itself.
    for (AcDbObjectId face : faces)
        if (face != roomId) AddFace(face, info);
    return info;
}

}  // namespace

int GetRoomInfoByRoomId(const AcDbObjectIdArray& roomIds, std::vector<QNRoomInfo>& records)
{
    records.clear();
    int all = 1;
    for (AcDbObjectId id : roomIds) {
        records.push_back(ReadRoom(id));
        // One failed id settles the answer, but the loop goes on so that records stay parallel to
        // roomIds.
        if (!records.back().isValide) all = 0;
    }
    return all;
}

}  // namespace QnDe
