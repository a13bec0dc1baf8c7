#pragma once
// The wall module's property transporter: one wall, strip footing or infill
// wall turned into a named property set for the calculation and the other
// modules. CmdCore creates it by its run-time name, and the plug-in
// registers one under the wall module (10) while it is loaded.
#include "CmdCore/CTransportProp.h"

namespace MeasureWall {

class CTransportPropWall : public CTransportProp {
  DECLARE_DYNCREATE(CTransportPropWall)

 public:
  CTransportPropWall() = default;
  ~CTransportPropWall() override = default;

  // Fills the set for the entity: 1, or 0 when it is neither an infill
  // wall nor a centre line. A read that fails throws CPropException (code
  // 0); what was added before stays in the set.
  int GetComProps(const AcDbObjectId& id, CPropVariants& props) override;
};

}  // namespace MeasureWall

// Creates the plug-in's transporter and registers it under the wall module:
// 1 when registered. UnregisterWallTransport takes it back and deletes it.
int RegisterWallTransport();
void UnregisterWallTransport();
