// The host's drawing file commands, taking file names from the script as
// the host does when its file dialogs are off.
#include <filesystem>
#include <system_error>

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/HostSession.h"
#include "HostInput.h"

namespace fs = std::filesystem;

namespace qned::detail {

namespace {

std::string DefaultSavePath(AcApDocument* doc) {
  if (doc->isNamedDrawing()) return doc->fileName();
  std::error_code ec;
  return (fs::current_path(ec) / doc->fileName()).string();
}

// The document manager prints why a save, open or new drawing failed; the
// command then ends as failed.
void SaveAs(AcApDocument* doc, const std::string& path) {
  if (acDocManager->saveDocument(doc, path.c_str()) == Acad::eOk)
    Say("Saved " + std::string(doc->fileName()) + ".");
  else
    FailActiveCommand();
}

void CmdQSave() {
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return;
  if (doc->isNamedDrawing()) {
    SaveAs(doc, doc->fileName());
    return;
  }
  auto answer = Ask("Save drawing as <" + DefaultSavePath(doc) + ">:");
  if (!answer) return;
  SaveAs(doc, answer->empty() ? DefaultSavePath(doc) : *answer);
}

void CmdSaveAs() {
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) return;
  auto answer = Ask("Save drawing as <" + DefaultSavePath(doc) + ">:");
  if (!answer) return;
  SaveAs(doc, answer->empty() ? DefaultSavePath(doc) : *answer);
}

void CmdOpen() {
  auto answer = Ask("Enter name of drawing to open:");
  if (!answer || answer->empty()) return;
  if (!acDocManager->openDocument(answer->c_str(), false, true)) FailActiveCommand();
}

void CmdNew() {
  auto answer = Ask("Enter template file name or [. (for none)] <.>:");
  if (!answer) return;
  if (!acDocManager->newDocument(answer->c_str(), true)) FailActiveCommand();
}

// Closes the current drawing without saving it (save it first with QSAVE).
void CmdClose() {
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) {
    Say("No drawing is open.");
    FailActiveCommand();
    return;
  }
  acDocManager->appContextCloseDocument(doc);
}

}  // namespace

void RegisterFileCommands() {
  AddHostCommand("QSAVE", 0, &CmdQSave);
  AddHostCommand("SAVE", 0, &CmdSaveAs);
  AddHostCommand("SAVEAS", 0, &CmdSaveAs);
  AddHostCommand("OPEN", ACRX_CMD_SESSION, &CmdOpen);
  AddHostCommand("NEW", ACRX_CMD_SESSION, &CmdNew);
  AddHostCommand("CLOSE", ACRX_CMD_SESSION, &CmdClose);
}

}  // namespace qned::detail
