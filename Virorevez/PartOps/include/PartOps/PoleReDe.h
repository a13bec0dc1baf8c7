#pragma once
// Relations between a column ("PoleOfRelation": its finishes, tag 0) and
// its finishes ("PoleDeOfRelation": the column, tag 0). Static only.
#include "Host/AcDbObjectId.h"

class PoleReDe {
 public:
    PoleReDe& operator=(const PoleReDe&) { return *this; }

    static int AddDeToPole(AcDbObjectId pole, const AcDbObjectIdArray& des);
    static int RemoveDeFromPole(AcDbObjectId pole, AcDbObjectId de);
    static int ResetRelate(AcDbObjectId pole, AcDbObjectId de, int& changed);
    // Keeps the finishes of the column's list that still name the column.
    static int CheckRemeForPole(AcDbObjectId pole);
    static int GetPoleDeFromPole(AcDbObjectId pole, AcDbObjectIdArray& des);
    static int GetPoleFromPoleDe(AcDbObjectId de, AcDbObjectId& pole);
    static int GetAllPoleDeHasRelate(AcDbObjectIdArray& ids);
    static int GetAllPoleBeRelate(AcDbObjectIdArray& ids);
};
