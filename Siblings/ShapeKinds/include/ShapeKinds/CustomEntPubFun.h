#pragma once
// Functions on any component entity of this module. The entity is passed
// open (for write where something is set); objects of other classes give 0
// (or -1 for a component id).
#include <string>

#include "Host/AcDbObjectId.h"

class AcDbEntity;
class AcDbObject;

namespace CustomEntPubFun {

// The component id (-1 for other objects or none).
int GetComId(const AcDbEntity* ent);
int SetComId(AcDbEntity* ent, int comId);
// The component type (see QnComEntity::GetComtype); 1 when known.
int GetComtype(const AcDbEntity* ent, int& type);
// Non-zero for a component entity of this module.
int IsQnGj(const AcDbObject* obj);
// The 3D-modified flag: 1 asks for the component's solids to be rebuilt.
int SetModified(AcDbEntity* ent, int flag);
int IsModified(const AcDbEntity* ent);
// Drops the entity's 3D data: its 3D display goes off and it counts as
// modified.
int Remove3D(AcDbEntity* ent);
// Component name; an empty name is refused (0).
int SetComName(AcDbEntity* ent, const std::string& name);
int GetComName(const AcDbEntity* ent, std::string& name);
// Size text; an empty text clears it.
int SetSizeInfo(AcDbEntity* ent, const std::string& size);
int GetSizeInfo(const AcDbEntity* ent, std::string& size);
int SetTextColor(AcDbEntity* ent, int color);
int GetTextColor(const AcDbEntity* ent, int& color);
int IsLocked(const AcDbEntity* ent);
int SetLocked(AcDbEntity* ent, int flag);
// The free-draw flag of the object of the id (opened for read); 0 for other
// objects.
int IsFreedonDraw(AcDbObjectId id);
int SetFreedomDraw(AcDbEntity* ent, int flag);
// The related entities (and the relation flag) kept on the entity.
int SetRelative(AcDbEntity* ent, const AcDbObjectIdArray& ids, int flag);
int GetRelative(const AcDbEntity* ent, AcDbObjectIdArray& ids, int& flag);
// Every entity of the working database's model space that is of the
// sample's class (subclasses included), appended in drawing order; 1 when
// any was found.
int SelAllCEnt(const AcDbEntity* sample, AcDbObjectIdArray& ids);
// The default elevations of a component, those an entity without its own
// takes: its type, its bottom ("dibg", 0 without) and its top ("dingbg"),
// translated for the component. 1 when it has a top, else 0 with the
// outputs unchanged.
int GetBGDefault(int comId, int& type, double& bottom, double& top);

}  // namespace CustomEntPubFun

// The 3D display of component entities.
class CEnt3DEdit {
 public:
  // The object's own 3D display (0 for other objects).
  static int Is3DShow(AcDbObjectId id);
  static int Set3DShow(AcDbObjectId id, int flag);
  // Every component entity of the working database back to plan display; 1.
  static int Plane3D();
  // The components' own 3D display of the current floor (chosen types) or
  // of a region (selected components): the given objects are shown in 3D,
  // every other component entity of the drawing goes back to plan. Objects
  // that are no component entities are skipped. The number shown in 3D.
  static int Show3DFloor(const AcDbObjectIdArray& ids);
  static int Show3DArea(const AcDbObjectIdArray& ids);
};
