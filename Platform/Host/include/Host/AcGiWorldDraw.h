#pragma once
// The drawing interface an entity draws itself through. The host's painter
// (screenshots, pictures of the view) hands one to AcDbEntity::worldDraw;
// an entity that draws itself answers true, otherwise the painter draws the
// entity's own geometry (a polyline's vertices, a line, ...).
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "Host/Adesk.h"
#include "Host/AdsDef.h"

// What the following primitives are drawn with.
class AcGiSubEntityTraits {
 public:
  virtual ~AcGiSubEntityTraits() = default;
  // A colour index: 256 follows the entity's layer, 0 its block.
  virtual void setColor(Adesk::UInt16 color) = 0;
  virtual Adesk::UInt16 color() const = 0;
};

class AcGiWorldGeometry {
 public:
  virtual ~AcGiWorldGeometry() = default;
  // An open run of straight segments through the points (world coordinates).
  virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                  const AcGeVector3d* pNormal = nullptr,
                                  Adesk::LongPtr lBaseSubEntMarker = -1) const = 0;
  // A text line starting at `position`, running along `direction`.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                              const AcGeVector3d& direction, double height, double width,
                              double oblique, const ACHAR* pMsg) const = 0;
};

class AcGiWorldDraw {
 public:
  virtual ~AcGiWorldDraw() = default;
  virtual AcGiWorldGeometry& geometry() const = 0;
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
};
