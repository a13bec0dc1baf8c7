#pragma once
// Services on the slab entities of a drawing (CQnDbBan and its subclasses)
// and on the outlines of slabs.
//
// The beam-slab conversion flag: set on a slab whose quantities are taken
// together with its beams. It rides with the slab as xdata, so it is saved
// and read with the drawing; other objects never carry it.
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "Host/AcDbObjectId.h"

class CBanExport {
 public:
    // 1 when the slab carries the flag afterwards (0 clears it); 0 for an
    // object that is not a slab or cannot be opened for write.
    static int SetBanLiangZS(AcDbObjectId id, int flag);
    // The slab's flag; 0 for an unflagged slab and for any other object.
    static int IsBanLiangZS(AcDbObjectId id);
    // The pieces along which the outlines of two slabs coincide, appended in
    // the running direction of `a`'s borders: the overlap of two collinear
    // straight borders, and the part of an arc border of `a` that an arc of
    // `b` on the same circle covers too (either way round; a whole arc as it
    // is). Pieces shorter than 0.001 are left out. Their count.
    static int GetSuperpositionEdge(CGeArea a, CGeArea b, std::vector<CGeBorder>& pieces);
};
