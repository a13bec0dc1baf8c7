#pragma once
// Before a run: the chosen component types that no registered component
// operation lists would give no rows without a word, so each is named in an
// error line; with no operation registered at all nothing can be listed, the
// run stops with an error line and the command ends as failed.
#include <vector>

namespace quantcore {

// 0 when no component operation is registered (the run must stop), else 1.
int CheckChosenTypesListed(const std::vector<int>& types);

}  // namespace quantcore
