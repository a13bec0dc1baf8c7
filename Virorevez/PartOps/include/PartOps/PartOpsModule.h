#pragma once
// The load and unload steps of this library, run when the library is mapped
// and when it is unmapped (the last module linking it unloaded, or exit).
// Load joins the library's resources to the host's chain, reports the load
// with the build stamp and hands this library's register builder to the
// per-floor component register when that has none. Unload leaves the chain,
// reports the unload, then closes the batch-result dialog, empties the
// operation registry (deleting no operation), deletes the named objects still
// registered, releases the configuration, which writes QnConfig.ini back, and
// the relation query cache, in that order; last it takes its register builder
// back so the register never keeps an object whose code is unmapped.
namespace PartOpsModule {

void Load();
void Unload();

}  // namespace PartOpsModule
