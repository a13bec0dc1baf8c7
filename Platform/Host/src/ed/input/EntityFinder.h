#pragma once
// Finding entities of a drawing's model space for picks, windows, polygons
// and fences, in plan (see Host/AcEdSelectionSet.h for the rules).
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

class AcDbDatabase;
class AcDbEntity;

namespace qned {

class SelectionFilter;

class EntityFinder {
 public:
  // Which entities a search looks at.
  enum class Reach {
    kSelectable,  // visible, on a layer that is on and thawed
    kThawed,      // on a layer that is not frozen
    kAll,         // every entity that is not erased
  };

  // A null database has no entities.
  explicit EntityFinder(AcDbDatabase* db);

  std::vector<AcDbObjectId> All(Reach reach) const;
  // Those of them that pass the filter, each entity opened once.
  std::vector<AcDbObjectId> All(Reach reach, const SelectionFilter& filter) const;
  // The entity of model space with this handle that is not erased; null
  // when there is none.
  AcDbObjectId ByHandle(const AcDbHandle& handle) const;
  // The nearest entity within the aperture (the later one at equal
  // distance); null when none is.
  AcDbObjectId Nearest(const AcGePoint3d& point, double aperture) const;
  // Every entity within the aperture.
  std::vector<AcDbObjectId> Around(const AcGePoint3d& point, double aperture) const;
  std::vector<AcDbObjectId> Window(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                   bool crossing) const;
  std::vector<AcDbObjectId> Polygon(const std::vector<AcGePoint2d>& points, bool crossing) const;
  std::vector<AcDbObjectId> Fence(const std::vector<AcGePoint2d>& points) const;
  // The last selectable entity drawn.
  AcDbObjectId Last() const;

  // A point on the entity (start of a curve, a point's position, the centre
  // of the extents), for a pick that gave none.
  static AcGePoint3d PointOn(AcDbObjectId id);

 private:
  template <class F>
  void ForEach(Reach reach, F&& visit) const;
  std::vector<AcDbObjectId> m_ids;  // model space in drawing order
};

}  // namespace qned
