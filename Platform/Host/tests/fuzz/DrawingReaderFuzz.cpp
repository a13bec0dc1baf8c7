// Fuzzes the drawing file reader: any bytes are either refused with a
// status or read into a database; a drawing that was read must save, and
// what was saved must read again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Host/AcDbDatabase.h"

namespace {

std::string g_dir;

void Fault(const char* what) {
  std::fprintf(stderr, "drawing reader fuzz: %s: %s\n", what, acdbLastDrawingError());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qnfuzz-drawing.XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  g_dir = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
  const std::string input = g_dir + "/input.dwg", output = g_dir + "/output.dwg";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  AcDbDatabase db(false);
  if (db.readDwgFile(input.c_str()) != Acad::eOk) return 0;
  if (db.saveAs(output.c_str()) != Acad::eOk) Fault("a drawing that was read does not save");
  AcDbDatabase again(false);
  if (again.readDwgFile(output.c_str()) != Acad::eOk) Fault("a saved drawing does not read again");
  if (again.approxNumObjects() != db.approxNumObjects()) Fault("the saved drawing lost objects");
  return 0;
}
