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
#include "Host/Adesk.h"

class AcGiWorldDraw;

class AcDbEntity : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbEntity);

 public:
  AcDbEntity();
  ~AcDbEntity() override;

  AcDbObjectId blockId() const { return ownerId(); }

  // Layer by name or by id. A resident entity resolves a name in its
  // database's layer table, a new one in the working database's (when there
  // is one): a name not in the table gives eKeyNotFound; an id that is not a
  // layer record of that database gives eWrongObjectType / eWrongDatabase.
  // A new entity's layer is "0" until set; when it is appended to a block
  // record without having been set, it takes the database's current layer.
  // A layer name the database lacks when the entity is appended becomes "0".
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

  // Geometry. The base answers eNotApplicable to all of these (the copy
  // first clones, then transforms the clone).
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

  // Display state; nothing is drawn by the database itself. The highlight
  // is a state of the entity object in this session (never filed, not
  // copied); tests and plug-ins read it with isHighlighted.
  Acad::ErrorStatus highlight() const {
    m_highlighted = true;
    return Acad::eOk;
  }
  Acad::ErrorStatus unhighlight() const {
    m_highlighted = false;
    return Acad::eOk;
  }
  bool isHighlighted() const { return m_highlighted; }
  Acad::ErrorStatus draw() { return Acad::eOk; }
  // Draws the entity through `mode` (subWorldDraw). False: the entity does
  // not draw itself, and the painter draws its geometry as it knows it.
  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) { return mode ? subWorldDraw(mode) : Adesk::kFalse; }
  void recordGraphicsModified(bool = true) {}

  // Filed: layer name and layer id, colour, linetype name, linetype scale,
  // visibility, lineweight (DXF: 100 "AcDbEntity", 8, 6, 62, 48, 60, 370;
  // a true colour goes by its nearest palette index there).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  struct EntityInternal;

 protected:
  // Custom entities draw themselves here; the base draws nothing (false).
  virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode);

 private:
  friend struct EntityInternal;
  std::string m_layer = "0";
  AcDbObjectId m_layerId;   // the record, once resolved in a database
  bool m_layerSet = false;  // set by a caller (not the new entity's "0")
  AcCmColor m_color;
  std::string m_linetype = "ByLayer";
  double m_linetypeScale = 1.0;
  AcDb::Visibility m_visibility = AcDb::kVisible;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
  mutable bool m_highlighted = false;
};

// Registers AcDbCurve and the entity classes, parents first (defined with the
// entities; the database's class registration calls it at load).
void acdbRegisterEntityClasses();

// Opens an object as an entity: eNotThatKindOfClass for other objects.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
