// The module record of this plug-in, filled when the library is attached.
#pragma once

namespace rulebook {

// The handle recorded when the library was attached (its own address range);
// the data-file registry hands it on to locate the data folder.
const void* ModuleHandle();

}  // namespace rulebook
