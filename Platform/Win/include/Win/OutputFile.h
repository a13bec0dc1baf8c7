// The files a command writes for the user (a bill, a picture of the view):
// what may stand in their place, and their replacement.
//
// Only a regular file is replaced (or a new one made), or a symbolic link
// that leads to a regular file inside the given folder (the project folder;
// "" for the folder holding the link), whose target is then replaced. A
// folder, FIFO, device or socket, a link that leads nowhere, to anything but
// a regular file or out of the folder is refused with the reason: writing
// through it would block, write into a device, or change or make a file
// outside the project.
//
// The new contents go to a temporary beside the target and are renamed over
// it (WriteFileAtomically): a write that fails part-way (a full disk, a file
// size limit) leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

namespace qnwin {

// "" when `path` may be written; otherwise why not ("it is a folder", "it is
// a FIFO, not a regular file", "it is a link to a file outside the project
// folder", ...). `target`, when given, receives the file to replace: the path
// itself, or the file an accepted link leads to.
std::string OutputRefusal(const std::string& path, const std::string& folder, std::string* target = nullptr);

// Writes `bytes` as the file at `path` as described above. False with the
// reason in `why` (the refusal, or the system's text of the failed write),
// and the file as it was.
bool WriteOutputFile(const std::string& path, std::string_view bytes, const std::string& folder, std::string& why);

}  // namespace qnwin
