// Shape files chosen with the file dialogs, and a diagram shown in a view.
#pragma once

#include <string>
#include <vector>

class CVectorView;

namespace bendviewer {

// The open-file dialog ("配筋图(*.*)", default extension `defExt`, none when
// null). 1 with the file's bytes; 0 when the user cancelled; -1 when the
// file cannot be read (the file error was shown; nothing to store).
int ReadShapeFile(const char* defExt, std::vector<unsigned char>& bytes);
// The save-file dialog; the bytes written to the chosen file (created or
// truncated). 1 when written, 0 when cancelled, -1 on a file error (shown).
int WriteShapeFile(const std::vector<unsigned char>& bytes);
// Shows the diagram in the view (reset, load, zoom to everything, repaint).
// No bytes empty the view: it never shows a picture the row shown lacks.
void ShowDiagram(CVectorView& view, const std::vector<unsigned char>& bytes);

}  // namespace bendviewer
