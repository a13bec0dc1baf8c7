// qnhost: the host program (see App/HostProgram.h).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "App/HostProgram.h"
#include "ClassLib/StructuredException.h"

int main(int argc, char** argv) {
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
