#pragma once
// The load and unload steps of this library, run when the library is mapped
// and when it is unmapped (the last module linking it unloaded, or exit).
// Load hands this library's register builder to the per-floor component
// register when that has none. Unload closes the batch-result dialog, empties
// the operation registry (deleting no operation), deletes the named objects
// still registered, releases the configuration, which writes QnConfig.ini
// back, and then the relation query cache, in that order; it then takes its
// register builder back from the register before the code goes away.
namespace PartOpsModule {

void Load();
void Unload();

}  // namespace PartOpsModule
