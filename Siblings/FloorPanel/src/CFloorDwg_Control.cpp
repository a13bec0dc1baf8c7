/*
 * Maps the project's floors to drawing files through the floor table and drives the host's
 * document manager to open, activate, save and close them. The single instance has no fields:
 * acDocManager is asked on each call which drawings are open, and CSLComponentManager holds the
 * current floor. Drawings are opened through OpenDwgFile and closed through SaveAndClose.
 */
#include "FloorPanel/CFloorDwg_Control.h"

#include <memory>

#include "Host/AcApDocManager.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AdsDef.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/CustomEntPubFun.h"

namespace {
// After Release the next Instance call makes a new object; pointers handed out before then dangle.
std::unique_ptr<CFloorDwg_Control>& Slot()
{
    static std::unique_ptr<CFloorDwg_Control> instance;
    return instance;
}

// An empty path means that the floor has no drawing; callers fail on it or skip the floor.
std::string FloorDrawing(int floor)
{
    std::string path;
    CAccessProject_FloorTable table;
    if (table.GetFloorDwgName(floor, path) != 1) return {};
    return path;
}
}  // namespace

CFloorDwg_Control* CFloorDwg_Control::Instance()
{
    if (!Slot()) Slot().reset(new CFloorDwg_Control());
    return Slot().get();
}

void CFloorDwg_Control::Release() { Slot().reset(); }

bool CFloorDwg_Control::SaveAndClose(AcApDocument* doc)
{
    if (!doc->isNamedDrawing()) return false;
    if (acDocManager->saveDocument(doc) != Acad::eOk) return false;
    return acDocManager->closeDocument(doc) == Acad::eOk;
}

int CFloorDwg_Control::SaveAllDWGFile()
{
    int ok = 1;
    for (AcApDocument* doc : acDocManager->documents()) {
        if (!doc->isNamedDrawing()) continue;
        if (acDocManager->saveDocument(doc) != Acad::eOk) ok = 0;
    }
    return ok;
}

int CFloorDwg_Control::OpenDwgFile(const std::string& path, int flag)
{
    if (path.empty()) return 0;
    // For a drawing that is already open, `flag` plays no part.
    if (AcApDocument* doc = acDocManager->findDocument(path.c_str()))
        return acDocManager->setCurDocument(doc, AcAp::kNone, true) == Acad::eOk ? 1 : 0;
    return acDocManager->openDocument(path.c_str(), flag != 0, true) != nullptr ? 1 : 0;
}

int CFloorDwg_Control::OpenDWGFile_FloorID(int floor, int flag)
{
    const std::string path = FloorDrawing(floor);
    if (path.empty() || OpenDwgFile(path, flag) != 1) return 0;
    // Set only once the drawing is open, so a failed open leaves the current floor as it was.
    CSLComponentManager::Instance()->SetCurFloorID(floor);
    return 1;
}

int CFloorDwg_Control::CloseOtherDwgFile(int)
{
    AcApDocument* keep = acDocManager->curDocument();
    int ok = 1;
    // A copy of the list, so that closing documents cannot disturb the loop.
    const std::vector<AcApDocument*> open = acDocManager->documents();
    // A drawing that cannot be saved turns the answer to 0, but the rest are still closed.
    for (AcApDocument* doc : open)
        if (doc != keep && !SaveAndClose(doc)) ok = 0;
    if (keep && !keep->isClosed()) acDocManager->setCurDocument(keep, AcAp::kNone, true);
    return ok;
}

int CFloorDwg_Control::CloseOtherFloor_DWG(int floor, int flag)
{
    if (OpenDWGFile_FloorID(floor, flag) != 1) return 0;
    AcApDocument* keep = acDocManager->curDocument();
    std::vector<int> floors;
    CAccessProject_FloorTable().GetAllFloorIDArr(floors);
    int ok = 1;
    for (int other : floors) {
        const std::string path = FloorDrawing(other);
        if (path.empty()) continue;
        AcApDocument* doc = acDocManager->findDocument(path.c_str());
        // The wanted floor is in the list too; its document is `keep`, so it is passed over. A
        // floor whose drawing is not open counts as done.
        if (doc && doc != keep && !SaveAndClose(doc)) ok = 0;
    }
    if (acDocManager->curDocument() != keep) acDocManager->setCurDocument(keep, AcAp::kNone, true);
    return ok;
}

int CFloorDwg_Control::SetActiveDocManager(const std::string& path)
{
    AcApDocument* doc = path.empty() ? nullptr : acDocManager->findDocument(path.c_str());
    if (!doc) return 0;
    return acDocManager->setCurDocument(doc, AcAp::kNone, true) == Acad::eOk ? 1 : 0;
}

int CFloorDwg_Control::GetSelectedCadCom(std::vector<int>& comIds, std::vector<AcDbObjectId>& objIds)
{
    comIds.clear();
    objIds.clear();
    ads_name ss;
    // The user is asked only when the pick-first set gives nothing. When both tries fail there is
    // no set to free.
    if (acedSSGet("I", nullptr, nullptr, nullptr, ss) != RTNORM &&
        acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM)
        return 0;
    for (const AcDbObjectId& id : qned::SelectionSetIds(ss)) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        const int comId = CustomEntPubFun::GetComId(ent);
        ent->close();
        // Entities without a component id, such as plain lines, are left out of both lists, which
        // keeps the pairs aligned.
        if (comId < 0) continue;
        comIds.push_back(comId);
        objIds.push_back(id);
    }
    acedSSFree(ss);
    return comIds.empty() ? 0 : 1;
}
