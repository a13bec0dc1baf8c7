// CAreaOprFast: closed areas of curves, and booleans of closed areas, exact
// on arcs (see AreaGeom/PlanGraph.h for the plan graph underneath).
//
// Curves are taken in plan. Curve ends and crossings closer than
// qnarea::kAreaTol (0.001 drawing units) are one point. Areas come out as
// CGeArea outlines running counter-clockwise, from their lowest-left vertex,
// ordered by decreasing area (ties: lowest-left vertex first). Each border
// of an area found from drawing objects carries the id of the curve it lies
// on (CGeBorder::GetAttachObj); an area's outline keeps the vertices where
// other curves meet it (CGeArea::Adjust merges the pieces).
//
// The last argument of the analyses is an option set; 0, the only value
// in use, is the one defined: the areas as described. Other values are
// taken as 0.
#pragma once

#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "Host/AcDbObjectId.h"

class AcDbCurve;
class AcDbPolyline;

// Relation of one closed area to another (GetAreaRelation), by their
// common area (within 1e-6 of the smaller area, at least 1e-6).
enum EAreaRelation {
    eAreaApart = 0,        // no common area (apart, or touching only)
    eAreaIntersect = 1,    // a common area, neither inside the other
    eAreaInsideOther = 2,  // the first lies within the second
    eAreaContains = 3,     // the second lies within the first
    eAreaSame = 4          // both cover the same area
};

// SplitArea options.
enum EAreaSplit {
    eSplitOutside = 0,  // the pieces of the first area the second does not cover
    eSplitAll = 1       // those, then the pieces it covers
};

class CAreaOprFast {
public:
    CAreaOprFast() = default;
    virtual ~CAreaOprFast() = default;

    // The smallest closed areas the curves bound (rooms of a plan): every
    // face of the plan graph of the curves, free ends and bridges left out.
    // An island inside an area is an area of its own and is not taken out.
    // Ids and curves that are no curve of these kinds are passed over. 1
    // when at least one area is found (appended to `areas`), else 0.
    int AnalyseAreas(const AcDbObjectIdArray& ids, std::vector<CGeArea>& areas, int option = 0);
    int AnalyseAreas(const std::vector<CGeBorder>& borders, std::vector<CGeArea>& areas, int option = 0);
    int AnalyseAreas(const std::vector<AcDbCurve*>& curves, std::vector<CGeArea>& areas, int option = 0);
    int AnalyseAreas(const std::vector<AcDbPolyline*>& polys, std::vector<CGeArea>& areas, int option = 0);

    // The largest closed areas: the outer outline of every connected group
    // of curves that no other group's outline encloses (so nested groups
    // give one area, separate ones one each). 1 when the analysis ran, also
    // when it finds no area (an open chain); 0 when there is nothing to
    // analyse (no curve, or an id that is no curve).
    int AnalyseAreas_Large(const AcDbObjectIdArray& ids, std::vector<CGeArea>& areas, int option = 0);
    int AnalyseAreas_Large(const std::vector<CGeBorder>& borders, std::vector<CGeArea>& areas, int option = 0);
    int AnalyseAreas_Large(const std::vector<AcDbCurve*>& curves, std::vector<CGeArea>& areas, int option = 0);
    int AnalyseAreas_Large(const std::vector<AcDbPolyline*>& polys, std::vector<CGeArea>& areas, int option = 0);

    // The common parts of two closed outlines (an open polyline is closed
    // by its chord), appended; none when they do not overlap. 1 when both
    // outlines could be read, else 0.
    int IntersectArea(const AcDbPolyline* a, const AcDbPolyline* b, std::vector<CGeArea>& areas);
    int IntersectArea(const CGeArea& a, const CGeArea& b, std::vector<CGeArea>& areas);
    int IntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, std::vector<CGeArea>& areas);
    // The first area cut by the second (EAreaSplit): the pieces of the
    // first outside the second, appended. A piece that would have a hole
    // (the second inside the first) is cut by a vertical line through the
    // hole into pieces without holes, so the pieces' areas add up. 1 when
    // both outlines could be read.
    int SplitArea(const AcDbPolyline* a, const AcDbPolyline* b, std::vector<CGeArea>& pieces, int option = 0);
    int SplitArea(const CGeArea& a, const CGeArea& b, std::vector<CGeArea>& pieces, int option = 0);
    // EAreaRelation of the first area to the second; -1 when an outline
    // cannot be read.
    int GetAreaRelation(const AcDbObjectId& a, const AcDbObjectId& b);
    int GetAreaRelation(const AcDbPolyline* a, const AcDbPolyline* b);
    int GetAreaRelation(const CGeArea& a, const CGeArea& b);
    // The area common to two outlines (square drawing units); 1 when both
    // could be read.
    int GetIntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, double& area);
};
