// qnhost: the host program (see App/HostProgram.h).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "App/HostProgram.h"
#include "ClassLib/StructuredException.h"
#include "Host/KernelMemory.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit walks the dynamic thread-local blocks the sanitizer
// saw handed out; those of libraries that left with the plug-ins at session
// end are gone by then, and the walk faults (a defect of the sanitizer
// runtime this compiler ships). No plug-in keeps heap memory reachable only
// from thread-local data, so the check loses nothing without them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  kernelmemory::UsePools(argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return qnapp::RunHostMain(args);
  } catch (const CStructuredException&) {
    std::fprintf(stderr, "qnhost: a fault that no command caught ended the session\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qnhost: %s\n", e.what());
  }
  return 70;
}
