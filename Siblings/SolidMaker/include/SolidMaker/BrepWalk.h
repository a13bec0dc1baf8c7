#pragma once
// A walk over the boundary of a body: lumps, shells, faces, loops, coedges
// and vertices, in one fixed order, read from the OpenCASCADE topology.
//
// Order:
//  - Lumps: the body's solids in the order the shape holds them; then, when
//    the body has faces outside every solid (a sheet), one last lump holding
//    them: its shells first, then one shell of the loose faces.
//  - Shells of a solid, faces of a shell, in the order the shape holds them
//    (a box from createBox: the faces at x min, x max, y min, y max, z min,
//    z max).
//  - Loops of a face: the outer loop first, then the inner loops in the
//    order the face holds them.
//  - Coedges of a loop: in connection order along the loop, from the loop's
//    first edge, as the loop runs on the face (outer loops counter-clockwise
//    seen from outside the body); each coedge's start and end follow that
//    direction, so the end of one is the start of the next.
//  - The vertices of a loop are the starts of its coedges, in that order.
// Edges that OpenCASCADE adds for periodic surfaces (the seam of a cylinder
// or sphere) and collapsed edges (a sphere's poles) are not part of the
// walk; a loop left without coedges is dropped, so a sphere's face has no
// loop. Nothing is sorted and no point is merged.
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

struct CBrepCoedge {
  AcGePoint3d start;
  AcGePoint3d end;
  bool straight = true;  // a line segment (else a curve: arc, circle, spline)
};

struct CBrepLoop {
  bool outer = false;
  std::vector<CBrepCoedge> coedges;
  // The starts of the coedges, in order.
  AcGePoint3dArray vertices() const;
};

struct CBrepFace {
  bool planar = false;
  AcGeVector3d normal;  // outward unit normal of a planar face, else zero
  std::vector<CBrepLoop> loops;
};

struct CBrepShell {
  std::vector<CBrepFace> faces;
};

struct CBrepLump {
  std::vector<CBrepShell> shells;
};

class CBrepWalk {
 public:
  // The boundary of a body. 0 (lumps cleared) when the entity is no body or
  // an empty one; 1 otherwise.
  static int Walk(const AcDbEntity* body, std::vector<CBrepLump>& lumps);
};
