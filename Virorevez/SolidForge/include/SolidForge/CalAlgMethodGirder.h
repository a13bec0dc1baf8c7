#pragma once
// The quantity rules of beams: one rule object serving every beam rule id,
// dispatching each rule to its member.
#include <string>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;

// Test access to the private members; each test file specialises it with
// its own N.
template <int N>
struct CCalAlgMethodGirderTestAccess;

class CCalAlgMethodGirder : public CCalMethod {
public:
    CCalAlgMethodGirder();
    ~CCalAlgMethodGirder() override = default;

    // --- rule dispatch and floor clipping ---
    // (end of rule dispatch and floor clipping)

    // --- base quantities and haunches ---
    // (end of base quantities and haunches)

    // --- junctions and path families ---
    // (end of junctions and path families)

    // --- formwork and plaster faces ---
    // The formwork or plaster faces of the item (rules 1013, 1017, 1018,
    // 1031, 1032 and 1099): one face body per section edge that the edge
    // attribute text marks for the item, swept along the beam's path.
    // Appends one entry per section edge to `faces`, in edge order (null for
    // an edge without a face), then what the haunch step adds. Sets volume
    // and area to the faces' sums and, on a straight path, the formula
    // perimeter*length. 0 with `faces` untouched when the edge text, the
    // section, the path data or the floor elevation is missing (a message for
    // all but the elevation) or the haunch step fails; else 1.
    int CalMoBanFaces(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& faces);
    // The vertical face under the beam's plan line from level 0 up to its
    // highest elevation (rule 1015: up to its highest elevation less the
    // section height). 1 with the new face in `face` and volume, area and
    // formula set; 0 without a face when the height is 0.03 or less or no
    // face can be made.
    int CalVerticalFace(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& face);
    // Splits an edge attribute text at "|" into one flag per entry and, when
    // the first entry holds "$", one plaster code per entry (the part after
    // the "$"). 0 with the outputs untouched for a text without entries,
    // else 1. Throws std::invalid_argument for an entry without a code while
    // codes are taken, or an entry that splits into nothing. The item is not
    // consulted.
    static int SplitAttributeText(CCalItem* item, std::string text, std::vector<std::string>& flags,
                                  std::vector<std::string>& codes);
    // (end of formwork and plaster faces)

private:
    template <int N>
    friend struct CCalAlgMethodGirderTestAccess;

    // --- private: rule dispatch and floor clipping ---
    // (end of private: rule dispatch and floor clipping)

    // --- private: base quantities and haunches ---
    // (end of private: base quantities and haunches)

    // --- private: junctions and path families ---
    // (end of private: junctions and path families)

    // --- private: formwork and plaster faces ---
    // Removes from the faces, in place, the bands along the walls that cut
    // into the beam and run parallel to it. 0 when the beam has no solid.
    int CutMoBanByParallelWalls(CCalEntity* entity, std::vector<AcDbEntity*>& faces);
    // The band of a wall parallel to the beam (within 5 degrees; an arc wall
    // about the beam arc's centre within 2): along the wall's centre line,
    // 1.2 times the summed widths wide, from 100 below the beam's lowest
    // elevation up to its highest. 1 with a new band for the caller, else 0.
    int CreateWallBand(CCalEntity* beam, CCalEntity* wall, AcDbEntity*& band);
    // Section edge `index` as it is swept: from vertex index to the next one
    // with its bulge when the winding's z is 1 or more, else the other way
    // round with the bulge negated.
    static void SectionEdge(const AcDbPolyline* section, const AcGeVector3d& winding, unsigned int index,
                            AcGePoint3d& p, AcGePoint3d& q, double& bulge);
    // The face of edge [p, q] of a beam of type 106 that leaves out "GL_StartGZ"
    // at the path's start and "GL_EndGZ" at its end; null when none is made.
    static AcDbEntity* ShortenedFace(CComProp* prop, const AcDbPolyline* path, double length,
                                     const AcGeVector3d& dir, AcGePoint3d p, AcGePoint3d q, double bulge,
                                     const AcGePoint3d& start, const AcGePoint3d& end);
    // (end of private: formwork and plaster faces)
};
