#pragma once
// The drawings that a save-and-close left open: a drawing is closed only
// once it is saved, so one still open beside the current document could not
// be written (a full disk, a file that became a folder, ...).
#include <functional>
#include <string>
#include <vector>

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"

namespace quantcore {

struct UnsavedDrawing {
    AcApDocument* doc;  // still open
    std::string path;
    std::string why;  // the host's reason, naming the file
};

// Saves once more each open drawing but the current one that `concerned`
// accepts, and closes it when that works; the others are returned with the
// reason of their failed save. The reason is read at once: a later save
// would clear it.
inline std::vector<UnsavedDrawing> SaveOrNameLeftOpen(const std::function<bool(AcApDocument*)>& concerned)
{
    std::vector<UnsavedDrawing> unsaved;
    AcApDocument* current = acDocManager->curDocument();
    const std::vector<AcApDocument*> open = acDocManager->documents();
    for (AcApDocument* doc : open) {
        if (!doc || doc == current || !doc->isNamedDrawing() || !concerned(doc)) continue;
        if (acDocManager->saveDocument(doc) == Acad::eOk) {
            acDocManager->closeDocument(doc);
            continue;
        }
        unsaved.push_back({doc, doc->fileName(), acdbLastDrawingError()});
    }
    if (current && !current->isClosed() && acDocManager->curDocument() != current)
        acDocManager->setCurDocument(current, AcAp::kNone, true);
    return unsaved;
}

}  // namespace quantcore
