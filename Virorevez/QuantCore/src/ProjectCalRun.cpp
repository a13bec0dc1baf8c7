// The whole-project run: every chosen floor is opened, initialised,
// calculated and summed in turn; the start floor is reopened at the end and
// the run's error lines are shown.
#include <fmt/format.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CadGlue/QnCls.h"
#include "ClassLib/StrUtil.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/KernelBreak.h"
#include "Host/ProjectRunMark.h"
#include "PanelCore/Waitbox_Control.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CProjectConnectTransaction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "TallyDialogs/InterfaceOfUI.h"
#include "ToolChest/QnCommon.h"
#include "ChosenTypesListed.h"
#include "KeptRooms.h"
#include "RunStages.h"
#include "UndoRecordingOff.h"

namespace {

constexpr int kFloorProgressCode = 110;
// How long a run waits for the bills being read of its project.
constexpr int kReadersWaitMs = 5000;

// "1层、2层": the floors' names as the run's lines give them.
std::string FloorNames(const CAccessProject_FloorTable& table, const std::vector<int>& floors)
{
    std::string text;
    for (int floor : floors) {
        std::string name;
        table.GetFloorLCMC(floor, name);
        text += (text.empty() ? "" : "、") + name + "层";
    }
    return text;
}

// The floors other than `floor` whose components are among the floor's
// initialised entities (those of its store and the union entities of its
// order). A component shown on a floor it is not hosted on (one that spans
// floors) is not calculated there and does not count.
std::vector<int> OtherFloorsCalculated(int floor, const std::vector<CCalEntity*>& order)
{
    std::vector<const CCalEntity*> entities;
    if (CCalEntitesManager::CheckInstance()) {
        const std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
        if (stored) entities.assign(stored->begin(), stored->end());
    }
    for (const CCalEntity* entity : order)
        if (entity && entity->IsUnionEntity()) entities.push_back(entity);
    CSLComponentManager* components = CSLComponentManager::Instance();
    std::set<int> others;
    for (const CCalEntity* entity : entities) {
        if (!entity) continue;
        const int state = entity->GetCalEntityMode();
        if ((state != 1 && state != 2) || entity->CheckIsCrossFloorGJ()) continue;
        int owner = floor;
        if (components->GetFloorId(entity->GetComID(), owner) && owner != floor && owner != CSLComponentManager::NoFloor)
            others.insert(owner);
    }
    return {others.begin(), others.end()};
}

std::vector<unsigned> ToIds(const std::vector<int>& ids)
{
    std::vector<unsigned> out;
    out.reserve(ids.size());
    for (int id : ids)
        if (id >= 0) out.push_back(static_cast<unsigned>(id));
    return out;
}

}  // namespace

namespace quantcore {

// Stops a connection waiting for another's lock until the scope ends, when
// its wait is put back.
class BusyWaitCut {
public:
    BusyWaitCut() = default;
    BusyWaitCut(const BusyWaitCut&) = delete;
    BusyWaitCut& operator=(const BusyWaitCut&) = delete;
    ~BusyWaitCut()
    {
        if (m_connect && m_connect->IsOpen()) m_connect->SetBusyTimeout(m_wait);
    }
    void Cut(CConnect_sqlite* connect)
    {
        if (!connect || m_connect) return;
        m_connect = connect;
        m_wait = connect->GetBusyTimeout();
        connect->SetBusyTimeout(0);
    }

private:
    CConnect_sqlite* m_connect = nullptr;
    int m_wait = 0;
};

}  // namespace quantcore

int CProjectCal::ClearCalResult(const std::vector<unsigned>& floors, const std::vector<unsigned>& types)
{
    int ok = CAccessProject_ResultTable().DelResultFloor_ComType(floors, types);
    // A run without the rooms writes no Room rows: the earlier ones stay.
    if (quantcore::RunCalculatesRooms(types)) ok &= CAccessProject_RoomTable().DelResultFloor(floors);
    ok &= CAccessProject_GJJMInfoTable().DelResultFloor_ComType(floors, types);
    return ok ? 1 : 0;
}

int CProjectCal::DoCal()
{
    return RunFloors(StepsOf(this));
}

namespace {

// A floor's height and elevation are read whole, finite and within a
// kilometre (the height above 0; no elevation reads as 0): a text such as "1/0", "nan" or "1e308"
// would place every component of the floor wrongly. False with the reason.
bool FloorLevelsReadable(const CAccessProject_FloorTable& floors, int floor, std::string& why)
{
    constexpr double kLimit = 1e6;  // mm
    std::string height, elevation;
    floors.GetFloorCg(floor, height);
    const double h = qnstr::Atof(height);
    if (!qncommon::IsNumeric(height) || !(h > 0 && h <= kLimit)) {
        why = fmt::format("层高\"{}\"不是有效的数值", height);
        return false;
    }
    // No elevation stored is the ground floor's 0, as it has always read.
    floors.GetFloorLDMBG(floor, elevation);
    if (!qnstr::Trim(elevation).empty() &&
        (!qncommon::IsNumeric(elevation) || !(std::fabs(qnstr::Atof(elevation)) <= kLimit))) {
        why = fmt::format("楼地面标高\"{}\"不是有效的数值", elevation);
        return false;
    }
    return true;
}

}  // namespace

int CProjectCal::UsableFloorDrawing(int floor, std::string& drawing, std::string& why)
{
    CAccessProject_FloorTable floors;
    if (!FloorLevelsReadable(floors, floor, why)) return 0;
    if (!floors.GetFloorDwgName(floor, drawing, why) || drawing.empty()) {
        if (why.empty()) why = "没有图形文件";
        return 0;
    }
    std::error_code ec;
    if (!acDocManager->findDocument(drawing.c_str()) &&
        !std::filesystem::exists(std::filesystem::symlink_status(drawing, ec))) {
        why = fmt::format("图形文件{}不存在", drawing);
        return 0;
    }
    // A drawing is one floor's: two floors calculated on one drawing would
    // give its components to both, and neither floor's rows would be right.
    std::vector<int> ids;
    floors.GetAllFloorIDArr(ids);
    for (int other : ids) {
        std::string otherDrawing, ignored;
        if (other == floor || !floors.GetFloorDwgName(other, otherDrawing, ignored)) continue;
        if (otherDrawing == drawing || std::filesystem::equivalent(otherDrawing, drawing, ec)) {
            std::string name;
            floors.GetFloorLCMC(other, name);
            why = fmt::format("图形文件{}也是{}层的图形文件", drawing, name);
            return 0;
        }
    }
    return 1;
}

void CProjectCal::NoteSharedFloorDrawings()
{
    m_SharedDrawings.clear();
    if (!CConnectManager::Instance()->GetConnectCtrl()) return;
    CAccessProject_FloorTable floors;
    std::vector<int> ids;
    floors.GetAllFloorIDArr(ids);
    std::map<std::pair<dev_t, ino_t>, std::vector<int>> files;
    for (int floor : ids) {
        std::string drawing, ignored;
        struct stat st;
        if (floors.GetFloorDwgName(floor, drawing, ignored) && ::stat(drawing.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files[{st.st_dev, st.st_ino}].push_back(floor);
    }
    for (const auto& [file, sharing] : files)
        for (int floor : sharing)
            for (int other : sharing)
                if (other != floor) m_SharedDrawings.emplace(floor, other);
}

int CProjectCal::RunFloors(const RunSteps& steps)
{
    m_ErrorList.clear();
    m_bRunFailed = false;
    // What the command noted before its save is for this run alone.
    const std::multimap<int, int> shared = std::exchange(m_SharedDrawings, {});
    std::vector<int> chosenFloors;
    std::vector<int> chosenTypes;
    if (!InterfaceOfUI::Get_Choose_Floor_ComType("选择要全层运算的类型", chosenFloors, chosenTypes, 1)) return 0;
    std::vector<unsigned> types = ToIds(chosenTypes);
    if (!quantcore::CheckChosenTypesListed(chosenTypes)) return 0;

    CTiming runTiming("算量工程计算", 1, "全局统计", 0);
    // The project is marked as being calculated for the whole run: a bill
    // waits for the run to end, and a second calculation of another process,
    // whose floors would be written among this one's, is refused.
    const std::string projectFolder = CConnectManager::Instance()->GetFileDir();
    std::optional<qndb::ProjectRunMark> running;
    if (!projectFolder.empty()) {
        running.emplace(projectFolder, qndb::ProjectRunMark::kCalculating, kReadersWaitMs);
        if (!running->Held()) {
            AddRunFailure(fmt::format("工程正在另一进程中计算或读取，本次未计算!({})", running->Why()));
            InterfaceOfUI::ShowCalResult(m_ErrorList);
            return 0;
        }
    }
    const int startFloor = CSLComponentManager::Instance()->GetCurFloorID();

    CWaitbox_Control progress;
    // A stop asked for in the progress box also ends the kernel's cut of the
    // component under way (a slab of many vertices can take minutes in it).
    kernelbreak::Scope kernelStop([&progress] { return progress.CheckNeedStop() != 0; });
    CEntityCreateModeCtl createMode;
    CAccessProject_FloorTable floorTable;
    CFloorDwg_Control* drawings = CFloorDwg_Control::Instance();
    bool skipped = false;
    // Once a floor could not take the write lock within the busy timeout,
    // the run's later writes (reopening the start floor) do not wait it out
    // again; the wait is put back when the run ends.
    quantcore::BusyWaitCut lockedOut;

    // The chosen floor at which a stop ended the run (it and the floors after
    // it keep their earlier rows), -1 for none.
    int stoppedAt = -1;
    for (std::size_t at = 0; at < chosenFloors.size(); ++at) {
        const int floor = chosenFloors[at];
        const std::size_t linesBefore = m_ErrorList.size();
        // A stop of the user, in the set-up or in the pass: the floor's
        // lines are those of work left unfinished and go.
        const auto noteStop = [&] {
            if (!progress.CheckNeedStop() && !kernelbreak::StopSeen()) return;
            m_ErrorList.resize(linesBefore);
            stoppedAt = static_cast<int>(at);
        };
        CTiming floorTiming("整栋运算::InitCal::CalFloor", 1, "DoCal", 0);
        std::string name;
        floorTable.GetFloorLCMC(floor, name);
        CWaitbox_Control::CProgressInfo info;
        info.m_strText = fmt::format("计算{}层", name);
        info.m_nParm5 = 1;
        progress.SetProgressInfo(info);
        SL_UIFunction::sendErrorMsg(fmt::format("{}层 计算开始", floor), kFloorProgressCode);
        runstages::BeginFloor();
        // Only a floor whose drawing opened writes its split: one left out
        // before its calculation would write a line of nothing.
        struct FloorSplit {
            const std::string& name;
            bool opened = false;
            ~FloorSplit() { runstages::EndFloor(name, opened); }
        } split{name};

        // A floor whose drawing is missing, lies outside the project folder
        // or cannot be opened is not calculated (it would be on the drawing
        // left open, or on a new blank one): it keeps its rows, gets an error
        // line, and the run goes on.
        std::string drawing, why;
        bool usable = UsableFloorDrawing(floor, drawing, why) != 0;
        // Two floors' drawings that were one file (a hard link) before the
        // command's save replaced one of the names by a new file.
        if (const auto sharing = shared.find(floor); usable && sharing != shared.end()) {
            std::string other;
            floorTable.GetFloorLCMC(sharing->second, other);
            why = fmt::format("图形文件{}也是{}层的图形文件", drawing, other);
            usable = false;
        }
        if (!usable) {
            AddRunFailure(fmt::format("{}层{}，本层未计算!", name, why));
            skipped = true;
            continue;
        }
        int opened = 0;
        {
            runstages::Scope scan(runstages::Stage::Scan);
            CTiming dwgTiming("整栋运算::InitCal::CalFloor::ControlDWG", 1, "DoCal", 0);
            opened = drawings->CloseOtherFloor_DWG(floor, 0);
        }
        if (!opened) {
            AddRunFailure(fmt::format("{}层图形文件打开失败，本层未计算!", name));
            skipped = true;
            continue;
        }
        split.opened = true;

        SL_UIFunction::ChangeCursorCtl cursor(0);
        QnCls::cad::CDocLock lock;
        ClearEntityInfo();
        quantcore::UndoRecordingOff undoOff;

        // The set-up adds the floors of the drawing's components to its list;
        // only the chosen floor's rows are replaced.
        const std::vector<unsigned> chosen{static_cast<unsigned>(floor)};
        std::vector<unsigned> floors = chosen;
        std::vector<CCalEntity*> order;
        std::optional<runstages::Scope> scan(std::in_place, runstages::Stage::Scan);
        if (!steps.init(&progress, floor, floors, order)) {
            ClearUnitCalEntity(order);
            noteStop();
            break;
        }
        scan.reset();
        // A drawing holding components of another floor (a copy of that
        // floor's drawing) would write its rows to that floor's components.
        const std::vector<int> others = OtherFloorsCalculated(floor, order);
        if (!others.empty()) {
            AddRunFailure(fmt::format("{}层图形文件{}中有{}的构件，本层未计算!", name, drawing,
                                      FloorNames(floorTable, others)));
            skipped = true;
            ClearUnitCalEntity(order);
            continue;
        }
        CEntityModeManager::Instance()->CalEntityTop_BottomBG();

        // The floor's earlier rows go in the transaction that writes its new
        // ones: a stop, a full memory or a failed write leaves them in place.
        // The transaction takes the write lock at its start, waiting for
        // another writer up to the connection's busy timeout; the error line
        // then gives SQLite's reason.
        bool written = false;
        {
            std::optional<runstages::Scope> writing(std::in_place, runstages::Stage::Writing);
            CProjectConnectTransaction transaction;
            std::vector<unsigned> cleared = chosen;
            const bool clearedOld = transaction.IsActive() && steps.clear(cleared, types);
            writing.reset();
            if (!clearedOld) {
                const std::string why = transaction.GetConnect() ? transaction.GetConnect()->GetLastError() : "";
                if (why.find("database is locked") != std::string::npos ||
                    why.find("database is busy") != std::string::npos)
                    lockedOut.Cut(transaction.GetConnect());
                transaction.Rollback();
                AddRunFailure(fmt::format("{}层原有计算结果删除失败，本层未计算!{}", name,
                                          why.empty() ? std::string() : "(" + why + ")"));
            } else if (steps.calc(&progress, floor, types, order)) {
                runstages::Scope commit(runstages::Stage::Writing);
                written = transaction.Commit() == 1;
                if (!written) {
                    const std::string why = transaction.GetConnect()->GetLastError();
                    AddRunFailure(fmt::format("{}层计算结果保存失败!{}", name,
                                              why.empty() ? std::string() : "(" + why + ")"));
                }
            } else {
                transaction.Rollback();
                noteStop();
            }
        }
        if (!written) {
            ClearUnitCalEntity(order);
            break;
        }

        {
            CTiming clearTiming("整栋运算::InitCal::ClearCalInfo", 1, "全局统计", 0);
            acdbAcisDeleteModelerBulletins();
            ClearUnitCalEntity(order);
            if (!m_bSafeCalMode) ClearEntityInfo();
            CEntityFactory::ClearUpMemory();
            SL_UIFunction::sendErrorMsg(fmt::format("{}层 {}个实体没有释放!", floor, CEntityFactory::GetEntNum()),
                                        kFloorProgressCode);
            SL_UIFunction::sendErrorMsg(
                fmt::format("{}层 最高{}个实体在内存中!", floor, CEntityFactory::GetEntityMaxCount()),
                kFloorProgressCode);
        }
        SL_UIFunction::sendErrorMsg(fmt::format("{}层 运算结束!", floor), kFloorProgressCode);
    }

    if (stoppedAt >= 0) {
        const std::vector<int> kept(chosenFloors.begin() + stoppedAt, chosenFloors.end());
        AddRunFailure(fmt::format("运算被中止，{}未计算，保留原有计算结果!", FloorNames(floorTable, kept)));
    }
    // Every floor's rows are written: a bill need not wait for the user to
    // close the result list.
    running.reset();
    ClearEntityInfo();
    drawings->CloseOtherFloor_DWG(startFloor, 1);
    InterfaceOfUI::ShowCalResult(m_ErrorList);
    return skipped ? 0 : 1;
}
