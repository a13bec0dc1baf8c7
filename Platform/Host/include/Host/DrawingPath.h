#pragma once
// Which paths a drawing may be read from or saved to, and the temporary
// files of a save.
//
// A drawing is a regular file. A symbolic link is taken only when it leads
// to a regular file inside the drawing folder (the project folder the host
// opened; without one, the folder holding the link). Folders, FIFOs,
// devices, sockets, links that lead nowhere or out of the drawing folder are
// refused: reading one could block or read a device, and saving would
// replace it with a regular file.
//
// A save writes "<folder>/.<name>.qnsave-<pid>-<start>-<n>" (the writer's
// process id and start time) and renames it over the drawing; for a name too
// long to carry that and still fit the folder, the temporary is named from
// its first bytes and a hash of the whole name. A save or open
// of a drawing removes the temporaries of that drawing left by processes that
// are gone (a killed save), never those of a live writer.
#include <string>

namespace qndb {

// The folder that drawing links may lead into ("" for none).
void SetDrawingFolder(const std::string& folder);
std::string DrawingFolder();

enum class DrawingPathKind {
  kMissing,  // nothing there: a new drawing may be saved there
  kFile,     // a regular file, or an accepted link to one
  kRefused,  // must be neither read nor replaced
};
// What `path` (already resolved) names. For kRefused `why` tells the reason
// ("it is a FIFO, not a regular file", ...). `target` is the file to read or
// replace: the path itself, or for an accepted link the file it leads to.
DrawingPathKind CheckDrawingPath(const std::string& path, std::string& why, std::string* target = nullptr);

// Removes the save temporaries of `drawing` whose writer process is gone;
// answers how many were removed.
int RemoveStaleSaveTemporaries(const std::string& drawing);

}  // namespace qndb
