#pragma once
// The components service: what the drawing plug-ins ask of a component of
// the open project (ProjectDb) beyond its registry row: its layer, display
// attributes, bill and quota summary and type name. Type names come from
// the installation's component-type tree.
//
// The floor argument of the layer queries: -1000 asks for the project's
// layer row of the type, a floor id for that floor's row (falling back to
// the project's).
#include <string>
#include <vector>

#include "PartRegistry/GjLayerParam.h"

class CParms;
class CSQLDataSet;

class CComsService {
 public:
  static CComsService* Instance();
  static void Release();

  // The layer of the component's type: name, colour (the layer table's RGB
  // colour as a true colour) and linetype. 0, record unchanged, for an
  // unknown component or a type without a layer row.
  int GetGjLayerParamByComId(int comId, SLPubCls::GjLayerParam_T& param, int floor = -1000);
  int GetGjLayerParamByComType(int comType, SLPubCls::GjLayerParam_T& param, int floor = -1000);

  // The component's display attributes: its general and quantity
  // parameters (name, value, display name as description) in stored
  // order, appended to `parms`. 0 for an unknown component.
  int GetGJDisAttParm(int comId, CParms& parms);
  // The component's bill and quota lines as text, one line per line with a
  // code ("<code> <name> <unit>", joined by "\r\n"); 1 with the text (empty
  // without lines), 0 for an unknown component.
  int GetQDDEShowInfo(int comId, std::string& text);
  // The component's bill and quota lines (CProject_QDDE_Table's layout) in
  // stored order: a new set the caller deletes, or null for an unknown
  // component or without a project.
  CSQLDataSet* GetQDDEData(int comId);
  // The name of the component's type in the type tree; 0 for an unknown
  // component or type.
  int GetGjTypeName(int comId, std::string& name);
  // The ground elevation (mm, truncated to a whole number) of the
  // component's floor: 1, or 0 with `elevation` untouched when the project
  // knows no floor or elevation for it.
  int GetFloorLDMBG(int comId, int& elevation);

  // The elevation data of a component type on a floor: the floor's base
  // elevation (its ground elevation in mm, truncated to a whole number) and
  // the type's elevation mode: 0 when its elevations are entered as floor
  // elevations, any other value as project elevations (base + floor
  // elevation). The mode is the project information value named
  // BGModeName(type) ("BGMode" and the type, "BGMode503"); 0 when not
  // stored. 0, outputs untouched, for a floor the project does not know.
  int GetFloorBGInfo_ComType(int comType, int floor, int& baseElevation, int& mode);
  // The same for the current floor, whose id is written to `floor`; 0,
  // outputs untouched, when there is no current floor.
  int GetCurFloorBGInfo_ComType(int comType, int& floor, int& baseElevation, int& mode);
  static std::string BGModeName(int comType);

  // Whether centre lines of the two components are handled together where
  // they meet (the wall model keeps only such neighbours, and a retype
  // between two such components needs no neighbour update): 1 when both
  // are components of the project and both are walls (types 301-309) or
  // both strip footings (501, 502); 0 otherwise, for an unknown id or a
  // component of another family.
  int CheckGJDeal(int comIdA, int comIdB);

 private:
  CComsService() = default;
  static CComsService* s_instance;
};

// The user-interface context of the project: type names for display.
class CQNUI_Context {
 public:
  static CQNUI_Context* Instance();
  static void Release();

  // The name of a component type or of a family (the type's hundreds, 100,
  // 200, ...) in the installation's type tree; 0, name unchanged, when the
  // tree has no such entry or the type is negative.
  int GetComTypeName(int comType, std::string& name);
  // The types whose components are shown with this type in 3D: the other
  // types of its family in the type tree that carry ShowRelation "1", when
  // the type itself carries it. 1 when the tree knows the type, else 0;
  // `types` is emptied first.
  int GetShowModelView_RelationComType(int comType, std::vector<unsigned>& types);
  // The component types offered for 3D display: the calculable types of
  // the type tree (not the families, not types 301, 315 and 316), in tree
  // order. `types` is emptied first; 1 when any was found.
  int GetDisplayComTypeArr(std::vector<int>& types);
  // The software's run mode (0 the full program).
  int GetSoftRunMode() const { return m_softRunMode; }
  void SetSoftRunMode(int mode) { m_softRunMode = mode; }

 private:
  CQNUI_Context() = default;
  int m_softRunMode = 0;
  static CQNUI_Context* s_instance;
};
