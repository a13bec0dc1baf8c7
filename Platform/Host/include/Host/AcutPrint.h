#pragma once
// Where the command-line output of acutPrintf goes. By default every text is
// written to standard output as it comes; the host's command line (or a test)
// installs its own sink to capture or route it.
#include <functional>
#include <string>

#include "Host/AdsDef.h"

using AcutPrintSink = std::function<void(const std::string& text)>;

// Installs a sink and answers the one installed before; an empty function
// restores standard output.
AcutPrintSink acutSetPrintSink(AcutPrintSink sink);
