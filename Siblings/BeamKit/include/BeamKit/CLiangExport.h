#pragma once
// Services on the beam entities of a drawing (CQnDbLiang and its subclasses).
//
// The beam-slab conversion flag: set on a beam whose quantities are taken
// together with a slab. It rides with the beam as xdata, so it is saved and
// read with the drawing; other objects never carry it.
#include "Host/AcDbObjectId.h"

class CLiangExport {
 public:
    // 1 when the beam carries the flag afterwards (0 clears it); 0 for an
    // object that is not a beam or cannot be opened for write.
    static int SetBanLiangZS(AcDbObjectId id, int flag);
    // The beam's flag; 0 for an unflagged beam and for any other object.
    static int IsBanLiangZS(AcDbObjectId id);
};
