// The shared UI library's addition to the outlook-bar control.
#include "GfxOutBar/GfxOutBarCtrl.h"

#include "ClassLib/InvalidArgException.h"

int CGfxOutBarCtrl::RemoveAllItem_FolderID(int folderIndex)
{
    if (folderIndex < 0 || folderIndex >= GetFolderCount()) AfxThrowInvalidArgException();
    CBarFolder* folder = arFolder[static_cast<size_t>(folderIndex)];
    if (!folder) return 1;
    for (CBarItem* item : folder->arItems) delete item;
    folder->arItems.clear();
    return 1;
}
