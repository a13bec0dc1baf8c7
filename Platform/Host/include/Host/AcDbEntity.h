#pragma once
// The base of every drawing entity: layer, colour, linetype, lineweight and
// visibility, filed by this class; geometry operations are virtual.
#include <string>

#include "Host/AcCmColor.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint3d.h"

class AcDbEntity : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbEntity);

 public:
  AcDbEntity();
  ~AcDbEntity() override;

  AcDbObjectId blockId() const { return ownerId(); }

  // Layer by name (resolved in the database's layer table when resident;
  // a name not in the table gives eKeyNotFound) or by id.
  std::string layer() const;
  AcDbObjectId layerId() const;
  Acad::ErrorStatus setLayer(const ACHAR* newVal, bool doSubents = true, bool allowHiddenLayer = false);
  Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true, bool allowHiddenLayer = false);

  AcCmColor color() const { return m_color; }
  Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  std::int16_t colorIndex() const { return m_color.colorIndex(); }
  Acad::ErrorStatus setColorIndex(std::int16_t color, bool doSubents = true);

  std::string linetype() const { return m_linetype; }
  Acad::ErrorStatus setLinetype(const ACHAR* newVal, bool doSubents = true);
  double linetypeScale() const { return m_linetypeScale; }
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);

  AcDb::Visibility visibility() const { return m_visibility; }
  Acad::ErrorStatus setVisibility(AcDb::Visibility v, bool doSubents = true);

  AcDb::LineWeight lineWeight() const { return m_lineWeight; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight w, bool doSubents = true);

  // Layer, colour, linetype, linetype scale, lineweight and visibility of
  // another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
  // The database defaults (current layer "0" or clayer, colour by layer, ...).
  void setDatabaseDefaults(AcDbDatabase* db = nullptr);

  // Geometry.
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Points where this entity and `ent` meet, appended to `points`; the
  // extend mode says which of the two is taken as unbounded.
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                          AcGePoint3dArray& points,
                                          Adesk::GsMarker thisGsMarker = 0,
                                          Adesk::GsMarker otherGsMarker = 0) const;
  // The same, projected onto a plane first.
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                          const AcGePlane& projPlane, AcGePoint3dArray& points,
                                          Adesk::GsMarker thisGsMarker = 0,
                                          Adesk::GsMarker otherGsMarker = 0) const;

  // Display state; nothing is drawn by the database itself.
  Acad::ErrorStatus highlight() const { return Acad::eOk; }
  Acad::ErrorStatus unhighlight() const { return Acad::eOk; }
  Acad::ErrorStatus draw() { return Acad::eOk; }
  void recordGraphicsModified(bool = true) {}

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  std::string m_layer = "0";
  AcCmColor m_color;
  std::string m_linetype = "ByLayer";
  double m_linetypeScale = 1.0;
  AcDb::Visibility m_visibility = AcDb::kVisible;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
};

// Opens an object as an entity: eNotThatKindOfClass for other objects.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
