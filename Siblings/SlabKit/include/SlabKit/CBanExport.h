#pragma once
// Services on the slab entities of a drawing (CQnDbBan and its subclasses).
//
// The beam-slab conversion flag: set on a slab whose quantities are taken
// together with its beams. It rides with the slab as xdata, so it is saved
// and read with the drawing; other objects never carry it.
#include "Host/AcDbObjectId.h"

class CBanExport {
 public:
    // 1 when the slab carries the flag afterwards (0 clears it); 0 for an
    // object that is not a slab or cannot be opened for write.
    static int SetBanLiangZS(AcDbObjectId id, int flag);
    // The slab's flag; 0 for an unflagged slab and for any other object.
    static int IsBanLiangZS(AcDbObjectId id);
};
