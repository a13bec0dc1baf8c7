#pragma once
// The floor drawings of the open project as host documents: saving them,
// opening a floor's drawing and closing the others, making one active, and
// the components selected in the current drawing.
//
// A drawing is always saved before it is closed (a drawing without a path
// is left open, since it could not be saved), so closing never loses work.
// Answers are 1 on success and 0 otherwise.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

class AcApDocument;

class CFloorDwg_Control {
public:
    static CFloorDwg_Control* Instance();
    static void Release();

    // Saves every open drawing that has a path; 1 when all were saved.
    int SaveAllDWGFile();
    // Opens the drawing (or makes it current when it is open already) and
    // makes it the current, active document. With `flag` 1 a missing file
    // gives a new drawing bound to the path; with 0 it is refused.
    int OpenDwgFile(const std::string& path, int flag = 1);
    // OpenDwgFile on the floor's drawing; the floor becomes the project's
    // current floor. 0 when the floor has no drawing.
    int OpenDWGFile_FloorID(int floor, int flag = 1);
    // Saves and closes every drawing but the current one. The flag is
    // accepted for the callers' sake (1: save first, which is always done).
    int CloseOtherDwgFile(int flag = 1);
    // Opens the floor's drawing as OpenDWGFile_FloorID does, then saves and
    // closes the drawings of the other floors (other drawings stay open).
    int CloseOtherFloor_DWG(int floor, int flag = 1);
    // Makes the open drawing of that path the current, active document.
    int SetActiveDocManager(const std::string& path);
    // The components selected in the current drawing (the pick-first set,
    // else the user selects): their component ids and object ids, one pair
    // per component entity. 1 when at least one was found.
    int GetSelectedCadCom(std::vector<int>& comIds, std::vector<AcDbObjectId>& objIds);

private:
    CFloorDwg_Control() = default;
    static bool SaveAndClose(AcApDocument* doc);
};
