#pragma once
// Which drawing the host opens for a project folder. Until the project
// database tells the current floor, the project folder holds a small
// "project.ini":
//     [Project]
//     CurrentDrawing=<drawing path, relative to the project folder>
// The drawing named there is opened; when it does not exist yet, a new
// drawing is made with that path, so that its first QSAVE creates it. A
// project without the file or the key gets a new drawing without a name.
// The project folder is registered for case-insensitive paths first, and as
// the folder that drawing links may lead into (Host/DrawingPath.h). A drawing
// path naming a folder, FIFO, device or a link out of the project is refused,
// and so is such a project.ini.
#include <string>

class AcApDocument;

namespace qnapp {

// The drawing path a project names ("" for none). False with `error` when the
// folder does not exist (`folderMissing` set) or its project.ini is a FIFO,
// a folder, a device or a link out of the project.
bool ProjectDrawingPath(const std::string& projectDir, std::string& drawing, std::string& error,
                        bool* folderMissing = nullptr);
// Opens the project's drawing as the current document; null with `error`
// when the folder does not exist (`folderMissing` set) or the drawing cannot
// be read or is refused.
AcApDocument* OpenProjectDrawing(const std::string& projectDir, std::string& error, bool* folderMissing = nullptr);

}  // namespace qnapp
