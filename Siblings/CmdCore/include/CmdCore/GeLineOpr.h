// CGeLineOpr: borders of drawing curves and border-against-border and
// border-against-outline operations.
#pragma once

#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;
class AcDbPolyline;

// Relation of a border to a closed outline (GetBorderAllRelation).
enum EBorderAllRelation {
    eBorderInside = 0,   // inside, nothing outside (it may touch the outline)
    eBorderOn = 1,       // lying along the outline, all of it
    eBorderOutside = 2,  // outside, nothing inside (it may touch or run along the outline)
    eBorderCross = 3     // partly inside and partly outside
};

class CGeLineOpr {
public:
    static CGeLineOpr* Instance();
    static void Release();

    // The border of a line, an arc, or a polyline of one segment (also
    // classes derived from them), carrying the object's id; a null border
    // for anything else.
    CGeBorder CreateBorder(const AcDbObjectId& id) const;
    CGeBorder CreateBorder(const AcDbEntity* ent) const;

    // EBorderAllRelation of the border to the closed outline (an open
    // polyline is closed by its chord), within the distance tolerance; -1
    // when the outline cannot be read.
    int GetBorderAllRelation(const AcDbPolyline* outline, const CGeBorder& border, double tol) const;
    int GetBorderAllRelation(const CGeArea& outline, const CGeBorder& border, double tol) const;

    // 1 when the two borders are parallel: two lines whose directions
    // differ by at most angTol radians (either sense), or two arcs about one
    // centre (centres within distTol). A border not longer than distTol has
    // no direction and is parallel to nothing.
    int IsParallel(const CGeBorder& a, const CGeBorder& b, double angTol, double distTol) const;

    // The pieces of the border that do not run along any border of the
    // list (within tol), in order along it, replacing `result`; pieces not
    // longer than tol are dropped. 1 when the border is not null.
    int Subtract(const CGeBorder& border, const std::vector<CGeBorder>& list, std::vector<CGeBorder>& result,
                 double tol) const;

    // The points where the borders meet one another, border by border
    // (where border i meets the later borders, in order along border i),
    // each with the unit direction of border i there, appended. With `unique` a point already found is not given again; with
    // `extend` the borders count as extended (lines whole, arcs whole
    // circles). 1 when any point was found.
    int GetBorderInsectPt(const std::vector<CGeBorder>& borders, AcGePoint3dArray& pts,
                          std::vector<AcGeVector3d>& dirs, int unique, int extend) const;

private:
    CGeLineOpr() = default;
    static CGeLineOpr* s_instance;
};
