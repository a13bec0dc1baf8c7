#pragma once
// Relations between a room ("FJDeOfRelation": wall finishes 0, ceiling 1,
// floor finish 2) and its finishes ("CeilingOfRelation", "FloorOfRelation"
// tag 0, "WallDeOfRelation" tag 1: the room). Static only.
#include "Host/AcDbObjectId.h"

class CFjReDe {
 public:
    CFjReDe& operator=(const CFjReDe&) { return *this; }

    // Mode 1 appends the wall finishes to the room's list, any other replaces it.
    static int SetReToJf(AcDbObjectId room, AcDbObjectId ceiling, AcDbObjectId floor,
                         const AcDbObjectIdArray& wallDes, int mode);
    static int GetReToJf(AcDbObjectId room, AcDbObjectId& ceiling, AcDbObjectId& floor,
                         AcDbObjectIdArray& wallDes);
    static int GetAttachedRoom(AcDbObjectId de, AcDbObjectId& room);
};
