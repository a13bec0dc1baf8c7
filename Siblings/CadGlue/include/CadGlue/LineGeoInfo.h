#pragma once
// Plan boxes of entities, and the geometry of an outline kept as points
// with one bulge each.
#include "Host/AcDbExtents.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"

namespace QnFun::geo {
// The box around all the entities that have extents; 0 when none has.
int GetExtenOfEntArr(const AcDbObjectIdArray& ids, AcDbExtents& box);
// 1 when the entity's extents lie within the box in plan (its sides
// included, within CalTol()); 0 outside, or for an entity without extents.
int IsInRect(AcDbObjectId id, const AcDbExtents& box);
}  // namespace QnFun::geo

namespace QnCls::geo {
// A line path or outline: its points and the bulge of the segment from each.
class CLineGeoInfo {
 public:
  // Keeps copies; missing bulges count as 0. 0 for no points.
  int SetPtAndBulgeArr(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges);
  const AcGePoint3dArray& Points() const { return m_points; }
  const AcGeDoubleArray& Bulges() const { return m_bulges; }

 private:
  AcGePoint3dArray m_points;
  AcGeDoubleArray m_bulges;
};
}  // namespace QnCls::geo
