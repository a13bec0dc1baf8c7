// The plug-in frame of the calculation module: the library's record at
// process attach, the host's load message (18 commands in group "QN" and the
// notification class) and its unload message (the group removed and the
// singletons released in a fixed order).
//
// Every handler lies under the crash guard; the scopes
// a handler opens (automatic save off, axis markers hidden) close while the
// stack unwinds, also after a fault.
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/GUtilDb.h"
#include "CadGlue/PropVariant.h"
#include "FaultPost/QNTryCatch.h"
#include "FaultPost/FaultGuard.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcEdCommand.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcEdInput.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "Host/HostSession.h"
#include "PanelCore/UIFunction.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegisterForCmd.h"
#include "Planlines/CAxisExport.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalLiangBanInfo.h"
#include "QuantCore/CalSwljsRule.h"
#include "QuantCore/CheckCalResult.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ModelView3DEntToNotify.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/ProjectShowModelView.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "SharedPanels/CPlugInModule.h"
#include "SidePanel/CDisableAutoSave_Ctrl.h"
#include "SidePanel/CUIControl_Function.h"
#include "SolidMaker/EntityFactory.h"
#include "Ui/Resources.h"

namespace {

// The library's extension-module record.
CPlugInModule g_quantCoreModule;

constexpr const char* kGroup = "QN";
constexpr const char* kRefuseCal = "当前状态不能使用，工程量运算";
constexpr const char* kRefuseCheck = "当前状态不能使用，单构件可视化效验";
constexpr const char* kRefuseFloor3D = "当前状态不能使用，本层三维显示";
constexpr const char* kRefuseArea3D = "当前状态不能使用，区域三维显示";

void SaveFloors() { CFloorDwg_Control::Instance()->SaveAllDWGFile(); }

// True when a floor is current; otherwise the refusal is shown and the
// command ends as failed (a script run then ends with a failure status).
bool FloorIsCurrent(const char* refusal)
{
    if (CSLComponentManager::Instance()->GetCurFloorID() != CSLComponentManager::NoFloor) return true;
    // Without a project the refusal says why the project file was refused.
    CConnectManager* connects = CConnectManager::Instance();
    if (!connects->GetConnectCtrl() && !connects->GetLastError().empty())
        acutPrintf("\n工程数据库无法打开: %s\n", connects->GetLastError().c_str());
    UIFunction::QNMessageBox(refusal, "", 0);
    qned::FailActiveCommand();
    return false;
}

// Hides the axis markers for a display; shows them again when the body
// leaves by an exception, or on its way out unless told to keep them hidden
// (the 3D view stays on screen).
class DisplayMarkers {
public:
    DisplayMarkers() { CAxisExport::HideAM(1); }
    ~DisplayMarkers()
    {
        if (!m_bKeepHidden || std::uncaught_exceptions() > m_nExceptions) CAxisExport::HideAM(0);
    }
    DisplayMarkers(const DisplayMarkers&) = delete;
    DisplayMarkers& operator=(const DisplayMarkers&) = delete;
    void KeepHidden() { m_bKeepHidden = true; }

private:
    bool m_bKeepHidden = false;
    int m_nExceptions = std::uncaught_exceptions();
};

// Saves the open floor drawings for a whole-project run. Two floors whose
// drawings are one file are noted first: the save writes a new file under
// the name it saves, and the two would then look like two files.
bool SaveFloorsForRun(CProjectCal* run)
{
    run->NoteSharedFloorDrawings();
    SaveFloors();
    if (FloorIsCurrent(kRefuseCal)) return true;
    run->ForgetSharedFloorDrawings();
    return false;
}

void CalCommand()
{
    if (!SaveFloorsForRun(CProjectCal::Instance())) return;
    CDisableAutoSave_Ctrl autoSave;
    CAxisExport::CQnAmHide markers;
    CProjectCal::Instance()->DoCal();
    if (CProjectCal::Instance()->LastRunFailed()) qned::FailActiveCommand();
}

void PhysicalCalCommand()
{
    CUIControl_Function::CloseReport();
    if (!SaveFloorsForRun(CalSwljsRule::Instance())) return;
    CDisableAutoSave_Ctrl autoSave;
    CAxisExport::CQnAmHide markers;
    CalSwljsRule::Instance()->DoCal();
    if (CalSwljsRule::Instance()->LastRunFailed()) qned::FailActiveCommand();
}

void SelectedCalCommand()
{
    CDisableAutoSave_Ctrl autoSave;
    CAxisExport::CQnAmHide markers;
    CProjectCal::Instance()->GCLSL_SIMGJYS();
}

void CurFloor3DCommand()
{
    CDisableAutoSave_Ctrl autoSave;
    SaveFloors();
    if (!FloorIsCurrent(kRefuseFloor3D)) return;
    DisplayMarkers markers;
    GetProjectShowModelView()->ShowCurFloorByModelView();
}

void SingleCheckCommand()
{
    CDisableAutoSave_Ctrl autoSave;
    SaveFloors();
    if (!FloorIsCurrent(kRefuseCheck)) return;
    CAxisExport::CQnAmHide markers;
    CProjectCal::Instance()->DoSingleCal();
}

void Area3DCommand()
{
    CDisableAutoSave_Ctrl autoSave;
    SaveFloors();
    if (!FloorIsCurrent(kRefuseArea3D)) return;
    DisplayMarkers markers;
    // The markers stay hidden while the region's 3D view is on screen.
    if (GetProjectShowModelView()->ShowAreaByModelView() != 0) markers.KeepHidden();
}

void PlanCommand() { CProjectCal::Instance()->ReFreshShow_2D(); }

// Draws the section outlines of the current component as closed polylines.
void SectionCommand()
{
    const int comId = CSLComponentManager::Instance()->GetCurComID();
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (CreateEntityPubFun::GetSectionPolyLine(comId, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), sections) == 0) {
        UIFunction::QNMessageBox("截面分析出错!", "", 0);
        return;
    }
    for (const auto& section : sections) {
        AcDbPolyline* poly =
            CQn3DOpr::Instance()->CreatePolyline(section.GetPtArr(), section.GetBulgeArr(), AcGeVector3d(0, 0, 1), 1);
        if (!poly) {
            UIFunction::QNMessageBox("多线段生成出错!", "", 0);
            continue;
        }
        CGUtilDb::append(poly);
    }
}

void WholeBuilding3DPrepareCommand()
{
    acedCommand(RTSTR, "Zoom", RTSTR, "e", RTNONE);
    acedCommand(RTSTR, "plan", RTSTR, "c", RTNONE);
    if (AcApDocument* doc = acDocManager->curDocument()) doc->transactionManager()->flushGraphics();
    acedUpdateDisplay();
    SL_UIFunction::sendCmdLine("ZEV_ZDSWXS_F", 1);
}

// Creates and deletes 5,000 swept solids; nothing reaches the drawing.
void SweepMemoryCommand()
{
    AcGePoint3dArray profile = {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 100, 0),
                                AcGePoint3d(0, 100, 0)};
    const AcGeDoubleArray bulges(4, 0.0);
    const AcGeVector3d normal(0, 0, 1000);
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
        {AcGePoint3d(50, 50, 0), AcGePoint3d(50, 50, 1000)}, {0.0}, AcGeVector3d(0, 1, 0), 0));
    if (!path) return;
    std::vector<AcDbEntity*> solids;
    double offset = 50;
    for (int i = 0; i < 5000; ++i) {
        solids.push_back(CEntityFactory::Instance()->extrudeAlongPath(profile, bulges, normal, path.get()));
        offset += 50;
        const AcGeVector3d move(0, offset, 0);
        for (AcGePoint3d& pt : profile) pt += move;
        path->transformBy(AcGeMatrix3d::translation(move));
    }
    path.reset();
    for (AcDbEntity* solid : solids) delete solid;
    solids.clear();
}

// Prints the property keys the entity store holds for picked components.
void PropertyDumpCommand()
{
    acutPrintf("\n 必须在 重新计算或者平面显示前查看, 否则数据会被清空!");
    std::vector<CGjOp*> ops;
    if (CRegisterForCmd::GetAllSingleForCmd(ops) != 1) return;
    CGjSelBase sel;
    sel.SetGjOp(ops);
    sel.SetOnlyForOneGj(1);
    sel.SetSubEntSelPermit(1);
    while (sel.DoUserMultiSel() == RTNORM) {
        AcDbObjectIdArray ids;
        if (sel.GetSelIdArr(ids) != 1) return;
        for (const AcDbObjectId& id : ids) {
            CPropVariants props;
            if (CCalEntitesManager::Instance()->FindPromp(id, props) == 1) props.TraceKeys();
        }
    }
}

void DelShowEntityCommand() { CProjectCal::Instance()->Del3dModelEntity(); }

void CalSendCommand()
{
    CUIControl_Function::CloseReport();
    SL_UIFunction::sendCmdLine("ZEV_GCLJS", 1);
}

// Runs one of the driver's runs; a run that answers 0 and adds a line to the
// error list ends the command as failed, so that a script run sees it. A
// cancel or a stop adds no line.
template <int (CProjectCal::*Run)()>
void FailOnErrorLine()
{
    CProjectCal* cal = CProjectCal::Instance();
    const std::size_t errorsBefore = cal->GetErrorIogInfo().size();
    if (!(cal->*Run)() && cal->GetErrorIogInfo().size() > errorsBefore) qned::FailActiveCommand();
}

void WholeBuilding3DCommand()
{
    CDisableAutoSave_Ctrl autoSave;
    SaveFloors();
    // The markers stay hidden after the whole-building display.
    DisplayMarkers markers;
    markers.KeepHidden();
    // A floor passed over or a component whose solids failed adds an error
    // line.
    FailOnErrorLine<&CProjectCal::ShowAllFloor_V2>();
}

void BeamSlabCommand() { CCalLiang_BanInfo::Instance()->DoCalLiang_Ban(); }

void CompareCommand()
{
    CCheckCalResult check;
    check.SelectCompareDataBase();
}

// The test runs: a failed calculation adds an error line, a stop none.
void TestInitCommand() { FailOnErrorLine<&CProjectCal::Test_InitCal>(); }
void TestCalCommand() { FailOnErrorLine<&CProjectCal::Test_DoCal>(); }

// A guarded handler: the crash reporter exists before the body runs.
template <void (*Body)()>
void Guarded()
{
    CQNTryCatch::Instance();
    Body();
}

struct CommandEntry {
    const char* name;
    Adesk::Int32 flags;
    AcRxFunctionPtr handler;
};

constexpr Adesk::Int32 kDoc = ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET;
constexpr Adesk::Int32 kSession = ACRX_CMD_SESSION;

const CommandEntry kCommands[] = {
    {"ZEV_GCLJS", kSession, &qnfault::GuardedCommand<&Guarded<&CalCommand>>},
    {"ZEV_GCSWL", kSession, &qnfault::GuardedCommand<&Guarded<&PhysicalCalCommand>>},
    {"GCLSL_SIMGJYS", kDoc, &qnfault::GuardedCommand<&Guarded<&SelectedCalCommand>>},
    {"ZEV_BCSWXS", kDoc, &qnfault::GuardedCommand<&Guarded<&CurFloor3DCommand>>},
    {"ZEV_DGJKSHXJ", kDoc, &qnfault::GuardedCommand<&Guarded<&SingleCheckCommand>>},
    {"ZEV_QYSWXS", kDoc, &qnfault::GuardedCommand<&Guarded<&Area3DCommand>>},
    {"ZEV_PMXS", kDoc, &qnfault::GuardedCommand<&Guarded<&PlanCommand>>},
    {"TESTCURGJJM", kDoc, &qnfault::GuardedCommand<&Guarded<&SectionCommand>>},
    {"ZEV_ZDSWXS", kDoc, &qnfault::GuardedCommand<&Guarded<&WholeBuilding3DPrepareCommand>>},
    {"TestCalEntiyMem", kDoc, &qnfault::GuardedCommand<&Guarded<&SweepMemoryCommand>>},
    {"Check3dData", kDoc, &qnfault::GuardedCommand<&Guarded<&PropertyDumpCommand>>},
    {"QNDelShowEntity", kDoc, &qnfault::GuardedCommand<&Guarded<&DelShowEntityCommand>>},
    {"ZEV_GCLJS_F", kDoc, &qnfault::GuardedCommand<&Guarded<&CalSendCommand>>},
    {"ZEV_ZDSWXS_F", kSession, &qnfault::GuardedCommand<&Guarded<&WholeBuilding3DCommand>>},
    {"ZEV_LIANGBANZS", kDoc, &qnfault::GuardedCommand<&Guarded<&BeamSlabCommand>>},
    {"ZEV_CheckResult", kDoc, &qnfault::GuardedCommand<&Guarded<&CompareCommand>>},
    // The test runs calculate too: a fault in a rule must not end the host.
    {"TestCalInit", kDoc, &qnfault::GuardedCommand<&Guarded<&TestInitCommand>>},
    {"TestDoCal", kDoc, &qnfault::GuardedCommand<&Guarded<&TestCalCommand>>},
};

void AddCommands()
{
    for (const CommandEntry& c : kCommands)
        acedRegCmds->addCommand(kGroup, c.name, c.name, c.flags, c.handler, nullptr, -1, nullptr);
}

// The singletons in the order the unload releases them. The physical run and
// the beam-slab conversion live on between runs; they go last, with the
// code that defines them.
void ReleaseSingletons()
{
    CCalEntitesManager::Release();
    CProjectCal::Release();
    CCalEntitesFactory::Release();
    CEntityModeManager::Release();
    CComPropObjManager::Release();
    CCalAlgRuleLib::Release();
    CModelViewManager::Release();
    CZoomSelectManager::Release();
    ReleaseProjectShowModelView();
    CQNTran3DEntityService::Release();
    CalSwljsRule::Release();
    CCalLiang_BanInfo::Release();
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        AddCommands();
        CModelView3DEntToNotify::rxInit();
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds->removeGroup(kGroup);
        ReleaseSingletons();
        // No object of the class may outlive the code that defines it.
        CModelView3DEntToNotify::rxUninit();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
