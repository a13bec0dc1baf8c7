// The project 3D display: the current floor, a region or the whole building
// shown as 3D solids, either built by the components' model views or handed
// to the custom entities' own 3D display.
#include "QuantCore/ProjectShowModelView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CadGlue/QnCls.h"
#include "CadGlue/GUtilDb.h"
#include "ClassLib/StructuredException.h"
#include "CmdCore/CCmdLogic.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/DrawingPath.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CPropException.h"
#include "PartOps/SLPubFunSel.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/FloorInfoManager.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "ShapeKinds/ComponentEntities.h"
#include "UndoRecordingOff.h"
#include "Win/Paths.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "SidePanel/CUIControl_Function.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"

namespace {

constexpr int kExceptionCode = 2001;
constexpr int kDisplayErrorCode = 1000;  // a floor that could not be shown
constexpr int kStopPollRecords = 10;
constexpr int kStopPollEntities = 30;
constexpr const char* kAllFloorDwg = "AllFloor.Dwg";

CProjectShowModelView* s_pShowModelView = nullptr;

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void SendProgress(CWaitbox_Control& progress, const std::string& text)
{
    CWaitbox_Control::CProgressInfo info;
    info.m_strText = text;
    info.m_nParm5 = 1;
    progress.SetProgressInfo(info);
}

// The view commands that end a display.
void SendCurFloorCommands()
{
    SL_UIFunction::sendCmdLine("shademode r", 1);
    SL_UIFunction::sendCmdLine("-view _seiso", 1);
    SL_UIFunction::sendCmdLine("vscurrent\nr", 1);
}

void SendAreaCommands()
{
    SL_UIFunction::sendCmdLine("shade", 1);
    SL_UIFunction::sendCmdLine("-view _seiso", 1);
    SL_UIFunction::sendCmdLine("vscurrent\nr", 1);
}

// The start shared by the current-floor runs: the display layers, the
// previous display cleared and the type choice; then, for the rest of the
// run, its timing scope, the wait cursor and the progress window.
class CurFloorRun {
public:
    // 1 when the user chose the types to show.
    int Start(std::vector<int>& chosen)
    {
        CProjectCal* cal = CProjectCal::Instance();
        cal->CreateShowLayer();
        if (!cal->ClearEntityInfo()) return 0;
        std::vector<int> offered;
        CQNUI_Context::Instance()->GetDisplayComTypeArr(offered);
        if (!SL_UIFunction::GetChooseComTypeDlg_ComTypeArray("选择要本层显示的类型", offered, {202}, chosen)) return 0;
        m_timing.emplace("本层三维显示", 1, "全局统计");
        m_cursor.emplace(0);
        m_progress.emplace();
        SendProgress(*m_progress, "本层三维显示");
        return 1;
    }
    CWaitbox_Control& Progress() { return *m_progress; }

private:
    std::optional<CTiming> m_timing;
    std::optional<SL_UIFunction::ChangeCursorCtl> m_cursor;
    std::optional<CWaitbox_Control> m_progress;
};

// The line that names a component whose solids could not be made.
std::string ShowErrorText(const CCalEntity* entity)
{
    std::string name;
    CSLComponentManager::Instance()->GetComName(entity->GetComID(), name);
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               name.end());
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(entity->GetAcdbID(), handle);
    return fmt::format("构件ID:{} 构件名称:{} 构件句柄:{} CalItemID:{} AlgRuleID:{} CreateMode:{}",
                       entity->GetComID(), name, handle, 0, -1, CEntityFactory::GetMode());
}

// Display solids between the model view and the drawing: whatever the
// drawing did not take is deleted with the list.
struct SolidList {
    std::vector<AcDbEntity*> solids;
    SolidList() = default;
    SolidList(const SolidList&) = delete;
    SolidList& operator=(const SolidList&) = delete;
    ~SolidList()
    {
        for (AcDbEntity* solid : solids) delete solid;
    }
};

// Adds the solids to the working drawing, back at the floor's place; the
// number added.
int AddSolidsToDrawing(int floorId, SolidList& list)
{
    CQNTran3DEntityService::Instance()->MoveSolidEntity2Back(floorId, list.solids);
    return CProjectCal::AddShowEntityToDbs(list.solids);
}

std::vector<int> TypesOfRecords(const std::vector<SComIndi>& records)
{
    std::vector<int> types;
    for (const SComIndi& r : records)
        if (!Contains(types, r.m_nComType)) types.push_back(r.m_nComType);
    return types;
}

// 1 for a door, window or opening placed in a wall: a sub-entity, yet its
// solid is what the wall's view cuts out, so the display needs its entity.
bool IsWallOpening(const AcDbObjectId& id)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return false;
    const bool opening = CQnDbDWH::cast(ent) || CQnDbDWH_Diff::cast(ent);
    ent->close();
    return opening;
}

// The floor's components that have a 3D view: the components without
// sub-entities, and the openings placed in walls.
std::vector<SComIndi> ModelViewRecords(CProjectCal* cal)
{
    std::vector<SComIndi> records;
    cal->GetCurrentFloorCadCom(records);
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const SComIndi& r) {
                                     return SLPubFun::IsSubEnt(r.m_ObjId) != 0 && !IsWallOpening(r.m_ObjId);
                                 }),
                  records.end());
    cal->FiltNoShowModelView(records);
    return records;
}

// The start of the region runs: the display layers, the previous display
// cleared and the user's pick; 0 when nothing was picked.
int ClearAndPick(CProjectCal* cal, std::vector<SComIndi>& selected)
{
    cal->CreateShowLayer();
    if (!cal->ClearEntityInfo()) return 0;
    cal->GetSelectedCadCom(selected);
    return selected.empty() ? 0 : 1;
}

// The model-view display of one entity: solids generated, shown in their
// type's colour, copied to the further floors (whole building), moved back
// and added to the working drawing. The number of solids added.
int DisplayEntity(CProjectShowModelView& display, CCalEntity* entity, int floorId, bool multiFloor)
{
    if (!entity) return 0;
    display.ShowCalEntity(entity);
    CModelView* view = entity->GetModelView();
    if (!view) return 0;
    view->SetModelViewShowMode(1);
    view->SetModelViewColor(0);
    view->ShowModelViewEntity();
    if (multiFloor) entity->SetMultiFloorMode(1);
    SolidList list;
    view->GetNeedShowIDArr(list.solids);
    return AddSolidsToDrawing(floorId, list);
}

}  // namespace

CProjectShowModelView* GetProjectShowModelView()
{
    if (!s_pShowModelView) s_pShowModelView = new CProjectShowModelView();
    return s_pShowModelView;
}

void ReleaseProjectShowModelView()
{
    delete s_pShowModelView;
    s_pShowModelView = nullptr;
}

int CProjectShowModelView::ShowCalEntity(CCalEntity* entity)
{
    if (!entity) return 0;
    CModelView* view = entity->GetModelView();
    if (!view) return 1;  // nothing to generate
    try {
        view->GetSolidEntity();
        view->Show3DModelView_SpecCtrl();
        view->SetModelViewShowMode(1);
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        // Any failure of the view (bad parameters or another fault) names
        // the component, so that a missing solid is never silent.
        const std::string text = ShowErrorText(entity);
        SL_UIFunction::sendErrorMsg(text, kExceptionCode);
        if (CEntityFactory::GetMode() == 1)
            CProjectCal::Instance()->AddErrorIogInfo(text);
        else
            view->ReleaseSolids();
    }
    return 1;
}

int CProjectShowModelView::InitShowModel(CWaitbox_Control* progress, int floorId, std::vector<SComIndi>& records,
                                         std::vector<CCalEntity*>& entities, std::vector<CCalEntity*>&)
{
    CTiming timing("CProjectCal::InitShowModel", 1, "CProjectShowModelView");
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    store->SetCurCalFloorID(floorId);
    SL_UIFunction::sendErrorMsg("InitModelView", 0);

    CProjectCal* cal = CProjectCal::Instance();
    CZoomSelectManager* zoom = CZoomSelectManager::Instance();
    zoom->InitGJZoomSelect(records);
    // The neighbour index is the floor's only while it initialises: a stop
    // or a fault must not leave it built over the drawing's objects.
    struct IndexRelease {
        CZoomSelectManager* zoom;
        ~IndexRelease() { zoom->ReleaseGJZoomSelect(); }
    } indexRelease{zoom};
    cal->ReFreshCurFloorCADGJ(0, records);

    CSLComponentManager* components = CSLComponentManager::Instance();
    std::vector<CCalEntity*> local;
    std::size_t loaded = 0;
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        const SComIndi record = records[static_cast<std::size_t>(i)];
        CTiming recordTiming("CProjectCal::InitGJProp", 1, "全局统计");
        if (progress && i % kStopPollRecords == 0) {
            if (progress->CheckNeedStop()) return 0;
            SendProgress(*progress, fmt::format("三维显示,正在初始化构件({}/{})", i, count));
        }
        const int floor = components->GetFloorId(record.m_nComID);

        CCalEntity* entity = store->FindEntity(record.m_nComType, record.m_ObjId);
        if (!entity) {
            entity = CCalEntitesFactory::Instance()->NewCalEntity(record.m_nComID, record.m_nComType);
            if (!entity) continue;
            entity->SetAcdbID(record);
            // A refused entity is deleted by the store.
            if (!store->AddCalEntity(entity, record.m_nComType)) continue;
        }
        entity->SetFloorID(floor);
        entity->SetComType(record.m_nComType);
        local.push_back(entity);

        // A component whose parameters do not load is reported and leaves
        // the store and the list.
        const auto dropFailed = [&](const CPropException* error) {
            cal->PrintErrorMsg(error, record);
            if (local.size() <= loaded) {
                SL_UIFunction::sendErrorMsg("移除删除队列出错!", kExceptionCode);
                return;
            }
            CCalEntity* failed = local[loaded];
            local.erase(local.begin() + static_cast<long>(loaded));
            // An entity listed twice (two records of one object) leaves the
            // list with its removal.
            const auto earlier = std::remove(local.begin(), local.end(), failed);
            loaded -= static_cast<std::size_t>(local.end() - earlier);
            local.erase(earlier, local.end());
            store->RemoveEntity(failed);
        };
        try {
            std::unique_ptr<CComProp> bag(CComPropObjManager::Instance()->GetComProp(record.m_nComType));
            AcDbObjectIdArray neighbours;
            zoom->GetGJZoomSelect_Normal(record.m_ObjId, neighbours);
            bag->SetGJRelation(floorId, neighbours);
            bag->InitProp(record.m_ObjId, record.m_nComID, record.m_nComType);
            entity->SetComProp(bag.release());
            ++loaded;
        } catch (const CStructuredException&) {
            throw;
        } catch (const CPropException& ex) {
            dropFailed(&ex);
            continue;
        } catch (...) {
            dropFailed(nullptr);
            continue;
        }

        CModelView* view = CModelViewManager::Instance()->NewModelView(record.m_nComType);
        view->SetCalEntity(entity);
        view->SetComProp(entity->GetPropW());
        view->SetComID(record.m_nComID);
        entity->SetModelView(view);
        zoom->ReSetZoomSelect(entity);
        entity->SetFinishInit();
    }

    entities.clear();
    zoom->ReSetGJRelation();
    cal->RemoveNoFinishInitGJ(local);
    CEntityModeManager::Instance()->CalEntityTop_BottomBG();
    zoom->ReleaseGJZoomSelect();
    CQNTran3DEntityService* tran = CQNTran3DEntityService::Instance();
    tran->BuildTranInfo(floorId);
    tran->MoveEntityParm2Zero(floorId);
    entities.insert(entities.end(), local.begin(), local.end());
    return 1;
}

int CProjectShowModelView::ShowCurFloorByModelView()
{
    CEntityCreateModeCtl createMode(1);
    CurFloorRun run;
    std::vector<int> chosen;
    if (!run.Start(chosen)) return 0;
    CWaitbox_Control& progress = run.Progress();
    CProjectCal* cal = CProjectCal::Instance();
    std::vector<SComIndi> records = ModelViewRecords(cal);

    {
        quantcore::UndoRecordingOff undoOff;
        QnCls::cad::CZoomE zoomScope;
        QnCls::cad::CDbUndoCtrl undoScope(1, nullptr);
        CTiming viewTiming("本层三维显示", 1, "CProjectShowModelView");
        const int floor = CSLComponentManager::Instance()->GetCurFloorID();
        std::vector<CCalEntity*> entities, unused;
        if (!InitShowModel(&progress, floor, records, entities, unused)) return 0;

        CUIControl_Function::ReSetAll3DLayerShowMode(0);
        CUIControl_Function::Set3DLayerShow(chosen);
        CSLComponentManager* components = CSLComponentManager::Instance();
        const int count = static_cast<int>(entities.size());
        for (int i = 0; i < count; ++i) {
            CCalEntity* entity = entities[static_cast<std::size_t>(i)];
            SendProgress(progress, fmt::format("本层三维显示({}/{})", i, count));
            if (!entity || !Contains(chosen, components->GetComType(entity->GetComID()))) continue;
            progress.SetProgressPos(i);
            DisplayEntity(*this, entity, floor, false);
        }

        CCalEntitesManager::Release();
        CEntityFactory::ClearUpMemory();
        if (!cal->CheckMemoryCache()) return 0;
    }
    CUIControl_Function::Set3DLayerShow(chosen);
    SendCurFloorCommands();
    return 1;
}

int CProjectShowModelView::ShowCurFloorByEditor()
{
    CEntityCreateModeCtl createMode(1);
    CurFloorRun run;
    std::vector<int> chosen;
    if (!run.Start(chosen)) return 0;
    CProjectCal* cal = CProjectCal::Instance();

    std::vector<SComIndi> records;
    cal->GetAllCadCom(1, records);
    AcDbObjectIdArray ids;
    for (const SComIndi& r : records)
        if (Contains(chosen, r.m_nComType)) ids.push_back(r.m_ObjId);
    CEnt3DEdit::Show3DFloor(ids);
    CCmdLogic::UpdateRelation(ids);
    CUIControl_Function::Set3DLayerShow(chosen);
    SendCurFloorCommands();
    return 1;
}

int CProjectShowModelView::ShowAreaByModelView()
{
    CEntityCreateModeCtl createMode;
    CProjectCal* cal = CProjectCal::Instance();
    std::vector<SComIndi> selected;
    if (!ClearAndPick(cal, selected)) return 0;
    cal->FiltNoShowModelView(selected);
    SL_UIFunction::ChangeCursorCtl cursor(0);
    if (selected.empty()) return 0;

    std::vector<SComIndi> records = ModelViewRecords(cal);
    const int floor = CSLComponentManager::Instance()->GetCurFloorID();
    std::vector<CCalEntity*> entities, unused;
    if (!InitShowModel(nullptr, floor, records, entities, unused)) return 0;

    CCalEntitesManager* store = CCalEntitesManager::Instance();
    std::vector<int> types;
    for (const SComIndi& r : records) {
        const bool picked = std::any_of(selected.begin(), selected.end(),
                                        [&](const SComIndi& s) { return s.m_ObjId == r.m_ObjId; });
        if (!picked) continue;
        if (!Contains(types, r.m_nComType)) types.push_back(r.m_nComType);
        CCalEntity* entity = store->FindEntity(r.m_nComType, r.m_ObjId);
        if (!entity) continue;
        try {
            DisplayEntity(*this, entity, floor, false);
        } catch (const CStructuredException&) {
            throw;
        } catch (...) {
            const std::string text = ShowErrorText(entity);
            SL_UIFunction::sendErrorMsg(text, kExceptionCode);
            if (CModelView* view = entity->GetModelView()) view->ReleaseSolids();
            cal->AddErrorIogInfo(text);
        }
    }

    CUIControl_Function::ReSetAll3DLayerShowMode(0);
    CUIControl_Function::Set3DLayerShow(types);
    if (!cal->CheckMemoryCache()) return 0;
    SendAreaCommands();
    return 1;
}

int CProjectShowModelView::ShowAreaByEditor()
{
    CEntityCreateModeCtl createMode;
    CTiming timing("区域三维显示", 1, "全局统计");
    std::vector<SComIndi> selected;
    if (!ClearAndPick(CProjectCal::Instance(), selected)) return 0;
    AcDbObjectIdArray ids;
    for (const SComIndi& r : selected) ids.push_back(r.m_ObjId);
    const std::vector<int> types = TypesOfRecords(selected);
    CEnt3DEdit::Show3DArea(ids);
    CCmdLogic::UpdateRelation(ids);
    CUIControl_Function::Set3DLayerShow(types);
    SendAreaCommands();
    return 1;
}

namespace {

// Why the whole-building drawing could not be emptied or opened: the host's
// refusal of its path, or the host's last drawing error.
std::string AllFloorRefusal(const std::string& path)
{
    const std::string resolved = qnwin::ResolvePath(path);
    std::string why;
    if (qndb::CheckDrawingPath(resolved, why) == qndb::DrawingPathKind::kRefused) return resolved + ": " + why;
    const std::string last = acdbLastDrawingError();
    return last.empty() ? resolved : last;
}

}  // namespace

int CProjectShowModelView::ShowAllFloor()
{
    CEntityCreateModeCtl createMode(1);
    std::vector<int> floors, types;
    if (!SL_UIFunction::Get_Choose_Floor_ComType("选择要整栋显示的类型", {508, 700}, {202}, floors, types, 1)) {
        CUIControl_Function::UnShowAllFloor3D();
        return 0;
    }

    std::optional<CWaitbox_Control> progress(std::in_place);
    SendProgress(*progress, "整栋三维显示");
    const std::string path =
        CConnectManager::Instance()->GetFileDir(CQnDataBase::ProjectDataBase) + "\\" + kAllFloorDwg;
    CTiming timing("ShowAllFloor", 1, "全局统计");

    CProjectCal* cal = CProjectCal::Instance();
    CFloorDwg_Control* drawings = CFloorDwg_Control::Instance();
    int cleared = 0;
    {
        QnCls::cad::CDocLock lock;
        cleared = CGUtilDb::ClearDwgFile(path);
        cal->ClearEntityInfo();
    }
    // A whole-building drawing that cannot be emptied or opened (a link out
    // of the project, a FIFO or a folder in its place, ...) shows nothing:
    // the run ends with an error line, so that the command fails.
    if (!cleared || !drawings->OpenDwgFile(path, 1)) {
        const std::string error = fmt::format("整栋三维显示图形文件无法打开: {}", AllFloorRefusal(path));
        SL_UIFunction::sendErrorMsg(error, kDisplayErrorCode);
        cal->AddErrorIogInfo(error);
        return 0;
    }
    {
        QnCls::cad::CDocLock lock;
        cal->CreateShowLayer();
    }

    CAccessProject_FloorTable floorTable;
    bool passedOver = false;
    for (int floor : floors) {
        std::string name;
        floorTable.GetFloorLCMC(floor, name);
        SendProgress(*progress, fmt::format("整栋三维显示,正处理{}层。", name));
        drawings->CloseOtherDwgFile(1);
        // A floor without a readable drawing is passed over with an error
        // line: clearing would otherwise erase what the whole-building
        // drawing shows already. A missing drawing is not made blank (it
        // would be saved into the project), nor one outside the project
        // folder opened.
        std::string drawing, why;
        const bool usable = CProjectCal::UsableFloorDrawing(floor, drawing, why);
        if (!usable || !drawings->OpenDWGFile_FloorID(floor, 0)) {
            const std::string error = usable ? fmt::format("{}层图形文件打开失败，本层未显示!", name)
                                             : fmt::format("{}层{}，本层未显示!", name, why);
            SL_UIFunction::sendErrorMsg(error, kDisplayErrorCode);
            cal->AddErrorIogInfo(error);
            passedOver = true;
            continue;
        }
        SL_UIFunction::ChangeCursorCtl cursor(0);

        std::vector<CCalEntity*> entities, unused;
        {
            QnCls::cad::CDocLock lock;
            cal->ClearEntityInfo();
            std::vector<SComIndi> records = ModelViewRecords(cal);
            if (!InitShowModel(&*progress, floor, records, entities, unused)) return 0;
            CFloorInfoManager floorList;
            floorList.SetEntityFloorElevations(&entities);
            CEntityModeManager::Instance()->CalEntityTop_BottomBG();
        }

        if (!drawings->SetActiveDocManager(path)) return 0;
        QnCls::cad::CDocLock lock;
        const int count = static_cast<int>(entities.size());
        for (int j = 0; j < count; ++j) {
            if (j % kStopPollEntities == 0) {
                if (progress->CheckNeedStop()) return 0;
                SendProgress(*progress, fmt::format("整栋三维显示,正处理{}层({}/{})。", name, j, count));
            }
            CCalEntity* entity = entities[static_cast<std::size_t>(j)];
            if (!entity || !Contains(types, entity->GetComType()) || entity->CheckIsCrossFloorGJ() != 0) continue;
            DisplayEntity(*this, entity, floor, true);
        }
        CCalEntitesManager::Release();
        CEntityModeManager::Instance()->ReSetValueInfo();
        CQNTran3DEntityService::Release();
        if (!cal->CheckMemoryCache()) return 0;
    }

    if (!drawings->SetActiveDocManager(path)) return 0;
    {
        QnCls::cad::CDocLock lock;
        drawings->CloseOtherDwgFile(1);
        SL_UIFunction::sendCmdLine("-view seiso", 1);
        CUIControl_Function::Set3DLayerShow(types);
    }
    progress.reset();
    if (!cal->CheckMemoryCache()) return 0;
    SL_UIFunction::sendCmdLine("shademode r", 1);
    return passedOver ? 0 : 1;
}

int CProjectShowModelView::AddFloorSolidsToDwg(int floorId, const char* dwgPath, int& count)
{
    if (!dwgPath || !CFloorDwg_Control::Instance()->SetActiveDocManager(dwgPath)) return 0;
    QnCls::cad::CDocLock lock;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    store->SetMultiFloorMode(1);
    SolidList list;
    store->GetAllNeedShowIDArr(list.solids);
    // The count is what the drawing took; solids it refused go with the list.
    const std::size_t collected = list.solids.size();
    count = AddSolidsToDrawing(floorId, list);
    return static_cast<std::size_t>(count) == collected ? 1 : 0;
}
