// The table singletons of this library, read from the data folder on first
// use and kept for the session.
#pragma once

namespace rulebook {

// Releases every table singleton in a fixed order (the library's unload); the
// next use reads its data file afresh. Tolerates tables never made.
void ReleaseTables();

}  // namespace rulebook
