/*
 * Tests how the linker turns a module name into a library file and what it refuses to load. Lookup
 * is checked on dummy files in a search folder, refusal by the return value together with the
 * message on the command line. A real library, linked under another name, covers loading without
 * an entry point.
 */
#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "CmdSessionFixture.h"
#include "Host/AcRxDynamicLinker.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace cmdtest {
namespace {

class Linker : public CmdSession {};

// The files hold a single letter, which is enough for a lookup by name. QnShapeKinds15.dbx comes
// down to ShapeKinds, which then matches with lib in front and .so behind.
TEST_F(Linker, FindsModulesByTheirWindowsNames) {
  fs::path dir = qntest::MakeDir("plugins");
  for (const char* f : {"libShapeKinds.so", "ProbeCalc.so", "libBendViewer.so", "Odd.Name.so", "notes.txt"})
    std::ofstream(dir / f) << "x";
  acrxDynamicLinker->addSearchPath(dir.string());
  struct Case {
    const char* name;
    const char* file;  // "" when none is found
  } cases[] = {
      {"QnShapeKinds15.dbx", "libShapeKinds.so"},  // release number and vendor prefix dropped
      {"ProbeCalc.arx", "ProbeCalc.so"},
      {"probecalc", "ProbeCalc.so"},  // letter case ignored
      {"BendViewer.dll", "libBendViewer.so"},
      {"libBendViewer.so", "libBendViewer.so"},
      {"Odd.Name", "Odd.Name.so"},
      {"notes.txt", "notes.txt"},  // as written first
      {"Missing.arx", ""},
  };
  for (const auto& c : cases) {
    std::string found = acrxDynamicLinker->findModule(c.name);
    EXPECT_EQ(found.empty() ? "" : fs::path(found).filename().string(), c.file) << c.name;
  }
  EXPECT_EQ(fs::path(acrxDynamicLinker->findModule((dir / "ProbeCalc.arx").string())).filename(), "ProbeCalc.so");
}

// A file that is not a library and a name that matches no file fail with different messages, and
// neither leaves an entry among the loaded modules.
TEST_F(Linker, RefusesWhatItCannotLoad) {
  fs::path dir = qntest::MakeDir("bad");
  std::ofstream(dir / "libNotAnElf.so") << "not a library";
  EXPECT_FALSE(acrxDynamicLinker->loadModule((dir / "libNotAnElf.so").c_str(), true));
  EXPECT_NE(Log().find("Unable to load"), std::string::npos);
  EXPECT_FALSE(acrxLoadModule("NoSuchModule.arx", false));
  EXPECT_NE(Log().find("NoSuchModule.arx: no such module"), std::string::npos);
  EXPECT_FALSE(acrxUnloadModule("NoSuchModule.arx"));
  EXPECT_NE(Log().find("NoSuchModule.arx is not loaded."), std::string::npos);
  EXPECT_TRUE(acrxDynamicLinker->loadedModules().empty());
  EXPECT_FALSE(acrxDynamicLinker->unlockApplication(nullptr));
}

// A custom-entity module without an entry point is a class library: opened
// quietly as a ".dbx"; the same library is no plug-in under another name.
TEST_F(Linker, OpensACustomEntityLibraryWithoutAnEntryPoint) {
  Dl_info self{};
  // dladdr names the file that holds acrxLoadModule, which gives the test a real, loadable library
  // that has no entry point.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&acrxLoadModule), &self), 0);
  fs::path dir = qntest::MakeDir("enabler");
  // The target is made absolute because a relative one would be resolved from the link's own
  // folder.
  fs::create_symlink(fs::absolute(self.dli_fname), dir / "ProbeKinds.so");
  acrxDynamicLinker->addSearchPath(dir.string());
  EXPECT_TRUE(acrxLoadModule("QnProbeKinds15.dbx", false, false));
  EXPECT_EQ(Log().find("Unable to load"), std::string::npos) << Log();
  EXPECT_FALSE(acrxLoadModule("ProbeKinds.arx", false, false));
  EXPECT_NE(Log().find("ProbeKinds.arx: it has no acrxEntryPoint."), std::string::npos) << Log();
}

}  // namespace
}  // namespace cmdtest
