#pragma once
// What every component entity of this module keeps and answers, whatever
// host class it is drawn as (a polyline-based component or another entity):
// component id (-1 none, -2 still to be translated to a component of the
// project), component name, size text, name text colour (an ObjectARX colour
// index, 256 by layer), free-draw, lock, 3D-modified and 3D-display flags,
// the related entities, and its plan outline. All of it is filed with the
// entity, so a drawing saves and reopens it.
//
// Setters need the entity open for write (eNotOpenForWrite otherwise, as
// the host's setters) and answer 1 when set, 0 when refused.
#include <string>

#include "Host/AcDbObjectId.h"
#include "Host/AcadStatus.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcDbObject;
class AcDbPolyline;
class AcGiWorldDraw;
class CBGData;

struct QnComEntData {
  int comId = -1;
  std::string name;
  std::string sizeInfo;
  int textColor = 256;
  int freedomDraw = 0;
  int locked = 0;
  int modified3D = 0;
  int show3D = 0;
  AcDbObjectIdArray relatives;
  int relativeFlag = 0;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
};

class QnComEntity {
 public:
  virtual ~QnComEntity();

  // The module's view of an entity: non-null for its component entities.
  static QnComEntity* Of(AcDbObject* obj);
  static const QnComEntity* Of(const AcDbObject* obj);

  const QnComEntData& ComData() const { return m_data; }

  int ComIdValue() const { return m_data.comId; }
  int SetComIdValue(int comId);
  int SetComNameValue(const std::string& name);
  int SetSizeInfoValue(const std::string& size);
  int SetTextColorValue(int color);
  int SetFreedomDrawValue(int flag);
  int SetLockedValue(int flag);
  int Set3DModifiedValue(int flag);
  int Set3DShowValue(int flag);
  int SetRelativeValue(const AcDbObjectIdArray& ids, int flag);

  // The component type: the project's type of the component id when the
  // project knows it, else the one type this class stands for; 0 when
  // neither gives one.
  virtual int GetComtype(int& type) const;
  // The component types this class carries (the first is its own type);
  // empty for the bases.
  virtual const int* ClassComTypes(int& count) const;
  // The plan outline (a closed ring for area-like components, the centre
  // line for line components); 0 when there is none.
  virtual int GetPlanOutline(AcDbPolyline& outline) const = 0;
  // The elevation data, null for classes without elevations.
  virtual CBGData* GetBGData() { return nullptr; }
  virtual const CBGData* GetBGData() const { return nullptr; }

  virtual AcDbEntity* ComEntity() = 0;
  virtual const AcDbEntity* ComEntity() const = 0;

 protected:
  QnComEntity() = default;
  QnComEntity(const QnComEntity&) = default;
  QnComEntity& operator=(const QnComEntity&) = default;
  // Outline in the entity's colour, then the name (when there is one) at
  // the outline's centre in the text colour.
  bool DrawComponent(AcGiWorldDraw* mode) const;
  Acad::ErrorStatus dwgOutComData(AcDbDwgFiler* filer) const { return m_data.dwgOutFields(filer); }
  Acad::ErrorStatus dwgInComData(AcDbDwgFiler* filer) { return m_data.dwgInFields(filer); }

 private:
  // 1 when the entity is writable (and marked as changed).
  int Writable();
  QnComEntData m_data;
};
