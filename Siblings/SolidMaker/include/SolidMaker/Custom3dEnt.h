#pragma once
// The entity of every solid and face body the solid service makes: a 3D
// solid (its OpenCASCADE shape held by AcDb3dSolid) of SolidMaker's own
// class, so that the display solids a run adds to a drawing can be told
// from the user's solids and erased again, and so that the service can
// count the bodies alive.
//
// A face body (sheet) is the same entity holding faces that bound no solid:
// a face, a shell or a compound of them. The class is registered with the
// host when the library is loaded (name "CCustom3dEnt", application
// "SolidMaker"), so drawings that hold display solids read back; it files
// exactly what AcDb3dSolid files.
#include "Host/AcDb3dSolid.h"

class CCustom3dEnt : public AcDb3dSolid {
  ACRX_DECLARE_MEMBERS(CCustom3dEnt);

 public:
  CCustom3dEnt();
  explicit CCustom3dEnt(const TopoDS_Shape& shape);
  ~CCustom3dEnt() override;

  // Objects of this class that exist now, and the most that existed at
  // one time since the library was loaded.
  static int aliveCount();
  static int aliveHighWater();

  // Marks the shape held now as sound as built (a box, a straight prism of
  // a simple polygon), so that the modeller's check need not run on it
  // however long ago it was built; a shape set later has no mark. Copies
  // share the shape and its mark.
  void markSound();
  bool soundAsBuilt() const;
  AcRxObject* clone() const override;

 private:
  // The shape marked, held so that its address cannot come back for another.
  Handle(TopoDS_TShape) m_sound;
};
