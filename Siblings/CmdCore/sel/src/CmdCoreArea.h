#pragma once
// The overlap-area object that this library offers under the name
// SubCallBack::CHoldMapPtr::CMD_CORE: the common area of the plan outlines
// of two drawing objects, by the command core's area booleans.
namespace cmdcore {

// Registers a new area object under CMD_CORE unless a name is there (the
// library's load); removes and deletes it when it is still the registered
// one (the library's unload). The registry deletes it instead when it is
// emptied first.
void RegisterCmdCoreArea();
void UnregisterCmdCoreArea();

}  // namespace cmdcore
