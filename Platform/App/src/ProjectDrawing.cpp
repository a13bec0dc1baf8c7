#include "App/ProjectDrawing.h"

#include <filesystem>
#include <system_error>

#include "Host/AcApDocManager.h"
#include "Host/DrawingPath.h"
#include "Win/Paths.h"
#include "Win/Profile.h"

namespace fs = std::filesystem;

namespace qnapp {

bool ProjectDrawingPath(const std::string& projectDir, std::string& drawing, std::string& error, bool* folderMissing) {
  drawing.clear();
  if (folderMissing) *folderMissing = false;
  std::error_code ec;
  fs::path dir = fs::absolute(projectDir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    error = "the project folder " + projectDir + " does not exist";
    if (folderMissing) *folderMissing = true;
    return false;
  }
  qnwin::AddCaseInsensitiveRoot(dir.string());
  // Links among the project's drawings may lead anywhere inside it.
  qndb::SetDrawingFolder(dir.string());
  std::string ini = qnwin::ResolvePath(qnwin::JoinPath(dir.string(), "project.ini"));
  // The file is read as the drawings are: a FIFO, a folder or a link out of
  // the project is named, not taken for a project without the file.
  std::string why;
  if (qndb::CheckDrawingPath(ini, why) == qndb::DrawingPathKind::kRefused) {
    error = "cannot read the project file " + ini + ": " + why;
    return false;
  }
  std::string name = GetPrivateProfileString("Project", "CurrentDrawing", "", ini);
  if (!name.empty()) drawing = qnwin::ResolvePath(qnwin::JoinPath(dir.string(), name));
  return true;
}

AcApDocument* OpenProjectDrawing(const std::string& projectDir, std::string& error, bool* folderMissing) {
  std::string drawing;
  if (!ProjectDrawingPath(projectDir, drawing, error, folderMissing)) return nullptr;
  Acad::ErrorStatus es = Acad::eOk;
  AcApDocument* doc = drawing.empty() ? acDocManager->newDocument(nullptr, true, &es)
                                      : acDocManager->openDocument(drawing.c_str(), true, true, &es);
  if (!doc) error = "cannot open the project drawing " + drawing;
  return doc;
}

}  // namespace qnapp
