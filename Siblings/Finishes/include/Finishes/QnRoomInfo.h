#pragma once
// Room records: what bounds each room of a drawing.
//
// A room (QnAcDbRoom) names its finish faces as its related entities: wall
// and column finishes (QnAcDbWallDerocate, QnAcDbPoleDerocate) are its wall
// faces, in the order the room keeps them; the first floor face
// (QnAcDbFloor) and the first ceiling (QnAcDbCeiling) are its floor face and
// ceiling. Related entities of other kinds, and those that cannot be opened
// (erased, in no drawing), are passed over.
#include <vector>

#include "Host/AcDbObjectId.h"

namespace QnDe {

struct QNRoomInfo {
    AcDbObjectId m_RoomId;
    // Wall faces and, in a parallel list, their component ids (negative:
    // the face has no component).
    AcDbObjectIdArray m_arrWallFaceId;
    std::vector<int> m_arrWallFaceComId;
    // Floor face and ceiling (null id and -1 when the room has none).
    AcDbObjectId m_FloorFaceId;
    int m_nFloorFaceComId = -1;
    AcDbObjectId m_CeilingId;
    int m_nCeilingComId = -1;
    // True when the record describes a room (the id opened as a room).
    bool isValide = false;
};

// One record per room id, in the same order (an id that is no room gives a
// record that is not valid, holding only the id). The list is emptied first.
// 1 when every id was a room.
int GetRoomInfoByRoomId(const AcDbObjectIdArray& roomIds, std::vector<QNRoomInfo>& records);

}  // namespace QnDe
