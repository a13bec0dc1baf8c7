#pragma once
// The unload step of this library, run by the host's unload of the module:
// closes the batch-result dialog, empties the operation registry (deleting
// no operation), deletes the named objects still registered and releases
// the configuration, which writes QnConfig.ini back.
namespace PartOpsModule {

void Unload();

}  // namespace PartOpsModule
