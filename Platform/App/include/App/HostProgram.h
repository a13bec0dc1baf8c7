#pragma once
// One run of the host program, in this order:
//  1. the data folder (--data) becomes QN_HOME;
//  2. the script is read whole (before anything else happens, so that a
//     script that cannot be read changes nothing);
//  3. the drawing: the project's (see App/ProjectDrawing.h) when a project is
//     given, else a new drawing;
//  4. the plug-ins are loaded in the order given; the first that cannot be
//     loaded ends the run (the ones loaded before are unloaded again);
//  5. the script runs (Host/HostSession.h); the command line goes to
//     standard output;
//  6. the plug-ins are unloaded, last loaded first, and the documents closed.
// Messages of the program itself go to standard error, prefixed "qnhost: ".
#include <string>
#include <vector>

#include "App/HostOptions.h"

namespace qnapp {

// The exit status (ExitCode).
int RunHost(const HostOptions& options);
// From the program's arguments (argv without the program name).
int RunHostMain(const std::vector<std::string>& args);

}  // namespace qnapp
