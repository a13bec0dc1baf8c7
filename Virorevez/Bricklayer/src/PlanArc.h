#pragma once
// The plan arc of an arc entity.
#include "Host/AcDbArc.h"
#include "Host/AcGeCircArc2d.h"

namespace bricklayer {

// An arc whose normal points down (a reversed or mirrored arc) keeps its
// angles in a mirrored frame and turns clockwise in plan: it is taken
// through its start, middle and end points, so that its plan points lie
// where the entity's do. Other arcs: centre, radius and their angles.
inline AcGeCircArc2d PlanArc(const AcDbArc& arc, double startAng, double endAng)
{
  const AcGePoint3d c = arc.center();
  if (arc.normal().z >= 0) return AcGeCircArc2d(AcGePoint2d(c.x, c.y), arc.radius(), startAng, endAng);
  AcGePoint3d s, m, e;
  double p0 = 0, p1 = 0;
  arc.getStartPoint(s);
  arc.getEndPoint(e);
  arc.getStartParam(p0);
  arc.getEndParam(p1);
  arc.getPointAtParam((p0 + p1) / 2, m);
  return AcGeCircArc2d(AcGePoint2d(s.x, s.y), AcGePoint2d(m.x, m.y), AcGePoint2d(e.x, e.y));
}

}  // namespace bricklayer
