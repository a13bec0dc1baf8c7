#pragma once
// The overlap-area object that this library offers under the name
// SubCallBack::CHoldMapPtr::CMD_CORE, built on the command core's area
// booleans, and the plan outline it reads.
class AcDbObjectId;
class CGeArea;

namespace partops {

// The plan outline of a drawing object as a closed area: a component
// entity's own outline, else the object as a curve (an open curve closed by
// its chord). 1 when there is one.
int ReadPlanOutline(const AcDbObjectId& id, CGeArea& outline);

// Registers a new area object under CMD_CORE unless a name is there (the
// library's load); removes and deletes it when it is still the registered
// one (the library's unload). The registry deletes it instead when it is
// emptied first.
void RegisterCmdCoreArea();
void UnregisterCmdCoreArea();

}  // namespace partops
